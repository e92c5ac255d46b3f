#pragma once
#include <cstdint>
#include <span>

// The scripted land steps of the theatre plans: area operations over fixed objective
// tables, the per-headquarters supply top-up, and two one-off scripted moves.

// One row of an objective table: entry 0 the objective base, entries 1-19 the ground
// units that belong to it, ended by the first entry of 0 or less. A table ends at its
// first row whose objective is 0 or less (or at the end of the span).
constexpr int AREA_ROW_LENGTH = 20;
using AreaObjectiveRow = int16_t[AREA_ROW_LENGTH];

// Keeps the headquarters' friendly objectives garrisoned and supplied and marches the
// listed units onto them (or toward the stage base); the number of unit entries for
// which a threatened objective asked for reinforcement.
int16_t RunAreaOperation(std::span<const AreaObjectiveRow> table, int16_t hq);
// The same without the direct marches; a row whose objective the other side holds is
// replaced by the same row of the fallback table. Counts the reinforcement requests
// made for fallback rows.
int16_t RunAreaOperationWithFallback(std::span<const AreaObjectiveRow> table,
                                     std::span<const AreaObjectiveRow> fallback, int16_t hq);
// The unit marches onto the objective along the last movement fill, on the
// headquarters' orders.
void MarchUnitOntoObjective(int16_t unit, int16_t objective, int16_t hq);
// The convoy step for one friendly objective of the headquarters: a major convoy (by
// chance for a port, or for a PT-boat port short of supply), else an emergency run when
// it holds less than half its need. The dice are drawn only as far as the tests of a
// case get.
void SupplyAreaObjective(int16_t objective, int16_t hq, int32_t majorConvoyChance, bool carrierCoverAfterEmergency);
// The fixed supply convoys a theatre headquarters (plan number 1-14) orders before its
// plan runs.
void RunHqSupplyTopUp(int16_t theatreHq);
// Headquarters 107 moves its submarines, tenders, cargo ships and surface ships from
// base 614 to base 756.
void RelocateFleetToForwardBase();
// Headquarters 103 marches every Allied location its movement reaches onto base 750 and
// keeps the base supplied.
void ConvergeAlliedUnitsOnBase();
