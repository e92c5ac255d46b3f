#pragma once

#include <cstdint>

#include "world/map_bounds.h"

// Map view state that travels in the saved game.

// Map kinds: 0-3 are older picture sets; the game's map is kind 4.
constexpr int16_t MAP_KIND_COUNT = 5;
constexpr int16_t GAME_MAP_KIND = 4;

// The scenario's map area (gMapBounds, with the map bounds).
using MapBounds = GridRect;
static_assert(sizeof(MapBounds) == 16);

extern int32_t gMapViewX;                    // view origin
extern int32_t gMapViewY;
extern int32_t gMapZoom;                     // zoom factor last drawn, 4000 = 100 %
extern int16_t gMapKind;
extern int32_t gMapPickCount;                // hits in the location pick list
extern int32_t gBlock36;                     // map width in pixels, set by the map-art layout
extern int32_t gBlock37;                     // map height in pixels
