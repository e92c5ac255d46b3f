#pragma once
#include <cstdint>

// The ground combat of the day.

// Bombardment, deliberate and shock attacks in every contested hex.
void ResolveGroundCombat();
// The attacker's fire at a target unit, and the defensive fire a unit meets.
void FireAtGroundUnit(int16_t attacker, int16_t target);
void ResolveDefensiveFire(int16_t unit);
