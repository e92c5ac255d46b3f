#pragma once

#include <cstdint>

// The fixed areas of the large map and the scenario's map window, in 100 % map
// pixels.

// The first of the large map's six fixed boxes (bounds inclusive) that holds the
// pixel, 9 when none does; 0 on any other map.
int32_t FindAreaBoxOfHex(int32_t x, int32_t y);
// True when the pixel lies on the map (both coordinates at least 1) and inside the
// scenario's map window (gMapBounds, right and bottom edges excluded), or the
// scenario has no window.
bool IsHexInAreaBounds(int32_t x, int32_t y);
