#pragma once

#include <cstdint>

// Cargo, fuel and return orders of task forces in the pulse.

// Arrivals, loading and unloading of every task force.
void RunTaskForceCargoOperations();
// Task forces short of fuel go to replenish.
void RunTaskForceFuelCheck();
// The same check for the moving task forces of one side only (the computer's day).
void CheckSideTaskForceFuel(int16_t side);
// Task forces done with their mission return home.
void RunTaskForceReturnToPort();
// Hexes from the task force to its goal, and from its home base to the goal unless
// that is the home base's hex.
int32_t CheckTaskForceFuelRange(int16_t taskForce);
