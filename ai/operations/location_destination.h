#pragma once
#include <cstdint>

// Points the location's destination and start hexes at its held home pair when one is
// set (clearing the pair), else at the target location's hex. Location.destination is
// left as it is.
void SetLocationDestination(int16_t location, int16_t target);
