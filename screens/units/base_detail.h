#pragma once

#include <cstdint>

// The base detail panel (7).
void DrawBaseDetailScreen(int32_t panel, int32_t redraw);
