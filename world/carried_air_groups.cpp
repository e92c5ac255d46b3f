#include "world/carried_air_groups.h"

void UnloadTaskForceAirGroups(int16_t) {}
bool UnloadShipAirGroup(int16_t, int32_t) { return false; }
