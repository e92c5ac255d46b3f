#pragma once
#include <cstdint>

#include "world/air_group.h"
#include "world/device.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/ship.h"

// Range tests for ids taken from records before they index a table. Id 0 means none
// and is never a record of these tables except where noted.

// A row of gLocations (0 included: row 0 exists but is never a location).
inline bool IsLocationRow(int32_t id) { return id >= 0 && id < MAX_LOCATIONS; }
inline bool IsLocationId(int32_t id) { return id >= 1 && id < MAX_LOCATIONS; }
inline bool IsShipId(int32_t id) { return id >= 1 && id < MAX_SHIPS; }
inline bool IsShipClassId(int32_t id) { return id >= 1 && id < MAX_SHIP_CLASSES; }
inline bool IsAirGroupId(int32_t id) { return id >= 1 && id < MAX_AIR_GROUPS; }
inline bool IsAircraftTypeId(int32_t id) { return id >= 1 && id < MAX_AIRCRAFT_TYPES; }
inline bool IsDeviceId(int32_t id) { return id >= 1 && id < MAX_DEVICES; }
inline bool IsLeaderId(int32_t id) { return id >= 1 && id < MAX_LEADERS; }
// Any location that is not a task force: a base, a headquarters or a ground unit.
inline bool IsLandLocationId(int32_t id) { return id >= 1 && id < FIRST_TF_ID; }
inline bool IsTaskForceId(int32_t id) { return id >= FIRST_TF_ID && id < MAX_LOCATIONS; }
inline bool IsBaseId(int32_t id) { return id >= FIRST_BASE_ID && id < FIRST_UNIT_ID; }
inline bool IsHeadquartersId(int32_t id) { return id >= FIRST_HQ_ID && id <= LAST_HQ_ID; }

// The aircraft type of a row id, or null for none or an id beyond the table.
inline const AircraftType* FindAircraftType(int32_t id) {
  return IsAircraftTypeId(id) ? &gAircraftTypes[id] : nullptr;
}

// The class of a ship, or null for a ship id or class id out of range.
inline ShipClass* FindShipClass(int32_t ship) {
  if (!IsShipId(ship) || !IsShipClassId(gShips[ship].classId)) return nullptr;
  return &gShipClasses[gShips[ship].classId];
}
// The ship's class capacity (cargo, troops or aircraft by type), 0 without a class.
inline int32_t ShipClassCapacity(int32_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  return shipClass ? shipClass->capacity : 0;
}
// The ship's class type (0-49), 0 without a class.
inline int16_t ShipTypeOf(int32_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  return shipClass ? shipClass->type : 0;
}
