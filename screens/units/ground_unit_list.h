#pragma once

#include <cstdint>

// The ground unit list panel (10).
void DrawGroundUnitListScreen(int32_t panel, int32_t redraw);
