#pragma once
#include <cstdint>

// The ground combat of the day.

// Ground attack orders (Location.stance).
constexpr int16_t STANCE_DEFEND = 0;
constexpr int16_t STANCE_BOMBARDMENT = 1;
constexpr int16_t STANCE_DELIBERATE = 2;
constexpr int16_t STANCE_SHOCK = 3;

// Per-hex values of the combat under way, which the odds and the exchange of fire read.
extern int32_t gFriendlyElements;
extern int32_t gEnemyElements;
extern int32_t gMaxAssault;
extern int32_t gMaxDefence;

// How much the cover terrain of hex (x, y) multiplies its defence and divides the fire
// into it: 1 in the open, up to 4; 1 off the map.
int32_t CoverTerrainFactor(int32_t x, int32_t y);

// Bombardment, deliberate and shock attacks in every contested hex.
void ResolveGroundCombat();

// Assault + guns + flak over the unit's side's ground units in its hex (itself
// included), and over every location of the other side there (bases included).
int32_t CountFriendlyElementsInHex(int16_t unit);
int32_t CountEnemyElementsInHex(int16_t unit);
// The assault strength of the unit's side's attacking units in its hex, and the
// defence of the other side there, as the odds show them.
int32_t ComputeMaxAssault(int16_t unit);
int32_t ComputeMaxDefence(int16_t unit);
// The highest attack order among the unit's side's units in its hex.
int16_t FindHexAttackKind(int16_t unit);
// The ready troops (line infantry in troopsA, other crews in troopsB), vehicles, guns
// and engineers of the unit; all 0 unless it is of the side.
void TallyUnitForces(int16_t unit, int16_t side, int32_t& troopsA, int32_t& troopsB, int32_t& vehicles,
                     int32_t& guns, int32_t& engineers);

// The attacker's fire at a target unit, and the defensive fire a unit meets.
void FireAtGroundUnit(int16_t attacker, int16_t target);
void ResolveDefensiveFire(int16_t unit);
// Shots of one weapon at a target, and one hit of it.
void ApplyGroundFire(int16_t device, int32_t shots, int16_t target);
void ApplyGroundHit(int16_t device, int16_t target);
