#pragma once
// Where a panel's value goes beside its label.
#include <algorithm>
#include <cstdint>

// The room left between a long label and what follows it on the line.
constexpr int32_t WORD_GAP = 6;

// The x of a value whose column is given, drawn after a label that ended at labelEnd:
// its column, or a word's gap past the label when a long label reaches into it (the
// columns were laid out for narrower letters than this font's).
inline int32_t ValueX(int32_t column, int32_t labelEnd) { return std::max(column, labelEnd + WORD_GAP); }
