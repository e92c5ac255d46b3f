/*
 * Draws the strip below the orders map and keeps the lists of ids behind its icon buttons. Each
 * drawing empties the three row lists, then the row functions refill them from the selected base,
 * task force and unit and make buttons for the page shown. The base row has to come before the air
 * group row, because counting the base's aircraft is what fills the air group list. The lists stay
 * in place after drawing, so input code can turn a list and a position on the page back into an
 * id. The page numbers live outside the lists and survive a redraw.
 */
#include "shell/orders_side_panel.h"

#include <algorithm>
#include <string>

#include "engine/button.h"
#include "engine/font.h"
#include "screens/airnaval/industry_tally.h"
#include "screens/hover_hints.h"
#include "screens/map_info_texts.h"
#include "screens/map_units.h"
#include "screens/screen_layout.h"
#include "shell/game_systems.h"
#include "shell/orders_keys.h"
#include "world/air_group.h"
#include "world/aircraft_kind_names.h"
#include "world/campaign_state.h"
#include "world/command_range.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/hint_text.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/weather_state.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t AIR_GROUP_ROW_CAPACITY = 200;
constexpr int32_t TASK_FORCE_ROW_CAPACITY = 400;
constexpr int32_t GROUND_UNIT_ROW_CAPACITY = 800;
constexpr int32_t ROW_LIST_COUNT = SIDE_PANEL_ROW_LIST_COUNT;
constexpr int32_t ROW_STEP_X = 37;
// Thirteen icons at a step of 37 run from x = 210 to x = 654.
constexpr int32_t FIRST_ROW_X = 210;
constexpr int32_t PAGE_BUTTON_X = 190;
constexpr int32_t PREVIOUS_IMAGE = 200065;
constexpr int32_t NEXT_IMAGE = 200070;
// The map pick in which a ground unit's offensive base is chosen hides the base rows.
constexpr int32_t OFFENSIVE_BASE_PICK = 19;

// Icon index of the air group rows by aircraft kind.
constexpr int32_t AIR_KIND_ICON[AIRCRAFT_KIND_COUNT] = {0, 1, 1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 9};

// Kinds count from 1, so entry 0 only fills the place and a kind indexes the table directly.
const char* const INDUSTRY_KIND_NAMES[INDUSTRY_KIND_COUNT + 1] = {
    "",          "manpower",          "heavy industry",   "resources",          "oil",
    "naval shipyard", "merchant shipyard", "repair shipyard", "armaments assembly", "AFV assembly",
    "aircraft assembly", "aircraft engines"};
// Indexed by weather state 0 to 4; DrawForecast handles higher states before it looks here.
const char* const WEATHER_NAMES[5] = {"Clear", "Partly Cloudy", "Overcast", "Rain", "Thunderstorms"};

// One paged list: the first count entries of ids are valid and the rest hold -1 once the lists
// have been emptied. The reference member ties a list to its page for good, so a RowList cannot be
// assigned as a whole.
struct RowList {
  // Sized for the longest list; the shorter lists are held to their own capacity, which must never
  // exceed this size.
  int32_t ids[GROUND_UNIT_ROW_CAPACITY];
  int32_t count;
  int32_t capacity;
  // Refers to the list's entry in gSidePanelPages, so a page turned here is seen by whatever else
  // reads that array.
  int32_t& page;
};

RowList gRowLists[ROW_LIST_COUNT] = {{{}, 0, AIR_GROUP_ROW_CAPACITY, gSidePanelPages[AIR_GROUP_ROW_LIST]},
                                     {{}, 0, TASK_FORCE_ROW_CAPACITY, gSidePanelPages[TASK_FORCE_ROW_LIST]},
                                     {{}, 0, GROUND_UNIT_ROW_CAPACITY, gSidePanelPages[GROUND_UNIT_ROW_LIST]}};
// The icon index of each air group row.
int32_t gAirGroupRowIcons[AIR_GROUP_ROW_CAPACITY];

// The hint pair of a page button: nextHint goes with ">", lastHint with the "<" that leads back to
// the first page.
struct PageButton {
  int32_t id;
  const char* nextHint;
  const char* lastHint;
};
// In the order of the row list indexes, since DrawPageButton looks a button up by its list.
constexpr PageButton PAGE_BUTTONS[ROW_LIST_COUNT] = {
    {240, "Air Groups - Next Page", "Air Groups - Last Page"},
    {241, "Task Forces - Next Page", "Task Forces - Last Page"},
    {242, "Ground Units - Next Page", "Ground Units - Last Page"}};

