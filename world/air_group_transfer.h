#pragma once

#include <cstdint>

class AirGroupIndex;

// Planes aboard the ship: ready, reserve and damaged planes of every group located on
// it.
int32_t CountAircraftOnShip(int16_t ship);
// The same, with the groups aboard looked up in a current index.
int32_t CountAircraftOnShip(int16_t ship, const AirGroupIndex& airGroups);
