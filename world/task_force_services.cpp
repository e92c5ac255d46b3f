#include "world/task_force_services.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "world/campaign_state.h"
#include "world/hex_route_search.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t LOADED_SUPPLIES = 999;

// The move slots rotate through five entries a turn, offset by the task force's id, so
// that forces of one speed do not all move alike; the afternoon pulse has its own order.
constexpr int32_t MOVE_TABLE_SIZE = 5;
constexpr int32_t MORNING_MOVE_TABLE[MOVE_TABLE_SIZE] = {4, 0, 3, 2, 1};
constexpr int32_t AFTERNOON_MOVE_TABLE[MOVE_TABLE_SIZE] = {0, 4, 1, 2, 3};
constexpr int16_t PT_BOAT_MOVE_SLOT = 3;
constexpr int32_t MAX_MOVE_SLOT = 6;

// The ports a ship falls back on when no port of its side is in reach.
constexpr int16_t JAPANESE_DEFAULT_PORT = 342;
constexpr int16_t ALLIED_EASTERN_DEFAULT_PORT = 852;
constexpr int16_t ALLIED_WESTERN_DEFAULT_PORT = 473;
// A port scored this or more is out of reach.
constexpr int32_t NO_PORT_SCORE = 999;

// The pulse's rotation entry of the task force.
int32_t PulseMoveTableEntry(int16_t taskForce) {
  const int32_t i = (gCampaignState.turn + taskForce) % MOVE_TABLE_SIZE;
  return gCampaignState.hour > 11 ? AFTERNOON_MOVE_TABLE[i] : MORNING_MOVE_TABLE[i];
}

// Hexes of a pulse for a movement allowance (in points, 60 a hex) and a rotation entry.
int32_t MoveSlot(int32_t tableEntry, int32_t allowance) { return (tableEntry + allowance / 12) / 5; }

// Replacement base of each nationality when the side has lost its home base.
constexpr int16_t NATIONAL_BASE[NATIONALITY_COUNT] = {0,   342, 342, 0,   852, 852, 852,
                                                      766, 775, 473, 766, 766, 413, 887,
                                                      473, 473, 852, 0,   0};

bool IsLiveTaskForce(int16_t id) {
  return gLocations[id].type == LOC_TYPE_TASK_FORCE && IsLocationValid(id);
}

}  // namespace

void SetLocationDestination(int16_t location, int16_t target) {
  if (!IsLocationRow(location) || location < 1) return;
  Location& row = gLocations[location];
  if (row.homeX > 0 || row.homeY > 0) {
    row.destX = row.startX = row.homeX;
    row.destY = row.startY = row.homeY;
    row.homeX = 0;
    row.homeY = 0;
    return;
  }
  if (!IsLocationRow(target)) return;
  row.destX = row.startX = gLocations[target].x;
  row.destY = row.startY = gLocations[target].y;
}

int16_t GetHomeBase(int16_t location) {
  if (!IsLocationRow(location) || location < 1) return 0;
  const Location& row = gLocations[location];
  if (row.side == SIDE_JAPANESE || row.side == SIDE_ALLIED) {
    int16_t home = gCampaignState.homeBase[0][row.side];
    if (IsBaseId(home) && gLocations[home].side == row.side) return home;
  }
  return NationalReplacementBase(row.nationality);
}

int16_t NationalReplacementBase(int32_t nationality) {
  return nationality >= 0 && nationality < NATIONALITY_COUNT ? NATIONAL_BASE[nationality] : 0;
}

bool HasEnemyTaskForceInHex(int16_t location) {
  if (!IsLocationRow(location) || location < 1 || !IsLocationValid(location)) return false;
  const Location& row = gLocations[location];
  // The rows that may stand in the hex, from the task forces on.
  const std::span<const int16_t> here = LocationsMaybeAt(row.x, row.y);
  for (auto it = std::lower_bound(here.begin(), here.end(), FIRST_TF_ID); it != here.end(); ++it) {
    const Location& other = gLocations[*it];
    if (other.x == row.x && other.y == row.y && other.side != row.side &&
        other.type == LOC_TYPE_TASK_FORCE) {
      return true;
    }
  }
  return false;
}

