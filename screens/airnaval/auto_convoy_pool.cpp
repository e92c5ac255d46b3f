/*
 * Lets the player choose which ships in a home harbour join the automatic convoys and which bases
 * those convoys serve. One PoolScreen holds the state of a visit: the loop draws from it, polls a
 * code, and HandlePoolCode changes the pool flags directly in the ship and location records, so
 * there is nothing to confirm or undo on leaving. A cost fill from the side's convoy origin has to
 * run before the bases are drawn or clicked, because their eligibility is read from the grid it
 * leaves behind.
 */
#include "screens/airnaval/auto_convoy_pool.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "engine/track_player.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_screens.h"
#include "screens/background_pictures.h"
#include "screens/hover_hints.h"
#include "screens/map_inset.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "screens/units/base_detail.h"
#include "screens/value_column.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"
#include "world/world_upkeep.h"

namespace {

constexpr int16_t JAPANESE_HARBOUR = 342;
constexpr int16_t ALLIED_HARBOUR = 852;
constexpr int16_t ALLIED_SECOND_HARBOUR = 473;
// The budget handed to the cost fill. A cell's cost is this budget less the points left there, so
// MAX_CONVOY_COST has to stay below it to have any effect.
constexpr int32_t ORIGIN_POINTS = 100;
constexpr int32_t MAX_CONVOY_COST = 50;
// This x is itself excluded: 129 is the last column that can qualify.
constexpr int32_t WESTMOST_EXCLUDED_X = 130;
constexpr int32_t LIST_BASES = 2, LIST_HOME_HARBOUR = 3, LIST_ALLIED_HARBOUR = 4, LIST_SECOND_HARBOUR = 5;
// The row's index in the gathered vector is added to these, so 1002 is the third base and 2000 the
// first ship.
constexpr int32_t BASE_ROW_CODE = 1000, SHIP_ROW_CODE = 2000;
constexpr int32_t SELECT_ALL_SHIPS = 70, SELECT_ALL_BASES = 78, REMOVE_ALL_BASES = 79;
constexpr int32_t BASE_SORT_CODE = 60;
// Added to the location id, not to a row index, so a hovered name leads straight to its base. The
// value lies far above the row codes to keep the ranges apart.
constexpr int32_t BASE_NAME_CODE = 100000;
constexpr int32_t ICON_FIRST_ID = 264000;
// Freeing runs past the twelve icons that are drawn: 264000 to 264018 is nineteen ids.
constexpr int32_t ICON_LAST_FREED = 264018;
constexpr int32_t ICON_COUNT = 12;
constexpr int32_t CONVOY_SOUND_SLOT = 105;
constexpr int32_t ROW = LIST_ROW_HEIGHT;

struct Column {
  const char* label;
  int32_t headerX;
  int32_t cellX;  // from the list's left edge
  int32_t kind;
  // Decides which x the sort is given for this column, see SortPoolList.
  bool button;
};
constexpr std::array<Column, 8> SHIP_COLUMNS = {{
    {"Pool", 50, 10, SORT_TEXT, true},          {"Type", 90, 50, SORT_TEXT, false},
    {"Capacity", 140, 100, SORT_INTEGER, false}, {"ASW", 190, 150, SORT_INTEGER, false},
    {"System", 240, 200, SORT_INTEGER, false},   {"Float", 290, 250, SORT_INTEGER, false},
    {"Fire", 340, 300, SORT_INTEGER, false},     {"Name", 390, 350, SORT_TEXT, false},
}};
constexpr std::array<Column, 8> BASE_COLUMNS = {{
    {"Convoy", 50, 10, SORT_TEXT, true},          {"Name", 95, 55, SORT_TEXT, true},
    {"Supplies", 220, 180, SORT_INTEGER, false},  {"Required", 265, 225, SORT_INTEGER, false},
    {"Fuel", 315, 275, SORT_INTEGER, false},      {"Port", 365, 325, SORT_INTEGER, false},
    {"Airfield", 395, 365, SORT_INTEGER, false},  {"Location", 440, 400, SORT_TEXT, false},
}};
constexpr int32_t LIST_LEFT = 40;

// The state of one visit. The ships listed belong to the harbour named here, so a change of
// harbour must be followed by GatherShips.
struct PoolScreen {
  int16_t side = 0;
  bool baseView = false;
  int16_t harbour = 0;
  std::vector<int16_t> bases;
  std::vector<int16_t> ships;
  ListSort shipSort{3, 0};
  ListSort baseSort{3, 0};
  // The name button last marked on the inset, remembered so that a resting pointer does not redraw
  // the map on each poll.
  int32_t markedCode = 0;
  int32_t listPosition = 0;
};

bool IsPoolableShip(int16_t ship, int16_t side) {
  const ShipClass* cls = FindShipClass(ship);
  return cls != nullptr && IsPoolableShipType(cls->type, side);
}

// Takes the side's own bases that are already in play. Eligibility for convoys is not tested here
// but when the rows are drawn, so this vector can be longer than the visible list.
void GatherBases(PoolScreen& screen) {
  screen.bases.clear();
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.arrivalTurn >= 1 || row.side != screen.side) continue;
    if (IsLocationValid(base) && (row.type == 0 || row.type == 1)) screen.bases.push_back(base);
  }
}

