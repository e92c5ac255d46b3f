#pragma once

#include <cstdint>

// The theatre area (1-14) of a location's hex for a side: 1-7 for side 0, 8-14 for
// side 1.
int16_t GetLocationTheatreForSide(int16_t location, int16_t side);
