/*
 * Shows one side's pilots who have kills in a scrollable table and handles its input until the
 * player leaves. The candidates are gathered once on entry with their kill and mission counts.
 * Each drawing then tests every row again and reads the remaining cells from the live pilot and
 * air group records. Input changes the sort, the art or the layout, and gRedrawScreen makes the
 * next pass of the loop draw again. gScreenMode chooses the height of the title and headers and
 * returns to 0 on leaving.
 */
#include "screens/airnaval/pilot_lists.h"

#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/leader_choice.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/selection.h"

namespace {

constexpr int32_t LIST = 0;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t ROW_HEIGHT = 10;
// Both the highest count accepted and the start of the countdown in GatherLeadingPilots, so no
// accepted count can be missed.
constexpr int32_t MOST_KILLS = 250;
constexpr int32_t MOST_MISSIONS = 800;
constexpr int32_t LAST_PILOT_NATIONALITY = 19;
constexpr int32_t FIRST_OPENING_MODE = 4;  // the layout draws the list art, then works as mode 1
constexpr int32_t PLAIN_FRAME_ART = 4, ALTERNATE_FRAME_ART = 5;
constexpr int32_t SHOW_ALTERNATE_ART = HIDDEN_CLOSE_BUTTON;

// A column's position here is its number. AddPilotRow finds cellX by it and a header click is
// turned into it, so a reordered table needs its cells reordered there too.
constexpr std::array<ListColumnSpec, 10> COLUMNS = {{
    {"Rank%3188@", "Sort by rank", 58, 28, SORT_TEXT},
    {"Name%3189@", "Sort by name", 120, 90, SORT_TEXT},
    {"Exp%3190@", "Sort by experience", 240, 211, SORT_INTEGER},
    {"Fat%3191@", "Sort by fatigue", 265, 236, SORT_INTEGER},
    {"Mis%3192@", "Sort by missions", 286, 261, SORT_INTEGER},
    {"Kills%3193@", "Sort by kills", 308, 284, SORT_INTEGER},
    {"Fate%3194@", "Sort by fate", 336, 306, SORT_TEXT},
    {"Unit%3195@", "Sort by unit", 366, 336, SORT_TEXT},
    {"Nat%3196@", "Sort by nationality", 465, 435, SORT_TEXT},
    {"Type%3197@", "Sort by type", 525, 495, SORT_TEXT},
}};

// By Pilot.fate; a free record (0) has no fate to show.
constexpr std::array<const char*, 5> FATE_TEXTS = {"", "---", "WIA%3180@", "MIA%3181@", "KIA%3182@"};

struct Row {
  // Both counts are taken after bounding and before the records are repaired, so they can differ
  // from what the pilot record holds.
  int32_t pilot;
  int32_t kills;
  int32_t missions;
};

// An out-of-range count becomes 0 instead of being cut to the limit: 250 kills stay 250, but 251
// become 0 and drop the pilot from the list. With 801 missions he stays listed, showing 0.
int32_t Bounded(int32_t value, int32_t most) { return value < 0 || value > most ? 0 : value; }

// Candidates in id order, then listed from the most kills down; none without a kill.
std::vector<Row> GatherLeadingPilots(int16_t side) {
  std::vector<Row> candidates;
  for (int32_t id = 1; id < gPilotCount && IsPilotId(id); ++id) {
    const Pilot& pilot = gPilot[id];
    // The air group id must be checked before the next line uses it as an index.
    if (pilot.fate == 0 || !IsAirGroupId(pilot.airGroup) || !IsPilotOfSide(id, side)) continue;
    if (gAirGroups[pilot.airGroup].side != side || pilot.name[0] == '\0') continue;
    candidates.push_back({id, Bounded(pilot.kills, MOST_KILLS), Bounded(pilot.missions, MOST_MISSIONS)});
  }
  std::vector<Row> rows;
  // One pass for each kill count keeps equal counts in id order. If pilots 3, 7 and 9 have 5, 12
  // and 5 kills, the result is 7, 3, 9.
  for (int32_t kills = MOST_KILLS; kills >= 1; --kills)
    for (const Row& row : candidates)
      if (row.kills == kills) rows.push_back(row);
  return rows;
}

const char* NationText(int32_t nationality) {
  return nationality >= 0 && nationality < NATIONALITY_COUNT ? gNationalityNames[nationality] : "?";
}

const char* AircraftTypeText(int32_t type) {
  const AircraftType* row = FindAircraftType(type);
  return row != nullptr ? row->name : "";
}

// A row stays while its pilot still flies in a group of the side.
bool IsRowStillShown(const Row& row, int16_t side) {
  // AddPilotRow relies on these tests: the group id indexes gAirGroups, and a fate of 1 to 4 stays
  // inside FATE_TEXTS.
  const Pilot& pilot = gPilot[row.pilot];
  return IsAirGroupId(pilot.airGroup) && pilot.fate >= 1 && pilot.fate <= 4 && gAirGroups[pilot.airGroup].side == side;
}

void AddPilotRow(const Row& row, int32_t line) {
  const Pilot& pilot = gPilot[row.pilot];
  const AirGroup& group = gAirGroups[pilot.airGroup];
  const int32_t y = ROW_HEIGHT * line;
  auto cell = [](int32_t column) { return COLUMNS[column].cellX; };
  AddScrollListText(LIST, cell(0), y, "%s", LeaderRankName(pilot.rank));
  AddScrollListText(LIST, cell(1), y, "%.20s", pilot.name);
  AddScrollListText(LIST, cell(2), y, "%d", pilot.experience);
  AddScrollListText(LIST, cell(3), y, "%d", pilot.fatigue);
  AddScrollListText(LIST, cell(4), y, "%d", row.missions);
  AddScrollListText(LIST, cell(5), y, "%d", row.kills);
  AddScrollListText(LIST, cell(6), y, "%s", FATE_TEXTS[pilot.fate]);
  AddScrollListText(LIST, cell(7), y, "%.17s", group.name);
  AddScrollListText(LIST, cell(8), y, "%s", NationText(pilot.nationality));
  AddScrollListText(LIST, cell(9), y, "%.20s", AircraftTypeText(group.aircraftType));
}

void DrawPilotList(int16_t side, const std::vector<Row>& rows, const ListSort& sort, int32_t art) {
  DrawModalScreenBackdrop(art);
  // Moves the title and the column headers together; the opening mode shares 130 with mode 1. The
  // list rectangle does not depend on it.
  const int32_t y0 = gScreenMode == 2 ? -112 : 130;
  DrawFormattedText(DesignX(58), DesignY(y0 - 20), "Leading Pilots");
  CreateLabelButton(SHOW_ALTERNATE_ART, DesignX(425), DesignY(y0 - 20), 0, "");
  DrawColumnHeaders(COLUMNS.data(), static_cast<int32_t>(COLUMNS.size()), y0);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(150), DesignX(635), DesignY(380)}, -1);
  int32_t line = 0;
  for (const Row& row : rows) {
    if (!IsRowStillShown(row, side)) continue;
    // Putting the record right on opening may have freed a nameless pilot: there is
    // nothing left to show.
    if (gPilot[row.pilot].fate == 0) continue;
    // The line number advances only for rows drawn, so a skipped pilot leaves no gap: with the
    // second of three skipped, the others sit at y 0 and 10.
    AddPilotRow(row, line++);
  }
  SortListByColumns(COLUMNS.data(), static_cast<int32_t>(COLUMNS.size()), LIST_LEFT, sort, ROW_HEIGHT);
  ShowScrollListSelection(LIST, false);
  CreateBackExitButtons(DesignX(640), DesignX(704), DesignY(428), nullptr, "Exit%2873@", "Exit all windows%2874@");
  PresentScreen();
  SelectTextColor(4);
  // Without this the loop would draw the whole screen again on each pass.
  gRedrawScreen = 0;
}

}  // namespace

