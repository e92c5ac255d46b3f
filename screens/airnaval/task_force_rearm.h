#pragma once

#include <cstdint>

// Rearming a docked task force at its port, and choosing its best free flag officer.
void RearmTaskForceAtPort(int16_t taskForce);
void PickBestLeader(int16_t taskForce);
