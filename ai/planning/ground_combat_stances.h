#pragma once
#include <cstdint>

// The computer's ground combat: stances, assaults, advances and the occupation of bases.

// Chooses the combat stance of the acting side's units (command location of the side).
void SetGroundCombatStances(int16_t hq);
// Orders the side's units into assaults on enemy bases.
void OrderGroundAssaults(int16_t side);
// Checks the side's moves into hexes the enemy holds.
void CheckAdvancesIntoEnemyHexes(int16_t side);
// Reports and takes over the bases the side has occupied.
void ReportBaseOccupations(int16_t side);
