#pragma once

#include <cstdint>

// Choosing a new fleet commander for a task force, paid in political points.
void ExchangeTaskForceCommanderScreen(int16_t taskForce);
