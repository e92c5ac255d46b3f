#pragma once

#include <cstdint>

#include "world/world_constants.h"

// Movement points spread out from one hex: each reached hex keeps the most points left
// on arrival (a higher value is closer; 0 not reached). Every fill overwrites the last.
extern int16_t gHexRangeGrid[MAP_CELL_COUNT];
// The direction (0-5) of the step by which a hex last got its value; kept from earlier
// fills where this one did not reach, so read it only where gHexRangeGrid is above 0.
extern int8_t gHexArrivalDir[MAP_CELL_COUNT];

// Forgets the last fill, values and arrival directions, so that a read before the first
// fill of a turn finds nothing reached.
void ClearFloodFills();
// After gHexRangeGrid is written other than by a fill or with zeros (a saved grid put
// back, a test's own values): the fills clear only the hexes they wrote themselves, so
// the next one must clear the whole grid.
void NoteHexRangeGridWritten();

// Plain range fill (supply, routing, retreat): enters the other side's zones of
// control but does not go on from them. Returns the number of hexes expanded; each
// hex is expanded once, from its best value (a last-in-first-out spread would expand
// some again from values bettered later and count those too; no caller reads the
// count, and values and directions come out the same either way).
int32_t FloodFillHexRange(int32_t x, int32_t y, int32_t startValue, int32_t side);
// Movement-cost fill with arrival directions: mode 1 never enters the other side's
// zones and takes a point less for a step onto land, mode 2 pays 10 or 50 for the
// other side's zones, mode 0 neither.
void FloodFillMoveCosts(int32_t x, int32_t y, int32_t startValue, int32_t mode, int32_t side);
// The orders map's range of the selected unit: 900 points for gAiActingSide, 450 more
// for a step into a hex the other side holds strongly (mark above 1).
void FloodFillOrdersRange(int32_t x, int32_t y);
// The steps a location needs to its destination hex: a mode-2 fill of 100 points from
// the destination for the location's side, then a climb from the location's hex to
// ever better neighbours across open sides, at most 99 steps. 0 when the location
// stands where the fill leaves 9 points or less, or both hexes are (0, 0).
int32_t CountRouteSteps(int16_t location);
