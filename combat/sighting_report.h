#pragma once
#include <cstdint>

// Writes the sighting report of a spotted task force; the reporter is an aircraft type
// (1 and up), 0 for a base, or a negative value for a coast watcher.
void WriteSightingReport(int16_t taskForce, int16_t reporter);
