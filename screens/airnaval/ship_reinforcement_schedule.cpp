/*
 * Runs the modal list of one side's ships still to come, with filters, sortable columns and the
 * side's industry totals beside it. ShipReinforcementScreen gathers ship ids into a vector,
 * DrawSchedule lists them with button codes built from each id's index there, and the input loop
 * turns a clicked code back into an id through the same vector. That vector therefore has to match
 * what is drawn, and it is gathered again after a filter click. A build rate click writes straight
 * to gShips, while the boat counts under the list scan the ship table with their own tests.
 */
#include "screens/airnaval/ship_reinforcement_schedule.h"

#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_screens.h"
#include "screens/hover_hints.h"
#include "screens/industry_totals.h"
#include "screens/screen_layout.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_upkeep.h"

namespace {

// Exclusive limit: a ship with arrivalTurn 29 is counted, one with 30 is not.
constexpr int32_t DUE_SOON_DAYS = 30;
constexpr int32_t NOT_SCHEDULED = 4999;
// Row r's rate button carries 6000 + r, so row 12 answers with 6012. The loop tests this range
// before the row action range, so the two must not overlap.
constexpr int32_t BUILD_RATE_CODE = 6000;
// Lies past the column indexes 0 to 4, so the screen starts with a sort column that is none of
// them.
constexpr int32_t NO_SORT_COLUMN = 6;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t REFERENCE_Y = 130;
constexpr int32_t HEADER_Y = 144;
constexpr int32_t TOTALS_X = 560;
// These values are stored in repairRate and also index BUILD_RATE_NAMES, so both must keep the
// same order.
constexpr uint8_t HALTED = 0, NORMAL = 1, ACCELERATED = 2;
constexpr std::array<const char*, 3> BUILD_RATE_NAMES = {"Halted", "Normal", "Accelerated"};

// headerX is a design x on the screen while cellX starts at the list's edge, so the two differ by
// LIST_LEFT: Name has 100 = 30 + 70. Change both together or the heading leaves its cells.
struct Column {
  const char* label;
  const char* hint;
  int32_t headerX;
  int32_t cellX;  // from the list's left edge
  int32_t kind;
};
// A column's index is also its sort code offset, and AddScheduleLine uses 0, 2 and 4 directly, so
// reordering means changing those and the two constants below.
constexpr std::array<Column, 5> COLUMNS = {{
    {"Type", "Sort by Type", 60, 30, SORT_TEXT},
    {"Name", "Sort by Name", 100, 70, SORT_TEXT},
    {"ETA", "Sort by ETA", 290, 260, SORT_INTEGER},
    {"Build Rate", "Sort by build rate", 355, 325, SORT_TEXT},
    {"Port of Arrival", "Sort by port", 435, 405, SORT_TEXT},
}};
constexpr int32_t NAME_COLUMN = 1, RATE_COLUMN = 3;

// Together with EndShipOf gives a half-open id range; the Japanese ids start at 1 because 0 means
// no ship.
int16_t FirstShipOf(int16_t side) { return side == SIDE_ALLIED ? FIRST_ALLIED_SHIP : 1; }
int16_t EndShipOf(int16_t side) { return side == SIDE_ALLIED ? MAX_SHIPS : FIRST_ALLIED_SHIP; }

// The Japanese player who runs the production decides how fast ships are built.
bool ShowsBuildRates(int16_t side) { return side == SIDE_JAPANESE && gCampaignState.industryOn[SIDE_JAPANESE] == 1; }

// Clamps the range to 1 up to MAX_SHIPS - 1, so a caller may pass loose bounds. A ship with
// arrivalTurn 0 is counted too, as long as it has neither base nor task force.
int32_t CountArrivingOfTypes(int16_t firstShip, int16_t endShip, bool (*isType)(int16_t)) {
  int32_t count = 0;
  for (int32_t id = firstShip < 1 ? 1 : firstShip; id < endShip && id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    if (ship.baseId >= 1 || ship.taskForceId >= 1 || ship.arrivalTurn >= DUE_SOON_DAYS) continue;
    const ShipClass* cls = FindShipClass(id);
    if (cls != nullptr && isType(cls->type)) ++count;
  }
  return count;
}

// Decides from the record alone, without the filter. A missing class is rejected first, because
// the later tests read it and AddScheduleLine relies on listed ships having one.
bool IsScheduledShip(int16_t id) {
  const Ship& ship = gShips[id];
  const ShipClass* cls = FindShipClass(id);
  if (cls == nullptr || ship.taskForceId != 0 || ship.arrivalTurn >= NOT_SCHEDULED || cls->maxSpeed <= 0) return false;
  if (cls->type == SHIP_PT || IsBargeType(cls->type)) return false;
  // With arrivalTurn 0 a ship still passes if it has a duty code or no base; DrawSchedule then
  // gives it no line.
  return ship.arrivalTurn != 0 || ship.dutyCode != 0 || ship.baseId == 0;
}

// The result follows the filter flags of the moment, so it is out of date once one of them
// changes. Ids come out in ascending order.
std::vector<int16_t> GatherScheduledShips(int16_t side) {
  std::vector<int16_t> rows;
  for (int32_t id = FirstShipOf(side); id < EndShipOf(side); ++id) {
    const auto ship = static_cast<int16_t>(id);
    if (PassesReinforcementShipFilter(ship) && IsScheduledShip(ship)) rows.push_back(ship);
  }
  return rows;
}

// The ship's own arrival place while its side holds it, else its nationality's base. A
// place that is no base is still the ship's own and shows as unknown; an id beyond the
// table is held by nobody.
int16_t PortOfArrival(const Ship& ship) {
  const int16_t side = ship.nationality == 1 || ship.nationality == 2 ? SIDE_JAPANESE : SIDE_ALLIED;
  const int16_t own = ship.arrivalBase;
  // IsLocationRow comes before the side test because it keeps the index inside gLocations.
  if (own >= 1 && IsLocationRow(own) && gLocations[own].side == side) return own;
  return GetReinforcementBase(ship.nationality);
}

void AddScheduleLine(int16_t side, int16_t id, int32_t row, int32_t line) {
  const Ship& ship = gShips[id];
  const int32_t y = line * LIST_ROW_HEIGHT;
  AddScrollListText(0, COLUMNS[0].cellX, y, "%s", ShipTypeAbbreviation(id));
  AddScrollListButton(0, ROW_ACTION_CODE + row, COLUMNS[NAME_COLUMN].cellX, y, 0, "%.20s", ship.name);
  AddHint(ROW_ACTION_CODE + row, "Pick %.20s", ship.name);
  AddScrollListText(0, COLUMNS[2].cellX, y, ship.arrivalTurn == 1 ? "%d day" : "%d days", ship.arrivalTurn);
  if (ShowsBuildRates(side)) {
    // A rate beyond the three names (a damaged record) reads no name past the table.
    const uint8_t rate = ship.repairRate < BUILD_RATE_NAMES.size() ? ship.repairRate : NORMAL;
    // The number after the name is the durability, the factor NextShipBuildRate multiplies into
    // its day limits, so the player can work out when a change becomes possible.
    AddScrollListButton(0, BUILD_RATE_CODE + row, COLUMNS[RATE_COLUMN].cellX, y, 0, "%.20s %d", BUILD_RATE_NAMES[rate],
                        FindShipClass(id)->durability);
    AddHint(BUILD_RATE_CODE + row, "Change Build Rate");
  } else {
    AddScrollListText(0, COLUMNS[RATE_COLUMN].cellX, y, "---");
  }
  const int16_t port = PortOfArrival(ship);
  // Only bases are ports: location 900 is the first ground unit, not a place ships arrive.
  AddScrollListText(0, COLUMNS[4].cellX, y, "%.20s", IsBaseId(port) ? gLocations[port].name : "Unknown");
}

void DrawTotals(int16_t side) {
  const int16_t view = gViewingSide;
  const IndustryTotals totals = TallyIndustryTotals(view, side);
  const SideStocks stocks = TallySideStocks(view);
  const int32_t x = DesignX(TOTALS_X);
  int32_t y = 120;
  // Captures y by reference, so each call prints and moves down 12. The eight lines before the
  // Japanese block end at 216, where Aircraft Assembly stands for the Allies; the five extra lines
  // push it to 276.
  auto line = [&](const char* format, auto... values) {
    DrawFormattedText(x, DesignY(y), format, values...);
    y += 12;
  };
  line("Totals:");
  line("Supply: %d", stocks.supply);
  line("Fuel: %d", stocks.fuel);
  line("Manpower: %d", totals.manpower);
  line("Heavy Industry: %d", totals.heavyIndustry);
  line("Resources: %d  (%d)", stocks.resources, totals.resources);
  line("Oil: %d  (%d)", stocks.oil, totals.oil);
  line("Shipyard Repair: %d", totals.shipyardRepair);
  if (side == SIDE_JAPANESE) {
    line("Naval Shipyard: %d", totals.navalShipyard);
    line("Merchant Shipyard: %d", totals.merchantShipyard);
    line("Armament: %d", totals.armament);
    line("Vehicles: %d", totals.vehicles);
    line("Aircraft Engines: %d", totals.aircraftEngines);
  }
  line("Aircraft Assembly: %d  +  (%d -rd)", totals.aircraftProduction, totals.aircraftResearch);
}

// Order matters here: the list is opened before lines are added, and sorted once they are all in
// and before it is shown.
void DrawSchedule(int16_t side, const std::vector<int16_t>& rows, const ListSort& sort) {
  DrawModalScreenFrame(REFERENCE_Y, "");
  DrawFormattedText(DesignX(60), DesignY(REFERENCE_Y - 20), "Ship Reinforcement Availability and Arrival Schedule");
  DrawFormattedText(DesignX(60), DesignY(REFERENCE_Y - 6), "Show");
  static constexpr int32_t FILTER_X[SHIP_GROUP_FILTERS + 1] = {100, 155, 220, 270, 320, 370, 420, 470, 500};
  static const char* const FILTER_HINTS[SHIP_GROUP_FILTERS + 1] = {
      "Show All Ships", "Show CV/CVL", "Show BB/BC", "Show CA/CL", "Show DD/TB",
      "Show AP/AK",     "Show TK/AO",  "Show SS",    "Show Aux"};
  DrawShipGroupFilters(gReinforcementShipFilter, side, FILTER_X, REFERENCE_Y - 6, FILTER_HINTS);
  const bool rates = ShowsBuildRates(side);
  for (int32_t k = 0; k < static_cast<int32_t>(COLUMNS.size()); ++k) {
    // Skipping instead of renumbering keeps the sort codes fixed: Port of Arrival stays
    // FIRST_SORT_CODE + 4 with or without the rate heading.
    if (k == RATE_COLUMN && !rates) continue;
    CreateLabelButton(FIRST_SORT_CODE + k, DesignX(COLUMNS[k].headerX), DesignY(HEADER_Y), 0, "%s", COLUMNS[k].label);
    AddHint(FIRST_SORT_CODE + k, "%s", COLUMNS[k].hint);
  }
  const Rect area{DesignX(LIST_LEFT), DesignY(160), DesignX(540), DesignY(395)};
  OpenScrollList(0, area, -1);
  int32_t line = 0;
  for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r) {
    // line advances only for ships that get drawn, so skipped ones leave no gap, while r goes on
    // counting every gathered ship.
    if (gShips[rows[r]].arrivalTurn > 0) AddScheduleLine(side, rows[r], r, line++);
  }
  // Text cells keep their screen x, button cells the x they were given.
  std::array<ListColumn, COLUMNS.size()> columns{};
  for (size_t k = 0; k < COLUMNS.size(); ++k) {
    // Must agree with AddScheduleLine, which makes the rate cell a button only when rates are
    // shown and plain text "---" otherwise.
    const bool button = k == NAME_COLUMN || (k == RATE_COLUMN && rates);
    columns[k] = {button ? COLUMNS[k].cellX : area.left + COLUMNS[k].cellX, COLUMNS[k].kind};
  }
  SortListRows(columns.data(), static_cast<int32_t>(columns.size()), sort);
  ShowScrollListSelection(0, false);
  const int32_t labelX = DesignX(60), valueX = DesignX(190);
  if (side == SIDE_ALLIED) {
    DrawFormattedText(labelX, DesignY(409), "PT Boats Available:");
    DrawFormattedText(valueX, DesignY(409), "%d", CountArrivingPtBoats(FIRST_ALLIED_SHIP, MAX_SHIPS));
    DrawFormattedText(labelX, DesignY(420), "Barges Available:");
    DrawFormattedText(valueX, DesignY(420), "%d", CountArrivingLandingCraft(FIRST_ALLIED_SHIP, MAX_SHIPS));
  } else {
    DrawFormattedText(labelX, DesignY(409), "Barges Available:");
    DrawFormattedText(valueX, DesignY(409), "%d", CountArrivingLandingCraft(1, FIRST_ALLIED_SHIP));
  }
  DrawTotals(side);
  FinishModalScreen(640, 704, 428);
}

}  // namespace

