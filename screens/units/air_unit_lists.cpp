/*
 * Draws three air group lists (land-based groups, groups aboard ships, groups at one base) and
 * carries out their clicks. A draw gathers the ids that pass OnList into a row array, turns them
 * into texts, fits the columns, and adds buttons whose codes carry the row number. The handlers
 * turn such a code back into a group through the same array, so a list must be drawn before its
 * rows can be picked. The land and naval lists share one array, one sort state and gAirListKind;
 * the base list has its own. Whole-list orders skip the array and test the groups again.
 */
#include "screens/units/air_unit_lists.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "ai/operations/computer_air_mission.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/task_force_list.h"
#include "screens/hover_hints.h"
#include "screens/list_panel_state.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "screens/units/screen_background.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/world_constants.h"

// Indexed by filter number, with the all-types entry at 0. DrawAircraftKindFilters reads every
// entry up to and including AIRCRAFT_KIND_FILTERS, hence the extra one in the size.
const AircraftKindFilterText gAircraftKindFilterTexts[AIRCRAFT_KIND_FILTERS + 1] = {
    {"All Types", "Show All Air Types"},    {"F", "Show fighters"},         {"FB", "Show fighter-bombers"},
    {"NF", "Show night fighters"},          {"DB", "Show dive bombers"},    {"LB", "Show level bombers"},
    {"RC", "Show recon aircraft"},          {"TR", "Show transports"},      {"PA", "Show patrol aircraft"},
    {"FP", "Show float planes"},            {"FF", "Show float fighters"},  {"TB", "Show torpedo bombers"},
};

// Pairs the shared labels and hints with the caller's x positions, so that lists with different
// layouts use the same filter texts. The x array needs AIRCRAFT_KIND_FILTERS + 1 entries, the
// first for "All Types".
void DrawAircraftKindFilters(const uint8_t* table, int32_t side, int32_t allCode, const int32_t* x, int32_t x0,
                             int32_t y, int32_t after, ButtonCallback handler) {
  std::array<KindFilter, AIRCRAFT_KIND_FILTERS + 1> filters{};
  for (int32_t k = 0; k <= AIRCRAFT_KIND_FILTERS; ++k)
    filters[k] = {gAircraftKindFilterTexts[k].label, gAircraftKindFilterTexts[k].hint, x[k]};
  DrawKindFilters(filters.data(), AIRCRAFT_KIND_FILTERS, table, side, allCode, x0, y, handler, after);
}

// 1 for the naval list; other values count as land. DrawAirUnitListScreen sets it, and the click
// handler and the title read it afterwards.
int32_t gAirListKind = 0;
// Sort state of the land and naval lists together: a column chosen on one also orders the other.
// The column counts from 0 in the order of COLUMN_TABLE.
int32_t gAirListSortColumn = 0;
int32_t gAirListSortDescending = 0;
int32_t gAirBaseListSortColumn = 0;
int32_t gAirBaseListSortDescending = 0;

