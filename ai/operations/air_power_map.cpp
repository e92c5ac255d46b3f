#include "ai/operations/air_power_map.h"

void RebuildAirPowerMap() {}
