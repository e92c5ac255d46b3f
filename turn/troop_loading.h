#pragma once

#include <cstdint>

// Ground units go to sea in pieces: each carrying ship takes its own fragment of the
// unit (a ground unit in the free slots 4000-6999 whose Location.fragmentOf names the
// parent), filled device by device within the ship's room, the port's handling
// capacity and the ship's time in the pulse. A unit that fits one ship boards whole.

// Troop room of a ship by its type (0 for types that never carry troops).
int32_t GetShipTroopRoom(int16_t ship);
// Loading and landing speed factor of a ship type for troops (1, 2 or 3).
int32_t GetTroopLoadingMultiplier(int32_t shipType);

// One pulse of loading the unit onto the task force.
void LoadUnitOnTaskForce(int16_t taskForce, int16_t unit);
// Moves as much of the unit (or of the parent of the fragment assigned to the ship)
// aboard as the ship takes now; true when nothing more is to be done with this unit
// on this ship.
bool SplitUnitForLoading(int16_t ship, int16_t unit, int32_t limit);
// Empty ships of the task force assigned to the unit or one of its pieces.
int16_t CountEmptyShipsAssignedToUnit(int16_t taskForce, int16_t unit);
// The first piece of the parent bound for the task force and waiting in its hex.
int16_t FindFragmentBoundForTaskForce(int16_t parent, int16_t taskForce);
// The first free unit slot 4000-6999 with its elements cleared; 0 when all are taken.
int16_t FindFreeUnitSlot();
// The lowest fragment number 1-8999 free among the pieces of the parent; 11111 when
// all are used.
int16_t NextFragmentNumber(int16_t parent);
// Makes the slot a new, empty fragment of the source's parent (or of the source).
void CreateGroundUnit(int16_t newUnit, int16_t source);
