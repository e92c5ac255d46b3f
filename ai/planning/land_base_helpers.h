#pragma once
#include <cstdint>

// True when a ground unit (900-6999) other than `unit`, of its side and with a type,
// stands at (x, y).
bool HasFriendlyGroundUnitAtHex(int16_t unit, int32_t x, int32_t y);
