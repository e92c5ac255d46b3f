#pragma once

#include <cstdint>

// Ground strength of a side in, and bound for, a hex, as the computer weighs it.

// Ground strength of the place's own side in its hex.
int32_t OwnGroundStrengthInHex(int16_t place);
