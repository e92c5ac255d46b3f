#pragma once
#include <cstdint>

// Enemy bases the theatre plan aims at.

// The nearest enemy base of the theatre area to the base; 0 when none.
int16_t FindNearestEnemyBaseInArea(int16_t base, int16_t area);
