/*
 * Runs the pilot list, the pilot pool and the aircraft replacement pool as modal screens and
 * compares their rows with expected text. The fixtures build a small world in global arrays;
 * helpers queue header clicks, then a step that copies the rows, then a Back click, and only after
 * that call the screen, which plays the steps and returns 0 for Back or 1 for Exit. Rows come back
 * as cells joined by a bar, so cell numbers follow the column order. Some checks call
 * IsPilotOfSide and AircraftTypeInScenario directly, to pin down the edges of the side and
 * scenario rules.
 */
#include "screens/airnaval/pilot_lists.h"
#include "screens/airnaval/pilot_pools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/selection.h"
#include "world/ship.h"

namespace {

uint32_t Grey(int32_t, int32_t) { return 0x707070; }

// Shared ground for the tests below, with the Allies as player. Derived fixtures call this SetUp
// before placing their own records, because its resets would wipe them.
class PilotScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(Grey);
    ResetWorld();
    ResetAirWorld();
    gAiActingSide = gViewingSide = SIDE_ALLIED;
    SetCampaignDate(6, 42);
  }
  void TearDown() override {
    gExitAllWindows = 0;
    kit_.reset();
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
  NoticeRecorder notices_;
};

// ---- leading pilots

// A US Navy fighter squadron and a Japanese one; US Navy ranks lie in 23-27, so rank 25
// stands when the list puts the records right.
class PilotListTest : public PilotScreensTest {
 protected:
  // VF3 and ZERO may share the value 10: one indexes air groups, the other aircraft types.
  static constexpr int16_t WILDCAT = 80, ZERO = 10, VF3 = 10, TAINAN = 11;
  void SetUp() override {
    PilotScreensTest::SetUp();
    PlaceAircraftType(WILDCAT, {.name = "F4F-4 Wildcat"});
    PlaceAircraftType(ZERO, {.name = "A6M2 Zero"});
    PlaceAirGroup(VF3, {.name = "VF-3", .side = SIDE_ALLIED, .aircraftType = WILDCAT, .nationality = 4, .location = 300});
    PlaceAirGroup(TAINAN, {.name = "Tainan Ku", .side = SIDE_JAPANESE, .aircraftType = ZERO, .nationality = 2,
                           .location = 400});
  }
  // Adds a pilot and returns his record id. With nationality left at 0 he is expected to take his
  // squadron's, since such pilots in VF-3 are listed as Allied, while a 0 written straight into
  // the record counts as Japanese.
  int32_t Pilot(const char* name, int16_t kills, int16_t missions = 10, uint8_t nationality = 0, int16_t group = VF3) {
    return AddGroupPilot(group, {.name = name, .experience = 70, .fatigue = 5, .missions = missions, .kills = kills,
                                 .rank = 25, .nationality = nationality});
  }
  // Opens the list once, with the header clicks played before the rows are copied. The step writes
  // into a local by reference, which works because the screen runs it before this function
  // returns. Each call is a fresh opening, so sort directions do not carry over.
  std::vector<std::string> ListedRows(int16_t side, std::vector<int32_t> clicks = {}) {
    std::vector<std::string> rows;
    for (int32_t code : clicks) Driver().ThenClick(code);
    Driver().Then([&] { rows = ScrollListRows(0); });
    Driver().ThenClick(BACK_BUTTON);
    EXPECT_EQ(PilotListScreen(side), 0);
    return rows;
  }
};

TEST_F(PilotListTest, PilotsWithKillsAreListedMostKillsFirstAndEqualKillsInIdOrder) {
  Pilot("Able", 5, 900);
  Pilot("Baker", 7);
  // Ties with Able on 5 kills and was added later, so he has the higher id and comes after him.
  Pilot("Carr", 5);
  Pilot("Dolan", 0);
  Pilot("Evans", 300);                 // an impossible count is taken as none
  Pilot("Fuchida", 9, 10, 3);          // nationality 3 flies for nobody
  Pilot("Genda", 9, 10, 2);            // a Japanese pilot in an American squadron
  Pilot("", 9);                        // no name
  Pilot("Sakai", 12, 10, 0, TAINAN);   // the other side's
  const std::vector<std::string> rows = ListedRows(SIDE_ALLIED);
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> names;
  for (const std::string& row : rows) names.push_back(RowCell(row, 1));
  EXPECT_EQ(names, (std::vector<std::string>{"Baker", "Able", "Carr"}));
  // Cells from 0: rank, name, experience, fatigue, missions, kills, fate, squadron, service,
  // aircraft. Header codes 50 to 59 follow the same order, so 55 sorts by cell 5, the kills.
  EXPECT_EQ(rows[1], std::string(gRankNames[25]) + "|Able|70|5|0|5|---|VF-3|US Navy|F4F-4 Wildcat")
      << "missions above 800 show 0";
  const std::vector<std::string> japanese = ListedRows(SIDE_JAPANESE);
  ASSERT_EQ(japanese.size(), 1u);
  EXPECT_EQ(RowCell(japanese[0], 1), "Sakai");
}