// Ship ids are split by side: Japanese ships run from 1 to just below FIRST_ALLIED_SHIP, Allied
// ones from there to the end of the table. The range therefore settles the side without a look at
// each record.
void GatherShips(PoolScreen& screen) {
  screen.ships.clear();
  const int32_t first = screen.side == SIDE_ALLIED ? FIRST_ALLIED_SHIP : 1;
  const int32_t end = screen.side == SIDE_ALLIED ? MAX_SHIPS : FIRST_ALLIED_SHIP;
  for (int32_t id = first; id < end; ++id) {
    const auto ship = static_cast<int16_t>(id);
    const Ship& row = gShips[ship];
    if (row.arrivalTurn < 1 && row.baseId == screen.harbour && IsPoolableShip(ship, screen.side))
      screen.ships.push_back(ship);
  }
}

// Adds up the mounted numbers, not the slots: two slots of such devices with counts 2 and 4 give
// 6. The id check comes first because the slot's value is used as an index into gDevices.
int32_t AswDevices(const Ship& ship) {
  int32_t count = 0;
  for (int32_t k = 0; k < SHIP_SLOTS; ++k)
    if (IsDeviceId(ship.devices[k]) && gDevices[ship.devices[k]].type == DEVICE_TYPE_ASW) count += ship.deviceCounts[k];
  return count;
}

// Button cells are looked up at their x within the list, text cells at their x on the screen, so
// the list's left edge is added for text alone. With that edge at 40, the Type text at 50 is
// sought at 90 while the Pool button stays at 10. List 0 must be open and filled before this runs.
void SortPoolList(const std::array<Column, 8>& table, const ListSort& sort) {
  const int32_t left = gScrollLists[0].rect.left;
  std::array<ListColumn, 8> columns{};
  for (size_t k = 0; k < table.size(); ++k) columns[k] = {table[k].button ? table[k].cellX : left + table[k].cellX, table[k].kind};
  SortListRows(columns.data(), static_cast<int32_t>(columns.size()), sort);
}

// Column k gets firstCode + k, and HandlePoolCode subtracts the same first code to find the column
// to sort by. The two tables use different first codes so that each keeps its own sort.
void Headers(const std::array<Column, 8>& table, int32_t firstCode) {
  for (int32_t k = 0; k < static_cast<int32_t>(table.size()); ++k)
    CreateLabelButton(firstCode + k, DesignX(table[k].headerX), DesignY(50), 0, "%s", table[k].label);
}

