#pragma once

#include <cstdint>

class AirGroupIndex;

// Planes aboard the ship: ready, reserve and damaged planes of every group located on
// it.
int32_t CountAircraftOnShip(int16_t ship);
// The same, with the groups aboard looked up in a current index.
int32_t CountAircraftOnShip(int16_t ship, const AirGroupIndex& airGroups);
// The same sum over the groups whose place is the location id.
int32_t CountAircraftAtLocation(int16_t location);
// True when the group is aboard a ship.
bool IsShipBasedAirGroup(int16_t airGroup);
