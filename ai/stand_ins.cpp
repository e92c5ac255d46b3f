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

// Ship cargo at a base: nothing is pooled into its stock.
void PoolShipCargoIntoLocation(int16_t) {}
// Supplied bases: none is found to draw shipping from.
int16_t FindNearestSuppliedFriendlyBase(int16_t, int16_t, int16_t) { return 0; }
// Gathering at the active base: no task force is sent to the stage base.
void RelocateShipsToActiveBase(int16_t, int16_t, int16_t) {}
