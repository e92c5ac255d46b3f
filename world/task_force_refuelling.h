#pragma once
#include <cstdint>

// Refuelling and rearming of whole task forces.

// Refuels and rearms the task force at its docking base.
void ReplenishTaskForceAtBase(int16_t taskForce);
// Ships of the task force share their fuel at sea, then rearm from its tenders.
void RefuelWithinTaskForce(int16_t taskForce);
