// What the aircraft and ship data screens share: their tabs, their sortable item lists and which items each side tab lists.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "screens/airnaval/screen_conventions.h"

// The tabs that list a side's items (aircraft types or ship classes); the weapon tabs
// follow them.
constexpr int32_t ALLIED_ITEMS_TAB = 11;
constexpr int32_t JAPANESE_ITEMS_TAB = 12;

// A tab: an image button with its label 20 pixels to the right and its hint.
void CreateDataTabButton(int32_t code, int32_t x, int32_t y, const char* label, const char* hint);

// A column of an item list: its header (sort code 50 + its index), where the header and
// the cells stand, and how it sorts.
struct DataListColumn {
  const char* label;  // a literal that may end in a string id
  int32_t headerX;
  int32_t cellX;
  int32_t kind;
};
// The headers as sort buttons at y, underlined with so many underscores.
void DrawDataListHeaders(std::span<const DataListColumn> columns, int32_t y, int32_t underscores);
// The figures of an item's row, in the columns from the third on.
void AddDataListFigures(std::span<const DataListColumn> columns, int32_t y, std::initializer_list<int32_t> figures);
// The columns of an item list fitted to the list's width for the rows it holds (each
// row's cell texts by column): a column moves right where the widest text of the one
// before it (headings in the current font) would run into it, and where the table would
// not fit so, the texts of column `cut` give up room. A column's header and cell x are
// both list x (the list begins at the screen's left edge).
struct FittedDataList {
  std::vector<DataListColumn> columns;
  std::vector<int32_t> ends;  // by column: the x its texts end by
};
FittedDataList FitDataList(std::span<const DataListColumn> columns, std::span<const std::vector<std::string>> rows,
                           size_t cut);
// A row of a fitted list at y, each cell cut to its column's room: the cell of column
// `buttonColumn` as a button with the code and hint, the others as texts.
void AddDataListRow(const FittedDataList& list, const std::vector<std::string>& cells, int32_t y,
                    size_t buttonColumn, int32_t code, const char* hint);
// Opens list 0, where an item list or one item's sheet goes.
void OpenDataList();
// The filled item list sorted by the column, scrolled to its kept position and drawn,
// with the viewer's backdrop.
void ShowDataList(std::span<const DataListColumn> columns, const ListSort& sort, int32_t keptOffset);
// One item's filled sheet drawn with the item's picture.
void ShowDataSheet(int32_t picture);

// What a data screen shows: the tab, the items listed (first == last: that item's sheet)
// and the sort; Japanese items run from 1 to lastJapaneseItem, Allied ones after them to
// lastAlliedItem.
struct DataScreenState {
  int32_t tab;
  int32_t first;
  int32_t last;
  ListSort sort;
  int32_t lastJapaneseItem;
  int32_t lastAlliedItem;
};
// The state a data screen opens in: the items of the side not in view.
DataScreenState OpenDataScreenState(int32_t lastJapaneseItem, int32_t lastAlliedItem);
// The side tab's whole range of items.
void ListSideItems(DataScreenState& screen);
// The codes every data screen acts on: a side tab lists that side's items, another tab up
// to lastTab is shown, a header sorts the list (back from a sheet). False for any other
// code.
bool ClickDataScreenCode(DataScreenState& screen, int32_t code, int32_t lastTab);
// An item's button: on its sheet, back to the list; in the list, the item's sheet when it
// is listed.
void ClickDataItem(DataScreenState& screen, int32_t item, bool listed);
