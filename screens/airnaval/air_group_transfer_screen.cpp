/*
 * Builds, shows and acts on the lists of bases and ships an air group can move to. A picker
 * collects the permitted places as rows once, sorts them in place before a draw, and gives each
 * row a key made from its position, which is turned back into an index when pressed. The row order
 * must therefore not change between a draw and the next key, and a heading click only changes the
 * sort settings and asks for a redraw. A pick is written to the group's transferTarget before the
 * transfer routines are called, since they get no destination as an argument. Two helpers stand
 * apart from the lists: one starts a transfer for the panel's group, the other looks for
 * sub-groups.
 */
#include "screens/airnaval/air_group_transfer_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "combat/air_transfers.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/surface.h"
#include "screens/airnaval/air_group_order_controls.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_places.h"
#include "world/air_group_transfer.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"
#include "world/carrier_aircraft.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t PICK_TRANSFER = 7;
constexpr int32_t PICK_PLAIN = 1;
constexpr int32_t ROW = LIST_ROW_HEIGHT;
constexpr int32_t ROW_KEY = ROW_ACTION_CODE;
constexpr int32_t ROW_KEY_ALT = 10100;
constexpr int32_t MAX_ROWS = 900;
constexpr int32_t SELECT_ON_MAP_KEY = 12;
constexpr int32_t SELECTION_KEY = 23;
// The start value handed to the flood fill. The limit below is a different thing, the largest
// distance in hexes at which an overland base is still listed.
constexpr int32_t OVERLAND_START = 100;
constexpr int32_t OVERLAND_LIMIT = 100;
constexpr int32_t SUPPORT_DEVICE = 254;
constexpr int32_t CLOSED_SHIP_DAMAGE = 49;
constexpr int32_t SINKING_SHIP_DAMAGE = 51;
constexpr int32_t MAX_GROUPS_ABOARD = 4;
// Marker values held in the distance while a ship is being judged. Neither gets into a finished
// row: IN_PORT is replaced by 0, and REFUSED is overwritten or the ship is skipped.
constexpr int32_t IN_PORT = 8888;
constexpr int32_t REFUSED = 9999;
constexpr uint8_t SOVIET = 13;
// The ship list lets groups of this command aboard any ship.
constexpr int16_t SHIP_FREE_HQ = 6;

// One line of either list. The cells leave out the name, so their index differs from the screen
// column for columns after the name.
struct Row {
  int16_t id;      // base, or ship
  int16_t place;   // the ship's task force or base
  int32_t distance;
  std::vector<std::string> cells;  // shown after the name
  std::string name;
  std::string hintName;  // the name without the overland mark
};

// A list screen's rows sorted by a column: text columns by their letters, the others
// by their numbers; a new column puts the largest first, the same column again flips.
struct RowSort {
  int32_t column = -1;
  int32_t direction = 0;  // 1: largest first
};

// The row's text in a column (the name column holds the name).
std::string CellText(const Row& row, int32_t column, int32_t nameColumn) {
  if (column == nameColumn) return row.name;
  // Columns after the name move down by one. In the ship list, with the name in column 1, column 0
  // reads cell 0 and column 2 reads cell 1. A missing cell gives an empty string.
  const size_t cell = static_cast<size_t>(column < nameColumn ? column : column - 1);
  return cell < row.cells.size() ? row.cells[cell] : std::string();
}

void SortRows(std::vector<Row>& rows, const RowSort& sort, int32_t nameColumn) {
  if (sort.column < 0) return;
  auto compare = [&](const Row& a, const Row& b) {
    const std::string ta = CellText(a, sort.column, nameColumn), tb = CellText(b, sort.column, nameColumn);
    // Numbers are compared by value only if both cells start like one, which puts 9 before 10; as
    // text 10 would come first.
    const bool numbers = !ta.empty() && !tb.empty() && (std::isdigit(static_cast<unsigned char>(ta[0])) || ta[0] == '-') &&
                         (std::isdigit(static_cast<unsigned char>(tb[0])) || tb[0] == '-');
    if (numbers) {
      const int va = std::atoi(ta.c_str()), vb = std::atoi(tb.c_str());
      return (va > vb) - (va < vb);
    }
    return ta.compare(tb);
  };
  // Equal cells keep the order the list was built in, either way.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    const int c = compare(a, b);
    // The direction swaps the comparison instead of reversing the sorted list, which would turn
    // equal rows round as well.
    return sort.direction == 1 ? c > 0 : c < 0;
  });
}