// The harbour's ships by kind: what lies there ready, whether pooled or not.
struct HarbourKind {
  const char* label;
  std::array<int16_t, 7> types;  // 0 ends the list
};
// The order is tied to the icon pictures, as row k is drawn with image ICON_FIRST_ID + k. Moving a
// row means moving its picture too.
constexpr std::array<HarbourKind, ICON_COUNT> HARBOUR_KINDS = {{
    {"CV", {SHIP_CV, SHIP_CVL, SHIP_CVE}},
    {"BB", {SHIP_BB, SHIP_BC}},
    {"CA", {SHIP_CA, SHIP_CL, SHIP_CLAA}},
    {"DD", {SHIP_DD}},
    {"AP/AK", {SHIP_APD, SHIP_AP, SHIP_AK}},
    {"AO", {SHIP_AO, SHIP_TK}},
    {"SS", {SHIP_SS}},
    {"DM", {SHIP_ML, SHIP_MSW, SHIP_DM, SHIP_DMS}},
    {"PT", {SHIP_PT}},
    {"AG", {SHIP_AG, SHIP_LSD, SHIP_LST, SHIP_LCI, SHIP_LCM, SHIP_LCVP, SHIP_LCT}},
    {"AU", {}},
    {"AV", {SHIP_CS, SHIP_AV}},
}};
// The index of the "AU" row, whose empty type list matches nothing; ships of types that no row
// names are counted there. It must follow that row if the table is reordered.
constexpr int32_t OTHER_KIND = 10;

int32_t HarbourKindOf(int16_t type) {
  for (int32_t k = 0; k < ICON_COUNT; ++k)
    for (int16_t t : HARBOUR_KINDS[k].types)
      if (t != 0 && t == type) return k;
  return OTHER_KIND;
}

// Counts ships of every type in the harbour's chain, not just those the pool can take, provided
// they have arrived and their duty code is below 1. The totals can thus differ from the number of
// rows in the list beside them.
void DrawHarbourSummary(const PoolScreen& screen) {
  std::array<int32_t, ICON_COUNT> counts{};
  ForEachShipOf(screen.harbour, [&counts](int16_t ship) {
    const Ship& row = gShips[ship];
    const ShipClass* cls = FindShipClass(ship);
    if (cls != nullptr && row.dutyCode < 1 && row.arrivalTurn < 1) ++counts[HarbourKindOf(cls->type)];
  });
  DrawFormattedText(DesignX(520), DesignY(65), "Ships in %.20s harbor:", gLocations[screen.harbour].name);
  // The same ids serve both sides' icon sets, so the former pictures are released before the set
  // for this side is loaded.
  for (int32_t id = ICON_FIRST_ID; id <= ICON_LAST_FREED; ++id) FreeImage(id, false);
  LoadScaledImages(screen.side == SIDE_ALLIED ? "Icon6A.bmp" : "Icon6J.bmp", ICON_FIRST_ID, 36, 18, -1);
  for (int32_t k = 0; k < ICON_COUNT; ++k) {
    const bool left = k < ICON_COUNT / 2;
    // Two columns of six rows, 19 apart: kind 7 falls in the right column on its second row, at 97
    // + 19 = 116.
    const int32_t y = DesignY(97 + 19 * (k % (ICON_COUNT / 2)));
    const int32_t index = FindImage(ICON_FIRST_ID + k);
    if (index >= 0) DrawImage(&gImage[index], DesignX(left ? 520 : 690), y);
    SelectTextColor(counts[k] == 0 ? 6 : 4);
    DrawFormattedText(DesignX(left ? 560 : 658), y, "%d  %s", counts[k], HARBOUR_KINDS[k].label);
  }
  SelectTextColor(4);
}

