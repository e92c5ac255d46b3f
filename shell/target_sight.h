#pragma once
#include <cstdint>

// Draws the target-sight sprite on the map; x of -999 clears it.
void DrawTargetSight(int32_t x, int32_t y, int32_t a, int32_t b);
