/*
 * Accepts a pilot and points and changes nothing.
 */
#include "world/pilot_experience_gain.h"

void AddPilotExperience(int32_t, int32_t) {}
