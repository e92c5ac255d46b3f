#pragma once
#include <cstdint>

// Refuels and rearms the task force at its docking base.
void ReplenishTaskForceAtBase(int16_t taskForce);
