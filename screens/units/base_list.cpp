/*
 * Draws the base list and acts on its clicks. A draw first collects the ids of the bases that pass
 * the filters into gBaseListIds and gathers aviation support and plane counts in one pass, then
 * lays out title, filters, headers and one line per base. Buttons within a line carry the row
 * number in their code, and HandleBaseListScreen turns it back into a base through gBaseListIds,
 * so that array must stay as the last draw left it. The sort, filter and column choices live in
 * globals that the handler changes before it asks for a redraw.
 */
#include "screens/units/base_list.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/base_detail.h"
#include "screens/units/base_tallies.h"
#include "screens/units/list_panel_parts.h"
#include "screens/units/screen_background.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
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
#include "world/ship_chains.h"
#include "world/world_constants.h"

uint8_t gBaseListSameHq = 0;
uint8_t gBaseListShowResources = 0;
int32_t gBaseListSortColumn = 1;
int32_t gBaseListSortDescending = 0;

namespace {

constexpr int32_t BASE_LIST_PANEL = 8;
constexpr int32_t BASE_DETAIL_PANEL = 7;
constexpr int32_t LIST = 0;
constexpr int32_t POSITION_SLOT = 4;
constexpr int32_t PLAIN = 4;
constexpr int32_t KIND_FILTERS = 3;
constexpr int32_t RESOURCE_TOGGLE_CODE = 62;
constexpr int32_t ALL_KINDS_CODE = 63;
constexpr int32_t START_BUILDING_CODE = 67;
constexpr int32_t STOP_BUILDING_CODE = 68;
constexpr int32_t COLUMNS = 12;
// Header buttons use FIRST_SORT_CODE plus the column, so with 12 columns the last sort code is
// FIRST_SORT_CODE + 11. The handler passes this bound to HandlePanelCode, so it has to follow
// COLUMNS.
constexpr int32_t LAST_SORT = FIRST_SORT_CODE + COLUMNS - 1;
constexpr int16_t AVIATION_SUPPORT_DEVICE = 254;
constexpr int16_t LAST_UNIT_ID = 6999;
// Ceiling for the aviation support a base is shown to need; a base with this much support is not
// marked short however many planes it holds.
constexpr int32_t MAX_AVIATION_SUPPORT = 250;
constexpr int32_t LIST_LEFT = 50;
constexpr int32_t LIST_TOP = 160;
constexpr int32_t LIST_RIGHT = 745;
constexpr int32_t LIST_BOTTOM = 402;
constexpr int32_t BACK_EXIT_Y = 328;

struct Header {
  const char* upper;
  const char* header;
  int32_t x;
  const char* hint;
};
// Entries stand in column order, which ties them to CELL_X, CELL_KIND and the column numbers in
// AddRow. A column added or moved here has to be changed in all of those.
constexpr std::array<Header, COLUMNS> HEADERS = {{
    {nullptr, "Type", 25, "Sort by type"},
    {nullptr, "Name", 70, "Sort by name"},
    {nullptr, "Fuel", 175, "Sort by fuel"},
    {nullptr, "Supplies", 220, "Sort by supplies"},
    {"Supplies", "Required", 270, "Sort by required supplies"},
    {"Aviation", "Support", 320, "Sort by required aviation support"},
    {"Av Support", "Required", 375, "Sort by required av support"},
    {nullptr, "Port", 435, "Sort by port"},
    {nullptr, "Airfield", 475, "Sort by airfield"},
    {"Ships", "At Anchor", 525, "Sort by ships at anchor"},
    {"Total", "Aircraft", 585, "Sort by total aircraft"},
    {nullptr, "Location", 635, "Sort by location"},
}};
// Where each column's cells stand within the list, and how it sorts.
constexpr std::array<int32_t, COLUMNS> CELL_X = {20, 65, 170, 215, 265, 320, 375, 435, 480, 525, 585, 630};
// Columns 5 and 6 hold whole numbers in both display modes, so switching between aviation and
// resource data needs no other sort kinds.
constexpr std::array<int32_t, COLUMNS> CELL_KIND = {SORT_TEXT,    SORT_TEXT,    SORT_INTEGER, SORT_INTEGER,
                                                   SORT_INTEGER, SORT_INTEGER, SORT_INTEGER, SORT_INTEGER,
                                                   SORT_INTEGER, SORT_INTEGER, SORT_INTEGER, SORT_TEXT};

// Entry 0 is the switch for all bases. The others follow the flag numbers tested in
// PassesBaseListFilter: flag 1 takes type 0, flag 2 type 1 and flag 3 the remaining types.
constexpr std::array<KindFilter, KIND_FILTERS + 1> FILTERS = {{
    {"All Bases", "Show All Base Types", 190},
    {"Beaches", "Show Beaches", 240},
    {"Bases", "Show Bases", 290},
    {"Airfields", "Show Airfields", 340},
}};

// The rows of the last draw, which the click handler turns codes back into.
std::array<int16_t, FIRST_UNIT_ID> gBaseListIds{};
// Rows 0 to gBaseListCount - 1 of gBaseListIds are valid; entries beyond may be left over from an
// earlier, longer list.
int16_t gBaseListCount = 0;

// Folds any acting side other than 1 into 0, so the result can index per-side arrays and filter
// flags without a range check.
int32_t ListSide() { return gAiActingSide == 1 ? 1 : 0; }

bool ProductionOption() {
  return gCampaignState.industryOn[ListSide()] == 1;
}

// Image buttons in the list are given scaled screen positions that include the list's left edge,
// while text cells take the bare CELL_X value. Column 1 is thus 65 for text but DesignX(115) for a
// button.
int32_t CellX(int32_t column) { return DesignX(LIST_LEFT + CELL_X[column]); }

// Per-side aviation support elements and planes, gathered once per draw.
struct ListTallies {
  // Two blocks of MAP_CELL_COUNT entries, side 0 first and then side 1, each indexed by HexIndex.
  std::vector<int32_t> supportByHex = std::vector<int32_t>(2 * MAP_CELL_COUNT, 0);
  std::vector<int32_t> planesAt = std::vector<int32_t>(MAX_LOCATIONS, 0);
};

// Numbers hexes column by column, x * MAP_SIZE + y. A place off the map gives -1, which callers
// must test before using it as an index.
int32_t HexIndex(const Location& place) {
  if (place.x < 0 || place.x >= MAP_SIZE || place.y < 0 || place.y >= MAP_SIZE) return -1;
  return place.x * MAP_SIZE + place.y;
}

// One walk over the units and one over the air groups serve the whole list, so the rows need not
// repeat the scan for each base.
void GatherTallies(ListTallies& tallies) {
  for (int16_t id = 0; id <= LAST_UNIT_ID; ++id) {
    const Location& place = gLocations[id];
    const int32_t hex = HexIndex(place);
    // The support table has room for sides 0 and 1 alone, so another side or an off-map place
    // would index outside its proper block.
    if (hex < 0 || (place.side != 0 && place.side != 1)) continue;
    // A unit may hold the device in several slots, and they add up. Disabled elements are kept in
    // a separate array and are not counted as support.
    for (int32_t slot = 0; slot < 20; ++slot)
      if (place.devices[slot] == AVIATION_SUPPORT_DEVICE)
        tallies.supportByHex[place.side * MAP_CELL_COUNT + hex] += place.deviceCounts[slot];
  }
  // Planes are credited to the location the group is based at, whatever their condition: 12 ready,
  // 3 in reserve and 2 damaged count as 17. The id check guards the index into planesAt.
  for (int16_t g = 0; g < MAX_AIR_GROUPS; ++g) {
    const AirGroup& group = gAirGroups[g];
    if (IsLocationId(group.locationId))
      tallies.planesAt[group.locationId] += group.readyCount + group.reserveCount + group.damagedCount;
  }
}

// Gives the support of all units of the base's side in its hex, not just the base's own. The tests
// match those in GatherTallies, so a base that could not be tallied reads 0.
int32_t AviationSupport(const ListTallies& tallies, int16_t base) {
  const Location& place = gLocations[base];
  const int32_t hex = HexIndex(place);
  if (hex < 0 || (place.side != 0 && place.side != 1)) return 0;
  return tallies.supportByHex[place.side * MAP_CELL_COUNT + hex];
}

// Counts ships whose duty code and arrival turn are both below 1; others chained to the base are
// left out.
int32_t ShipsAtAnchor(int16_t base) {
  int32_t ships = 0;
  ForEachShipOf(base, [&](int16_t id) {
    const Ship& ship = gShips[id];
    if (ship.baseId == base && ship.dutyCode < 1 && ship.arrivalTurn < 1) ++ships;
  });
  return ships;
}

// Fills the rows in ascending id order. The array has FIRST_UNIT_ID entries and the loop stops
// below that id, so it cannot overflow even if every base passes.
void GatherRows() {
  gBaseListCount = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& place = gLocations[base];
    if (place.arrivalTurn >= 1 || place.side != gViewingSide || !IsShownInLists(base) ||
        !PassesBaseListFilter(base))
      continue;
    gBaseListIds[gBaseListCount++] = base;
  }
}