// Id 0 means no location, and the -1 of an unused row fails the test too.
bool IsLocationId(int32_t id) { return id > 0 && id < MAX_LOCATIONS; }
bool IsAirGroupId(int32_t id) { return id > 0 && id < MAX_AIR_GROUPS; }
// The location types for which the base row counts aircraft and thereby fills the air group rows.
bool IsBaseType(int16_t type) { return type == 0 || type == 1 || type == 5 || type == 14; }

// Leaves the page numbers alone, so a redraw stays on the page the player turned to.
void EmptyRowLists() {
  for (RowList& list : gRowLists) {
    std::fill(std::begin(list.ids), std::end(list.ids), -1);
    list.count = 0;
  }
  std::fill(std::begin(gAirGroupRowIcons), std::end(gAirGroupRowIcons), -1);
}

// Appends an id and tells whether it fitted; a full list stays as it was. The list index is not
// checked here.
bool AddRow(int32_t list, int32_t id) {
  RowList& rows = gRowLists[list];
  if (rows.count >= rows.capacity) return false;
  rows.ids[rows.count++] = id;
  return true;
}

// The first list index of the page shown; a page past the end (another hex with fewer
// rows was selected since the page was turned) shows the first page again.
int32_t PageOffset(int32_t list) {
  RowList& rows = gRowLists[list];
  // Page 2 starts at index 26, so a list of 27 rows keeps it while one of 26 goes back to page 0.
  // The reset is written to the shared page number, not only used for this drawing.
  if (rows.page * ORDERS_SIDE_PANEL_ROWS >= std::max(rows.count, 1)) rows.page = 0;
  return rows.page * ORDERS_SIDE_PANEL_ROWS;
}

// Shared by air group and task force images: the other side's set lies 250 below the Allied one.
int32_t AirImageOffset() { return gAiActingSide == SIDE_ALLIED ? 0 : -250; }
// For ground units the other side's set lies 250 above the Allied one, the reverse of the air
// images.
int32_t GroundImageOffset() { return gAiActingSide == SIDE_ALLIED ? 0 : 250; }

// Gives -1 for an id outside the air group table, so callers must check the result before they
// index by it.
int32_t AircraftKindOf(int32_t airGroup) {
  if (!IsAirGroupId(airGroup)) return -1;
  const AircraftType& type = gAircraftTypes[gAirGroups[airGroup].aircraftType];
  return type.kind;
}

// The forecast of the cursor hex: snow and blizzard in place of rain and storms in
// winter waters.
void DrawForecast() {
  const int16_t zone = WeatherZoneOfHex(static_cast<int16_t>(gCursorHexX), static_cast<int16_t>(gCursorHexY));
  const int32_t weather = gWeatherState[zone];
  // States above 4 have no entry in WEATHER_NAMES, so they read as clear.
  if (weather > 4) {
    DrawFormattedText(580, 3, "Forecast: Clear");
    return;
  }
  // Row 80 divides the map: a hex in row 79 can be wintry only by the northern test, one in row 80
  // only by the southern.
  const bool winter = (IsNorthernWinterHex(gCursorHexX, gCursorHexY) && gCursorHexY < 80) ||
                      (IsSouthernWinterHex(gCursorHexX, gCursorHexY) && gCursorHexY >= 80);
  if (winter && weather == 3) {
    DrawFormattedText(580, 3, "Forecast: Snow");
  } else if (winter && weather == 4) {
    DrawFormattedText(580, 3, "Forecast: Blizzard");
  } else {
    DrawFormattedText(580, 3, "Forecast: %s", WEATHER_NAMES[weather]);
  }
}

// Local to this file; the DrawStatusLine in shell/prompts.cpp is a separate function with another
// layout. The player's name changes colour while a task force filter is set.
void DrawStatusLine() {
  const CampaignState& cs = gCampaignState;
  SelectTextColor(gTaskForceFilter != 0 ? 1 : 4);
  DrawFormattedText(420, 3, "%s", gAiActingSide == SIDE_ALLIED ? "ALLIED PLAYER" : "JAPANESE PLAYER");
  SelectTextColor(4);
  DrawForecast();
  DrawFormattedText(730, 3, "Date:  %d/%d/%d", cs.month, cs.day, cs.year);
  DrawFormattedText(890, 3, "Hex: %d  %d", gCursorHexX, gCursorHexY);
}

