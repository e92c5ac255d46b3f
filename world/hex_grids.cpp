#include "world/hex_grids.h"

int16_t gHexBaseId[MAP_CELL_COUNT];
int16_t gHexGridB[MAP_CELL_COUNT];
int16_t gHexGridC[MAP_CELL_COUNT][2];
