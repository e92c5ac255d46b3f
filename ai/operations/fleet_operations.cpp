#include "ai/operations/fleet_operations.h"

#include "ai/operations/carrier_cover.h"
#include "ai/operations/carrier_returns.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/ship_relocation.h"
#include "ai/planning/planning_services.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t ORDER_MESSAGE = 9;
// Barges do not work a base farther than this from the operation's staging base.
constexpr int16_t BARGE_REACH = 20;
constexpr int16_t LAST_SHIP_ID = MAX_SHIPS - 1;

bool PlanExecutes(const Location& hq) {
  return hq.hqPlan >= 1 && hq.hqPlan < HQ_PLAN_COUNT && gHqPlans[hq.hqPlan].state > PLAN_PREPARING;
}

bool ShipPassesModuleFilter(const Ship& ship) {
  return IsInActiveModule(ship.aiHq);
}

// PurgeEmptyTaskForces dissolves every task force row below the task force ids and every
// task force none of whose ships lies in its chain. When no such row can be there it
// would change nothing, and the walk of every chain it makes is spared.
void PurgeEmptyTaskForcesIfAny() {
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    if (gLocations[id].type != LOC_TYPE_TASK_FORCE) continue;
    if (id < FIRST_TF_ID || !ChainStartsWithOwnShip(id)) {
      PurgeEmptyTaskForces();
      return;
    }
  }
}

bool IsBargeShip(int16_t ship) { return IsBargeType(ShipTypeOf(ship)); }

// The ship leaves play: it lies nowhere and counts no more at its place. A tally not
// yet recounted may already read no ships there: it stays at zero, never negative.
void WithdrawShip(int16_t ship, int16_t place) {
  Location& row = gLocations[place];
  if (row.shipCount > 0) row.shipCount = static_cast<int16_t>(row.shipCount - 1);
  RemoveShipFromTaskForce(ship, 0);
}

// Empty, with no order pending, and standing on its disband base.
bool IsDoneAtDisbandBase(int16_t tf) {
  const Location& force = gLocations[tf];
  if (force.type != LOC_TYPE_TASK_FORCE || force.carrier >= 1) return false;
  if (force.troopsAboard + force.aircraftAboard != 0 || force.landingOrdered >= 1) return false;
  if (force.aiAssignment >= 1 && force.stepsMoved <= 0) return false;
  if (!IsLocationValid(tf)) return false;
  const int16_t finalStop = force.orderedDestination;
  if (finalStop >= 1 && !IsSameHex(tf, finalStop) && force.suppliesAboard + force.fuelAboard != 0) {
    return false;
  }
  const int16_t base = force.disbandBase;
  if (!IsLocationId(base) || !IsLocationValid(base)) return false;
  return force.x == gLocations[base].x && force.y == gLocations[base].y;
}

}  // namespace

void RunFleetOperations(int16_t hq) {
  if (!IsLocationId(hq)) return;
  if (gComputerSide == AI_PLAYS_BOTH) ShowEventMessage(hq, ORDER_MESSAGE, "FLEET OPERATIONS");
  const Location& headquarters = gLocations[hq];
  if (PlanExecutes(headquarters)) {
    OrderBombardment(hq, static_cast<int16_t>(headquarters.target));
    TickUserInterface();
  }
  ChooseCarrierCoverTarget(hq);
  TickUserInterface();
  OrderPatrolNearTarget(hq);
  TickUserInterface();
  CounterEnemyLanding(hq);
  TickUserInterface();
}

void RunFinalNavalOperations(int16_t hq) {
  if (!IsLocationId(hq)) return;
  if (gComputerSide == AI_PLAYS_BOTH) ShowEventMessage(hq, ORDER_MESSAGE, "FINAL NAVAL OPERATIONS");
  const int16_t supplyBase = gLocations[hq].hqPlanBase;
  const int16_t stagingBase = gLocations[hq].hqBase;
  const int16_t home = GetHomeBase(hq);
  ReturnCarriersToBase(hq);
  TickUserInterface();
  ReturnIdleTaskForcesToPort(hq);
  DisbandTaskForcesAtEndBase(hq);
  TickUserInterface();
  gCoverTarget = 0;
  TickUserInterface();
  FormHqSurfaceCombatForces(hq, home, supplyBase, stagingBase);
  TickUserInterface();
  WithdrawBargesFromHqBases(hq);
  WithdrawBargesAtHomeBase(hq);
  TickUserInterface();
  FormMinesweepersAtHqBases(hq);
  TickUserInterface();
  // The computer's own side runs the transport step once per AI day elsewhere.
  if (gActiveAiModule > 0) RunMinelayingAndTransportReturns(hq);
}

void DisbandTaskForcesAtEndBase(int16_t hq) {
  TickUserInterface();
  if (!IsLocationId(hq)) return;
  const int16_t side = gLocations[hq].side;
  if (side != 0 && side != 1) return;
  const int16_t first = static_cast<int16_t>(FIRST_TF_ID + 1000 * side);
  const int16_t last = static_cast<int16_t>(first + 999);
  for (int16_t tf = first; tf <= last; ++tf) {
    if (!IsInActiveModule(gLocations[tf].controlTag)) continue;
    if (IsDoneAtDisbandBase(tf)) {
      TickUserInterface();
      DisbandTaskForce(tf);
      TickUserInterface();
    }
    TickUserInterface();
  }
}

void WithdrawBargesFromHqBases(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t staging = gLocations[hq].hqBase;
  for (int16_t ship = 1; ship <= LAST_SHIP_ID; ++ship) {
    const Ship& row = gShips[ship];
    // The ship's own class is asked before its base's row: few ships are barges.
    if (!ShipPassesModuleFilter(row) || !IsLocationId(row.baseId) || !IsBargeShip(ship)) continue;
    const Location& base = gLocations[row.baseId];
    if (base.hq != hq) continue;
    // Without a staging base there is no distance to measure: only the supply test holds.
    const bool farFromStaging =
        IsLocationId(staging) && LocationDistance(row.baseId, staging) > BARGE_REACH;
    if (base.supply < base.suppliesRequired || farFromStaging) WithdrawShip(ship, row.baseId);
  }
  PurgeEmptyTaskForcesIfAny();
}

void WithdrawBargesAtHomeBase(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t home = GetHomeBase(hq);
  if (!IsLocationId(home)) return;
  for (int16_t ship = 1; ship <= LAST_SHIP_ID; ++ship) {
    const Ship& row = gShips[ship];
    if (!ShipPassesModuleFilter(row) || !IsBargeShip(ship)) continue;
    if (row.baseId == home) {
      WithdrawShip(ship, home);
    } else if (IsTaskForceId(row.taskForceId) && IsSameHex(row.taskForceId, home)) {
      WithdrawShip(ship, row.taskForceId);
    }
  }
  PurgeEmptyTaskForcesIfAny();
}
