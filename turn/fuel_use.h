#pragma once
#include <cstdint>

// Fuel of task forces: the trip check, refuelling at sea from replenishment task
// forces, and the fuel burnt by task forces that hold their position.

// Decides whether the task force can make its trip out and back, and sends it to
// refuel when not (Location.needsFuel, Location.tripFuelNeed).
void SendTaskForceToReplenish(int16_t taskForce);
// Replenishment task forces under computer control release, serve and seek clients.
void RefuelFromReplenishmentTaskForces();
// Replenishment task forces drop clients that are refuelled or safe in port.
void ReleaseArrivedReplenishmentTaskForces();
// The task force that the replenishment task force should serve next; 0 when none (or
// when it served one in its own hex at once).
int16_t FindTaskForceNeedingFuel(int16_t replenishment);
// Task forces that moved less than their cruise allowance burn fuel for the rest,
// unless they lie in a friendly port of size 3 or more.
void AdjustShipFuel();
