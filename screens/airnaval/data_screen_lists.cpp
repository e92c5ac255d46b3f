/*
 * Shared building blocks for screens that show game data either as a sortable list or as a sheet
 * for one item. A list is made in a fixed order: open it, add the rows, then ShowDataList sorts,
 * scrolls and paints them. DataScreenState carries the item range first to last, and the click
 * functions treat equal ends as the sign that one item's sheet is on view.
 */
#include "screens/airnaval/data_screen_lists.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "engine/formatter.h"
#include "screens/background_pictures.h"
#include "screens/hover_hints.h"
#include "screens/table_columns.h"
#include "world/game_sides.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t CATEGORY_IMAGE = 200075;
constexpr Rect DATA_LIST_AREA{0, 245, 620, 560};
}  // namespace

void CreateDataTabButton(int32_t code, int32_t x, int32_t y, const char* label, const char* hint) {
  CreateButton(code, x, y, CATEGORY_IMAGE);
  // The screens' own literals, which may end in a string id.
  AddHint(code, hint);
  DrawFormattedText(x + 20, y + 2, label);
}

void DrawDataListHeaders(std::span<const DataListColumn> columns, int32_t y, int32_t underscores) {
  for (size_t k = 0; k < columns.size(); ++k)
    CreateLabelButton(FIRST_SORT_CODE + static_cast<int32_t>(k), columns[k].headerX, y, 0, columns[k].label);
  DrawFormattedText(25, y + 4, "%s", std::string(static_cast<size_t>(underscores), '_').c_str());
}

// Starts at the third column, leaving the first two to the caller. Figures beyond the last column
// are dropped: five columns take three figures.
void AddDataListFigures(std::span<const DataListColumn> columns, int32_t y, std::initializer_list<int32_t> figures) {
  size_t k = 2;
  for (int32_t figure : figures) {
    if (k >= columns.size()) break;
    AddScrollListText(0, columns[k++].cellX, y, "%d", figure);
  }
}

// Measures headers and cells, then moves the columns so that the texts fit. The work is done in
// left-to-right order, and order[n] leads from a position back to the caller's column number.
FittedDataList FitDataList(std::span<const DataListColumn> columns, std::span<const std::vector<std::string>> rows,
                           size_t cut) {
  // Left to right, as the columns stand.
  std::vector<size_t> order(columns.size());
  std::iota(order.begin(), order.end(), size_t{0});
  auto left = [&](size_t k) { return std::min(columns[k].headerX, columns[k].cellX); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return left(a) < left(b); });
  std::vector<ColumnSpan> spans;
  // Stays past the end when cut names no column, so no position is singled out for cutting.
  size_t cutAt = columns.size();
  for (size_t n = 0; n < order.size(); ++n) {
    const DataListColumn& column = columns[order[n]];
    char header[FORMAT_LIMIT];
    // The label is run through the formatter first, so that the width measured is that of the
    // resulting text.
    FormatString(header, column.label);
    int32_t right = column.headerX + GetTextWidth(header);
    for (const std::vector<std::string>& row : rows)
      if (order[n] < row.size()) right = std::max(right, column.cellX + GetTextWidth(row[order[n]].c_str()));
    // The span covers header and cells together: a header at 100 that is 40 wide, over a cell at
    // 95 with 60 of text, gives 95 to 155.
    spans.push_back({left(order[n]), right});
    if (order[n] == cut) cutAt = n;
  }
  const FittedColumns fitted =
      FitColumns(spans, DATA_LIST_AREA.right - DATA_LIST_AREA.left - SCROLL_BAR_WIDTH, cutAt);
  FittedDataList list{std::vector<DataListColumn>(columns.begin(), columns.end()),
                      std::vector<int32_t>(columns.size(), 0)};
  for (size_t n = 0; n < order.size(); ++n) {
    DataListColumn& column = list.columns[order[n]];
    // Header and cells move by the same shift, which keeps their offset to each other.
    column.headerX += fitted.shifts[n];
    column.cellX += fitted.shifts[n];
    list.ends[order[n]] = fitted.ends[n];
  }
  return list;
}

