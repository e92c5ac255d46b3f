/*
 * An empty body: the call returns at once, changing nothing.
 */
#include "world/task_force_replenishment.h"

void ReplenishTaskForceAtBase(int16_t) {}
