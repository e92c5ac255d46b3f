#include "ai/operations/air_power_map.h"

int16_t gAirPowerMap[MAP_CELL_COUNT * 2];

void RebuildAirPowerMap() {}
