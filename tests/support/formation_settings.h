#pragma once

#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "world/selection.h"

// The formation settings' rest values: ClearFormationSettings (the game's own), which
// every test that forms task forces calls so that none inherits another's floor or mode.