TEST_F(PilotListTest, KillsSortHighestFirstThenReversesAndFatesShowAsText) {
  Pilot("Able", 3);
  // Fate 4 is shown as KIA and 2 as WIA; Able's untouched fate shows dashes.
  gPilot[Pilot("Baker", 8)].fate = 4;
  gPilot[Pilot("Carr", 5)].fate = 2;
  auto column = [](const std::vector<std::string>& rows, size_t cell) {
    std::vector<std::string> cells;
    for (const std::string& row : rows) cells.push_back(RowCell(row, cell));
    return cells;
  };
  // The list already opens with most kills first, and the first click keeps that order; only a
  // second one turns it round.
  EXPECT_EQ(column(ListedRows(SIDE_ALLIED, {55}), 5), (std::vector<std::string>{"8", "5", "3"}));
  EXPECT_EQ(column(ListedRows(SIDE_ALLIED, {55, 55}), 5), (std::vector<std::string>{"3", "5", "8"}));
  EXPECT_EQ(column(ListedRows(SIDE_ALLIED, {55}), 6), (std::vector<std::string>{"KIA", "WIA", "---"}));
}

TEST_F(PilotListTest, EveryColumnSorts) {
  Pilot("Able", 3, 40);
  const int32_t baker = Pilot("Baker", 8, 20);
  gPilot[baker].experience = 90;
  gPilot[baker].fatigue = 1;
  // The two pilots are equal in rank, fate, squadron, service and aircraft, so for those headers
  // the check demands that a second click swaps even tied rows.
  for (int32_t code = 50; code <= 59; ++code) {
    const std::vector<std::string> once = ListedRows(SIDE_ALLIED, {code});
    const std::vector<std::string> twice = ListedRows(SIDE_ALLIED, {code, code});
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[0], twice[1]) << "header " << code << " flips the direction";
  }
  // Rows that differ in the column come apart: experience, fatigue and missions.
  EXPECT_EQ(RowCell(ListedRows(SIDE_ALLIED, {52})[0], 1), "Baker");
  EXPECT_EQ(RowCell(ListedRows(SIDE_ALLIED, {53})[0], 1), "Able");
  EXPECT_EQ(RowCell(ListedRows(SIDE_ALLIED, {54})[0], 1), "Able");
  EXPECT_EQ(RowCell(ListedRows(SIDE_ALLIED, {51})[0], 1), "Baker") << "a first click puts the last name on top";
}

TEST_F(PilotListTest, ExitClosesEveryWindowWithResultOneAndBackOnlyThisOne) {
  Pilot("Able", 3);
  Driver().ThenClick(EXIT_ALL_BUTTON);
  EXPECT_EQ(PilotListScreen(SIDE_ALLIED), 1);
  EXPECT_EQ(gExitAllWindows, 1);
  EXPECT_EQ(gScreenMode, 0);
  // Cleared by hand, or the check after the second opening would see the 1 left by Exit.
  gExitAllWindows = 0;
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(PilotListScreen(SIDE_ALLIED), 0);
  EXPECT_EQ(gExitAllWindows, 0);
}

