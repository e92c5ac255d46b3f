/*
 * Holds the click, filter, sort and closing rules that the panel screens and the modal screens
 * share. A modal screen begins with a redraw request, draws its frame and list, ends the drawing
 * by clearing that request, and then passes each input code through one handler until that handler
 * says to leave. A panel screen instead gives its codes to HandlePanelCode, which acts on the
 * shared ones and hands the rest back. The parts communicate through globals: gRedrawScreen asks
 * for another drawing, gScreenMode picks the layout and gExitAllWindows makes stacked screens
 * close one after another.
 */
#include "screens/airnaval/screen_conventions.h"

#include <climits>
#include <vector>

#include "engine/display.h"
#include "engine/font.h"
#include "engine/scroll_list.h"
#include "screens/hover_hints.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "world/game_sides.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"

// Half of the extra width goes to the left of the design: with 224 extra pixels, design x 60 lands
// at 60 + 112 = 172.
int32_t DesignX(int32_t x) { return x + gLayoutExtraWidth / 2; }
int32_t DesignY(int32_t y) { return y + gLayoutExtraHeight / 2; }

// The flip 1 - direction works only while direction is 0 or 1. A modal list starts with direction
// 0, so the first click on its initial column already turns it to largest first.
void ClickSortColumn(ListSort& sort, int32_t column) {
  if (sort.column == column) {
    sort.direction = 1 - sort.direction;
  } else {
    sort.column = column;
    sort.direction = 1;
  }
  gRedrawScreen = 1;
}

void SortListRows(const ListColumn* columns, int32_t columnCount, const ListSort& sort, int32_t list,
                  int32_t rowHeight) {
  // A sort column outside the table leaves the rows in the order they were added.
  if (sort.column < 0 || sort.column >= columnCount) return;
  const ListColumn& column = columns[sort.column];
  SortScrollList(list, column.x, column.kind, sort.direction == 1, rowHeight, 0);
}

void DrawColumnHeaders(const ListColumnSpec* columns, int32_t count, int32_t y) {
  for (int32_t c = 0; c < count; ++c) {
    CreateLabelButton(FIRST_SORT_CODE + c, DesignX(columns[c].headerX), DesignY(y), 0, "%s", columns[c].header);
    AddHint(FIRST_SORT_CODE + c, "%s", columns[c].hint);
  }
}

// SortListRows compares cells by the x they were added at, so a one-entry table is built with that
// x and sorted as column 0. With listLeft 60, cellX 100 and 224 extra pixels, a text cell is
// looked up at 172 + 100 = 272, while the button column is looked up at its cellX unchanged.
void SortListByColumns(const ListColumnSpec* columns, int32_t count, int32_t listLeft, const ListSort& sort,
                       int32_t rowHeight, int32_t buttonColumn) {
  if (sort.column < 0 || sort.column >= count) return;
  const ListColumnSpec& column = columns[sort.column];
  const ListColumn key{sort.column == buttonColumn ? column.cellX : DesignX(listLeft) + column.cellX, column.kind};
  SortListRows(&key, 1, ListSort{0, sort.direction}, 0, rowHeight);
}

void ClickAllFilters(uint8_t* table, int32_t side, int32_t filterCount) {
  // The new value is taken from flag 0 before the loop, because the loop starts at 0 and
  // overwrites that flag too.
  const uint8_t value = FilterFlag(table, side, 0) == 0 ? 1 : 0;
  for (int32_t k = 0; k <= filterCount; ++k) FilterFlag(table, side, k) = value;
}

void ClickFilter(uint8_t* table, int32_t side, int32_t filter, int32_t filterCount) {
  if (filter < 1 || filter > filterCount) return;
  // A nonzero flag counts as on and becomes 0, and a zero flag becomes 1, so the result is 0 or 1
  // whatever was stored.
  FilterFlag(table, side, filter) = 1 - (FilterFlag(table, side, filter) != 0 ? 1 : 0);
  // Recomputed after the flip: with three filters at 1, 1, 0, a click on the third gives 1, 1, 1
  // and turns flag 0 on, and a click on one of them again turns it off.
  uint8_t all = 1;
  for (int32_t k = 1; k <= filterCount; ++k)
    if (FilterFlag(table, side, k) != 1) all = 0;
  FilterFlag(table, side, 0) = all;
}

