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
// hex is expanded once, from its best value.
int32_t FloodFillHexRange(int32_t x, int32_t y, int32_t startValue, int32_t side);
// Movement-cost fill with arrival directions: mode 1 never enters the other side's
// zones and takes a point less for a step onto land, mode 2 pays 10 or 50 for the
// other side's zones, mode 0 neither.
void FloodFillMoveCosts(int32_t x, int32_t y, int32_t startValue, int32_t mode, int32_t side);
// The orders map's range of the selected unit: 900 points for gAiActingSide, 450 more
// for a step into a hex the other side holds strongly (mark above 1).
void FloodFillOrdersRange(int32_t x, int32_t y);
