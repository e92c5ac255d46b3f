/*
 * Accepts tally calls and returns at once, leaving all data unchanged.
 */
#include "world/aircraft_tally.h"

void TallyAircraftType(int32_t, int32_t, int32_t) {}
