/*
 * Holds an empty plane state change that alters no group.
 */
#include "turn/air_group_upkeep.h"

void ChangeAirGroupPlaneState(int16_t, uint8_t, uint8_t, int32_t) {}
