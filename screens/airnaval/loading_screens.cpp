/*
 * Lets the player choose what a task force takes aboard, drop such choices, or send it to fetch a
 * unit elsewhere. RunLoadingScreen serves both loading and cancelling: it gathers the rows once,
 * then loops over drawing, polling and clicks. A mark is written at once into the unit's or
 * group's own record, so there is nothing to confirm; leaving the loading screen starts the
 * loading. Buttons carry a row's index in their code, so the rows must keep their order while a
 * screen is open. gRedrawScreen asks for a redraw, and gExitAllWindows ends these loops and their
 * callers.
 */
#include "screens/airnaval/loading_screens.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/air_group_info.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "screens/units/ground_unit_detail.h"
#include "screens/units/ground_unit_info.h"
#include "turn/troop_loading.h"
#include "world/air_group.h"
#include "world/aircraft_kind_names.h"
#include "world/base_queries.h"
#include "world/cargo_capacity.h"
#include "world/carried_air_groups.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/ground_group_orders.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_type_codes.h"
#include "world/task_force_load_marks.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/ship_cargo.h"
#include "world/world_queries.h"
#include "world/world_upkeep.h"

namespace {
constexpr int32_t LIST = 0;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t LIST_TOP = 110, LIST_BOTTOM = 410;
// The mark button of row r has code 10000 + r for a unit and 20000 + r for an air group, with r
// counted over both kinds: a group in row 3 answers to 20003. The ranges stay apart up to 10000
// rows.
constexpr int32_t UNIT_MARK_CODE = 10000;
constexpr int32_t GROUP_MARK_CODE = 20000;
constexpr int32_t LOADING_EXIT_CODE = 35;
constexpr int32_t NO_SORT_COLUMN = 6;
constexpr int32_t PICK_UP_UNIT_CODE = 9;

// Units of these headquarters never go aboard.
constexpr std::array<int16_t, 10> STAY_AT_HOME_HQS = {2, 3, 6, 7, 100, 107, 108, 110, 130, 134};
bool IsStayAtHomeHq(int16_t hq) {
  for (int16_t h : STAY_AT_HOME_HQS)
    if (h == hq) return true;
  return false;
}

// Indexed by a location's type, 0 to 12; the order must follow the type codes.
constexpr std::array<const char*, 13> LOCATION_TYPE_ABBREVIATIONS = {
    "BEACH", "BASE", "RADAR", "AA", "HQ", "AF", "AF", "INF", "ARM", "ART", "ENG", "CD", "TF"};
constexpr std::array<const char*, 13> AIRCRAFT_KIND_ABBREVIATIONS = {"F",  "FB", "NF", "DB", "LB", "RC", "F",
                                                                     "EW", "TR", "P",  "FP", "FF", "TB"};

const char* TypeAbbreviation(int32_t type) {
  return type >= 0 && type < static_cast<int32_t>(LOCATION_TYPE_ABBREVIATIONS.size())
             ? LOCATION_TYPE_ABBREVIATIONS[type]
             : "";
}
const char* KindAbbreviation(int16_t group) {
  // The group's type is checked before the type table is read. An unknown type becomes kind -1,
  // which yields an empty text like a kind beyond the table.
  const uint8_t typeId = gAirGroups[group].aircraftType;
  const int32_t kind = IsAircraftTypeId(typeId) ? gAircraftTypes[typeId].kind : -1;
  return kind >= 0 && kind < static_cast<int32_t>(AIRCRAFT_KIND_ABBREVIATIONS.size()) ? AIRCRAFT_KIND_ABBREVIATIONS[kind]
                                                                                     : "";
}

// Reads the row before any check, so the id must lie within the location table; callers run from 1
// to just below the first task force. A unit passes if it is of a listed type, belongs to the
// viewing side, has arrived and is not bound to a stay-at-home headquarters.
bool IsLoadableUnit(int16_t unit) {
  const Location& row = gLocations[unit];
  switch (row.type) {
    // Types 3 and 11 are those the list abbreviates as AA and CD.
    case 3: case LOC_TYPE_HQ: case LOC_TYPE_INFANTRY: case LOC_TYPE_ARMORED: case LOC_TYPE_ARTILLERY:
    case LOC_TYPE_ENGINEER: case 11:
      break;
    default:
      return false;
  }
  return !IsStayAtHomeHq(row.hq) && IsLocationValid(unit) && row.arrivalTurn < 1 && row.side == gViewingSide;
}

// Damaged and reserve planes count too, so a group with no plane ready is still listed;
// GatherLoadRows leaves it out only when the sum is 0.
int32_t PlanesOf(const AirGroup& group) { return group.readyCount + group.reserveCount + group.damagedCount; }

// The flag says which table the id belongs to: gAirGroups when set, gLocations when not. The same
// number can occur in both, so the id alone is not enough.
struct Row {
  bool group;
  int16_t id;
  // Mirrors the record's link to this task force; the click functions must change both together.
  bool marked;
};

struct LoadingScreen {
  int16_t taskForce;
  bool cancelling;
  // The most units that may be marked; on the cancelling screen it limits units and groups
  // together.
  int32_t transports;
  // The most air groups that may be marked on the loading screen.
  int32_t cargoShips;
  std::vector<Row> rows;
  // Running counts of the marked rows, begun while gathering and kept in step by each click, so
  // that the limits can be tested without counting again.
  int32_t markedUnits = 0;
  int32_t markedGroups = 0;
  // Taken when the screen opens and after each mark: the total also settles the task
  // force's load order, which a drawing must not do.
  int32_t selectedLoad = 0;
  ListSort sort{NO_SORT_COLUMN, 0};
};

void GatherLoadRows(LoadingScreen& screen) {
  const Location& force = gLocations[screen.taskForce];
  const int16_t base = BaseAtLocationHex(screen.taskForce);
  for (int16_t unit = 1; unit < FIRST_TF_ID; ++unit) {
    const Location& row = gLocations[unit];
    // Units are matched by hex, so they can load where there is no base. Immobile units are left
    // out.
    if (!IsLoadableUnit(unit) || row.x != force.x || row.y != force.y || IsUnitImmobile(unit)) continue;
    // A unit marked on an earlier visit comes up marked and counts towards the limit.
    const bool marked = row.carrier == screen.taskForce;
    screen.rows.push_back({false, unit, marked});
    if (marked) ++screen.markedUnits;
  }
  // Air groups are matched by base id, so outside a base's hex the list holds ground units alone.
  if (!IsBaseId(base)) return;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (IsStayAtHomeHq(group.hq) || group.locationId != base || PlanesOf(group) <= 0 || group.arrivalTurn != 0 ||
        group.side != gViewingSide) {
      continue;
    }
    const bool marked = group.loadTaskForce == screen.taskForce;
    screen.rows.push_back({true, id, marked});
    if (marked) ++screen.markedGroups;
  }
}

