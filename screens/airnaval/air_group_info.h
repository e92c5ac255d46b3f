#pragma once

#include <cstdint>

// The air group information screen; 1 after Exit, else 0.
int32_t AirGroupInfoScreen(int16_t group);
