#pragma once

// Task-force orders and movement of the pulse.

// Movement allowances of every task force for the pulse.
void UpdateAllTaskForceOrders();
// Patrolling task forces take their next leg.
void MovePatrolTaskForces();
// The naval movement of the pulse.
void RunNavalMovementPhase();
