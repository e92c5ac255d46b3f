/*
 * Lists the ground units of the side in view in a scroll list with sort headers, kind filters,
 * replacement buttons and a side box on the place shown. Each draw refills gUnitListIds, and the
 * row buttons carry their index in that array, so the handler finds the clicked unit by the same
 * index. gUnitListAll chooses between one hex and the whole map, which also decides the filter
 * array and the last column, while gUnitListSameHq narrows the rows to one headquarters. The
 * handler changes these flags, the sort or the filters, and the next draw reads them again.
 */
#include "screens/units/ground_unit_list.h"

#include <array>
#include <string>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/task_force_list.h"
#include "screens/hover_hints.h"
#include "screens/list_panel_state.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "screens/value_column.h"
#include "screens/units/base_detail.h"
#include "screens/units/base_tallies.h"
#include "screens/units/list_panel_parts.h"
#include "screens/units/screen_background.h"
#include "world/base_queries.h"
#include "world/cargo_capacity.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/world_constants.h"
#include "world/world_upkeep.h"

// The value 1 selects the all-units mode; any other value reads as the hex mode.
uint8_t gUnitListAll = 0;
uint8_t gUnitListSameHq = 0;
// An index into HEADERS, so the list starts sorted by name.
int32_t gUnitListSortColumn = 1;
int32_t gUnitListSortDescending = 0;

