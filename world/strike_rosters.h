#pragma once

#include <cstdint>

#include "world/air_group.h"

// The planes of the strike in progress by aircraft type: strike and sweep planes, and
// escort and patrol planes. The air combat fills and reads them; a flight that turns
// back takes its planes off.
extern int32_t gStrikePlanesByType[MAX_AIRCRAFT_TYPES];
extern int32_t gEscortPlanesByType[MAX_AIRCRAFT_TYPES];
