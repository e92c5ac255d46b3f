/*
 * Holds the map view's globals; zoom starts at 0, kind at 4.
 */
#include "world/map_view_state.h"

int32_t gMapViewX;
int32_t gMapViewY;
int32_t gMapZoom;
int16_t gMapKind = GAME_MAP_KIND;
int32_t gMapPickCount;
int32_t gBlock36 = 750;
int32_t gBlock37 = 808;
