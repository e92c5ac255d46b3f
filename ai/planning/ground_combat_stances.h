#pragma once
#include <cstdint>

// The computer's ground combat: stances, assaults, advances and the occupation of bases.

// Chooses the combat stance of the acting side's stacks in contact with the enemy
// (command location of the side).
void SetGroundCombatStances(int16_t hq);
// Orders the side's fresh, supplied units into assaults on enemy units next to them.
void OrderGroundAssaults(int16_t side);
// Checks the side's moves into hexes the enemy holds: each goes on, halts or pushes.
void CheckAdvancesIntoEnemyHexes(int16_t side);
// A strong base of the side takes over at most one undefended enemy base next to it.
void ReportBaseOccupations(int16_t side);

// The defence the attacker's enemies in hex (x, y) are expected to put up, and the attack
// the attacker's side can bring against it from the hex and its neighbours. Both draw
// from the rule dice; the attack estimate runs a movement fill from the hex.
int32_t EstimateDefenceInHex(int16_t attacker, int32_t x, int32_t y);
int32_t EstimateAttackOnHex(int16_t attacker, int32_t x, int32_t y);
// Every location of the unit's side close to hex (x, y) and facing it stops its move, or
// presses it on.
void HaltAdvancesInto(int16_t unit, int32_t x, int32_t y);
void PushAdvancesInto(int16_t unit, int32_t x, int32_t y);
// True when any headquarters, ground unit or task force other than the location stands in
// its hex.
bool IsAnyLocationInHex(int16_t location);
