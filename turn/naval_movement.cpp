#include "turn/naval_movement.h"

void UpdateAllTaskForceOrders() {}
void MovePatrolTaskForces() {}
void RunNavalMovementPhase() {}
