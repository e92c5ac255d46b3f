/*
 * Runs a modal list of the viewing side's ground units laid over the map and returns the place the
 * player chose to go to, or 0. The unit ids are gathered once; drawing turns each index into
 * button codes, and the input loop subtracts the code base to get back to the id. Handlers ask for
 * a rebuild by setting gRedrawScreen, which drawing clears, and leave the loop through
 * gExitAllWindows. A go-to first records the selection, then moves the map only after the loop has
 * ended and the modal state is closed.
 */
#include "screens/units/ground_unit_display.h"

#include <array>
#include <vector>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/scroll_list.h"
#include "engine/track_player.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "screens/units/base_tallies.h"
#include "screens/units/ground_unit_detail.h"
#include "screens/units/list_panel_parts.h"
#include "world/base_queries.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"

namespace {
constexpr int32_t LIST = 0;
constexpr int32_t LIST_LEFT = 90;
// One past the last index of COLUMNS (0 to 5), so the list opens with no column chosen for
// sorting. Adding a column means moving this value too.
constexpr int32_t NO_SORT_COLUMN = 6;
constexpr int32_t ZOOM_IN_CODE = 1, ZOOM_OUT_CODE = 2;
constexpr int32_t DETAIL_SOUND_SLOT = 106;
constexpr int32_t DISPLAY_LAYOUT = 4;

struct Column {
  const char* label;
  int32_t headerX;  // design x
  // Added unscaled to the list's left edge: the Name cells start at DesignX(90) + 70, while the
  // Name header stands at DesignX(160).
  int32_t cellX;    // within the list
  // Load cost and assault are compared as numbers; as text, 100 would come before 20.
  int32_t kind;
};
constexpr std::array<Column, 6> COLUMNS = {{
    {"Type", 120, 30, SORT_TEXT},
    {"Name", 160, 70, SORT_TEXT},
    {"Attached to", 280, 190, SORT_TEXT},
    {"Load cost", 420, 340, SORT_INTEGER},
    {"Assault", 475, 390, SORT_INTEGER},
    {"Location", 530, 440, SORT_TEXT},
}};

// A record of any other type, such as a base, stays out of the list even when it belongs to the
// viewing side.
bool IsListedType(int16_t type) {
  return type == LOC_TYPE_AA_UNIT || type == LOC_TYPE_HQ || type == LOC_TYPE_INFANTRY || type == LOC_TYPE_ARMORED ||
         type == LOC_TYPE_ARTILLERY || type == LOC_TYPE_ENGINEER || type == LOC_TYPE_COASTAL_DEFENSE;
}

// Collects ids in ascending order from 1 up to the last id below the task forces. A unit with an
// arrivalTurn of 1 or more is still to come and is skipped.
std::vector<int16_t> GatherUnits() {
  std::vector<int16_t> rows;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    const Location& unit = gLocations[id];
    // Units aboard ships count: their row names the ship's task force.
    if (unit.arrivalTurn < 1 && unit.side == gViewingSide && IsListedType(unit.type) && IsShownInLists(id))
      rows.push_back(id);
  }
  return rows;
}

// The place of a unit aboard a ship: the ship's task force or base; 0 when none.
int16_t ShipPlace(const Location& unit) {
  // Keeps an invalid carrier id from indexing gShips.
  if (!IsShipId(unit.carryingShip)) return 0;
  const Ship& ship = gShips[unit.carryingShip];
  // The sum stands for whichever id is set and relies on the other being 0: base 0 and task force
  // FIRST_TF_ID + 3 give FIRST_TF_ID + 3.
  return static_cast<int16_t>(ship.baseId + ship.taskForceId);
}

// Design y of the column headers. The title sits 41 above it and the sort caption 20 above, so
// outside mode 2 they fall at 139, 160 and 180, just over the list top at 200.
int32_t ReferenceLine() { return gScreenMode == 2 ? -62 : 180; }

