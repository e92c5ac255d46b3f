#pragma once

#include <cstdint>

// Hit tests of the map view at a screen point: which locations and flights have their
// icons under it. The answers come from the icon index (world/map_icon_index.h).

// The map pixel (at 100 %) under a screen point inside the map view; (-1, -1) outside.
void ScreenToMapPixel(int32_t screenX, int32_t screenY, int32_t& mapX, int32_t& mapY);
// The first location hit, as side 0 or 1 sees the map (else each by its own side), or
// -1; count gets the number of hits, which are in gMapPickList.
int16_t HitTestMapLocations(int32_t side, int32_t screenX, int32_t screenY, int32_t& count);
// Which part of the last first hit lay under the point (ICON_PART_*).
int32_t GetClickedIconPart();
// The first flight hit, or -1; the hits are in gFlightPickList.
int32_t HitTestFlights(int32_t side, int32_t screenX, int32_t screenY, int32_t& count);
