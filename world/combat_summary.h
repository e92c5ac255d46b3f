#pragma once

#include <cstdint>

#include "world/combat_tallies.h"

// The tallies of the combat action in progress, which the combat summary turns into
// its page and report lines.

// Empties the tallies (every field of gCombatSummary) before a new action.
void ClearCombatSummary();
// The first line of the action, cut to the title's length.
void SetCombatSummaryTitle(const char* title);
// Writes the summary of the action to the combat report (pilot lines to the operations
// report) and clears the tallies, with no page kept.
void BuildCombatSummary();
// With summaries shown: the summary is written to the reports, the combat display shows
// its page until the player closes it, and the tallies are cleared.
void ShowCombatSummary();
// The end of an action: the summary is written to the reports; with summaries shown,
// the combat display then shows its page until the player closes it. The tallies are
// cleared after.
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
