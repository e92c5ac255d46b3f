#include "ai/operations/naval_queries.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>
#include <vector>

#include "ai/operations/task_force_formation.h"
#include "combat/ship_torpedoes.h"
#include "turn/troop_loading.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/hq_route_distances.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
constexpr int16_t LAST_SHIP_ID = MAX_SHIPS - 1;
constexpr int16_t LAST_SIDE0_SHIP = FIRST_ALLIED_SHIP - 1;
constexpr int16_t LAST_UNIT_ID = FIRST_TF_ID - 1;
// Units whose orders IsSideUnitBoundForHex looks at: the formations, not their pieces.
constexpr int16_t LAST_BOUND_UNIT_ID = 3999;
// The home ports the chains run out from.
constexpr int16_t HOME_PORTS[] = {342, 473, 852};
// A port on the way must hold this much fuel to refuel the task force.
constexpr int32_t CHAIN_PORT_FUEL = 10000;
// A route longer than this many links is no reason to stop at the next port.
constexpr int32_t CHAIN_ROUTE_SPAN = 4;
// Endurance is kept in movement units, 60 per hex, with a margin.
constexpr int32_t ENDURANCE_PER_ROUTE_HEX = 65;
// Headquarters whose hex is never a place to pick up troops.
constexpr int16_t NO_PICKUP_HQ_A = 2;
constexpr int16_t NO_PICKUP_HQ_B = 100;
// A surface force still busy attacking keeps at it.
constexpr int16_t ATTACK_ORDER_LEVEL = 900;
constexpr int16_t AIR_COMBAT_REACH = 12;
constexpr int16_t SURFACE_COMBAT_REACH = 9;
constexpr int32_t FULL_READINESS = 100;

bool IsUnitRow(int32_t id) { return id >= FIRST_UNIT_ID && id < FIRST_TF_ID; }

// Tallies, quotas and balances kept in 16 bits stop at the ends of the range instead of
// wrapping: a wrapped count would turn the biggest fleet into a negative one.
int16_t ClampToInt16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

void AddCount(int16_t& field, int32_t amount) { field = ClampToInt16(field + amount); }

void ClearTallies(Location& row) {
  row.carrierAircraft = 0;
  row.heavyShips = 0;
  row.destroyers = 0;
  row.escortShips = 0;
  row.portTankers = 0;
  row.portCargoCapacity = 0;
  row.portTroopLift = 0;
}

// Adds the ship to the row's tallies by its category. A side-0 light cruiser counts
// as a destroyer; a headquarters keeps troop lift and cargo lift together.
void TallyShip(Location& row, int16_t ship, bool clAsDestroyer, bool onHeadquarters) {
  const ShipClass* shipClass = FindShipClass(ship);
  if (!shipClass) return;
  const int32_t capacity = shipClass->capacity;
  switch (shipClass->type) {
    case SHIP_CV: case SHIP_CVL: case SHIP_CVE:
      AddCount(row.carrierAircraft, capacity);
      break;
    case SHIP_CL:
      if (clAsDestroyer) {
        AddCount(row.destroyers, 1);
        break;
      }
      [[fallthrough]];
    case SHIP_BB: case SHIP_BC: case SHIP_CA: case SHIP_CLAA:
      AddCount(row.heavyShips, 1);
      break;
    case SHIP_DD:
      AddCount(row.destroyers, 1);
      break;
    case SHIP_TB: case SHIP_APD: case SHIP_MSW: case SHIP_DMS: case SHIP_PC: case SHIP_PG:
    case SHIP_SC:
      AddCount(row.escortShips, 1);
      break;
    case SHIP_AP: case SHIP_LSD: case SHIP_LST: case SHIP_LSV: case SHIP_LSM:
      (onHeadquarters ? row.portCargoCapacity : row.portTroopLift) += capacity;
      break;
    case SHIP_AO: case SHIP_TK:
      AddCount(row.portTankers, 1);
      break;
    case SHIP_AK:
      row.portCargoCapacity += capacity;
      if (!onHeadquarters) row.portTroopLift += capacity / 4;
      break;
    default:
      break;
  }
}

