#include "ai/operations/task_force_disbanding.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "ai/planning/planning_services.h"
#include "turn/bulk_cargo.h"
#include "turn/sub_unit_merging.h"
#include "world/air_group.h"
#include "world/game_sides.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"

namespace {

// Formation code of a PT-boat force.
constexpr uint8_t FORMED_PT_BOATS = 17;
// Troops aboard up to this load still count as a light load.
constexpr int32_t LIGHT_TROOP_LOAD = 200;
// Ground units of this size or more stay aboard while the force still has a load.
constexpr int32_t LARGE_UNIT = 200;
constexpr int16_t LAST_CARRIED_AIR_GROUP = SHIP_ID_BASE + MAX_AIR_GROUPS - 1;

bool PassesModuleFilter(const Location& force) {
  return IsInActiveModule(force.controlTag);
}

bool PassesControlFilter(const Location& force) {
  return force.aiOrdered != 0 || force.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
}

bool HasNoUnitAssigned(const Location& force) { return force.carrier < 1 || force.carrier == LOAD_ORDER_UNLOAD; }

// Set while the task force takes part in a headquarters' operation or covers one.
bool IsInOperation(int16_t taskForce) {
  if (gLocations[taskForce].coveredOperationTf >= 1) return true;
  for (int16_t hq = FIRST_HQ_ID; hq <= LAST_HQ_ID; ++hq) {
    if (gLocations[hq].operationTaskForce == taskForce) return true;
  }
  return false;
}

bool IsSameSideAs(const Location& force, int16_t other) {
  return other < 1 || !IsLocationRow(other) || gLocations[other].side == force.side;
}

// What both idle walks ask of a task force lying at the base. `baseWalk` selects the
// base walk's tests (targetTaskForce instead of the shuttle base).
bool IsIdleAtBase(int16_t taskForce, int16_t base, bool baseWalk) {
  const Location& force = gLocations[taskForce];
  if (!IsSameHex(taskForce, base)) return false;
  if (force.hasOrderedDestination != 0 &&
      (!IsSameHex(taskForce, force.destination) || !IsSameHex(taskForce, force.homeBase))) {
    return false;
  }
  if (force.destination >= 1 && !IsSameHex(taskForce, force.destination)) return false;
  if (baseWalk ? force.moveGroup >= 1 : force.convoyStation >= 1) return false;
  if (!HasNoUnitAssigned(force)) return false;
  if (force.cargoLoad >= 1) {
    uint32_t halfCapacity = static_cast<uint32_t>(force.cargoCapacity) / 2;
    if (force.troopsAboard >= LIGHT_TROOP_LOAD || force.aircraftAboard >= 1 ||
        static_cast<uint32_t>(force.cargoLoad) >= halfCapacity) {
      return false;
    }
  }
  if (force.landingOrdered >= 1 &&
      (!IsSameHex(taskForce, GetHomeBase(taskForce)) || !IsSameHex(taskForce, force.landingOrdered))) {
    return false;
  }
  return true;
}

bool IsTaskForceRow(int16_t taskForce) { return gLocations[taskForce].type == LOC_TYPE_TASK_FORCE; }

void UnloadAndDisband(int16_t taskForce, int16_t base, bool tick) {
  UnloadTaskForceCargoAtBase(taskForce, base);
  if (tick) TickUserInterface();
  DisbandTaskForceAtBase(taskForce, base);
  if (tick) TickUserInterface();
}

// The task forces of the location's side lying in the base's hex, ascending: every row
// an idle search at the base can disband. They are picked from the rows that may stand
// in the hex, not from every task force: a hex holds a few rows, the table hundreds.
std::vector<int16_t> ListTaskForcesInHex(int16_t sideLocation, int16_t base) {
  auto lies = [&](int16_t tf) {
    return gLocations[tf].type == LOC_TYPE_TASK_FORCE && IsSameSideAs(gLocations[tf], sideLocation) &&
           IsSameHex(tf, base);
  };
  std::vector<int16_t> rows;
  const Location& port = gLocations[base];
  // Off the map the base shares no hex with anything.
  if (port.x >= 1 && port.y >= 1) {
    const std::span<const int16_t> maybe = LocationsMaybeAt(port.x, port.y);
    for (auto it = std::lower_bound(maybe.begin(), maybe.end(), FIRST_TF_ID); it != maybe.end(); ++it) {
      if (lies(*it)) rows.push_back(*it);
    }
  }
  if (IndexChecksEnabled()) {
    std::vector<int16_t> scanned;
    ListTaskForceRows(scanned);
    std::erase_if(scanned, [&](int16_t tf) { return !lies(tf); });
    if (scanned != rows) FailIndexCheck("LocationPlaces", "task forces in a base's hex", base);
  }
  return rows;
}

// Runs `disband` (true when it disbanded the row) over the searched rows in ascending
// order. With the index checks on every task-force row is tried, as a full search
// would, and a row disbanded outside `searched` stops the program.
template <typename Disband>
void ForEachSearchedTaskForce(const std::vector<int16_t>& searched, Disband disband) {
  if (!IndexChecksEnabled()) {
    for (const int16_t tf : searched) disband(tf);
    return;
  }
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (disband(tf) && !std::binary_search(searched.begin(), searched.end(), tf)) {
      FailIndexCheck("ShipPlaceIndex", "task forces idle at a base", tf);
    }
  }
}

}  // namespace

