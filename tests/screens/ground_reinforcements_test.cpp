/*
 * Runs the ground reinforcement schedule and the ground unit information screen over a small
 * hand-built world. SetUp places three bases, a headquarters, devices and six units, each unit
 * chosen for one rule of the list: its days, its base, its kind, its side or being on the map
 * already. A test queues driver steps, then calls the screen, and the steps read rows or press
 * buttons while it is open. List filters and the selection are globals that outlive a screen, so
 * the fixture resets the filters before and after each test.
 */
#include "screens/units/ground_reinforcements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "screens/airnaval/screen_conventions.h"
#include "screens/units/ground_unit_info.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/selection.h"

namespace {

uint32_t Grey(int32_t, int32_t) { return 0x707070; }

constexpr int16_t HQ = 100, BRISBANE = 852, NOUMEA = 310, RABAUL = 400;
constexpr int16_t COMING = 1000, TOMORROW = 1001, ORGANIZING = 1002, ON_MAP = 900, TANKS = 1004, ENEMY = 1005;
constexpr int16_t RIFLES = 300, LIGHT_TANK = 60, FIELD_GUN = 61;

// The name column of a row (cells joined by "|").
std::string NameCell(const std::string& row) {
  // Takes the second cell: in "x|Alpha|5 days" the bars are at 1 and 7, so five characters from
  // position 2 are returned. The row must hold at least two bars.
  const size_t a = row.find('|'), b = row.find('|', a + 1);
  return row.substr(a + 1, b - a - 1);
}

// The Allied player's units to come, one of each arrival kind, beside a unit already
// on the map and a Japanese one.
class GroundReinforcementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(Grey);
    ResetWorld();
    ResetAirWorld();
    // Turns the filters on, so a unit missing from the list is missing for another reason.
    ResetListFilters();
    gAiActingSide = gViewingSide = SIDE_ALLIED;
    gComputerSide = AI_PLAYS_JAPANESE;
    std::strcpy(PlaceBase(BRISBANE, 70, 90, SIDE_ALLIED).name, "Brisbane");
    // Where the Allies' reinforcements appear on this map.
    gCampaignState.homeBase[0][SIDE_ALLIED] = BRISBANE;
    std::strcpy(PlaceBase(NOUMEA, 80, 80, SIDE_ALLIED).name, "Noumea");
    std::strcpy(PlaceBase(RABAUL, 50, 50, SIDE_JAPANESE).name, "Rabaul");
    Location& hq = PlaceHeadquarters(HQ, 70, 90, SIDE_ALLIED, 1, 10);
    std::strcpy(hq.name, "I Corps");
    hq.nationality = 5;
    Device& rifles = DefineDevice(RIFLES, 23, 3);
    rifles.antiSoft = 20;
    std::strcpy(rifles.name, "Rifle Squad");
    DefineDevice(LIGHT_TANK, 22, 5);
    DefineDevice(FIELD_GUN, 18, 4);
    // Bound for Rabaul, which is Japanese. The schedule is expected to show Brisbane instead, the
    // Allied home base set above.
    Unit(COMING, "Alpha", LOC_TYPE_INFANTRY, 5).linkedLocation = RABAUL;
    // Recorded to arrive at a place that is no base: the first ground unit, next to the
    // last base id.
    Unit(TOMORROW, "Bravo", LOC_TYPE_INFANTRY, 1).linkedLocation = ON_MAP;
    // An arrival count of 0 while still off the map is the case shown as "Organizing". Noumea is
    // Allied, so it is shown as the destination.
    Unit(ORGANIZING, "Charlie", LOC_TYPE_INFANTRY, 0).linkedLocation = NOUMEA;
    Unit(TANKS, "Delta", LOC_TYPE_ARMORED, 3);
    PlaceGroundUnit(ON_MAP, 70, 90, SIDE_ALLIED).nationality = 5;
    Location& enemy = Unit(ENEMY, "Echo", LOC_TYPE_INFANTRY, 2);
    // Unit() makes Allied units, so the side is changed afterwards, in the record and in its map
    // icon alike.
    enemy.side = SIDE_JAPANESE;
    gMapIcons[ENEMY].side = SIDE_JAPANESE;
    // These numbers give the totals of the information screen: (10 + 2) rifle squads of 3 make 36
    // infantry, 4 tanks make 4 vehicles, and 2 + 1 guns make 3.
    SetUnitElements(COMING, 0, RIFLES, 10, 2);
    SetUnitElements(COMING, 1, LIGHT_TANK, 4);
    SetUnitElements(COMING, 2, FIELD_GUN, 2, 1);
  }
  void TearDown() override {
    gExitAllWindows = 0;
    ResetListFilters();
    kit_.reset();
  }
  // A unit still off the map: an arrival count, a nationality, attached to the HQ.
  static Location& Unit(int16_t id, const char* name, int16_t type, int32_t arrival) {
    Location& unit = PlaceGroundUnit(id, 0, 0, SIDE_ALLIED, type);
    std::strcpy(unit.name, name);
    // Position (0, 0) together with the arrival count marks the unit as not yet on the map.
    unit.x = unit.y = 0;
    unit.arrivalTurn = arrival;
    unit.nationality = 5;
    unit.hq = HQ;
    gMapIcons[id].side = SIDE_ALLIED;
    return unit;
  }
  // The schedule's rows at its first poll, then Back.
  std::vector<std::string> ScheduleRows() {
    std::vector<std::string> rows;
    // The step only runs inside the screen call below, so rows is empty until that call is under
    // way.
    Driver().Then([&] { rows = ScrollListRows(0); });
    Driver().ThenClick(BACK_BUTTON);
    // Back returns 0, which tells a caller to stay open; the button that closes all windows
    // returns 1.
    EXPECT_EQ(GroundReinforcementScreen(SIDE_ALLIED), 0);
    return rows;
  }
  // Finds the first row containing the name anywhere. The pointer refers into the caller's vector
  // and is good only as long as that vector is unchanged; it is null when no row matches.
  static const std::string* RowNamed(const std::vector<std::string>& rows, const std::string& name) {
    for (const std::string& row : rows)
      if (row.find(name) != std::string::npos) return &row;
    return nullptr;
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
  NoticeRecorder notices_;
};