// A present ship with a class: ships still to arrive are in no tally.
bool IsPresentShip(int16_t ship) {
  const Ship& row = gShips[ship];
  return row.classId > 0 && row.arrivalTurn < 1;
}

// The ship rows that hold a ship, kept through a ship place pass: a row is given its
// class when the scenario is built and keeps one, so the rows listed at the pass's
// first tally hold every ship a tally counts, at a third of the table. The tallies
// test each row as the scan did. Outside a pass the table is scanned.
struct ClassedShipRows {
  uint32_t pass = 0;
  std::vector<int16_t> rows;
};
ClassedShipRows gClassedShips;

// The rows in [first, last] that may hold a ship, ascending.
std::span<const int16_t> ShipRowsWithClass(int16_t first, int16_t last) {
  const uint32_t pass = CurrentShipPlacePass();
  if (pass == 0) return IdSequence(first, last + 1);
  std::vector<int16_t>& rows = gClassedShips.rows;
  if (gClassedShips.pass != pass) {
    rows.clear();
    for (int16_t ship = 1; ship <= LAST_SHIP_ID; ++ship) {
      if (gShips[ship].classId != 0) rows.push_back(ship);
    }
    gClassedShips.pass = pass;
  }
  if (IndexChecksEnabled()) {
    for (int16_t ship = 1; ship <= LAST_SHIP_ID; ++ship) {
      if (gShips[ship].classId != 0 && !std::binary_search(rows.begin(), rows.end(), ship)) {
        FailIndexCheck("ClassedShipRows", "tally", ship);
      }
    }
  }
  const auto begin = std::lower_bound(rows.begin(), rows.end(), first);
  const auto end = std::upper_bound(begin, rows.end(), last);
  return {begin, end};
}

void ClearQuotas(int16_t location) {
  if (!IsLocationId(location)) return;
  Location& row = gLocations[location];
  row.carrierQuota = 0;
  row.heavyShipQuota = 0;
  row.destroyerQuota = 0;
  row.escortQuota = 0;
  row.cargoQuota = 0;
  row.sealiftQuota = 0;
}

bool IsHomePort(int16_t location) {
  return std::find(std::begin(HOME_PORTS), std::end(HOME_PORTS), location) != std::end(HOME_PORTS);
}

bool IsTheatreRow(int32_t theatre) { return theatre >= 0 && theatre < HQ_ROUTE_ROWS; }

// A port of the chain where the task force may refuel on its way.
bool IsUsableChainPort(int16_t port, int16_t ref) {
  return IsLocationId(port) && IsSameSide(port, ref) != SIDE_DIFFERENT &&
         gLocations[port].fuel >= CHAIN_PORT_FUEL && IsLocationValid(port);
}

// The nearest usable port of the task force's own theatre chain on the way home.
int16_t NearestChainPortTowardsHome(int16_t taskForce, int16_t dest, int16_t ref) {
  const int16_t theatre = GetLocationTheatre(taskForce);
  if (!IsTheatreRow(theatre)) return 0;
  int16_t best = 0;
  int32_t bestLength = NO_ROUTE;
  for (int16_t entry : gTheatrePortChains[theatre]) {
    if (entry == taskForce) break;
    if (entry <= 0 || entry == dest) continue;
    if (!IsUsableChainPort(entry, ref)) continue;
    const int32_t length = LocationRouteLength(taskForce, entry);
    if (length < bestLength) {
      bestLength = length;
      best = entry;
    }
  }
  return best;
}

bool IsComputerRun(const Location& force, int16_t hqSide) {
  return force.controlTag >= 1 || gComputerSide == hqSide || gComputerSide == AI_PLAYS_BOTH;
}

void SendBackToStagingBase(int16_t taskForce, int16_t staging) {
  Location& force = gLocations[taskForce];
  force.retirement = 0;
  force.hasOrderedDestination = 0;
  force.refuelAt = 0;
  force.moveGroup = 0;
  force.destination = staging;
  force.homeBase = staging;
  force.disbandBase = staging;
  SetLocationDestination(taskForce, staging);
}

