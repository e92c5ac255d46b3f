#pragma once

#include <cstdint>

// What a transport task force may take aboard, and the load order its marks make: the
// ground units (Location.carrier) and air groups (AirGroup.loadTaskForce) marked for it.

// Ships that carry troops: 1 for a submarine transport force; otherwise its transports
// (on a fast transport force also the warships with a fixed troop load).
int32_t CountTaskForceTransports(int16_t taskForce);
// Its AK ships, which alone crate and carry air groups; 0 for a submarine transport.
int32_t CountTaskForceCargoShips(int16_t taskForce);
// Writes the last marked unit into the task force's load order and the last marked air
// group into its air group to load; with no mark a field keeps its value.
void StoreTaskForceLoadOrder(int16_t taskForce);
