#pragma once
#include <cstdint>

// Whole-table checks of ships and units.

// Checks every ship chain; 1 when the chains had to be rebuilt.
int32_t CheckShipLinks();
// Stores and returns the unit's assault value.
int32_t CalcUnitAssaultValue(int16_t location);
