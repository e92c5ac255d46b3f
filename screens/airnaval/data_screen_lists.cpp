#include "screens/airnaval/data_screen_lists.h"

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/background_pictures.h"
#include "screens/hover_hints.h"
#include "world/game_sides.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t CATEGORY_IMAGE = 200075;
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

void AddDataListFigures(std::span<const DataListColumn> columns, int32_t y, std::initializer_list<int32_t> figures) {
  size_t k = 2;
  for (int32_t figure : figures) {
    if (k >= columns.size()) break;
    AddScrollListText(0, columns[k++].cellX, y, "%d", figure);
  }
}

void OpenDataList() { OpenScrollList(0, Rect{0, 245, 620, 560}, -1); }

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
  screen.tab = gViewingSide == SIDE_JAPANESE ? ALLIED_ITEMS_TAB : JAPANESE_ITEMS_TAB;
  screen.lastJapaneseItem = lastJapaneseItem;
  screen.lastAlliedItem = lastAlliedItem;
  ListSideItems(screen);
  return screen;
}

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
    if (screen.first == screen.last) ListSideItems(screen);
    ClickSortColumn(screen.sort, code - FIRST_SORT_CODE);
  } else {
    return false;
  }
  return true;
}

void ClickDataItem(DataScreenState& screen, int32_t item, bool listed) {
  if (screen.first == screen.last) {
    ListSideItems(screen);
  } else if (listed) {
    screen.first = screen.last = item;
  }
}