void AddDataListRow(const FittedDataList& list, const std::vector<std::string>& cells, int32_t y,
                    size_t buttonColumn, int32_t code, const char* hint) {
  for (size_t k = 0; k < cells.size() && k < list.columns.size(); ++k) {
    const int32_t x = list.columns[k].cellX;
    // The column's end is a position, so the cell's x is subtracted to get the width available.
    const std::string text = CutTextToWidth(cells[k], list.ends[k] - x);
    if (k == buttonColumn) {
      AddScrollListButton(0, code, x, y, 0, "%s", text.c_str());
      AddHint(code, hint);  // the screen's own literal, which may end in a string id
    } else {
      AddScrollListText(0, x, y, "%s", text.c_str());
    }
  }
}

void OpenDataList() { OpenScrollList(0, DATA_LIST_AREA, -1); }

// Sorting comes before scrolling because the kept offset counts rows in their sorted order.
void ShowDataList(std::span<const DataListColumn> columns, const ListSort& sort, int32_t keptOffset) {
  std::vector<ListColumn> sortColumns;
  for (const DataListColumn& column : columns) sortColumns.push_back({column.cellX, column.kind});
  SortListRows(sortColumns.data(), static_cast<int32_t>(sortColumns.size()), sort);
  ScrollListToRow(0, keptOffset);
  DrawScrollList(0, false);
  DrawViewerBackdrop(-1, 494, 52);
}

void ShowDataSheet(int32_t picture) {
  const int32_t index = FindImage(picture);
  if (index >= 0) DrawImage(&gImage[index], 70, 140, nullptr, 0, ZOOM_100_PERCENT);
  DrawScrollList(0, false);
}

DataScreenState OpenDataScreenState(int32_t lastJapaneseItem, int32_t lastAlliedItem) {
  DataScreenState screen{};
  // Opens on the opponent's items. The tab must be set before ListSideItems, which reads it.
  screen.tab = gViewingSide == SIDE_JAPANESE ? ALLIED_ITEMS_TAB : JAPANESE_ITEMS_TAB;
  screen.lastJapaneseItem = lastJapaneseItem;
  screen.lastAlliedItem = lastAlliedItem;
  ListSideItems(screen);
  return screen;
}

// Both sides share one run of ids, the Japanese first. With last items 100 and 250 the ranges are
// 1 to 100 and 101 to 250.
void ListSideItems(DataScreenState& screen) {
  const bool japanese = screen.tab == JAPANESE_ITEMS_TAB;
  screen.first = japanese ? 1 : screen.lastJapaneseItem + 1;
  screen.last = japanese ? screen.lastJapaneseItem : screen.lastAlliedItem;
}

bool ClickDataScreenCode(DataScreenState& screen, int32_t code, int32_t lastTab) {
  if (code == ALLIED_ITEMS_TAB || code == JAPANESE_ITEMS_TAB) {
    screen.tab = code;
    ListSideItems(screen);
  } else if (code > JAPANESE_ITEMS_TAB && code <= lastTab) {
    screen.tab = code;
  } else if (code >= FIRST_SORT_CODE && code <= LAST_SORT_CODE) {
    // A sort click while one item is on view goes back to the side's full list, as a single item
    // has nothing to sort.
    if (screen.first == screen.last) ListSideItems(screen);
    ClickSortColumn(screen.sort, code - FIRST_SORT_CODE);
  } else {
    return false;
  }
  return true;
}

// A click on an open sheet returns to the list, whatever the item; from the list, a listed item
// narrows the range to itself.
void ClickDataItem(DataScreenState& screen, int32_t item, bool listed) {
  if (screen.first == screen.last) {
    ListSideItems(screen);
  } else if (listed) {
    screen.first = screen.last = item;
  }
}
