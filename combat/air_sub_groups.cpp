/*
 * Assigning a pilot through this call leaves planes and pilots unchanged.
 */
#include "combat/air_sub_groups.h"

void AssignPilotToPlane(int16_t, int32_t) {}