// At its destination, and the destination is friendly.
bool StandsAtFriendlyDestination(int16_t taskForce) {
  const int16_t destination = gLocations[taskForce].destination;
  return destination >= 1 && IsSameHex(taskForce, destination) &&
         IsSameSide(taskForce, destination) != SIDE_DIFFERENT;
}

bool IsCoastGunDevice(const Device& device) {
  switch (device.type) {
    case DEVICE_TYPE_GA_ROCKET: case DEVICE_TYPE_AA_GUN: case DEVICE_TYPE_DP_GUN:
    case DEVICE_TYPE_NAVAL_GUN: case DEVICE_TYPE_ARMY_WEAPON: case DEVICE_TYPE_AFV:
      return true;
    default:
      return false;
  }
}

// Guns of this range reach only part of the approaches.
constexpr int16_t MIN_COAST_GUN_RANGE = 5;
constexpr int16_t FULL_COAST_GUN_RANGE = 10;

}  // namespace

void TallyShipTypesAtLocations() {
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) ClearTallies(gLocations[id]);
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) ClearTallies(gLocations[id]);
  for (const int16_t ship : ShipRowsWithClass(1, LAST_SHIP_ID)) {
    if (!IsPresentShip(ship)) continue;
    const Ship& row = gShips[ship];
    const bool clAsDestroyer = ship < FIRST_ALLIED_SHIP;
    if (row.baseId > 0 && IsLocationId(row.baseId)) {
      TallyShip(gLocations[row.baseId], ship, clAsDestroyer, false);
    }
    if (IsTaskForceId(row.taskForceId)) {
      TallyShip(gLocations[row.taskForceId], ship, clAsDestroyer, false);
    }
  }
}

void TallySideShipsByType(int16_t hq) {
  if (!IsLocationId(hq)) return;
  Location& headquarters = gLocations[hq];
  const int16_t staging = IsLocationId(headquarters.hqBase) ? headquarters.hqBase : 0;
  const int16_t supply = IsLocationId(headquarters.hqPlanBase) ? headquarters.hqPlanBase : 0;
  ClearTallies(headquarters);
  if (staging) ClearTallies(gLocations[staging]);
  if (supply) ClearTallies(gLocations[supply]);
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) ClearTallies(gLocations[id]);

  const bool sideOne = headquarters.side == 1;
  const int16_t first = sideOne ? FIRST_ALLIED_SHIP : 1;
  const int16_t last = sideOne ? LAST_SHIP_ID : LAST_SIDE0_SHIP;
  for (const int16_t ship : ShipRowsWithClass(first, last)) {
    if (!IsPresentShip(ship)) continue;
    const Ship& row = gShips[ship];
    const int16_t base = row.baseId >= 1 && IsLocationId(row.baseId) ? row.baseId : 0;
    const int16_t taskForce = IsTaskForceId(row.taskForceId) ? row.taskForceId : 0;
    const int16_t home =
        taskForce && IsLocationId(gLocations[taskForce].homeBase) ? gLocations[taskForce].homeBase : 0;
    // A headquarters without a staging or supply base matches nothing through it: a
    // missing base (0) would otherwise claim every ship at sea and every home-less force.
    const bool atHqBase = base && (base == staging || base == supply);
    const bool homedHere =
        home && (home == staging || home == supply || gLocations[home].hq == hq);
    const bool inArea = base && gLocations[base].hq == hq;
    if (!atHqBase && !homedHere && !inArea) continue;

    const bool clAsDestroyer = !sideOne;
    TallyShip(headquarters, ship, clAsDestroyer, true);
    const bool staged = staging && (base == staging || home == staging);
    const int16_t hqBase = staged ? staging : supply;
    if (hqBase) TallyShip(gLocations[hqBase], ship, clAsDestroyer, false);
    if (taskForce) TallyShip(gLocations[taskForce], ship, clAsDestroyer, false);
  }
}

void ClearHeadquartersLevel(int16_t hq) {
  if (!IsLocationId(hq)) return;
  ClearQuotas(hq);
  ClearQuotas(gLocations[hq].hqBase);
  ClearQuotas(gLocations[hq].hqPlanBase);
}