void GatherCancelRows(LoadingScreen& screen) {
  const int16_t base = BaseAtLocationHex(screen.taskForce);
  for (int16_t unit = 1; unit < FIRST_TF_ID; ++unit) {
    // Lists just what is marked for this task force, so each row starts out marked and an unmarked
    // one can come only from a click.
    if (!IsLoadableUnit(unit) || gLocations[unit].carrier != screen.taskForce) continue;
    // A marked unit that stands at another base than the task force is not shown.
    if (BaseAtLocationHex(unit) != base) continue;
    screen.rows.push_back({false, unit, true});
    ++screen.markedUnits;
  }
  if (!IsBaseId(base)) return;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (group.locationId != base || group.arrivalTurn >= 1 || group.side != gViewingSide ||
        group.loadTaskForce != screen.taskForce) {
      continue;
    }
    screen.rows.push_back({true, id, true});
    ++screen.markedGroups;
  }
}

// An id outside the location table gives an empty text, so a group without a headquarters still
// gets a cell.
const char* HqName(int16_t hq) { return IsLocationId(hq) ? gLocations[hq].name : ""; }

// A headquarters or base with its type, as the unit lists name them.
std::string LongName(int16_t location) {
  char name[FORMAT_LIMIT] = {};
  if (IsLocationId(location)) FormatUnitNameLong(location, name);
  return name;
}

