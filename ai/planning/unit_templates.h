#pragma once
#include <cstdint>

// Units the theatre planning raises from template units.

// A unit of the template in the location's hex, else a new one made from the template
// and placed there; 0 when no row is free.
int16_t FindOrCreateUnitAtLocation(int16_t templateUnit, int16_t location);
