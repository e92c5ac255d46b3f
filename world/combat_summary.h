#pragma once

#include <cstdint>

#include "world/combat_tallies.h"

// The tallies of the combat action in progress, which the combat summary turns into
// its page and report lines.

// Empties the tallies (every field of gCombatSummary) before a new action.
void ClearCombatSummary();
// The first line of the action, cut to the title's length.
void SetCombatSummaryTitle(const char* title);
// Builds the summary page and appends its lines to the combat report.
void BuildCombatSummary();
// The end of an action: with summaries shown, the combat display waits for the
// player; otherwise the summary is only built (and written to the combat report).
void ShowOrBuildCombatSummary();
// Sums the location's element slots when it belongs to the side (all zero otherwise):
// infantry and other troops in load weight (disabled elements at half weight), and
// vehicles, guns and engineers counted, ready and disabled alike.
void SumUnitComposition(int16_t location, int16_t side, int32_t& infantry, int32_t& otherTroops,
                        int32_t& vehicles, int32_t& guns, int32_t& engineers);
// The same for the side whose turn it is.
void SumUnitCompositionForViewer(int16_t location, int32_t& infantry, int32_t& otherTroops,
                                 int32_t& vehicles, int32_t& guns, int32_t& engineers);
// True when hex (x, y) lies on a coast (its side summary is non-zero); false off the
// map.
bool TestHexRecordFlag(int32_t x, int32_t y);
