#pragma once

#include <cstdint>

// Carrier task forces the computer sends to cover an operation or to meet the enemy's
// carriers.

// Picks the base near the strongest enemy carrier force for the headquarters' carriers
// to cover.
void ChooseCarrierCoverTarget(int16_t hq);
// Sends the headquarters' carrier task forces to cover the target.
void AssignCarrierCover(int16_t hq, int16_t target);
