/*
 * Draws and handles two ship lists, one of ships in service anywhere and one of ships lying at a
 * single port, through one set of routines driven by a ShipList description. A draw gathers the
 * matching ship ids into a row array, builds the scroll list's cells and buttons from it, then
 * sorts the list and restores its scroll position. Button codes carry the row index, and the click
 * handler turns that index back into a ship through the same array, so drawing must come before
 * handling. Sort settings and filters live outside the descriptions and are reached by pointer, so
 * they outlast a redraw.
 */
#include "screens/airnaval/ship_lists.h"

#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_detail.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "screens/units/screen_background.h"
#include "screens/units/base_detail.h"
#include "world/cargo_capacity.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship_movement.h"
#include "world/ship_speed_shown.h"
#include "world/task_force_missions.h"

// Filled in ship id order by the port list's draw; the first gPortShipCount entries are valid.
// PortTable hands this array to the ship detail panel, which steps through it, so sorting the list
// on screen does not change the stepping order.
int16_t gPortShipIds[MAX_SHIPS] = {};
int32_t gPortShipCount = 0;
// Index into gPortShipIds, set to 0 by a draw and to the clicked row when a ship is opened. The
// detail panel looks the shown ship up again if the cursor no longer points at it.
int32_t gPortShipCursor = 0;
// An index into COLUMN_TABLE, so the list starts out sorted on column 3, Speed.
int32_t gActiveShipsSortColumn = 3;
int32_t gActiveShipsSortDirection = 0;
int32_t gPortShipsSortColumn = 3;
int32_t gPortShipsSortDirection = 0;

