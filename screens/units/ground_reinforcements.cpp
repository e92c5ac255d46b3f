/*
 * Shows a side's ground units that are still to arrive as a sortable, filtered list, and opens an
 * information page for a unit that is clicked. GroundReinforcementScreen gathers the matching ids
 * into a vector, draws them as rows whose button codes are vector positions, and gathers again
 * after a filter click. GroundUnitInfoScreen is a second modal loop on top: it borrows the global
 * selection and screen mode and puts them back before it returns. Either loop also ends when
 * gExitAllWindows becomes 1, which is how leaving from the inner page closes the outer one too.
 */
#include "screens/units/ground_reinforcements.h"

#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/base_tallies.h"
#include "screens/units/ground_unit_detail.h"
#include "screens/units/ground_unit_info.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/leader.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/pilot_experience.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/world_queries.h"
#include "world/world_upkeep.h"

namespace {
constexpr int32_t LIST = 0;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t ALL_UNITS_CODE = 63;
constexpr int32_t KIND_FILTERS = 5;
// Index into COLUMNS, handed to BeginModalScreen as the column the schedule starts with; it has to
// follow if the columns are reordered.
constexpr int32_t BASE_OF_ARRIVAL_COLUMN = 6;
// Rows from FIRST_TF_ID on are task forces, so the ground search stops one short of them.
constexpr int16_t LAST_GROUND_ROW = FIRST_TF_ID - 1;
// Arrival counts at or above this never come.
constexpr int32_t LAST_ARRIVAL_COUNT = 4998;
constexpr int32_t PICTURE_ZOOM = 4000;

// At design x.
constexpr std::array<KindFilter, KIND_FILTERS + 1> FILTERS = {{
    {"All Units", "Show All Units", 300},
    {"HQ Units", "Show HQ Units", 350},
    {"Infantry", "Show Infantry", 400},
    {"Armor", "Show Armor", 450},
    {"Artillery", "Show Artillery", 500},
    {"Engineers", "Show Engineers", 550},
}};

// One column of the schedule; its place in COLUMNS is also its number in the header button codes
// and the cell positions.
struct Column {
  const char* label;
  const char* hint;
  int32_t x;  // design x of the header and of the cells
  int32_t kind;
};
constexpr std::array<Column, 7> COLUMNS = {{
    {"Type", "Sort by type", 60, SORT_TEXT},
    {"Name", "Sort by name", 100, SORT_TEXT},
    {"Attached to", "Sort by attachment", 270, SORT_TEXT},
    {"Load cost", "Sort by load cost", 420, SORT_INTEGER},
    {"Assault", "Sort by assault", 470, SORT_INTEGER},
    {"Days Until Arrival", "Sort by days until arrival", 525, SORT_INTEGER},
    {"Base of Arrival", "Sort by base", 630, SORT_TEXT},
}};
// Where the column headers stand when they differ from their cells.
constexpr std::array<int32_t, 7> HEADER_X = {60, 100, 270, 410, 465, 520, 630};

// Cells are placed relative to the list's left edge: the Name cells, at design x 100, stand at 100
// - 30 = 70 inside the list.
int32_t CellX(int32_t column) { return COLUMNS[column].x - LIST_LEFT; }

bool IsUnitStillToArrive(int16_t id, int16_t side) {
  const Location& unit = gLocations[id];
  // Ownership is tested against gViewingSide, while the side passed in picks whose filter settings
  // apply.
  if (unit.side != gViewingSide || !PassesGroundKindFilter(gGroundReinforcementFilters, side, unit.type)) return false;
  // Counts 1 to 4998 are on their way, both ends included; 4999 and above are left out of the
  // schedule.
  const bool coming = unit.arrivalTurn >= 1 && unit.arrivalTurn <= LAST_ARRIVAL_COUNT;
  // A count of 0 alone does not mean still to come. The unit must also stand nowhere on the map,
  // be aboard no ship and have a nationality, which keeps empty rows out of the list.
  const bool organizing = unit.arrivalTurn == 0 && unit.x == 0 && unit.carryingShip == 0 && unit.nationality > 0;
  if (!coming && !organizing) return false;
  bool layOutPending = false;
  // A unit that already passes as a valid location is in play, so it is dropped even when its
  // counters match.
  return !IsLocationValidAsItStands(id, layOutPending);
}

std::vector<int16_t> GatherArrivals(int16_t side) {
  std::vector<int16_t> rows;
  for (int16_t id = 1; id <= LAST_GROUND_ROW; ++id)
    if (IsUnitStillToArrive(id, side)) rows.push_back(id);
  return rows;
}

// The computer's planning objective while it plays both sides, else the headquarters.
void FormatAttachment(const Location& unit, char* out) {
  // Emptied first because an assignment that is no location id returns without writing a name, and
  // the row then shows a blank.
  out[0] = '\0';
  if (gComputerSide == AI_PLAYS_BOTH && unit.aiAssignment >= 1) {
    if (IsLocationId(unit.aiAssignment)) FormatString(out, "%.20s", gLocations[unit.aiAssignment].name);
    return;
  }
  FormatUnitNameLong(unit.hq, out);
}

// The recorded arrival base while the side holds it, else the reinforcement base of
// the unit's nationality (a corps' own, anyone else's by its top headquarters).
int16_t ArrivalBase(int16_t id) {
  const Location& unit = gLocations[id];
  int32_t nationality = unit.nationality;
  // Nationalities 7 and 8 stand for themselves. Any other unit takes the nationality of the
  // headquarters at the top of its chain, or 0 when the chain leads to no valid location.
  if (nationality != 7 && nationality != 8) {
    const int16_t top = FindTopHeadquarters(unit.hq);
    nationality = IsLocationId(top) ? gLocations[top].nationality : 0;
  }
  // The recorded base wins only while it is not on a different side from the unit; after a change
  // of hands the nationality worked out above decides.
  if (unit.linkedLocation >= 1 && IsSameSide(unit.linkedLocation, id) != SIDE_DIFFERENT) return unit.linkedLocation;
  return GetReinforcementBase(nationality);
}

void AddArrivalRow(int16_t id, int32_t r) {
  const Location& unit = gLocations[id];
  const int32_t y = LIST_ROW_HEIGHT * r;
  AddScrollListText(LIST, CellX(0), y, "%s",
                    unit.type >= 0 && unit.type < LOCATION_TYPE_SHORT_NAME_COUNT ? gLocationTypeShortNames[unit.type] : "");
  char name[FORMAT_LIMIT];
  FormatUnitNameLong(id, name);
  // The code holds the row's position in the gathered vector, which the screen's loop turns back
  // into a unit id.
  AddScrollListButton(LIST, ROW_ACTION_CODE + r, CellX(1), y, 0, "%s", name);
  AddHint(ROW_ACTION_CODE + r, "Pick %.20s", name);
  char attachment[FORMAT_LIMIT];
  FormatAttachment(unit, attachment);
  AddScrollListText(LIST, CellX(2), y, "%s", attachment);
  // The load cost and the assault value go through the calls that leave the record as it was, so
  // drawing the list does not alter game data.
  AddScrollListText(LIST, CellX(3), y, "%d", LoadCostAsItStands(id));
  AddScrollListText(LIST, CellX(4), y, "%d", AssaultValueAsItStands(id));
  if (unit.arrivalTurn == 0 && unit.x == 0) {
    AddScrollListText(LIST, CellX(5), y, "Organizing");
  } else if (unit.arrivalTurn > 1) {
    // A gathered unit with count 0 has x 0 and took the branch above, so the last branch is left
    // with a count of 1.
    AddScrollListText(LIST, CellX(5), y, "%d days", unit.arrivalTurn);
  } else {
    AddScrollListText(LIST, CellX(5), y, "1 day");
  }
  const int16_t base = ArrivalBase(id);
  // Bases end at 899: id 900 is the first ground unit, whose name is no arrival base.
  if (IsBaseId(base)) {
    AddScrollListText(LIST, CellX(6), y, "%.20s", gLocations[base].name);
  } else {
    AddScrollListText(LIST, CellX(6), y, "Unknown");
  }
}

void DrawSchedule(int16_t side, const std::vector<int16_t>& rows, const ListSort& sort) {
  const int32_t y0 = PoolListReferenceLine();
  DrawModalScreenFrame(y0, "Ground Unit Reinforcement Arrival Schedule");
  DrawKindFilters(FILTERS.data(), KIND_FILTERS, gGroundReinforcementFilters, side, ALL_UNITS_CODE, DesignX(0),
                  DesignY(y0 - 21), nullptr);
  for (int32_t c = 0; c < static_cast<int32_t>(COLUMNS.size()); ++c) {
    CreateLabelButton(FIRST_SORT_CODE + c, DesignX(HEADER_X[c]), DesignY(y0 + 10), 0, "%s", COLUMNS[c].label);
    AddHint(FIRST_SORT_CODE + c, "%s", COLUMNS[c].hint);
  }
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(160), DesignX(730), DesignY(395)}, -1);
  for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r) AddArrivalRow(rows[r], r);
  std::array<ListColumn, COLUMNS.size()> table{};
  // The sort is told where the columns lie on the screen: the list's left edge plus the cell's
  // place inside it, so Name is at DesignX(30) + 70. Positions that differ from those used for the
  // cells would not match the text.
  for (size_t c = 0; c < COLUMNS.size(); ++c) table[c] = ListColumn{DesignX(LIST_LEFT) + CellX(static_cast<int32_t>(c)), COLUMNS[c].kind};
  // Sorting works on the list's rows and is not given the vector, so a button's code still leads
  // to the right unit after a sort.
  SortListRows(table.data(), static_cast<int32_t>(table.size()), sort, LIST);
  ShowScrollListSelection(LIST, false);
  FinishModalScreen(640, 704, 428);
}

