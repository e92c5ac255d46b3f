#pragma once
#include <cstdint>

// An air group's morale falls by the amount, never below 10.
void LowerAirGroupMorale(int16_t group, int32_t amount);
// An air group's morale rises by the amount, at most to 99.
void RaiseAirGroupMorale(int16_t group, int32_t amount);
