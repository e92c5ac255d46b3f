#pragma once

#include <cstdint>

// The ship detail panel (19).
void DrawShipDetailScreen(int32_t panel, int32_t redraw);
