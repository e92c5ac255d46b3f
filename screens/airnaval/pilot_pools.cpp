/*
 * Shows two sortable tables, one of pilot replacements by nationality and one of aircraft types
 * with their pools, rates and industry totals. Both go through RunPoolScreen, which owns the input
 * loop and calls back a drawing function with the current sort. The aircraft screen settles its
 * list of types and its industry totals before the loop starts, while the pool counts are read
 * again at each drawing. On anything but the full map, a type is listed only if an air group in
 * the scenario flies it or would upgrade to it.
 */
#include "screens/airnaval/pilot_pools.h"

#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/industry_totals.h"
#include "screens/screen_layout.h"
#include "screens/units/industry_slots.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t LIST = 0;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t HEADER_OFFSET = 15;  // below the reference line
constexpr int32_t NO_SORT_COLUMN = -1;
// An arrival turn this high or higher means the group or ship takes no part in the scenario.
constexpr int32_t NEVER_ARRIVES = 9999;
// The two ranges do not meet: type 76 falls between them and is listed for neither side.
constexpr int32_t LAST_JAPANESE_TYPE = 75, FIRST_ALLIED_TYPE = 77;

// The column count comes from the array's own type, so it cannot disagree with the table passed
// in.
template <size_t N>
void DrawHeaders(const std::array<ListColumnSpec, N>& columns, int32_t y0) {
  DrawColumnHeaders(columns.data(), static_cast<int32_t>(N), y0 + HEADER_OFFSET);
}

template <size_t N>
void SortRows(const std::array<ListColumnSpec, N>& columns, const ListSort& sort) {
  SortListByColumns(columns.data(), static_cast<int32_t>(N), LIST_LEFT, sort);
  ShowScrollListSelection(LIST, false);
}

// The loop every pool screen runs: draw when asked, the shared codes, Back and Exit.
template <typename Draw>
int32_t RunPoolScreen(int32_t initialColumn, int32_t columnCount, Draw draw) {
  // The sort is kept in the screen state, so it outlives each drawing. Whether the loop ends
  // through HandleModalCode or because the main window is gone, EndModalScreen supplies the
  // result.
  ModalScreenState screen = BeginModalScreen(initialColumn);
  while (gMainWindow) {
    if (gRedrawScreen) draw(screen.sort);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (HandleModalCode(screen, code, columnCount)) break;
  }
  return EndModalScreen(screen);
}

// ---- pilot pool

constexpr std::array<ListColumnSpec, 4> PILOT_COLUMNS = {{
    {"Nationality", "Sort by nationality", 60, 30, SORT_TEXT},
    {"Currently In Pool", "Sort by number in pool", 190, 175, SORT_INTEGER},
    {"Experience", "Sort by experience", 290, 290, SORT_INTEGER},
    {"Replacement", "Sort by replacement", 400, 390, SORT_INTEGER},
}};

void DrawPilotPool(const ListSort& sort) {
  const int32_t y0 = PoolListReferenceLine();
  DrawModalScreenFrame(y0, "Pilot Pool/Experience and Replacement Rate");
  DrawHeaders(PILOT_COLUMNS, y0);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(170), DesignX(530), DesignY(402)}, -1);
  // Nationality 3 is nobody's.
  const int32_t first = gAiActingSide == SIDE_JAPANESE ? 1 : 4;
  const int32_t last = gAiActingSide == SIDE_JAPANESE ? 2 : NATIONALITY_COUNT - 1;
  for (int32_t n = first; n <= last; ++n) {
    // Rows count from the first nationality shown, so nationality 4 stands at y 0 when the list
    // starts there, and nationality 6 two rows lower.
    const int32_t y = LIST_ROW_HEIGHT * (n - first);
    AddScrollListText(LIST, PILOT_COLUMNS[0].cellX, y, "%.20s", gNationalityNames[n]);
    AddScrollListText(LIST, PILOT_COLUMNS[1].cellX, y, "%d", gCampaignState.pilotPool[n]);
    AddScrollListText(LIST, PILOT_COLUMNS[2].cellX, y, "%d", gCampaignState.pilotStartExperience[n]);
    AddScrollListText(LIST, PILOT_COLUMNS[3].cellX, y, "%d", gCampaignState.pilotReplacementRate[n]);
  }
  SortRows(PILOT_COLUMNS, sort);
  FinishModalScreen(640, 704, 428);
}

// ---- aircraft replacement pool

