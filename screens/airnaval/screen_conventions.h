#pragma once

#include <cstdint>
#include <optional>

#include "engine/button.h"

// What every panel screen and modal screen of the air, naval, unit and base screens
// shares: the button codes, the 800 x 600 design centred on the screen, sorting and
// filtering a list, and the ways a screen closes.

// Button codes shared by all screens.
constexpr int32_t BACK_BUTTON = 100000000;  // also Escape: closes this screen only
constexpr int32_t EXIT_ALL_BUTTON = 28;     // closes this screen and every one beneath
constexpr int32_t HIDDEN_CLOSE_BUTTON = 21;
constexpr int32_t FIRST_SORT_CODE = 50;
constexpr int32_t LAST_SORT_CODE = 61;
constexpr int32_t ALL_FILTERS_CODE = 66;
constexpr int32_t FIRST_FILTER_CODE = 67;
constexpr int32_t ROW_ACTION_CODE = 100;    // + row: the row's main action
constexpr int32_t ROW_ON_MAP_CODE = 10000;  // + row: the row's record on the map
// The modal loop's own codes.
constexpr int32_t CLOSE_AND_EXIT_CODE = 31;
constexpr int32_t REDRAW_CODE = 22;
constexpr int32_t LAYOUT_ONE_CODE = 32;
constexpr int32_t LAYOUT_TWO_CODE = 33;
constexpr int32_t START_CODE = 98765;
constexpr int32_t BACK_EXIT_IMAGE = 200005;
constexpr int32_t LIST_ROW_HEIGHT = 14;

// Sort kinds of a list column; any other kind leaves the rows in the order added.
constexpr int32_t SORT_TEXT = 2;     // first 7 letters, case-folded
constexpr int32_t SORT_INTEGER = 3;
constexpr int32_t SORT_TIME = 4;     // h:mm

// Screen position of a design position: the design is centred on the larger screen.
int32_t DesignX(int32_t x);
int32_t DesignY(int32_t y);

// A sortable list column: where its text begins and how it compares.
struct ListColumn {
  int32_t x;
  int32_t kind;
};
// The column a list is sorted by; direction 1 puts the largest first. Panels keep it in
// globals, so it outlives the panel; modal screens keep it for one opening.
struct ListSort {
  int32_t column;
  int32_t direction;
};

// A click on a header: the sort column again flips the direction, another column
// becomes the sort column, largest first.
void ClickSortColumn(ListSort& sort, int32_t column);
// Sorts list 0 (or the list given) by the sort column, 14-pixel rows unless told.
void SortListRows(const ListColumn* columns, int32_t columnCount, const ListSort& sort, int32_t list = 0,
                  int32_t rowHeight = LIST_ROW_HEIGHT);

// A modal list's column: its header button (code 50 + its index) with the hint, and
// where its cells stand in the list.
struct ListColumnSpec {
  const char* header;
  const char* hint;
  int32_t headerX;  // design x
  int32_t cellX;    // from the list's left edge
  int32_t kind;
};
// The header buttons with their hints, at a design y.
void DrawColumnHeaders(const ListColumnSpec* columns, int32_t count, int32_t y);
// Sorts list 0 by the sort column: text cells by their screen x (the list's left edge at
// design x listLeft), the button column (if any) by the x it was given.
void SortListByColumns(const ListColumnSpec* columns, int32_t count, int32_t listLeft, const ListSort& sort,
                       int32_t rowHeight = LIST_ROW_HEIGHT, int32_t buttonColumn = -1);

// Filter show flags of a list: per side, at side + 2 k (k 0 the all-filters flag, 1..n
// the filters).
inline uint8_t& FilterFlag(uint8_t* table, int32_t side, int32_t k) { return table[side + 2 * k]; }
inline uint8_t FilterFlag(const uint8_t* table, int32_t side, int32_t k) { return table[side + 2 * k]; }
// The all-filters button: all on when the all-filters flag is off, else all off.
void ClickAllFilters(uint8_t* table, int32_t side, int32_t filterCount);
// A filter button (1..n): flips the filter; the all-filters flag follows whether every
// filter is on.
void ClickFilter(uint8_t* table, int32_t side, int32_t filter, int32_t filterCount);
// Every flag of both sides on (a new or loaded game).
void ResetFilterFlags(uint8_t* table, int32_t filterCount);
// The all-filters code (the first) and the filter codes after it: true when the code was
// one of them (the flags changed).
bool ClickKindFilter(uint8_t* table, int32_t side, int32_t code, int32_t allCode, int32_t kinds);

