#pragma once
#include <cstdint>

// Ground units the theatre plan commits to its objectives.

// Orders the current headquarters' suitable units toward the objective, arranging sea
// lift where needed; the unit to pick up for the target, 0 when none.
int16_t CommitLandUnitsToObjective(int16_t objective, int16_t target);

// The least flood-fill points a unit must hold to march on an objective that has a port
// (set from the running computer module).
extern int16_t gMarchThreshold;
