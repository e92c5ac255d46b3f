#pragma once
#include <cstdint>

// Services the computer's day and its planning steps share.

// True when the unit is aboard a ship of a task force standing in the other location's
// hex.
bool IsCarriedUnitAtSameHex(int16_t unit, int16_t other);
