#pragma once

#include <cstdint>

// Troops leave their ships either peacefully, at a friendly base or an unopposed
// shore, or over the beach under the enemy's eyes, with losses.

// Set while a landing runs when coastal guns fired at the landing force.
extern uint8_t gCoastalGunsFired;

// One pulse of unloading or landing for the task force.
void UnloadTaskForceTroops(int16_t taskForce);
// One ship puts its unit ashore at a friendly place, at most `limit` thousandths of
// its pulse (scaled by the ship type).
void UnloadShipTroops(int16_t ship, int32_t limit);
// One pulse of a landing over the beach.
void LandTroopsOverBeach(int16_t taskForce);
// One ship lands its unit over the beach.
void LandShipTroops(int16_t ship);
// How well the landing from this ship is supported: experience, command, landing
// craft and surprise.
int16_t CalcLandingSupport(int16_t ship, int16_t unit);
// The best-rated headquarters afloat in the base's hex that commands the landing.
int16_t FindLandingCommandHq(int16_t taskForce, int16_t base);
// The enemy location in the task force's hex whose coastal guns fire; 0 when none.
int16_t FindFiringCoastalGuns(int16_t taskForce);
// A unit landed on an enemy-held shore attacks at once when it can.
void SetLandedUnitStance(int16_t unit);
// The defenders in the hex take up their positions.
void AlertDefendersInHex(int16_t taskForce);
