/*
 * Moves table columns right, and narrows one of them where needed, so that texts of the given
 * widths do not overlap. FitColumns does the work on left and right edges, with Shifts giving the
 * moves and TableEnd the right end that results. FitTable and FitLabelledBoxes turn their own
 * inputs into spans, call it and turn its shifts back into positions.
 */
#include "screens/table_columns.h"

#include <algorithm>
#include <climits>

#include "engine/font.h"
#include "screens/value_column.h"

namespace {

// One pass from left to right, each shift built on the moved end of the column before. With gap 4,
// spans 0-50, 40-90 and 120-150 give shifts 0, 14 and 0: the second must start at 54 and then ends
// at 104, which leaves the third free at 120.
std::vector<int32_t> Shifts(std::span<const ColumnSpan> columns, size_t cut, int32_t cutRight, int32_t gap) {
  std::vector<int32_t> shifts(columns.size(), 0);
  int32_t previousEnd = 0;
  for (size_t k = 0; k < columns.size(); ++k) {
    if (k > 0) shifts[k] = std::max(0, previousEnd + gap - columns[k].left);
    const int32_t right = k == cut ? cutRight : columns[k].right;
    previousEnd = right + shifts[k];
  }
  return shifts;
}

int32_t TableEnd(std::span<const ColumnSpan> columns, const std::vector<int32_t>& shifts, size_t cut,
                 int32_t cutRight) {
  const size_t last = columns.size() - 1;
  return (last == cut ? cutRight : columns[last].right) + shifts[last];
}

}  // namespace

FittedColumns FitColumns(std::span<const ColumnSpan> columns, int32_t right, size_t cut, int32_t gap) {
  FittedColumns fitted;
  // TableEnd takes size() - 1 as its last index, so an empty table has to leave here.
  if (columns.empty()) return fitted;
  const bool cuttable = cut < columns.size();
  int32_t cutRight = cuttable ? columns[cut].right : 0;
  fitted.shifts = Shifts(columns, cut, cutRight, gap);
  if (cuttable && TableEnd(columns, fitted.shifts, cut, cutRight) > right) {
    // The room the names had as laid out; the widest room that still fits lies between.
    // Where even that room leaves the table too wide (a later column is pushed by its
    // own neighbours), the names give up only what brings the table's end in.
    const int32_t laidOut = cut + 1 < columns.size() ? columns[cut + 1].left - gap : right;
    int32_t low = std::min(laidOut, cutRight), high = cutRight;
    const int32_t end = std::max(right, TableEnd(columns, Shifts(columns, cut, low, gap), cut, low));
    while (low < high) {
      // Rounds up because low moves to middle itself: with low 10 and high 11, rounding down would
      // try 10 again and the loop would not end.
      const int32_t middle = low + (high - low + 1) / 2;
      if (TableEnd(columns, Shifts(columns, cut, middle, gap), cut, middle) <= end) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    cutRight = low;
    fitted.shifts = Shifts(columns, cut, cutRight, gap);
  }
  for (size_t k = 0; k < columns.size(); ++k)
    fitted.ends.push_back(k + 1 < columns.size() ? columns[k + 1].left + fitted.shifts[k + 1] - gap : right);
  return fitted;
}

FittedTable FitTable(std::span<const int32_t> laidOutX, std::span<const int32_t> widest, int32_t right, size_t cut) {
  std::vector<ColumnSpan> spans;
  for (size_t k = 0; k < laidOutX.size() && k < widest.size(); ++k)
    spans.push_back({laidOutX[k], laidOutX[k] + widest[k]});
  const FittedColumns fitted = FitColumns(spans, right, cut);
  FittedTable table{{}, fitted.ends};
  for (size_t k = 0; k < spans.size(); ++k) table.x.push_back(spans[k].left + fitted.shifts[k]);
  return table;
}

std::vector<int32_t> FitLabelledBoxes(std::span<const LabelledBox> boxes, int32_t labelOffset) {
  std::vector<int32_t> lefts;
  for (const LabelledBox& box : boxes) lefts.push_back(box.x);
  std::sort(lefts.begin(), lefts.end());
  lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
  auto columnOf = [&](int32_t x) { return std::lower_bound(lefts.begin(), lefts.end(), x) - lefts.begin(); };
  std::vector<ColumnSpan> spans;
  for (int32_t left : lefts) spans.push_back({left, left});
  for (const LabelledBox& box : boxes) {
    ColumnSpan& span = spans[columnOf(box.x)];
    span.right = std::max(span.right, box.x + labelOffset + GetTextWidth(box.label));
  }
  // A cut index past the last span turns narrowing off, so labels only ever push boxes right and
  // the right edge plays no part in the shifts.
  const FittedColumns fitted = FitColumns(spans, INT32_MAX, spans.size(), WORD_GAP);
  std::vector<int32_t> shifts;
  for (const LabelledBox& box : boxes) shifts.push_back(fitted.shifts[columnOf(box.x)]);
  return shifts;
}

std::string CutTextToWidth(const std::string& text, int32_t width) {
  std::string kept = text;
  while (!kept.empty() && GetTextWidth(kept.c_str()) > width) kept.pop_back();
  return kept;
}
