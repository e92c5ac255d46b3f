#pragma once

#include <cstdint>

// The information screen of one air group (opened from the aircraft schedule and the
// loading screens); it puts each ready pilot's record right. 1 after Exit, else 0.
int32_t AirGroupInfoScreen(int16_t group);