namespace {

constexpr int32_t LAND_LIST_PANEL = 12;
constexpr int32_t NAVAL_LIST_PANEL = 13;
constexpr int32_t BASE_LIST_PANEL = 14;
constexpr int32_t AIR_GROUP_DETAIL_PANEL = 11;
constexpr int32_t PANEL_BACKGROUND = 5;
constexpr int32_t LIST = 0;
constexpr int32_t AIR_LIST_SCREEN_MODE = 4;
constexpr int32_t KIND_GROUPS = AIRCRAFT_KIND_FILTERS;
constexpr int32_t ALL_TYPES_CODE = 63;
// COLUMN_TABLE, the row texts and the sort codes all share this count. With 11 columns the sort
// codes run from FIRST_SORT_CODE to FIRST_SORT_CODE + 10.
constexpr int32_t COLUMNS = 11;
constexpr int32_t LOCATION_COLUMN = 10;
constexpr int32_t LIST_LEFT = 50;
constexpr int32_t LIST_TOP = 164;
constexpr int32_t LIST_RIGHT = 735;
constexpr int32_t LIST_BOTTOM = 402;
constexpr int32_t TITLE_Y = 10;
constexpr int32_t FILTER_Y = 27;
constexpr int32_t HEADER_Y = 48;
constexpr int32_t FIRST_ACTION_Y = 314;
constexpr int32_t SECOND_ACTION_Y = 328;
// A sweep at this search percent or above is listed as "LR CAP" instead of "Sweep".
constexpr int32_t LONG_RANGE_CAP_LEVEL = 100;

// These codes start right after the filter buttons: 63 for "All Types" plus 11 kinds ends at 74,
// so 75 is the first free one. Another kind filter would run into them.
enum ListCode : int32_t {
  ALLOW_REPLACEMENTS = 75,
  NO_REPLACEMENTS = 76,
  ALLOW_UPGRADES = 77,
  NO_UPGRADES = 78,
  STAND_DOWN = 79,
  REACTIVATE = 80,
};

// The filters' x from the panel's left edge ("All Types" first).
constexpr std::array<int32_t, KIND_GROUPS + 1> KIND_FILTER_X = {50, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300};

// The x counts from the list's left edge, not the panel's. The kind tells the sort whether to
// compare texts or numbers; as text, "10" would come before "9".
struct Column {
  const char* header;
  const char* hint;
  int32_t x;
  int32_t kind;
};
// The order must match the texts that TextsOfRow fills in, since headers, cells and sorting all
// use the same column index.
constexpr std::array<Column, COLUMNS> COLUMN_TABLE = {{
    {"Unit Name", "Sort by unit name", 20, SORT_TEXT},
    {"Aircraft Model", "Sort by aircraft model", 146, SORT_TEXT},
    {"Ready", "Sort by ready", 245, SORT_INTEGER},
    {"Damaged", "Sort by damaged", 285, SORT_INTEGER},
    {"Reserve", "Sort by reserve", 335, SORT_INTEGER},
    {"Exp", "Sort by experience", 375, SORT_INTEGER},
    {"Fat", "Sort by fatigue", 415, SORT_INTEGER},
    {"Morale", "Sort by morale", 455, SORT_INTEGER},
    {"Mission", "Sort by mission", 495, SORT_TEXT},
    {"Patrol", "Sort by patrol", 540, SORT_INTEGER},
    {"Location", "Sort by location", 575, SORT_TEXT},
}};

// Indexed directly by a group's mission number, so the order is fixed by the mission values.
// MissionShortName checks the range first.
constexpr std::array<const char*, 16> MISSION_SHORT_NAMES = {
    "None",  "Airfield", "Port",  "Naval", "Ground", "Sweep", "Escort", "Recon",
    "Search", "ASW",     "Supply", "Troop", "Train", "City",  "Kamikaze", "A-Bomb"};

// Which of the three lists a pass works on.
enum class AirList { Land, Naval, AtBase };

// Only the first count entries are valid. Gathering resets the count but leaves older ids behind
// it.
struct Rows {
  std::array<int16_t, MAX_AIR_GROUPS> groups{};
  int32_t count = 0;
};
// Drawing either panel replaces these rows, and the click handler looks up the row number of a
// button code here.
Rows gUnitListRows;  // panels 12 and 13
Rows gBaseListRows;  // panel 14

// Picks the side's half of the filter flags from gAiActingSide. The groups themselves are matched
// against gViewingSide in OnList.
int32_t ListSide() { return gAiActingSide == SIDE_ALLIED ? 1 : 0; }

// Returns the stored table itself, not a copy, because a filter click is applied through this
// pointer and has to last until the next draw.
uint8_t* FiltersOf(AirList list) {
  if (list == AirList::AtBase) return gAirBaseListFilter;
  return gAirListFilter[list == AirList::Naval ? 1 : 0];
}

// The all-types flag at index 0 overrides the single kinds. A kind that belongs to no filter group
// is therefore shown only while that flag is set.
bool KindShown(AirList list, int32_t kind) {
  uint8_t* filters = FiltersOf(list);
  const int32_t side = ListSide();
  if (FilterFlag(filters, side, 0) == 1) return true;
  const int32_t group = AircraftKindFilterOf(kind);
  return group != 0 && FilterFlag(filters, side, group) == 1;
}

// A group aboard a ship stores SHIP_ID_BASE plus the ship's id as its location: SHIP_ID_BASE + 123
// gives ship 123. A result outside the ship ids gives 0, which callers take as not aboard.
int16_t ShipOf(const AirGroup& group) {
  const int32_t ship = group.locationId - SHIP_ID_BASE;
  return IsShipId(ship) ? static_cast<int16_t>(ship) : 0;
}

// The tests that fill a list; the whole-list orders walk the groups with the same.
bool OnList(AirList list, int16_t id) {
  const AirGroup& group = gAirGroups[id];
  // Groups with an arrival turn of 1 or more stay off all three lists, and so out of reach of the
  // whole-list orders.
  if (group.arrivalTurn >= 1 || group.side != gViewingSide) return false;
  // A group without a known aircraft type is dropped here. TextsOfRow relies on this, as it
  // indexes gAircraftTypes with the group's type without a test of its own.
  const AircraftType* type = group.aircraftType != 0 ? FindAircraftType(group.aircraftType) : nullptr;
  if (type == nullptr || !KindShown(list, type->kind)) return false;
  // The base list returns before the headquarters test below, so the same-headquarters filter has
  // no effect on it.
  if (list == AirList::AtBase) return group.locationId > 0 && group.locationId < SHIP_ID_BASE &&
                                        group.locationId == gPanelBase;
  if (!IsAirGroupOfShownHq(id)) return false;
  if (list == AirList::Land) return group.locationId > 0 && group.locationId <= SHIP_ID_BASE;
  const int16_t ship = ShipOf(group);
  // A group aboard a ship that still has an arrival turn is left out, even when the group's own
  // arrival turn is past.
  return ship != 0 && gShips[ship].arrivalTurn < 1;
}

Rows& RowsOf(AirList list) { return list == AirList::AtBase ? gBaseListRows : gUnitListRows; }

// Ids start at 1, so at most MAX_AIR_GROUPS - 1 rows are stored and the array cannot overflow.
// Rows come out in id order; sorting happens later, in the scroll list.
void GatherRows(AirList list) {
  Rows& rows = RowsOf(list);
  rows.count = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id)
    if (OnList(list, id)) rows.groups[rows.count++] = id;
}

