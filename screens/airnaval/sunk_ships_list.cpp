/*
 * Lists the sunk ships the viewing side may know of, in a modal window with type filters and
 * sortable columns. SunkShipsScreen owns the loop: when a redraw is asked for, it gathers the rows
 * and draws them, then it turns input codes into filter, sort or pick actions. A row's button code
 * is its index in the gathered vector, so the vector that was drawn must also be the one used to
 * resolve a click.
 */
#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_screens.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "turn/victory.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/game_sides.h"
#include "world/display_names.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"

namespace {

// An arrivalTurn strictly above this marks a ship as sunk; 15000 itself does not.
constexpr int32_t SUNK_MARK = 15000;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t SORT_START_COLUMN = 3;  // Navy
// Start of a second range of row codes, which the input loop folds into the ROW_ACTION_CODE range.
constexpr int32_t SHEET_ROW_CODE = 10100;
constexpr int32_t TITLE_Y = 100;
constexpr int32_t FILTER_Y = 125;
constexpr int32_t HEADER_Y = 148;

struct Column {
  const char* label;
  const char* hint;
  int32_t cellX;  // from the list's left edge; the header lies 30 to the right
  int32_t kind;
  // True where the cells are buttons, which changes the x the sort must be given.
  bool button;
};
// AddSunkShipRow picks these by literal index and sort codes count from the first, so a reordering
// must be carried through there and in SORT_START_COLUMN.
constexpr std::array<Column, 6> COLUMNS = {{
    {"Type", "Sort by type", 30, SORT_TEXT, false},
    {"Name", "Sort by name", 70, SORT_TEXT, true},
    {"Points", "Sort by point value", 180, SORT_INTEGER, false},
    {"Navy", "Sort by navy", 230, SORT_TEXT, false},
    {"Sunk By", "Sort by sunk by", 330, SORT_TEXT, false},
    {"Near", "Sort by sunk near", 480, SORT_TEXT, false},
}};

// While the war goes on with fog of war, a loss not yet made known shows only to the
// side that lost the ship.
bool IsLossKnown(int16_t ship) {
  const CampaignState& cs = gCampaignState;
  if (gPreferences.fogOfWar == 0 || cs.turn >= cs.lastTurn) return true;
  // The comparison is strict: a loss with report turn 40 stays hidden from the other side during
  // turn 40 and shows from turn 41.
  if (gShips[ship].lossReportTurn < cs.turn) return true;
  return gViewingSide == ShipIdSide(ship);
}

std::vector<int16_t> GatherSunkShips() {
  std::vector<int16_t> rows;
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
    if (gShips[ship].arrivalTurn > SUNK_MARK && PassesSunkShipFilter(ship) && IsLossKnown(ship)) rows.push_back(ship);
  }
  return rows;
}

void AddSunkShipRow(int16_t ship, int32_t row) {
  const Ship& s = gShips[ship];
  const int32_t y = row * LIST_ROW_HEIGHT;
  AddScrollListText(0, COLUMNS[0].cellX, y, "%s", ShipTypeAbbreviation(ship));
  AddScrollListButton(0, ROW_ACTION_CODE + row, COLUMNS[1].cellX, y, 0, "%.20s", s.name);
  AddHint(ROW_ACTION_CODE + row, "Pick %.20s", s.name);
  AddScrollListText(0, COLUMNS[2].cellX, y, "%d", ShipVictoryPoints(ship));
  AddScrollListText(0, COLUMNS[3].cellX, y, "%s", ShipIdSide(ship) == 0 ? "Japanese" : "Allied");
  // The weapon may be no device, so the id is checked before it indexes gDevices.
  const int16_t weapon = s.heaviestHit;
  AddScrollListText(0, COLUMNS[4].cellX, y, "%.20s", IsDeviceId(weapon) ? gDevices[weapon].name : "unknown");
  const int32_t nearX = COLUMNS[5].cellX;
  // A place that is no location is shown as the bare hex.
  if (!IsLocationId(s.sunkNear)) {
    AddScrollListText(0, nearX, y, "%d, %d", s.sunkX, s.sunkY);
  } else if (s.sunkX == 0 && s.sunkY == 0) {
    // Coordinates of 0, 0 with a valid location mean the ship went down at the place itself.
    AddScrollListText(0, nearX, y, "At %.20s", gLocations[s.sunkNear].name);
  } else {
    AddScrollListText(0, nearX, y, "Near %.20s: %d, %d", gLocations[s.sunkNear].name, s.sunkX, s.sunkY);
  }
}