bool IsPilotOfSide(int32_t pilot, int16_t side) {
  // The id is checked before the record is read, so a bad id gives false.
  if (!IsPilotId(pilot)) return false;
  const int32_t nationality = gPilot[pilot].nationality;
  if (side == 0) return nationality < 3;
  if (side == 1) return nationality > 3 && nationality <= LAST_PILOT_NATIONALITY;
  return false;
}

int32_t PilotListScreen(int16_t side) {
  const std::vector<Row> rows = GatherLeadingPilots(side);
  // The records the list shows are put right once, as it opens.
  for (const Row& row : rows)
    if (IsRowStillShown(row, side)) RepairPilotRecord(row.pilot);
  gRedrawScreen = 1;
  gScreenMode = FIRST_OPENING_MODE;
  ListSort sort{0, 0};
  int32_t art = PLAIN_FRAME_ART;
  int32_t result = 0;
  while (gMainWindow) {
    if (gRedrawScreen) DrawPilotList(side, rows, sort, art);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == CLOSE_AND_EXIT_CODE || code == START_CODE || code == EXIT_ALL_BUTTON) {
      // All three codes close every window, but only the Exit button reports 1 to the caller.
      result = code == EXIT_ALL_BUTTON ? 1 : 0;
      gExitAllWindows = 1;
      break;
    }
    // Back leaves gExitAllWindows as it was and returns 0.
    if (code == BACK_BUTTON) break;
    if (code == LAYOUT_ONE_CODE || code == LAYOUT_TWO_CODE) {
      gScreenMode = code == LAYOUT_ONE_CODE ? 1 : 2;
      gRedrawScreen = 1;
    } else if (code >= FIRST_SORT_CODE && code < FIRST_SORT_CODE + static_cast<int32_t>(COLUMNS.size())) {
      // Codes follow column order, so FIRST_SORT_CODE + 5 selects column 5, Kills.
      ClickSortColumn(sort, code - FIRST_SORT_CODE);
    } else if (code == SHOW_ALTERNATE_ART || code == REDRAW_CODE) {
      // The alternate art lasts until a redraw code brings the plain frame back.
      art = code == SHOW_ALTERNATE_ART ? ALTERNATE_FRAME_ART : PLAIN_FRAME_ART;
      gRedrawScreen = 1;
    }
    if (gExitAllWindows == 1) break;
  }
  gScreenMode = 0;
  return result;
}
