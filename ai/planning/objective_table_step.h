#pragma once
#include <cstdint>
#include <span>

#include "ai/planning/area_operations.h"

// The table-driven objective step of the theatre plans.

// Works the objective table (one focus row) for the headquarters' command location and
// the unit pairs (unit, base), ended by a unit below 1; the number of unit entries for
// which a threatened objective was reinforced.
int16_t RunObjectiveTableStep(std::span<const int16_t> unitPairs, std::span<const AreaObjectiveRow> table,
                              int16_t hq, int16_t focusRow, int16_t carrierPriority);
