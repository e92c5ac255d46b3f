/*
 * Storage for the chain distances, all zero until a campaign start fills it.
 */
#include "world/hq_route_distances.h"

int16_t gHqRouteDistance[HQ_ROUTE_ROWS][HQ_ROUTE_ENTRIES];
