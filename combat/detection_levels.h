#pragma once
#include <cstdint>

// What the enemy sees of a location.

// Adds delta to the location's detection level and refreshes the enemy's estimate of it.
void ChangeDetectionLevel(int16_t location, int16_t delta);
