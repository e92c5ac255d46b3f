#pragma once

#include <cstdint>

// Totals derived from other records (unit strengths, hex flak and guns, planes at a
// location, ships and cargo of bases and task forces) are recomputed in bulk.

// Everything: presence grid, ground units and bases, air, ships, withdrawal of empty
// units, isolated units, clean-up and the purge of empty task forces.
void RefreshLocationData();
// Ground units and bases only.
void RefreshLocationTotals();
// Ships of bases and task forces, after naval moves and cargo work.
void RefreshLocationDataAfterMoves();
// The ships of one base and of the task forces in one location's hex.
void RefreshLocationDataForScreen(int16_t base, int16_t location);
// Takes the location off the map: its hex and icon places become 0.
void ClearMapPlace(int16_t id);
