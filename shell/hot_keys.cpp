/*
 * Holds the two map display switches, which both start at 0.
 */
#include "shell/hot_keys.h"

uint8_t gHexsideDisplay = 0;
uint8_t gTaskForceFilter = 0;