// Opening the list puts each listed record right: a rank outside the service's band
// is brought into it, and a record without a proper name is freed and not shown.
TEST_F(PilotListTest, OpeningTheListPutsTheListedRecordsRight) {
  const int32_t able = Pilot("Able", 3);
  // Only the small first letter sets this name apart from a good one, and that is enough to make
  // the record count as nameless.
  const int32_t nameless = Pilot("able", 4);
  const int32_t idle = Pilot("Baker", 0);
  gPilot[able].rank = 5;
  gPilot[idle].rank = 5;
  const std::vector<std::string> rows = ListedRows(SIDE_ALLIED);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(RowCell(rows[0], 0), gRankNames[24]);
  // Rank 5 becomes 24, one above the band's lower end of 23, rather than the nearest allowed rank.
  EXPECT_EQ(gPilot[able].rank, 24);
  EXPECT_EQ(gPilot[nameless].fate, 0) << "the nameless record is free again";
  EXPECT_EQ(gPilot[idle].rank, 5) << "a pilot the list leaves out is not touched";
}

TEST_F(PilotListTest, ThePilotsSideFollowsHisNationality) {
  const int32_t pilot = Pilot("Able", 1);
  struct Case {
    uint8_t nationality;
    bool japanese, allied;
  };
  // The cases sit on the edges of the bands: 0 to 2 Japanese, 3 nobody's, 4 to 19 Allied, 20
  // nobody's again.
  for (const Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, true, false}, Case{3, false, false},
                       Case{4, false, true}, Case{19, false, true}, Case{20, false, false}}) {
    gPilot[pilot].nationality = c.nationality;
    EXPECT_EQ(IsPilotOfSide(pilot, SIDE_JAPANESE), c.japanese) << int(c.nationality);
    EXPECT_EQ(IsPilotOfSide(pilot, SIDE_ALLIED), c.allied) << int(c.nationality);
    EXPECT_FALSE(IsPilotOfSide(pilot, 2));
  }
  // A nationality of 0 counts as Japanese, so a blank record 0 would pass if its id were not ruled
  // out.
  EXPECT_FALSE(IsPilotOfSide(0, SIDE_JAPANESE)) << "pilot record 0 is nobody";
}

TEST_F(PilotListTest, ARankOrNationalityBeyondItsTableShowsAQuestionMark) {
  // A nationality beyond the table has no rank band: the rank stands.
  const int32_t pilot = Pilot("Able", 3, 10, 19);
  // Nationality 19 still counts as Allied, so the pilot is listed, but it has no service name;
  // rank 200 likewise has no rank name.
  gPilot[pilot].rank = 200;
  gAirGroups[VF3].nationality = 19;
  const std::vector<std::string> rows = ListedRows(SIDE_ALLIED);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(RowCell(rows[0], 0), "?");
  EXPECT_EQ(RowCell(rows[0], 8), "?");
}

// ---- pilot pool

TEST_F(PilotScreensTest, ThePilotPoolShowsThePlayersNationalities) {
  // The offsets make a row tell its index: 104, 44 and 4 can only come from nationality 4.
  for (int32_t n = 0; n < 19; ++n) {
    gCampaignState.pilotPool[n] = 100 + n;
    gCampaignState.pilotStartExperience[n] = 40 + n;
    gCampaignState.pilotReplacementRate[n] = static_cast<int16_t>(n);
  }
  struct Case {
    int16_t player;
    size_t rows;
    const char* first;
  };
  // The Allied rows cover nationalities 4 to 18, which makes 15; the Japanese rows are 1 and 2.
  for (const Case c : {Case{SIDE_ALLIED, 15, "US Navy|104|44|4"}, Case{SIDE_JAPANESE, 2, "IJ Army|101|41|1"}}) {
    gAiActingSide = c.player;
    std::vector<std::string> rows;
    Driver().Then([&] { rows = ScrollListRows(0); });
    Driver().ThenClick(EXIT_ALL_BUTTON);
    EXPECT_EQ(PilotPoolScreen(1 - c.player), 1) << "the rows follow the player, not the argument";
    gExitAllWindows = 0;
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows[0], c.first);
  }
  // The loop's last case left the Japanese as player, hence two rows; code 51 sorts by pool size,
  // putting 102 above 101.
  std::vector<std::string> sorted;
  Driver().ThenClick(51);
  Driver().Then([&] { sorted = ScrollListRows(0); });
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(PilotPoolScreen(SIDE_JAPANESE), 0);
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0], "IJ Navy|102|42|2") << "the biggest pool first";
}

// ---- aircraft replacement pool

