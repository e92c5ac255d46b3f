#pragma once

#include <cstdint>

// The theatre box 1-7 of a hex, by fixed column and row bounds.
int16_t GetHexTheatreBox(int32_t x, int32_t y);
// The theatre area (1-14) of a location for a side: its hex's box, plus 7 for side 1;
// 0 for an id beyond the table.
int16_t GetLocationTheatreForSide(int16_t location, int16_t side);
// The theatre area of a location for the acting side.
int16_t GetLocationTheatre(int16_t location);