void AddNumber(int32_t column, int32_t y, int32_t value) {
  AddScrollListText(LIST, CELL_X[column], y, "%d", value);
}

void AddRow(int32_t row, const ListTallies& tallies) {
  const int16_t base = gBaseListIds[row];
  const Location& place = gLocations[base];
  const int32_t y = LIST_ROW_HEIGHT * row;
  SelectTextColor(PLAIN);
  // The type indexes a name table, so a value outside it gives an empty cell instead of a read
  // past the end.
  const char* shortName =
      place.type >= 0 && place.type < LOCATION_TYPE_SHORT_NAME_COUNT ? gLocationTypeShortNames[place.type] : "";
  AddScrollListText(LIST, CELL_X[0], y, "%s", shortName);
  char name[FORMAT_LIMIT];
  FormatUnitNameLong(base, name);
  AddScrollListImageButton(LIST, ROW_ACTION_CODE + row, CellX(1), y, 0, HandleBaseListScreen, "%s", name);
  AddHint(ROW_ACTION_CODE + row, "Pick %.20s", place.name);
  AddNumber(2, y, place.fuel);
  // The colour chosen here stays in force for later text, which is why the plain colour is
  // selected again straight after the supply figure.
  SelectSupplyColour(place.supply, place.suppliesRequired);
  AddNumber(3, y, place.supply);
  SelectTextColor(PLAIN);
  AddNumber(4, y, place.suppliesRequired);
  const int32_t planes = tallies.planesAt[base];
  if (gBaseListShowResources == 1) {
    AddNumber(5, y, place.resource);
    AddNumber(6, y, place.oil);
  } else {
    const int32_t support = AviationSupport(tallies, base);
    // Marks support that falls short of both the planes present and the ceiling. With 300 planes,
    // 240 is marked but 260 is not; with 120 planes, 100 is marked.
    if (support < planes && support < MAX_AVIATION_SUPPORT) SetTextColorCode(1);
    AddNumber(5, y, support);
    SelectTextColor(PLAIN);
    // The requirement is one support element per plane up to the ceiling, so 300 planes show 250
    // here while column 10 still shows 300.
    AddNumber(6, y, std::min(planes, MAX_AVIATION_SUPPORT));
  }
  AddNumber(7, y, place.port);
  AddNumber(8, y, place.airfield);
  AddNumber(9, y, ShipsAtAnchor(base));
  AddNumber(10, y, planes);
  AddScrollListImageButton(LIST, ROW_ON_MAP_CODE + row, CellX(11), y, 0, HandleBaseListScreen, "at %d , %d",
                           place.x, place.y);
  AddHint(ROW_ON_MAP_CODE + row, "Go to %.20s", place.name);
}

