#pragma once
#include <cstdint>

// How strongly a ship type claims the flag of a task force (flagship) and how senior a
// commander it calls for; 0 for types that claim nothing. ChooseTaskForceFlagship
// (world/task_force_services.h) picks by the first.
int16_t FlagshipPriority(int16_t shipType);
int16_t CommanderPriority(int16_t shipType);
