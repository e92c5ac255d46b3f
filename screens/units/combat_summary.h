#pragma once
#include <cstdint>

// Builds the combat summary page from the combat tallies into the combat report.
void BuildCombatSummary();
// True when the hex lies on a coast (HexCell.sideSummary non-zero).
bool TestHexRecordFlag(int32_t x, int32_t y);
