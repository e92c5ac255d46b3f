#pragma once
#include <cstdint>

// Whole-table checks and small services over the world records.

// Checks every ship chain; rebuilds them all and returns 1 when one was broken.
int32_t CheckShipLinks();
// Stores and returns the unit's assault value: its armour and its well-armed squads,
// worn down by fatigue.
int32_t CalcUnitAssaultValue(int16_t location);
// The base where the nationality's reinforcements appear; 0 none.
int16_t GetReinforcementBase(int32_t nationality);
// Days a refitted ship of the class spends in the repair yard.
int32_t RollShipClassValue(int16_t shipClass);
// The movement-cost flood fill with neither enemy blocking nor zone penalties.
void FloodFillMoveCostsDefault(int32_t x, int32_t y, int32_t startValue);
