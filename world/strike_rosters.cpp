/*
 * Holds two plane counts per aircraft type, zero at program start and shared program-wide.
 */
#include "world/strike_rosters.h"

int32_t gStrikePlanesByType[MAX_AIRCRAFT_TYPES];
int32_t gEscortPlanesByType[MAX_AIRCRAFT_TYPES];
