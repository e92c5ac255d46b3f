#pragma once

#include <cstdint>

// The war economy lists of the scoring screen: every factory slot of the side's
// industry bases, and the side's device pools, each beside the side's industry totals.
// Neither changes a record; both answer 1 after Exit, else 0.
int32_t IndustryAvailabilityScreen(int16_t side);
int32_t IndustryPoolScreen(int16_t side);
