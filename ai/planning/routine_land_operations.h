#pragma once
#include <cstdint>

// A theatre headquarters' daily land routine.

// Runs the land steps of the headquarters' day in their fixed order.
void RunRoutineLandOperations(int16_t hq);
// Sets the building flags of the bases where the computer's engineers stand.
void UpdateBaseBuildLimits(int16_t hq);