int32_t CountArrivingLandingCraft(int16_t firstShip, int16_t endShip) {
  return CountArrivingOfTypes(firstShip, endShip, [](int16_t type) { return IsBargeType(type); });
}

int32_t CountArrivingPtBoats(int16_t firstShip, int16_t endShip) {
  return CountArrivingOfTypes(firstShip, endShip, [](int16_t type) { return type == SHIP_PT; });
}

// Only works out the rate; the caller stores it. With durability 5 the limits are 150 and 50 days:
// at 160 days Normal stays Normal, at 120 it becomes Accelerated and the next click returns it to
// Normal, and at 40 days Accelerated goes on to Halted.
uint8_t NextShipBuildRate(int16_t ship) {
  if (!IsShipId(ship)) return NORMAL;
  const Ship& row = gShips[ship];
  const ShipClass* cls = FindShipClass(ship);
  // Without a class both limits are 0, so a ship with days still to go can only be Normal.
  const int32_t durability = cls != nullptr ? cls->durability : 0;
  const int32_t days = row.arrivalTurn;
  switch (row.repairRate) {
    case HALTED:
      return NORMAL;
    case NORMAL:
      return days > 30 * durability ? NORMAL : ACCELERATED;
    // Takes Accelerated and also any value beyond the three names, which brings such a record back
    // to a named rate.
    default:
      return days > 10 * durability ? NORMAL : HALTED;
  }
}

