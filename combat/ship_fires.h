#pragma once
#include <cstdint>

// Fires and flooding aboard ships.

// Fire and flooding for every ship still in the task force.
void ApplyFireToTaskForceShips(int16_t taskForce);