void ApplyHeadquartersLevel(int16_t hq, int32_t level) {
  if (!IsLocationId(hq)) return;
  ClearHeadquartersLevel(hq);
  Location& headquarters = gLocations[hq];
  const int32_t reserve = headquarters.areaSupplyDemand;
  headquarters.heavyShipQuota = ClampToInt16(level * 2);
  headquarters.destroyerQuota = ClampToInt16(level * 4);
  headquarters.escortQuota = ClampToInt16(level * 8);
  headquarters.cargoQuota = reserve + level * 10000;
  headquarters.sealiftQuota = level * 20000;
  // The staging base is written last: where it is also the supply base, its values stand.
  if (IsLocationId(headquarters.hqPlanBase)) {
    Location& supply = gLocations[headquarters.hqPlanBase];
    supply.escortQuota = ClampToInt16(level * 4);
    supply.cargoQuota = reserve;
    supply.sealiftQuota = level * 10000;
  }
  if (IsLocationId(headquarters.hqBase)) {
    Location& staging = gLocations[headquarters.hqBase];
    staging.heavyShipQuota = ClampToInt16(level * 2);
    staging.destroyerQuota = ClampToInt16(level * 4);
    staging.escortQuota = ClampToInt16(level * 4);
    staging.cargoQuota = level * 10000;
    staging.sealiftQuota = level * 20000;
  }
}

int32_t FindChainPortIndex(int16_t loc, int32_t theatre) {
  if (!IsTheatreRow(theatre)) return -1;
  const bool taskForce = loc > FIRST_TF_ID - 1 && IsLocationId(loc);
  int32_t best = -1;
  int32_t bestDistance = 999;
  for (int32_t i = 0; i < HQ_ROUTE_ENTRIES; ++i) {
    const int16_t entry = gTheatrePortChains[theatre][i];
    if (entry == loc) return i;
    // The empty end of a row is no port to measure: measured, its entry 0 would stand for
    // the record at the map's corner, and a task force nearer that corner than to any
    // port would be put past the chain's last port.
    if (!taskForce || entry <= 0) continue;
    if (gLocations[entry].side != gLocations[loc].side) continue;
    const int32_t distance = LocationDistance(loc, entry);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

int16_t ChooseDestinationPort(int16_t taskForce, int16_t dest, int16_t ref) {
  if (dest < 1 || taskForce < 1 || !IsLocationId(dest) || !IsLocationId(taskForce)) return 0;
  if (IsHomePort(dest)) return NearestChainPortTowardsHome(taskForce, dest, ref);

  const int16_t theatre = GetLocationTheatre(dest);
  if (!IsTheatreRow(theatre)) return 0;
  const int32_t next = FindChainPortIndex(taskForce, theatre) + 1;
  // The task force is at the end of a full row: there is no next port.
  if (next >= HQ_ROUTE_ENTRIES) return 0;
  const int16_t port = gTheatrePortChains[theatre][next];
  const int32_t link = gHqRouteDistance[theatre][next];
  const int32_t route = LocationRouteLength(taskForce, dest);
  if (port < 1 || route < link || route > CHAIN_ROUTE_SPAN * link) return 0;
  return IsUsableChainPort(port, ref) ? port : 0;
}

void SetFormationRangeFromRoute(int16_t from, int16_t to) {
  const int32_t route = LocationRouteLength(from, to);
  // With no route the floor wraps below zero and lets every ship through; a long real
  // route asks the most any ship can hold instead of wrapping the same way.
  gFormationMinEndurance = route >= NO_ROUTE
                               ? static_cast<int16_t>(route * ENDURANCE_PER_ROUTE_HEX)
                               : ClampToInt16(route * ENDURANCE_PER_ROUTE_HEX);
}

void ReturnIdleTaskForcesToPort(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t staging = gLocations[hq].hqBase;
  // Without a staging base there is nowhere to send a force home to.
  if (!IsLocationId(staging)) return;
  const int16_t hqSide = gLocations[hq].side;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    Location& force = gLocations[tf];
    if (!IsComputerRun(force, hqSide) || !IsLocationValid(tf)) continue;
    if (IsSameSide(tf, hq) == SIDE_DIFFERENT) continue;
    if (force.hq != hq) continue;
    if (force.mission == TF_MISSION_SURFACE_COMBAT) {
      if (force.hasOrderedDestination != 0 || force.replenishTarget >= ATTACK_ORDER_LEVEL) continue;
      if (IsSameHex(tf, staging)) {
        DisbandTaskForce(tf);
        continue;
      }
      if (force.retirement == 0) continue;
      if (force.tfEndurance < force.tripFuelNeed / 2 || StandsAtFriendlyDestination(tf)) {
        SendBackToStagingBase(tf, staging);
      }
    } else if (force.mission == TF_MISSION_BOMBARDMENT) {
      if (IsEnemyInHex(tf) || !StandsAtFriendlyDestination(tf)) continue;
      force.mission = TF_MISSION_SURFACE_COMBAT;
      SendBackToStagingBase(tf, staging);
    }
  }
}

void SplitOffUnitFragment(int16_t unit, int32_t divisor) {
  if (!IsUnitRow(unit) || divisor < 1) return;
  const int16_t fragment = FindFreeUnitSlot();
  if (fragment == 0) return;
  CreateGroundUnit(fragment, unit);
  Location& source = gLocations[unit];
  Location& piece = gLocations[fragment];
  piece.x = source.x;
  piece.y = source.y;
  NoteLocationMoved(fragment);
  piece.detectionLevel = source.detectionLevel;
  piece.peakDetectionLevel = source.detectionLevel;
  gMapIcons[fragment].hidden = gMapIcons[unit].hidden;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    piece.devices[slot] = source.devices[slot];
    const int16_t ready = static_cast<int16_t>(source.deviceCounts[slot] / divisor);
    const int16_t disabled = static_cast<int16_t>(source.disabledCounts[slot] / divisor);
    source.deviceCounts[slot] = static_cast<int16_t>(source.deviceCounts[slot] - ready);
    source.disabledCounts[slot] = static_cast<int16_t>(source.disabledCounts[slot] - disabled);
    piece.deviceCounts[slot] = ready;
    piece.disabledCounts[slot] = disabled;
  }
}