void ClickSort(RowSort& sort, int32_t column) {
  // Clicking column 3 gives direction 1, a second click 0 and a third 1 again. Another column
  // starts at 1.
  sort.direction = sort.column == column ? 1 - sort.direction : 1;
  sort.column = column;
}

const char* TypeName(const AirGroup& group) {
  const AircraftType* type = FindAircraftType(group.aircraftType);
  return type != nullptr ? type->name : "";
}

// The list under its title (a format of the group's ready planes and type name).
void DrawList(const char* title, int16_t group, const char* const* labels, int32_t labelCount,
              const std::vector<Row>& rows, int32_t nameColumn) {
  // Opens the frame but does not close it. The caller must call EndAirScreenFrame, which lets the
  // base picker add its map button first.
  BeginAirScreenFrame();
  const int32_t x = DesignX(30);
  int32_t y = DesignY(20);
  DrawFormattedText(x, y, title, gAirGroups[group].readyCount, TypeName(gAirGroups[group]));
  DrawFormattedText(x + 500, y, "TRANSFER");
  y += 2 * ROW;
  for (int32_t c = 0; c < labelCount; ++c) CreateLabelButton(FIRST_SORT_CODE + c, x + c * 90, y, 0, "%s", labels[c]);
  y += ROW;
  const int32_t by = DesignY(560);
  OpenScrollList(0, Rect{x, y, x + labelCount * 90, by - ROW}, -1);
  // Rows past MAX_ROWS get no button and so cannot be picked by mouse.
  for (size_t i = 0; i < rows.size() && static_cast<int32_t>(i) < MAX_ROWS; ++i) {
    const Row& row = rows[i];
    const int32_t key = ROW_KEY + static_cast<int32_t>(i);
    const int32_t ry = static_cast<int32_t>(i) * ROW;
    // Advances only on columns other than the name, which keeps labels and cells in step wherever
    // the name column stands.
    int32_t cell = 0;
    for (int32_t c = 0; c < labelCount; ++c) {
      if (c == nameColumn) {
        AddScrollListButton(0, key, c * 90, ry, 0, "%s", row.name.c_str());
        AddHint(key, "Pick %.20s", row.hintName.c_str());
      } else if (cell < static_cast<int32_t>(row.cells.size())) {
        AddScrollListText(0, c * 90, ry, "%s", row.cells[cell++].c_str());
      }
    }
  }
  DrawScrollList(0, false);
  AirScreenButton(BACK_BUTTON, x + 500, by, "Close transfer list");
  DrawFormattedText(x + 520, by, "Done");
}

// The row a key picks (100 + row, or 10100 + row), -1 for none.
int32_t PickedRow(int32_t key, const std::vector<Row>& rows) {
  const int32_t count = static_cast<int32_t>(rows.size());
  // The key is checked against the present row count, so a result other than -1 is a valid index
  // into rows.
  if (key >= ROW_KEY && key < ROW_KEY + count) return key - ROW_KEY;
  if (key >= ROW_KEY_ALT && key < ROW_KEY_ALT + count) return key - ROW_KEY_ALT;
  return -1;
}

void LeaveList() {
  CloseScrollLists();
  // Sets the map's mode 0 instead of restoring an earlier one. A caller with a page of its own,
  // such as AirGroupScreen, has to put its mode back afterwards.
  gScreenMode = 0;
  ClampMapView();
  InvalidateMapPicture();
}

// ---- bases

bool CanUseBase(int32_t kind, const Location& base) {
  // Patrol and float types are judged by the base's hex and need no airfield, while other kinds
  // need an airfield above 0. The coordinates are checked before they index the map, and a base
  // off the map is refused.
  if (kind == KIND_PATROL || kind == KIND_FLOAT_PLANE || kind == KIND_FLOAT_FIGHTER) {
    if (base.x < 0 || base.y < 0 || base.x >= MAP_SIZE || base.y >= MAP_SIZE) return false;
    return gHexMap[base.x * MAP_SIZE + base.y].sideSummary == 1;
  }
  return base.airfield > 0;
}