namespace {

constexpr int32_t GROUND_UNIT_LIST_PANEL = 10;
constexpr int32_t GROUND_UNIT_DETAIL_PANEL = 9;
constexpr int32_t LIST = 0;
constexpr int32_t POSITION_SLOT = 3;
constexpr int32_t PLAIN = 4;
constexpr int32_t KIND_FILTERS = 5;
// Drawing the filters and testing a click on them both take this code together with KIND_FILTERS,
// so the two calls must keep using the same pair.
constexpr int32_t ALL_KINDS_CODE = 63;
// The two replacement codes are compared after the kind filters have had their turn at a click, so
// they must stay clear of the filters' codes.
constexpr int32_t ALLOW_REPLACEMENTS_CODE = 71;
constexpr int32_t NO_REPLACEMENTS_CODE = 72;
constexpr int32_t COLUMNS = 7;
// Columns 0 to 4 appear in both modes. Columns 5 and 6 are alternatives for the last place, yet
// keep separate indexes because one sorts as text and the other as a number.
constexpr int32_t LOCATION_COLUMN = 5;
constexpr int32_t SUPPLY_COLUMN = 6;
// Ids run from 1 to this value, so the id array of 7000 entries has room even if every unit passes
// the filters, and GatherRows needs no bound check.
constexpr int16_t LAST_UNIT_ID = 6999;
constexpr int32_t LIST_LEFT = 50;
constexpr int32_t LIST_TOP = 150;
constexpr int32_t LIST_RIGHT = 600;
constexpr int32_t LIST_BOTTOM = 402;
constexpr int32_t BACK_EXIT_Y = 328;
constexpr int32_t BOX_X = 570;
constexpr int32_t TITLE_X = 25;

struct Header {
  const char* label;
  int32_t x;
  const char* hint;
};
// The last two headers share x 450 because a draw shows one of them, never both.
constexpr std::array<Header, COLUMNS> HEADERS = {{
    {"Type", 25, "Sort by type"},
    {"Name", 65, "Sort by name"},
    {"Attached to", 200, "Sort by attached to"},
    {"Load cost", 340, "Sort by load cost"},
    {"Assault", 395, "Sort by assault"},
    {"Location", 450, "Sort by location"},
    {"Supplies", 450, "Sort by supplies"},
}};
// Offsets from the list's left edge, not from the panel. CellText takes a column's width from the
// entry after it, so the first six must stay in rising order.
constexpr std::array<int32_t, COLUMNS> CELL_X = {20, 60, 195, 345, 395, 445, 450};
constexpr std::array<int32_t, COLUMNS> CELL_KIND = {SORT_TEXT,    SORT_TEXT, SORT_TEXT,   SORT_INTEGER,
                                                   SORT_INTEGER, SORT_TEXT, SORT_INTEGER};

// One entry more than KIND_FILTERS, for the leading "All Units". The x of that first entry also
// sets where the title has to stop.
constexpr std::array<KindFilter, KIND_FILTERS + 1> FILTERS = {{
    {"All Units", "Show all units", 250},
    {"HQ Units", "Show HQs", 300},
    {"Infantry", "Show Infantry", 350},
    {"Armor", "Show Armor", 400},
    {"Artillery", "Show Artillery", 450},
    {"Engineers", "Show Engineers", 500},
}};

// Maps a row index to a unit id. Entries at or past gUnitListCount are left over from earlier
// draws and mean nothing.
std::array<int16_t, LAST_UNIT_ID + 1> gUnitListIds{};
int16_t gUnitListCount = 0;

// Follows the acting side and turns any value but 1 into 0, which the title treats as Japanese.
// The rows themselves are chosen by gViewingSide.
int32_t ListSide() { return gAiActingSide == 1 ? 1 : 0; }
bool AllUnitsMode() { return gUnitListAll == 1; }
// Hands out the live array, so a click changes the mode's own filters and the other mode keeps its
// choice.
uint8_t* ModeFilters() { return AllUnitsMode() ? gUnitListFilterAll : gUnitListFilterHex; }
// The column the mode shows last: the place in the all-units mode, supplies otherwise.
int32_t LastColumn() { return AllUnitsMode() ? LOCATION_COLUMN : SUPPLY_COLUMN; }
// Image buttons in the list take a screen x, while list texts take the plain CELL_X offset; mixing
// the two would shift a cell by the list's left edge.
int32_t CellX(int32_t column) { return DesignX(LIST_LEFT + CELL_X[column]); }

// A cell's text cut to its column's room: up to the next column, or to the scroll bar for
// the last, less the gap. The columns were laid out for narrower letters than this font's
// and fill the list already, so a long name is cut rather than run into the next column.
std::string CellText(int32_t column, const char* text) {
  // For the name column this gives 195 - 60 = 135 less the gap. The location column has no
  // neighbour, so its room is 550 - 445 = 105 less the scroll bar and the gap.
  const int32_t next = column < LOCATION_COLUMN ? CELL_X[column + 1] : LIST_RIGHT - LIST_LEFT - SCROLL_BAR_WIDTH;
  return CutTextToWidth(text, next - CELL_X[column] - COLUMN_GAP);
}

// Read afresh from gPanelUnit at each call. Picking a row changes gPanelUnit, but in the
// same-headquarters mode the picked unit has the same HQ as the others, so the list stays as it
// was.
int16_t HqOfPanelUnit() { return IsLocationRow(gPanelUnit) ? gLocations[gPanelUnit].hq : 0; }

// The hex the hex mode lists: the base panel's base, else the hex picked on the map.
void ListHex(int32_t& x, int32_t& y) {
  // The panel's base takes precedence over the picked hex, here as in PlaceText and DrawSideBox,
  // so title, box and rows speak of the same place.
  if (IsLocationId(gPanelBase)) {
    x = gLocations[gPanelBase].x;
    y = gLocations[gPanelBase].y;
  } else {
    x = gSelectedHexX;
    y = gSelectedHexY;
  }
}

bool InListHex(const Location& place) {
  if (AllUnitsMode()) return true;
  int32_t x = 0, y = 0;
  ListHex(x, y);
  return place.x == x && place.y == y;
}

// Rebuilds the list in rising id order. A unit must pass every test: headquarters, active devices,
// arrival, side, kind, visibility in lists and hex. The headquarters test comes on top of the hex
// test rather than replacing it, so a list of one headquarters spans the map only while the
// all-units mode is on.
void GatherRows() {
  gUnitListCount = 0;
  for (int16_t id = 1; id <= LAST_UNIT_ID; ++id) {
    const Location& place = gLocations[id];
    // An arrivalTurn of 1 or more marks a unit still to come, which is left out here though
    // SetReplacements does reach it.
    if (!IsInSelectedUnitHq(id) || !HasActiveDevices(id) || place.arrivalTurn >= 1 ||
        place.side != gViewingSide || !PassesUnitListFilter(place.type) || !IsShownInLists(id) || !InListHex(place))
      continue;
    gUnitListIds[gUnitListCount++] = id;
  }
}

// "Hex x, y" or the base's name: what the hex mode's title and side box name.
void PlaceText(char* out) {
  // The caller's buffer must hold FORMAT_LIMIT characters, as those of the title and the side box
  // do.
  if (IsLocationId(gPanelBase)) {
    FormatShownUnitName(static_cast<int16_t>(gPanelBase), out);
  } else {
    FormatString(out, "Hex %d, %d", gSelectedHexX, gSelectedHexY);
  }
}

void DrawTitleAndFilters(int32_t ox, int32_t oy) {
  SelectTextColor(PLAIN);
  DrawKindFilters(FILTERS.data(), KIND_FILTERS, ModeFilters(), ListSide(), ALL_KINDS_CODE, ox, oy + 11,
                  HandleGroundUnitListScreen);
  const bool japanese = ListSide() == 0;
  char title[FORMAT_LIMIT];
  // Tested before the all-units mode because both flags can be set together, and then the
  // headquarters is the better title.
  if (gUnitListSameHq == 1) {
    const int16_t hq = HqOfPanelUnit();
    FormatString(title, "Ground Units of %.20s", IsLocationRow(hq) ? gLocations[hq].name : "");
  } else if (AllUnitsMode()) {
    FormatString(title, "%s", japanese ? "All Japanese Ground Units" : "All Allied Ground Units");
  } else {
    char place[FORMAT_LIMIT];
    PlaceText(place);
    FormatString(title, japanese ? "Japanese Ground Units at %s" : "Allied Ground Units at %s", place);
  }
  // A long base name would carry the title into the filters; the side box names the
  // place in full.
  DrawFormattedText(ox + TITLE_X, oy + 11, "%s", CutTextToWidth(title, FILTERS[0].x - TITLE_X - COLUMN_GAP).c_str());
}

void DrawReplacementButtons(int32_t ox, int32_t oy) {
  constexpr const char* HINT = "Toggle replacements for units on this list";
  const int32_t end = AddLabelledImageButton(ALLOW_REPLACEMENTS_CODE, ox + 10, oy + BACK_EXIT_Y,
                                             HandleGroundUnitListScreen, HINT,
                                             "Allow replacements for units on this list");
  // The first label runs under the second button in this font: that one stands past it.
  AddLabelledImageButton(NO_REPLACEMENTS_CODE, ValueX(ox + 220, end), oy + BACK_EXIT_Y, HandleGroundUnitListScreen,
                         HINT, "No replacements for units on this list");
}

void DrawSideBox(int32_t ox, int32_t oy) {
  // The all-units list has no single place to describe.
  if (AllUnitsMode()) return;
  const int32_t x = ox + BOX_X;
  char place[FORMAT_LIMIT];
  PlaceText(place);
  SelectTextColor(PLAIN);
  DrawFormattedText(x, oy + 11, "%s", place);
  HexForces forces;
  const Location* fortified = nullptr;
  bool building = false;
  // Without a base, the fort level comes from a unit of the acting side found in the picked hex,
  // and the tally starts from that same unit. With a base, both come from the base's own record.
  if (!IsLocationId(gPanelBase)) {
    const int16_t unit = FindUnitInHex(gSelectedHexX, gSelectedHexY, gAiActingSide);
    fortified = &gLocations[unit];
    // Any non-zero progress counts as building here, whereas the base branch asks for a positive
    // one.
    building = fortified->fortProgress != 0;
    forces = TallyHexForcesAt(unit);
  } else {
    fortified = &gLocations[gPanelBase];
    building = fortified->fortProgress > 0;
    forces = TallyHexForcesAround(static_cast<int16_t>(gPanelBase));
  }
  if (building) {
    DrawFormattedText(x, oy + 33, "Fortifications (%d) Building", fortified->forts);
  } else {
    DrawFormattedText(x, oy + 33, "Fortifications (%d)", fortified->forts);
  }
  DrawFormattedText(x, oy + 44, "Engineers:  %u", static_cast<uint32_t>(forces.engineers));
  DrawFormattedText(x, oy + 55, "Engineer Vehicles:  %u", static_cast<uint32_t>(forces.engineerVehicles));
  DrawFormattedText(x, oy + 66, "Infantry: %d", forces.infantry);
  DrawFormattedText(x, oy + 77, "Vehicles: %d", forces.vehicles);
  DrawFormattedText(x, oy + 88, "Guns: %d", forces.guns);
  DrawFormattedText(x, oy + 99, "Second Line Troops: %d", forces.secondLine);
  DrawFormattedText(x, oy + 110, "Assault Strength: %d", forces.assault);
  // With no base shown the supply lines read the empty record 0.
  const Location& base = gLocations[IsLocationId(gPanelBase) ? gPanelBase : 0];
  DrawFormattedText(x, oy + 132, "Supplies:  ");
  // The colour is meant for the supply figure alone, so the plain colour is selected again
  // straight after it; otherwise the lines below would take it over.
  SelectSupplyColour(base.supply, base.suppliesRequired);
  DrawFormattedTextAtCursor("%u", static_cast<uint32_t>(base.supply));
  SelectTextColor(PLAIN);
  DrawFormattedText(x, oy + 143, "Supplies Required:  ");
  DrawFormattedTextAtCursor("%u", static_cast<uint32_t>(base.suppliesRequired));
  // The garrison line compares against a base, so it gets the assault strength already tallied
  // above and is left out for a bare hex.
  if (IsLocationId(gPanelBase)) DrawGarrisonLine(x, oy + 165, static_cast<int16_t>(gPanelBase), forces.assault);
}

void DrawHeaders(int32_t ox, int32_t oy) {
  SelectFont(5);
  // Draws the five columns common to both modes. A header's code is FIRST_SORT_CODE plus its
  // column index, which is how a click names the column to sort by.
  for (int32_t column = 0; column < LOCATION_COLUMN; ++column) {
    CreateCallbackLabelButton(FIRST_SORT_CODE + column, ox + HEADERS[column].x, oy + 30, 0,
                              HandleGroundUnitListScreen, "%s", HEADERS[column].label);
    AddHint(FIRST_SORT_CODE + column, "%s", HEADERS[column].hint);
  }
  // The last header keeps the code of its real column, 5 or 6, so sorting uses the right cell kind
  // although both stand in the same spot.
  const Header& last = HEADERS[LastColumn()];
  CreateCallbackLabelButton(FIRST_SORT_CODE + LastColumn(), ox + last.x, oy + 30, 0, HandleGroundUnitListScreen, "%s",
                            last.label);
  AddHint(FIRST_SORT_CODE + LastColumn(), "%s", last.hint);
}

// Tries three places in turn: the task force of the carrying ship, the base in the unit's hex,
// then the bare coordinates. The ship comes first because a unit aboard is found by its ship and
// not by its own hex.
void AddLocationCell(int32_t row, int16_t unit, int32_t y) {
  const Location& place = gLocations[unit];
  const int32_t code = ROW_ON_MAP_CODE + row;
  char label[FORMAT_LIMIT];
  char hint[FORMAT_LIMIT];
  if (place.carryingShip >= 1) {
    // A ship number outside the ship table leaves the cell empty instead of indexing past the
    // table.
    if (!IsShipId(place.carryingShip)) return;
    const Ship& ship = gShips[place.carryingShip];
    // Adding the two fields yields whichever one is set when the other is zero. A sum below
    // FIRST_TF_ID names no task force, so the row then gets no location button.
    const int32_t where = ship.baseId + ship.taskForceId;
    if (where < FIRST_TF_ID) return;
    // The remainder turns the id into the number shown: FIRST_TF_ID + 12 reads "TF 12".
    FormatString(label, "TF %.d", where % FIRST_TF_ID);
    FormatString(hint, "Go to TF %d", where % FIRST_TF_ID);
  } else if (const int16_t base = BaseAtLocationHex(unit); IsBaseId(base)) {
    FormatString(label, "%.20s", gLocations[base].name);
    FormatString(hint, "Go to %.20s", gLocations[base].name);
  } else {
    FormatString(label, "at %d , %d", place.x, place.y);
    FormatString(hint, "Go to %.20s", place.name);
  }
  // The code carries the row index, which the handler passes through gUnitListIds to GoToUnit.
  AddScrollListImageButton(LIST, code, CellX(LOCATION_COLUMN), y, 0, HandleGroundUnitListScreen, "%s",
                           CellText(LOCATION_COLUMN, label).c_str());
  AddHint(code, "%s", hint);
}

void AddRow(int32_t row) {
  const int16_t unit = gUnitListIds[row];
  const Location& place = gLocations[unit];
  // Offset from the top of the list, so a row's height on screen depends on the order of adding
  // until the sort is applied.
  const int32_t y = LIST_ROW_HEIGHT * row;
  SelectTextColor(PLAIN);
  // The type is checked against the table's size before it is used as an index; a type outside it
  // shows an empty cell.
  AddScrollListText(LIST, CELL_X[0], y, "%s",
                    place.type >= 0 && place.type < LOCATION_TYPE_SHORT_NAME_COUNT ? gLocationTypeShortNames[place.type]
                                                                                    : "");
  char name[FORMAT_LIMIT];
  FormatUnitNameLong(unit, name);
  AddScrollListImageButton(LIST, ROW_ACTION_CODE + row, CellX(1), y, 0, HandleGroundUnitListScreen, "%s",
                           CellText(1, name).c_str());
  AddHint(ROW_ACTION_CODE + row, "Pick %.20s", place.name);
  char hq[FORMAT_LIMIT] = "";
  // When the computer plays both sides, a unit's AI assignment is shown in place of its
  // headquarters. With no assignment, or one that is no valid row, the real headquarters is shown,
  // and with neither the cell stays empty.
  if (place.aiAssignment >= 1 && gComputerSide == AI_PLAYS_BOTH && IsLocationRow(place.aiAssignment)) {
    FormatString(hq, "%.20s", gLocations[place.aiAssignment].name);
  } else if (IsLocationId(place.hq)) {
    FormatUnitNameLong(place.hq, hq);
  }
  AddScrollListText(LIST, CELL_X[2], y, "%s", CellText(2, hq).c_str());
  AddScrollListText(LIST, CELL_X[3], y, "%d", LoadCostAsItStands(unit));
  AddScrollListText(LIST, CELL_X[4], y, "%d", AssaultValueAsItStands(unit));
  if (AllUnitsMode()) {
    AddLocationCell(row, unit, y);
  } else {
    AddScrollListText(LIST, CELL_X[SUPPLY_COLUMN], y, "%d", place.supply);
  }
}

// Replacements for every unit of the player's side the list stands for: its kinds and
// HQ, and in the hex mode its hex, arrived or not. The hex is the one the list shows
// (the base's while a base is shown), not the hex last picked on the map: the buttons
// promise "units on this list", and the picked hex may lie anywhere.
void SetReplacements(uint8_t none) {
  // Fetched once before the loop, since the hex cannot change during it; the all-units mode
  // ignores the result.
  int32_t x = 0, y = 0;
  ListHex(x, y);
  for (int16_t id = 1; id <= LAST_UNIT_ID; ++id) {
    Location& place = gLocations[id];
    // Goes by the acting side, so an order never touches the other side's units even if that side
    // is in view.
    if (place.side != gAiActingSide || !PassesUnitListFilter(place.type)) continue;
    // Here the headquarters test replaces the hex test: with the flag set, units of that
    // headquarters are changed wherever they stand.
    if (gUnitListSameHq == 1) {
      if (place.hq != HqOfPanelUnit()) continue;
    } else if (!AllUnitsMode() && (place.x != x || place.y != y)) {
      continue;
    }
    // The flag is negative: 0 lets replacements come, 1 stops them.
    place.noReplacements = none;
  }
  ShowMessageBox(true, none == 0 ? "All units on list have had replacements turned on"
                                 : "All units on list have had replacements turned off");
}

// Points every selection at the unit and its place, then shows that place on the map. The panels
// are parked before the map moves and restored last, once the whole selection is in place.
void GoToUnit(int16_t unit) {
  gSelectedUnit = unit;
  gPanelUnit = unit;
  ParkOpenPanels();
  const int16_t base = BaseAtLocationHex(unit);
  // ListHex and the side box read gPanelBase first, so this also moves the hex mode's list to the
  // unit's place.
  gPanelBase = base;
  gSelectedBase = base;
  // A unit in no base's hex is shown where it stands.
  CenterMapOnLocation(IsBaseId(base) ? base : unit, 1);
  // The air group and task force selections are taken from the same base, so none is left pointing
  // at the place shown before.
  gSelectedAirGroup = NextAirGroupAtPlace(base);
  gSelectedTaskForce = NextTaskForce(base);
  RestoreParkedPanels();
}

}  // namespace

