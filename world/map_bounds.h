#pragma once

#include "engine/map_grid.h"

// The scenario's map area in 100 % map pixels {left, top, right, bottom}: the centres of
// its corner hexes. A right edge of 0 means the whole map. Saved with the game.
extern GridRect gMapBounds;