// Strength of a unit by kind: every device counts with its working and disabled
// elements alike.
struct UnitStrength {
  // Infantry and second line are sums of load cost, while vehicles and guns count single elements;
  // the four are not in one unit of measure.
  int32_t infantry = 0, vehicles = 0, guns = 0, secondLine = 0;
};
UnitStrength TallyUnitStrength(const Location& unit) {
  UnitStrength s;
  for (int32_t slot = 0; slot < 20; ++slot) {
    const int16_t id = unit.devices[slot];
    const int32_t working = unit.deviceCounts[slot], disabled = unit.disabledCounts[slot];
    const int32_t n = working + disabled;
    // The id is checked before it indexes gDevices, and a slot with nothing working or disabled
    // adds nothing.
    if (!IsDeviceId(id) || n <= 0) continue;
    const Device& d = gDevices[id];
    switch (d.type) {
      case 23:
      case 24:
        (id > 255 && d.antiSoft > 10 ? s.infantry : s.secondLine) += d.loadCost * n;
        break;
      case 22:
      case 25:
        s.vehicles += n;
        // Vehicles are counted twice over, once by number and once by load cost in the second
        // line: 5 vehicles of load cost 20 add 5 and 100.
        s.secondLine += d.loadCost * n;
        break;
      case 12:
      case 17:
      case 18:
      case 19:
        s.guns += n;
        // Type 18 leaves its load cost aside and weighs a working element double: 4 working and 2
        // disabled add 15 * (2 * 4 + 2) = 150 to the second line, while the gun count rises by 6.
        s.secondLine += d.type == 18 ? 15 * (2 * working + disabled) : d.loadCost * n;
        break;
      default:
        break;
    }
  }
  return s;
}