int32_t SupportAt(int16_t base) {
  int32_t support = 0;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    // Adds up the units standing in the base's hex that are not on the opposing side. Base rows
    // are skipped, so devices held by the base itself do not count.
    if (IsBaseId(id) || !IsSameHex(id, base) || IsSameSide(id, base) == SIDE_DIFFERENT) continue;
    const Location& loc = gLocations[id];
    for (int32_t slot = 0; slot < 20; ++slot)
      if (loc.devices[slot] == SUPPORT_DEVICE) support += loc.deviceCounts[slot];
  }
  return support;
}

int32_t PlanesAt(int16_t location) {
  int32_t planes = 0;
  for (int16_t g = 1; g < MAX_AIR_GROUPS; ++g) {
    const AirGroup& row = gAirGroups[g];
    // Counts ready, reserve and damaged planes alike. A group aboard a ship has the ship's id as
    // its location, so it does not count for the base where the ship lies.
    if (row.aircraftType != 0 && row.locationId == location) planes += row.readyCount + row.reserveCount + row.damagedCount;
  }
  return planes;
}

int16_t ShipOrigin(const AirGroup& group) {
  const int32_t ship = group.locationId - SHIP_ID_BASE;
  // The sum works as a location id as long as one of the two is zero: base 620 with task force 0
  // gives 620. An invalid ship gives 0, which BuildBaseRows rejects as an origin.
  return IsShipId(ship) ? static_cast<int16_t>(gShips[ship].baseId + gShips[ship].taskForceId) : 0;
}

std::vector<Row> BuildBaseRows(int16_t group) {
  std::vector<Row> rows;
  const AirGroup& g = gAirGroups[group];
  const AircraftType* type = FindAircraftType(g.aircraftType);
  if (type == nullptr) return rows;
  const bool shipBased = g.locationId > SHIP_ID_BASE;
  if (!shipBased && IsBaseId(g.locationId)) {
    // Has to run before the loop, which reads gHexRangeGrid for overland reach. It is skipped for
    // groups that are not at a base, and the loop then leaves the grid unread.
    FloodFillHexRange(gLocations[g.locationId].x, gLocations[g.locationId].y, OVERLAND_START, gAiActingSide);
  }
  const int16_t origin = shipBased ? ShipOrigin(g) : GetAirGroupLocation(group);
  if (origin < 1 || !IsLocationRow(origin)) return rows;
  // A value of -1 means no special limit. Aboard a badly hurt ship it becomes 0, so only bases at
  // distance 0 are listed: fires 20, damage 20 and flooding 10 make 50, which is over 49.
  int32_t shipLimit = -1;
  if (shipBased) {
    const Ship& ship = gShips[g.locationId - SHIP_ID_BASE];
    if (ship.fires + ship.damage + ship.flooding > CLOSED_SHIP_DAMAGE) shipLimit = 0;
  }
  const bool atBase = IsBaseId(g.locationId);
  for (int16_t b = FIRST_BASE_ID; b < FIRST_UNIT_ID; ++b) {
    const Location& base = gLocations[b];
    // A land-based group's own base is no destination. For a group aboard a ship the base where
    // the ship lies stays in the list.
    if (!shipBased && b == origin) continue;
    if (IsSameSide(b, origin) == SIDE_DIFFERENT || base.arrivalTurn != 0 || base.hq == 0) continue;
    // A group under a home-bound headquarters can go only to bases of that same headquarters.
    if (IsHomeBoundAirHq(g.hq) && g.hq != base.hq) continue;
    if (!CanUseBase(type->kind, base)) continue;
    const int32_t distance = LocationDistance(b, origin);
    const bool overland = atBase && base.x >= 0 && base.y >= 0 && base.x < MAP_SIZE && base.y < MAP_SIZE &&
                          gHexRangeGrid[base.x * MAP_SIZE + base.y] > 1;
    // With an aircraft range of 12, a base 40 hexes away is listed if it can be reached overland
    // and dropped if it cannot. The limit of a damaged ship, when set, replaces either figure.
    int32_t limit = overland ? OVERLAND_LIMIT : type->range;
    if (shipLimit >= 0) limit = shipLimit;
    if (distance > limit) continue;
    Row row{b, b, distance, {}, "", ""};
    // strnlen stops at the size of the array, so a name that fills it without a terminator is
    // still read correctly.
    row.name = std::string(base.name, strnlen(base.name, sizeof(base.name)));
    row.hintName = row.name;
    // Marks bases beyond flying range, which got past the limit above only through the overland
    // connection. The hint name was copied before the mark was added.
    if (distance > type->range && atBase) row.name += " -r";
    // The order has to match LABELS in PickDestinationBaseScreen after Name: supplies, range,
    // groups, size, aircraft, support.
    row.cells = {std::to_string(base.supply), std::to_string(distance), std::to_string(CountAirGroupsAtBase(b)),
                 std::to_string(base.airfield), std::to_string(PlanesAt(b)), std::to_string(SupportAt(b))};
    rows.push_back(row);
  }
  // Nearest first, with the id deciding between equal distances, so the same data gives the same
  // order.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
  });
  return rows;
}

