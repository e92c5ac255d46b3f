#pragma once
#include <cstdint>

// The theatre planner's housekeeping of task forces at a base.

// Dissolves the computer's finished task forces at the base into its port and sends
// the friendly task forces in its hex that are not bound for the kept destination home
// to the base.
void DisbandTaskForcesAtBase(int16_t base, int16_t keptDestination);

// The side's task forces drop follow orders to task forces lost, of the other side or
// more than 30 hexes away; a combat force among them turns for home.
void ClearLostFollowTargets(int16_t side);
// Ships stop being held at a base that no longer stages an operation against an enemy
// location.
void ClearStaleShipBaseFlags();
// Japanese transports bound for base 532 while the other side holds it land at base
// 535 instead.
void RedirectTaskForcesBoundFor532();
