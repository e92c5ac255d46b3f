#pragma once

#include "engine/map_grid.h"

// The scenario's map area in 100 % map pixels {left, top, right, bottom}: the centres of
// its corner hexes. A right edge of 0 means the whole map. Saved with the game.
extern GridRect gMapBounds;

// Sets gMapBounds from the campaign's map window (the whole map when it names none)
// and limits the map grid's cells to it.
void SetMapBoundsFromCampaign();
