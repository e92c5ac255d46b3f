// Stand-ins: shared services of the world whose code is not built yet. Each body does
// nothing, or gives the answer that makes its caller do nothing, so the rules run on
// without it; each is replaced by its service's code when that is built.
#include "world/air_sub_groups.h"
#include "world/aircraft_tally.h"
#include "world/base_queries.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/task_force_services.h"

// Air-group pilots: seating the group's best free pilot in a plane. The plane stays
// without a pilot, so the callers seat nobody.
void AssignPilotToPlane(int16_t, int32_t) {}

// The combat summary: its page and report lines.
void BuildCombatSummary() {}

// The computer's naval planning: air threat to a destination. False: the route step
// then leaves a task force without an active mission alone.
bool IsUnderEnemyAirThreat(int16_t, int16_t) { return false; }
// The computer's naval planning: refuelling routes. False: nothing was sent (the fuel
// step does not read the answer).
bool RouteTaskForceForFuel(int16_t) { return false; }
// The computer's naval planning: forming a replenishment task force.
void FormReplenishmentTaskForce(int16_t, int16_t) {}
// The computer's naval planning: choosing a flagship by ship type.
void ChooseTaskForceFlagship(int16_t) {}
