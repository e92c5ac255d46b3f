/*
 * Answers questions about planes and targets by reading the group, location, aircraft type and
 * device tables, without writing to them. Most of the counts walk all group rows and resolve the
 * aircraft type through TypeOf, which gives null for a group without one. HasAirGroupTargetBase
 * also draws dice, so calling it moves the random sequence on.
 */
#include "world/air_mission_queries.h"

#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

const AircraftType* TypeOf(const AirGroup& group) {
  return group.aircraftType != 0 ? FindAircraftType(group.aircraftType) : nullptr;
}

constexpr int32_t GUN_DEVICE_TYPE = 0;

}  // namespace

int32_t CountPatrolAircraftAt(int16_t location) {
  int32_t planes = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    // The place first: most groups stand elsewhere, and the type look-up costs more.
    if (group.locationId != location) continue;
    const AircraftType* type = TypeOf(group);
    if (type == nullptr) continue;
    if (type->kind == KIND_PATROL) planes += group.readyCount;
    // Halved per group and rounded down: two groups with 5 ready planes each add 4, not 5.
    if (type->kind == KIND_LEVEL_BOMBER && group.searchPercent > 0) planes += group.readyCount / 2;
  }
  return planes;
}

int16_t CountFloatPlanesAtBase(int16_t location) {
  int32_t planes = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    const AircraftType* type = TypeOf(group);
    // Only groups aboard ships go on to the place look-up, which turns the ship into the location
    // compared below.
    if (type == nullptr || type->kind != KIND_FLOAT_PLANE || group.locationId < SHIP_ID_BASE) continue;
    if (GetAirGroupLocation(id) == location) planes += group.readyCount;
  }
  return static_cast<int16_t>(planes);
}

// Reads the tally in the location row instead of walking the groups, so the answer is only as
// current as that tally.
int16_t CountBaseAircraft(int16_t location) {
  if (!IsLocationRow(location)) return 0;
  const int16_t* byKind = gLocations[location].planesByKind;
  return static_cast<int16_t>(byKind[KIND_FIGHTER] + byKind[KIND_FIGHTER_BOMBER] + byKind[KIND_JET_FIGHTER] +
                              byKind[KIND_FLOAT_FIGHTER]);
}

int32_t SumAircraftTypeGunValue(int16_t aircraftType) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (type == nullptr) return 0;
  int32_t value = 0;
  for (int32_t slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    const int32_t device = type->slotDevices[slot];
    // Skips empty slots and those whose mount is not 0. A remaining slot of 4 guns with range 2
    // and effect 3 adds 24.
    if (!IsDeviceId(device) || type->slotCounts[slot] == 0 || type->slotMounts[slot] != 0) continue;
    if (gDevices[device].type != GUN_DEVICE_TYPE) continue;
    value += type->slotCounts[slot] * gDevices[device].range * gDevices[device].effect;
  }
  return value;
}

bool HasAirGroupTargetBase(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return false;
  const AircraftType* type = TypeOf(gAirGroups[airGroup]);
  const int16_t home = GetAirGroupLocation(airGroup);
  if (type == nullptr || !IsLocationId(home)) return false;
  const int16_t side = gLocations[home].side;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& target = gLocations[base];
    if (target.side == side || target.airfield <= 1) continue;
    // The roll comes first, so a die is drawn for a base however far away it is; swapping the
    // tests would change later random results. A roll of 7 passes with 8 planes but not with 7. A
    // range of 20 reaches 6 hexes, as the third is rounded down.
    if (RollRandomOneTo(20) < target.planeCount && LocationDistance(base, home) <= type->range / 3) return true;
  }
  return false;
}
