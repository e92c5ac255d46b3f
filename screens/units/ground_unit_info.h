#pragma once

#include <cstdint>

// The ground unit information screen; 1 after Exit, else 0.
int32_t GroundUnitInfoScreen(int16_t unit);
