#include "world/air_group_refresh.h"

void RefreshAllAirGroups() {}
void CreateAirGroupPlanes() {}