namespace {

constexpr int32_t ACTIVE_SHIPS_PANEL = 17;
constexpr int32_t PORT_SHIPS_PANEL = 18;
constexpr int32_t SHIP_DETAIL_PANEL = 19;
constexpr int32_t LIST = 0;
// The two lists use different position slots so that each gets its own scroll position back after
// a redraw.
constexpr int32_t ACTIVE_POSITION_SLOT = 6;
constexpr int32_t PORT_POSITION_SLOT = 7;
constexpr int32_t ALL_SHIPS_CODE = 63;
constexpr int32_t SHIP_GROUPS = 8;
constexpr int32_t UPGRADES_ON_CODE = 29;
constexpr int32_t UPGRADES_OFF_CODE = 30;
constexpr int32_t UPGRADE_IMAGE = 200005;
// Index of the last entry in COLUMN_TABLE. The port list takes COLUMNS - 1 columns, which leaves
// out exactly this one.
constexpr int32_t LOCATION_COLUMN = 12;
constexpr int32_t COLUMNS = 13;
constexpr int32_t LAST_UNIT_ID = 8999;
constexpr int32_t SHIP_REPAIR_DEVICE = 524;
// The list rectangles in design coordinates; cells are placed from their left edge.
constexpr int32_t LIST_LEFT = 50;
// Only the horizontal edges differ between the lists, through ShipList::right; top and bottom are
// shared.
constexpr int32_t LIST_TOP = 156;
constexpr int32_t ACTIVE_LIST_RIGHT = 650;
constexpr int32_t PORT_LIST_RIGHT = 560;
constexpr int32_t HEADER_Y = 42;
constexpr int32_t OVER_TITLE_Y = 28;

// Entry 0 is the button for all types and the eight ship groups follow, which is why the size is
// SHIP_GROUPS + 1.
constexpr std::array<KindFilter, SHIP_GROUPS + 1> FILTERS = {{
    {"All Ships", "Show All Ship Types", 100},
    {"CV/CVL", "Show CV/CVL", 155},
    {"BB/BC", "Show BB/BC", 220},
    {"CA/CL", "Show CA/CL", 270},
    {"DD/TB", "Show DD/TB", 320},
    {"AP/AK", "Show AP/AK", 370},
    {"TK/AO", "Show TK/AO", 420},
    {"SS", "Show SS", 470},
    {"AUX", "Show AUX", 500},
}};

struct Column {
  const char* header;
  const char* hint;
  int32_t x;  // design x
  // Tells the sort whether to compare the column as text or as whole numbers; with text order, 100
  // would come before 20.
  int32_t kind;
};
// The cell routines address these entries by literal index (2 to 5 in AddRow, 6 to 8 for damage, 9
// and 10 for cargo, 11 for troops), so moving an entry means changing them too. Location must stay
// last because the port list drops it by count.
constexpr std::array<Column, COLUMNS> COLUMN_TABLE = {{
    {"Type", "Sort by type", 50, SORT_TEXT},
    {"Name", "Sort by name", 85, SORT_TEXT},
    {"Endurance", "Sort by endurance", 200, SORT_INTEGER},
    {"Speed", "Sort by speed", 262, SORT_INTEGER},
    {"Ops", "Sort by ops", 300, SORT_INTEGER},
    {"Cap", "Sort by capacity", 330, SORT_INTEGER},
    {"Sys", "Sort by sys", 368, SORT_INTEGER},
    {"Flt", "Sort by flt", 396, SORT_INTEGER},
    {"Fires", "Sort by fires", 424, SORT_INTEGER},
    {"Sup", "Sort by supplies", 460, SORT_INTEGER},
    {"Fuel", "Sort by fuel", 495, SORT_INTEGER},
    {"Troops", "Sort by troops", 530, SORT_INTEGER},
    {"Location", "Sort by location", 580, SORT_TEXT},
}};

// What tells the two lists apart.
struct ShipList {
  int32_t panel;
  bool active;
  uint8_t* filters;
  // The list's filter test. It must also reject ships without a class, since AddRow indexes
  // gShipClasses with no check of its own.
  bool (*passes)(int16_t ship);
  // Points at the list's global setting, so a click handled through the shared code is still in
  // force at the next draw.
  int32_t* sortColumn;
  int32_t* sortDirection;
  ButtonCallback handler;
  // How many leading entries of COLUMN_TABLE the list shows; it also bounds the header codes
  // passed to HandlePanelCode.
  int32_t columns;
  int32_t right;
  int32_t positionSlot;
};

// Built on the first call and kept. It holds pointers to the filters and sort settings, not
// copies, so later changes to them are seen.
const ShipList& ActiveList() {
  static const ShipList list{ACTIVE_SHIPS_PANEL,      true, gActiveShipFilter, PassesActiveShipFilter,
                             &gActiveShipsSortColumn, &gActiveShipsSortDirection, HandleActiveShipsScreen,
                             COLUMNS,                 ACTIVE_LIST_RIGHT,          ACTIVE_POSITION_SLOT};
  return list;
}
// Differs from the active list by having no location column, a narrower rectangle and its own
// filters, sort settings and position slot.
const ShipList& PortList() {
  static const ShipList list{PORT_SHIPS_PANEL,      false, gPortShipFilter, PassesPortShipFilter,
                             &gPortShipsSortColumn, &gPortShipsSortDirection, HandlePortShipsScreen,
                             COLUMNS - 1,           PORT_LIST_RIGHT,          PORT_POSITION_SLOT};
  return list;
}

// The rows of the active list's last draw (the port list keeps gPortShipIds).
std::array<int16_t, MAX_SHIPS> gActiveRows{};
int32_t gActiveRowCount = 0;

// Picks the half of the ship table the lists cover, and is also the side given to the filter
// buttons and the panel code.
int32_t ListSide() { return gAiActingSide == SIDE_ALLIED ? 1 : 0; }
int16_t FirstShip() { return ListSide() == 1 ? FIRST_ALLIED_SHIP : 1; }
// The last id is included, so loops run with <=. Side 0 covers 1 to FIRST_ALLIED_SHIP - 1 and side
// 1 covers FIRST_ALLIED_SHIP to MAX_SHIPS - 1; record 0 belongs to neither.
int16_t EndShip() { return ListSide() == 1 ? static_cast<int16_t>(MAX_SHIPS - 1) : FIRST_ALLIED_SHIP - 1; }

// The base the ships-in-port list shows.
int16_t ShownPort() { return IsBaseId(gPanelBase) ? static_cast<int16_t>(gPanelBase) : 0; }

// Whether the ship is on the list, filters aside: on the map and ready, and in port or
// in a task force (active) or lying at the port shown (port).
bool OnList(const ShipList& list, const Ship& ship) {
  if (ship.arrivalTurn >= 1 || ship.dutyCode >= 1) return false;
  // Either id being set is enough; a ship with both at 0 is nowhere on the map and stays off the
  // list.
  if (list.active) return ship.baseId + ship.taskForceId > 0;
  // The test for port 0 matters: ShownPort gives 0 when no base is chosen, and ships at sea have
  // baseId 0 as well, so the two would otherwise match.
  return ship.baseId == ShownPort() && ShownPort() != 0 && ship.taskForceId == 0;
}

// Writes matching ids in ascending order and returns how many. The array needs no bounds check
// because it has MAX_SHIPS places and the loop visits a ship id at most once.
int32_t GatherRows(const ShipList& list, int16_t* rows) {
  int32_t count = 0;
  for (int16_t id = FirstShip(); id <= EndShip(); ++id)
    if (list.passes(id) && OnList(list, gShips[id])) rows[count++] = id;
  return count;
}

int32_t RowCount(const ShipList& list) { return list.active ? gActiveRowCount : gPortShipCount; }
// Takes the row number as gathered, not the place on screen after sorting. The row must be below
// RowCount.
int16_t RowShip(const ShipList& list, int32_t row) {
  return list.active ? gActiveRows[row] : gPortShipIds[row];
}

void DrawFilterButtons(const ShipList& list, int32_t panelX, int32_t panelY) {
  DrawKindFilters(FILTERS.data(), SHIP_GROUPS, list.filters, ListSide(), ALL_SHIPS_CODE, panelX, panelY + 11,
                  list.handler);
}

// Counts disabled devices along with working ones, so a yard that is wholly out of action still
// has its repair points shown.
bool HasShipRepairYard(const Location& base) {
  for (int32_t slot = 0; slot < 20; ++slot)
    if (base.devices[slot] == SHIP_REPAIR_DEVICE && base.deviceCounts[slot] + base.disabledCounts[slot] > 0)
      return true;
  return false;
}

void DrawPortFigures(int16_t port, int32_t panelX, int32_t panelY) {
  const Location& base = gLocations[port];
  auto label = [&](int32_t y, const char* text) { DrawFormattedText(panelX + 525, panelY + y, "%s", text); };
  const int32_t vx = panelX + 625;
  DrawFormattedText(panelX + 525, panelY + 31, "%s", base.name);
  label(53, "Port Capacity:");
  if (base.portBuild > 0) {
    DrawFormattedText(vx, panelY + 53, "%d (%d) Expanding", base.port, base.capacity);
  } else {
    DrawFormattedText(vx, panelY + 53, "%d (%d)", base.port, base.capacity);
  }
  label(64, "Port Damage:");
  DrawFormattedText(vx, panelY + 64, "%d", base.pDamage);
  if (HasShipRepairYard(base)) {
    label(75, "Ship Repair Points:");
    DrawFormattedText(vx, panelY + 75, "%d", base.shipRepairPoints);
  }
  // Uses the count from the gathering just done, so DrawShipList must fill gPortShipCount first.
  // The figure follows the filters: with 12 ships in port and 5 passing, it reads 5.
  label(86, "Ships Anchored:");
  DrawFormattedText(vx, panelY + 86, "%d", gPortShipCount);
  label(108, "Supply:");
  SelectSupplyColour(base.supply, base.suppliesRequired);
  DrawFormattedText(vx, panelY + 108, "%d", base.supply);
  // Puts the normal text colour back, or the figures below would take on the supply colour.
  SelectTextColor(4);
  label(119, "Supply Required:");
  DrawFormattedText(vx, panelY + 119, "%d", base.suppliesRequired);
  label(130, "Fuel:");
  DrawFormattedText(vx, panelY + 130, "%d", base.fuel);
}

void DrawHeaders(const ShipList& list, int32_t panelY) {
  const int32_t overY = panelY + OVER_TITLE_Y;
  DrawFormattedText(DesignX(COLUMN_TABLE[6].x), overY, "-----Damage-----");
  DrawFormattedText(DesignX(COLUMN_TABLE[9].x), overY, "-------Cargo--------");
  for (int32_t column = 0; column < list.columns; ++column) {
    // The code is the column index plus a fixed base, which lets the handler recover the index by
    // subtraction.
    const int32_t code = FIRST_SORT_CODE + column;
    CreateCallbackLabelButton(code, DesignX(COLUMN_TABLE[column].x), panelY + HEADER_Y, 0, list.handler, "%s",
                              COLUMN_TABLE[column].header);
    if (list.active) AddHint(code, "%s", COLUMN_TABLE[column].hint);
  }
}

// Cells are placed from the list's left edge, row buttons at screen x.
void Cell(int32_t column, int32_t y, const char* format, int32_t value) {
  // List text is placed relative to the list, so the left edge is taken off: the name column at 85
  // lands at 35.
  AddScrollListText(LIST, COLUMN_TABLE[column].x - LIST_LEFT, y, format, value);
}
void Dash(int32_t column, int32_t y) { AddScrollListText(LIST, COLUMN_TABLE[column].x - LIST_LEFT, y, "  -"); }

// Bands are 50 and up for 1, 20 to 49 for 2, 11 to 19 for 3, and 0 for 10 or less. The tests run
// from the highest down, so their order matters.
int32_t DamageColourCode(int32_t value) {
  if (value > 49) return 1;
  if (value > 19) return 2;
  if (value > 10) return 3;
  return 0;
}

// Code 0 means no warning band, and the value is then drawn in text colour 2 instead of a colour
// code.
void DamageCell(int32_t column, int32_t y, int32_t value) {
  const int32_t code = DamageColourCode(value);
  if (code > 0) {
    SetTextColorCode(code);
  } else {
    SelectTextColor(2);
  }
  Cell(column, y, "%d", value);
  SelectTextColor(4);
}

// The port list shows supplies and fuel as they are, zeros included. The active list shows a
// single load, taken in the order oil, resources, fuel, supplies, with a dash in the other column.
void CargoCells(const ShipList& list, const Ship& ship, int32_t y) {
  if (!list.active) {
    Cell(9, y, "%d", ship.cargoSupplies);
    Cell(10, y, "%d", ship.cargoFuel);
    return;
  }
  // The first load aboard, under its column.
  int32_t sup = -1, fuel = -1;
  // Marks oil or resources, which share the columns of fuel and supplies and are told apart by
  // colour. A ship with 500 oil and 300 supplies shows a coloured 500 under Fuel and a dash under
  // Sup.
  const bool raw = ship.cargoOil > 0 || (ship.cargoOil == 0 && ship.cargoResources > 0);
  if (ship.cargoOil > 0) {
    fuel = ship.cargoOil;
  } else if (ship.cargoResources > 0) {
    sup = ship.cargoResources;
  } else if (ship.cargoFuel > 0) {
    fuel = ship.cargoFuel;
  } else if (ship.cargoSupplies > 0) {
    sup = ship.cargoSupplies;
  }
  if (raw) {
    SetTextColorCode(2);
  } else {
    SelectTextColor(4);
  }
  // The starting value -1 means nothing to show, so an empty ship gets a dash in both columns.
  if (sup >= 0) {
    Cell(9, y, "%d", sup);
  } else {
    Dash(9, y);
  }
  if (fuel >= 0) {
    Cell(10, y, "%d", fuel);
  } else {
    Dash(10, y);
  }
  SelectTextColor(4);
}

// A unit aboard is 1-8999; an air group crated aboard is 9000 + its id. The port list
// shows "none" for anything but a unit. Neither list clears the record: clearing a crated
// group's number while drawing would leave the group aboard a ship that no longer knows it.
void TroopsCell(const ShipList& list, const Ship& ship, int32_t y) {
  const int32_t cargo = ship.cargoUnit;
  const bool unit = cargo >= 1 && cargo <= LAST_UNIT_ID;
  if (!list.active) {
    if (unit) {
      // The two lists measure a unit differently: load cost here, cargo size in the active list,
      // so the same unit may show two numbers.
      Cell(11, y, "%d", CalcUnitLoadCost(static_cast<int16_t>(cargo)));
    } else {
      AddScrollListText(LIST, COLUMN_TABLE[11].x - LIST_LEFT, y, "none");
    }
  } else if (cargo < 1) {
    AddScrollListText(LIST, COLUMN_TABLE[11].x - LIST_LEFT, y, "none");
  } else if (cargo > 9000) {
    AddScrollListText(LIST, COLUMN_TABLE[11].x - LIST_LEFT, y, "group");
  } else if (unit) {
    Cell(11, y, "%d", CalcUnitCargoSize(static_cast<int16_t>(cargo)));
  } else {
    AddScrollListText(LIST, COLUMN_TABLE[11].x - LIST_LEFT, y, "none");
  }
}

// The task force is tested first, so a ship in one shows its number instead of a base. A ship with
// neither a valid task force nor a valid base gets no button and an empty cell.
void LocationCell(const ShipList& list, int32_t row, const Ship& ship, int32_t y) {
  const int32_t code = ROW_ON_MAP_CODE + row;
  const int32_t x = DesignX(COLUMN_TABLE[LOCATION_COLUMN].x);
  if (IsTaskForceId(ship.taskForceId)) {
    AddScrollListImageButton(LIST, code, x, y, 0, list.handler, "TF %d", TaskForceNumber(ship.taskForceId));
    AddHint(code, "Go to TF %d", TaskForceNumber(ship.taskForceId));
  } else if (IsBaseId(ship.baseId)) {
    AddScrollListImageButton(LIST, code, x, y, 0, list.handler, "%.20s", gLocations[ship.baseId].name);
    AddHint(code, "Go to %.20s", gLocations[ship.baseId].name);
  }
}

// Builds one row at its gathered position; SortRows rearranges the list afterwards. The button
// codes keep the gathered row number, so a click still finds the right ship in the row array.
void AddRow(const ShipList& list, int32_t row) {
  const int16_t id = RowShip(list, row);
  const Ship& ship = gShips[id];
  const ShipClass& cls = gShipClasses[ship.classId];  // the filter passed only ships with a class
  const int32_t y = LIST_ROW_HEIGHT * row;
  SelectTextColor(4);
  const int16_t type = GetShipType(id);
  AddScrollListText(LIST, COLUMN_TABLE[0].x - LIST_LEFT, y, "%s",
                    type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "");
  const int32_t nameCode = ROW_ACTION_CODE + row;
  // Ships in the automatic convoy pool get font 1 for their name; font 5 is put back straight
  // after for the remaining cells.
  SelectFont(ship.convoyPool == 1 ? 1 : 5);
  AddScrollListImageButton(LIST, nameCode, DesignX(COLUMN_TABLE[1].x), y, 0, list.handler, "%.20s", ship.name);
  SelectFont(5);
  AddHint(nameCode, "Pick %.20s", ship.name);
  // Endurance below a quarter of the class figure changes colour. The division drops the
  // remainder: for a class endurance of 4,002 the limit is 1,000, so 999 is marked and 1,000 is
  // not.
  SelectTextColor(ship.endurance < cls.endurance / 4 ? 1 : 2);
  Cell(2, y, "%d", ship.endurance);
  SelectTextColor(4);
  Cell(3, y, "%d", ShownShipMaxSpeed(id));
  Cell(4, y, "%d", ship.tenderLoad);
  Cell(5, y, "%d", cls.capacity);
  DamageCell(6, y, ship.damage);
  DamageCell(7, y, ship.flooding);
  DamageCell(8, y, ship.fires);
  CargoCells(list, ship, y);
  TroopsCell(list, ship, y);
  if (list.active) LocationCell(list, row, ship, y);
}

// Must run after all rows are added. The column table is built for all columns, but only the first
// list.columns are passed on.
void SortRows(const ShipList& list) {
  std::array<ListColumn, COLUMNS> columns{};
  for (int32_t column = 0; column < COLUMNS; ++column)
    columns[column] = ListColumn{DesignX(COLUMN_TABLE[column].x), COLUMN_TABLE[column].kind};
  SortListRows(columns.data(), list.columns, ListSort{*list.sortColumn, *list.sortDirection}, LIST);
}

void DrawUpgradeButtons(const ShipList& list, int32_t panelX, int32_t panelY) {
  const int32_t y = panelY + 328;
  constexpr int32_t LABEL_OFFSET = 20;
  static constexpr std::array<LabelledBox, 2> BOXES = {{
      {10, "Allow upgrades for ships on this list"},
      {210, "No upgrades for ships on this list"},
  }};
  static constexpr std::array<int32_t, 2> CODES = {UPGRADES_ON_CODE, UPGRADES_OFF_CODE};
  // The same shift moves a box and its label together, so the gap of LABEL_OFFSET between them is
  // kept.
  const std::vector<int32_t> shifts = FitLabelledBoxes(BOXES, LABEL_OFFSET);
  for (size_t n = 0; n < BOXES.size(); ++n) {
    const int32_t x = panelX + BOXES[n].x + shifts[n];
    CreateCallbackHotkeyButton(CODES[n], x, y, UPGRADE_IMAGE, list.handler, 0);
    AddHint(CODES[n], "Toggle upgrades for ships on this list");
    DrawFormattedText(x + LABEL_OFFSET, y, "%s", BOXES[n].label);
  }
}

void DrawShipList(const ShipList& list, int32_t panel) {
  // Leaves before gathering when another screen panel is on top, so the row arrays stay as last
  // drawn while the ship detail panel is in use.
  if (!IsTopScreenPanel(list.panel)) return;
  CloseScrollLists();
  SelectPanelAt(panel);
  const int32_t panelX = gPanels->panels[panel].x;
  const int32_t panelY = gPanels->panels[panel].y;
  DrawScreenBackground(PANEL_SCREEN_BACKGROUND, nullptr);
  // The old buttons go before new ones are made, since this routine creates the whole set again on
  // each draw.
  RemoveButtons(0, panel);
  // Both lists are gathered afresh on every draw, in list 0: the rows then always match
  // the ships, and the position slot brings the view back, so the active list keeps no
  // list of its own open and no rebuild mark.
  if (list.active) {
    gActiveRowCount = GatherRows(list, gActiveRows.data());
  } else {
    gPortShipCount = GatherRows(list, gPortShipIds);
    gPortShipCursor = 0;
  }
  SelectTextColor(4);
  SelectFont(5);
  const int16_t port = ShownPort();
  if (list.active) {
    DrawFormattedText(panelX + 15, panelY + 11, "Actives Ships:");
  } else {
    DrawFormattedText(panelX + 15, panelY + 11, "Ships at");
    if (port != 0) DrawFormattedText(panelX + 15, panelY + 22, "%.35s", gLocations[port].name);
  }
  DrawFilterButtons(list, panelX, panelY);
  if (!list.active && port != 0) DrawPortFigures(port, panelX, panelY);
  SelectTextColor(4);
  DrawHeaders(list, panelY);
  // The view is reset before the list is opened, filled and sorted; the saved position can be
  // restored only once the rows are in place.
  ResetScrollListView(LIST);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(list.right), DesignY(408)}, -1);
  for (int32_t row = 0; row < RowCount(list); ++row) AddRow(list, row);
  SortRows(list);
  ShowScrollListSelection(LIST, false);
  RestoreScrollListPosition(LIST, list.positionSlot);
  SelectTextColor(4);
  DrawUpgradeButtons(list, panelX, panelY);
  CreateBackExitButtons(panelX + 600, panelX + 660, panelY + 328, list.handler);
  DrawScrollList(LIST, false);
  SelectPanel(1);
}

