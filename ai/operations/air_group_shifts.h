#pragma once

#include <cstdint>

// Moves of air groups between a headquarters' bases to balance fighters and bombers.

// Draws fighters to a base whose bombers outnumber its fighter cover.
void ShiftAirGroupsToFrontBase(int16_t base, int16_t hq);
// Sends spare fighters of a base rich in them to cover the headquarters' other bases.
void ShiftAirGroupsForCover(int16_t base, int16_t hq);
