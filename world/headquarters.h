#pragma once
#include <cstdint>

// Chain of command, leader eligibility and a few rules shared across the game.

// The nearest headquarters up the location's chain (at most three steps), or the
// location itself when none of them is a headquarters.
int16_t FindHeadquarters(int16_t location);
// The headquarters three steps up, or the location itself when that is not a
// headquarters; 0 for an id below 1.
int16_t FindTopHeadquarters(int16_t location);

// The last checkpoint of the step under way; kept only for diagnosing a stopped run.
extern int32_t gTraceCode;
// Stores codes above 1 in gTraceCode and returns the code.
int32_t SetTraceCode(int32_t code);

bool CanLeaderCommandAirGroup(int16_t leader, int16_t group);
bool CanLeaderCommand(int16_t leader, int16_t location);
// Assault + 10 × guns + half the ready elements: the value shown when a unit chooses
// a new headquarters.
int32_t CalcUnitCombatValue(int16_t location);
// The morale test of a flight under fire with the given pressure; a flight that fails
// turns back (kind 13) and its group loses morale.
void AbortFlight(int16_t flight, int16_t pressure);
