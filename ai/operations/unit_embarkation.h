#pragma once
#include <cstdint>

// Putting ground units and ships together for a sea lift: which ships a task force
// takes from its port to carry a unit or a base's supplies, how the units bound to a
// task force are spread over its ships (one fragment per ship), which waiting units of
// a headquarters a cargo task force takes along, and the counts these rules read.

// Spreads the units bound to the task force and standing in its hex over its ships:
// each chosen ship gets an empty fragment of the unit aboard (Ship.cargoUnit,
// Location.carryingShip) and one more Ship.cargoLoad. Every unit of a shore-bound
// headquarters loses its binding; a unit that got no ship loses it too, so that its
// pick-up can be ordered again. Stops when the unit table has no free slot.
void EmbarkUnitsOnTaskForce(int16_t taskForce);
// Moves empty transports from the task force's port into it until it can carry the
// unit.
void AddTransportShipsForUnit(int16_t taskForce, int16_t unit);
// Moves empty transports from the task force's port into it until its room covers the
// target's supply shortfall (5000 when there is no target).
void AddTransportShipsForSupply(int16_t taskForce, int16_t target);
// Puts waiting units of the target's headquarters at fromBase aboard the task force:
// aviation support, staging infantry and replacements for units already at the target.
// Draws one die per aviation-support and replacement candidate.
void LoadHqUnitsAsCargo(int16_t taskForce, int16_t fromBase, int16_t target);
// Headquarters and units bound to the task force that stand in its hex.
int32_t CountUnitsBoundToTaskForce(int16_t taskForce);
// The task force's own empty troop ships that can carry men.
int32_t CountEmptyTroopShips(int16_t taskForce);
