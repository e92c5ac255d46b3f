/*
 * Runs two modal screens on a side's economy: one lists the factories at its bases, the other the
 * devices in its pool, and both show the same totals on the right. RunListScreen holds the shared
 * loop and calls the screen's draw function whenever a redraw is flagged. A draw goes in a fixed
 * order: frame, headers with the opening of the list, rows, sort, totals. Nothing here changes the
 * economy; the figures are read from the location, device and campaign tables at each draw.
 */
#include "screens/units/industry_lists.h"

#include <array>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/industry_slots.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t LIST = 0;
constexpr int32_t LIST_LEFT = 30, LIST_TOP = 170, LIST_RIGHT = 530;
constexpr int32_t AVAILABILITY_BOTTOM = 424, POOL_BOTTOM = 402;
// Matches no column index, so a screen opens with no header chosen for sorting.
constexpr int32_t NO_SORT_COLUMN = -1;
constexpr int32_t TOTALS_X = 550;

// Ties a header to its cells. The header's x is measured on the screen and the cell's within the
// list, so the amount header at 420 stands over cells at 30 + 390 = 420.
struct Column {
  const char* label;
  int32_t headerX;  // design x of the header
  const char* hint;
  int32_t cellX;    // within the list
  int32_t kind;
};
// A column's position is both its sort index and the index the row functions use for cellX, so
// reordering means changing those functions as well.
constexpr std::array<Column, 3> AVAILABILITY_COLUMNS = {{
    {"Location", 60, "Sort by location", 30, SORT_TEXT},
    {"Type", 200, "Sort by type", 175, SORT_TEXT},
    {"Amount", 420, "Sort by amount", 390, SORT_INTEGER},
}};
constexpr std::array<Column, 4> POOL_COLUMNS = {{
    {"Name", 60, "Sort by name", 30, SORT_TEXT},
    {"In Pool Now", 190, "Sort by in pool", 175, SORT_INTEGER},
    {"Used from Pool", 290, "Sort by used in pool", 290, SORT_INTEGER},
    {"Build Rate", 400, "Sort by build rate", 390, SORT_INTEGER},
}};

template <size_t N>
void DrawHeaders(const std::array<Column, N>& columns, int32_t y0, int32_t bottom) {
  // The code of a header is FIRST_SORT_CODE plus its index, and RunListScreen is given the same
  // table's size as the number of columns.
  for (size_t c = 0; c < N; ++c) {
    const int32_t code = FIRST_SORT_CODE + static_cast<int32_t>(c);
    CreateLabelButton(code, DesignX(columns[c].headerX), DesignY(y0 + 15), 0, "%s", columns[c].label);
    AddHint(code, "%s", columns[c].hint);
  }
  // Opening the list belongs to this step, so the headers must be drawn before any row is added.
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(LIST_RIGHT), DesignY(bottom)}, -1);
}

template <size_t N>
void SortRows(const std::array<Column, N>& columns, const ListSort& sort) {
  std::array<ListColumn, N> table{};
  // The sort is told where cells stand by their x, so it must be the list's left edge plus the
  // same cellX the texts were added with.
  for (size_t c = 0; c < N; ++c) table[c] = ListColumn{DesignX(LIST_LEFT) + columns[c].cellX, columns[c].kind};
  SortListRows(table.data(), static_cast<int32_t>(N), sort, LIST);
  ShowScrollListSelection(LIST, false);
}

// The device slots of the side's industry bases; aircraft factories are listed with
// the aircraft below, by their type's name (the device table holds no name for them,
// and a row here would list them twice).
void AddFactoryRows(int16_t base, int32_t& row) {
  // The row counter is shared with AddAircraftRows by reference, so the rows of both functions
  // follow one another without gaps or overlaps.
  const Location& place = gLocations[base];
  for (int32_t slot : IndustrySlotsInItemOrder(base)) {
    const int32_t item = place.devices[slot];
    // Skips slots that hold no device, before the item is used to index gDevices.
    if (!IsDeviceId(item)) continue;
    const int32_t y = LIST_ROW_HEIGHT * row++;
    AddScrollListText(LIST, AVAILABILITY_COLUMNS[0].cellX, y, "%.20s", place.name);
    // A repair yard also shows the base's repair points in brackets, next to the slot's count in
    // the amount column.
    if (item == DEVICE_REPAIR_YARD) {
      AddScrollListText(LIST, AVAILABILITY_COLUMNS[1].cellX, y, "%.20s    (%d)", gDevices[item].name,
                        place.shipRepairPoints);
    } else {
      AddScrollListText(LIST, AVAILABILITY_COLUMNS[1].cellX, y, "%.20s", gDevices[item].name);
    }
    AddScrollListText(LIST, AVAILABILITY_COLUMNS[2].cellX, y, "%d", place.deviceCounts[slot]);
  }
}