const char* RankName(int32_t rank) { return rank >= 0 && rank < RANK_NAME_COUNT ? gRankNames[rank] : "?"; }

void DrawCommander(const Location& unit, int32_t y0) {
  const int32_t x = DesignX(60), valueX = DesignX(150);
  // Without a valid leader the text below shows a staff officer with question marks, so gLeaders
  // is not read for an id out of range.
  if (unit.leader > 0 && IsLeaderId(unit.leader)) {
    const Leader& leader = gLeaders[unit.leader];
    DrawFormattedText(x, DesignY(y0 + 20), "Commander:  %s %.20s", RankName(leader.rank), leader.name);
    DrawFormattedText(x, DesignY(y0 + 31), "Leadership:%4187@");
    DrawFormattedText(valueX, DesignY(y0 + 31), "%d", leader.skill);
    DrawFormattedText(x, DesignY(y0 + 42), "Inspiration:%4188@");
    DrawFormattedText(valueX, DesignY(y0 + 42), "%d", leader.inspiration);
    return;
  }
  DrawFormattedText(x, DesignY(y0 + 20), "Commander:  Staff Officer");
  DrawFormattedText(x, DesignY(y0 + 31), "Leadership:");
  DrawFormattedText(valueX, DesignY(y0 + 31), "?");
  DrawFormattedText(x, DesignY(y0 + 42), "Inspiration:");
  DrawFormattedText(valueX, DesignY(y0 + 42), "?");
}

