#pragma once
#include <cstdint>

// The bases of the Japanese home islands, the only targets of atomic attacks.
bool IsJapanHomeIslandBase(int16_t base);