// The base's supplies in a colour by how far they cover its need.
void DrawSupply(const Location& base, int32_t y) {
  DrawFormattedText(290, y, "Supply: ");
  // With a need of 1000, a supply of 499 takes colour 1, 500 to 999 colour 2, 1000 to 1999 colour
  // 3, and 2000 or more the normal text colour.
  const int32_t need = base.suppliesRequired;
  if (base.supply < need / 2) {
    SetTextColorCode(1);
  } else if (base.supply < need) {
    SetTextColorCode(2);
  } else if (base.supply < 2 * need) {
    SetTextColorCode(3);
  } else {
    SelectTextColor(4);
  }
  // Continues where the label ended, so no other text may be drawn between the two.
  DrawFormattedTextAtCursor("%u", static_cast<uint32_t>(base.supply));
  SelectTextColor(4);
}

// Walks the ships chained to the base's own id, starting from 0, until the iterator gives an id
// outside the ship table. A ship counts only if it still names this base, has no arrival turn
// ahead and has no duty code above 0.
int32_t ShipsInPort(int16_t base) {
  int32_t ships = 0;
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, base, 0); ship > 0 && ship < MAX_SHIPS;
       ship = NextTaskForceShip(iterator, base, ship)) {
    const Ship& row = gShips[ship];
    if (row.baseId == base && row.arrivalTurn <= 0 && row.dutyCode <= 0) ++ships;
  }
  return ships;
}

// The base's air groups into the air group rows; their aircraft.
int32_t CollectBaseAirGroups(int16_t base) {
  int32_t aircraft = 0;
  for (int32_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    // Skips groups based elsewhere, groups still to arrive and entries without an aircraft type.
    if (group.locationId != base || group.arrivalTurn >= 1 || group.aircraftType == 0) continue;
    // Read before AddRow raises the count, so the icon lands at the same index as the id.
    const int32_t row = gRowLists[AIR_GROUP_ROW_LIST].count;
    if (AddRow(AIR_GROUP_ROW_LIST, id)) {
      const int32_t kind = AircraftKindOf(id);
      gAirGroupRowIcons[row] = kind >= 0 && kind < AIRCRAFT_KIND_COUNT ? AIR_KIND_ICON[kind] : 0;
    }
    // Outside the row test on purpose of the total: groups that found no room in the list still
    // count their ready, reserve and damaged aircraft.
    aircraft += group.readyCount + group.reserveCount + group.damagedCount;
  }
  return aircraft;
}

// The list's page button after its row: none for one page, else the way to the other
// page(s).
void DrawPageButton(int32_t list, int32_t y) {
  // Relies on PageOffset having brought the page into range first, as DrawRowIcons does.
  const RowList& rows = gRowLists[list];
  const PageButton& button = PAGE_BUTTONS[list];
  if (rows.count < ORDERS_SIDE_PANEL_ROWS + 1) return;
  // With 14 to 26 rows the second page shows "<"; from 27 rows on the button is always ">", and
  // the step after the last page leads round to the first.
  const bool backToFirst = rows.count <= 2 * ORDERS_SIDE_PANEL_ROWS && rows.page != 0;
  CreateArtButton(button.id, PAGE_BUTTON_X, y, backToFirst ? PREVIOUS_IMAGE : NEXT_IMAGE, 0, backToFirst ? "<" : ">");
  AddHint(button.id, "%s", backToFirst ? button.lastHint : button.nextHint);
}

// The buttons that head a row: "see all", previous and next, with their hints.
struct RowHead {
  int32_t seeAllId;
  int32_t seeAllImage;
  const char* seeAllHint;
  // The next button has no field of its own: its id is this one plus 1, so that id must be kept
  // free.
  int32_t previousId;
  const char* previousHint;
  const char* nextHint;
};

void DrawRowHead(const RowHead& head, int32_t y) {
  CreateArtButton(head.seeAllId, 3, y, head.seeAllImage, 0, "*");
  AddHint(head.seeAllId, "%s", head.seeAllHint);
  CreateArtButton(head.previousId, 25, y, PREVIOUS_IMAGE, 0, "<");
  AddHint(head.previousId, "%s", head.previousHint);
  CreateArtButton(head.previousId + 1, 40, y, NEXT_IMAGE, 0, ">");
  AddHint(head.previousId + 1, "%s", head.nextHint);
}