bool TaskForceCargoFitsOperation(int16_t taskForce, int16_t unit) {
  if (!IsTaskForceId(taskForce)) return true;
  const bool unitKnown = IsLocationId(unit);
  const int32_t target = unitKnown ? gLocations[unit].target : 0;
  const int16_t unitLink = unitKnown ? gLocations[unit].fragmentOf : 0;
  bool fits = true;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    const int16_t cargo = gShips[ship].cargoUnit;
    if (!fits || gShips[ship].taskForceId != taskForce || !IsLocationId(cargo)) return;
    const Location& aboard = gLocations[cargo];
    fits = (target > 0 && aboard.target == target) || cargo == unit || aboard.fragmentOf == unit ||
           unitLink == cargo || aboard.fragmentOf == unitLink;
  });
  return fits;
}

int16_t LoadFirstFreeUnitAtPlace(int16_t taskForce, int16_t place) {
  if (!IsTaskForceId(taskForce) || !IsLocationId(place)) return 0;
  if (IsEnemyInHex(place)) return 0;
  const int16_t placeHq = gLocations[place].hq;
  if (placeHq == NO_PICKUP_HQ_A || placeHq == NO_PICKUP_HQ_B) return 0;
  auto tryBind = [&](int16_t id) {
    Location& unit = gLocations[id];
    if (unit.assignedBase >= 1 || unit.carrier >= 1) return false;
    if (!IsSameHex(place, id) || IsSameSide(taskForce, id) == SIDE_DIFFERENT) return false;
    unit.carrier = taskForce;
    gLocations[taskForce].carrier = id;
    LoadUnitOnTaskForce(taskForce, id);
    return true;
  };
  // Headquarters come before the bases and the units after them: the rows of the place's
  // hex, ascending, less the bases, are the scan's order.
  const Location& at = gLocations[place];
  for (const int16_t id : LandLocationsMaybeAt(at.x, at.y)) {
    if (IsBaseId(id)) continue;
    if (tryBind(id)) return id;
  }
  return 0;
}

