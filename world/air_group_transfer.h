#pragma once

#include <cstdint>

// Planes aboard the ship: ready, reserve and damaged planes of every group located on
// it.
int32_t CountAircraftOnShip(int16_t ship);