// The places of a hex from the first: each next one until the walk comes back to the
// first or finds none.
template <typename Next>
void CollectRows(int32_t list, int32_t first, Next next) {
  for (int32_t id = first; IsLocationId(id);) {
    // The capacity also ends a walk that loops among later places without ever coming back to the
    // first.
    if (!AddRow(list, id)) break;
    id = next(static_cast<int16_t>(id));
    if (id == first) break;
  }
}

// "Select" and the map's text of the location.
void AddSelectHint(int32_t key, int32_t id, void (*format)(int16_t, char*)) {
  // The formatter is given no length, so it must keep its text within HINT_TEXT_SIZE.
  char text[HINT_TEXT_SIZE] = "";
  format(static_cast<int16_t>(id), text);
  AddHint(key, "Select %s", text);
}

// The icon buttons of the page shown, each with its image and its hint.
template <typename Image, typename Hint>
void DrawRowIcons(int32_t list, int32_t firstKey, int32_t y, Image image, Hint hint) {
  // Must run before the ids are fetched: it may reset the page, and GetOrdersSidePanelRowId reads
  // that page as it stands.
  const int32_t offset = PageOffset(list);
  for (int32_t i = 0; i < ORDERS_SIDE_PANEL_ROWS; ++i) {
    const int32_t id = GetOrdersSidePanelRowId(list, i);
    if (id <= 0) break;
    // Button ids and labels count by position on the page, while image receives the index in the
    // whole list: the first icon of page 1 is labelled 1 but has index 13.
    CreateArtButton(firstKey + i, FIRST_ROW_X + ROW_STEP_X * i, y, image(id, offset + i), 0, std::to_string(i + 1).c_str());
    hint(firstKey + i, id);
  }
  DrawPageButton(list, y);
}

// Each early return also leaves the air group list empty, so the air group row below disappears
// with it.
void DrawBaseRow(int32_t y0) {
  const int16_t base = gSelectedBase;
  if (!IsLocationId(base) || gMapPickMode == OFFENSIVE_BASE_PICK) return;
  const Location& row = gLocations[base];
  if (row.side != gAiActingSide) return;
  const int32_t y = y0 - 20;
  DrawRowHead({233, 262008, "List all ships at anchor", 231, "Get previous base", "Get next base"}, y0 - 23);
  char name[FORMAT_LIMIT] = "";
  FormatShownUnitName(base, name);
  CreateLabelButton(235, 60, y, 0, "%s", name);
  DrawFormattedText(145, y, "Port: %d (%d)", row.port, row.capacity);
  DrawFormattedText(210, y, "Airfield: %d (%d)", row.airfield, row.airfieldTarget);
  DrawSupply(row, y);
  DrawFormattedText(385, y, "Fuel: %u", static_cast<uint32_t>(row.fuel));
  DrawFormattedText(470, y, "Ships in Port: %d", ShipsInPort(base));
  if (!IsBaseType(row.type)) return;
  // This call does more than count: it fills the air group list that DrawAirGroupRow reads next.
  DrawFormattedText(570, y, "Aircraft: %d", CollectBaseAirGroups(base));
  if (gComputerSide == AI_PLAYS_BOTH) DrawFormattedText(650, y, "Assault: %d:%d", row.garrisonValue, row.assault);
}

void DrawAirGroupRow(int32_t y0) {
  if (gRowLists[AIR_GROUP_ROW_LIST].count <= 0) return;
  const int32_t y = y0 - 5;
  DrawRowHead({213, 262012, "See all air groups at this base", 211, "Get previous air unit", "Get next air unit"}, y);
  char name[FORMAT_LIMIT] = "";
  // Without a selected group the name stays empty, and the label button is made with no text.
  if (IsAirGroupId(gSelectedAirGroup)) FormatAirGroupName(gSelectedAirGroup, name);
  CreateLabelButton(215, 60, y0 - 2, 0, "%s", name);
  DrawRowIcons(
      AIR_GROUP_ROW_LIST, 1200, y,
      [](int32_t id, int32_t index) {
        // Icons lie 4 apart, and the ten of them take up the 40 that separates the plain from the
        // selected set. Aircraft kind 3 has icon 2: 264758 for the Allies, 264798 when selected,
        // and 250 less for the other side.
        return 264750 + 4 * gAirGroupRowIcons[index] + (id == gSelectedAirGroup ? 40 : 0) + AirImageOffset();
      },
      [](int32_t key, int32_t id) {
        const AirGroup& group = gAirGroups[id];
        char groupName[FORMAT_LIMIT] = "";
        FormatAirGroupName(static_cast<int16_t>(id), groupName);
        AddHint(key, "%s:  %d x %.20s (%.20s)", groupName, static_cast<int32_t>(group.readyCount),
                gAircraftTypes[group.aircraftType].name, AircraftKindName(AircraftKindOf(id)));
      });
}