void DrawShipView(const PoolScreen& screen) {
  DrawFormattedText(DesignX(40), DesignY(10), "Automatic Convoy Pool - Ship Availability and Assignment for %.20s",
                    gLocations[screen.harbour].name);
  DrawFormattedText(DesignX(50), DesignY(38), "In");
  static const char* const LABELS[] = {"Select All Ships",  "Remove All Ships",  "Select All Cargo",
                                       "Remove All Cargo",  "Select All Tanker", "Remove All Tanker",
                                       "Select All Escort", "Remove All Escort"};
  // Select over Remove, column by column; the labels were laid out for narrower letters
  // than this font's: a column stands where it was laid out or a word's gap past the one
  // before.
  std::array<ColumnSpan, 4> spans{};
  for (size_t k = 0; k < spans.size(); ++k) {
    const auto x = static_cast<int32_t>(40 + 100 * k);
    // Each column is as wide as the longer of its two labels, since Select and Remove share one
    // left edge.
    spans[k] = {x, x + std::max(GetTextWidth(LABELS[2 * k]), GetTextWidth(LABELS[2 * k + 1]))};
  }
  const FittedColumns fitted = FitColumns(spans, INT32_MAX, spans.size(), WORD_GAP);
  // Even n is the upper row, odd n the lower, and n / 2 the column. Label 5, "Remove All Tanker",
  // lands in the third column's lower row with code 75, which HandlePoolCode takes apart in the
  // same way.
  for (int32_t n = 0; n < 8; ++n)
    CreateLabelButton(SELECT_ALL_SHIPS + n, DesignX(spans[n / 2].left + fitted.shifts[n / 2]),
                      DesignY(n % 2 == 0 ? 568 : 580), 0, "%s", LABELS[n]);
  Headers(SHIP_COLUMNS, FIRST_SORT_CODE);
  OpenScrollList(0, Rect{DesignX(LIST_LEFT), DesignY(70), DesignX(505), DesignY(560)}, -1);
  // The code keeps the index in screen.ships although the rows are sorted afterwards, so a click
  // still reaches the right ship.
  for (int32_t r = 0; r < static_cast<int32_t>(screen.ships.size()); ++r) {
    const int16_t id = screen.ships[r];
    const Ship& ship = gShips[id];
    const int32_t y = r * ROW;
    AddScrollListButton(0, SHIP_ROW_CODE + r, SHIP_COLUMNS[0].cellX, y, 0, "%s", ship.convoyPool == 1 ? "Yes" : "No");
    AddHint(SHIP_ROW_CODE + r, "Change %.20s", ship.name);
    AddScrollListText(0, SHIP_COLUMNS[1].cellX, y, "%s", ShipTypeAbbreviation(id));
    AddScrollListText(0, SHIP_COLUMNS[2].cellX, y, "%d", ShipClassCapacity(id));
    AddScrollListText(0, SHIP_COLUMNS[3].cellX, y, "%d", AswDevices(ship));
    AddScrollListText(0, SHIP_COLUMNS[4].cellX, y, "%d", ship.damage);
    AddScrollListText(0, SHIP_COLUMNS[5].cellX, y, "%d", ship.flooding);
    AddScrollListText(0, SHIP_COLUMNS[6].cellX, y, "%d", ship.fires);
    AddScrollListText(0, SHIP_COLUMNS[7].cellX, y, "%.20s", ship.name);
  }
  SortPoolList(SHIP_COLUMNS, screen.shipSort);
  DrawHarbourSummary(screen);
}

