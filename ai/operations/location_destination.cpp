/*
 * Gives the route-setting call an empty body, so it changes nothing.
 */
#include "ai/operations/location_destination.h"

void SetLocationDestination(int16_t, int16_t) {}