void DrawTitleAndFilters(int32_t ox, int32_t oy) {
  SelectFont(5);
  SelectTextColor(PLAIN);
  if (gBaseListSameHq == 1) {
    // The headquarters is taken from the base in gPanelBase, as in PassesBaseListFilter, so title
    // and rows agree. If either id is not a location row, the name is left empty.
    const int32_t hq = IsLocationRow(gPanelBase) ? gLocations[gPanelBase].hq : 0;
    DrawFormattedText(ox + 25, oy + 11, "Bases of %.20s", IsLocationRow(hq) ? gLocations[hq].name : "");
  } else {
    DrawFormattedText(ox + 25, oy + 11, ListSide() == 0 ? "All Japanese Bases" : "All Allied Bases");
  }
  DrawKindFilters(FILTERS.data(), KIND_FILTERS, gBaseListFilter, ListSide(), ALL_KINDS_CODE, ox, oy + 11,
                  HandleBaseListScreen);
  // Without the production option for this side there is no button to switch columns 5 and 6.
  if (ProductionOption()) {
    CreateCallbackLabelButton(RESOURCE_TOGGLE_CODE, ox + 450, oy + 11, 0, HandleBaseListScreen, "%s",
                              gBaseListShowResources == 0 ? "Show Resource Data" : "Show Aviation Data");
    AddHint(RESOURCE_TOGGLE_CODE, "Toggle Resource/Aviation");
  }
}