// ---- ships

int32_t CarryingClass(int32_t shipType) {
  // Sorts ship types by what BuildShipRows lets aboard: 3 for ships that take carrier-capable
  // planes, 2 for those that take only float planes and float fighters, and 0 for ships that are
  // not listed.
  if (shipType >= 1 && shipType <= 3) return 3;
  if ((shipType >= 4 && shipType <= 9) || shipType == 13 || shipType == 14 || shipType == 16) return 2;
  return 0;
}

bool ShipRefusesCommand(const AirGroup& g, int16_t ship) {
  // A group under a home-bound headquarters is kept off ships, with two exceptions: its own home
  // ship, and a group whose headquarters is SHIP_FREE_HQ.
  return g.homeLocation != SHIP_ID_BASE + ship && g.hq != SHIP_FREE_HQ && IsHomeBoundAirHq(g.hq);
}

std::vector<Row> BuildShipRows(int16_t group) {
  std::vector<Row> rows;
  const AirGroup& g = gAirGroups[group];
  const AircraftType* type = FindAircraftType(g.aircraftType);
  if (type == nullptr) return rows;
  // Ship ids are divided by side, with Allied ships from 3000 up and the other side's below.
  const int16_t first = g.side == SIDE_ALLIED ? 3000 : 1;
  const int16_t last = g.side == SIDE_ALLIED ? MAX_SHIPS - 1 : 2999;
  const bool carrierCapable = IsCarrierCapableType(g.aircraftType);
  const int16_t origin = FindAirGroupLocation(group);
  for (int16_t s = first; s <= last && s < MAX_SHIPS; ++s) {
    const ShipClass* shipClass = FindShipClass(s);
    if (shipClass == nullptr) continue;
    const Ship& ship = gShips[s];
    const int32_t t = shipClass->type;
    if (ShipRefusesCommand(g, s)) continue;
    if (t == 13 && shipClass->capacity > 3) continue;
    // Does not depend on the ship, so such a group gets an empty list while the flag is 0.
    if (g.nationality == SOVIET && gSovietEntryFlag == 0) continue;
    if (CountAirGroupsOnShip(s) > MAX_GROUPS_ABOARD) continue;
    // Room is twice the rated capacity, and only the group's ready planes count against it. With
    // capacity 20 and 30 aboard, 10 ready planes fit and 11 do not.
    if (g.readyCount + CountAircraftOnShip(s) > 2 * shipClass->capacity) continue;
    if (ship.baseId <= 0 && ship.taskForceId <= 0) continue;
    const int32_t c = CarryingClass(t);
    const int16_t force = ship.taskForceId;
    const bool sameSideForce = force > 0 && IsLocationRow(force) && IsSameSide(force, origin) != SIDE_DIFFERENT;
    int32_t distance = REFUSED;
    // The first two cases are flights to a ship in a task force not on the opposing side, with a
    // real distance. The third catches fighters, fighter-bombers and dive bombers that did not
    // qualify to fly there; they can only board a carrying ship at their own place. The order
    // matters, since a group able to fly must not fall into the in-port case.
    if (c == 3 && sameSideForce && carrierCapable) {
      distance = LocationDistance(origin, force);
    } else if (c == 2 && sameSideForce && (type->kind == KIND_FLOAT_PLANE || type->kind == KIND_FLOAT_FIGHTER)) {
      distance = LocationDistance(origin, force);
    } else if (c == 3 && (type->kind == KIND_FIGHTER || type->kind == KIND_FIGHTER_BOMBER ||
                          type->kind == KIND_DIVE_BOMBER)) {
      distance = IN_PORT;
    } else {
      continue;
    }
    if (ship.damage + ship.flooding >= SINKING_SHIP_DAMAGE) continue;
    bool listed;
    if (distance == IN_PORT) {
      // A force counts as present if it is linked to the group's location or stands in the same
      // hex.
      const bool forceHere = force > 0 && IsLocationRow(force) &&
                             (gLocations[force].linkedLocation == origin || IsSameHex(force, origin));
      listed = ship.baseId == origin || forceHere;
      // Zero is also what PickDestinationShipScreen tests before it puts a group aboard directly.
      distance = 0;
    } else {
      // The distance has to be below the range: a type with range 12 reaches 11 hexes here,
      // whereas the base list also accepts 12.
      listed = distance < type->range;
    }
    if (!listed) continue;
    Row row{s, force > 0 ? force : ship.baseId, distance, {}, "", ""};
    row.name = std::string(ship.name, strnlen(ship.name, sizeof(ship.name)));
    row.hintName = row.name;
    const int16_t shipType = GetShipType(s);
    const char* typeName = shipType >= 0 && shipType < static_cast<int16_t>(gShipTypeNames.size()) ? gShipTypeNames[shipType] : "?";
    // Follows the labels of PickDestinationShipScreen without Name, so a new column has to be
    // added in both places.
    row.cells = {std::string(typeName), std::to_string(ship.tenderLoad), std::to_string(distance),
                 std::to_string(CountAirGroupsOnShip(s)), std::to_string(shipClass->capacity),
                 std::to_string(CountAircraftOnShip(s)), "TF " + std::to_string(row.place % FIRST_TF_ID)};
    rows.push_back(row);
  }
  // Keeps ships of one force or port together, in id order.
  std::sort(rows.begin(), rows.end(),
            [](const Row& a, const Row& b) { return a.place != b.place ? a.place < b.place : a.id < b.id; });
  return rows;
}

}  // namespace

