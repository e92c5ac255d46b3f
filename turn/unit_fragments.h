#pragma once

#include <cstdint>

// A ground unit (1-216, 900-3999) that is empty, gone from the map or left behind by
// its ship takes back its largest fragment: the fragment's elements, strength and
// place (aboard or ashore) pass to the unit and the fragment's slot is freed. With no
// fragment the unit leaves play (arrival 19999). Its supplies go to the base of its
// hex.
void AbsorbAttachedUnit(int16_t unit);

// Dividing a large unit into sub-units (3500-3999) and rebuilding it from them.

// Takes the location's icon off its slot on the map (Location and map icon slots).
void ClearIconPosition(int16_t id);

// True when at least `count` sub-unit slots are free.
bool HasFreeSubUnitSlots(int16_t count);
// Whether the player may divide the unit now: a present, whole divisible unit with
// no fragment anywhere and room for three sub-units.
bool CanSplitUnit(int16_t unit);
// Divides the unit into two or three sub-units by its kind; the first sub-unit, or 0
// when the kind cannot be divided or the slots are short (nothing changes then).
int16_t SplitUnit(int16_t unit);
// Builds `parts` sub-units that share the unit's elements and supply and parks the
// unit off the map; its fragments pass to the first sub-unit.
void DivideUnitIntoSubUnits(int16_t unit, int16_t parts);
// Whether the sub-unit's parent can be rebuilt: all its sub-units under one
// headquarters, in the sub-unit's hex, with no slot holding two different devices.
// May align the devices of empty slots even when it answers false.
// With alignSlots the pieces' empty slots take the device the other piece holds there,
// ready for the rebuild; a screen that only asks (its drawing) passes false.
bool CanRecombineUnit(int16_t subUnit, bool alignSlots = true);
// Rebuilds the parent of the sub-unit when all its sub-units stand in one hex; the
// parent, or 0 when refused (nothing changes then).
int16_t RecombineUnit(int16_t subUnit);
// Gathers every sub-unit of the parent back into it and frees their slots.
void RebuildUnitFromSubUnits(int16_t parent);
// Gives an empty slot of either piece the other's device; false when a slot holds
// elements of two different devices.
bool MatchSubUnitSlots(int16_t a, int16_t b, bool alignSlots = true);
