/*
 * Defines a zeroed table of 100 16-bit entries per nationality.
 */
#include "world/pilot_name_use.h"

int16_t gPilotNameUse[NATIONALITY_COUNT * 100];