// Both upgrade buttons reach every ship the list holds under its filters, listed or
// not, and always say so.
void SetListUpgrades(const ShipList& list, uint8_t off) {
  for (int16_t id = FirstShip(); id <= EndShip(); ++id) {
    Ship& ship = gShips[id];
    if (list.passes(id) && OnList(list, ship)) ship.noUpgrade = off;
  }
  if (off == 0) {
    ShowMessageBox(true, "All ships on this list now have upgrades turned on");
  } else {
    ShowMessageBox(true, "All ships on this list now have upgrades turned off");
  }
}

// The row's ship on the map: its task force or its base selected and centred.
void GoToShip(int16_t id) {
  const Ship& ship = gShips[id];
  // The sum works as an id because a ship is either in a task force or at a base and the other
  // field is 0. With both set it would name some other place.
  const int32_t place = ship.taskForceId + ship.baseId;
  if (IsTaskForceId(place)) {
    const int16_t taskForce = static_cast<int16_t>(place);
    gSelectedTaskForce = taskForce;
    ParkOpenPanels();
    gSelectedBase = 0;
    gSelectedUnit = 0;
    gMapPickMode = 1;
    CenterMapOnLocation(taskForce, 1);
    gSelectedAirGroup = NextAirGroupMatching(taskForce);
    RestoreParkedPanels();
  } else if (IsBaseId(place)) {
    const int16_t base = static_cast<int16_t>(place);
    // Besides the base itself, an air group, task force and unit found for that base are selected,
    // where the task force branch clears the base and unit.
    gSelectedBase = base;
    ParkOpenPanels();
    CenterMapOnLocation(base, 1);
    gSelectedAirGroup = NextAirGroupMatching(base);
    gSelectedTaskForce = NextActiveTaskForce(base);
    gSelectedUnit = SelectNextLocation(base);
    RestoreParkedPanels();
  }
}

