// Stand-ins: the computer opponent's services whose code is not built yet. Each body
// does nothing, so the turn runs on without it; each is replaced by its planning or
// operations code when that is built.
#include "ai/operations/carrier_cover.h"
#include "ai/operations/carrier_returns.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/unit_embarkation.h"
#include "ai/planning/ai_day.h"
#include "ai/planning/task_force_housekeeping.h"
#include "ai/planning/fleet_replenishment.h"
#include "ai/planning/invasion_staging.h"
#include "ai/planning/target_bases.h"
#include "world/selection.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/planning/support_squad_transfers.h"
#include "ai/planning/enemy_bases.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/transport_routing.h"
#include "ai/operations/pt_boats_and_barges.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/planning/supplied_bases.h"
#include "ai/planning/unit_templates.h"
#include "ai/planning/unit_creation.h"

// Theatre planning: threats to and defences of every base.
void AssessBaseDefences() {}
// Theatre planning: the computer's day for each side.
void RunJapaneseAiDay() {}
void RunAlliedAiDay() {}

// Ship moves between bases: no task force is formed, so the ships stay in port.
void RelocateCarriers(int16_t, int16_t, int16_t) {}
void MoveShipsBetweenBases(int16_t, int16_t, int16_t) {}
void RelocateFastTransports(int16_t, int16_t, int16_t) {}
void RelocateReplenishmentShips(int16_t, int16_t, int16_t) {}
void RelocateTransportShips(int16_t, int16_t, int16_t, int16_t) {}
void RelocateAswShips(int16_t, int16_t, int16_t) {}
void FormSubPatrolsForBase(int16_t, int16_t, int16_t) {}

// Air group shifts between bases: no group is moved.
void ShiftAirGroupsToFrontBase(int16_t, int16_t) {}
void ShiftAirGroupsForCover(int16_t, int16_t) {}

// Carrier cover: no base is chosen for the carriers to cover.
void ChooseCarrierCoverTarget(int16_t) {}
// Minesweeping and transport runs: no minesweeper formed, no transport moved on.
void FormMinesweepersAtHqBases(int16_t) {}
void RunMinelayingAndTransportReturns(int16_t) {}
// ---- fleet
// Theatre planning's task-force housekeeping: no task force at the base is dissolved.
void DisbandTaskForcesAtBase(int16_t, int16_t) {}

// ---- builders
// Carrier cover's refuelling stop: none, so a carrier keeps its home base.
int16_t ChooseReplenishBase(int16_t) { return 0; }
// Theatre planning's replenishment at sea: no replenishment task force is sent.
void SendReplenishmentTaskForceTo(int16_t, int16_t) {}
// Objective reinforcement's replenishment diversion: no task force is diverted.
int16_t DivertReplenishmentToBase(int16_t, int16_t) { return 0; }
// Carrier returns: no carrier task force is turned back.
void ReturnCarriersToBase(int16_t) {}
// Mission task-force builders: no surface combat force is formed at the bases.
void FormHqSurfaceCombatForces(int16_t, int16_t, int16_t, int16_t) {}
// ---- cover
// Invasion staging: no jump-off base is chosen.
void SetInvasionJumpOffBase(int16_t) {}
// Enemy target bases: none found, so no cover is shifted to one.
int16_t FindBestEnemyBaseNear(int16_t, int16_t) { return 0; }
// Mission task-force builders: no carrier, escort-carrier, bombardment or carrier
// replenishment task force is formed.
void FormCarrierTaskForce(int16_t, int16_t, int16_t) {}
void FormEscortCarrierTaskForce(int16_t, int16_t, int16_t) {}
void FormBombardmentTaskForce(int16_t, int16_t, int16_t) {}
void FormCarrierReplenishmentTaskForce(int16_t, int16_t, int16_t, int16_t) {}
// Carrier air stores: no carrier is counted short, so no base needs extra supplies.
bool TaskForceNeedsAirStores(int16_t) { return false; }
// Minesweeping and transport runs: no minesweeper formed, no transport moved on.
void FormMinesweepersAtHqBases(int16_t) {}
void RunMinelayingAndTransportReturns(int16_t) {}

// ---- navalorders
// Carrier cover: no carrier task force is sent to cover the base.
void AssignCarrierCover(int16_t, int16_t) {}
// Carrier cover: no port is chosen to refuel at (the caller falls back on the home base).
int16_t ChooseReplenishBase(int16_t) { return 0; }
// Mission task-force builders: no bombardment or surface combat force is formed.
int16_t FormBombardmentTaskForce(int16_t, int16_t, int16_t) {
  gSelectedTaskForce = 0;
  return 0;
}
int16_t FormSurfaceCombatTaskForce(int16_t, int16_t, int16_t) {
  gSelectedTaskForce = 0;
  return 0;
}
// Mission task-force builders: no combat force is formed for the operation.
void FormCombatTaskForceForOperation(int16_t, int16_t, int16_t, int16_t, int16_t) {}
// Ship relocation: no heavy combat ships are moved.
void RelocateHeavyCombatShips(int16_t, int16_t, int16_t) {}