void DrawHeaders(int32_t ox, int32_t oy) {
  for (int32_t column = 0; column < COLUMNS; ++column) {
    // Works on a copy, so the resource mode can replace the texts of columns 5 and 6 while keeping
    // their x position and sort code.
    Header h = HEADERS[column];
    if (gBaseListShowResources == 1 && column == 5) h = Header{nullptr, "Resources", h.x, "Sort by resource value"};
    if (gBaseListShowResources == 1 && column == 6) h = Header{nullptr, "Oil", h.x, "Sort by oil value"};
    if (h.upper != nullptr) DrawFormattedText(ox + h.x, oy + 29, "%s", h.upper);
    CreateCallbackLabelButton(FIRST_SORT_CODE + column, ox + h.x, oy + 40, 0, HandleBaseListScreen, "%s", h.header);
    AddHint(FIRST_SORT_CODE + column, "%s", h.hint);
  }
}

// Construction at every base of the player's side the list's filters take in.
template <typename Change>
void ForEachListedBase(Change change) {
  // Applies the filters to the base records directly instead of reading gBaseListIds, so the
  // change goes by the filters as they stand at the click.
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base)
    if (gLocations[base].side == gAiActingSide && PassesBaseListFilter(base)) change(gLocations[base]);
}

// Each of the three works is started on its own conditions, so a base at its limit for one can
// still begin the others.
void StartBuildingEverywhere() {
  ForEachListedBase([](Location& place) {
    // A port may go up to three levels past the base's capacity, but not past 9. With capacity 4,
    // a port of 6 is started and one of 7 is not.
    if (place.port < 9 && place.port < place.capacity + 3 && (place.type == 0 || place.type == 1))
      StartConstruction(place.portBuild, place.portBuildStart);
    // The same margin of three applies to the airfield, counted from airfieldTarget and without a
    // test of the base type: target 2 lets level 4 start but not level 5.
    if (place.airfield < 9 && place.airfield < place.airfieldTarget + 3)
      StartConstruction(place.airfieldBuild, place.airfieldBuildStart);
    if (place.forts < 10) StartConstruction(place.fortProgress, place.fortBuildStart);
  });
  ShowMessageBox(true, "All bases on this list have started construction");
}

// Clears the running progress but leaves the matching start values alone, so a later
// StartConstruction picks up from them.
void StopBuildingEverywhere() {
  ForEachListedBase([](Location& place) {
    place.portBuild = 0;
    place.airfieldBuild = 0;
    place.fortProgress = 0;
  });
  ShowMessageBox(true, "All bases on this list have stoped construction");
}

void GoToBase(int16_t base) {
  // Paired with RestoreParkedPanels at the end; a return added between the two would leave the
  // panels parked.
  ParkOpenPanels();
  gPanelBase = base;
  gSelectedBase = base;
  CenterMapOnLocation(base, 1);
  gSelectedAirGroup = static_cast<int16_t>(gPanelAirGroup);
  gSelectedTaskForce = NextTaskForce(base);
  gSelectedUnit = SelectNextLocation(base);
  RestoreParkedPanels();
}

}  // namespace

// A base must match the headquarters, when that mode is on, and at least one kind flag. With no
// flag set nothing passes and the list is empty.
bool PassesBaseListFilter(int16_t base) {
  if (!IsLocationRow(base)) return false;
  const Location& place = gLocations[base];
  if (gBaseListSameHq == 1) {
    // When gPanelBase is not a location row, 0 stands in for the headquarters and the list narrows
    // to bases whose hq is 0.
    const int16_t hq = IsLocationRow(gPanelBase) ? gLocations[gPanelBase].hq : 0;
    if (place.hq != hq) return false;
  }
  const int32_t side = ListSide();
  if (FilterFlag(gBaseListFilter, side, 0) == 1) return true;
  if (FilterFlag(gBaseListFilter, side, 1) == 1 && place.type == 0) return true;
  if (FilterFlag(gBaseListFilter, side, 2) == 1 && place.type == 1) return true;
  return FilterFlag(gBaseListFilter, side, 3) == 1 && place.type != 0 && place.type != 1;
}