TEST_F(GroundReinforcementsTest, TheScheduleListsTheSidesUnitsStillToArriveWithTheirDaysAndBase) {
  const std::vector<std::string> rows = ScheduleRows();
  ASSERT_EQ(rows.size(), 4u) << "the unit on the map and the Japanese unit are left out";
  struct Case {
    const char* name;
    const char* days;
    const char* base;
  };
  // Covers the plural, the singular and the zero count. Bravo's destination is unit 900, which is
  // no base, so its base reads "Unknown".
  for (const Case c : {Case{"Alpha", "|5 days|", "|Brisbane"}, Case{"Bravo", "|1 day|", "|Unknown"},
                       Case{"Charlie", "|Organizing|", "|Noumea"}, Case{"Delta", "|3 days|", "|Brisbane"}}) {
    const std::string* row = RowNamed(rows, c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_NE(row->find(c.days), std::string::npos) << *row;
    // Cuts from the last bar to the end, so the whole last cell has to match and not just part of
    // it.
    EXPECT_EQ(row->substr(row->rfind('|')), c.base) << *row;
    EXPECT_NE(row->find("I Corps"), std::string::npos) << "attached to its headquarters: " << *row;
  }
}

TEST_F(GroundReinforcementsTest, TheKindFiltersNarrowTheListAndAllUnitsTurnsThemAllOnOrOff) {
  std::vector<size_t> counts;
  // Queues a step that notes the row count at that point of the script; calling it does not count
  // at once.
  auto count = [&] { Driver().Then([&] { counts.push_back(ScrollListRows(0).size()); }); };
  Driver().ThenClick(65);  // infantry off
  count();
  Driver().Then([] { EXPECT_EQ(FilterFlag(gGroundReinforcementFilters, SIDE_ALLIED, 0), 0); });
  // One filter is off at this point, so the click turns them all on. The second click finds them
  // all on and turns them all off.
  Driver().ThenClick(63);
  count();
  Driver().Then([] {
    for (int32_t k = 0; k <= 5; ++k) EXPECT_EQ(FilterFlag(gGroundReinforcementFilters, SIDE_ALLIED, k), 1) << k;
  });
  Driver().ThenClick(63);
  count();
  Driver().ThenClick(BACK_BUTTON);
  GroundReinforcementScreen(SIDE_ALLIED);
  // Without infantry only Delta, the armored unit, is left; then all four are listed, then none.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 4, 0}));
  EXPECT_FALSE(PassesGroundReinforcementFilter(LOC_TYPE_ARMORED)) << "the flags outlive the screen";
}

TEST_F(GroundReinforcementsTest, SortByNameOrdersTheRowsByTheirNames) {
  std::vector<std::string> rows;
  Driver().ThenClick(51);
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().ThenClick(BACK_BUTTON);
  GroundReinforcementScreen(SIDE_ALLIED);
  std::vector<std::string> names;
  for (const std::string& row : rows) names.push_back(NameCell(row));
  ASSERT_EQ(names.size(), 4u);
  // The reversed names must be in ascending order, so the rows themselves run Delta, Charlie,
  // Bravo, Alpha.
  EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend())) << "a first click sorts the largest first";
}

