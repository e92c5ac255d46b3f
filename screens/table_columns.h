#pragma once
// Tables whose columns were laid out for narrower letters than this game's fonts: a
// column keeps its x where the texts before it fit, else it moves right past them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The least room between two columns: a space of the list font (texts closer than 3
// pixels read as one word).
constexpr int32_t COLUMN_GAP = 4;

// Where a column's texts lie as laid out: from the left of its heading or of its cells,
// whichever comes first, to the end of the widest of them.
struct ColumnSpan {
  int32_t left;
  int32_t right;
};

// A table fitted to its width: how far each column moves right (its heading and its
// cells alike), and the x its texts must end by (the next column's left less the gap,
// or the table's right edge for the last).
struct FittedColumns {
  std::vector<int32_t> shifts;
  std::vector<int32_t> ends;
};

// Each column begins the gap (COLUMN_GAP unless told) past the one before it (as moved) or where it was laid
// out, whichever is further right. When that would carry the last column past
// `right`, column `cut` (a column of names) gives up room until the table ends by
// `right`, but it keeps at least the room it had as laid out; what still does not fit
// is cut at the table's edge.
FittedColumns FitColumns(std::span<const ColumnSpan> columns, int32_t right, size_t cut, int32_t gap = COLUMN_GAP);

// A table whose columns each stand at one x, heading and cells alike: the columns as
// laid out (x from the list's left edge) and as wide as their widest texts, fitted as
// FitColumns fits them. Gives each column's x as moved and the x its texts end by.
struct FittedTable {
  std::vector<int32_t> x;
  std::vector<int32_t> ends;
};
FittedTable FitTable(std::span<const int32_t> laidOutX, std::span<const int32_t> widest, int32_t right, size_t cut);

// A check box (an image button) with its label a fixed offset to its right. Boxes of one
// x form a column, one over another.
struct LabelledBox {
  int32_t x;
  const char* label;
};

// How far each box and its label move right so that, in the current font, no label runs
// under the box of the column after it: a column keeps its x where the labels before it
// fit, else it starts a word's gap past the widest of them.
std::vector<int32_t> FitLabelledBoxes(std::span<const LabelledBox> boxes, int32_t labelOffset);

// The longest beginning of the text that is no wider than width in the current font.
std::string CutTextToWidth(const std::string& text, int32_t width);
