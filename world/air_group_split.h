#pragma once
#include <cstdint>

// True when the group may be divided into three smaller groups; changes nothing.
bool CanAirGroupSplit(int16_t airGroup);
