#pragma once
#include <cstdint>

// Hits on the elements of ground units and bases.

// Hits of the given strength and power against armour (0 for ships and fires).
void ApplyHitsToUnitElements(int16_t unit, int16_t hits, int16_t antiArmor);
// The unit's element totals for the side, all set to 0 first.
void SumUnitElementValues(int16_t unit, int16_t side, int32_t& infantry, int32_t& load, int32_t& vehicles,
                          int32_t& guns, int32_t& engineers);