bool NoLoadedTransportBoundTo(int16_t x, int16_t taskForce) {
  if (x == taskForce || !IsTaskForceId(taskForce)) return false;
  const int16_t destination = gLocations[taskForce].destination;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    const bool carries = other.mission == TF_MISSION_FAST_TRANSPORT || other.mission == TF_MISSION_TRANSPORT ||
                         other.mission == TF_MISSION_SUB_TRANSPORT;
    if (carries && other.returnMark != 1 && other.destination == destination &&
        other.carrier + other.cargoLoad != 0) {
      return false;
    }
  }
  return true;
}

bool IsEnemySurfaceForceAtHex(int16_t location, int16_t side) {
  if (!IsLocationId(location) || !IsLocationValid(location)) return false;
  const Location& place = gLocations[location];
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    if (other.x != place.x || other.y != place.y || other.side == side || other.type != LOC_TYPE_TASK_FORCE) continue;
    if (other.mission != TF_MISSION_SURFACE_COMBAT && other.mission != TF_MISSION_BOMBARDMENT) continue;
    if (other.retirement != 0 || (IsLocationId(other.homeBase) && IsSameHex(tf, other.homeBase))) return true;
  }
  return false;
}

int16_t CountShipsAtOrBoundForBase(int16_t base) {
  if (!IsBaseId(base)) return 0;
  int32_t total = 0;
  ForEachShipOf(base, [&](int16_t ship) {
    const ShipClass* shipClass = FindShipClass(ship);
    if (gShips[ship].baseId == base && shipClass && shipClass->durability > 2) ++total;
  });
  const Location& place = gLocations[base];
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    if (other.type != LOC_TYPE_TASK_FORCE || other.side != place.side || other.missionKind == TF_KIND_BARGE ||
        other.missionKind == TF_KIND_PT_BOAT) {
      continue;
    }
    const bool here = other.x == place.x && other.y == place.y;
    if ((here || other.destination == base) && LocationDistance(base, tf) < 7) total += other.shipCount;
  }
  // Each ship is counted once at most, so the clamp to the 16-bit result never bites.
  return static_cast<int16_t>(std::min<int32_t>(total, INT16_MAX));
}

int16_t SumTaskForcesCloserThan(int16_t sideLocation, int16_t from, int16_t target) {
  if (!IsLocationId(sideLocation) || !IsLocationId(from) || !IsLocationId(target)) return 0;
  const int16_t side = gLocations[sideLocation].side;
  const int16_t reach = LocationDistance(from, target);
  int32_t total = 0;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    // Location.replenishTarget holds a task force's attack level; 900 and up stands down.
    if (other.side != side || other.mission != TF_MISSION_AIR_COMBAT || other.replenishTarget >= 900 ||
        other.needsFuel != 0 || !IsLiveTaskForce(tf)) {
      continue;
    }
    if (LocationDistance(tf, target) <= reach) total += other.planeCount;
  }
  // Summed wide and held at the 16-bit top: a sum that wrapped would read a fleet of
  // carriers as none.
  return static_cast<int16_t>(std::min<int32_t>(total, INT16_MAX));
}

int16_t NearestEnemyAirbase(int16_t location) {
  if (!IsLocationId(location)) return 0;
  constexpr int16_t FARTHEST = 50;
  int16_t best = 0;
  int16_t bestDistance = FARTHEST;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& place = gLocations[base];
    if (place.side == gLocations[location].side || place.type != LOC_TYPE_BASE || place.airfield <= 0 ||
        !IsLocationValid(base)) {
      continue;
    }
    const int16_t distance = LocationDistance(base, location);
    if (distance < bestDistance) {
      best = base;
      bestDistance = distance;
    }
  }
  return best;
}

bool HasReplenishmentTaskForceFor(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    if (other.mission == TF_MISSION_REPLENISHMENT && other.moveGroup == taskForce &&
        other.side == gLocations[taskForce].side && IsLiveTaskForce(tf)) {
      return true;
    }
  }
  return false;
}

bool IsCoveredBySurfaceCombat(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  const Location& row = gLocations[taskForce];
  // A force bound nowhere has no destination to be covered at (row 0 is no place).
  if (row.destination < 1) return false;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    if (other.mission != TF_MISSION_SURFACE_COMBAT ||
        other.side != row.side || other.destination != row.destination ||
        !IsLiveTaskForce(tf)) {
      continue;
    }
    if (LocationDistance(tf, other.destination) <= other.routeTarget) return true;
  }
  return false;
}

