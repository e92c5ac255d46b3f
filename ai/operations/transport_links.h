#pragma once
#include <cstdint>

// Links between ground units and the transports that carry or fetch them.

// True when the unit is already bound to a transport (a task force that carries or
// loads it, or an air group lifting it); stale links are cleared on the way.
bool IsGroundUnitCommitted(int16_t unit);
// The task force, or 9000 + the air group, assigned to pick the location up; 0 none.
int16_t FindUnitPickup(int16_t location);
// The first task force of the location's side that carries it; 0 none.
int16_t FindTaskForceCarrying(int16_t location);