// Lists the bases that serve already or could start to, each with two buttons: one switches its
// service, the other is the name that marks it on the inset.
void DrawBaseView(const PoolScreen& screen) {
  DrawFormattedText(DesignX(40), DesignY(10), "Automatic Convoy Pool - Base Participation Selection");
  CreateLabelButton(SELECT_ALL_BASES, DesignX(40), DesignY(568), 0, "Select All Bases");
  CreateLabelButton(REMOVE_ALL_BASES, DesignX(40), DesignY(580), 0, "Remove All Bases");
  DrawFormattedText(DesignX(50), DesignY(38), "Auto-");
  DrawFormattedText(DesignX(265), DesignY(38), "Supplies");
  Headers(BASE_COLUMNS, BASE_SORT_CODE);
  OpenScrollList(0, Rect{DesignX(LIST_LEFT), DesignY(70), DesignX(505), DesignY(560)}, -1);
  // Counts the rows shown, while r counts the bases gathered. If the second base is skipped, the
  // third stands on the second line but keeps code 1002; using the line for the code would switch
  // the wrong base.
  int32_t line = 0;
  for (int32_t r = 0; r < static_cast<int32_t>(screen.bases.size()); ++r) {
    const int16_t id = screen.bases[r];
    const Location& base = gLocations[id];
    const bool serves = base.inConvoyPool == 1;
    // A serving base stays listed even when it no longer qualifies, so that the player can still
    // take it out.
    if (!serves && !IsConvoyEligibleBase(id)) continue;
    const int32_t y = line++ * ROW;
    SelectFont(serves ? 2 : 4);
    AddScrollListButton(0, BASE_ROW_CODE + r, BASE_COLUMNS[0].cellX, y, 0, "%s", serves ? "Yes" : "No");
    AddHint(BASE_ROW_CODE + r, "Change %.20s", base.name);
    SelectFont(5);
    // HandlePoolCode has no branch for this code, so a click on the name changes nothing and falls
    // through to the hover marking.
    AddScrollListButton(0, BASE_NAME_CODE + id, BASE_COLUMNS[1].cellX, y, 0, "%.20s", base.name);
    SelectSupplyColour(base.supply, base.suppliesRequired);
    AddScrollListText(0, BASE_COLUMNS[2].cellX, y, "%d", base.supply);
    SelectTextColor(4);
    AddScrollListText(0, BASE_COLUMNS[3].cellX, y, "%d", base.suppliesRequired);
    AddScrollListText(0, BASE_COLUMNS[4].cellX, y, "%d", base.fuel);
    AddScrollListText(0, BASE_COLUMNS[5].cellX, y, "%d", base.port);
    AddScrollListText(0, BASE_COLUMNS[6].cellX, y, "%d", base.airfield);
    AddScrollListText(0, BASE_COLUMNS[7].cellX, y, "%d, %d", base.x, base.y);
  }
  SortPoolList(BASE_COLUMNS, screen.baseSort);
}

// Font 2 marks the view now shown and 5 the others. The font stays set afterwards, so the caller
// selects its own again.
void ViewLabel(int32_t code, int32_t y, bool shown, const char* label, const char* hint) {
  SelectFont(shown ? 2 : 5);
  CreateLabelButton(code, DesignX(520), DesignY(y), 0, "%s", label);
  AddHint(code, "%s", hint);
}

void DrawCommonControls(const PoolScreen& screen) {
  ViewLabel(LIST_BASES, 20, screen.baseView, "List Bases", "List All Bases on Map.");
  if (screen.side == SIDE_ALLIED) {
    ViewLabel(LIST_ALLIED_HARBOUR, 33, !screen.baseView && screen.harbour == ALLIED_HARBOUR, "List Ships at Mare Island",
              "List All Ships at Mare Island.");
    ViewLabel(LIST_SECOND_HARBOUR, 46, !screen.baseView && screen.harbour == ALLIED_SECOND_HARBOUR,
              "List Ships at Karachi", "List All Ships at Karachi.");
  } else {
    ViewLabel(LIST_HOME_HARBOUR, 33, !screen.baseView, "List Ships at Tokyo", "List All Ships at Osaka.");
  }
  SelectFont(5);
  DrawFormattedText(DesignX(40), DesignY(20), "Exit");
  CreateButton(BACK_BUTTON, DesignX(20), DesignY(20), BACK_EXIT_IMAGE);
  AddHint(BACK_BUTTON, "Exit screen.");
}

