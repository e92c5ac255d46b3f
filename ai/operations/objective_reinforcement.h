#pragma once
#include <cstdint>

// Reinforcement of the computer's objectives and convoys diverted to where they are needed.

// Diverts the best idle replenishment task force of the headquarters' side to the base;
// the task force, or 0 when none was sent.
int16_t DivertReplenishmentToBase(int16_t hq, int16_t base);


// Sea lift of units and air groups to the computer's objectives.

// Carries the air group by sea to the target base: a cargo task force near it picks it
// up, or loads it at once.
void OrderAirGroupSealift(int16_t hq, int16_t group, int16_t target);
