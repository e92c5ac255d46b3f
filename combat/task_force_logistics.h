#pragma once

#include <cstdint>

// Cargo, fuel and return orders of task forces in the pulse.

// Arrivals, loading and unloading of every task force.
void RunTaskForceCargoOperations();
// Task forces short of fuel go to replenish.
void RunTaskForceFuelCheck();
// Task forces done with their mission return home.
void RunTaskForceReturnToPort();
// Hexes the task force must sail out to its goal and, unless its home base stands on
// that goal, from its home base to the goal.
int32_t CheckTaskForceFuelRange(int16_t taskForce);