// Works on gPanelAirGroup, so the caller has to set that first. False is returned before anything
// has moved if the id is invalid, the row is empty or the needed sub-group row is not free.
bool TransferAirGroup() {
  const int32_t id = gPanelAirGroup;
  if (!IsAirGroupId(id) || gAirGroups[id].aircraftType == 0) return false;
  const int16_t group = static_cast<int16_t>(id);
  const AirGroup& row = gAirGroups[group];
  // The planes that stay behind need a sub-group row of their own.
  const bool leavesPlanes = row.transferTarget > 0 && row.readyCount > 0 && row.reserveCount + row.damagedCount > 0;
  if (leavesPlanes && FindFreeAirSubGroupSlot() == 0) return false;
  return TransferAirGroupNow(group);
}

void PickDestinationBaseScreen(int16_t group) {
  if (!IsAirGroupId(group) || gAirGroups[group].aircraftType == 0) return;
  static const char* const LABELS[] = {"Name", "Supplies", "Range", "Groups", "Size", "Aircraft", "Support"};
  gScreenMode = 4;
  gRedrawScreen = 1;
  ResetScrollListView(0);
  std::vector<Row> rows = BuildBaseRows(group);
  RowSort sort;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) {
      SortRows(rows, sort, 0);
      DrawList("Pick Destination Base for %d x %.20s", group, LABELS, 7, rows, 0);
      CreateLabelButton(SELECT_ON_MAP_KEY, DesignX(330), DesignY(560), 0, "Select on Map");
      AddHint(SELECT_ON_MAP_KEY, "Click on map to select base");
      EndAirScreenFrame();
    }
    const int32_t key = PollAirScreenKey();
    if (key == -1) continue;
    const int32_t pick = PickedRow(key, rows);
    if (pick >= 0) {
      // Has to be set before the call below, which takes no argument and so depends on the stored
      // target. The pick mode is changed for that call alone and then put back.
      gAirGroups[group].transferTarget = rows[pick].id;
      const int32_t previousPick = gMapPickMode;
      gMapPickMode = PICK_TRANSFER;
      TransferPendingAirGroups();
      gMapPickMode = previousPick;
      break;
    }
    if (key == SELECT_ON_MAP_KEY) {
      // The map takes over the choice, so no target is written here and the list closes behind it.
      PickForAirGroupOnMap(group, PICK_TRANSFER);
      break;
    }
    if (key == SELECTION_KEY) {
      gSelectedUnit = static_cast<int16_t>(gSelectedUnit + 10000);
      break;
    }
    if (key == HIDDEN_CLOSE_BUTTON || key == BACK_BUTTON) break;
    if (key == CLOSE_AND_EXIT_CODE || key == START_CODE) {
      gExitAllWindows = 1;
      break;
    }
    if (key == LAYOUT_ONE_CODE || key == LAYOUT_TWO_CODE) gScreenMode = key == LAYOUT_ONE_CODE ? 1 : 2;
    if (key >= FIRST_SORT_CODE && key < FIRST_SORT_CODE + 7) ClickSort(sort, key - FIRST_SORT_CODE);
    // Reached by keys that do not leave the loop, so a new sort or layout shows at the next pass.
    gRedrawScreen = 1;
  }
  LeaveList();
}