void AddLoadRow(const LoadingScreen& screen, int32_t r) {
  const Row& row = screen.rows[r];
  const int32_t y = r * LIST_ROW_HEIGHT;
  // Cells are placed relative to the list's left edge: x 70 on the screen design becomes 40 in the
  // list.
  const auto at = [](int32_t x) { return x - LIST_LEFT; };
  char name[FORMAT_LIMIT] = {};
  if (!row.group) {
    const Location& unit = gLocations[row.id];
    FormatUnitNameLong(row.id, name);
    AddScrollListText(LIST, at(30), y, "%.20s", TypeAbbreviation(unit.type));
    AddScrollListButton(LIST, ROW_ACTION_CODE + r, at(70), y, 0, "%s", name);
    AddHint(ROW_ACTION_CODE + r, "Pick %.20s", name);
    AddScrollListText(LIST, at(190), y, "%s", LongName(unit.hq).c_str());
    if (screen.cancelling) {
      AddScrollListText(LIST, at(330), y, "%d", CalcUnitLoadCost(row.id));
      AddScrollListText(LIST, at(385), y, "%d", CalcUnitAssaultValue(row.id));
    } else {
      // On the loading screen the cost is worked out for three ship kinds, since the same unit may
      // take up a different load on each; the cancelling screen shows a single cost.
      AddScrollListText(LIST, at(330), y, "%u", static_cast<uint32_t>(CalcUnitLoadForShipKind(SHIP_AP, row.id)));
      AddScrollListText(LIST, at(380), y, "%u", static_cast<uint32_t>(CalcUnitLoadForShipKind(SHIP_AK, row.id)));
      AddScrollListText(LIST, at(430), y, "%u", static_cast<uint32_t>(CalcUnitLoadForShipKind(SHIP_LST, row.id)));
      AddScrollListText(LIST, at(490), y, "%d", CalcUnitAssaultValue(row.id));
    }
    const int32_t code = UNIT_MARK_CODE + r;
    const int32_t markX = screen.cancelling ? at(440) : at(540);
    // An unmarked row needs its own wording when cancelling, because there it means that the
    // player has just dropped the unit.
    if (row.marked) {
      AddScrollListButton(LIST, code, markX, y, 0, "LOADING UNIT");
      AddHint(code, "Click to cancel loading");
    } else if (screen.cancelling) {
      AddScrollListButton(LIST, code, markX, y, 0, "NO LONGER LOADING UNIT");
      AddHint(code, "Continue loading this unit");
    } else {
      AddScrollListButton(LIST, code, markX, y, 0, "Select Unit");
      AddHint(code, "Select this unit to load");
    }
    // Unit rows end here; what follows deals with air groups.
    return;
  }
  const AirGroup& group = gAirGroups[row.id];
  FormatAirGroupName(row.id, name);
  AddScrollListText(LIST, at(30), y, "%s", KindAbbreviation(row.id));
  AddScrollListButton(LIST, ROW_ACTION_CODE + r, at(70), y, 0, "%s", name);
  AddHint(ROW_ACTION_CODE + r, screen.cancelling ? "Pick %.20s" : "Pick %s", name);
  const int16_t base = BaseAtLocationHex(screen.taskForce);
  if (screen.cancelling) {
    // When cancelling, the third column names the base the group stands at instead of its
    // headquarters.
    AddScrollListText(LIST, at(190), y, "%s", LongName(base).c_str());
  } else {
    AddScrollListText(LIST, at(190), y, "%.20s", HqName(group.hq));
  }
  if (screen.cancelling) {
    AddScrollListText(LIST, at(330), y, "%u", static_cast<uint32_t>(GetAirGroupLoadCost(row.id)));
    AddScrollListText(LIST, at(385), y, "%d", PlanesOf(group));
  } else {
    // A group has a cost under AK alone, in line with ClickGroupMark, which counts groups against
    // the cargo ships.
    AddScrollListText(LIST, at(330), y, "NA");
    AddScrollListText(LIST, at(380), y, "%u", static_cast<uint32_t>(GetAirGroupLoadCost(row.id)));
    AddScrollListText(LIST, at(430), y, "NA");
    AddScrollListText(LIST, at(490), y, "%d", PlanesOf(group));
  }
  const int32_t code = GROUP_MARK_CODE + r;
  const int32_t markX = screen.cancelling ? at(440) : at(540);
  if (row.marked) {
    AddScrollListButton(LIST, code, markX, y, 0, screen.cancelling ? "LOADING UNIT" : "LOADING GROUP");
    AddHint(code, "Click to cancel loading");
  } else {
    AddScrollListButton(LIST, code, markX, y, 0, screen.cancelling ? "Select Air Unit" : "Select Air Group");
    AddHint(code, "Select this unit to load");
  }
}

