#pragma once
#include <cstdint>

// Points the location's destination and start hexes at its stored home hex, or else
// at the target location's hex.
void SetLocationDestination(int16_t location, int16_t target);
