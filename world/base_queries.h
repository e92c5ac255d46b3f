#pragma once

#include <cstdint>

class HexOccupancy;

// The base (217-899) in the location's hex: a task force's docking base first, then
// the base registered for the hex, then the first present base standing there; 0 when
// there is none.
int16_t BaseAtLocationHex(int16_t location);
// The same, with the rows of the hex looked up in a current index.
int16_t BaseAtLocationHex(int16_t location, const HexOccupancy& occupancy);

// Faces the location back along the way the last movement-cost fill came, when that
// fill reached its hex.
void SetHeadingFromSearchGrid(int16_t location);

// The base registered in hex (x, y) when it belongs to the side or to no side; 0
// otherwise.
int16_t BaseAtHexOfSide(int32_t x, int32_t y, int16_t side);
// True when the hex holds an active minefield dangerous to the side: the other side's
// once found, or the side's own where the hex holds no base of the side.
bool IsHexMined(int32_t x, int32_t y, int16_t side);

// Rebuilds every base's and task force's aircraft counts from the air groups there.
void RecountBaseAircraft();
