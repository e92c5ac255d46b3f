#pragma once

#include <cstdint>

// The theatre box 1-7 of a hex, by fixed column and row bounds.
int16_t GetHexTheatreBox(int32_t x, int32_t y);
// The theatre area of a location: its hex's box, plus 7 while the acting side is 1.
int16_t GetLocationTheatre(int16_t location);
