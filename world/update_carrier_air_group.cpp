/*
 * The body is empty, so a call changes no air group.
 */
#include "world/update_carrier_air_group.h"

void UpdateCarrierAirGroup(int16_t) {}
