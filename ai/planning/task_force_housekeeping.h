#pragma once
#include <cstdint>

// The theatre planner's housekeeping of task forces at a base.

// Dissolves the computer's finished task forces at the base into its port and sends
// the friendly task forces in its hex that are not bound for the kept destination home
// to the base.
void DisbandTaskForcesAtBase(int16_t base, int16_t keptDestination);
