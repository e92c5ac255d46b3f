#pragma once
#include <cstdint>

// True when (x, y) is one of the hexes of the land border toward the Soviet Union.
bool IsSovietBorderHex(int32_t x, int32_t y);
