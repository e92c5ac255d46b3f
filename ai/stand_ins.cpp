// Stand-ins: the computer opponent's theatre-planning services whose code is not built
// yet. Each body does nothing (or finds nothing), so the turn runs on without it; each
// is replaced by its planning code when that is built.
#include "ai/planning/ai_day.h"
#include "ai/planning/ai_day_services.h"
#include "ai/planning/fleet_replenishment.h"
#include "ai/planning/invasion_staging.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/supplied_bases.h"
#include "ai/planning/support_squad_transfers.h"
#include "ai/planning/task_force_housekeeping.h"
#include "ai/planning/transport_routing.h"

// The computer's day for each side.
void RunJapaneseAiDay() {}
void RunAlliedAiDay() {}

// Task-force housekeeping: no task force at the base is dissolved.
void DisbandTaskForcesAtBase(int16_t, int16_t) {}
// Replenishment at sea: no replenishment task force is sent.
void SendReplenishmentTaskForceTo(int16_t, int16_t) {}
// Invasion staging: no jump-off base is chosen.
void SetInvasionJumpOffBase(int16_t) {}
// Supplied bases: none is found to draw shipping from.
int16_t FindNearestSuppliedFriendlyBase(int16_t, int16_t, int16_t) { return 0; }
// Land forces: no unit is committed to an objective.
int16_t CommitLandUnitsToObjective(int16_t, int16_t) { return 0; }
// Transport routing: no transport is retargeted.
void RetargetTaskForceToSuppliedBase(int16_t, int16_t) {}
// Support squads: no unit is found or raised, no squad moves.
int16_t FindOrCreateUnitAtLocation(int16_t, int16_t) { return 0; }
void TransferSupportSquads(int16_t, int16_t, int32_t, int16_t, int16_t) {}
void TransferSupportSquadsBySlot(int16_t, int16_t, int32_t, int16_t, int16_t) {}
// Day services: no carried unit is found beside another location.
bool IsCarriedUnitAtSameHex(int16_t, int16_t) { return false; }