void ResetFilterFlags(uint8_t* table, int32_t filterCount) {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t k = 0; k <= filterCount; ++k) FilterFlag(table, side, k) = 1;
}

bool ClickKindFilter(uint8_t* table, int32_t side, int32_t code, int32_t allCode, int32_t kinds) {
  if (code == allCode) {
    ClickAllFilters(table, side, kinds);
    return true;
  }
  // The filter codes follow allCode directly: with allCode 66 and three kinds, 67 to 69 are
  // filters 1 to 3 and 70 is left to the caller.
  if (code > allCode && code <= allCode + kinds) {
    ClickFilter(table, side, code - allCode, kinds);
    return true;
  }
  return false;
}

int32_t DrawFilterButton(int32_t code, int32_t x, int32_t y, bool set, ButtonCallback handler, const char* label,
                         const char* hint) {
  // The font must be selected before the width is measured below, since the returned end depends
  // on it. It stays selected afterwards, which is why DrawKindFilters goes back to font 5 at its
  // end.
  SelectFont(set ? 2 : 5);
  CreateCallbackLabelButton(code, x, y, 0, handler, "%s", label);
  AddHint(code, "%s", hint);
  return x + GetTextWidth(label);
}

int32_t DrawKindFilters(const KindFilter* filters, int32_t kinds, const uint8_t* table, int32_t side, int32_t allCode,
                        int32_t x0, int32_t y, ButtonCallback handler, std::optional<int32_t> keepPast) {
  // After a text, the text and then each label in the font it is drawn in.
  std::vector<ColumnSpan> spans;
  // The text before the line enters as a span of no width at its end. It moves the buttons' spans
  // up by one, which the index first makes up for.
  if (keepPast) spans.push_back({*keepPast, *keepPast});
  const size_t first = spans.size();
  for (int32_t k = 0; k <= kinds; ++k) {
    SelectFont(FilterFlag(table, side, k) != 0 ? 2 : 5);
    spans.push_back({x0 + filters[k].x, x0 + filters[k].x + GetTextWidth(filters[k].label)});
  }
  // Without keepPast the shifts stay zero and each button stands at exactly x0 plus its own x.
  std::vector<int32_t> shifts(spans.size(), 0);
  if (keepPast) shifts = FitColumns(spans, INT32_MAX, spans.size()).shifts;
  int32_t end = x0;
  for (int32_t k = 0; k <= kinds; ++k)
    end = DrawFilterButton(allCode + k, spans[first + k].left + shifts[first + k], y, FilterFlag(table, side, k) != 0,
                           handler, filters[k].label, filters[k].hint);
  SelectFont(5);
  return end;
}