void DrawUnitInfo(int16_t id) {
  const Location& unit = gLocations[id];
  const int32_t y0 = PoolListReferenceLine();
  char name[FORMAT_LIMIT];
  FormatShownUnitName(id, name);
  char title[FORMAT_LIMIT];
  FormatString(title, "%s, %s", name, LocationTypeName(unit.type));
  DrawModalScreenFrame(y0, title);
  if (unit.hq > 0 && IsLocationId(unit.hq)) {
    const Location& hq = gLocations[unit.hq];
    DrawFormattedText(DesignX(60), DesignY(y0), "Attached to:");
    DrawFormattedText(DesignX(150), DesignY(y0), "%.20s %s", hq.name,
                      hq.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[hq.unitType] : "");
  }
  DrawCommander(unit, y0);
  DrawFormattedText(DesignX(60), DesignY(y0 + 65), "Experience");
  DrawFormattedText(DesignX(150), DesignY(y0 + 65), "%d", unit.experience);
  DrawFormattedText(DesignX(60), DesignY(y0 + 76), "Morale");
  DrawFormattedText(DesignX(150), DesignY(y0 + 76), "%d", unit.morale);
  DrawFormattedText(DesignX(315), DesignY(y0 + 50), "This unit is composed of:");
  int32_t line = 0;
  for (int32_t slot = 0; slot < 20; ++slot) {
    const int16_t device = unit.devices[slot];
    if (!IsDeviceId(device) || unit.deviceCounts[slot] + unit.disabledCounts[slot] <= 0) continue;
    // The line number rises only for a device that is shown, so empty slots leave no gaps: the
    // first stands at y0 + 80, the third at y0 + 104.
    const int32_t y = DesignY(y0 + 80 + 12 * line++);
    DrawFormattedText(DesignX(315), y, "%.20s", gDevices[device].name);
    DrawFormattedText(DesignX(430), y, "(%d)", unit.disabledCounts[slot]);
    DrawFormattedText(DesignX(490), y, "x %3d", unit.deviceCounts[slot]);
  }
  const int32_t picture = FindImage(UnitPictureId(unit));
  // The picture is optional, and it is drawn before the strength figures so that these stay on top
  // where the two meet.
  if (picture >= 0) DrawImage(&gImage[picture], DesignX(565), DesignY(y0 - 10), nullptr, 0, PICTURE_ZOOM);
  const UnitStrength s = TallyUnitStrength(unit);
  DrawFormattedText(DesignX(610), DesignY(y0 - 10), "Infantry: %d", s.infantry);
  DrawFormattedText(DesignX(610), DesignY(y0 + 1), "Vehicles: %d", s.vehicles);
  DrawFormattedText(DesignX(610), DesignY(y0 + 12), "Guns: %d", s.guns);
  DrawFormattedText(DesignX(610), DesignY(y0 + 23), "Second Line Troops: %d", s.secondLine);
  FinishModalScreen(640, 704, 428);
}
}  // namespace

int32_t GroundReinforcementScreen(int16_t side) {
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return 0;
  ModalScreenState screen = BeginModalScreen(BASE_OF_ARRIVAL_COLUMN);
  std::vector<int16_t> rows = GatherArrivals(side);
  while (gMainWindow) {
    if (gRedrawScreen) DrawSchedule(side, rows, screen.sort);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    const int32_t count = static_cast<int32_t>(rows.size());
    if (ClickModalFilter(gGroundReinforcementFilters, side, code, ALL_UNITS_CODE, KIND_FILTERS)) {
      // The vector is rebuilt here because the filter decides who belongs in it; old positions no
      // longer fit the rows drawn next.
      rows = GatherArrivals(side);
    } else if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + count) {
      TakeRowScreenResult(screen, GroundUnitInfoScreen(rows[code - ROW_ACTION_CODE]));
    } else if (HandleModalCode(screen, code, static_cast<int32_t>(COLUMNS.size()))) {
      break;
    }
    // Tested after the code is handled, so a request to close everything made on the information
    // page ends this loop in the same pass.
    if (gExitAllWindows == 1) break;
  }
  return EndModalScreen(screen);
}

int32_t GroundUnitInfoScreen(int16_t unit) {
  // The id range is tested before gMapIcons is read, and a unit that the viewing side does not own
  // on the map opens nothing.
  if (unit < 1 || unit > LAST_GROUND_ROW || gMapIcons[unit].side != gViewingSide) return 0;
  const int16_t keptBase = gSelectedBase, keptUnit = gSelectedUnit;
  const int32_t keptMode = gScreenMode;
  const int16_t type = gLocations[unit].type;
  // Bases, beaches and airfields go into the base selection and other rows into the unit
  // selection; both were saved above, so the restore need not know which one changed.
  if (type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD ||
      type == LOC_TYPE_SECONDARY_AIRFIELD) {
    gSelectedBase = unit;
  } else {
    gSelectedUnit = unit;
  }
  gScreenMode = 1;
  gRedrawScreen = 1;
  // This page has no columns to sort; the state is here to carry the result to EndModalScreen and
  // the caller.
  ModalScreenState screen{{0, 0}, 0};
  while (gMainWindow) {
    if (gRedrawScreen) DrawUnitInfo(unit);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    // Back, the hidden close button and a redraw code all leave with the result still 0.
    if (code == BACK_BUTTON || code == HIDDEN_CLOSE_BUTTON || code == REDRAW_CODE) break;
    if (code == EXIT_ALL_BUTTON) {
      // Result 1 tells the schedule that Exit was chosen rather than Back; it takes the value over
      // through TakeRowScreenResult.
      screen.result = 1;
      break;
    }
    if (code == START_CODE) {
      gExitAllWindows = 1;
      break;
    }
    if (gExitAllWindows == 1) break;
  }
  EndModalScreen(screen);
  // The saved values go back after EndModalScreen, so the caller finds its own selection and
  // screen mode whichever way the loop ended.
  gSelectedBase = keptBase;
  gSelectedUnit = keptUnit;
  gScreenMode = keptMode;
  return screen.result;
}