// The aircraft factories of the side's types at a base, whoever holds it.
void AddAircraftRows(int16_t base, int16_t side, int32_t& row) {
  const Location& place = gLocations[base];
  // A base without a position on the map is left out.
  if (place.x <= 0 || place.y <= 0) return;
  for (int32_t slot : IndustrySlotsInItemOrder(base)) {
    const int32_t item = place.devices[slot];
    // The rows are the ones the totals beside them count.
    if (!IsSideAircraftType(item - AIRCRAFT_FACTORY_BASE, side) || place.deviceCounts[slot] <= 0) continue;
    // Aircraft factories are stored as AIRCRAFT_FACTORY_BASE plus the type, so an item 12 above
    // that base is type 12. The narrowing comes after the test above has accepted the type.
    const int16_t type = static_cast<int16_t>(item - AIRCRAFT_FACTORY_BASE);
    // Engine makers are shown for Japanese aircraft only; a null maker picks the shorter format
    // without brackets.
    const char* maker = side == SIDE_JAPANESE ? AircraftEngineMaker(type) : nullptr;
    // A type still in research gets "-rd" after its name, with or without a maker.
    const bool research = IsItemInResearch(item);
    const int32_t y = LIST_ROW_HEIGHT * row++;
    AddScrollListText(LIST, AVAILABILITY_COLUMNS[0].cellX, y, "%.20s", place.name);
    const char* name = gAircraftTypes[type].name;
    if (maker) {
      AddScrollListText(LIST, AVAILABILITY_COLUMNS[1].cellX, y, research ? "%.20s    (%.13s) -rd" : "%.20s    (%.13s)",
                        name, maker);
    } else {
      AddScrollListText(LIST, AVAILABILITY_COLUMNS[1].cellX, y, research ? "%.20s -rd" : "%.20s", name);
    }
    AddScrollListText(LIST, AVAILABILITY_COLUMNS[2].cellX, y, "%d", place.deviceCounts[slot]);
  }
}

// The tests run from general to narrow, and the first match decides. An unavailable device, one
// without a type or one with a negative production rate is dropped before any other rule can list
// it.
bool IsPoolItemListed(int32_t item, int16_t side) {
  const Device& d = gDevices[item];
  if (!IsDeviceAvailable(static_cast<int16_t>(item)) || d.type <= 0 || d.productionRate < 0) return false;
  // These two are listed for either side, even with an empty pool.
  if (item == DEVICE_MANPOWER || item == DEVICE_HEAVY_INDUSTRY) return true;
  const bool japaneseYard = item == DEVICE_NAVAL_SHIPYARD || item == DEVICE_MERCHANT_SHIPYARD ||
                            item == DEVICE_ARMAMENT || item == DEVICE_VEHICLES;
  if (japaneseYard && side == SIDE_JAPANESE) return true;
  // Stock in the pool is enough to list a device whatever its number, except for the repair yard.
  if (item != DEVICE_REPAIR_YARD && gCampaignState.devicePool[item][side] > 0) return true;
  // The two ranges do not meet: 314 belongs to neither side, and such a device is listed only
  // through the rules above.
  const bool own = side == SIDE_JAPANESE ? item >= 237 && item <= 313 : item >= 315 && item <= 517;
  // Numbers 250 to 254 already lie in the Japanese range, so this matters for the Allied list. The
  // tests on 137 to 139 look at the acting side, not at the side passed in.
  const bool shared = (item >= 250 && item <= 254) || ((item == 137 || item == 138) && gAiActingSide == SIDE_ALLIED) ||
                      (item == 139 && gAiActingSide == SIDE_JAPANESE);
  // With an empty pool, a device in range needs a production rate or some use. Japanese item 240
  // at rate 0 is hidden while nothing has been spent and appears once 3 have been.
  return (own || shared) && (d.productionRate > 0 || gCampaignState.poolSpent[item][side] > 0);
}

