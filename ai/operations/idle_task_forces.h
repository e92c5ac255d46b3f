#pragma once
#include <cstdint>

// The computer's daily tidy-up of its task forces: forces that finished or lost their
// purpose go home, to a refuel stop or on to their final destination; forces bound
// across the map from one theatre to another are turned back; retiring combat forces
// are called home. RouteTaskForceForFuel (world/task_force_services.h) lives here too.

// The daily review of the computer's task forces for the headquarters' side (16 for
// side 0, 103 for side 1).
void RelocateIdleTaskForces(int16_t hq);
// Pairs a task force lying at its home base with a replenishment task force bound for
// its target, or with one that can rearm it.
void MeetReplenishmentAtTarget(int16_t taskForce);
// Drops the location's pick-up order (and the picked unit's link back to it) and the
// four standing load orders.
void ClearTaskForceOrders(int16_t location);
// Turns back the acting side's task forces whose route joins two distant theatres.
void RecallCrossTheatreTaskForces();
// Calls the side's retiring surface combat and bombardment task forces home when they
// need fuel or patrol off an enemy base that is not their headquarters' target.
void RetargetCombatTaskForces(int16_t side);
// The friendly port with fuel nearest the destination by route that the task force can
// reach (reach in hexes); 0 when there is none.
int16_t ChooseRefuelStop(int16_t destination, int16_t taskForce, int32_t reach);