void UnloadTaskForceCargoAtBase(int16_t taskForce, int16_t base) {
  if (!IsTaskForceId(taskForce) || !IsBaseId(base)) return;
  Location& force = gLocations[taskForce];
  if (!PassesModuleFilter(force)) return;
  const Location& port = gLocations[base];
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, taskForce, 0); ship > 0;
       ship = NextTaskForceShip(iterator, taskForce, ship)) {
    if (!IsShipId(ship)) continue;
    Ship& row = gShips[ship];
    if (row.taskForceId != taskForce || row.cargoUnit < 1) continue;
    int16_t cargo = row.cargoUnit;
    if (cargo < SHIP_ID_BASE) {
      Location& unit = gLocations[cargo];
      if (unit.strength() >= LARGE_UNIT && force.cargoLoad != 0) continue;
      row.cargoUnit = 0;
      unit.carryingShip = 0;
      unit.carrier = 0;
      unit.x = port.x;
      unit.y = port.y;
      NoteLocationMoved(cargo);
      MergeSubUnits(cargo, port.x, port.y);
      int16_t linked = unit.fragmentOf;
      if (linked >= 1 && IsLocationRow(linked) && gLocations[linked].carrier == taskForce) {
        gLocations[linked].carrier = 0;
      }
    } else if (cargo > SHIP_ID_BASE && cargo <= LAST_CARRIED_AIR_GROUP) {
      AirGroup& group = gAirGroups[cargo - SHIP_ID_BASE];
      row.cargoUnit = 0;
      group.locationId = base;
      group.loadTaskForce = 0;
    }
  }
}

void DisbandIdleTaskForces(int16_t sideLocation, int16_t base, uint8_t formationCode) {
  const int16_t code = formationCode;
  DisbandIdleTaskForcesOfKinds(sideLocation, base, {&code, 1});
}

void DisbandIdleTaskForcesOfKinds(int16_t sideLocation, int16_t base, std::span<const int16_t> formationCodes) {
  if (!IsBaseId(base)) return;
  // One search serves every kind: disbanding and delivering make no task force and move
  // none into the hex.
  const std::vector<int16_t> lying = ListTaskForcesInHex(sideLocation, base);
  // Set while the last delivery met no cargo and nothing has changed since.
  std::optional<CargoDelivery> emptyDelivery;
  for (const int16_t code : formationCodes) {
    const uint8_t formationCode = static_cast<uint8_t>(code);
    bool disbanded = false;
    ForEachSearchedTaskForce(lying, [&](int16_t tf) {
      const Location& force = gLocations[tf];
      if (!IsTaskForceRow(tf) || !PassesModuleFilter(force)) return false;
      if (!IsSameSideAs(force, sideLocation)) return false;
      if (!IsIdleAtBase(tf, base, false) || force.missionKind != formationCode) return false;
      UnloadAndDisband(tf, base, false);
      disbanded = true;
      return true;
    });
    // The search above only reads: with nothing disbanded, the ports are as the last
    // delivery left them, and delivering again would only tick as it did.
    if (!disbanded && emptyDelivery && !IndexChecksEnabled()) {
      TickUserInterface(emptyDelivery->ticks);
      continue;
    }
    const CargoDelivery delivery = DeliverShipCargoAndReport(sideLocation);
    if (!disbanded && emptyDelivery && (delivery.metCargo || delivery.ticks != emptyDelivery->ticks)) {
      FailIndexCheck("DisbandIdleTaskForcesOfKinds", "repeated delivery", base);
    }
    emptyDelivery.reset();
    if (!delivery.metCargo) emptyDelivery = delivery;
  }
}

void DisbandIdleTaskForcesAtBase(int16_t sideLocation, int16_t base) {
  TickUserInterface();
  if (IsBaseId(base)) {
    ForEachSearchedTaskForce(ListTaskForcesInHex(sideLocation, base), [&](int16_t tf) {
      const Location& force = gLocations[tf];
      if (!IsTaskForceRow(tf) || !PassesModuleFilter(force) || !PassesControlFilter(force)) return false;
      if (!IsSameSideAs(force, sideLocation) || force.side != gLocations[base].side) return false;
      if (force.missionKind == FORMED_PT_BOATS || force.mission == TF_MISSION_SUB_PATROL) return false;
      if (!IsIdleAtBase(tf, base, true)) return false;
      UnloadAndDisband(tf, base, true);
      return true;
    });
  }
  DeliverShipCargo(sideLocation);
  TickUserInterface();
}

void DisbandTaskForcesForOperation(int16_t operation, int16_t base) {
  if (!IsBaseId(base) || operation < 1 || !IsLocationRow(operation)) return;
  const Location& plan = gLocations[operation];
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& force = gLocations[tf];
    if (!IsTaskForceRow(tf) || !PassesModuleFilter(force)) continue;
    if (force.mission == TF_MISSION_AIR_COMBAT || force.mission == TF_MISSION_BOMBARDMENT) continue;
    if (!PassesControlFilter(force)) continue;
    if (force.side != plan.side || force.side != gLocations[base].side || !IsSameHex(tf, base)) continue;
    if (plan.hqBase == base && force.destination == GetHomeBase(tf)) {
      // Bound home from the staging base: the operation ends its voyage here.
      force.homeBase = base;
      force.orderedDestination = base;
      force.destination = base;
      UnloadAndDisband(tf, base, false);
      continue;
    }
    if (!HasNoUnitAssigned(force) || force.cargoLoad >= 1 || force.troopsAboard >= 1 || IsInOperation(tf) ||
        force.missionKind == FORMED_PT_BOATS || force.mission == TF_MISSION_SUB_PATROL) {
      continue;
    }
    UnloadAndDisband(tf, base, false);
  }
  DeliverShipCargo(operation);
}
