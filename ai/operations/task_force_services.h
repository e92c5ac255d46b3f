#pragma once
#include <cstdint>

// Points the location at the target: a pending hex destination (Location.homeX,
// homeY) is taken and cleared when set, else the target's hex. Location.destination is
// left to the caller.
void SetLocationDestination(int16_t location, int16_t target);
