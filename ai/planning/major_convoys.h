#pragma once
#include <cstdint>

// The major convoys the computer forms each day for a side.

void RunMajorConvoys(int16_t side);
