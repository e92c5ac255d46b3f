#pragma once

#include <cstdint>

// What the base and ground unit panels count at a base or in a hex: ground forces,
// mines, and the aviation support of seaplane tenders.

// Ground forces of one side in a hex, as the panels show them.
struct HexForces {
  int32_t infantry = 0;
  int32_t secondLine = 0;
  int32_t vehicles = 0;
  int32_t guns = 0;
  int32_t engineers = 0;
  int32_t engineerVehicles = 0;
  int32_t assault = 0;
};

// The forces of gAiActingSide standing with the base, the base itself left out.
HexForces TallyHexForcesAround(int16_t base);
// The forces of gAiActingSide at the location's x and y, the location itself included.
HexForces TallyHexForcesAt(int16_t location);
// The mines of every minefield lying in the base's hex.
int32_t CountMinesAtBase(int16_t base);
// Aviation support that serviceable seaplane tenders at or off the base give it.
int16_t CalcTenderAviationSupport(int16_t base);
// The first location 0-6999 of the side at (x, y) that is a ground unit, radar or
// headquarters; 0 when there is none.
int16_t FindUnitInHex(int32_t x, int32_t y, int16_t side);

// Starts building one kind (port, airfield, fortifications): the kept progress comes
// back, and a base that never built starts at 1.
void StartConstruction(int16_t& progress, int16_t& kept);

// The unit's assault value and load cost as the rules reckon them, leaving the values
// the rules store in the record as they were: the panels only look.
int32_t AssaultValueAsItStands(int16_t unit);
int32_t LoadCostAsItStands(int16_t unit);
