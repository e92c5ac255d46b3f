#pragma once
#include <cstdint>

// The theatre planner's housekeeping of task forces: dissolving those that reached a
// base, pulling ships out for an operation, unloading replenishment fuel, and the daily
// clean-ups of follow orders, staging marks and carrier destinations.

// Dissolves the computer's finished task forces at the base into its port (ships with
// cargo stay aboard) and sends the friendly task forces in its hex that are not bound
// for the kept destination home to the base.
void DisbandTaskForcesAtBase(int16_t base, int16_t keptDestination);

// Each takes ships of one type out of the nearest fitting task force of the side of
// `sideRef` into a new task force for an operation at the location: escorts (at most
// 8), combat ships (at most 4) or heavy ships (at most 3).
void DetachEscortShipsFor(int16_t sideRef, int16_t location);
void DetachCombatShipsFor(int16_t sideRef, int16_t location);
void DetachHeavyShipsFor(int16_t sideRef, int16_t location);

// Every Replenishment task force of the location's side in its hex unloads its fuel.
void UnloadReplenishmentFuelAt(int16_t location);

// The side's task forces drop follow orders to task forces lost, of the other side or
// more than 30 hexes away; a combat force among them turns for home.
void ClearLostFollowTargets(int16_t side);
// Ships stop being held at a base that no longer stages an operation against an enemy
// location.
void ClearStaleShipBaseFlags();
// Japanese transports bound for base 532 while the other side holds it land at base
// 535 instead, from which 532 is to be taken.
void RedirectTaskForcesBoundFor532();
// The side's carrier forces not heading for a threatened or stronger enemy base make
// for the location.
void RedirectCarrierForcesTo(int16_t side, int16_t location);
