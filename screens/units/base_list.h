#pragma once

#include <cstdint>

// The base list panel (8).
void DrawBaseListScreen(int32_t panel, int32_t redraw);
