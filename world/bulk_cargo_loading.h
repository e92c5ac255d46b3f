#pragma once
#include <cstdint>

// Loading of bulk cargo from the base in the task force's hex.

void LoadTaskForceFuel(int16_t taskForce);
void LoadTaskForceSupplies(int16_t taskForce);