AirList CurrentUnitList() { return gAirListKind == 1 ? AirList::Naval : AirList::Land; }

// The long-range case is tested before the table, as it shares its mission number with the plain
// sweep. A mission outside the table gives an empty text.
const char* MissionShortName(const AirGroup& group) {
  if (group.mission == AIR_MISSION_SWEEP && group.searchPercent >= LONG_RANGE_CAP_LEVEL) return "LR CAP";
  if (group.mission < 0 || group.mission >= static_cast<int16_t>(MISSION_SHORT_NAMES.size())) return "";
  return MISSION_SHORT_NAMES[group.mission];
}

// A row's texts by column; the location's is empty where the row shows none.
using RowTexts = std::array<std::string, COLUMNS>;

std::string Formatted(const char* format, int32_t value) {
  char text[FORMAT_LIMIT];
  FormatString(text, format, value);
  return text;
}

// The row must be below the gathered count. Every column gets its text here, numbers included, so
// that FitListColumns can measure them all alike.
RowTexts TextsOfRow(AirList list, int32_t row) {
  const int16_t id = RowsOf(list).groups[row];
  const AirGroup& group = gAirGroups[id];
  char name[FORMAT_LIMIT] = {};
  RowTexts texts;
  FormatAirGroupName(id, name);
  texts[0] = name;
  FormatString(name, "%.20s", gAircraftTypes[group.aircraftType].name);
  texts[1] = name;
  texts[2] = Formatted("%d", group.readyCount);
  texts[3] = Formatted("%d", group.damagedCount);
  texts[4] = Formatted("%d", group.reserveCount);
  texts[5] = Formatted("%d", group.experience);
  texts[6] = Formatted("%d", GetAirGroupAvgFatigue(id));
  texts[7] = Formatted("%d", group.morale);
  texts[8] = MissionShortName(group);
  texts[9] = Formatted("%d", group.searchPercent);
  // The buffer still holds the aircraft model. Without this reset a land group whose location is
  // not a base would show the model as its place and get a map button.
  name[0] = '\0';
  if (list == AirList::AtBase) {
    FormatString(name, "%.20s", IsLocationId(group.hq) ? gLocations[group.hq].name : "Independant");
  } else if (list == AirList::Naval) {
    FormatShipName(ShipOf(group), name);
  } else if (IsBaseId(group.locationId)) {
    FormatString(name, "%.20s", gLocations[group.locationId].name);
  }
  texts[LOCATION_COLUMN] = name;
  return texts;
}

const char* HeaderOf(AirList list, int32_t column) {
  return column == LOCATION_COLUMN && list == AirList::AtBase ? "Headquarters" : COLUMN_TABLE[column].header;
}