struct Header {
  const char* label;
  int32_t x;
};

void DrawHeaders(const Header* headers, int32_t count) {
  // The code carries the column's index, which HandleSharedCode turns back into the sort column.
  for (int32_t k = 0; k < count; ++k)
    CreateLabelButton(FIRST_SORT_CODE + k, DesignX(headers[k].x), DesignY(LIST_TOP - 16), 0, "%s", headers[k].label);
}

// Columns [firstNumber, endNumber) sort as integers, the others as text.
void SortRows(const Header* headers, int32_t count, int32_t firstNumber, int32_t endNumber, const ListSort& sort) {
  // Holds seven columns, as many as the widest table here; a longer header table needs a larger
  // array.
  std::array<ListColumn, 7> columns{};
  // The x given for sorting must equal the x of the cells: Name stands at 100, and 100 - 30 - 30 =
  // 40 is where AddLoadRow puts its button. A moved header therefore needs its cells moved too.
  for (int32_t k = 0; k < count; ++k)
    columns[k] = {headers[k].x - LIST_LEFT - 30, k >= firstNumber && k < endNumber ? SORT_INTEGER : SORT_TEXT};
  SortListRows(columns.data(), count, sort, LIST);
}

void DrawLoadingScreen(const LoadingScreen& screen) {
  // The number of the task force loading, which the map may open the screen for while the
  // detail panel shows another.
  const int32_t number = TaskForceNumber(screen.taskForce);
  char title[80];
  std::snprintf(title, sizeof title,
                screen.cancelling ? "Select Units to Cancel Loading into TF %d" : "Select Units to Load into TF %d",
                number);
  DrawModalScreenFrame(LIST_TOP - 30, title);
  if (!screen.cancelling) DrawFormattedText(DesignX(360), DesignY(LIST_TOP - 40), "------------- Load Cost -------------");
  static constexpr std::array<Header, 7> LOAD_HEADERS = {
      {{"Type", 60}, {"Name", 100}, {"Attached to", 220}, {"AP", 360}, {"AK", 410}, {"LST", 460}, {"Assault", 520}}};
  static constexpr std::array<Header, 5> CANCEL_HEADERS = {
      {{"Type", 60}, {"Name", 100}, {"Attached to", 220}, {"Load Cost", 360}, {"Assault", 415}}};
  const Header* headers = screen.cancelling ? CANCEL_HEADERS.data() : LOAD_HEADERS.data();
  const int32_t count = screen.cancelling ? 5 : 7;
  DrawHeaders(headers, count);
  // The mark column's header sorts by name, as the Name header does.
  SelectFont(4);
  CreateLabelButton(FIRST_SORT_CODE + 1, DesignX(screen.cancelling ? 470 : 570), DesignY(LIST_TOP - 16), 0, "Unit");
  SelectFont(5);
  // The list has to be open before rows are added. Sorting follows once they are all in, and
  // drawing comes last.
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(660), DesignY(LIST_BOTTOM)}, -1);
  for (int32_t r = 0; r < static_cast<int32_t>(screen.rows.size()); ++r) AddLoadRow(screen, r);
  // Numbers begin with column 3 and run to the end: three costs and the assault value when
  // loading, one cost and the assault value when cancelling.
  SortRows(headers, count, 3, count, screen.sort);
  const Location& force = gLocations[screen.taskForce];
  DrawFormattedText(DesignX(60), DesignY(428), "Transports: %d", screen.transports);
  DrawFormattedText(DesignX(165), DesignY(428), "Maximum Load: %d", force.cargoCapacity);
  DrawFormattedText(DesignX(300), DesignY(428), "Selected Load: %d", screen.selectedLoad);
  CreateButton(LOADING_EXIT_CODE, DesignX(704), DesignY(428), BACK_EXIT_IMAGE);
  AddHint(LOADING_EXIT_CODE, "Exit all windows");
  DrawFormattedText(DesignX(724), DesignY(430), "Exit");
  CreateButton(BACK_BUTTON, DesignX(644), DesignY(428), BACK_EXIT_IMAGE);
  AddHint(BACK_BUTTON, "Exit this menu");
  DrawFormattedText(DesignX(664), DesignY(430), "Done");
  // RunLoadingScreen tests the same two conditions before it acts on this button; change both
  // together.
  if (!screen.cancelling && force.mission == TF_MISSION_FAST_TRANSPORT) {
    CreateButton(PICK_UP_UNIT_CODE, DesignX(475), DesignY(428), BACK_EXIT_IMAGE);
    AddHint(PICK_UP_UNIT_CODE, "Pick up a land unit at a different base");
    DrawFormattedText(DesignX(495), DesignY(430), "Pick Up Unit");
  }
  DrawScrollList(LIST, false);
  PresentScreen();
}

