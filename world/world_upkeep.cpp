#include "world/world_upkeep.h"

int32_t CheckShipLinks() { return 0; }
int32_t CalcUnitAssaultValue(int16_t) { return 0; }
