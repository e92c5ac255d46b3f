// Stand-ins: the computer opponent's theatre-planning services whose code is not built
// yet. Each body does nothing (or finds nothing), so the turn runs on without it; each
// is replaced by its planning code when that is built.
#include "ai/operations/ai_operation_services.h"
#include "ai/operations/ship_relocation.h"
#include "ai/planning/ai_day.h"
#include "ai/planning/ai_day_services.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/enemy_bases.h"
#include "ai/planning/enemy_ground_units.h"
#include "ai/planning/fleet_replenishment.h"
#include "ai/planning/ground_combat_stances.h"
#include "ai/planning/hq_plans.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/major_convoys.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/objective_list_step.h"
#include "ai/planning/objective_table_step.h"
#include "ai/planning/routine_land_operations.h"
#include "ai/planning/supplied_bases.h"
#include "ai/planning/transport_routing.h"

// Ground combat: stances stay, no assault or advance is ordered, no occupation reported.
void SetGroundCombatStances(int16_t) {}
void OrderGroundAssaults(int16_t) {}
void CheckAdvancesIntoEnemyHexes(int16_t) {}
void ReportBaseOccupations(int16_t) {}
