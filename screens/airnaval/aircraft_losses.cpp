/*
 * Shows a modal table of aircraft types lost in the campaign, with the day's and the campaign's
 * losses split by cause, and sortie and loss totals for both sides. The input loop holds the side
 * filter and the sort state; when gRedrawScreen is set it rebuilds the whole picture from the
 * campaign state and the type records. Rows are added in type order and sorted afterwards, so a
 * new filter or sort column needs only another drawing. The game data is only read here. Entry and
 * exit go through BeginModalScreen and EndModalScreen, which must stay paired.
 */
#include "screens/airnaval/aircraft_losses.h"

#include <array>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/world_constants.h"
#include "world/pilot_experience.h"
#include "world/selection.h"

namespace {

constexpr int32_t FILTER_CODE = 34;
constexpr int32_t SELECTION_CODE = 23;
// These values also index FILTER_NAMES, so the two must keep the same order.
constexpr int32_t JAPANESE_TYPES = 0, ALLIED_TYPES = 1, ALL_TYPES = 2;
constexpr int32_t REFERENCE_Y = 130;
constexpr int32_t HEADER_Y = 160;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t TOTALS_X = 610;
// No column has this index, so the screen opens with no column chosen for sorting.
constexpr int32_t NO_SORT_COLUMN = -1;

// One column of the table; cellX places both its cells and its heading button, which keeps them in
// line.
struct Column {
  const char* label;
  const char* hint;
  int32_t cellX;  // from the list's left edge
  int32_t kind;
};
// The order is fixed by AddLossRow: 0 is the name, 1 the day's total, 2 to 5 the day's causes, 6
// the campaign total and 7 to 10 its causes. A column moved here must be moved there too.
constexpr std::array<Column, 11> COLUMNS = {{
    {"Aircraft Type", "Sort by Aircraft Type", 0, SORT_TEXT},
    {"Today", "Sort by today's losses", 150, SORT_INTEGER},
    {"Air-Air", "Sort by air-air losses", 190, SORT_INTEGER},
    {"Flak", "Sort by flak losses", 232, SORT_INTEGER},
    {"Ground", "Sort by ground losses", 264, SORT_INTEGER},
    {"Ops", "Sort by operational losses", 306, SORT_INTEGER},
    {"Total", "Sort by campaign losses", 346, SORT_INTEGER},
    {"Air-Air", "Sort by campaign air-air losses", 390, SORT_INTEGER},
    {"Flak", "Sort by campaign flak losses", 432, SORT_INTEGER},
    {"Ground", "Sort by campaign ground losses", 464, SORT_INTEGER},
    {"Ops", "Sort by campaign operational losses", 506, SORT_INTEGER},
}};
// Must follow the order of the Air-Air, Flak, Ground and Ops headings, since the position in this
// array picks the column.
constexpr std::array<int32_t, 4> CAUSES = {LOSS_AIR_COMBAT, LOSS_FLAK, LOSS_GROUND, LOSS_OPERATIONAL};
constexpr std::array<const char*, 3> FILTER_NAMES = {"Japanese Aircraft", "Allied Aircraft", "All Aircraft"};

// Type ids are split in two at FIRST_ALLIED_AIRCRAFT_TYPE, Japanese below it and Allied from it
// on. With EndTypeOf this gives a half-open range, and the filter for all types spans both parts.
int32_t FirstTypeOf(int32_t filter) { return filter == ALLIED_TYPES ? FIRST_ALLIED_AIRCRAFT_TYPE : 0; }
int32_t EndTypeOf(int32_t filter) { return filter == JAPANESE_TYPES ? FIRST_ALLIED_AIRCRAFT_TYPE : MAX_AIRCRAFT_TYPES; }

// Losses of the day and of the campaign over a side's types. Kept in 32 bits: a long
// war's losses outgrow a 16-bit total.
struct SideLosses {
  int32_t today = 0;
  int32_t campaign = 0;
};
// Adds up every type in the range, including those the table leaves out for having no maximum
// speed.
SideLosses SumSideLosses(int32_t filter) {
  SideLosses sum;
  for (int32_t type = FirstTypeOf(filter); type < EndTypeOf(filter); ++type) {
    sum.today += gCampaignState.turnTallies[type];
    sum.campaign += gCampaignState.aircraftLosses[type];
  }
  return sum;
}

// row counts the listed types, not type ids, so types left out make no gaps.
void AddLossRow(int32_t type, int32_t row) {
  const AircraftType& aircraft = gAircraftTypes[type];
  const int32_t y = row * LIST_ROW_HEIGHT;
  AddScrollListText(0, COLUMNS[0].cellX, y, "%.20s", aircraft.name);
  AddScrollListText(0, COLUMNS[1].cellX, y, "%d", gCampaignState.turnTallies[type]);
  // Cause k goes to column 2 + k for the day, and below to 7 + k for the campaign: flak, at k = 1,
  // fills columns 3 and 8.
  for (size_t k = 0; k < CAUSES.size(); ++k)
    AddScrollListText(0, COLUMNS[2 + k].cellX, y, "%d", aircraft.turnCounts[CAUSES[k]]);
  AddScrollListText(0, COLUMNS[6].cellX, y, "%d", gCampaignState.aircraftLosses[type]);
  for (size_t k = 0; k < CAUSES.size(); ++k)
    AddScrollListText(0, COLUMNS[7 + k].cellX, y, "%d", aircraft.lossesCampaign[CAUSES[k]]);
}

// The caller must pass a side and a filter that belong together, as sorties are looked up by side
// and losses by filter.
void DrawSideTotals(int32_t y, const char* sortiesTitle, int16_t side, const char* lossesTitle, int32_t filter,
                    const char* sortiesToday, const char* sortiesCampaign, const char* lossesToday,
                    const char* lossesCampaign) {
  const int32_t x = DesignX(TOTALS_X);
  const SideLosses losses = SumSideLosses(filter);
  DrawFormattedText(x, DesignY(y), sortiesTitle);
  // The counters lie in one flat array with two entries each, one per side: counter 3 for side 1
  // would be entry 7.
  DrawFormattedText(x, DesignY(y + 12), sortiesToday, gCampaignState.turnCounters.counts[TURN_SORTIES * 2 + side]);
  DrawFormattedText(x, DesignY(y + 24), sortiesCampaign, gCampaignState.sorties[side]);
  DrawFormattedText(x, DesignY(y + 42), lossesTitle);
  DrawFormattedText(x, DesignY(y + 54), lossesToday, losses.today);
  DrawFormattedText(x, DesignY(y + 66), lossesCampaign, losses.campaign);
}

void DrawLosses(int32_t filter, const ListSort& sort) {
  DrawModalScreenFrame(REFERENCE_Y + 1, "Aircraft Losses");
  CreateLabelButton(FILTER_CODE, DesignX(250), DesignY(REFERENCE_Y - 20), 0, "%s", FILTER_NAMES[filter]);
  AddHint(FILTER_CODE, "Show Japanese, Allied or all aircraft");
  DrawFormattedText(DesignX(LIST_LEFT + COLUMNS[1].cellX), DesignY(HEADER_Y - 14), "Today");
  DrawFormattedText(DesignX(LIST_LEFT + COLUMNS[6].cellX), DesignY(HEADER_Y - 14), "Campaign");
  for (int32_t k = 0; k < static_cast<int32_t>(COLUMNS.size()); ++k) {
    // The code carries the column index, which the input loop gets back by subtracting
    // FIRST_SORT_CODE.
    CreateLabelButton(FIRST_SORT_CODE + k, DesignX(LIST_LEFT + COLUMNS[k].cellX), DesignY(HEADER_Y), 0, "%s",
                      COLUMNS[k].label);
    AddHint(FIRST_SORT_CODE + k, "%s", COLUMNS[k].hint);
  }
  const Rect area{DesignX(LIST_LEFT), DesignY(HEADER_Y + 16), DesignX(590), DesignY(415)};
  OpenScrollList(0, area, -1);
  int32_t row = 0;
  // The campaign's count includes the day's, so a type lost only earlier is still listed.
  for (int32_t type = FirstTypeOf(filter); type < EndTypeOf(filter); ++type) {
    if (gAircraftTypes[type].maxSpeed > 0 && gCampaignState.aircraftLosses[type] > 0) AddLossRow(type, row++);
  }
  std::array<ListColumn, COLUMNS.size()> columns{};
  // The sort takes screen positions while the cells were added relative to the list, hence the
  // added left edge. Sorting has to wait until all rows are in.
  for (size_t k = 0; k < COLUMNS.size(); ++k) columns[k] = {area.left + COLUMNS[k].cellX, COLUMNS[k].kind};
  SortListRows(columns.data(), static_cast<int32_t>(columns.size()), sort);
  ShowScrollListSelection(0, false);
  // Both sides' totals whatever the filter shows.
  DrawSideTotals(HEADER_Y, "Allied Sorties", SIDE_ALLIED, "Allied Losses%2861@", ALLIED_TYPES, "Today:    %d%2859@",
                 "Campaign: %d%2860@", "Today:    %d%2863@", "Campaign: %d%2864@");
  // The block above ends 66 below its start, so an offset of 96 keeps the two apart.
  DrawSideTotals(HEADER_Y + 96, "Japanese Sorties", SIDE_JAPANESE, "Japanese Losses", JAPANESE_TYPES,
                 "Today:    %d%2867@", "Campaign: %d%2868@", "Today:    %d%2871@", "Campaign: %d%2872@");
  FinishModalScreen(640, 704, 428);
}

}  // namespace

