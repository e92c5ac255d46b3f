#pragma once
#include <cstdint>

// Task-force orders and movement of the pulse.

// 1 while the naval movement phase runs.
extern uint8_t gNavalMovementRunning;

// Movement allowance of one task force for the pulse (Location.movesAllowed), and of
// every task force.
void UpdateTaskForceOrders(int16_t taskForce);
void UpdateAllTaskForceOrders();
// Mine-warfare task forces on station sweep the hexes around them.
void MovePatrolTaskForces();
// The naval movement of the pulse: every task force sails its route, then the task
// forces that follow others.
void RunNavalMovementPhase();
// Moves the task force one hex in a direction (0 east … 5 north-east); false when it
// has no moves left, the hexside is closed to ships or the hex is barred to it.
bool MoveTaskForceStep(int16_t taskForce, int16_t direction);
// Whether ships may cross the hexside of (x, y) in the direction (open water).
bool IsShipHexsideOpen(int32_t x, int32_t y, int32_t direction);
// Records the task force's move into hex (x, y) as a move step does: hex, map place
// and icon, one more move used, docking base and load order cleared, fuel charged.
void RecordTaskForceMove(int16_t taskForce, int32_t x, int32_t y);
// True when the task force stands on its ordered hex or in its destination's hex.
bool IsTaskForceAtDestination(int16_t taskForce);
// The nearest seen enemy carrier force (Air Combat, more than 29 aircraft); 0 when none.
int16_t FindNearestEnemyCarrierTaskForce(int16_t location);
// True when an enemy Air Combat task force with more than 19 aircraft lies at (x, y).
bool IsEnemyCarrierTaskForceAt(int16_t taskForce, int32_t x, int32_t y);
// A followed carrier force keeps pace with the slowest carrier force following it.
void SlowFollowedTaskForces();
// Task forces that follow another one sail after it.
void MoveFollowingTaskForces();
// Shore batteries of the one defended base fire at an enemy task force entering it.
void CheckNavalGunfireAtBase(int16_t taskForce);
