#pragma once
#include <cstdint>
#include <span>

// The scripted land steps of the theatre plans: area operations over fixed objective
// tables.

// One row of an objective table: entry 0 the objective base, entries 1-19 the ground
// units that belong to it, ended by the first entry of 0 or less. A table ends at its
// first row whose objective is 0 or less (or at the end of the span).
constexpr int AREA_ROW_LENGTH = 20;
using AreaObjectiveRow = int16_t[AREA_ROW_LENGTH];

// Keeps the headquarters' friendly objectives garrisoned and supplied and marches the
// listed units onto them; the number of unit entries for which a threatened objective
// asked for reinforcement.
int16_t RunAreaOperation(std::span<const AreaObjectiveRow> table, int16_t hq);
