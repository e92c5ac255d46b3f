// Stand-ins: the computer opponent's theatre-planning services whose code is not built
// yet. Each body does nothing (or finds nothing), so the turn runs on without it; each
// is replaced by its planning code when that is built.
#include "ai/planning/ai_day.h"
#include "ai/planning/airfield_drive_definitions.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/base_development.h"
#include "ai/planning/enemy_bases.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/invasion_preparation.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/routine_land_operations.h"
#include "ai/planning/supplied_bases.h"
#include "ai/planning/support_squad_transfers.h"
#include "ai/planning/target_bases.h"
#include "ai/planning/target_review.h"
#include "ai/planning/transport_routing.h"

// Threats to and defences of every base.
void AssessBaseDefences() {}
// Attack tallies: none is recounted.
void TallyAttackersOfBase(int16_t) {}
// The computer's day for each side.
void RunJapaneseAiDay() {}
void RunAlliedAiDay() {}

// Enemy target bases: none is found.
int16_t FindBestEnemyBaseNear(int16_t, int16_t) { return 0; }
int16_t FindNearestEnemyBaseInArea(int16_t, int16_t) { return 0; }
// Supplied bases: none is found to draw shipping from.
int16_t FindNearestSuppliedFriendlyBase(int16_t, int16_t, int16_t) { return 0; }
// Land forces: no unit is committed to an objective.
int16_t CommitLandUnitsToObjective(int16_t, int16_t) { return 0; }
// Transport routing: no transport is retargeted and no stranded unit is routed.
void RetargetTaskForceToSuppliedBase(int16_t, int16_t) {}
void RouteToNearestFriendlyBase(int16_t) {}
// Support squads: no unit is found or raised, no squad moves.
int16_t FindOrCreateUnitAtLocation(int16_t, int16_t) { return 0; }
void TransferSupportSquads(int16_t, int16_t, int32_t, int16_t, int16_t) {}
void TransferSupportSquadsBySlot(int16_t, int16_t, int32_t, int16_t, int16_t) {}
// Target review: nothing is reported.
void ReportHqObjectives(int16_t) {}
// Base development: no expand base is chosen, no threatened base is reinforced and
// nothing is ordered to develop a base.
void UpdateExpandBase(int16_t) {}
void ReinforceThreatenedBase(int16_t, int16_t) {}
void DevelopBase(int16_t, int16_t) {}
// Headquarters naval steps: no ships move and no operations run.
uint8_t gRelocateForObjective = 0;
void RunRoutineNavalOperations(int16_t) {}
void RelocateShipsToActiveBases(int16_t) {}
void BuildUpHqBases(int16_t) {}
// Invasion preparation: no invasion sails.
bool PrepareInvasion(int16_t, int16_t, int16_t) { return false; }
// Land helpers: every base counts as already aimed at by an enemy troop convoy (so no
// weak base is grabbed), no port is found, no troops are found aboard and no stage
// base is chosen.
bool IsEnemyConvoyBoundForBase(int16_t) { return true; }
int16_t FindNearestOwnPort(int16_t) { return 0; }
int16_t SumTroopsAboardInHex(int16_t, int16_t) { return 0; }
int16_t SumTaskForceTroopStrength(int16_t) { return 0; }
int16_t SumCarriedStrength(int16_t) { return 0; }
int16_t ChooseStageBase(int16_t, int16_t) { return 0; }
// Land forces: the march threshold the program starts with.
int16_t gMarchThreshold = 74;
// Routine land operations: no unit is ordered.
void RunRoutineLandOperations(int16_t) {}
// Airfield drives: no air group, engineer or support unit moves.
void RunDrive11A() {}
void RunDrive27A() {}
void RunDrive27B() {}
void RunDrive69C() {}
