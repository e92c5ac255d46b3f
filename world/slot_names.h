#pragma once

#include <array>
#include <cstdint>

// Names the screens print for a device slot: the device type and a ship's or an aircraft's
// slot facing.

// Device-type names by Device.type ("Aircraft Cannon", ... "Task Force"), and the name
// of a type, "?" for a type beyond the table.
constexpr int DEVICE_TYPE_NAME_COUNT = 39;
extern const std::array<const char*, DEVICE_TYPE_NAME_COUNT> gDeviceTypeNames;
const char* DeviceTypeName(int32_t type);

// The abbreviation of a ship slot's facing ("F", "C", "R", "RS", "LS", "A"); "?" beyond.
const char* ShipFacingName(int32_t facing);

// Mounting positions of an aircraft's weapon slot ("F", "S", "R", "TT", "BT", "TR", "BR",
// "SM", and 11 "INT"), and the name of a position: "?" beyond the table or unnamed.
constexpr int AIRCRAFT_FACING_NAME_COUNT = 12;
extern const std::array<const char*, AIRCRAFT_FACING_NAME_COUNT> gAircraftFacingNames;
const char* AircraftFacingName(int32_t facing);
