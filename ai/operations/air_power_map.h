#pragma once

#include <cstdint>

#include "world/air_power_map.h"

// Recomputes the air power grid of both sides.
void RebuildAirPowerMap();
// True when an enemy combat air group can reach the location unopposed.
bool IsLocationInEnemyAirRange(int16_t location);
