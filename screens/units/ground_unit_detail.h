#pragma once

#include <cstdint>

// The ground unit detail panel (9).
void DrawGroundUnitDetailScreen(int32_t panel, int32_t redraw);