void DrawPool(PoolScreen& screen) {
  // The top row has to be read before the lists are closed; it lets a redraw after a click come
  // back to the same place.
  if (gScrollLists[0].open) screen.listPosition = GetScrollListTopRow(0);
  CloseScrollLists();
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 330, -1, "");
  DrawAutoConvoyArt();
  SelectTextColor(4);
  SelectFont(5);
  if (screen.baseView) {
    DrawBaseView(screen);
  } else {
    DrawShipView(screen);
  }
  ShowScrollListSelection(0, false);
  // The position is applied once the rows are in and sorted, and before the list is painted.
  ScrollListToRow(0, screen.listPosition);
  DrawScrollList(0, false);
  DrawCommonControls(screen);
  DrawMapInset();
  PresentScreen();
  gRedrawScreen = 0;
}

// Group 0 is every listed ship, 1 cargo ships, 2 tankers and 3 the rest. The rest can stand for
// escorts because GatherShips has already dropped types the pool does not take.
void SetShipsPooled(const PoolScreen& screen, int32_t group, uint8_t value) {
  for (int16_t id : screen.ships) {
    const int16_t type = GetShipType(id);
    const bool member = group == 0 || (group == 1 && type == SHIP_AK) || (group == 2 && type == SHIP_TK) ||
                        (group == 3 && type != SHIP_AK && type != SHIP_TK);
    if (member) gShips[id].convoyPool = value;
  }
}

void ShowHarbour(PoolScreen& screen, int16_t harbour) {
  screen.baseView = false;
  // Must be set before GatherShips, which picks the ships by this harbour.
  screen.harbour = harbour;
  screen.listPosition = 0;
  GatherShips(screen);
}

// Hovering over a base's name marks it on the inset.
void MarkHoveredBase(PoolScreen& screen) {
  const int32_t code = gHoverButtonId;
  // Codes outside the name range belong to other buttons. Within it the id is the remainder:
  // 100342 marks location 342.
  if (code < BASE_NAME_CODE || code >= BASE_NAME_CODE + FIRST_UNIT_ID || code == screen.markedCode) return;
  screen.markedCode = code;
  DrawMapInset(static_cast<int16_t>(code - BASE_NAME_CODE));
  PresentScreen();
}

// Applies one code to the state and the records. A handled code asks for a redraw and returns
// true; false tells the loop that nothing was changed, and it then looks at the hovered button
// instead.
bool HandlePoolCode(PoolScreen& screen, int32_t code) {
  const int32_t baseCount = static_cast<int32_t>(screen.bases.size());
  const int32_t shipCount = static_cast<int32_t>(screen.ships.size());
  if (code >= BASE_ROW_CODE && code < BASE_ROW_CODE + baseCount) {
    Location& base = gLocations[screen.bases[code - BASE_ROW_CODE]];
    // Taking a base out needs no condition, while putting one in requires it to be eligible at
    // that moment.
    if (base.inConvoyPool == 1) {
      base.inConvoyPool = 0;
    } else if (IsConvoyEligibleBase(screen.bases[code - BASE_ROW_CODE])) {
      base.inConvoyPool = 1;
    }
  } else if (code >= SHIP_ROW_CODE && code < SHIP_ROW_CODE + shipCount) {
    Ship& ship = gShips[screen.ships[code - SHIP_ROW_CODE]];
    ship.convoyPool = ship.convoyPool == 0 ? 1 : 0;
  } else if (code >= FIRST_SORT_CODE && code <= FIRST_SORT_CODE + 8) {
    ClickSortColumn(screen.shipSort, code - FIRST_SORT_CODE);
  } else if (code >= BASE_SORT_CODE && code < BASE_SORT_CODE + 8) {
    ClickSortColumn(screen.baseSort, code - BASE_SORT_CODE);
  } else if (code >= SELECT_ALL_SHIPS && code < SELECT_ALL_BASES) {
    // Codes 70 to 77 hold group and action together: 75 gives 5 / 2 = 2, the tankers, and the odd
    // remainder means remove.
    SetShipsPooled(screen, (code - SELECT_ALL_SHIPS) / 2, (code - SELECT_ALL_SHIPS) % 2 == 0 ? 1 : 0);
  } else if (code == SELECT_ALL_BASES || code == REMOVE_ALL_BASES) {
    for (int16_t id : screen.bases) gLocations[id].inConvoyPool = code == SELECT_ALL_BASES ? 1 : 0;
  } else if (code == LIST_BASES) {
    screen.baseView = true;
    screen.listPosition = 0;
    GatherShips(screen);
  } else if (code == LIST_HOME_HARBOUR) {
    // This button is drawn for the Japanese side, whose harbour does not change during a visit, so
    // the present one is simply shown again.
    ShowHarbour(screen, screen.harbour);
  } else if (code == LIST_ALLIED_HARBOUR || code == LIST_SECOND_HARBOUR) {
    ShowHarbour(screen, code == LIST_ALLIED_HARBOUR ? ALLIED_HARBOUR : ALLIED_SECOND_HARBOUR);
  } else {
    return false;
  }
  gRedrawScreen = 1;
  return true;
}

}  // namespace

