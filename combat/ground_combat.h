#pragma once
#include <cstdint>

// The ground combat of the day.

// Bombardment, deliberate and shock attacks in every contested hex.
void ResolveGroundCombat();
// The attacker's fire at a target unit, and the defensive fire a unit meets.
void FireAtGroundUnit(int16_t attacker, int16_t target);
void ResolveDefensiveFire(int16_t unit);
// The hex's ready elements of the side in action, and its greatest assault and defence.
extern int16_t gFriendlyElements;
extern int16_t gMaxAssault;
extern int16_t gMaxDefence;
