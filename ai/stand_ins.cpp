// Stand-ins: the computer opponent's services whose code is not built yet. Each body
// does nothing, so the turn runs on without it; each is replaced by its planning or
// operations code when that is built.
#include "ai/operations/air_group_shifts.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/carrier_returns.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/pt_boats_and_barges.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/unit_embarkation.h"
#include "ai/planning/ai_day.h"
#include "ai/planning/supplied_bases.h"
#include "ai/planning/unit_templates.h"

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

// ---- convoys
// Embarkation rules: no ships are added and no units board.
void AddTransportShipsForSupply(int16_t, int16_t) {}
void AddTransportShipsForUnit(int16_t, int16_t) {}
void LoadHqUnitsAsCargo(int16_t, int16_t, int16_t) {}
// Minesweeping and transport returns: no sweeper joins, no waiting transport loads.
void SendMinesweepers(int16_t) {}
bool LoadAirGroupOnWaitingTransport(int16_t, int16_t, int16_t) { return false; }
// Mission task-force builders: nothing is formed, nothing counted.
void FormCargoTaskForce(int16_t, int16_t) {}
void FormTankerTaskForce(int16_t, int16_t) {}
void FormFastTransportTaskForce(int16_t, int16_t) {}
void TallyCarrierAirForHq(int16_t) {}
// Reinforcement pick-ups: no place counts as reachable by sea, no pick-up is ordered.
bool IsLocationReachableBySea(int16_t) { return false; }
void OrderPickupFor(int16_t, int16_t) {}
// PT boats and barges: no barge run is sent.
void OrderBargeSupply(int16_t) {}
// Theatre planning: no supplied base is found, no unit is raised.
int16_t FindNearestSuppliedFriendlyBase(int16_t, int16_t, int16_t) { return 0; }
int16_t FindOrCreateUnitAtLocation(int16_t, int16_t) { return 0; }
