#pragma once

#include <cstdint>

// Surface battles between opposing task forces that share a hex. RunSurfaceCombatCheck
// (the pulse step) is declared with the naval combat phases.

// One battle; a is the side-0 task force, b the side-1 task force.
void ResolveSurfaceCombat(int16_t a, int16_t b);
// The surface gun strength of the task force: 3 per battleship or cruiser and 1 per
// destroyer among its first 16 such ships whose damage totals below 50.
int16_t TaskForceSurfaceStrength(int16_t taskForce);
// The task force of the same side and hex that leads the fight (the largest fit
// surface or bombardment force); the task force itself when none qualifies.
int16_t PickEngagingTaskForce(int16_t taskForce);
// Every task force in the hex of an enemy base calls out the base's PT boats.
void FormPtBoatsAgainstTaskForces();
// Moves the task force one hex through open water in a random direction; it stays
// when none is found.
void WithdrawTaskForceOneHex(int16_t taskForce);
// The ship of the task force the shooter fires at; 0 when the task force has none.
int16_t PickOpponentShip(int16_t ship, int16_t taskForce);
// Each side's search radars look for the other's ships before a battle.
void RadarSearchBeforeBattle(int16_t a, int16_t b);
// The longest gun range of the two forces (a short one against PT boats only).
int16_t SurfaceCombatMaxRange(int16_t a, int16_t b);
void ShowSurfaceCombatForces(int16_t a, int16_t b);
bool TaskForceHasTorpedoes(int16_t taskForce);
// The ammunition of the ship's first naval or dual-purpose gun slot, 0 without one.
int16_t FirstGunAmmo(int16_t ship);
// The combat class of the ship's type: 4 battleships, 3 cruisers, 2 destroyers,
// 1 small combatants, 0 the rest.
int16_t ShipCombatClass(int16_t ship);