void HandleShipList(const ShipList& list, int32_t code) {
  if (gMessageBoxUp == 1) return;
  // A working copy that the shared panel code may change through the pointer; the list's own
  // settings take it over only in the branches that write it back.
  ListSort sort{*list.sortColumn, *list.sortDirection};
  const PanelScreenState screen{list.panel, &sort, FIRST_SORT_CODE + list.columns - 1, nullptr, 0, ListSide(),
                                RowCount(list)};
  int32_t row = -1;
  switch (HandlePanelCode(screen, code, &row)) {
    case PanelCode::Handled:
      *list.sortColumn = sort.column;
      *list.sortDirection = sort.direction;
      break;
    case PanelCode::RowAction:
      gSelectedShip = RowShip(list, row);
      if (list.active) {
        // The detail panel refuses its previous and next buttons unless this is 1, so a ship
        // opened from the active list cannot be stepped from.
        gShipNavFromList = 0;
      } else {
        gShipNavFromList = 1;
        // The row number doubles as the index into gPortShipIds, so stepping starts from the
        // clicked ship.
        gPortShipCursor = row;
      }
      // Done before the panel opens because drawing the panel only reads: a ship without a
      // suitable captain has to be given one here.
      PrepareShipPanel(gSelectedShip);
      OpenScreenPanel(SHIP_DETAIL_PANEL);
      break;
    case PanelCode::RowOnMap:
      // The port list has no location buttons, so this code does nothing there.
      if (list.active) GoToShip(RowShip(list, row));
      break;
    case PanelCode::Own:
      if (code == FIRST_SORT_CODE + LOCATION_COLUMN && list.active) {
        // The location column lies beyond the shared header codes.
        ClickSortColumn(sort, LOCATION_COLUMN);
        *list.sortColumn = sort.column;
        *list.sortDirection = sort.direction;
      } else if (ClickKindFilter(list.filters, ListSide(), code, ALL_SHIPS_CODE, SHIP_GROUPS)) {
        gRedrawScreen = 1;
      } else if (code == UPGRADES_ON_CODE || code == UPGRADES_OFF_CODE) {
        // The code of the pressed button becomes the flag value: the "off" button gives 1, the
        // other 0.
        SetListUpgrades(list, code == UPGRADES_OFF_CODE ? 1 : 0);
        gRedrawScreen = 1;
      }
      break;
    case PanelCode::Ignored:
      break;
  }
}

}  // namespace

void DrawActiveShipsScreen(int32_t panel, int32_t) { DrawShipList(ActiveList(), panel); }
void DrawPortShipsScreen(int32_t panel, int32_t) { DrawShipList(PortList(), panel); }
void HandleActiveShipsScreen(int32_t code) { HandleShipList(ActiveList(), code); }
void HandlePortShipsScreen(int32_t code) { HandleShipList(PortList(), code); }
