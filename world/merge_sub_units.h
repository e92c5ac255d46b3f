#pragma once
#include <cstdint>

// Merges the related pieces of the unit standing at hex (x, y) into one.
void MergeSubUnits(int16_t unit, int16_t x, int16_t y);
