/*
 * Fixed-size storage for the minefields, their count and mine strength per map cell.
 */
#include "shell/minefields.h"

Minefield gMinefields[MAX_MINEFIELDS];
int16_t gMinefieldCount;
int16_t gHexMineStrength[MAP_CELL_COUNT];