void AddPoolRows(int16_t side) {
  // With Japanese industry switched on, the build rate column shows 0 instead of the device
  // table's rate.
  const bool plannedProduction = side == SIDE_JAPANESE && gCampaignState.industryOn[SIDE_JAPANESE] != 0;
  int32_t row = 0;
  for (int32_t item = 1; item < MAX_DEVICES; ++item) {
    if (!IsPoolItemListed(item, side)) continue;
    // The counter rises only for listed devices, so those skipped leave no empty lines.
    const int32_t y = LIST_ROW_HEIGHT * row++;
    AddScrollListText(LIST, POOL_COLUMNS[0].cellX, y, "%.20s", gDevices[item].name);
    AddScrollListText(LIST, POOL_COLUMNS[1].cellX, y, "%d", gCampaignState.devicePool[item][side]);
    AddScrollListText(LIST, POOL_COLUMNS[2].cellX, y, "%d", gCampaignState.poolSpent[item][side]);
    AddScrollListText(LIST, POOL_COLUMNS[3].cellX, y, "%d", plannedProduction ? 0 : gDevices[item].productionRate);
  }
}

// Summed in 64 bits because thousands of records are added up; the figures are narrowed to 32 bits
// when drawn.
struct Stocks {
  int64_t supply = 0, fuel = 0, resources = 0, oil = 0;
};

// What the side in view holds on the map: supply with its bases and units, fuel,
// resources and oil at its bases.
Stocks TallyStocks() {
  Stocks stocks;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    const Location& place = gLocations[id];
    // Leaves out records off the map, those of the other side and those still to arrive.
    if (place.x <= 0 || place.y <= 0 || place.side != gViewingSide || place.arrivalTurn >= 1) continue;
    // Supply is added before the base test so that units count too; the three other stocks are
    // taken from bases alone.
    stocks.supply += place.supply;
    if (!IsBaseId(id)) continue;
    stocks.fuel += place.fuel;
    stocks.resources += place.resource;
    stocks.oil += place.oil;
  }
  return stocks;
}

void DrawTotals(int16_t side, int32_t y0) {
  const Stocks stocks = TallyStocks();
  const int32_t x = DesignX(TOTALS_X);
  // Turns an offset from the screen's reference line into a screen y, so all lines of the column
  // move together with y0.
  auto at = [y0](int32_t dy) { return DesignY(y0 + dy); };
  DrawFormattedText(x, at(-19), "Totals:");
  DrawFormattedText(x, at(-2), "Supply: %d", static_cast<int32_t>(stocks.supply));
  DrawFormattedText(x, at(10), "Fuel: %d", static_cast<int32_t>(stocks.fuel));
  const int16_t player = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  // While the player's industry is off, the column ends after supply and fuel.
  if (gCampaignState.industryOn[player] == 0) return;
  const IndustryTotals t = TallyIndustryTotals(gViewingSide, side, 0);
  // Pools are read for the acting side, while the labels and the choice of lines follow the side
  // passed in.
  auto pool = [player](int32_t item) { return gCampaignState.devicePool[item][player]; };
  const bool japanese = side == SIDE_JAPANESE;
  DrawFormattedText(x, at(22), "Manpower: %d  ( %d )", t.manpower, pool(DEVICE_MANPOWER));
  // The Japanese lines add the pool in brackets; the Allied ones show the capacity alone for heavy
  // industry and shipyards.
  if (japanese) {
    DrawFormattedText(x, at(34), "Heavy Industry: %d  ( %d )", t.heavyIndustry, pool(DEVICE_HEAVY_INDUSTRY));
  } else {
    DrawFormattedText(x, at(34), "Heavy Industry: %d", t.heavyIndustry);
  }
  // For resources and oil the bracketed figure is the stock lying at the bases, not a device pool.
  DrawFormattedText(x, at(46), "Resources: %d  ( %d )", t.resources, static_cast<int32_t>(stocks.resources));
  DrawFormattedText(x, at(58), "Oil: %d  ( %d )", t.oil, static_cast<int32_t>(stocks.oil));
  if (japanese) {
    DrawFormattedText(x, at(70), "Naval Shipyard: %d  ( %d )", t.navalShipyard, pool(DEVICE_NAVAL_SHIPYARD));
    DrawFormattedText(x, at(82), "Merchant Shipyard: %d  ( %d )", t.merchantShipyard, pool(DEVICE_MERCHANT_SHIPYARD));
  } else {
    DrawFormattedText(x, at(70), "Naval Shipyard: %d", t.navalShipyard);
    DrawFormattedText(x, at(82), "Merchant Shipyard: %d", t.merchantShipyard);
  }
  DrawFormattedText(x, at(94), "Shipyard Repair: %d", t.shipyardRepair);
  // The Allied column ends here, with aircraft assembly on the line where the Japanese one has
  // armament.
  if (!japanese) {
    DrawFormattedText(x, at(106), "Aircraft Assembly: %d  +  (%d -rd)", t.aircraftProduction, t.aircraftResearch);
    return;
  }
  DrawFormattedText(x, at(106), "Armament: %d  ( %d )", t.armament, pool(DEVICE_ARMAMENT));
  DrawFormattedText(x, at(118), "Vehicles: %d  ( %d )", t.vehicles, pool(DEVICE_VEHICLES));
  DrawFormattedText(x, at(130), "Aircraft Engines: %d", t.aircraftEngines);
  DrawFormattedText(x, at(142), "Aircraft Assembly: %d  +  (%d -rd)", t.aircraftProduction, t.aircraftResearch);
  DrawFormattedText(x, at(158), "Engine Production:");
  DrawFormattedText(DesignX(660), at(158), "Needed:");
  DrawFormattedText(DesignX(710), at(158), "Pool:");
  for (int32_t e = 0; e < ENGINE_MAKER_COUNT; ++e) {
    // Makers stand 12 design units apart: the first at 170, the second at 182.
    const int32_t y = at(170 + 12 * e);
    DrawFormattedText(x, y, "%.13s:    (%d) x %d", EngineMakerName(e), t.engineDisabled[e], t.engineWorking[e]);
    DrawFormattedText(DesignX(660), y, "%d", t.engineNeed[e]);
    // Engine devices follow one another in the order of the makers, so the maker's index added to
    // the first one finds its pool.
    DrawFormattedText(DesignX(710), y, "%d", pool(FIRST_ENGINE_DEVICE + e));
  }
}

