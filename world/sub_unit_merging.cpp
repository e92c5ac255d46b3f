/*
 * Gives both fragment-reorganisation calls empty bodies, so calling them changes no record.
 */
#include "world/sub_unit_merging.h"

void ReorganizeGroundUnits() {}
void MergeAllSubUnits() {}