const char* const TOO_MANY_UNITS = "NOT ALLOWED ~ selected units ~ may not exceed ~ the number of transports";

void ClickUnitMark(LoadingScreen& screen, Row& row) {
  Location& unit = gLocations[row.id];
  // On the loading screen units are counted apart from groups, so with 4 transports a fifth unit
  // is refused however few groups are marked. On the cancelling screen both count: 3 units and 1
  // group already reach 4.
  const int32_t marked = screen.cancelling ? screen.markedUnits + screen.markedGroups : screen.markedUnits;
  // Only a unit with no carrier is held to the limit, so a mark can still be taken off when the
  // limit is reached.
  if (unit.carrier == 0 && marked >= screen.transports) {
    ShowMessageBox(true, TOO_MANY_UNITS);
    return;
  }
  if (unit.carrier == screen.taskForce) {
    unit.carrier = 0;
    row.marked = false;
    --screen.markedUnits;
  } else {
    // When cancelling, a dropped unit whose cargoLoad is not 0 cannot be marked again; the click
    // ends before anything has changed.
    if (screen.cancelling && unit.cargoLoad != 0) return;
    unit.carrier = screen.taskForce;
    row.marked = true;
    ++screen.markedUnits;
  }
  // Comes after the record is changed, so that the stored order and the total shown take in the
  // new mark.
  StoreTaskForceLoadOrder(screen.taskForce);
  screen.selectedLoad = GetLocationLoadTotal(screen.taskForce);
}

void ClickGroupMark(LoadingScreen& screen, Row& row) {
  AirGroup& group = gAirGroups[row.id];
  // Without a cargo ship the loading screen refuses each click on a group before looking at its
  // mark.
  if (!screen.cancelling && screen.cargoShips <= 0) {
    ShowMessageBox(true, "NOT ALLOWED ~ only attack transports - AK - can crate & load aircraft");
    return;
  }
  const int32_t limit = screen.cancelling ? screen.transports : screen.cargoShips;
  const int32_t marked = screen.cancelling ? screen.markedUnits + screen.markedGroups : screen.markedGroups;
  // A group already marked for this task force skips the limit, since the click will take the mark
  // off. With 2 cargo ships and 2 groups marked, a third is refused until one is released.
  if (group.loadTaskForce != screen.taskForce && marked >= limit) {
    ShowMessageBox(true, screen.cancelling ? TOO_MANY_UNITS
                                           : "NOT ALLOWED ~ selected groups ~ may not exceed ~ the number of transports");
    return;
  }
  if (group.loadTaskForce == screen.taskForce) {
    group.loadTaskForce = 0;
    row.marked = false;
    --screen.markedGroups;
  } else {
    group.loadTaskForce = screen.taskForce;
    row.marked = true;
    ++screen.markedGroups;
  }
  StoreTaskForceLoadOrder(screen.taskForce);
  screen.selectedLoad = GetLocationLoadTotal(screen.taskForce);
}

