/*
 * Lists the viewing side's air groups that are still on their way or organizing, with the days
 * left and the base where each will appear. The screen gathers the matching ids into a vector,
 * redraws from it whenever gRedrawScreen is set, and gathers again after a filter click. A row's
 * button code carries its index in that vector, so the vector must stay as it was drawn until the
 * click has been answered.
 */
#include "screens/airnaval/aircraft_reinforcement_schedule.h"

#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/formatter.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/air_group_info.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/air_unit_lists.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/world_upkeep.h"

namespace {

constexpr int32_t LIST = 0;
constexpr int32_t LIST_LEFT = 50;
constexpr int32_t ALL_TYPES_CODE = 63;
constexpr int32_t NOT_SCHEDULED = 4999;
constexpr int32_t LAST_LAND_ARRIVAL = 900;  // above: 9000 + the ship the group comes aboard
constexpr int32_t DAYS_COLUMN = 3;
constexpr int32_t FIRST_OPENING_MODE = 4;

constexpr std::array<int32_t, AIRCRAFT_KIND_FILTERS + 1> FILTER_X = {250, 300, 320, 340, 360, 380,
                                                                      400, 420, 440, 460, 480, 500};

constexpr std::array<ListColumnSpec, 5> COLUMNS = {{
    {"Unit Name", "Sort by unit name", 60, 10, SORT_TEXT},
    {"Aircraft Type", "Sort by aircraft type", 190, 140, SORT_TEXT},
    {"Max A/C", "Sort by maximum aircraft", 320, 278, SORT_INTEGER},
    {"Days Until Arrival", "Sort by days until arrival", 380, 335, SORT_INTEGER},
    {"Airfield of Arrival", "Sort by airfield of arrival", 480, 430, SORT_TEXT},
}};

// An arrival turn of 0 does not by itself mean a group is coming: it must also have no location
// and a nationality above 0 to count as organizing. With turn 0, location 0 and nationality 5 a
// group passes this first test; with turn 0 and location 700 it fails.
bool IsStillToCome(int16_t id) {
  const AirGroup& group = gAirGroups[id];
  const bool organizing = group.arrivalTurn == 0 && group.locationId == 0 && group.nationality > 0;
  if ((group.arrivalTurn <= 0 && !organizing) || group.arrivalTurn >= NOT_SCHEDULED) return false;
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (group.side != gViewingSide || type == nullptr || !PassesAircraftKindFilter(type->kind)) return false;
  // A home value above 900 stands for a ship (9012 is ship 12), so groups that arrive aboard ships
  // are left out of this list.
  return group.homeLocation <= LAST_LAND_ARRIVAL && AirGroupInMapWindow(id);
}

std::vector<int16_t> GatherArrivals() {
  std::vector<int16_t> rows;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id)
    if (IsStillToCome(id)) rows.push_back(id);
  // A scroll position kept from the former rows would mean nothing for the new ones.
  ResetScrollListView(LIST);
  return rows;
}

// The group's own arrival base while its side holds it, else the reinforcement base of
// its nationality as its top headquarters has it.
int16_t AirfieldOfArrival(const AirGroup& group) {
  const int16_t top = FindTopHeadquarters(group.hq);
  int32_t nationality = IsLocationId(top) ? gLocations[top].nationality : 0;
  // These two nationalities keep their own reinforcement base whatever their headquarters says.
  // Without a valid top headquarters, any other group looks up its base with nationality 0.
  if (group.nationality == 7 || group.nationality == 8) nationality = group.nationality;
  // US Army groups under Chinese command come in through India.
  if (group.nationality == 5 && nationality == 12) nationality = 14;
  // Anything but a clear SIDE_DIFFERENT keeps the group's own base; the nationality worked out
  // above matters just when this test fails.
  if (group.homeLocation >= 1 && IsSameSide(group.homeLocation, top) != SIDE_DIFFERENT) return group.homeLocation;
  return GetReinforcementBase(nationality);
}