// Where the columns stand, from the list's left edge, and where their texts end: the
// table's x as laid out, moved right where a column's widest text (the aircraft model
// names above all) would run into the next, with the model names cut only where the
// table would not fit in the list otherwise.
struct ListLayout {
  std::array<int32_t, COLUMNS> x{};
  std::array<int32_t, COLUMNS> ends{};
};

// Takes for each column the wider of its header and its widest cell, then lets FitTable place the
// columns in the list's width of 735 - 50 = 685 less the scroll bar. The font is selected first
// because the widths must be those of the font the rows are drawn in.
ListLayout FitListColumns(AirList list, const std::vector<RowTexts>& rows) {
  SelectFont(5);
  std::array<int32_t, COLUMNS> laidOut{};
  std::array<int32_t, COLUMNS> widest{};
  for (int32_t column = 0; column < COLUMNS; ++column) {
    laidOut[column] = COLUMN_TABLE[column].x;
    widest[column] = GetTextWidth(HeaderOf(list, column));
    for (const RowTexts& texts : rows) widest[column] = std::max(widest[column], GetTextWidth(texts[column].c_str()));
  }
  const FittedTable fitted = FitTable(laidOut, widest, LIST_RIGHT - LIST_LEFT - SCROLL_BAR_WIDTH, 1);
  ListLayout layout;
  std::copy(fitted.x.begin(), fitted.x.end(), layout.x.begin());
  std::copy(fitted.ends.begin(), fitted.ends.end(), layout.ends.begin());
  return layout;
}

// Headers and image buttons take a screen x, while AddScrollListText is given the layout's x as it
// is. Mixing the two would shift a column by the list's left edge.
int32_t ScreenX(const ListLayout& layout, int32_t column) { return DesignX(LIST_LEFT) + layout.x[column]; }

void AddRow(AirList list, const ListLayout& layout, int32_t row, const RowTexts& texts, ButtonCallback handler) {
  const int32_t y = LIST_ROW_HEIGHT * row;
  // Cuts a cell to the width of its own column. The hints use the full text, so a shortened name
  // can still be read there.
  auto cell = [&](int32_t column) {
    return CutTextToWidth(texts[column], layout.ends[column] - layout.x[column]);
  };
  // The code carries the index into the gathered rows. Sorting is not given that array, so the
  // code still finds its group after the rows change places on screen.
  const int32_t code = ROW_ACTION_CODE + row;
  AddScrollListImageButton(LIST, code, ScreenX(layout, 0), y, 0, handler, "%s", cell(0).c_str());
  AddHint(code, "Pick %s", texts[0].c_str());
  for (int32_t column = 1; column < LOCATION_COLUMN; ++column)
    AddScrollListText(LIST, layout.x[column], y, "%s", cell(column).c_str());
  const std::string& place = texts[LOCATION_COLUMN];
  // Without a place there is nothing to go to, so the row gets neither the text nor the map
  // button.
  if (place.empty()) return;
  const int32_t placeCode = ROW_ON_MAP_CODE + row;
  // The base list shows the headquarters in this column as plain text, and its handler accordingly
  // has no case for a map click.
  if (list == AirList::AtBase) {
    AddScrollListText(LIST, layout.x[LOCATION_COLUMN], y, "%s", cell(LOCATION_COLUMN).c_str());
    return;
  }
  AddScrollListImageButton(LIST, placeCode, ScreenX(layout, LOCATION_COLUMN), y, 0, handler, "%s",
                           cell(LOCATION_COLUMN).c_str());
  AddHint(placeCode, list == AirList::Naval ? "Go to %sd" : "Go to %s", place.c_str());
}

struct Totals {
  int32_t all = 0;
  int32_t ready = 0;
  int32_t damaged = 0;
  int32_t reserve = 0;
};
// Adds up only the gathered rows, so the title's totals follow the filters. Groups with 12 ready,
// 3 damaged and 5 reserve aircraft in sum give a total of 20.
Totals SumRows(const Rows& rows) {
  Totals totals;
  for (int32_t row = 0; row < rows.count; ++row) {
    const AirGroup& group = gAirGroups[rows.groups[row]];
    totals.ready += group.readyCount;
    totals.damaged += group.damagedCount;
    totals.reserve += group.reserveCount;
  }
  totals.all = totals.ready + totals.damaged + totals.reserve;
  return totals;
}

void DrawFilterRow(AirList list, int32_t panelX, int32_t panelY, ButtonCallback handler) {
  uint8_t* filters = FiltersOf(list);
  SelectFont(5);
  const int32_t showEnd = DrawFormattedText(panelX + 25, panelY + FILTER_Y, "Show");
  DrawAircraftKindFilters(filters, ListSide(), ALL_TYPES_CODE, KIND_FILTER_X.data(), panelX, panelY + FILTER_Y,
                          showEnd, handler);
}