// The codes the three screens share: headers, layouts and redraw. False for a code
// after which the screen needs no redraw.
bool HandleSharedCode(ListSort& sort, int32_t columnCount, int32_t code) {
  // The column count keeps codes beyond the screen's own headers from becoming a sort column it
  // does not have.
  if (code >= FIRST_SORT_CODE && code < FIRST_SORT_CODE + columnCount) {
    ClickSortColumn(sort, code - FIRST_SORT_CODE);
  } else if (code == LAYOUT_ONE_CODE || code == LAYOUT_TWO_CODE) {
    gScreenMode = code == LAYOUT_ONE_CODE ? 1 : 2;
  } else if (code != REDRAW_CODE) {
    // With no button pressed the view region is polled. A hit sets the redraw flag directly, so
    // the next pass redraws although this returns false.
    if (code == -1 && PollViewRegion()) gRedrawScreen = 1;
    return false;
  }
  return true;
}

// The ground unit panel comes up beneath the screen with the first unit of its list.
void ShowFirstUnitOnPanel(const LoadingScreen& screen) {
  // Air groups are passed over; if the list holds no unit, the panel and the screen mode stay as
  // they were.
  for (const Row& row : screen.rows) {
    if (row.group) continue;
    gPanelUnit = row.id;
    OpenScreenPanel(GROUND_UNIT_DETAIL_PANEL);
    gScreenMode = 1;
    return;
  }
}

// Here a row is just a unit id, since air groups cannot be fetched this way, and its index is
// again the offset in the button codes.
struct PickScreen {
  int16_t taskForce;
  std::vector<int16_t> units;
  ListSort sort{NO_SORT_COLUMN, 0};
};

constexpr std::array<Header, 6> PICK_HEADERS = {
    {{"Type", 60}, {"Name", 100}, {"Attached to", 220}, {"Load Cost", 360}, {"Assault", 415}, {"Location", 470}}};

// Where the unit stands: its base's name, else its hex.
void FormatPickPlace(int16_t unit, char* text, size_t size) {
  // The names are cut to 20 characters, which fits the 32 bytes PickUpUnit provides; two
  // coordinates fit as well.
  const int16_t base = BaseAtLocationHex(unit);
  if (IsBaseId(base)) {
    std::snprintf(text, size, "%.20s", gLocations[base].name);
  } else {
    std::snprintf(text, size, "%d , %d", gLocations[unit].x, gLocations[unit].y);
  }
}

void DrawPickScreen(const PickScreen& screen) {
  DrawModalScreenFrame(LIST_TOP - 30, "Pick Ground Unit");
  DrawHeaders(PICK_HEADERS.data(), static_cast<int32_t>(PICK_HEADERS.size()));
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(660), DesignY(LIST_BOTTOM)}, -1);
  const auto at = [](int32_t x) { return x - LIST_LEFT; };
  for (int32_t r = 0; r < static_cast<int32_t>(screen.units.size()); ++r) {
    const int16_t id = screen.units[r];
    const Location& unit = gLocations[id];
    const int32_t y = r * LIST_ROW_HEIGHT;
    char name[FORMAT_LIMIT] = {};
    FormatUnitNameLong(id, name);
    AddScrollListText(LIST, at(30), y, "%.20s", TypeAbbreviation(unit.type));
    AddScrollListButton(LIST, ROW_ACTION_CODE + r, at(70), y, 0, "%s", name);
    AddHint(ROW_ACTION_CODE + r, "Pick %.20s", name);
    AddScrollListText(LIST, at(190), y, "%s", LongName(unit.hq).c_str());
    AddScrollListText(LIST, at(330), y, "%d", CalcUnitLoadCost(id));
    AddScrollListText(LIST, at(385), y, "%d", CalcUnitAssaultValue(id));
    const int32_t code = UNIT_MARK_CODE + r;
    const int16_t base = BaseAtLocationHex(id);
    // The place is itself the button that sends the task force, so a unit outside a base shows its
    // hex there.
    if (IsBaseId(base)) {
      AddScrollListButton(LIST, code, at(440), y, 0, "%.20s", gLocations[base].name);
      AddHint(code, "Go to %.20s and pick up unit", gLocations[base].name);
    } else {
      AddScrollListButton(LIST, code, at(440), y, 0, "At %d , %d", unit.x, unit.y);
      AddHint(code, "Go to %.d , %d and pick up unit", unit.x, unit.y);
    }
  }
  // Columns 3 and 4, the load cost and the assault value, sort as numbers; the location after them
  // sorts as text.
  SortRows(PICK_HEADERS.data(), static_cast<int32_t>(PICK_HEADERS.size()), 3, 5, screen.sort);
  CreateButton(BACK_BUTTON, DesignX(704), DesignY(428), BACK_EXIT_IMAGE);
  AddHint(BACK_BUTTON, "Exit this menu");
  DrawFormattedText(DesignX(724), DesignY(430), "Exit");
  DrawScrollList(LIST, false);
  PresentScreen();
}

