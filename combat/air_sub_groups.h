#pragma once
#include <cstdint>

// Planes and pilots of air groups and their sub-groups.

// Gives the plane the best free pilot of its group.
void AssignPilotToPlane(int16_t airGroup, int32_t plane);