void DrawHeaders(AirList list, const ListLayout& layout, int32_t panelY, ButtonCallback handler) {
  SelectFont(5);
  // Spans the experience, fatigue and morale columns: it starts at column 5 and stands 12 above
  // the header line.
  DrawFormattedText(ScreenX(layout, 5), panelY + HEADER_Y - 12, "-------------- Pilot --------------");
  for (int32_t column = 0; column < COLUMNS; ++column) {
    const int32_t code = FIRST_SORT_CODE + column;
    CreateCallbackLabelButton(code, ScreenX(layout, column), panelY + HEADER_Y, 0, handler, "%s",
                              HeaderOf(list, column));
    if (list != AirList::AtBase) AddHint(code, "%s", COLUMN_TABLE[column].hint);
  }
}

void DrawListActions(int32_t panelX, int32_t panelY, ButtonCallback handler) {
  struct Action {
    int32_t code;
    int32_t x;
    int32_t y;
    const char* text;
    const char* hint;
  };
  // Column by column, the upgrades row over the replacements row.
  static constexpr std::array<Action, 6> ACTIONS = {{
      {ALLOW_UPGRADES, 10, FIRST_ACTION_Y, "Allow upgrades for groups on this list",
       "Toggle upgrades for groups on this list"},
      {ALLOW_REPLACEMENTS, 10, SECOND_ACTION_Y, "Allow replacements for groups on this list",
       "Toggle replacements for groups on this list"},
      {NO_UPGRADES, 220, FIRST_ACTION_Y, "No upgrades for groups on this list",
       "Toggle upgrades for groups on this list"},
      {NO_REPLACEMENTS, 220, SECOND_ACTION_Y, "No replacements for groups on this list",
       "Toggle replacements for groups on this list"},
      {STAND_DOWN, 420, FIRST_ACTION_Y, "Stand down all on list", "Stand down all groups on list"},
      {REACTIVATE, 420, SECOND_ACTION_Y, "Reactivate all on list",
       "Allow commanders to choose missions and status for all groups on list"},
  }};
  // The long texts of a column run under the next column's check boxes in this font.
  constexpr int32_t TEXT_OFFSET = 20;
  std::array<LabelledBox, ACTIONS.size()> boxes{};
  for (size_t n = 0; n < ACTIONS.size(); ++n) boxes[n] = {ACTIONS[n].x, ACTIONS[n].text};
  // Returns one shift for each box, in the order of ACTIONS. Box and text move by the same shift,
  // so they stay together.
  const std::vector<int32_t> shifts = FitLabelledBoxes(boxes, TEXT_OFFSET);
  for (size_t n = 0; n < ACTIONS.size(); ++n) {
    const Action& action = ACTIONS[n];
    const int32_t x = action.x + shifts[n];
    CreateCallbackButton(action.code, panelX + x, panelY + action.y, BACK_EXIT_IMAGE, handler);
    DrawFormattedText(panelX + x + TEXT_OFFSET, panelY + action.y, "%s", action.text);
    AddHint(action.code, "%s", action.hint);
  }
}

// Needs the layout the rows were added with, because each column is described to the sort by its x
// on the screen.
void SortRows(AirList list, const ListLayout& layout) {
  std::array<ListColumn, COLUMNS> columns{};
  for (int32_t column = 0; column < COLUMNS; ++column)
    columns[column] = {ScreenX(layout, column), COLUMN_TABLE[column].kind};
  const ListSort sort = list == AirList::AtBase ? ListSort{gAirBaseListSortColumn, gAirBaseListSortDescending}
                                                : ListSort{gAirListSortColumn, gAirListSortDescending};
  SortListRows(columns.data(), COLUMNS, sort, LIST);
}

