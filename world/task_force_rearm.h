#pragma once
#include <cstdint>

// The port rearm pass a task force gets after it has replenished at a base.

// Docks the task force when it is not (nothing happens when no port is found), then
// rearms its ships from the docked base: those not too busy this pulse for the port's
// size (submarines always) and whose reload the base's supplies easily cover. A
// minelaying submarine force reloads its mines; a mine-carrying submarine on any other
// mission gives up its mine slot to load torpedoes.
void RearmTaskForceAtPort(int16_t taskForce);