// Japanese types on a small map: one in service, one in development, one grounded,
// one flown only outside the window, one aboard a ship that comes; factories at a base.
class AircraftPoolTest : public PilotScreensTest {
 protected:
  static constexpr int16_t ZERO = 5, JACK = 6, GROUNDED = 7, FAR_TYPE = 8, SHIP_TYPE = 9, JACK_TRAINER = 12;
  static constexpr int16_t FACTORY = 300, HOME = 310, FAR = 320, CARRIER = 20;
  void SetUp() override {
    PilotScreensTest::SetUp();
    gAiActingSide = gViewingSide = SIDE_JAPANESE;
    // The scenario window runs from 10 to 100 both ways: HOME at 60, 60 is inside, FAR at 140, 140
    // is outside.
    gCampaignState.mapTopLeft[0] = gCampaignState.mapTopLeft[1] = 10;
    gCampaignState.mapBottomRight[0] = gCampaignState.mapBottomRight[1] = 100;
    gCampaignState.industryOn[SIDE_JAPANESE] = 1;
    PlaceAircraftType(ZERO, {.name = "A6M2 Zero"});
    PlaceAircraftType(JACK, {.name = "J2M Jack"});
    PlaceAircraftType(GROUNDED, {.name = "Grounded", .maxSpeed = 0});
    PlaceAircraftType(FAR_TYPE, {.name = "Far Away"});
    PlaceAircraftType(SHIP_TYPE, {.name = "Shipborne"});
    // No group flies the Jack itself; this upgrade link is what brings it into the scenario.
    PlaceAircraftType(JACK_TRAINER, {.name = "Trainer", .upgrade = JACK});
    SetDate(ZERO, 7, 40);
    // Later than the campaign date set by the base fixture (6, 42), so the Jack counts as in
    // development and is marked -rd.
    SetDate(JACK, 11, 43);
    gAircraftTypes[ZERO].productionRate = 25;
    gAircraftTypes[ZERO].engineDevice() = 237;
    gAircraftTypes[ZERO].enginesPerPlane() = 2;
    gAircraftTypes[JACK].engineDevice() = 238;
    gAircraftTypes[JACK].enginesPerPlane() = 1;
    gCampaignState.aircraftPool[ZERO][SIDE_JAPANESE] = 44;
    gCampaignState.aircraftPoolSpent[ZERO][SIDE_JAPANESE] = 12;
    gCampaignState.devicePool[237][SIDE_JAPANESE] = 90;
    Location& factory = PlaceBase(FACTORY, 50, 50, SIDE_JAPANESE);
    // Device, count and disabled count. A device of 1000 plus a type is an aircraft factory for
    // it, a plain 237 an engine factory; the totals then read 4 for the Zero, 2 in development,
    // and 6 engines with 1 disabled.
    const int16_t slots[][3] = {{1000 + ZERO, 4, 0}, {1000 + JACK, 2, 0}, {237, 6, 1}};
    for (int k = 0; k < 3; ++k) {
      factory.devices[k] = slots[k][0];
      factory.deviceCounts[k] = slots[k][1];
      factory.disabledCounts[k] = slots[k][2];
    }
    PlaceBase(HOME, 60, 60, SIDE_JAPANESE);
    PlaceBase(FAR, 140, 140, SIDE_JAPANESE);
    PlaceAirGroup(1, {.side = SIDE_JAPANESE, .aircraftType = ZERO, .nationality = 2, .location = HOME});
    PlaceAirGroup(2, {.side = SIDE_JAPANESE, .aircraftType = JACK_TRAINER, .nationality = 2, .location = HOME});
    PlaceAirGroup(3, {.side = SIDE_JAPANESE, .aircraftType = FAR_TYPE, .nationality = 2, .location = FAR});
    // A location of SHIP_ID_BASE plus a ship number puts the group aboard, so the ship's arrival
    // decides, not a map position.
    PlaceAirGroup(4, {.side = SIDE_JAPANESE, .aircraftType = SHIP_TYPE, .nationality = 2,
                      .location = static_cast<int16_t>(SHIP_ID_BASE + CARRIER)});
    gShips[CARRIER].arrivalTurn = 30;
    // A trainer group that never arrives does not bring its type in.
    PlaceAirGroup(5, {.side = SIDE_JAPANESE, .aircraftType = JACK_TRAINER, .nationality = 2, .location = HOME});
    gAirGroups[5].arrivalTurn = 9999;
  }
  static void SetDate(int16_t type, uint8_t month, uint8_t year) {
    gAircraftTypes[type].availableMonth = month;
    gAircraftTypes[type].availableYear = year;
  }
  std::vector<std::string> PoolRows(int16_t side) {
    std::vector<std::string> rows;
    Driver().Then([&] { rows = ScrollListRows(0); });
    Driver().ThenClick(BACK_BUTTON);
    EXPECT_EQ(AircraftReplacementPoolScreen(side), 0);
    return rows;
  }
};

