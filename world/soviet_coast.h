#pragma once

#include <cstdint>

// True for the hexes of the Soviet coast where a Japanese landing brings the Soviet
// Union into the war.
bool IsSovietCoastHex(int32_t x, int32_t y);
