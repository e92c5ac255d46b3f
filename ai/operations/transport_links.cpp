#include "ai/operations/transport_links.h"

#include <algorithm>

#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/base_queries.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t AIR_MISSION_TROOP_TRANSPORT = 11;
constexpr int16_t AIR_MISSION_TRAINING = 12;
// An air group answers as a transport under this number plus its id.
constexpr int16_t AIR_GROUP_TRANSPORT_BASE = 9000;

bool IsLiftingUnit(const AirGroup& group, int16_t unit) {
  return group.mission == AIR_MISSION_TROOP_TRANSPORT && group.missionTarget == unit;
}

}  // namespace

namespace {

bool IsAnyGroupLifting(int16_t unit) {
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    if (IsLiftingUnit(gAirGroups[group], unit)) return true;
  }
  return false;
}

// The task-force links of IsGroundUnitCommitted: 1 bound, 0 free of air lifts too
// (aboard ship), -1 when only an air lift could still bind it.
int32_t TaskForceCommitment(int16_t unit) {
  if (!IsLocationRow(unit) || unit < 1) return 0;
  Location& row = gLocations[unit];
  // A piece already aboard a ship needs no pick-up: both ends of the order go.
  if (row.carryingShip > 0) {
    if (IsTaskForceId(row.landingOrdered)) {
      gLocations[row.landingOrdered].landingOrdered = 0;
      row.landingOrdered = 0;
    }
    return 0;
  }
  if (IsTaskForceId(row.landingOrdered)) {
    if (gLocations[row.landingOrdered].landingOrdered == unit) return 1;
    row.landingOrdered = 0;
  }
  if (IsTaskForceId(row.carrier)) {
    // A boarding order stays binding for the day even when the task force has sailed
    // off; only the link is dropped.
    if (!IsSameHex(unit, row.carrier)) {
      Location& transport = gLocations[row.carrier];
      if (transport.carrier == unit) transport.carrier = 0;
      row.carrier = 0;
    }
    return 1;
  }
  return -1;
}

}  // namespace

bool TroopLiftList::Lifts(int16_t unit) {
  if (!listed_) {
    for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
      const AirGroup& lifter = gAirGroups[group];
      if (lifter.mission == AIR_MISSION_TROOP_TRANSPORT) units_.push_back(lifter.missionTarget);
    }
    std::sort(units_.begin(), units_.end());
    listed_ = true;
  }
  const bool lifted = std::binary_search(units_.begin(), units_.end(), unit);
  if (IndexChecksEnabled() && lifted != IsAnyGroupLifting(unit)) FailIndexCheck("TroopLiftList", "Lifts", unit);
  return lifted;
}

bool IsGroundUnitCommitted(int16_t unit) {
  const int32_t bound = TaskForceCommitment(unit);
  return bound < 0 ? IsAnyGroupLifting(unit) : bound == 1;
}

bool IsGroundUnitCommitted(int16_t unit, TroopLiftList& lifts) {
  const int32_t bound = TaskForceCommitment(unit);
  return bound < 0 ? lifts.Lifts(unit) : bound == 1;
}

namespace {

// FindUnitPickup over the task forces given, ascending, and the air groups when one may
// be lifting the location.
template <typename TaskForces>
int16_t FindUnitPickupAmong(int16_t location, const TaskForces& taskForces, bool mayBeLifted) {
  if (!IsLocationRow(location) || location < 1) return 0;
  Location& row = gLocations[location];
  if (row.carrier > 0 && IsSameHex(location, row.carrier)) return row.carrier;
  row.carrier = 0;
  for (int16_t tf : taskForces) {
    if (gLocations[tf].carrier == location && IsSameSide(tf, location) == SIDE_SAME && IsLocationValid(tf)) {
      return tf;
    }
  }
  if (!mayBeLifted) return 0;
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& lifter = gAirGroups[group];
    if (!IsLiftingUnit(lifter, location)) continue;
    if (IsSameHex(GetAirGroupLocation(group), location)) {
      return static_cast<int16_t>(AIR_GROUP_TRANSPORT_BASE + group);
    }
    // A lift whose planes are elsewhere is called off.
    lifter.missionTarget = 0;
    lifter.mission = AIR_MISSION_TRAINING;
  }
  return 0;
}

}  // namespace

