#pragma once
#include <cstdint>

// The ammunition of the ship's first naval or DP gun slot, 0 when it has none.
int16_t FirstGunAmmo(int16_t ship);