int32_t ShipReinforcementScreen(int16_t side) {
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return 0;
  // In an e-mail game the first turn's schedule would show the opponent's set-up.
  if (gCampaignState.emailGame != 0 && gCampaignState.turn <= 1) return 0;
  ModalScreenState screen = BeginModalScreen(NO_SORT_COLUMN);
  std::vector<int16_t> rows = GatherScheduledShips(side);
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawSchedule(side, rows, screen.sort);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON) break;
    // Taken afresh each pass, since a filter click may have changed the number of rows that bound
    // the two code ranges below.
    const int32_t count = static_cast<int32_t>(rows.size());
    if (ClickShipGroupFilter(gReinforcementShipFilter, side, code)) {
      rows = GatherScheduledShips(side);
    } else if (code >= BUILD_RATE_CODE && code < BUILD_RATE_CODE + count) {
      const int16_t ship = rows[code - BUILD_RATE_CODE];
      // The right to change rates is asked again here, so a rate code changes nothing for a side
      // that has no rate buttons.
      if (ShowsBuildRates(side)) gShips[ship].repairRate = NextShipBuildRate(ship);
      gRedrawScreen = 1;
    } else if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + count) {
      // True means Exit was chosen in the ship sheet. The flag ends this loop as well, and the
      // result tells the caller to close in turn.
      if (ReinforcementShipScreen(rows[code - ROW_ACTION_CODE])) {
        gExitAllWindows = 1;
        screen.result = 1;
      }
      gRedrawScreen = 1;
    } else if (HandleModalCode(screen, code, static_cast<int32_t>(COLUMNS.size()))) {
      break;
    }
  }
  return EndModalScreen(screen);
}