// A filter button of a list: its label, hint and x on the filter line.
struct KindFilter {
  const char* label;
  const char* hint;
  int32_t x;
};
// One filter button at (x, y), in font 2 while its flag is set, else font 5; the handler
// may be null. Returns where its label ends.
int32_t DrawFilterButton(int32_t code, int32_t x, int32_t y, bool set, ButtonCallback handler, const char* label,
                         const char* hint);
// The all-filters button (allCode) and one per filter after it on the line at y, each at
// x0 + its x; font 5 afterwards. Given keepPast (where a text before the line ends), the
// buttons keep a gap past it and past each other where their labels, laid out for
// narrower letters than the font's, would reach in. Returns where the last label ends.
int32_t DrawKindFilters(const KindFilter* filters, int32_t kinds, const uint8_t* table, int32_t side, int32_t allCode,
                        int32_t x0, int32_t y, ButtonCallback handler, std::optional<int32_t> keepPast = {});

// What a panel screen hands the shared part of its click handler.
struct PanelScreenState {
  int32_t panel;
  ListSort* sort;        // null: no sortable columns
  int32_t lastSortCode;  // the highest header code the screen shows
  uint8_t* filters;      // null: no filters
  int32_t filterCount;
  int32_t side;
  int32_t rowCount;
};
// What the shared part made of a code.
enum class PanelCode {
  Ignored,   // a message box is up, or the code is no shared code and no row
  Handled,   // sorted, filtered or closed; the panel redraws
  RowAction, // 100 + row: the screen's own action for the row
  RowOnMap,  // 10000 + row: the screen's record goes to the map (ShowRecordOnMap)
  Own,       // a code of the screen's own
};
// The shared codes of a panel's click handler: sorting, filters, Back and Exit, and the
// two row ranges (row set for those). Every code acted on sets the redraw request.
PanelCode HandlePanelCode(const PanelScreenState& screen, int32_t code, int32_t* row);
// The row's record shown on the map: the panels go out of sight until the next click
// or key; a task force (the caller made it the selection) is centred, with the map in
// its after-a-list mode and the next air group there selected.
void ShowRecordOnMap(int16_t record);

// Creates Back and Exit as image buttons with the handler, their labels and hints, at
// design-free screen positions (the caller adds its offsets).
void CreateBackExitButtons(int32_t backX, int32_t exitX, int32_t y, ButtonCallback handler,
                           const char* exitLabel = "Exit", const char* exitHint = "Exit all windows");

// The modal screen's loop parts: entering sets the redraw request and layout mode 1 and
// clears the list view; a code is handled with the defaults (true when the screen
// leaves); leaving closes the lists, clears the layout mode, keeps the map in bounds and
// has it drawn afresh, and gives the result (1 after Exit, else 0).
struct ModalScreenState {
  ListSort sort;
  int32_t result;
};
ModalScreenState BeginModalScreen(int32_t initialColumn);
// A modal screen's full redraw begins with the frame: the lists closed, the layout of
// the screen mode, the hints cleared, the previous screen's buttons gone, the map beside
// the screen, the hidden close button, text colour 4 and font 5, and the title at x 60,
// 21 pixels above the screen's reference line (a design y)...
void DrawModalScreenFrame(int32_t referenceY, const char* title);
// The frame without the hidden close button and title, with a side art number for the
// layout; screen mode 4 (the list art drawn once on opening) goes on as mode 1.
void DrawModalScreenBackdrop(int32_t sideArt = -1);
// ...and ends with Back and Exit ("Exit%2873@") as image buttons at design positions,
// the frame presented and the redraw request cleared.
void FinishModalScreen(int32_t backX, int32_t exitX, int32_t y);
// The reference line (a design y) of the pool, industry and schedule lists: 301 with
// no screen mode, 130 in mode 1 and -112 in mode 2.
int32_t PoolListReferenceLine();
// No input: the map beside the screen scrolls at the window edge, and a click on the
// inset or a change of the map region asks for a redraw.
void HandleModalIdle();
bool HandleModalCode(ModalScreenState& screen, int32_t code, int32_t columnCount);
int32_t EndModalScreen(const ModalScreenState& screen);
// A click on a modal list's filter buttons, as ClickKindFilter, asking for a redraw.
bool ClickModalFilter(uint8_t* table, int32_t side, int32_t code, int32_t allCode, int32_t filterCount);
// The result of a row's screen opened from a modal list: Exit there closes the list too.
void TakeRowScreenResult(ModalScreenState& screen, int32_t result);