int32_t TaskForceImage(const Location& force, bool selected) {
  int32_t image = 0;
  if (force.mission == 2 && force.missionKind == 16) {
    image = selected ? 265390 : 265310;
  } else if (force.mission == 5 && force.missionKind == 20) {
    image = selected ? 265406 : 265326;
  } else if (force.mission == 4 && force.missionKind == 7) {
    image = selected ? 265326 + 16 : 265326;
  } else {
    // The finer missionKind decides where it is set, otherwise the mission does. Mission 3 with
    // missionKind 0 gives k = 2, so image 265258, or 265338 when selected.
    const int32_t k = (force.missionKind != 0 ? force.missionKind : force.mission) - 1;
    image = (selected ? 265330 : 265250) + 4 * k;
  }
  return image + AirImageOffset();
}

void DrawTaskForceRow(int32_t y0) {
  const int16_t selected = gSelectedTaskForce;
  if (!IsLocationId(selected)) return;
  // The walk starts from the first force at the place, not from the selected one, which is marked
  // only by its image.
  CollectRows(TASK_FORCE_ROW_LIST, FindTaskForceAtPlace(selected), NextTaskForceFrom);
  const int32_t y = y0 + 15;
  DrawRowHead({204, 262024, "See all task forces in this hex", 201, "Get previous task force", "Get next task force"},
              y);
  const Location& force = gLocations[selected];
  const char* control = force.computerControl == 1 ? "-c" : "";
  if (force.replenishTarget >= 1) {
    // The number shown is the id within a block of 7000, so id 7012 reads "TF 12".
    CreateLabelButton(205, 60, y0 + 18, 0, "TF %d is docked %s", selected % 7000, control);
  } else {
    CreateLabelButton(205, 60, y0 + 18, 0, "TF %d is at sea %s", selected % 7000, control);
  }
  DrawRowIcons(
      TASK_FORCE_ROW_LIST, 1400, y,
      [selected](int32_t id, int32_t) { return TaskForceImage(gLocations[id], id == selected); },
      [](int32_t key, int32_t id) { AddSelectHint(key, id, FormatTaskForceHint); });
}

// The tests run from the most particular to the general, so their order matters: a fragment whose
// parent has iconKind 13 takes that image whatever its own type.
int32_t GroundUnitImage(const Location& unit, bool selected) {
  int32_t image = 0;
  const int16_t parent = unit.fragmentOf;
  if (IsLocationId(parent) && gLocations[parent].iconKind == 13) {
    image = selected ? 266314 : 266266;
  } else if (unit.type == 4 && unit.iconKind >= 1 && unit.iconKind <= 3) {
    // A type 4 unit with iconKind 2 gets 266290, or 266338 when selected.
    image = (selected ? 266334 : 266286) + 4 * (unit.iconKind - 1);
  } else if (unit.iconKind == 12) {
    image = selected ? 266306 : 266258;
  } else if (unit.iconKind == 13) {
    image = selected ? 266314 : 266266;
  } else if (unit.type == 7) {
    // The image that the general formula gives type 6; for type 7 that formula would give 266266,
    // which iconKind 13 uses.
    image = selected ? 266310 : 266262;
  } else {
    image = (selected ? 266286 : 266238) + 4 * unit.type;
  }
  return image + GroundImageOffset();
}

void DrawGroundUnitRow(int32_t y0) {
  const int16_t selected = gSelectedUnit;
  // Only the selected unit has to have arrived and hold active devices; the other units of the
  // walk are listed without this test.
  if (!IsLocationId(selected) || gLocations[selected].arrivalTurn != 0 || !HasActiveDevices(selected)) return;
  CollectRows(GROUND_UNIT_ROW_LIST, FindUnitAtPlace(selected), NextUnitFrom);
  const int32_t y = y0 + 35;
  DrawRowHead(
      {1223, 262028, "See all ground units in this hex", 221, "Get previous land based unit", "Get next land based unit"},
      y);
  char name[FORMAT_LIMIT] = "";
  FormatUnitNameLong(selected, name);
  CreateLabelButton(225, 60, y0 + 38, 0, "%s", name);
  DrawRowIcons(
      GROUND_UNIT_ROW_LIST, 1500, y,
      [selected](int32_t id, int32_t) { return GroundUnitImage(gLocations[id], id == selected); },
      [](int32_t key, int32_t id) { AddSelectHint(key, id, FormatGroundUnitHint); });
}

