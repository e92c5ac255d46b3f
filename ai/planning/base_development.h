#pragma once
#include <cstdint>

// The build-up and defence of the theatre headquarters' own bases.

// Sends the headquarters' nearby units to a threatened base of its own.
void ReinforceThreatenedBase(int16_t hq, int16_t base);