std::span<const int16_t> TaskForceLoadList::LoadingFor(int16_t location) {
  if (!listed_) {
    for (int32_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      const int16_t carrier = gLocations[tf].carrier;
      if (carrier >= 1) keys_.push_back(int32_t{carrier} << 16 | tf);
    }
    // By carrier, then by id: each location's task forces in the order a scan meets them.
    std::sort(keys_.begin(), keys_.end());
    listed_ = true;
  }
  answer_.clear();
  const auto first = std::lower_bound(keys_.begin(), keys_.end(), int32_t{location} << 16);
  for (auto it = first; it != keys_.end() && (*it >> 16) == location; ++it) {
    answer_.push_back(static_cast<int16_t>(*it & 0xFFFF));
  }
  if (IndexChecksEnabled()) {
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      if (gLocations[tf].carrier == location && !std::binary_search(answer_.begin(), answer_.end(), tf)) {
        FailIndexCheck("TaskForceLoadList", "LoadingFor", location);
      }
    }
  }
  return answer_;
}

int16_t FindUnitPickup(int16_t location) {
  return FindUnitPickupAmong(location, IdSequence(FIRST_TF_ID, MAX_LOCATIONS), true);
}

int16_t FindUnitPickup(int16_t location, TaskForceLoadList& loads, TroopLiftList& lifts) {
  if (!IsLocationRow(location) || location < 1) return 0;
  return FindUnitPickupAmong(location, loads.LoadingFor(location), lifts.Lifts(location));
}

int16_t FindTaskForceCarrying(int16_t location) {
  if (!IsLocationRow(location) || location < 1) return 0;
  const Location& row = gLocations[location];
  if (location < FIRST_TF_ID && row.carryingShip > 0) return 0;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (gLocations[tf].carrier == location && gLocations[tf].side == row.side) return tf;
  }
  return 0;
}

namespace {

// The side of a location, or of an air group asked for as 9000 + its id; -1 for neither.
int16_t SideOfTransportee(int16_t id) {
  if (IsLocationId(id)) return gLocations[id].side;
  if (IsAirGroupId(id - AIR_GROUP_TRANSPORT_BASE)) return gAirGroups[id - AIR_GROUP_TRANSPORT_BASE].side;
  return -1;
}

}  // namespace

int16_t FindTaskForceFetching(int16_t location) {
  if (location < 1) return 0;
  if (location < FIRST_TF_ID && IsLocationId(location) && gLocations[location].carryingShip > 0) return 0;
  const int16_t side = SideOfTransportee(location);
  if (side < 0) return 0;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (gLocations[tf].landingOrdered == location && gLocations[tf].side == side) return tf;
  }
  return 0;
}

int16_t FindPendingAirliftUnit(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const int16_t side = gLocations[location].side;
  // Only the bases are skipped: a skip reaching on to id 900 would never find the first
  // unit waiting, however long its lift stood ready.
  for (int16_t unit = 1; unit < FIRST_TF_ID; ++unit) {
    if (IsBaseId(unit) || gLocations[unit].side != side || !IsLocationValid(unit)) continue;
    const int16_t base = BaseAtLocationHex(unit);
    if (base < 1) continue;
    for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
      const AirGroup& lifter = gAirGroups[group];
      if (IsLiftingUnit(lifter, unit) && lifter.target == location && lifter.locationId == base) return unit;
    }
  }
  return 0;
}

bool CarriesUnitForFinalDestination(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  const int32_t finalDestination = gLocations[taskForce].orderedDestination;
  bool found = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    const int16_t unit = gShips[ship].cargoUnit;
    // A carried air group (9000 + id) has no target of its own.
    if (found || gShips[ship].taskForceId != taskForce || !IsLocationId(unit)) return;
    found = gLocations[unit].target == finalDestination;
  });
  return found;
}