constexpr std::array<ListColumnSpec, 7> AIRCRAFT_COLUMNS = {{
    {"Name", "Sort by name", 60, 30, SORT_TEXT},
    {"Engine Type", "Sort by engine type", 170, 140, SORT_TEXT},
    {"In Pool", "Sort by aircraft pool", 245, 215, SORT_INTEGER},
    {"Used So Far", "Sort by used so far", 295, 265, SORT_INTEGER},
    {"Rate", "Sort by replacement rate", 365, 335, SORT_INTEGER},
    {"Rate", "Sort by production rate", 425, 395, SORT_INTEGER},
    {"Avail", "Sort by date of availability", 460, 430, SORT_INTEGER},
}};
// Must stay the position of "Avail" in AIRCRAFT_COLUMNS, since the screen opens sorted on it.
constexpr int32_t AVAILABLE_COLUMN = 6;
constexpr int32_t TOTALS_X = 550;

// What the pool shows, worked out once when it opens.
struct AircraftPool {
  // Second index into aircraftPool and aircraftPoolSpent, which is why
  // AircraftReplacementPoolScreen turns other values away before building this.
  int16_t side;
  IndustryTotals totals;
  // Type ids in ascending order; the position in the vector is the row number before sorting.
  std::vector<int16_t> types;
};

int16_t FirstPoolType(int16_t side) { return side == SIDE_JAPANESE ? 1 : FIRST_ALLIED_TYPE; }
// This bound is included in the range, hence the - 1 on the table size.
int16_t LastPoolType(int16_t side) { return side == SIDE_JAPANESE ? LAST_JAPANESE_TYPE : MAX_AIRCRAFT_TYPES - 1; }

void AddAircraftRow(const AircraftPool& pool, int16_t t, int32_t row) {
  const AircraftType& type = gAircraftTypes[t];
  const int32_t y = LIST_ROW_HEIGHT * row;
  auto cell = [](int32_t column) { return AIRCRAFT_COLUMNS[column].cellX; };
  AddScrollListText(LIST, cell(0), y, IsAircraftTypeInResearch(t) ? "%.20s -rd" : "%.20s", type.name);
  // Engine makers are looked up only while the Japanese side is acting; otherwise, or when a type
  // has no maker, the cell shows dashes.
  const char* maker = gAiActingSide == SIDE_JAPANESE ? AircraftEngineMaker(t) : nullptr;
  if (maker != nullptr) {
    AddScrollListText(LIST, cell(1), y, "%.13s", maker);
  } else {
    AddScrollListText(LIST, cell(1), y, "---");
  }
  AddScrollListText(LIST, cell(2), y, "%d", gCampaignState.aircraftPool[t][pool.side]);
  AddScrollListText(LIST, cell(3), y, "%d", gCampaignState.aircraftPoolSpent[t][pool.side]);
  AddScrollListText(LIST, cell(4), y, "%d", type.productionRate);
  // With industry switched off the production cell shows a dash, which keeps it distinct from a
  // real assembly figure of 0.
  if (gCampaignState.industryOn[gAiActingSide == SIDE_ALLIED ? 1 : 0] == 1) {
    AddScrollListText(LIST, cell(5), y, "%d", pool.totals.typeAssembly[t]);
  } else {
    AddScrollListText(LIST, cell(5), y, "-");
  }
  // Months below 10 get a leading zero: year 42 with month 5 reads "42 - 05", and with month 11
  // "42 - 11".
  AddScrollListText(LIST, cell(6), y, type.availableMonth < 10 ? "%d - 0%d" : "%d - %d", type.availableYear,
                    type.availableMonth);
}

void DrawPoolTotals(const AircraftPool& pool, int32_t y0) {
  const IndustryTotals& t = pool.totals;
  const int32_t x = DesignX(TOTALS_X);
  // Offsets are design units below the reference line, so the whole block moves with y0.
  auto line = [&](int32_t dy, const char* format, auto... values) { DrawFormattedText(x, DesignY(y0 + dy), format, values...); };
  line(-9, "Totals:");
  line(3, "Manpower: %d", t.manpower);
  line(15, "Heavy Industry: %d", t.heavyIndustry);
  line(27, "Resources: %d", t.resources);
  line(39, "Oil: %d", t.oil);
  line(51, "Naval Shipyard: %d", t.navalShipyard);
  line(63, "Merchant Shipyard: %d", t.merchantShipyard);
  line(75, "Shipyard Repair: %d", t.shipyardRepair);
  // The other side has no armament, vehicle or engine lines, so its assembly line moves up to
  // offset 87 and the drawing ends here.
  if (pool.side != SIDE_JAPANESE) {
    line(87, "Aircraft Assembly: %d  +  (%d -rd)", t.aircraftProduction, t.aircraftResearch);
    return;
  }
  line(87, "Armament: %d", t.armament);
  line(99, "Vehicles: %d", t.vehicles);
  line(111, "Aircraft Engines: %d", t.aircraftEngines);
  line(123, "Aircraft Assembly: %d  +  (%d -rd)", t.aircraftProduction, t.aircraftResearch);
  line(151, "Engine Production:");
  DrawFormattedText(DesignX(660), DesignY(y0 + 163), "Needed:");
  DrawFormattedText(DesignX(710), DesignY(y0 + 163), "Pool:");
  const int32_t poolSide = gAiActingSide == SIDE_ALLIED ? 1 : 0;
  for (int32_t e = 0; e < ENGINE_MAKER_COUNT; ++e) {
    // Engine rows are 12 units apart: maker 0 is at y0 + 175 and maker 3 at y0 + 211.
    const int32_t y = DesignY(y0 + 175 + 12 * e);
    DrawFormattedText(x, y, "%.13s:    (%d) x %d", EngineMakerName(e), t.engineDisabled[e], t.engineWorking[e]);
    DrawFormattedText(DesignX(660), y, "%d", t.engineNeed[e]);
    // Engines are stored as devices, one slot for each maker from FIRST_ENGINE_DEVICE on, so the
    // makers and those device slots must keep the same order.
    DrawFormattedText(DesignX(710), y, "%d", gCampaignState.devicePool[FIRST_ENGINE_DEVICE + e][poolSide]);
  }
}

