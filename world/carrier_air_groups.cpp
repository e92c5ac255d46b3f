#include "world/carrier_air_groups.h"

void RehomeShipAirGroups() {}
void TrimOverloadedCarriers() {}
