#pragma once

#include <cstdint>

// The computer's small air group, unit and base checks and upkeep steps.

// A hook the cargo step calls after a fast transport's pick-up; it does nothing.
void EmptyCombatHook();
