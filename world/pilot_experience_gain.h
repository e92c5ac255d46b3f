#pragma once
#include <cstdint>

// Raises the pilot's experience points and, at times, his experience.
void AddPilotExperience(int32_t pilot, int32_t points);
