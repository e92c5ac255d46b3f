/*
 * Reserves the shared radio-intercept table, one row per nationality code, zero-filled at program
 * start.
 */
#include "world/sigint_table.h"

SigintEntry gSigintTable[NATIONALITY_COUNT];