void DrawSunkShips(const std::vector<int16_t>& rows, const ListSort& sort) {
  DrawModalScreenFrame(TITLE_Y + 21, "");
  static constexpr int32_t FILTER_X[SHIP_GROUP_FILTERS + 1] = {140, 195, 260, 310, 360, 410, 460, 510, 540};
  static const char* const FILTER_HINTS[SHIP_GROUP_FILTERS + 1] = {
      "Show All Ship Types", "Show CV/CVL", "Show BB/BC", "Show CA/CL", "Show DD/TB",
      "Show AP/AK",          "Show TK/AO",  "Show SS",    "Show AUX"};
  DrawShipGroupFilters(gSunkShipFilter, 0, FILTER_X, FILTER_Y, FILTER_HINTS);
  DrawFormattedText(DesignX(58), DesignY(TITLE_Y), "Sunk Ships");
  for (int32_t k = 0; k < static_cast<int32_t>(COLUMNS.size()); ++k) {
    CreateLabelButton(FIRST_SORT_CODE + k, DesignX(LIST_LEFT + COLUMNS[k].cellX), DesignY(HEADER_Y), 0, "%s",
                      COLUMNS[k].label);
    AddHint(FIRST_SORT_CODE + k, "%s", COLUMNS[k].hint);
  }
  const Rect area{DesignX(LIST_LEFT), DesignY(165), DesignX(660), DesignY(395)};
  OpenScrollList(0, area, -1);
  // Codes are handed out from the index in rows before the list is sorted, so a click finds its
  // ship in whatever order the rows are shown.
  for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r) AddSunkShipRow(rows[r], r);
  // Text cells keep their screen x, button cells the x they were given.
  std::array<ListColumn, COLUMNS.size()> columns{};
  for (size_t k = 0; k < COLUMNS.size(); ++k)
    columns[k] = {COLUMNS[k].button ? COLUMNS[k].cellX : area.left + COLUMNS[k].cellX, COLUMNS[k].kind};
  SortListRows(columns.data(), static_cast<int32_t>(columns.size()), sort);
  ShowScrollListSelection(0, false);
  FinishModalScreen(640, 704, 428);
}

}  // namespace

int32_t SunkShipsScreen() {
  ModalScreenState screen = BeginModalScreen(SORT_START_COLUMN);
  gScreenMode = 4;
  std::vector<int16_t> rows;
  while (gMainWindow && gExitAllWindows != 1) {
    // Rows are gathered again only together with a redraw; between redraws the vector matches what
    // is on screen.
    if (gRedrawScreen) {
      rows = GatherSunkShips();
      DrawSunkShips(rows, screen.sort);
    }
    int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    // Code 10102 becomes ROW_ACTION_CODE + 2, so both ranges reach the same pick branch below.
    if (code >= SHEET_ROW_CODE && code < SHEET_ROW_CODE + static_cast<int32_t>(rows.size()))
      code -= SHEET_ROW_CODE - ROW_ACTION_CODE;
    if (code == BACK_BUTTON) break;
    if (ClickShipGroupFilter(gSunkShipFilter, 0, code)) continue;
    if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + static_cast<int32_t>(rows.size())) {
      // A nonzero return closes this screen too: the exit flag ends the loop at its next test, and
      // result 1 is left in the screen state for EndModalScreen.
      if (SunkShipScreen(rows[code - ROW_ACTION_CODE])) {
        screen.result = 1;
        gExitAllWindows = 1;
      }
      gRedrawScreen = 1;
      continue;
    }
    if (HandleModalCode(screen, code, static_cast<int32_t>(COLUMNS.size()))) break;
  }
  return EndModalScreen(screen);
}
