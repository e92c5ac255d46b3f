#pragma once

#include <cstdint>

// Sea lift of units and air groups to the computer's objectives.

// Carries the air group by sea to the target base: a cargo task force near it picks it
// up, or loads it at once.
void OrderAirGroupSealift(int16_t hq, int16_t group, int16_t target);
