#pragma once
#include <cstdint>

// The routine land operations of a theatre headquarters.

// Sets the building flags of the bases where the computer's engineers stand.
void UpdateBaseBuildLimits(int16_t hq);
