#pragma once
#include <cstdint>

// A related piece of the unit standing at hex (x, y), 0 when none.
int16_t FindUnitAtHex(int16_t unit, int16_t x, int16_t y);
// Merges the related pieces standing at hex (x, y) into one.
void MergeSubUnits(int16_t unit, int16_t x, int16_t y);
