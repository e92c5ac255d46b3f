#pragma once

#include <cstdint>

// Carrier task forces the computer sends to cover an operation or to meet the enemy's
// carriers.

// Picks the base near the strongest enemy carrier force for the headquarters' carriers
// to cover.
void ChooseCarrierCoverTarget(int16_t hq);
// The base where a task force refuels before or instead of going on; 0 when none.
int16_t ChooseReplenishBase(int16_t taskForce);
