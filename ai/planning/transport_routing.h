#pragma once
#include <cstdint>

// Where the theatre plan sends transports and stranded units.

// Switches the transport's pick-up base to a unit's base holding ample supplies and
// nearer by route.
void RetargetTaskForceToSuppliedBase(int16_t hq, int16_t taskForce);
// Routes the location to the best friendly base its movement reaches.
void RouteToNearestFriendlyBase(int16_t location);
