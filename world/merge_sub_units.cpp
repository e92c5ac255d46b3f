/*
 * The call takes three ids and coordinates and changes no record.
 */
#include "world/merge_sub_units.h"

void MergeSubUnits(int16_t, int16_t, int16_t) {}