// The frame shared by the three lists; the title is the caller's.
void DrawList(AirList list, int32_t panel, ButtonCallback handler, void (*drawTitle)(int32_t, int32_t, const Totals&)) {
  SelectPanelAt(panel);
  const int32_t panelX = gPanels->panels[panel].x;
  const int32_t panelY = gPanels->panels[panel].y;
  DrawScreenBackground(PANEL_BACKGROUND, nullptr);
  RemoveButtons(0, panel);
  // The rows must be gathered before the title, whose totals are summed from them, and before the
  // texts, which are looked up by row number.
  GatherRows(list);
  ResetScrollListView(LIST);
  CloseScrollLists();
  SelectTextColor(4);
  SelectFont(5);
  drawTitle(panelX, panelY, SumRows(RowsOf(list)));
  DrawListActions(panelX, panelY, handler);
  DrawFilterRow(list, panelX, panelY, handler);
  std::vector<RowTexts> rows;
  for (int32_t row = 0; row < RowsOf(list).count; ++row) rows.push_back(TextsOfRow(list, row));
  // The headers wait for this layout, since their positions depend on the widest text in all rows.
  const ListLayout layout = FitListColumns(list, rows);
  DrawHeaders(list, layout, panelY, handler);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(LIST_RIGHT), DesignY(LIST_BOTTOM)}, -1);
  SelectFont(5);
  for (int32_t row = 0; row < RowsOf(list).count; ++row) AddRow(list, layout, row, rows[row], handler);
  SortRows(list, layout);
  ShowScrollListSelection(LIST, false);
  CreateBackExitButtons(panelX + 600, panelX + 660, panelY + SECOND_ACTION_Y, handler);
  DrawScrollList(LIST, false);
  // Clears the redraw request that the click handlers set.
  gRedrawScreen = 0;
  SelectPanel(1);
}

void DrawUnitListTitle(int32_t panelX, int32_t panelY, const Totals& totals) {
  // The headquarters is that of the group last chosen for the panel, the same one
  // IsAirGroupOfShownHq compares with. Without a valid group it is 0.
  const int16_t hq = IsAirGroupId(gPanelAirGroup) ? gAirGroups[gPanelAirGroup].hq : 0;
  if (gListSameHqFilter[AIR_LIST_SAME_HQ] != 0 && IsLocationId(hq)) {
    DrawFormattedText(panelX + 25, panelY + TITLE_Y, "Air Units of %.20s", gLocations[hq].name);
  } else {
    DrawFormattedText(panelX + 25, panelY + TITLE_Y, "%s",
                      gAirListKind == 1 ? "All Naval Air Units" : "All Land Based Air Units");
  }
  DrawFormattedText(panelX + 225, panelY + TITLE_Y, "Total aircraft:  %d - Ready:  %d, Damaged:  %d, Reserve:  %d",
                    totals.all, totals.ready, totals.damaged, totals.reserve);
}

void DrawBaseListTitle(int32_t panelX, int32_t panelY, const Totals& totals) {
  char name[64] = {};
  // The name routine mends a unit type beyond its table in the record; a draw leaves the
  // record as it is and shows the plain name then.
  if (IsLocationId(gPanelBase) && gLocations[gPanelBase].unitType <= MAX_KEPT_UNIT_TYPE) {
    FormatShownUnitName(static_cast<int16_t>(gPanelBase), name);
  } else if (IsLocationId(gPanelBase)) {
    FormatString(name, "%.20s", gLocations[gPanelBase].name);
  }
  const char* format = gAiActingSide == SIDE_JAPANESE
                           ? "Japanese Air Units at %s          Total aircraft:  %d - Ready:  %d, Damaged:  %d, "
                             "Reserve:  %d"
                           : "Allied Air Units at %s          Total aircraft:  %d - Ready:  %d, Damaged:  %d, "
                             "Reserve:  %d";
  DrawFormattedText(panelX + 25, panelY + TITLE_Y, format, name, totals.all, totals.ready, totals.damaged,
                    totals.reserve);
}

// An order for every group the list holds, walked afresh with the list's tests.
template <typename Order>
void OrderAll(AirList list, Order order) {
  // The orders that write fields here touch none that OnList tests, so an order does not change
  // which groups are still to come.
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id)
    if (OnList(list, id)) order(id, gAirGroups[id]);
}

