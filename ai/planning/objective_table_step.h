#pragma once
#include <cstdint>
#include <span>

#include "ai/planning/area_operations.h"

// The table-driven objective step of the theatre plans: an objective table in which
// one row is the current focus, worked row by row, ending in the invasion step.

// Reinforces the headquarters' threatened objectives, marches or sends each row's units,
// makes the last row that qualifies (from focusRow on) the headquarters' target, keeps
// the objectives supplied and, with a target, covers it and prepares its invasion.
// unitPairs holds (unit, base) pairs ended by a unit below 1: they follow the target, or
// go to their base while it is the headquarters' side's. hq is the command location;
// carrierPriority 0 none, 1 limited, 2 maximum. Returns the number of unit entries for
// which a threatened objective was reinforced.
int16_t RunObjectiveTableStep(std::span<const int16_t> unitPairs, std::span<const AreaObjectiveRow> table,
                              int16_t hq, int16_t focusRow, int16_t carrierPriority);