bool PassesUnitListFilter(int16_t type) { return PassesGroundKindFilter(ModeFilters(), ListSide(), type); }

bool IsInSelectedUnitHq(int16_t unit) {
  // With the flag off the id is not looked up at all, so any id passes.
  if (gUnitListSameHq == 0) return true;
  return IsLocationRow(unit) && gLocations[unit].hq == HqOfPanelUnit();
}

void DrawGroundUnitListScreen(int32_t panel, int32_t) {
  // Does nothing while another panel is on top, which also leaves gUnitListIds and its count as
  // they were.
  if (!IsTopScreenPanel(GROUND_UNIT_LIST_PANEL)) return;
  // The map's listing of the picked hex is left to the map: a rule reads it, and drawing
  // this list must not change what a rule sees.
  GatherRows();
  int32_t ox = 0;
  int32_t oy = 0;
  BeginPanelDraw(panel, ox, oy);
  ResetScrollListView(LIST);
  CloseScrollLists();
  SelectTextColor(PLAIN);
  DrawTitleAndFilters(ox, oy);
  DrawReplacementButtons(ox, oy);
  DrawSideBox(ox, oy);
  DrawHeaders(ox, oy);
  // The list must be open before the first AddRow, and the old one is closed above, so a redraw
  // does not add its rows to the previous ones.
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(LIST_RIGHT), DesignY(LIST_BOTTOM)}, -1);
  for (int32_t row = 0; row < gUnitListCount; ++row) AddRow(row);
  // Sorting comes after the last row. It does not touch gUnitListIds, which stays in id order; the
  // buttons still find their units because their codes hold the array index.
  FinishListPanel(CELL_X.data(), CELL_KIND.data(), COLUMNS, LIST_LEFT,
                  ListSort{gUnitListSortColumn, gUnitListSortDescending}, POSITION_SLOT, ox, oy,
                  HandleGroundUnitListScreen);
}

