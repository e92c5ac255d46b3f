#pragma once

#include <cstdint>

// Orders the ground unit panel gives to every unit in a unit's hex and on its side.
// Each walks the units in id order and leaves the unit itself alone.

// True for a unit that cannot move: a fortress, or one holding devices that weigh
// 9999 (fixed installations) in its first fifteen slots.
bool IsUnitImmobile(int16_t location);

// Every mobile unit that is not attached to another (types 3-11 but 5 and 6) marches
// to the unit's destination: its own march, its following and its stance end, and it
// heads along the last flood fill. Nothing while the unit itself is attached.
void MarchAllWithUnit(int16_t unit);
// The same, but they follow the unit, and keep their progress unless their
// destination changes.
void FollowUnitWithAll(int16_t unit);
// Every unit (types 3-11) stops: no stance, destination, following, progress or pursuit.
void CancelMovesAtPlace(int16_t unit);
// Every mobile unit (types 3-11) takes the unit's attack mode; one whose mode changes
// starts its readiness again.
void CopyCombatModeToAll(int16_t unit);
// With an enemy in the hex, every infantry and armoured unit that can assault takes the
// unit's stance and pursuit, and ends its following and progress.
void CopyAttackOrderToAll(int16_t unit);
// With an enemy in the hex, every unit of the side there (the unit included) takes the
// unit's attack: a Deliberate or Shock attack where it has an assault value, else a
// Bombardment where it has guns; each starts its progress again.
void SetAllUnitsToAttack(int16_t unit);
