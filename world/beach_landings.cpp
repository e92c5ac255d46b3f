/*
 * Defines the landing call with an empty body, so it changes nothing.
 */
#include "world/beach_landings.h"

void LandTroopsOverBeach(int16_t) {}