void HandleGroundUnitListScreen(int32_t code) {
  // Of the two last headers only the one the mode shows sorts.
  const int32_t hidden = FIRST_SORT_CODE + (AllUnitsMode() ? SUPPLY_COLUMN : LOCATION_COLUMN);
  if (code == hidden) return;
  // A working copy that HandlePanelCode can change through the screen state. It is written back in
  // the Handled case alone.
  ListSort sort{gUnitListSortColumn, gUnitListSortDescending};
  const PanelScreenState screen{GROUND_UNIT_LIST_PANEL, &sort, FIRST_SORT_CODE + SUPPLY_COLUMN, nullptr, 0,
                                ListSide(), gUnitListCount};
  int32_t row = -1;
  switch (HandlePanelCode(screen, code, &row)) {
    case PanelCode::Handled:
      gUnitListSortColumn = sort.column;
      gUnitListSortDescending = sort.direction;
      // Leaving by Back ends the same-headquarters mode, so the next opening does not inherit it.
      if (code == BACK_BUTTON) gUnitListSameHq = 0;
      break;
    case PanelCode::RowAction:
      gPanelUnit = gUnitListIds[row];
      // While a unit is being picked for a task force, the click just records it in gPanelUnit and
      // no detail panel opens.
      if (gTaskForcePickMode != 1) OpenScreenPanel(GROUND_UNIT_DETAIL_PANEL);
      break;
    case PanelCode::RowOnMap:
      GoToUnit(gUnitListIds[row]);
      break;
    case PanelCode::Own:
      // The empty branch is deliberate: ClickKindFilter has already changed the filter, and
      // control goes on to the redraw below. A code that nobody knows returns before it.
      if (ClickKindFilter(ModeFilters(), ListSide(), code, ALL_KINDS_CODE, KIND_FILTERS)) {
      } else if (code == ALLOW_REPLACEMENTS_CODE) {
        SetReplacements(0);
      } else if (code == NO_REPLACEMENTS_CODE) {
        SetReplacements(1);
      } else {
        return;
      }
      gRedrawScreen = 1;
      break;
    case PanelCode::Ignored:
      break;
  }
}
