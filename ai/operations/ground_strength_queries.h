#pragma once

#include <cstdint>

#include "world/ground_strength.h"

// Ground strength of a side in, and bound for, a hex, as the computer weighs it. The
// sums draw the rule dice: two calls on the same hex may differ.

// Ground strength of the place's own side in its hex: its anti-aircraft, infantry,
// armour, artillery, engineer and coastal units, a unit with its headquarters drawing to
// be worth a fifth more and one in command range a tenth more.
int32_t OwnGroundStrengthInHex(int16_t place);
// The same for the place's own side in its hex, marching to it and at sea bound for it;
// a unit heading for another hex counts nowhere.
int32_t OwnGroundStrengthBoundForHex(int16_t place);
// The same for the other side in the place's hex, marching to it or at sea bound for it.
int32_t EnemyGroundStrengthBoundForHex(int16_t place);
// A unit's value a fifth more when it stands with its headquarters and that draws above
// the headquarters' disruption (one draw, only then), and a tenth more in command range.
int32_t WeighWithHeadquarters(int16_t unit, int32_t value);
// A unit's value after its commanders' draws: in command range the nearest command or
// corps headquarters' leader and readiness may each add a tenth; out of range its own
// headquarters' leader may add a twentieth. A unit without a headquarters draws nothing.
int32_t WeighByCommanders(int16_t unit, int32_t value);
// Defence an attacker of the ref's side must overcome in the place's hex: every unit
// there of another side, with its command, state, supply and the place's forts.
int32_t EnemyDefenceStrengthInHex(int16_t place, int16_t ref);
// Points the ref side's nearby strike groups at the strongest enemy unit at the place
// or marching on it.
void FindMainEnemyUnitAt(int16_t place, int16_t ref);
// Sets the stance of the place side's infantry, armour and engineers in its hex.
void SetCombatUnitsModeAtHex(int16_t place, int16_t stance);
