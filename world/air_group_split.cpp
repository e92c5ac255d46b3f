/*
 * Answers the split question with false for every group id.
 */
#include "world/air_group_split.h"

bool CanAirGroupSplit(int16_t) { return false; }
