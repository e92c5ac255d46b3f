#pragma once
#include <cstdint>

class HexOccupancy;

// Engineers at every base repair damage and work on the ordered build-ups, paid from
// the base's supply.
void ExpandBases();
// Units and headquarters away from friendly bases dig in; those at one share its forts.
void BuildUnitFortifications();
// Engineering points of the friendly engineers and vehicles in the location's hex,
// capped by what the location can use.
int16_t ComputeEngineeringPoints(int16_t location);
// The same, with the rows of the hex looked up in a current index.
int16_t ComputeEngineeringPoints(int16_t location, const HexOccupancy& occupancy);
