#include "turn/ground_movement.h"

bool RetreatGroundUnit(int16_t) { return false; }

void RunGroundMovementPhase() {}