bool FindLoadedCargoTaskForceFor(int16_t location) {
  if (!IsLocationRow(location) || location < 1) return false;
  int16_t side = gLocations[location].side;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    if (other.type != LOC_TYPE_TASK_FORCE || other.side != side ||
        other.missionKind != TF_KIND_CARGO || other.destination != location) {
      continue;
    }
    if (other.suppliesAboard > LOADED_SUPPLIES ||
        (other.carrier >= 1 && other.carrier <= 9008)) {
      return true;
    }
  }
  return false;
}

int16_t TaskForceMoveSlot(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  if (gLocations[taskForce].missionKind == TF_KIND_PT_BOAT) return PT_BOAT_MOVE_SLOT;
  const int32_t v = MORNING_MOVE_TABLE[(gCampaignState.turn + taskForce + 1) % MOVE_TABLE_SIZE];
  return static_cast<int16_t>(std::min<int32_t>(MoveSlot(v, GetTaskForceFullMoveAllowance(taskForce)), MAX_MOVE_SLOT));
}

int16_t TaskForceFullSpeedSlot(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  return static_cast<int16_t>(MoveSlot(PulseMoveTableEntry(taskForce), GetTaskForceFullMoveAllowance(taskForce)));
}

int16_t TaskForceCruiseSlot(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  const CampaignState& cs = gCampaignState;
  // The Japanese forces of the opening day get no share of the rotation.
  const bool openingDay = gLocations[taskForce].side == SIDE_JAPANESE && cs.day == 7 && cs.year == 41;
  const int32_t v = openingDay ? 0 : PulseMoveTableEntry(taskForce);
  return static_cast<int16_t>(MoveSlot(v, GetTaskForceCruiseMoveAllowance(taskForce)));
}

int16_t NearestFriendlyPort(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const Location& row = gLocations[location];
  const bool allied = row.side == SIDE_ALLIED;
  int16_t port = !allied ? JAPANESE_DEFAULT_PORT
                 : (row.x >= 50 || row.y >= 75) ? ALLIED_EASTERN_DEFAULT_PORT : ALLIED_WESTERN_DEFAULT_PORT;
  if (!IsLocationValid(port)) port = gCampaignState.homeBase[0][allied ? SIDE_ALLIED : SIDE_JAPANESE];
  // A sea route is never shorter than the hex distance, so the ports are searched in
  // order of that bound and the search stops once no port left can beat the best: the
  // same port as searching them all, the lowest id winning a tie.
  struct Candidate {
    int32_t bound;
    int32_t bonus;
    int16_t base;
  };
  std::array<Candidate, FIRST_UNIT_ID - FIRST_BASE_ID> candidates;
  size_t count = 0;
  bool routed = false;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& candidate = gLocations[base];
    if (base == location || candidate.port <= 2 || IsSameSide(base, location) != SIDE_SAME ||
        !IsLocationValid(base)) {
      continue;
    }
    if (candidate.nationality == NATIONALITY_SOVIET && row.nationality != NATIONALITY_SOVIET) continue;
    // A bigger port is worth a little more sailing; one under enemy air power much less.
    int32_t bonus = 11 - candidate.port;
    if (candidate.airBalance < 0) bonus += 20;
    routed = routed || RouteSearchClearsRoutedForce(base, location);
    candidates[count++] = {LocationRouteLengthAtLeast(base, location) + bonus, bonus, base};
  }
  std::sort(candidates.begin(), candidates.begin() + count, [](const Candidate& a, const Candidate& b) {
    return a.bound != b.bound ? a.bound < b.bound : a.base < b.base;
  });
  int32_t best = NO_PORT_SCORE;
  bool found = false;
  for (size_t i = 0; i < count; ++i) {
    const Candidate& c = candidates[i];
    if (c.bound > best || (c.bound == best && (!found || c.base > port))) break;
    const int32_t score = LocationRouteLength(c.base, location) + c.bonus;
    if (score < best || (score == best && found && c.base < port)) {
      best = score;
      port = c.base;
      found = true;
    }
  }
  if (routed) gRouteTaskForce = 0;
  return port;
}