// Returns true when the code was one of the six orders, which tells the handler to stop there. The
// change is made before the message is shown.
bool HandleListOrder(AirList list, int32_t code) {
  switch (code) {
    case ALLOW_REPLACEMENTS:
    case NO_REPLACEMENTS: {
      // The record stores the refusal, so 1 turns replacements off and 0 allows them. The upgrade
      // flag below works the same way.
      const uint8_t off = code == NO_REPLACEMENTS ? 1 : 0;
      OrderAll(list, [&](int16_t, AirGroup& group) { group.noReplacements = off; });
      ShowMessageBox(true, off ? "All groups on this list have had replacements turn off"
                               : "All groups on this list have had replacements turn on");
      return true;
    }
    case ALLOW_UPGRADES:
    case NO_UPGRADES: {
      const uint8_t off = code == NO_UPGRADES ? 1 : 0;
      OrderAll(list, [&](int16_t, AirGroup& group) { group.noUpgrade = off; });
      ShowMessageBox(true, off ? "All groups on this list have had upgrades turn off"
                               : "All groups on this list have had upgrades turn on");
      return true;
    }
    case STAND_DOWN:
      // Besides setting training, this clears the second mission, search level, target and night
      // flag, so nothing of the old orders stays in those fields.
      OrderAll(list, [](int16_t, AirGroup& group) {
        group.mission = AIR_MISSION_TRAINING;
        group.secondaryMission = 0;
        group.searchPercent = 0;
        group.target = 0;
        group.nightCapable = 0;
      });
      ShowMessageBox(true, "All groups on this list have stood down");
      return true;
    case REACTIVATE:
      OrderAll(list, [](int16_t id, AirGroup&) { SetComputerAirMission(id); });
      ShowMessageBox(true, "All groups on this list have been reactivated");
      return true;
    default:
      return false;
  }
}

// The filter buttons 63-74 of a list.
bool HandleFilterCode(AirList list, int32_t code) {
  return ClickKindFilter(FiltersOf(list), ListSide(), code, ALL_TYPES_CODE, KIND_GROUPS);
}

// The group is set before the panel opens, as the panel shows gPanelAirGroup. Float planes and
// float fighters set the browse flag to 0; other kinds, and a group without a type, set it to 1.
void OpenGroupPanel(int16_t id) {
  gPanelAirGroup = id;
  const AircraftType* type = FindAircraftType(gAirGroups[id].aircraftType);
  const bool floatPlane = type != nullptr && (type->kind == KIND_FLOAT_PLANE || type->kind == KIND_FLOAT_FIGHTER);
  gShipAirGroupBrowse = floatPlane ? 0 : 1;
  OpenScreenPanel(AIR_GROUP_DETAIL_PANEL);
}

// The group's place on the map while the panels step aside.
void ShowGroupOnMap(int16_t id) {
  gPanelAirGroup = id;
  // While a task force is being picked, the click only changes the panel's group; the map and the
  // open panels stay as they are.
  if (gTaskForcePickMode != 0) return;
  const AirGroup& group = gAirGroups[id];
  const int16_t ship = ShipOf(group);
  const int16_t place = GetAirGroupPlace(id);
  if (IsBaseId(place)) gPanelBase = place;
  if (IsTaskForceId(place)) gPanelTaskForce = place;
  // Parking and restoring belong together: an early return added between them would leave the
  // panels parked.
  ParkOpenPanels();
  // A land group selects its base and what else stands at that location. A group aboard a ship
  // selects the ship's task force instead and clears the base and unit selections.
  if (ship == 0) {
    gSelectedBase = group.locationId;
    CenterMapOnLocation(group.locationId, 1);
    gSelectedAirGroup = id;
    gSelectedTaskForce = NextTaskForce(group.locationId);
    gSelectedUnit = SelectNextLocation(group.locationId);
  } else {
    gSelectedBase = 0;
    gMapPickMode = 1;
    const int16_t taskForce = gShips[ship].taskForceId;
    CenterMapOnLocation(taskForce, 1);
    gSelectedAirGroup = id;
    gSelectedTaskForce = taskForce;
    gSelectedUnit = 0;
  }
  WaitForInput(1000);
  RestoreParkedPanels();
}

}  // namespace

bool IsAirKindShownOnUnitList(int32_t kind) { return KindShown(CurrentUnitList(), kind); }
bool IsAirKindShownAtBase(int32_t kind) { return KindShown(AirList::AtBase, kind); }

// Passes every group while the filter is off. Otherwise the group must share the headquarters of
// gPanelAirGroup, or have an id above FIRST_FREE_GROUP_ID and a parent group that shares it. As
// the headquarters is read on each call, choosing another group can change the list.
bool IsAirGroupOfShownHq(int16_t airGroup) {
  if (gListSameHqFilter[AIR_LIST_SAME_HQ] == 0) return true;
  if (!IsAirGroupId(airGroup) || !IsAirGroupId(gPanelAirGroup)) return false;
  const int16_t hq = gAirGroups[gPanelAirGroup].hq;
  const AirGroup& group = gAirGroups[airGroup];
  if (group.hq == hq) return true;
  return airGroup > FIRST_FREE_GROUP_ID && IsAirGroupId(group.parentGroup) && gAirGroups[group.parentGroup].hq == hq;
}