// Runs the screen until Back, a selection, a handled closing code or a close of all windows, and
// returns what EndModalScreen gives.
int32_t AircraftLossesScreen() {
  ModalScreenState screen = BeginModalScreen(NO_SORT_COLUMN);
  int32_t filter = ALL_TYPES;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawLosses(filter, screen.sort);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON) break;
    if (code == FILTER_CODE) {
      // Starting from all aircraft, clicks go 2, 0, 1 and back to 2: Japanese, Allied, then all
      // again.
      filter = (filter + 1) % static_cast<int32_t>(FILTER_NAMES.size());
      gRedrawScreen = 1;
    } else if (code >= FIRST_SORT_CODE && code < FIRST_SORT_CODE + static_cast<int32_t>(COLUMNS.size())) {
      ClickSortColumn(screen.sort, code - FIRST_SORT_CODE);
    } else if (code == SELECTION_CODE) {
      // Leaves with gSelectedUnit raised by 10000, so 57 becomes 10057; the sum fits 16 bits for
      // values up to 22767.
      gSelectedUnit = static_cast<int16_t>(gSelectedUnit + 10000);
      // The shared handler comes last, so this screen's own codes take precedence; a true result
      // ends the loop.
      break;
    } else if (HandleModalCode(screen, code, 0)) {
      break;
    }
  }
  return EndModalScreen(screen);
}