void DrawIndustryRow(int32_t y0) {
  if (gMapPickMode == OFFENSIVE_BASE_PICK) return;
  const int16_t industry = FindIndustryBaseInHex(gCursorHexX, gCursorHexY, gAiActingSide);
  const bool ownBase = IsLocationId(gSelectedBase) && gLocations[gSelectedBase].side == gAiActingSide;
  // An industry base in the cursor hex or a selected base of the acting side is enough for the
  // row.
  if (industry <= 0 && !ownBase) return;
  TallySelectedDevices();
  const int32_t y = y0 + 55;
  const int32_t firstImage = gAiActingSide == SIDE_ALLIED ? 14000 : 13000;
  bool shown = false;
  for (int32_t i = 0; i < INDUSTRY_KIND_COUNT; ++i) {
    const int32_t kind = gSelectedIndustryKinds[i];
    if (kind < 1 || kind > INDUSTRY_KIND_COUNT) continue;
    // The slot i sets the place, so a skipped slot leaves a gap; the kind sets everything else.
    // Kind 5 has button 4004, label 5 and image 14016 or 13016.
    CreateArtButton(3999 + kind, FIRST_ROW_X + ROW_STEP_X * i, y, firstImage + 4 * (kind - 1), 0, std::to_string(kind).c_str());
    AddHint(3999 + kind, "Select %d %s", gSelectedIndustryCounts[i], INDUSTRY_KIND_NAMES[kind]);
    shown = true;
  }
  // The "see all" button comes last because it is wanted only when at least one industry was
  // shown.
  if (!shown) return;
  CreateArtButton(3999, 3, y, 262032, 0, "*");
  AddHint(3999, "See all industry in this hex");
}

}  // namespace

void DrawOrdersSidePanel() {
  // Without this, rows of an earlier selection would stay in the lists and keep answering the row
  // getters.
  EmptyRowLists();
  DrawStatusLine();
  SelectFont(5);
  CreateOrdersCommandButtons();
  // With no extra height the row heads lie at 498, 516, 536, 556 and 576.
  const int32_t y0 = gLayoutExtraHeight + 521;
  DrawBaseRow(y0);
  DrawAirGroupRow(y0);
  DrawTaskForceRow(y0);
  DrawGroundUnitRow(y0);
  DrawIndustryRow(y0);
}

int32_t GetOrdersSidePanelRowCount(int32_t list) {
  return list >= 0 && list < ROW_LIST_COUNT ? gRowLists[list].count : 0;
}

int32_t GetOrdersSidePanelPage(int32_t list) {
  return list >= 0 && list < ROW_LIST_COUNT ? gRowLists[list].page : 0;
}

int32_t GetOrdersSidePanelRowId(int32_t list, int32_t row) {
  if (list < 0 || list >= ROW_LIST_COUNT || row < 0 || row >= ORDERS_SIDE_PANEL_ROWS) return -1;
  const RowList& rows = gRowLists[list];
  // Row 4 of page 1 is index 17, the eighteenth entry; a list of 17 rows gives -1 for it. The page
  // is not brought into range here, so a page stepped since the last drawing already counts.
  const int32_t index = rows.page * ORDERS_SIDE_PANEL_ROWS + row;
  return index < rows.count ? rows.ids[index] : -1;
}

// Changes only the page number; the buttons follow at the next drawing.
void StepOrdersSidePanelPage(int32_t list) {
  if (list < 0 || list >= ROW_LIST_COUNT) return;
  RowList& rows = gRowLists[list];
  if (rows.count <= 2 * ORDERS_SIDE_PANEL_ROWS) {
    // A list that fits one page flips to page 1 as well, and PageOffset puts it back to 0 when its
    // row is next drawn.
    rows.page = rows.page == 0 ? 1 : 0;
  } else if ((rows.page + 1) * ORDERS_SIDE_PANEL_ROWS < rows.count) {
    ++rows.page;
  } else {
    rows.page = 0;
  }
}