// Sends the task force to the unit's place to fetch it. A unit in no base's hex is
// fetched from its hex, which its button offers.
void PickUpUnit(int16_t taskForce, int16_t unit) {
  Location& force = gLocations[taskForce];
  Location& row = gLocations[unit];
  gSelectedUnit = unit;
  // The order is kept on both sides: the task force holds the unit's id and the unit holds the
  // task force's. Clearing it later means clearing both.
  force.landingOrdered = unit;
  row.landingOrdered = taskForce;
  // The task force passes to the headquarters of the unit it fetches.
  force.hq = row.hq;
  const int16_t base = BaseAtLocationHex(unit);
  // Outside a base the destination field becomes 0, while SetLocationDestination is given the unit
  // itself as the place to go.
  force.destination = IsBaseId(base) ? base : 0;
  SetLocationDestination(taskForce, IsBaseId(base) ? base : unit);
  char place[32];
  FormatPickPlace(unit, place, sizeof place);
  // A unit type beyond the name table yields an empty word in the message instead of a read past
  // the end.
  const char* typeName = row.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[row.unitType] : "";
  ShowMessageBox(true, "TF %d will move to %.20s ~ to pick up %.20s %s", TaskForceNumber(taskForce), place, row.name,
                 typeName);
}
}  // namespace

void PickGroundUnitScreen(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  PickScreen screen{taskForce, {}};
  // Unlike the loading screen this takes units in any hex, as the task force will travel to them;
  // units already on a ship are left out.
  for (int16_t unit = 1; unit < FIRST_TF_ID; ++unit)
    if (IsLoadableUnit(unit) && gLocations[unit].carryingShip < 1) screen.units.push_back(unit);
  gRedrawScreen = 1;
  gScreenMode = 1;
  // The exit flag is tested on each pass, because a screen opened from here may set it.
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) {
      DrawPickScreen(screen);
      gRedrawScreen = 0;
    }
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON || code == HIDDEN_CLOSE_BUTTON || code == CLOSE_AND_EXIT_CODE) break;
    const int32_t rows = static_cast<int32_t>(screen.units.size());
    // Choosing a place gives the order and closes the screen, so one unit at most is ordered for
    // each visit.
    if (code >= UNIT_MARK_CODE && code < UNIT_MARK_CODE + rows) {
      PickUpUnit(taskForce, screen.units[code - UNIT_MARK_CODE]);
      break;
    }
    if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + rows) {
      GroundUnitInfoScreen(screen.units[code - ROW_ACTION_CODE]);
      // Set again after the unit's own screen returns, as that may have left another mode behind.
      gScreenMode = 1;
    } else if (!HandleSharedCode(screen.sort, static_cast<int32_t>(PICK_HEADERS.size()), code)) {
      continue;
    }
    gRedrawScreen = 1;
  }
  CloseScrollLists();
}

