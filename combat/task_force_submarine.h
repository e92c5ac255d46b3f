#pragma once
#include <cstdint>

// The first submarine of the task force, 0 when it has none.
int16_t FindTaskForceSubmarine(int16_t taskForce);