// The button code holds the index in the unsorted vector, so a click finds its group however the
// list is sorted.
void AddArrivalRow(int16_t id, int32_t r) {
  const AirGroup& group = gAirGroups[id];
  const int32_t y = LIST_ROW_HEIGHT * r;
  char name[FORMAT_LIMIT];
  FormatAirGroupName(id, name);
  AddScrollListButton(LIST, ROW_ACTION_CODE + r, COLUMNS[0].cellX, y, 0, "%s", name);
  AddHint(ROW_ACTION_CODE + r, "Pick %s", name);
  AddScrollListText(LIST, COLUMNS[1].cellX, y, "%.20s", gAircraftTypes[group.aircraftType].name);
  AddScrollListText(LIST, COLUMNS[2].cellX, y, "%d", GetAirGroupMaxPlanes(id));
  // The nationality needs no second test here, because a row with turn 0 has already passed it in
  // IsStillToCome.
  if (group.arrivalTurn == 0 && group.locationId == 0) {
    AddScrollListText(LIST, COLUMNS[3].cellX, y, "Organizing");
  } else {
    AddScrollListText(LIST, COLUMNS[3].cellX, y, group.arrivalTurn == 1 ? "%d day" : "%d days", group.arrivalTurn);
  }
  const int16_t base = AirfieldOfArrival(group);
  if (IsBaseId(base)) {
    AddScrollListText(LIST, COLUMNS[4].cellX, y, "%.20s", gLocations[base].name);
  } else {
    AddScrollListText(LIST, COLUMNS[4].cellX, y, "Unknown");
  }
}

void DrawSchedule(int16_t side, const std::vector<int16_t>& rows, const ListSort& sort) {
  DrawModalScreenBackdrop();
  // With 130 the title stands at 110 and the headers at 140, just above the list's fixed top at
  // 160.
  const int32_t y0 = gScreenMode == 2 ? -112 : 130;
  const int32_t titleEnd = DrawFormattedText(DesignX(58), DesignY(y0 - 20), "Aircraft Reinforcement Schedule");
  DrawAircraftKindFilters(gAircraftKindFilters, side, ALL_TYPES_CODE, FILTER_X.data(), DesignX(0), DesignY(y0 - 20),
                          titleEnd, nullptr);
  DrawColumnHeaders(COLUMNS.data(), static_cast<int32_t>(COLUMNS.size()), y0 + 10);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(160), DesignX(595), DesignY(402)}, -1);
  for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r) AddArrivalRow(rows[r], r);
  // Sorting works on rows already in the list, so it has to follow the loop that adds them.
  SortListByColumns(COLUMNS.data(), static_cast<int32_t>(COLUMNS.size()), LIST_LEFT, sort, LIST_ROW_HEIGHT, 0);
  ShowScrollListSelection(LIST, false);
  FinishModalScreen(640, 704, 428);
}

}  // namespace

// The whole-map answer comes first, so it is true there even for an id that is no air group.
// Otherwise both the id and its home are checked before they index a table.
bool AirGroupInMapWindow(int16_t group) {
  if (IsFullMapScenario()) return true;
  if (!IsAirGroupId(group)) return false;
  // Location record 0 holds no place: a group without an arrival base is in no window.
  const int16_t home = gAirGroups[group].homeLocation;
  return IsLocationId(home) && IsCellInMapWindow(gLocations[home].x, gLocations[home].y);
}

int32_t AircraftReinforcementScreen(int16_t side) {
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return 0;
  // On an e-mail game's first turn the schedule would show the opponent's set-up.
  if (gCampaignState.emailGame != 0 && gCampaignState.turn <= 1) return 0;
  // Put back after the loop on either way out, so picking groups here leaves the caller's
  // selection unchanged.
  const int16_t keptGroup = gSelectedAirGroup;
  ModalScreenState screen = BeginModalScreen(DAYS_COLUMN);
  gScreenMode = FIRST_OPENING_MODE;
  std::vector<int16_t> rows = GatherArrivals();
  while (gMainWindow) {
    if (gRedrawScreen) DrawSchedule(side, rows, screen.sort);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    const int32_t count = static_cast<int32_t>(rows.size());
    if (ClickModalFilter(gAircraftKindFilters, side, code, ALL_TYPES_CODE, AIRCRAFT_KIND_FILTERS)) {
      rows = GatherArrivals();
    } else if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + count) {
      TakeRowScreenResult(screen, AirGroupInfoScreen(rows[code - ROW_ACTION_CODE]));
    } else if (HandleModalCode(screen, code, static_cast<int32_t>(COLUMNS.size()))) {
      break;
    }
    // Tested after every code, so an exit asked for inside an information screen closes this one
    // too.
    if (gExitAllWindows == 1) break;
  }
  gSelectedAirGroup = keptGroup;
  return EndModalScreen(screen);
}
