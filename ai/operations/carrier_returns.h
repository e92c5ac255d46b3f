#pragma once

#include <cstdint>

// Carrier task forces the computer turns back to refuel, rearm or avoid a stronger
// enemy.

// Turns back the headquarters' carrier task forces that must return.
void ReturnCarriersToBase(int16_t hq);
// True when a carrier of the task force is short of air stores.
bool TaskForceNeedsAirStores(int16_t taskForce);