// ---- airshift
// Mission task-force builders: no mine warfare or minesweeper task force is formed.
int16_t FormMineWarfareTaskForce(int16_t, int16_t, int16_t) { return 0; }
int16_t FormMinesweeperTaskForce(int16_t, int16_t, int16_t) { return 0; }
// Carrier cover: no carrier task force is sent to cover the operation.
// Objective reinforcement: no air group is lifted by sea.
void OrderAirGroupSealift(int16_t, int16_t, int16_t) {}
// Support squad transfers: no unit is found or made, no squad moves.
int16_t FindOrCreateUnitAtLocation(int16_t, int16_t) { return 0; }
void TransferSupportSquads(int16_t, int16_t, int32_t, int16_t, int16_t) {}
void TransferSupportSquadsBySlot(int16_t, int16_t, int32_t, int16_t, int16_t) {}
// ---- pickups
// Carrier strength sums: no carrier planes are counted near the location.
int32_t SumFriendlyCarrierStrengthNear(int16_t) { return 0; }
int32_t SumEnemyCarrierStrengthNear(int16_t) { return 0; }
// Mission task-force builders: no transport, fast transport, cover or barge task
// force is formed (gSelectedTaskForce is left as it was).
void FormTransportTaskForceAtBase(int16_t, int16_t, int16_t) {}
void FormFastTransportTaskForce(int16_t, int16_t) {}
void OrderBargeMove(int16_t, int16_t, int16_t, int16_t) {}
// Carrier cover: no carrier task force is sent.
// Combat task-force orders: no cover force is diverted.
void DivertBombardmentToCover(int16_t, int16_t, int16_t) {}
void DivertSurfaceCombatToCover(int16_t, int16_t, int16_t) {}
// Minesweeping: no minesweepers join.
void SendMinesweepers(int16_t) {}
// Transport returns: no waiting transport takes the unit aboard.
bool LoadUnitOnWaitingTransport(int16_t, int16_t, int16_t) { return false; }
// Embarkation: no ships are added and no cargo units loaded.
void AddTransportShipsForUnit(int16_t, int16_t) {}
void AddTransportShipsForSupply(int16_t, int16_t) {}
void LoadHqUnitsAsCargo(int16_t, int16_t, int16_t) {}
// Theatre planning: no unit is committed, no enemy base is aimed at, no transport is
// retargeted and no stranded unit is routed.
int16_t CommitLandUnitsToObjective(int16_t, int16_t) { return 0; }
int16_t FindNearestEnemyBaseInArea(int16_t, int16_t) { return 0; }
void RetargetTaskForceToSuppliedBase(int16_t, int16_t) {}
void RouteToNearestFriendlyBase(int16_t) {}
// ---- convoys
// Embarkation rules: no ships are added and no units board.
// Minesweeping and transport returns: no sweeper joins, no waiting transport loads.
bool LoadAirGroupOnWaitingTransport(int16_t, int16_t, int16_t) { return false; }
// Mission task-force builders: nothing is formed, nothing counted.
void FormCargoTaskForce(int16_t, int16_t) {}
void FormTankerTaskForce(int16_t, int16_t) {}
void TallyCarrierAirForHq(int16_t) {}
// Reinforcement pick-ups: no place counts as reachable by sea, no pick-up is ordered.
bool IsLocationReachableBySea(int16_t) { return false; }
void OrderPickupFor(int16_t, int16_t) {}
// PT boats and barges: no barge run is sent.
void OrderBargeSupply(int16_t) {}
// Theatre planning: no supplied base is found, no unit is raised.
int16_t FindNearestSuppliedFriendlyBase(int16_t, int16_t, int16_t) { return 0; }
// ---- staging
namespace {
bool NoTaskForceFormed() {
  return false;
}  // namespace
// Mission task-force builders: none is formed, so each caller's run ends at once.
bool FormSubPatrolTaskForce(int16_t, int16_t, int16_t) { return NoTaskForceFormed(); }
bool FormBombardmentTaskForce(int16_t, int16_t, int16_t) { return NoTaskForceFormed(); }
bool FormSurfaceCombatTaskForce(int16_t, int16_t, int16_t) { return NoTaskForceFormed(); }
bool FormFastTransportTaskForce(int16_t, int16_t) { return NoTaskForceFormed(); }
bool FormMineWarfareTaskForce(int16_t, int16_t, int16_t) { return NoTaskForceFormed(); }
bool FormAswTaskForce(int16_t, int16_t, int16_t) { return NoTaskForceFormed(); }
bool FormStagedTransportTaskForce(int16_t, int16_t, int16_t) { return NoTaskForceFormed(); }
bool FormCargoTaskForce(int16_t, int16_t) { return NoTaskForceFormed(); }
bool FormTankerTaskForce(int16_t, int16_t) { return NoTaskForceFormed(); }
// Minesweeping: no minesweeper joins a task force.
// Convoy diversions: no cargo or tanker task force is diverted.
void DivertCargoTaskForce(int16_t, int16_t, int32_t) { gSelectedTaskForce = 0; }
void DivertTankerToBase(int16_t, int16_t) {}
// Theatre planning's unit rows: no unit is found or raised.
