#pragma once
#include <cstdint>

// The land steps that send the theatre plan's ground units to their objectives.

// Commits the unit to the objective for the headquarters: a march when it can walk
// there, else a route to a friendly base or a sea pick-up.
void SendUnitToObjective(int16_t unit, int16_t objective, int16_t hq);
