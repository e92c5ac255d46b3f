#pragma once

#include <cstdint>

#include "engine/map_grid.h"

// The strategic map's grid: 150 × 150 hexes of 42 × 38 pixels, odd rows shifted.
// Distances, neighbours and icon positions of the whole game are measured on it.
extern MapGrid gMapGrid;