void DrawAircraftPool(const AircraftPool& pool, const ListSort& sort) {
  const int32_t y0 = PoolListReferenceLine();
  DrawModalScreenFrame(y0, "Aircraft Replacement Pool");
  // Two columns are both headed "Rate"; these words, drawn above them at the same x positions,
  // tell them apart.
  DrawFormattedText(DesignX(365), DesignY(y0 + 4), "Replacement");
  DrawFormattedText(DesignX(425), DesignY(y0 + 4), "Production");
  DrawHeaders(AIRCRAFT_COLUMNS, y0);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(170), DesignX(530), DesignY(424)}, -1);
  for (size_t r = 0; r < pool.types.size(); ++r) AddAircraftRow(pool, pool.types[r], static_cast<int32_t>(r));
  // Sorting acts on the list's contents, so it comes after the last row has been added.
  SortRows(AIRCRAFT_COLUMNS, sort);
  DrawPoolTotals(pool, y0);
  FinishModalScreen(640, 704, 428);
}

bool IsHomeInScenario(int16_t home) {
  // One number covers both kinds of home: SHIP_ID_BASE + 12 means ship 12, and anything below the
  // base is a location. A ship counts wherever it is, provided it arrives; a location must lie
  // inside the map window.
  if (home >= SHIP_ID_BASE) {
    const int32_t ship = home - SHIP_ID_BASE;
    return IsShipId(ship) && gShips[ship].arrivalTurn < NEVER_ARRIVES;
  }
  // Location record 0 holds no place: a group without a home is in no window.
  return IsLocationId(home) && IsCellInMapWindow(gLocations[home].x, gLocations[home].y);
}

}  // namespace

bool AircraftTypeInScenario(int32_t aircraftType) {
  // The full map admits every type without looking at the groups, even one that nobody flies.
  if (IsFullMapScenario()) return true;
  // Row 0 of the group and ship tables is none, so neither record 0 counts.
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    const AircraftType* flown = FindAircraftType(group.aircraftType);
    // The null test also protects the reading of flown->upgrade on the next line.
    if (flown == nullptr || group.arrivalTurn >= NEVER_ARRIVES) continue;
    // Looks one upgrade ahead and no further. If a group flies type 20, which upgrades to 21, both
    // 20 and 21 count, but type 22 needs a group flying 22 or a type that upgrades directly to it.
    if (group.aircraftType != aircraftType && flown->upgrade != aircraftType) continue;
    // A matching group based outside the scenario does not settle the answer; the search goes on
    // to the next group.
    if (IsHomeInScenario(group.homeLocation)) return true;
  }
  return false;
}

// The nationalities shown follow gAiActingSide at each drawing, not the argument.
int32_t PilotPoolScreen(int16_t) {
  return RunPoolScreen(NO_SORT_COLUMN, static_cast<int32_t>(PILOT_COLUMNS.size()), DrawPilotPool);
}

int32_t AircraftReplacementPoolScreen(int16_t side) {
  // The pools are kept for the two sides only: any other side has no pool to index.
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return 0;
  // The drawing callback holds this by reference, so it must live until RunPoolScreen returns.
  AircraftPool pool{side, TallyIndustryTotals(gViewingSide, side), {}};
  // On a smaller map each type may scan all the air groups, so the list is built once here and not
  // at each drawing. Types with no speed are dropped before that scan.
  for (int16_t t = FirstPoolType(side); t <= LastPoolType(side); ++t)
    if (gAircraftTypes[t].maxSpeed > 0 && AircraftTypeInScenario(t)) pool.types.push_back(t);
  // The first drawing sorts by the date of availability, earliest first.
  return RunPoolScreen(AVAILABLE_COLUMN, static_cast<int32_t>(AIRCRAFT_COLUMNS.size()),
                       [&pool](const ListSort& sort) { DrawAircraftPool(pool, sort); });
}