int16_t CountTaskForcesNearObjective(int16_t hq, int16_t objective) {
  if (!IsLocationId(objective)) return 0;
  int32_t sum = 0;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& force = gLocations[tf];
    if (force.destination != objective) continue;
    int32_t value = 0;
    if (force.mission == TF_MISSION_AIR_COMBAT && LocationDistance(tf, objective) < AIR_COMBAT_REACH) {
      value = force.planeCount;
    } else if ((force.mission == TF_MISSION_SURFACE_COMBAT || force.mission == TF_MISSION_BOMBARDMENT) &&
               LocationRouteLength(tf, objective) < SURFACE_COMBAT_REACH) {
      value = 6 * force.heavyShips + 2 * force.destroyers;
    }
    sum += IsSameSide(tf, hq) != SIDE_DIFFERENT ? value : -value;
  }
  return ClampToInt16(sum);
}

int32_t CoastDefenceGunStrength(int16_t place) {
  if (!IsLocationId(place)) return 0;
  int32_t sum = 0;
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_UNIT_ID; ++id) {
    const Location& unit = gLocations[id];
    if (unit.type != LOC_TYPE_ARTILLERY && unit.type != LOC_TYPE_ENGINEER &&
        unit.type != LOC_TYPE_COASTAL_DEFENSE) {
      continue;
    }
    if (!IsSameHex(place, id) || IsSameSide(place, id) == SIDE_DIFFERENT) continue;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      const int32_t count = unit.deviceCounts[slot];
      if (count <= 0 || !IsDeviceId(unit.devices[slot])) continue;
      const Device& device = gDevices[unit.devices[slot]];
      if (device.range < MIN_COAST_GUN_RANGE || !IsCoastGunDevice(device)) continue;
      int32_t value = count + device.effect / 200 + device.penetration / 100;
      if (device.range < FULL_COAST_GUN_RANGE) value = (device.range - 4) * value / 6;
      sum += value;
    }
  }
  return sum;
}

uint16_t SumListedUnitStrengthAtHex(std::span<const int16_t> list, int16_t place, uint16_t target) {
  int32_t total = 0;
  for (int16_t id : list) {
    if (id <= 0) break;
    if (!IsLocationId(id) || !IsSameHex(place, id)) continue;
    const Location& unit = gLocations[id];
    if (unit.target != target) continue;
    const int32_t strength = unit.guns + unit.assault;
    total += unit.readiness >= FULL_READINESS ? 2 * strength : strength;
  }
  // Held in 16 unsigned bits; it stops at the top (and at 0) rather than wrap round.
  return static_cast<uint16_t>(std::clamp<int32_t>(total, 0, std::numeric_limits<uint16_t>::max()));
}

uint16_t LocationGridDistance(int16_t a, int16_t b) {
  if (!IsLocationRow(a) || !IsLocationRow(b)) return NO_ROUTE;
  return static_cast<uint16_t>(std::abs(gLocations[a].x - gLocations[b].x) +
                               std::abs(gLocations[a].y - gLocations[b].y));
}

int32_t CountMinesAboard(int16_t ship) { return CountShipMines(ship); }

bool IsAtTargetOf(int16_t a, int16_t b) {
  if (!IsLocationId(b)) return false;
  const int16_t linked = gLocations[b].fragmentOf;
  return linked >= 1 && IsSameHex(a, linked);
}

bool IsSideUnitBoundForHex(int16_t ref, int16_t place) {
  if (!IsLocationId(place)) return false;
  const Location& goal = gLocations[place];
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_BOUND_UNIT_ID; ++id) {
    const Location& unit = gLocations[id];
    if (unit.destX != goal.x || unit.destY != goal.y) continue;
    if (IsSameSide(ref, id) == SIDE_DIFFERENT) continue;
    if (IsLocationValid(id)) return true;
  }
  return false;
}