// Returns true only if the group is aboard the picked ship at the end. Closing the list, or a
// flight that did not take place, returns false.
bool PickDestinationShipScreen(int16_t group) {
  if (!IsAirGroupId(group) || gAirGroups[group].aircraftType == 0) return false;
  static const char* const LABELS[] = {"Type", "Name", "Ops", "Range", "Groups", "Capacity", "Aircraft", "Location"};
  gScreenMode = 4;
  gRedrawScreen = 1;
  ResetScrollListView(0);
  std::vector<Row> rows = BuildShipRows(group);
  RowSort sort;
  bool result = false;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) {
      SortRows(rows, sort, 1);
      DrawList("Pick Destination Ship for %d x %.20s", group, LABELS, 8, rows, 1);
      EndAirScreenFrame();
    }
    const int32_t key = PollAirScreenKey();
    if (key == -1) continue;
    const int32_t pick = PickedRow(key, rows);
    if (pick >= 0) {
      AirGroup& g = gAirGroups[group];
      const int16_t ship = rows[pick].id;
      const int16_t aboard = static_cast<int16_t>(SHIP_ID_BASE + ship);
      ShowMessageBox(true, "%.20s transfers to %.20s", g.name, gShips[ship].name);
      g.transferTarget = aboard;
      // Takes no argument and relies on the transferTarget stored just before. Whether the move
      // happened is read from locationId afterwards.
      TransferAirGroupPlanes();
      // A ship lying at the group's own place takes it aboard even when nothing flew;
      // a refused flight leaves it where it is.
      if (g.locationId != aboard && rows[pick].distance == 0) {
        g.locationId = aboard;
        g.transferTarget = 0;
      }
      result = g.locationId == aboard;
      gMapPickMode = PICK_PLAIN;
      gRedrawScreen = 1;
      break;
    }
    if (key == HIDDEN_CLOSE_BUTTON || key == REDRAW_CODE || key == SELECTION_KEY) {
      gMapPickMode = PICK_PLAIN;
      break;
    }
    // Leaves gMapPickMode as it was; AirGroupScreen sets it back to plain itself once this
    // function returns.
    if (key == BACK_BUTTON) break;
    if (key == CLOSE_AND_EXIT_CODE || key == START_CODE) {
      gExitAllWindows = 1;
      if (key == START_CODE) gMapPickMode = PICK_PLAIN;
      break;
    }
    if (key == LAYOUT_ONE_CODE || key == LAYOUT_TWO_CODE) gScreenMode = 1;
    if (key >= FIRST_SORT_CODE && key < FIRST_SORT_CODE + 8) ClickSort(sort, key - FIRST_SORT_CODE);
    gRedrawScreen = 1;
  }
  LeaveList();
  return result;
}

bool HasAirSubGroupAt(int16_t group) {
  // Starts at FIRST_FREE_GROUP_ID, so rows with lower ids are not examined. The first row that
  // names the group as its parent and has a location above FIRST_TF_ID settles the answer.
  for (int16_t id = FIRST_FREE_GROUP_ID; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& row = gAirGroups[id];
    if (row.parentGroup == group && row.locationId > FIRST_TF_ID) return true;
  }
  return false;
}
