// Stand-ins: the computer opponent's services whose code is not built yet. Each body
// does nothing, so the turn runs on without it; each is replaced by its planning or
// operations code when that is built.
#include "ai/operations/carrier_cover.h"
#include "ai/operations/carrier_returns.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/ship_relocation.h"
#include "ai/planning/ai_day.h"
#include "ai/planning/support_squad_transfers.h"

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

// ---- airshift
// Mission task-force builders: no mine warfare or minesweeper task force is formed.
int16_t FormMineWarfareTaskForce(int16_t, int16_t, int16_t) { return 0; }
int16_t FormMinesweeperTaskForce(int16_t, int16_t, int16_t) { return 0; }
// Carrier cover: no carrier task force is sent to cover the operation.
void AssignCarrierCover(int16_t, int16_t) {}
// Objective reinforcement: no air group is lifted by sea.
void OrderAirGroupSealift(int16_t, int16_t, int16_t) {}
// Support squad transfers: no unit is found or made, no squad moves.
int16_t FindOrCreateUnitAtLocation(int16_t, int16_t) { return 0; }
void TransferSupportSquads(int16_t, int16_t, int32_t, int16_t, int16_t) {}
void TransferSupportSquadsBySlot(int16_t, int16_t, int32_t, int16_t, int16_t) {}
