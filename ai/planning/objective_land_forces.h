#pragma once
#include <cstdint>

// Ground units the theatre plan commits to its objectives.

// Marches every piece of the unit's group that can reach the objective over land and
// steers the task forces carrying pieces of it; returns the piece still to be lifted by
// sea or air (by default the unit's first sub-unit), 0 for an objective id out of range.
int16_t CommitLandUnitsToObjective(int16_t unit, int16_t objective);

// The least flood-fill points a unit must hold to march on an objective that has a port
// (set from the running computer module). No save keeps it, so each turn starts again
// from the default and a loaded game plays on as one that was never saved.
constexpr int16_t DEFAULT_MARCH_THRESHOLD = 74;
extern int16_t gMarchThreshold;
