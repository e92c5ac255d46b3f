#pragma once

#include <cstdint>

// Replacements of ground units.

// The day's ground replacement phase: the national replacement bases, then every
// well-stocked base, spend their surplus supply on elements for units in reach, and
// then well-stocked units buy elements from their own supply.
void DistributeBaseSupply();
// One base serves the units in its reach with a budget of supply; nationality 0
// serves every nationality. Returns the elements handed out.
int16_t SendReplacementsFromBase(int16_t base, int32_t budget, int16_t nationality);
// Units whose supply is well beyond their need buy elements with it.
void ReplaceElementsFromOwnSupply();