TEST_F(GroundReinforcementsTest, TheInformationScreenShowsTheUnitAndItsExitClosesTheSchedule) {
  gLocations[COMING].experience = 55;
  gLocations[COMING].morale = 66;
  TextCapture texts;
  Driver().Then([] {
    for (const ShownButton& b : ListButtons()) {
      // Keeps to the id range of the row action buttons, then asks whether the label starts with
      // "Alpha": rfind from position 0 can only match at the start.
      if (b.id >= ROW_ACTION_CODE && b.id < ROW_ON_MAP_CODE && b.label.rfind("Alpha", 0) == 0) {
        ASSERT_TRUE(ClickButton(b.id));
      }
    }
  });
  // Runs inside the information screen, which the click of the step before has opened on top of
  // the schedule.
  Driver().Then([] {
    EXPECT_EQ(gSelectedUnit, COMING) << "the unit is the selection while the screen is open";
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("ground_unit_info.png")));
  });
  Driver().ThenClick(EXIT_ALL_BUTTON);
  // One click ends both screens: the schedule sees the exit flag set by the inner screen and
  // returns 1 as well.
  EXPECT_EQ(GroundReinforcementScreen(SIDE_ALLIED), 1);
  EXPECT_EQ(gExitAllWindows, 1);
  EXPECT_EQ(gSelectedUnit, 0) << "the selection comes back";
  for (const char* line : {"Attached to:", "Commander:  Staff Officer", "?", "Experience", "55", "Morale", "66",
                           "This unit is composed of:", "Rifle Squad", "(2)", "x  10", "Infantry: 36", "Vehicles: 4",
                           "Guns: 3", "Second Line Troops: 95"})
    EXPECT_TRUE(texts.Contains(line)) << line;
}

TEST_F(GroundReinforcementsTest, TheInformationScreenNamesTheCommanderAndRefusesTheOtherSidesUnit) {
  Leader& leader = gLeaders[5];
  std::strcpy(leader.name, "Eichelberger");
  leader.rank = 3;
  leader.skill = 70;
  leader.inspiration = 60;
  // Links the unit to leader 5, whose rank, name, skill and inspiration must then appear in place
  // of "Staff Officer" and "?".
  gLocations[TANKS].leader = 5;
  TextCapture texts;
  // The single queued step closes the first call. The call for the enemy unit finds no step
  // waiting, so it has to return without asking for input.
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(GroundUnitInfoScreen(TANKS), 0);
  EXPECT_TRUE(texts.Contains(std::string("Commander:  ") + gRankNames[3] + " Eichelberger"));
  EXPECT_TRUE(texts.Contains("70"));
  EXPECT_TRUE(texts.Contains("60"));
  EXPECT_EQ(GroundUnitInfoScreen(ENEMY), 0) << "returns at once: no input is asked for";
  EXPECT_EQ(Driver().StepsLeft(), 0u);
}

}  // namespace
