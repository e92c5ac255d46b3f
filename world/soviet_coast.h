#pragma once

#include <cstdint>

// The hexes where the Soviet Union borders the war: its coast and its land border.

// True for the hexes of the Soviet coast where a Japanese landing brings the Soviet
// Union into the war.
bool IsSovietCoastHex(int32_t x, int32_t y);
// True for the hexes of the land border toward the Soviet Union, which only Soviet
// units of side 1 may enter and which bring the Union in when side 0 marches into one.
bool IsSovietBorderHex(int32_t x, int32_t y);