PanelCode HandlePanelCode(const PanelScreenState& screen, int32_t code, int32_t* row) {
  if (gMessageBoxUp == 1) return PanelCode::Ignored;
  // Two upper bounds apply: the last header the screen shows and the shared limit of 61, so codes
  // above either fall through to the later tests. ClickSortColumn sets the redraw request itself.
  if (screen.sort && code >= FIRST_SORT_CODE && code <= screen.lastSortCode && code <= LAST_SORT_CODE) {
    ClickSortColumn(*screen.sort, code - FIRST_SORT_CODE);
    return PanelCode::Handled;
  }
  if (screen.filters && code == ALL_FILTERS_CODE) {
    ClickAllFilters(screen.filters, screen.side, screen.filterCount);
    gRedrawScreen = 1;
    return PanelCode::Handled;
  }
  // With four filters the codes 67 to 70 pass, and subtracting 66 gives filters 1 to 4. Flag 0 has
  // its own code and is handled above.
  if (screen.filters && code >= FIRST_FILTER_CODE && code < FIRST_FILTER_CODE + screen.filterCount) {
    ClickFilter(screen.filters, screen.side, code - ALL_FILTERS_CODE, screen.filterCount);
    gRedrawScreen = 1;
    return PanelCode::Handled;
  }
  // Tested before the row ranges. The lists are closed before the panel or panels they belong to.
  if (code == BACK_BUTTON || code == EXIT_ALL_BUTTON) {
    CloseScrollLists();
    if (code == BACK_BUTTON) {
      CloseScreenPanel(screen.panel);
    } else {
      CloseAllScreenPanels();
    }
    gRedrawScreen = 1;
    return PanelCode::Handled;
  }
  // Codes from 20000 on are a screen's own row codes.
  if (code >= ROW_ON_MAP_CODE && code < 2 * ROW_ON_MAP_CODE) {
    // A code in the row range but past the last row is ignored, and row keeps its old value. With
    // 5 rows, 10004 is the last code accepted.
    if (code - ROW_ON_MAP_CODE >= screen.rowCount) return PanelCode::Ignored;
    if (row) *row = code - ROW_ON_MAP_CODE;
    gRedrawScreen = 1;
    return PanelCode::RowOnMap;
  }
  if (code >= ROW_ACTION_CODE && code < ROW_ON_MAP_CODE) {
    if (code - ROW_ACTION_CODE >= screen.rowCount) return PanelCode::Ignored;
    if (row) *row = code - ROW_ACTION_CODE;
    gRedrawScreen = 1;
    return PanelCode::RowAction;
  }
  return PanelCode::Own;
}

// Parking and restoring enclose the wait, so the panels come back after the input whatever the
// record was. For a record that is no task force, the map and the selection stay as they are.
void ShowRecordOnMap(int16_t record) {
  ParkOpenPanels();
  if (IsTaskForceId(record)) {
    gSelectedBase = 0;
    gSelectedUnit = 0;
    gMapPickMode = 1;
    CenterMapOnLocation(record, 1);
    gSelectedAirGroup = NextAirGroupMatching(record);
  }
  WaitForInput(0);
  RestoreParkedPanels();
  gRedrawScreen = 1;
}

void CreateBackExitButtons(int32_t backX, int32_t exitX, int32_t y, ButtonCallback handler, const char* exitLabel,
                           const char* exitHint) {
  CreateCallbackHotkeyButton(BACK_BUTTON, backX, y, BACK_EXIT_IMAGE, handler, 0);
  AddHint(BACK_BUTTON, "Go back one window");
  DrawFormattedText(backX + 20, y + 2, "Back");
  CreateCallbackHotkeyButton(EXIT_ALL_BUTTON, exitX, y, BACK_EXIT_IMAGE, handler, 0);
  // Both are the screens' own literals, which may end in a string id.
  AddHint(EXIT_ALL_BUTTON, exitHint);
  DrawFormattedText(exitX + 20, y + 2, exitLabel);
}

// The list opens sorted by the given column with direction 0, smallest first, and the result stays
// 0 unless Exit or a row's screen sets it to 1.
ModalScreenState BeginModalScreen(int32_t initialColumn) {
  gRedrawScreen = 1;
  gScreenMode = 1;
  ResetScrollListView(0);
  return ModalScreenState{{initialColumn, 0}, 0};
}

void DrawModalScreenBackdrop(int32_t sideArt) {
  CloseScrollLists();
  // The layout has to be set while the mode is still 4, since the next line turns 4 into 1 and
  // later redraws then use the ordinary layout.
  SetScreenLayout(gScreenMode, -1, sideArt);
  if (gScreenMode == 4) gScreenMode = 1;
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 330, -1, "");
  RedrawMapView(gViewingSide);
  SelectTextColor(4);
  SelectFont(5);
}

// With the reference line at 130, the title stands at design y 109 and the hidden close button at
// 89.
void DrawModalScreenFrame(int32_t referenceY, const char* title) {
  DrawModalScreenBackdrop();
  CreateLabelButton(HIDDEN_CLOSE_BUTTON, DesignX(435), DesignY(referenceY - 41), 0, "");
  DrawFormattedText(DesignX(60), DesignY(referenceY - 21), "%s", title);
}

