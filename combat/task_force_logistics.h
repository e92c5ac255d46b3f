#pragma once

// Cargo, fuel and return orders of task forces in the pulse.

// Arrivals, loading and unloading of every task force.
void RunTaskForceCargoOperations();
// Task forces short of fuel go to replenish.
void RunTaskForceFuelCheck();
// Task forces done with their mission return home.
void RunTaskForceReturnToPort();
