/*
 * Gives area 0 for every location and side, reading no table.
 */
#include "world/location_theatres.h"

int16_t GetLocationTheatreForSide(int16_t, int16_t) { return 0; }
