#pragma once

#include <cstdint>

#include "world/world_constants.h"

// Air strength of each side reaching each hex: side s of hex (x, y) at
// (x * MAP_SIZE + y) * 2 + s. Rebuilt by the computer's air planning; not saved.
extern int16_t gAirPowerMap[MAP_CELL_COUNT * 2];
