#pragma once
#include <cstdint>

// Ground units the theatre planning raises at a location.

// A unit of the template in the location's hex, else a new unit derived from the
// template placed there; 0 when no row is free.
int16_t FindOrCreateUnitAtLocation(int16_t templateUnit, int16_t location);