void DrawBaseListScreen(int32_t panel, int32_t) {
  if (!IsTopScreenPanel(BASE_LIST_PANEL)) return;
  int32_t ox = 0;
  int32_t oy = 0;
  BeginPanelDraw(panel, ox, oy);
  // Rows must be gathered before anything that reads gBaseListCount or gBaseListIds, namely AddRow
  // and the construction buttons below.
  GatherRows();
  ListTallies tallies;
  GatherTallies(tallies);
  ResetScrollListView(LIST);
  CloseScrollLists();
  SelectTextColor(PLAIN);
  DrawTitleAndFilters(ox, oy);
  DrawHeaders(ox, oy);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(LIST_RIGHT), DesignY(LIST_BOTTOM)}, -1);
  for (int32_t row = 0; row < gBaseListCount; ++row) AddRow(row, tallies);
  SelectTextColor(PLAIN);
  if (gBaseListCount > 0) {
    constexpr const char* HINT = "Toggle base construction for bases on this list";
    static constexpr std::array<LabelledButton, 2> BUTTONS = {{
        {START_BUILDING_CODE, 10, "Start construction for bases on this list"},
        {STOP_BUILDING_CODE, 220, "Stop construction for bases on this list"},
    }};
    AddLabelledImageButtons(BUTTONS, ox, oy + BACK_EXIT_Y, HandleBaseListScreen, HINT);
  }
  // Rows were added in id order and their codes hold an index into gBaseListIds, not a screen
  // position, so sorting the display needs no reordering of that array.
  FinishListPanel(CELL_X.data(), CELL_KIND.data(), COLUMNS, LIST_LEFT,
                  ListSort{gBaseListSortColumn, gBaseListSortDescending}, POSITION_SLOT, ox, oy, HandleBaseListScreen);
}

void HandleBaseListScreen(int32_t code) {
  // HandlePanelCode works on this local copy through the pointer in the screen state; a new sort
  // lasts only because the Handled case writes it back.
  ListSort sort{gBaseListSortColumn, gBaseListSortDescending};
  const PanelScreenState screen{BASE_LIST_PANEL, &sort, LAST_SORT, nullptr, 0, ListSide(), gBaseListCount};
  int32_t row = -1;
  switch (HandlePanelCode(screen, code, &row)) {
    case PanelCode::Handled:
      gBaseListSortColumn = sort.column;
      gBaseListSortDescending = sort.direction;
      // Leaving the panel ends the same-headquarters mode, so it does not carry over to the next
      // opening.
      if (code == BACK_BUTTON || code == EXIT_ALL_BUTTON) gBaseListSameHq = 0;
      break;
    case PanelCode::RowAction:
      // Also feeds the headquarters filter. The row passed that filter, so in the
      // same-headquarters mode the new base has the same headquarters and the list keeps its
      // contents.
      gPanelBase = gBaseListIds[row];
      OpenScreenPanel(BASE_DETAIL_PANEL);
      break;
    case PanelCode::RowOnMap:
      GoToBase(gBaseListIds[row]);
      break;
    case PanelCode::Own:
      if (code == RESOURCE_TOGGLE_CODE) {
        gBaseListShowResources = gBaseListShowResources == 0 ? 1 : 0;
      } else if (code == ALL_KINDS_CODE) {
        // The all switch writes one flag beyond the three kinds.
        ClickAllFilters(gBaseListFilter, ListSide(), KIND_FILTERS + 1);
      } else if (ClickKindFilter(gBaseListFilter, ListSide(), code, ALL_KINDS_CODE, KIND_FILTERS)) {
      } else if (code == START_BUILDING_CODE) {
        StartBuildingEverywhere();
      } else if (code == STOP_BUILDING_CODE) {
        StopBuildingEverywhere();
      } else {
        // A code that no branch knows leaves here, before the redraw is requested.
        return;
      }
      // Also reached from the empty filter branch, where ClickKindFilter has already changed the
      // flags as part of its test.
      gRedrawScreen = 1;
      break;
    case PanelCode::Ignored:
      break;
  }
}
