#pragma once
#include <cstdint>

// Task forces the computer sends to pick up units and carry them to a headquarters' bases.

// True when the location is in play and its hex can be reached by sea.
bool IsLocationReachableBySea(int16_t location);
// Sends a task force to pick up a unit the headquarters wants at the target.
void OrderPickupFor(int16_t hq, int16_t target);
