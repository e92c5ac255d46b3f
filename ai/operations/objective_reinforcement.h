#pragma once
#include <cstdint>

// Reinforcement of the computer's objectives and convoys diverted to where they are needed.

// Diverts the best idle replenishment task force of the headquarters' side to the base;
// the task force, or 0 when none was sent.
int16_t DivertReplenishmentToBase(int16_t hq, int16_t base);
