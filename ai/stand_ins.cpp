// Stand-ins: the computer opponent's services whose code is not built yet. Each body
// does nothing, so the turn runs on without it; each is replaced by its planning or
// operations code when that is built.
#include "ai/operations/air_group_shifts.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/carrier_returns.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/planning/ai_day.h"
#include "ai/planning/unit_creation.h"
#include "world/selection.h"

// Theatre planning: threats to and defences of every base.
void AssessBaseDefences() {}
// Theatre planning: the computer's day for each side.
void RunJapaneseAiDay() {}
void RunAlliedAiDay() {}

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

// ---- staging
namespace {
bool NoTaskForceFormed() {
  gSelectedTaskForce = 0;
  return false;
}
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
void SendMinesweepers(int16_t) {}
// Convoy diversions: no cargo or tanker task force is diverted.
void DivertCargoTaskForce(int16_t, int16_t, int32_t) { gSelectedTaskForce = 0; }
void DivertTankerToBase(int16_t, int16_t) {}
// Theatre planning's unit rows: no unit is found or raised.
int16_t FindOrCreateUnitAtLocation(int16_t, int16_t) { return 0; }
