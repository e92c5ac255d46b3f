#pragma once
#include <cstdint>

// The combined combat value, drawn with random tests, of the enemy ground units in the
// unit's hex; 0 when there are none.
int32_t ResolveBanzaiCharge(int16_t unit);
