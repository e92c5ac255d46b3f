/*
 * Provides the storage for the air strength map, zero at program start.
 */
#include "world/air_power_map.h"

int16_t gAirPowerMap[MAP_CELL_COUNT * 2];
