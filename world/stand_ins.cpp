// Stand-ins: shared services of the world whose code is not built yet. Each body does
// nothing, or gives the answer that makes its caller do nothing, so the rules run on
// without it; each is replaced by its service's code when that is built.
#include "world/combat_summary.h"
#include "world/task_force_services.h"

// The computer's naval planning: refuelling routes. False: nothing was sent (the fuel
// step does not read the answer).
bool RouteTaskForceForFuel(int16_t) { return false; }
// The computer's naval planning: forming a replenishment task force.
void FormReplenishmentTaskForce(int16_t, int16_t) {}

