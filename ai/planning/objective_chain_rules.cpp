#include "ai/planning/objective_chain_rules.h"

#include "ai/operations/convoys.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/supply_sums.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/task_force_housekeeping.h"
#include "combat/task_force_fuel.h"
#include "world/base_queries.h"
#include "world/flood_fills.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"

uint8_t gCarrierCoverPlanning = 0;

namespace {

// A base's stocks, with what is already on its way, below which the chain orders more.
constexpr int64_t SUPPLY_MARGIN = 10000;
constexpr int64_t FUEL_IN_SIGHT_FLOOR = 30000;
constexpr int32_t FUEL_FLOOR = 10000;

bool HasNoEnemyConvoyBound(int16_t base) { return !IsEnemyConvoyBoundForBase(base); }

}  // namespace

bool IsChainBaseLive(int16_t base) {
  if (!IsLocationId(base)) return false;
  return gLocations[base].side != SIDE_JAPANESE || IsEnemyInHex(base);
}

bool IsChainListLive(std::span<const int16_t> bases) {
  for (const int16_t b : bases) {
    if (b < 1) break;
    if (IsChainBaseLive(b)) return true;
  }
  return false;
}

bool IsOfOtherSide(int16_t base, int16_t command) {
  return IsLocationId(base) && IsLocationId(command) && gLocations[base].side != gLocations[command].side;
}

bool IsFriendlyEntry(int16_t base, int16_t command) {
  return base < 1 || (IsLocationId(base) && IsLocationId(command) && gLocations[base].side == gLocations[command].side);
}

bool IsTakenObjective(int16_t base, int16_t command, int16_t airBalanceFloor, bool turnRule) {
  if (!IsLocationId(base)) return false;
  const Location& b = gLocations[base];
  const bool candidate =
      (IsOfOtherSide(base, command) && (b.garrisonValue > 0 || b.airBalance > airBalanceFloor)) || IsEnemyInHex(base);
  return candidate && (b.type <= LOC_TYPE_BASE || turnRule || b.airfield > 2);
}

bool IsChainFallback(int16_t base, int16_t command) {
  if (!IsOfOtherSide(base, command)) return false;
  const Location& b = gLocations[base];
  return b.type <= LOC_TYPE_BASE && b.garrisonValue < 1 && b.airBalance < 1 && HasNoEnemyConvoyBound(base);
}

void FillAroundBase(int16_t base, int16_t command) {
  if (!IsLocationId(base) || !IsLocationId(command)) return;
  FloodFillMoveCosts(gLocations[base].x, gLocations[base].y, 100, 0, gLocations[command].side);
}

void PlaceUnitUnderCommand(int16_t unit, int16_t command) {
  if (!IsLocationId(unit)) return;
  gLocations[unit].hq = command;
  CopyHeadquartersLinkToUnits(unit);
}

void PassUnitsToCommand(int16_t from, int16_t to) {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].hq == from) gLocations[id].hq = to;
  }
}

void GatherShipsForObjective(int16_t command) {
  gRelocateForObjective = 1;
  RelocateShipsToActiveBases(command);
  gRelocateForObjective = 0;
}

void CommitChainPair(int16_t command, int16_t unit, int16_t role, int16_t objective, int16_t jumpOff,
                     int16_t staging, int16_t fallback) {
  const Location& o = gLocations[IsLocationId(objective) ? objective : 0];
  if (IsLocationId(objective) && o.garrisonValue < 1 && o.airBalance < 1 && role == 1 &&
      HasNoEnemyConvoyBound(objective)) {
    CommitUnitToEnemyObjective(command, unit, objective, 0);
  } else if (IsLocationId(objective) &&
             (o.garrisonValue > 0 || (o.airBalance > 0 && role == 1 && HasNoEnemyConvoyBound(objective)))) {
    PressObjectiveWithUnit(command, unit, objective, jumpOff, staging);
  }
  if (fallback >= 1 && role == 1 && HasNoEnemyConvoyBound(fallback)) {
    CommitUnitToEnemyObjective(command, unit, fallback, 0);
  }
}

void OrderChainSupplyAndFuel(int16_t command, int16_t base) {
  if (!IsLocationId(base) || !IsLocationId(command)) return;
  const Location& x = gLocations[base];
  if (int64_t{x.supply} + SumSupplyEnRoute(base) < int64_t{4} * x.suppliesRequired + SUPPLY_MARGIN) {
    OrderMajorSupplyConvoy(command, base);
    const int16_t cargo = FormCargoTaskForce(command, gLocations[command].hqBase);
    if (cargo > 0) SendCargoTaskForceToBestBase(cargo);
  }
  if (int64_t{x.fuel} + SumFuelEnRoute(base) < FUEL_IN_SIGHT_FLOOR || x.fuel < FUEL_FLOOR) {
    UnloadReplenishmentFuelAt(base);
    OrderMajorFuelConvoy(command, base);
    DivertReplenishmentTF(command, base);
  }
}
