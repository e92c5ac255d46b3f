#pragma once
#include <cstdint>

// When cargo task forces sail and where they go next, and their arrivals.

// Hexes the task force can still sail beyond the trip home, a third of the margin;
// may be negative.
int16_t TaskForceSpareRange(int16_t taskForce);
// A computer cargo task force that has unloaded takes supplies to the nearest friendly
// base in need within its spare range; a Fast Transport goes home.
void AutoRouteCargoTaskForce(int16_t taskForce);
// After a loading step: the task force sails when the step loaded nothing, it is full,
// or it is a barge, submarine or fast transport with something aboard; otherwise
// loading stops once nothing more goes aboard.
void DispatchLoadedTaskForce(int16_t taskForce, int32_t loadBefore);
// A task force done loading sails: replenished (but a fast transport), bound for its
// refuelling stop or else its destination, its load order cleared and a landing group
// split off.
void SailLoadedTaskForce(int16_t taskForce);
// Arrivals at the start of the pulse's cargo step: landings of fast transports,
// unloading at destinations, and the start of oil, resource, tanker and cargo runs.
void HandleTaskForceArrivals();