// Fills one line of the list. Here r is the index into the gathered ids, not the place on screen
// after sorting, and both button codes carry it so that the input loop can find the unit again.
void AddUnitRow(int16_t id, int32_t r) {
  const Location& unit = gLocations[id];
  const int32_t y = LIST_ROW_HEIGHT * r;
  AddScrollListText(LIST, COLUMNS[0].cellX, y, "%.20s",
                    unit.type >= 0 && unit.type < LOCATION_TYPE_SHORT_NAME_COUNT ? gLocationTypeShortNames[unit.type] : "");
  char name[FORMAT_LIMIT];
  FormatUnitNameLong(id, name);
  AddScrollListButton(LIST, ROW_ACTION_CODE + r, COLUMNS[1].cellX, y, 0, "%s", name);
  AddHint(ROW_ACTION_CODE + r, "Pick %.20s", unit.name);
  char attachment[FORMAT_LIMIT] = "";
  // When the computer plays both sides, an assigned unit shows its assignment instead of its
  // headquarters. An assignment that is not a location id leaves the cell empty.
  if (unit.aiAssignment >= 1 && gComputerSide == AI_PLAYS_BOTH) {
    if (IsLocationId(unit.aiAssignment)) FormatString(attachment, "%.20s", gLocations[unit.aiAssignment].name);
  } else {
    FormatUnitNameLong(unit.hq, attachment);
  }
  AddScrollListText(LIST, COLUMNS[2].cellX, y, "%s", attachment);
  AddScrollListText(LIST, COLUMNS[3].cellX, y, "%d", LoadCostAsItStands(id));
  AddScrollListText(LIST, COLUMNS[4].cellX, y, "%d", AssaultValueAsItStands(id));
  const int32_t code = ROW_ON_MAP_CODE + r;
  if (unit.carryingShip > 0) {
    const int16_t place = ShipPlace(unit);
    // Aboard a ship at a base the row has no go-to label; the go-to picks the base.
    if (place < FIRST_TF_ID) return;
    // Task forces are shown counted from FIRST_TF_ID, so id FIRST_TF_ID + 12 reads as 12.
    AddScrollListButton(LIST, code, COLUMNS[5].cellX, y, 0, "TF %.d", place - FIRST_TF_ID);
    AddHint(code, "Go to TF %d", place - FIRST_TF_ID);
    return;
  }
  const int16_t base = BaseAtLocationHex(id);
  if (IsBaseId(base)) {
    AddScrollListButton(LIST, code, COLUMNS[5].cellX, y, 0, "%.20s", gLocations[base].name);
    AddHint(code, "Go to %.20s", gLocations[base].name);
  } else {
    AddScrollListButton(LIST, code, COLUMNS[5].cellX, y, 0, "At %d , %d", unit.x, unit.y);
    AddHint(code, "Go to %.20s", "");
  }
}

// Rebuilds the whole screen from nothing: old lists and hints go first, and the layout is set
// before the positions that depend on it are worked out.
void DrawDisplay(const std::vector<int16_t>& rows, const ListSort& sort) {
  const int32_t ref = ReferenceLine();
  CloseScrollLists();
  SetScreenLayout(gScreenMode, DISPLAY_LAYOUT);
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 330, -1, "");
  RedrawMapView(gViewingSide);
  SelectTextColor(4);
  DrawFormattedText(DesignX(120), DesignY(ref - 41), "Display Ground Units");
  CreateLabelButton(HIDDEN_CLOSE_BUTTON, DesignX(435), DesignY(ref - 41), 0, "");
  DrawFormattedText(DesignX(120), DesignY(ref - 20), "Sort by:");
  DrawFormattedText(DesignX(600), DesignY(ref - 41), "GROUND UNITS");
  SelectFont(5);
  CreateHotkeyImageButton(ZOOM_IN_CODE, gMapViewport.right - 20, gMapViewport.bottom - 25, BACK_EXIT_IMAGE, 'z');
  AddHint(ZOOM_IN_CODE, "Zoom in the map currently at %d. (Z)%3340@", gMapZoomIndex);
  CreateHotkeyImageButton(ZOOM_OUT_CODE, gMapViewport.right - 20, gMapViewport.bottom - 50, BACK_EXIT_IMAGE, 'x');
  AddHint(ZOOM_OUT_CODE, "Unzoom in the map currently at %d. (X)%3341@", gMapZoomIndex);
  for (int32_t c = 0; c < static_cast<int32_t>(COLUMNS.size()); ++c)
    CreateLabelButton(FIRST_SORT_CODE + c, DesignX(COLUMNS[c].headerX), DesignY(ref), 0, "%s", COLUMNS[c].label);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(200), DesignX(675), DesignY(380)}, -1);
  for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r) AddUnitRow(rows[r], r);
  std::array<ListColumn, COLUMNS.size()> table{};
  // The sorter gets each column's screen x, built from the same left edge and cellX that placed
  // the cells. If the two differ, cells no longer match their column.
  for (size_t c = 0; c < COLUMNS.size(); ++c) table[c] = ListColumn{DesignX(LIST_LEFT) + COLUMNS[c].cellX, COLUMNS[c].kind};
  // Sorting works on the finished list, so it has to follow the loop that adds the rows. The
  // vector of ids keeps its order, and the row codes stay valid.
  SortListRows(table.data(), static_cast<int32_t>(table.size()), sort, LIST);
  ShowScrollListSelection(LIST, false);
  CreateButton(BACK_BUTTON, DesignX(650), DesignY(395), BACK_EXIT_IMAGE);
  DrawFormattedText(DesignX(670), DesignY(395), "Exit");
  AddHint(BACK_BUTTON, "Exit ground unit list");
  PresentScreen();
  SelectTextColor(4);
  // Cleared last, so the input loop does not draw again until something asks for it.
  gRedrawScreen = 0;
}

