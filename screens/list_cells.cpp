/*
 * Sends each cell either to the scroll list or to a width measurement, depending on whether a
 * widths span was given.
 */
#include "screens/list_cells.h"

#include <algorithm>
#include <string>

#include "engine/font.h"
#include "engine/scroll_list.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"

ListCells::ListCells(std::span<int32_t> widest) : widest_(widest), ink_(gFont1.colours[0]) {}

ListCells::~ListCells() {
  // Only a measuring object saved the colour; an adding one holds 0 here and must not write it
  // back.
  if (!widest_.empty()) gFont1.colours[0] = ink_;
}

void ListCells::Add(int32_t column, int32_t y, const char* text, int32_t code) {
  if (column < 0) return;
  if (!widest_.empty()) {
    if (static_cast<size_t>(column) < widest_.size())
      widest_[column] = std::max(widest_[column], GetTextWidth(text));
    return;
  }
  if (static_cast<size_t>(column) >= x_.size()) return;
  const int32_t x = x_[column];
  // A column at x 200 cut at 260 leaves 60 for its text.
  const std::string shown = column == cutColumn_ ? CutTextToWidth(text, cutEnd_ - x) : std::string(text);
  if (code != 0) {
    AddScrollListImageButton(list_, code, left_ + x, y, 0, handler_, "%s", shown);
  } else {
    AddScrollListText(list_, x, y, "%s", shown);
  }
}
