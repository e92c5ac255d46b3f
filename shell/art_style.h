#pragma once

#include <cstdint>

// The art style of each side's screens (1-3) and the pictures drawn in it.

// Steps the side's art style (0 Japanese, 1 Allied) by step within 1 to 3, wrapping,
// and frees every picture of that side that depends on the style: its frame art, its
// title picture and its question box. Each is loaded again in the new style when it is
// next drawn, whichever way the style was stepped.
void StepArtStyle(int32_t side, int32_t step);
