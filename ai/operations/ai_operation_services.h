#pragma once
#include <cstdint>

// Small base ratings the computer's land and invasion planning asks of the operations
// layer.

// How hot a landing at the base would be: a weighted count of the units and bases of
// both sides in its hex. Changes nothing.
int16_t RateBaseAsTarget(int16_t base);
