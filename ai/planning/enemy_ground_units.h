#pragma once
#include <cstdint>

class HexOccupancy;

// True when a ground unit (900-6999) of another side than the location stands at the
// hex.
bool HasEnemyGroundUnitAtHex(int16_t location, int16_t x, int16_t y);
// The same, with the rows of the hex looked up in a current index.
bool HasEnemyGroundUnitAtHex(int16_t location, int16_t x, int16_t y, const HexOccupancy& occupancy);
// True when the place is valid and a ground unit (900-6999) of the location's side
// stands in its hex.
bool HasSideGroundUnitAtLocation(int16_t location, int16_t place);
// True when the place is valid and a ground unit (900-6999) not of the location's side
// stands in its hex.
bool HasEnemyGroundUnitAtLocation(int16_t location, int16_t place);
