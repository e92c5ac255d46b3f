#pragma once

#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "world/selection.h"

// Puts every formation setting (and the selection it leaves) back to its rest value, so
// that no test inherits a floor or mode another one set.
inline void ClearFormationSettings() {
  gFormationMinEndurance = 0;
  gFormationMinCapacity = 0;
  gIdleShipFormationMode = 0;
  gConvoyFormationMode = 0;
  gExactCompositionMode = 0;
  gAllowReservedShips = 0;
  gInterfaceMode = 0;
  gSelectedTaskForce = 0;
  gCoverTarget = 0;
}
