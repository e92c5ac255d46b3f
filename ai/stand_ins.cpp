// Stand-ins: the computer opponent's services whose code is not built yet. Each body
// does nothing, so the turn runs on without it; each is replaced by its planning or
// operations code when that is built.
#include "ai/operations/air_group_shifts.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/carrier_returns.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/unit_embarkation.h"
#include "ai/planning/ai_day.h"
#include "ai/planning/enemy_bases.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/transport_routing.h"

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

// Combat task-force orders: no bombardment, patrol or counter-landing force is sent.
void OrderBombardment(int16_t, int16_t) {}
void OrderPatrolNearTarget(int16_t) {}
void CounterEnemyLanding(int16_t) {}
// Carrier cover: no base is chosen for the carriers to cover.
void ChooseCarrierCoverTarget(int16_t) {}
// Carrier returns: no carrier task force is turned back.
void ReturnCarriersToBase(int16_t) {}
// Mission task-force builders: no surface combat force is formed at the bases.
void FormHqSurfaceCombatForces(int16_t, int16_t, int16_t, int16_t) {}
// Minesweeping and transport runs: no minesweeper formed, no transport moved on.
void FormMinesweepersAtHqBases(int16_t) {}
void RunMinelayingAndTransportReturns(int16_t) {}

// ---- pickups
// Carrier strength sums: no carrier planes are counted near the location.
int32_t SumFriendlyCarrierStrengthNear(int16_t) { return 0; }
int32_t SumEnemyCarrierStrengthNear(int16_t) { return 0; }
// Mission task-force builders: no transport, fast transport, cover or barge task
// force is formed (gSelectedTaskForce is left as it was).
void FormTransportTaskForceAtBase(int16_t, int16_t, int16_t) {}
void FormFastTransportTaskForce(int16_t, int16_t) {}
void FormCombatTaskForceForOperation(int16_t, int16_t, int16_t, int16_t, int16_t) {}
void OrderBargeMove(int16_t, int16_t, int16_t, int16_t) {}
// Carrier cover: no carrier task force is sent.
void AssignCarrierCover(int16_t, int16_t) {}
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