void DrawAvailabilityScreen(int16_t side, const ListSort& sort) {
  const int32_t y0 = PoolListReferenceLine();
  DrawModalScreenFrame(y0, "Industry and Resource Availability");
  DrawHeaders(AVAILABILITY_COLUMNS, y0, AVAILABILITY_BOTTOM);
  int32_t row = 0;
  // Factories are listed for bases of the side in view, but aircraft rows are tried at every base,
  // since they go by the aircraft's side and not by the holder.
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    if (IsIndustryBase(base, gViewingSide)) AddFactoryRows(base, row);
    AddAircraftRows(base, side, row);
  }
  // Sorting has to wait until both kinds of rows are in; rows added later would stay at the end.
  SortRows(AVAILABILITY_COLUMNS, sort);
  DrawTotals(side, y0);
  FinishModalScreen(640, 704, 428);
}

void DrawPoolScreen(int16_t side, const ListSort& sort) {
  const int32_t y0 = PoolListReferenceLine();
  DrawModalScreenFrame(y0, "Industry/Troops/Resource Pool");
  DrawHeaders(POOL_COLUMNS, y0, POOL_BOTTOM);
  // One call adds every row, as pools belong to the side as a whole and not to a base.
  AddPoolRows(side);
  SortRows(POOL_COLUMNS, sort);
  DrawTotals(side, y0);
  FinishModalScreen(640, 704, 428);
}

// The draw function and the column count must come from the same table, since the count tells
// HandleModalCode how many headers can be clicked.
int32_t RunListScreen(int16_t side, void (*draw)(int16_t, const ListSort&), int32_t columns) {
  // An unknown side returns before BeginModalScreen, so there is nothing to end.
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return 0;
  ModalScreenState screen = BeginModalScreen(NO_SORT_COLUMN);
  // The loop also stops when the main window goes away, and both ways out pass through
  // EndModalScreen, which closes what BeginModalScreen opened.
  while (gMainWindow) {
    if (gRedrawScreen) draw(side, screen.sort);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (HandleModalCode(screen, code, columns)) break;
  }
  return EndModalScreen(screen);
}
}  // namespace

int32_t IndustryAvailabilityScreen(int16_t side) {
  return RunListScreen(side, DrawAvailabilityScreen, static_cast<int32_t>(AVAILABILITY_COLUMNS.size()));
}

int32_t IndustryPoolScreen(int16_t side) {
  return RunListScreen(side, DrawPoolScreen, static_cast<int32_t>(POOL_COLUMNS.size()));
}