bool IsPoolableShipType(int16_t type, int16_t side) {
  if (type == SHIP_PC) return side != SIDE_ALLIED;
  return IsShipTypeIn(type, {SHIP_DD, SHIP_TB, SHIP_APD, SHIP_MSW, SHIP_DMS, SHIP_AK, SHIP_SC, SHIP_TK});
}

// The answer rests on gHexRangeGrid as the last fill left it. Any other fill between the opening
// of the screen and this call would change the result.
bool IsConvoyEligibleBase(int16_t base) {
  if (!IsBaseId(base)) return false;
  const Location& row = gLocations[base];
  // The bounds are checked before x and y are turned into a cell index, so a base off the map
  // never reads outside the grids.
  if (row.x <= 0 || row.y <= 0 || row.x >= WESTMOST_EXCLUDED_X || row.x >= MAP_SIZE || row.y >= MAP_SIZE) return false;
  const int32_t cell = row.x * MAP_SIZE + row.y;
  // The fill keeps the points left on arrival: the cost is what it spent getting there.
  const int32_t left = gHexRangeGrid[cell];
  // No points left means the fill did not reach the cell. The limit is strict: 60 left is a cost
  // of 40 and passes, 50 left is a cost of 50 and does not.
  return gHexMap[cell].sideSummary == 1 && left > 0 && ORIGIN_POINTS - left < MAX_CONVOY_COST;
}

int32_t AutoConvoyPoolScreen() {
  PoolScreen screen;
  // Whatever value other than SIDE_ALLIED the global holds, the screen runs for the Japanese side,
  // so side is one of the two from here on.
  screen.side = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  screen.harbour = screen.side == SIDE_ALLIED ? ALLIED_HARBOUR : JAPANESE_HARBOUR;
  // The Allied fill starts from the second harbour, although the screen opens on the first; the
  // Japanese side uses one harbour for both.
  const int16_t origin = screen.side == SIDE_ALLIED ? ALLIED_SECOND_HARBOUR : JAPANESE_HARBOUR;
  FloodFillMoveCostsDefault(gLocations[origin].x, gLocations[origin].y, ORIGIN_POINTS);
  GatherBases(screen);
  GatherShips(screen);
  SelectTextColor(4);
  SelectFont(5);
  gRedrawScreen = 1;
  while (gMainWindow) {
    if (gRedrawScreen) DrawPool(screen);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON) break;
    if (!HandlePoolCode(screen, code)) MarkHoveredBase(screen);
  }
  screen.markedCode = 0;
  // DrawPool takes its scroll position from list 0 when that is open, so a list left open here
  // would pass its position on to the next visit.
  CloseScrollLists();
  SelectTextColor(4);
  StopSound(CONVOY_SOUND_SLOT);
  return 1;
}
