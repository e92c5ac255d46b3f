#pragma once

#include <array>
#include <cstdint>

// Names the screens print for a device slot: the device type and a ship or aircraft
// slot's facing.

// Device-type names by Device.type ("Aircraft Cannon", ... "Task Force"), and the name
// of a type, "?" for a type beyond the table.
constexpr int DEVICE_TYPE_NAME_COUNT = 39;
extern const std::array<const char*, DEVICE_TYPE_NAME_COUNT> gDeviceTypeNames;
const char* DeviceTypeName(int32_t type);

// The abbreviation of a ship slot's facing ("F", "C", "R", "RS", "LS", "A"); "?" beyond.
const char* ShipFacingName(int32_t facing);
// The abbreviation of an aircraft slot's facing ("F", "S", "R", "TT", "BT", "TR", "BR",
// "SM", three unnamed codes, "INT"); "?" beyond.
const char* AircraftFacingName(int32_t facing);
