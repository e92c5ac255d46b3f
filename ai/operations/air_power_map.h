#pragma once

#include "world/air_power_map.h"

// Recomputes the air power grid of both sides.
void RebuildAirPowerMap();