int32_t AirUnitListRowCount() { return gUnitListRows.count; }
// A row outside the last drawn land or naval list gives 0, which is never a listed group because
// gathering starts at id 1.
int16_t AirUnitListRow(int32_t row) {
  return row >= 0 && row < gUnitListRows.count ? gUnitListRows.groups[row] : 0;
}

void DrawAirUnitListScreen(int32_t panel, int32_t) {
  // Draws only when one of the two panels is on top. The kind is stored before DrawList because
  // CurrentUnitList reads it.
  const bool land = IsTopScreenPanel(LAND_LIST_PANEL);
  if (!land && !IsTopScreenPanel(NAVAL_LIST_PANEL)) return;
  gScreenMode = AIR_LIST_SCREEN_MODE;
  gAirListKind = land ? 0 : 1;
  DrawList(CurrentUnitList(), panel, HandleAirUnitListScreen, DrawUnitListTitle);
}

void DrawBaseAirUnitsScreen(int32_t panel, int32_t) {
  if (!IsTopScreenPanel(BASE_LIST_PANEL)) return;
  DrawList(AirList::AtBase, panel, HandleBaseAirUnitsScreen, DrawBaseListTitle);
}

void HandleAirUnitListScreen(int32_t code) {
  // Clicks are ignored while a message box is up.
  if (gMessageBoxUp == 1) return;
  const AirList list = CurrentUnitList();
  gRedrawScreen = 1;
  if (code == BACK_BUTTON) {
    CloseScrollLists();
    // The panel with the higher state is closed, and the naval one on a tie. Only closing the land
    // list switches the same-headquarters filter off.
    if (GetPanelState(NAVAL_LIST_PANEL) >= GetPanelState(LAND_LIST_PANEL)) {
      CloseScreenPanel(NAVAL_LIST_PANEL);
    } else {
      CloseScreenPanel(LAND_LIST_PANEL);
      gListSameHqFilter[AIR_LIST_SAME_HQ] = 0;
    }
    return;
  }
  // Filters and orders are tried before the general panel codes. Once one of them takes the code,
  // nothing further is done with it.
  if (HandleFilterCode(list, code) || HandleListOrder(list, code)) return;
  // A working copy: HandlePanelCode gets its address, and the globals take the result over only
  // when it reports the code as handled.
  ListSort sort{gAirListSortColumn, gAirListSortDescending};
  const PanelScreenState screen{gAirListKind == 1 ? NAVAL_LIST_PANEL : LAND_LIST_PANEL,
                                &sort,
                                FIRST_SORT_CODE + COLUMNS - 1,
                                nullptr,
                                0,
                                ListSide(),
                                gUnitListRows.count};
  int32_t row = -1;
  switch (HandlePanelCode(screen, code, &row)) {
    case PanelCode::Handled:
      gAirListSortColumn = sort.column;
      gAirListSortDescending = sort.direction;
      break;
    case PanelCode::RowAction:
      OpenGroupPanel(gUnitListRows.groups[row]);
      break;
    case PanelCode::RowOnMap:
      ShowGroupOnMap(gUnitListRows.groups[row]);
      break;
    default:
      break;
  }
}

// Works like the land and naval handler but on the base list's own rows and sort state. It has no
// back button case of its own; that code goes on to HandlePanelCode.
void HandleBaseAirUnitsScreen(int32_t code) {
  if (gMessageBoxUp == 1) return;
  gRedrawScreen = 1;
  if (HandleFilterCode(AirList::AtBase, code) || HandleListOrder(AirList::AtBase, code)) return;
  ListSort sort{gAirBaseListSortColumn, gAirBaseListSortDescending};
  const PanelScreenState screen{BASE_LIST_PANEL, &sort,     FIRST_SORT_CODE + COLUMNS - 1, nullptr, 0,
                                ListSide(),      gBaseListRows.count};
  int32_t row = -1;
  switch (HandlePanelCode(screen, code, &row)) {
    case PanelCode::Handled:
      gAirBaseListSortColumn = sort.column;
      gAirBaseListSortDescending = sort.direction;
      break;
    case PanelCode::RowAction:
      OpenGroupPanel(gBaseListRows.groups[row]);
      break;
    default:
      break;
  }
}
