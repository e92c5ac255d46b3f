#pragma once
#include <cstdint>

// A defeated unit falls back one hex toward the best reachable friendly base, losing
// elements and morale; the victors may follow. False when it cannot retreat.
bool RetreatGroundUnit(int16_t unit);
// Takes the unit one hex along the last fill toward the best open neighbour that the
// enemy does not hold; it stays when there is none.
void FindRetreatHex(int16_t unit);

// The ground movement of the day: every unit and headquarters with a destination hex
// marches toward it; units of one move group keep the pace of the slowest.
void RunGroundMovementPhase();
// Moves the unit one hex in the direction (0-5), unless the hexside, the border or
// the enemy stops it.
void MarchGroundUnitStep(int16_t unit, int32_t direction);
// At the destination the march ends; otherwise the unit faces along the last fill.
void UpdateMarchHeading(int16_t unit);
// Daily marching allowances of the units of move groups: a stack in one hex gets the
// smallest total of its members.
void PrepareGroupMarches();

// True when a headquarters or ground unit of the other side shares the location's hex.
bool HasEnemyGroundForceInHex(int16_t location);
// True when a ground unit (900-6999) other than the location, of the other side
// (respectively of its side), stands at (x, y).
bool IsEnemyUnitAtHex(int32_t x, int32_t y, int16_t location);
bool IsFriendlyUnitAtHex(int32_t x, int32_t y, int16_t location);
