#pragma once

#include <cstdint>

#include "engine/map_grid.h"

// The strategic map's grid: 150 × 150 hexes of 42 × 38 pixels, odd rows shifted.
// Distances, neighbours and icon positions of the whole game are measured on it.
extern MapGrid gMapGrid;

// Panel 27, the theatre overview: its draw routine, input flush, click and close.
void DrawStrategicMapScreen(int32_t panel, int32_t redraw);
int32_t FlushStrategicMapInput(int32_t panel, int32_t x, int32_t y, int32_t arg);
void ClickStrategicMap(int32_t panel);
void CloseStrategicMap(int32_t panel);