TEST_F(AircraftPoolTest, TheJapanesePoolListsTheScenariosTypesWithRatesAndEngines) {
  TextCapture texts;
  // Cells are name, engine maker, pool, spent, rate, factories and the date as year - month.
  // Undated types show 0 - 00 and sort first.
  const std::vector<std::string> rows = PoolRows(SIDE_JAPANESE);
  // First drawn by date of availability, the earliest first.
  EXPECT_EQ(rows, (std::vector<std::string>{"Shipborne|---|0|0|0|0|0 - 00", "Trainer|---|0|0|0|0|0 - 00",
                                            "A6M2 Zero|Mitsubishi|44|12|25|4|40 - 07",
                                            "J2M Jack -rd|Nakajima|0|0|0|2|43 - 11"}))
      << "the grounded type and the one flown outside the window are left out";
  for (const char* line : {"Totals:", "Aircraft Assembly: 4  +  (2 -rd)", "Aircraft Engines: 6", "Engine Production:",
                           "Needed:", "Pool:", "Mitsubishi:    (1) x 6"})
    EXPECT_TRUE(texts.Contains(line)) << line;
  EXPECT_TRUE(texts.Contains("8")) << "two engines for each of four Zeros a day";
  EXPECT_TRUE(texts.Contains("90")) << "the engine pool";
}

TEST_F(AircraftPoolTest, WithoutTheProductionOptionEveryProductionRateIsADash) {
  gCampaignState.industryOn[SIDE_JAPANESE] = 0;
  for (const std::string& row : PoolRows(SIDE_JAPANESE)) EXPECT_EQ(RowCell(row, 5), "-") << row;
}

TEST_F(AircraftPoolTest, TheAlliedPlayerSeesNoEngineMakersNorEngineBalance) {
  gAiActingSide = gViewingSide = SIDE_ALLIED;
  gCampaignState.industryOn[SIDE_ALLIED] = 1;
  PlaceAircraftType(90, {.name = "P-40E Warhawk"});
  gAircraftTypes[90].engineDevice() = 237;
  PlaceAirGroup(6, {.aircraftType = 90, .location = HOME});
  TextCapture texts;
  const std::vector<std::string> rows = PoolRows(SIDE_ALLIED);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(RowCell(rows[0], 1), "---");
  EXPECT_FALSE(texts.Contains("Engine Production:"));
  EXPECT_TRUE(texts.Contains("Aircraft Assembly: 0  +  (0 -rd)"));
}

TEST_F(AircraftPoolTest, OnTheWholeMapEveryTypeInServiceBelongsToTheScenario) {
  EXPECT_FALSE(AircraftTypeInScenario(FAR_TYPE));
  EXPECT_TRUE(AircraftTypeInScenario(JACK)) << "flown as the upgrade of a group's type";
  EXPECT_TRUE(AircraftTypeInScenario(SHIP_TYPE)) << "aboard a ship that comes";
  gShips[CARRIER].arrivalTurn = 9999;
  EXPECT_FALSE(AircraftTypeInScenario(SHIP_TYPE)) << "aboard a ship that never comes";
  // Only this one limit is widened; FAR's other coordinate, 140, is still past 100. The type
  // belongs all the same, so 149 here stands for the whole map and the window is no longer
  // checked.
  gCampaignState.mapBottomRight[1] = 149;
  EXPECT_TRUE(AircraftTypeInScenario(FAR_TYPE));
  // Shipborne is among the five although its ship still never comes, as arrival is not asked about
  // on the whole map.
  EXPECT_EQ(PoolRows(SIDE_JAPANESE).size(), 5u) << "all but the grounded type";
}

}  // namespace
