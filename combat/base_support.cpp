#include "combat/base_support.h"

void ComputeNearestEnemyBases() {}
void CheckOccupiedBaseGarrisons() {}
