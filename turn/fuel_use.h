#pragma once

// Refuelling at sea and fuel burnt by moving ships.

// Replenishment task forces refuel their clients.
void RefuelFromReplenishmentTaskForces();
// Fuel of every ship follows what its task force sailed.
void AdjustShipFuel();
