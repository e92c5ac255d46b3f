#pragma once

#include <cstdint>

// What the enemy believes about a location, kept in the location's own row: ships
// sighted and their types, aircraft and damage at a base, men, guns and armour of a unit
// or base. The quality follows Location.peakDetectionLevel; with fog of war off every
// estimate is the true value. Draws come from the dice in a fixed order.

// Refreshes every estimate of the location.
void UpdateUnitIntelEstimate(int16_t location);
// Refreshes the ready and disabled estimates of all 20 element slots.
void EstimateUnitElements(int16_t location);
// Refreshes one slot's estimates (sighted, or before the first turn).
void EstimateUnitElement(int16_t location, int32_t slot);
// Refreshes the ship types sighted in a base or task force.
void EstimateTaskForceShips(int16_t location);
// The type an observer may take a ship of this type for.
int16_t MisidentifyShipType(int16_t shipType);
