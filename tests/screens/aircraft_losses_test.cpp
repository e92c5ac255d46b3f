/*
 * Drives the aircraft losses screen with scripted clicks and checks its rows, side totals, filter,
 * column sorting and exit results. Steps are queued on the driver first and run while
 * AircraftLossesScreen is executing, so each script ends with a click that closes the screen. The
 * losses come either from a raid played out with a set seed or from SetLosses, which writes the
 * global tallies directly. Rows are read back through ScrollListRows and drawn text through
 * TextCapture.
 */
#include "screens/airnaval/aircraft_losses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "combat/air_phases.h"
#include "engine/engine_startup.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/air_raid_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/pilot_experience.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

constexpr int32_t FILTER_CODE = 34;
constexpr int32_t TOTAL_COLUMN = 6;
constexpr uint32_t RAID_SEED = 4324;  // a raid that costs both sides planes

class AircraftLossesTest : public AirRaidTest {
 protected:
  void SetUp() override {
    AirRaidTest::SetUp();
    kit_ = std::make_unique<ScreenTestKit>([](int32_t, int32_t) -> uint32_t { return 0x707070; });
    gViewingSide = SIDE_ALLIED;
  }
  void TearDown() override {
    // The exit test leaves this global at 1, so it is cleared before another test opens a screen.
    gExitAllWindows = 0;
    // The kit was built on top of the raid fixture, so it goes before the fixture is torn down.
    kit_.reset();
    AirRaidTest::TearDown();
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  // A type's losses: today's and the campaign's by cause (air, flak, ground, ops).
  static void SetLosses(int16_t type, int32_t today, int32_t campaign, std::vector<int16_t> campaignByCause = {}) {
    gCampaignState.turnTallies[type] = today;
    gCampaignState.aircraftLosses[type] = campaign;
    const int32_t causes[4] = {LOSS_AIR_COMBAT, LOSS_FLAK, LOSS_GROUND, LOSS_OPERATIONAL};
    // A list shorter than four leaves the remaining causes as they were; a longer one would run
    // past the end of causes.
    for (size_t k = 0; k < campaignByCause.size(); ++k)
      gAircraftTypes[type].lossesCampaign[causes[k]] = static_cast<uint16_t>(campaignByCause[k]);
  }
  // Matches from the start of a row, so a caller may stop after the cells it cares about:
  // "Guardian|1|" accepts whatever follows.
  static bool Lists(const std::string& prefix) {
    for (const std::string& row : ScrollListRows())
      if (row.rfind(prefix, 0) == 0) return true;
    return false;
  }

  std::unique_ptr<ScreenTestKit> kit_;
};

TEST_F(AircraftLossesTest, TheScreenListsTheLossesOfASeededRaidWithBothSidesTotals) {
  {
    NoticeRecorder notices;
    gCampaignState.hour = 12;
    gPreferences.hideCombatSummaries = 1;
    // Seeded directly before the phase, so the raid draws the same dice on each run.
    gRandom2.SeedRandom(RAID_SEED);
    RunAirOperationsPhase();
  }
  int32_t lost[2] = {}, typesLost = 0;
  for (int16_t type : {air_raid::DIVE_TYPE, air_raid::LEVEL_TYPE, air_raid::ESCORT_TYPE, air_raid::CAP_TYPE}) {
    const int32_t count = gCampaignState.aircraftLosses[type];
    // Type ids below FIRST_ALLIED_AIRCRAFT_TYPE are Japanese and count into lost[0], the rest into
    // lost[1].
    lost[type < FIRST_ALLIED_AIRCRAFT_TYPE ? 0 : 1] += count;
    if (count > 0) ++typesLost;
  }
  // Without a loss the list would be empty and the row checks below would pass without testing
  // anything.
  ASSERT_GT(typesLost, 0) << "the raid costs planes";
  TextCapture texts;
  Driver().Then([&] {
    std::vector<std::string> rows = ScrollListRows();
    EXPECT_EQ(static_cast<int32_t>(rows.size()), typesLost);
    for (int16_t type : {air_raid::DIVE_TYPE, air_raid::LEVEL_TYPE, air_raid::ESCORT_TYPE, air_raid::CAP_TYPE}) {
      const AircraftType& t = gAircraftTypes[type];
      if (gCampaignState.aircraftLosses[type] == 0) continue;
      // The day's split and the campaign's by cause, as the loss service tallied them.
      const std::string row = std::string(t.name, strnlen(t.name, 20)) + "|" +
                              std::to_string(gCampaignState.turnTallies[type]) + "|" +
                              std::to_string(t.turnCounts[LOSS_AIR_COMBAT]) + "|" +
                              std::to_string(t.turnCounts[LOSS_FLAK]) + "|" + std::to_string(t.turnCounts[LOSS_GROUND]) +
                              "|" + std::to_string(t.turnCounts[LOSS_OPERATIONAL]) + "|" +
                              std::to_string(gCampaignState.aircraftLosses[type]) + "|";
      EXPECT_TRUE(Lists(row)) << row;
    }
    EXPECT_TRUE(texts.Contains("Campaign: " + std::to_string(lost[0])));
    EXPECT_TRUE(texts.Contains("Campaign: " + std::to_string(lost[1])));
    EXPECT_TRUE(texts.Contains("Campaign: " + std::to_string(gCampaignState.sorties[SIDE_JAPANESE])));
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("aircraft_losses_after_raid.png")));
  });
  Driver().ThenClick(BACK_BUTTON);
  // Counted after the raid, which draws dice itself, so the comparison covers the screen alone.
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount(), third = gRandom3.GetDrawCount();
  EXPECT_EQ(AircraftLossesScreen(), 0);
  EXPECT_EQ(gExitAllWindows, 0);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
}

