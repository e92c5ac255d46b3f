#pragma once
#include <cstdint>

// A theatre headquarters' daily land routine.

// Runs the land steps of the headquarters' day in their fixed order.
void RunRoutineLandOperations(int16_t hq);
