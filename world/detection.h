#pragma once

#include <cstdint>

class HexOccupancy;

// How much the enemy sees of a location: Location.detectionLevel (0-10, now) and
// Location.peakDetectionLevel (the best reached, which the estimates follow). Every
// change goes through here. Nothing happens for a location not in play; otherwise a
// hidden location standing among enemies is seen at once, the level moves by the delta
// within 0-10 (at least 1 with fog of war off), the map icon is shown or hidden to
// match, and the enemy's estimate of the location is refreshed.
void ChangeDetectionLevel(int16_t location, int16_t delta);
// The same, with the rows of the location's hex looked up in a current index.
void ChangeDetectionLevel(int16_t location, int16_t delta, const HexOccupancy& occupancy);
