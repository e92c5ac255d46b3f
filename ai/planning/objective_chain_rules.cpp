/*
 * Tests and orders for working through a chain of bases on behalf of a command k. The tests tell
 * which base is still to be won and which may serve as objective or fallback; the orders then turn
 * units, ships, supply and fuel toward it. A base's garrisonValue and airBalance decide between
 * simply sending a unit in and pressing an attack.
 */
#include "ai/planning/objective_chain_rules.h"

#include "ai/operations/convoys.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/supply_sums.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/task_force_housekeeping.h"
#include "combat/task_force_fuel.h"
#include "world/base_queries.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "ai/operations/convoy_helpers.h"
#include "world/record_ids.h"

uint8_t gCarrierCoverPlanning = 0;

namespace {

constexpr int64_t SUPPLY_MARGIN = 10000;
constexpr int32_t FUEL_WITH_CONVOYS_FLOOR = 30000;
constexpr int32_t FUEL_IN_STOCK_FLOOR = 10000;
constexpr int16_t ROLE_ASSAULT = 1;

}  // namespace

bool IsBaseHeldBy(int16_t base, int16_t side) { return IsLocationId(base) && gLocations[base].side == side; }

bool IsChainBaseLive(int16_t base) {
  if (!IsLocationId(base)) return false;
  return gLocations[base].side != SIDE_JAPANESE || IsEnemyInHex(base);
}

// Returns a position in the list, not a base id, so 0 is a real find and -1 means none, as for an
// empty list.
int FirstLiveChainBase(std::span<const int16_t> bases) {
  for (size_t i = 0; i < bases.size(); ++i) {
    if (IsChainBaseLive(bases[i])) return static_cast<int>(i);
  }
  return -1;
}

bool IsOfOtherSide(int16_t k, int16_t b) {
  return IsLocationId(b) && IsLocationId(k) && gLocations[b].side != gLocations[k].side;
}

// Not the exact opposite of IsOfOtherSide: an entry below 1 counts as friendly, while an id that
// fails the check is neither.
bool IsFriendlyChainEntry(int16_t k, int16_t b) {
  return b < 1 || (IsLocationId(b) && IsLocationId(k) && gLocations[b].side == gLocations[k].side);
}

bool IsObjectiveCandidate(int16_t k, int16_t b, int16_t airFloor) {
  if (!IsLocationId(b)) return false;
  const Location& base = gLocations[b];
  return (IsOfOtherSide(k, b) && (base.garrisonValue > 0 || base.airBalance > airFloor)) || IsEnemyInHex(b);
}

bool IsCandidateTaken(int16_t b, bool turnRule) {
  const Location& base = LocationOrNone(b);
  return base.type <= LOC_TYPE_BASE || turnRule || base.airfield > 2;
}

bool IsChainFallback(int16_t k, int16_t b) {
  if (!IsOfOtherSide(k, b)) return false;
  const Location& base = gLocations[b];
  // The convoy test looks for troops not of b's side, so a convoy of k's own side already bound
  // there rules the base out.
  return base.type <= LOC_TYPE_BASE && base.garrisonValue < 1 && base.airBalance < 1 && !IsEnemyConvoyBoundForBase(b);
}

void PlaceUnitUnder(int16_t unit, int16_t k) {
  if (!IsLocationId(unit)) return;
  gLocations[unit].hq = k;
  CopyHeadquartersLinkToUnits(unit);
}

// Replaces the shared fill that FillValueAtLocation reads, so values from an earlier fill must be
// used before this call.
void FillAroundBase(int16_t k, int16_t base) {
  if (!IsLocationId(base) || !IsLocationId(k)) return;
  FloodFillMoveCosts(gLocations[base].x, gLocations[base].y, 100, 0, gLocations[k].side);
}

void TakeOverUnitsOf(std::initializer_list<int16_t> from, int16_t command) {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    for (const int16_t hq : from) {
      if (gLocations[id].hq == hq) gLocations[id].hq = command;
    }
  }
}

void GatherShipsForObjective(int16_t command) {
  // Raised for this one call only; left set, it would also mark later relocations as made for an
  // objective.
  gRelocateForObjective = 1;
  RelocateShipsToActiveBases(command);
  gRelocateForObjective = 0;
}

void OrderChainSupplyAndFuel(int16_t k, int16_t base) {
  if (!IsLocationId(base) || !IsLocationId(k)) return;
  const Location& x = gLocations[base];
  // Sums in 64 bits: four times a large base's need would pass the 32-bit range.
  if (int64_t{x.supply} + SumSupplyEnRoute(base) < 4 * int64_t{x.suppliesRequired} + SUPPLY_MARGIN) {
    OrderMajorSupplyConvoy(k, base);
    const int16_t cargo = FormCargoTaskForce(k, gLocations[k].hqBase);
    if (cargo > 0) SendCargoTaskForceToBestBase(cargo);
  }
  // Fuel at sea cannot hide an empty depot: 8000 in stock with 35000 en route passes the first
  // floor but falls below the second, so fuel is ordered.
  if (int64_t{x.fuel} + SumFuelEnRoute(base) < FUEL_WITH_CONVOYS_FLOOR || x.fuel < FUEL_IN_STOCK_FLOOR) {
    UnloadReplenishmentFuelAt(base);
    OrderMajorFuelConvoy(k, base);
    DivertReplenishmentTF(k, base);
  }
}

// A garrisoned objective is pressed whatever the role. One without a garrison is acted on only by
// the assault role and with no convoy bound for it: pressed if it has air strength, otherwise
// entered directly. In the remaining cases the unit gets no order.
void CommitChainUnit(int16_t k, int16_t unit, int16_t role, int16_t objective, int16_t j, int16_t g) {
  if (!IsLocationId(objective)) return;
  const Location& o = gLocations[objective];
  if (o.garrisonValue < 1 && o.airBalance < 1 && role == ROLE_ASSAULT && !IsEnemyConvoyBoundForBase(objective)) {
    CommitUnitToEnemyObjective(k, unit, objective, 0);
  } else if (o.garrisonValue > 0 ||
             (o.airBalance > 0 && role == ROLE_ASSAULT && !IsEnemyConvoyBoundForBase(objective))) {
    PressObjectiveWithUnit(k, unit, objective, j, g);
  }
}

void CommitChainUnitToFallback(int16_t k, int16_t unit, int16_t role, int16_t fallback) {
  // The convoy test is made again at commitment, so troops that have set out since the fallback
  // was picked hold this unit back.
  if (fallback >= 1 && role == ROLE_ASSAULT && !IsEnemyConvoyBoundForBase(fallback)) {
    CommitUnitToEnemyObjective(k, unit, fallback, 0);
  }
}
