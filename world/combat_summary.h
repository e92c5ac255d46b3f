#pragma once

#include <cstdint>

#include "world/combat_tallies.h"

// The tallies of the combat action in progress, which the combat summary turns into
// its page and report lines.

// Empties the tallies before a new action.
void ClearCombatSummary();
// The first line of the action.
void SetCombatSummaryTitle(const char* title);
// Builds the summary page and appends its lines to the combat report.
void BuildCombatSummary();
// Sums the location's element slots for the side.
void SumUnitComposition(int16_t location, int16_t side, int32_t& infantry, int32_t& vehicles,
                        int32_t& guns, int32_t& secondLine, int32_t& assault);
// True when hex (x, y) lies on a coast (its side summary is non-zero); false off the
// map.
bool TestHexRecordFlag(int32_t x, int32_t y);