// The unit's place for a go-to, made the selection: its ship's task force, or the base
// in its hex.
int16_t SelectUnitPlace(int16_t id) {
  // Set even when no place is found, because ShowChosenPlace steps the other selections on from
  // this unit.
  gSelectedUnit = id;
  const Location& unit = gLocations[id];
  if (unit.carryingShip > 0) {
    const int16_t place = ShipPlace(unit);
    if (IsTaskForceId(place)) gSelectedTaskForce = place;
    return place;
  }
  const int16_t base = BaseAtLocationHex(id);
  if (IsBaseId(base)) gSelectedBase = base;
  // May be something other than a base id when the hex holds none; the screen tests the result
  // before moving the map.
  return base;
}

void OpenUnitDetail(int16_t id) {
  // The panel works on gPanelUnit, so it is set before the panel opens.
  gPanelUnit = id;
  StopSound(DETAIL_SOUND_SLOT);
  HideAllTextWindows();
  OpenScreenPanel(GROUND_UNIT_DETAIL_PANEL);
  // Puts the mode back to 1 whatever the panel left, so the redraw that follows uses the reference
  // line at 180.
  gScreenMode = 1;
}

// Centres the map on the chosen place, the view raised to clear the list, and moves
// the selections on to what stands with the unit.
int16_t ShowChosenPlace(int16_t place) {
  // The place must already be known to be a base or task force id, since it indexes gMapIcons
  // below.
  CenterMapOnLocation(place, 1);
  const MapIcon& icon = gMapIcons[place];
  const int32_t scale = GetZoomScale() / 4000;
  // Turns the offset into map units, smaller as the scale grows. With a zoom scale of 8000 and 40
  // of extra height it is (280 + 20) / 2 = 150. A scale under 4000 divides down to 0, so 1 is used
  // instead.
  const int32_t raise = (280 + gLayoutExtraHeight / 2) / (scale > 0 ? scale : 1);
  CentreMapOn(gViewingSide, true, icon.slotX, icon.slotY - raise, 0);
  // These three steps replace the task force and base that SelectUnitPlace stored, so the base
  // returned can differ from the place that was centred.
  gSelectedTaskForce = NextActiveTaskForce(gSelectedUnit);
  gSelectedAirGroup = NextAirGroupMatching(gSelectedUnit);
  gSelectedBase = NextBaseOfSide(gSelectedUnit);
  return gSelectedBase;
}
}  // namespace

int16_t DisplayGroundUnitsScreen() {
  gRedrawScreen = 1;
  InvalidateMapPicture();
  gScreenMode = 1;
  // Taken once for the life of the screen. Visits to the detail panel do not gather it again, so
  // every row code keeps its meaning.
  const std::vector<int16_t> rows = GatherUnits();
  ResetScrollListView(LIST);
  ListSort sort{NO_SORT_COLUMN, 0};
  int16_t result = 0;
  const int32_t count = static_cast<int32_t>(rows.size());
  while (gMainWindow) {
    if (gRedrawScreen) DrawDisplay(rows, sort);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON || code == HIDDEN_CLOSE_BUTTON) break;
    // With no units the count is 0, and neither row range matches any code.
    if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + count) {
      OpenUnitDetail(rows[code - ROW_ACTION_CODE]);
      gRedrawScreen = 1;
    } else if (code >= ROW_ON_MAP_CODE && code < ROW_ON_MAP_CODE + count) {
      result = SelectUnitPlace(rows[code - ROW_ON_MAP_CODE]);
      // Ends the loop at the check below, with the chosen place kept in result.
      gExitAllWindows = 1;
      gRedrawScreen = 1;
    } else if (code >= FIRST_SORT_CODE && code <= FIRST_SORT_CODE + 9) {
      ClickSortColumn(sort, code - FIRST_SORT_CODE);
    } else if (code == ZOOM_IN_CODE || code == ZOOM_OUT_CODE) {
      if (code == ZOOM_IN_CODE) {
        ZoomMapIn(1);
      } else {
        ZoomMapOut(1);
      }
      gRedrawScreen = 1;
    } else if (code == CLOSE_AND_EXIT_CODE) {
      break;
    } else if (code == START_CODE) {
      // Leaves without a place, so the map is not moved.
      result = 0;
      gExitAllWindows = 1;
    } else {
      // The idle map handling, redraws and layout modes of every modal screen.
      ModalScreenState defaults{sort, 0};
      HandleModalCode(defaults, code, 0);
    }
    if (gExitAllWindows == 1) break;
  }
  // Reached by every way out of the loop, and before the map is centred on a chosen place.
  EndModalScreen(ModalScreenState{sort, 0});
  if (IsTaskForceId(result) || IsBaseId(result)) return ShowChosenPlace(result);
  return result;
}