void FinishModalScreen(int32_t backX, int32_t exitX, int32_t y) {
  // No handler is given here; HandleModalCode is what answers the codes of both buttons.
  CreateBackExitButtons(DesignX(backX), DesignX(exitX), DesignY(y), nullptr, "Exit%2873@", "Exit all windows%2874@");
  PresentScreen();
  // Cleared last, so a request raised while the screen was being drawn is dropped as well.
  gRedrawScreen = 0;
}

int32_t PoolListReferenceLine() {
  if (gScreenMode == 0) return 301;
  return gScreenMode == 2 ? -112 : 130;
}

void HandleModalIdle() {
  if (EdgeScrollMap()) RedrawMapView(gViewingSide, true, 0);
  // With a redraw already pending, the click and region checks are left out, because the whole
  // screen is about to be drawn anyway.
  if (gRedrawScreen != 0) return;
  // A click on the strategic inset beside the screen centres the map there.
  if (gLeftClicked != 0) {
    if (HandleMapPoint(gMouseX, gMouseY, true)) gRedrawScreen = 1;
  } else if (PollViewRegion()) {
    gRedrawScreen = 1;
  }
}

// Back and the hidden button leave this screen alone. The codes that raise gExitAllWindows leave
// through the final test, which also closes this list when a screen opened from it has raised the
// flag.
bool HandleModalCode(ModalScreenState& screen, int32_t code, int32_t columnCount) {
  switch (code) {
    case -1:
      HandleModalIdle();
      break;
    case HIDDEN_CLOSE_BUTTON:
    case BACK_BUTTON:
      return true;
    // Leaves at once with every window closing, but keeps the result as it was, unlike Exit, which
    // sets 1, and START_CODE, which sets 0.
    case CLOSE_AND_EXIT_CODE:
      gExitAllWindows = 1;
      return true;
    case REDRAW_CODE:
      gRedrawScreen = 1;
      break;
    case LAYOUT_ONE_CODE:
    case LAYOUT_TWO_CODE:
      gScreenMode = code == LAYOUT_ONE_CODE ? 1 : 2;
      gRedrawScreen = 1;
      break;
    case EXIT_ALL_BUTTON:
      screen.result = 1;
      gExitAllWindows = 1;
      break;
    case START_CODE:
      screen.result = 0;
      gExitAllWindows = 1;
      break;
    default:
      // Header codes must lie within the screen's own columns and are taken from 50 to 56 at most.
      // Other codes only check whether the map region has changed.
      if (code >= FIRST_SORT_CODE && code < FIRST_SORT_CODE + columnCount && code <= FIRST_SORT_CODE + 6) {
        ClickSortColumn(screen.sort, code - FIRST_SORT_CODE);
      } else if (gRedrawScreen == 0 && PollViewRegion()) {
        gRedrawScreen = 1;
      }
      break;
  }
  return gExitAllWindows == 1;
}

// gExitAllWindows is left as it stands, so a modal screen beneath that uses HandleModalCode sees
// it and leaves too.
int32_t EndModalScreen(const ModalScreenState& screen) {
  CloseScrollLists();
  gScreenMode = 0;
  ClampMapView();
  InvalidateMapPicture();
  return screen.result;
}

bool ClickModalFilter(uint8_t* table, int32_t side, int32_t code, int32_t allCode, int32_t filterCount) {
  if (!ClickKindFilter(table, side, code, allCode, filterCount)) return false;
  gRedrawScreen = 1;
  return true;
}

// Only a result of 1 closes the list; after any other the list stays open and is drawn again over
// the row's screen.
void TakeRowScreenResult(ModalScreenState& screen, int32_t result) {
  if (result == 1) {
    screen.result = 1;
    gExitAllWindows = 1;
  }
  gRedrawScreen = 1;
}