TEST_F(AircraftLossesTest, TheFilterNarrowsTheRowsButNeverTheTotals) {
  std::strcpy(gAircraftTypes[air_raid::DIVE_TYPE].name, "Diver");
  std::strcpy(gAircraftTypes[air_raid::CAP_TYPE].name, "Guardian");
  SetLosses(air_raid::DIVE_TYPE, 2, 7, {3, 2, 1, 1});
  SetLosses(air_raid::CAP_TYPE, 1, 40000);  // beyond a 16-bit total
  SetLosses(air_raid::ESCORT_TYPE, 4, 0);   // only today's: not listed
  TextCapture texts;
  struct Case {
    const char* button;
    bool diver;
    bool guardian;
  };
  // All four cases run in one visit to the screen. Each checks the current label and then clicks
  // the filter on to the next, and the fourth expects the first label again, so the button cycles
  // through three settings.
  for (const Case& c : {Case{"All Aircraft", true, true}, Case{"Japanese Aircraft", true, false},
                        Case{"Allied Aircraft", false, true}, Case{"All Aircraft", true, true}}) {
    // The case is copied because the step runs inside AircraftLossesScreen, after this loop and
    // its variable are gone.
    Driver().Then([&texts, c] {
      EXPECT_NE(FindShownButtonByLabel(c.button), nullptr) << c.button;
      // The cells are the name, 2 lost today, four zeros for today's causes, 7 in the campaign,
      // and its split 3 + 2 + 1 + 1 = 7.
      EXPECT_EQ(Lists("Diver|2|0|0|0|0|7|3|2|1|1"), c.diver) << c.button;
      EXPECT_EQ(Lists("Guardian|1|"), c.guardian) << c.button;
      EXPECT_EQ(ScrollListRows().size(), static_cast<size_t>(c.diver + c.guardian)) << c.button;
      EXPECT_TRUE(texts.Contains("Campaign: 40000")) << c.button;
      // That is 2 for the Diver plus 4 for the escort type, which has no row because its campaign
      // total is 0.
      EXPECT_TRUE(texts.Contains("Today:    6")) << "Japanese losses today, the listed or not";
    });
    Driver().ThenClick(FILTER_CODE);
  }
  Driver().ThenClick(BACK_BUTTON);
  AircraftLossesScreen();
}

TEST_F(AircraftLossesTest, AColumnSortsLargestFirstAndAgainSmallestFirst) {
  std::strcpy(gAircraftTypes[air_raid::DIVE_TYPE].name, "Diver");
  std::strcpy(gAircraftTypes[air_raid::LEVEL_TYPE].name, "Leveller");
  SetLosses(air_raid::DIVE_TYPE, 0, 3);
  SetLosses(air_raid::LEVEL_TYPE, 0, 12);
  auto first = [] { return ScrollListRows().front().substr(0, ScrollListRows().front().find('|')); };
  // The first click puts 12 above 3, so Leveller leads; the second turns the order round.
  Driver().ThenClick(FIRST_SORT_CODE + TOTAL_COLUMN);
  Driver().Then([&] { EXPECT_EQ(first(), "Leveller"); });
  Driver().ThenClick(FIRST_SORT_CODE + TOTAL_COLUMN);
  Driver().Then([&] { EXPECT_EQ(first(), "Diver"); });
  Driver().ThenClick(BACK_BUTTON);
  AircraftLossesScreen();
}

TEST_F(AircraftLossesTest, ExitClosesEveryScreenAndBackOnlyThisOne) {
  struct Case {
    int32_t button;
    int32_t result;
    int32_t exitAll;
  };
  for (const Case& c : {Case{BACK_BUTTON, 0, 0}, Case{EXIT_ALL_BUTTON, 1, 1}}) {
    // Cleared on each pass so that the value checked afterwards comes from this pass's click.
    gExitAllWindows = 0;
    Driver().ThenClick(c.button);
    EXPECT_EQ(AircraftLossesScreen(), c.result) << c.button;
    EXPECT_EQ(gExitAllWindows, c.exitAll) << c.button;
    // An empty script shows that the screen took the click and did not return before it.
    EXPECT_EQ(Driver().StepsLeft(), 0u);
  }
}

}  // namespace