namespace {
int32_t RunLoadingScreen(int16_t taskForce, bool cancelling) {
  // An invalid task force returns 0 before any global is touched.
  if (!IsTaskForceId(taskForce)) return 0;
  LoadingScreen screen{taskForce, cancelling, CountTaskForceTransports(taskForce), CountTaskForceCargoShips(taskForce),
                       {}};
  if (cancelling) {
    GatherCancelRows(screen);
  } else {
    GatherLoadRows(screen);
  }
  // Taken after the rows are gathered and before the first drawing, which shows it.
  screen.selectedLoad = GetLocationLoadTotal(taskForce);
  gRedrawScreen = 1;
  gScreenMode = 4;
  int32_t result = 0;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) {
      DrawLoadingScreen(screen);
      gRedrawScreen = 0;
    }
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON) break;
    if (code == CLOSE_AND_EXIT_CODE || code == LOADING_EXIT_CODE || code == START_CODE) {
      // Closes the windows beneath as well. The Exit button alone gives result 1; the two other
      // codes here give 0, and so does Done, which leaves the flag unset.
      gExitAllWindows = 1;
      result = code == LOADING_EXIT_CODE ? 1 : 0;
      break;
    }
    if (code == PICK_UP_UNIT_CODE && !cancelling && gLocations[taskForce].mission == TF_MISSION_FAST_TRANSPORT) {
      // Fetching a unit ends this screen too, by its own way out: the lists are closed, the map is
      // put in order, and a unit already ordered aboard is still loaded.
      PickGroundUnitScreen(taskForce);
      CloseScrollLists();
      ClampMapView();
      InvalidateMapPicture();
      CenterMapOnLocation(gSelectedTaskForce, 1);
      const int16_t order = gLocations[taskForce].carrier;
      if (order >= 1 && order < FIRST_TF_ID) LoadUnitOnTaskForce(taskForce, order);
      return 0;
    }
    const int32_t rows = static_cast<int32_t>(screen.rows.size());
    if (code == HIDDEN_CLOSE_BUTTON) {
      // Brings up the panel and stays in the loop, where the same code closes the pick screen.
      ShowFirstUnitOnPanel(screen);
    } else if (code >= UNIT_MARK_CODE && code < UNIT_MARK_CODE + rows && !screen.rows[code - UNIT_MARK_CODE].group) {
      ClickUnitMark(screen, screen.rows[code - UNIT_MARK_CODE]);
    } else if (code >= GROUP_MARK_CODE && code < GROUP_MARK_CODE + rows &&
               screen.rows[code - GROUP_MARK_CODE].group) {
      ClickGroupMark(screen, screen.rows[code - GROUP_MARK_CODE]);
    } else if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + rows) {
      const Row& row = screen.rows[code - ROW_ACTION_CODE];
      if (!row.group) {
        GroundUnitInfoScreen(row.id);
      } else if (!cancelling) {
        AirGroupInfoScreen(row.id);
      }
      gScreenMode = 1;
    } else if (!HandleSharedCode(screen.sort, cancelling ? 5 : 7, code)) {
      continue;
    }
    gRedrawScreen = 1;
  }
  CloseScrollLists();
  // Reached by Done, by an exit and by a closing window alike, so the marks take effect however
  // the screen was left.
  ClampMapView();
  InvalidateMapPicture();
  Location& force = gLocations[taskForce];
  if (cancelling) {
    CenterMapOnLocation(gSelectedTaskForce, 1);
    bool anyMarked = false;
    // The task force's own orders are cleared only when no row is marked any more; while one
    // remains they stand for it.
    for (const Row& row : screen.rows) anyMarked = anyMarked || row.marked;
    if (!anyMarked) {
      force.loadAirGroup = 0;
      force.carrier = 0;
    }
  } else {
    if (IsAirGroupId(force.loadAirGroup)) LoadTaskForceAirGroups(taskForce, force.loadAirGroup);
    // In a task force's row the carrier field is read as the unit to load, hence the test for an
    // id below the first task force; in a unit's row it names the task force.
    if (force.carrier >= 1 && force.carrier < FIRST_TF_ID) LoadUnitOnTaskForce(taskForce, force.carrier);
  }
  return result;
}
}  // namespace

int32_t LoadUnitsScreen(int16_t taskForce) { return RunLoadingScreen(taskForce, false); }
int32_t CancelLoadingScreen(int16_t taskForce) { return RunLoadingScreen(taskForce, true); }
