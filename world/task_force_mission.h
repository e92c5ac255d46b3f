#pragma once

#include <cstdint>

// The mission the task force's ships call for, by a fixed priority of ship types (the
// caller stores it in Location.mission). A carrier force marks itself; a task force
// without ships is removed and 0 returned.
int16_t SetTaskForceMissionFromShips(int16_t taskForce);
// Takes a task force without ships off the map: no side, type, place or detection,
// its map icon hidden.
void RemoveEmptyTaskForce(int16_t taskForce);
