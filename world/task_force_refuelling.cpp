#include "world/task_force_refuelling.h"

// Built with the cargo and refit services; until then a task force keeps its fuel.
void ReplenishTaskForceAtBase(int16_t) {}
void RefuelWithinTaskForce(int16_t) {}
