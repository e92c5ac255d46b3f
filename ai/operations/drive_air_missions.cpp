/*
 * Judges which airfields an aircraft model can use and picks a mission for one air group. The
 * strike range check relies on the airfield size rule, so a base that is too small yields a range
 * of 0. Choosing a mission tries troop lifts first and falls back on the aircraft kind, writing
 * the result straight into the group's row in gAirGroups.
 */
#include "ai/operations/drive_air_missions.h"

#include "ai/planning/planning_services.h"
#include "turn/sub_unit_merging.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LEAST_DRIVE_AIRFIELD = 4;
constexpr int32_t LOAD_PER_AIRFIELD_SIZE = 6500;

// The group's base or ground unit, 0 for a group aboard ship or out of play.
int16_t GroundPlaceOf(const AirGroup& group) {
  return IsLocationId(group.locationId) && group.locationId < FIRST_TF_ID ? group.locationId : int16_t{0};
}

// Loads the group for a flight carrying `cargo` to `destination`.
void SetTransportMission(AirGroup& group, int16_t cargo, int16_t destination) {
  group.missionTarget = cargo;
  group.target = destination;
  group.mission = AIR_MISSION_TROOP_TRANSPORT;
}

// The unit stands ready for a lift from the group's place to the destination: a friendly base with
// supplies to spare (when asked) within a third of the group's range.
bool IsLiftDestination(int16_t place, int16_t home, int16_t range, bool wantsSupply) {
  if (!IsLocationId(place) || place == home) return false;
  const Location& row = gLocations[place];
  if (wantsSupply && row.supply <= row.suppliesRequired) return false;
  // Integer division rounds the limit down: a range of 20 allows a distance of 6.
  return LocationDistance(home, place) <= range / 3;
}

}  // namespace

int16_t DriveAirfieldSize(int16_t aircraftType) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (type == nullptr || type->kind != KIND_LEVEL_BOMBER) return LEAST_DRIVE_AIRFIELD;
  // The division drops the remainder, so a load of 12999 needs size 5 and 13000 needs size 6.
  return static_cast<int16_t>(type->maxLoad / LOAD_PER_AIRFIELD_SIZE + LEAST_DRIVE_AIRFIELD);
}

int16_t AirGroupStrikeRange(int16_t airGroup, int16_t base) {
  if (!IsAirGroupId(airGroup) || !IsLocationId(base)) return 0;
  const AirGroup& group = gAirGroups[airGroup];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr) return 0;
  if (type->kind != KIND_LEVEL_BOMBER && type->kind != KIND_TRANSPORT && type->kind != KIND_PATROL) return 0;
  // For transports and patrol planes the size needed is always the least one, since only level
  // bombers add to it.
  return gLocations[base].airfield >= DriveAirfieldSize(group.aircraftType) ? type->range : int16_t{0};
}

void RateAirGroupBaseForTarget(int16_t airGroup, int16_t unit, int16_t base, int16_t target, int16_t next) {
  if (!IsAirGroupId(airGroup)) return;
  AirGroup& group = gAirGroups[airGroup];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr || !IsInActiveModule(group.computerControl)) return;
  const int16_t home = GroundPlaceOf(group);
  const bool unitAtGroup = home > 0 && IsLocationId(unit) && IsSameHex(unit, home);
  // Stays 0 when the drive's unit already shares the group's hex, so the two lifts towards target
  // and next are tried only while that unit is elsewhere.
  const int16_t g =
      home > 0 && IsLocationId(unit) && !unitAtGroup ? FindUnitAtHex(unit, gLocations[home].x, gLocations[home].y) : int16_t{0};

  // The branch order is the priority. A group without a ground place has home 0, fails all three
  // lift tests and gets a mission by kind.
  if (base > 0 && unitAtGroup && IsLocationId(base) && gLocations[base].side == gLocations[unit].side) {
    SetTransportMission(group, unit, base);
  } else if (target > 0 && g > 0 && IsLiftDestination(target, home, type->range, true)) {
    SetTransportMission(group, g, target);
  } else if (next > 0 && g > 0 && IsLiftDestination(next, home, type->range, false)) {
    SetTransportMission(group, g, next);
  } else if (type->kind == KIND_TRANSPORT) {
    group.missionTarget = 0;
    group.target = target;
    group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
  } else if (type->kind == KIND_PATROL || type->kind == KIND_LEVEL_BOMBER) {
    group.missionTarget = 0;
    group.target = 0;
    group.mission = type->kind == KIND_PATROL ? AIR_MISSION_NAVAL_SEARCH : AIR_MISSION_NAVAL_ATTACK;
  }
}
