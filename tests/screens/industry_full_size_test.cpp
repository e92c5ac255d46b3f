// The industry, pool and schedule screens on the full-size scenario, with pictures for
// a reviewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "engine/panel.h"
#include "engine/random.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/list_panel_state.h"
#include "screens/units/ground_reinforcements.h"
#include "screens/units/ground_unit_display.h"
#include "screens/units/industry_lists.h"
#include "screens/units/industry_screen.h"
#include "shell/screen_notices.h"
#include "tests/screens/full_size_screen_test.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/full_size_game.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/screen_panel_notices.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "world/selection_stepping.h"

namespace {

// A new full-size game on the Japanese player's map. The scenario's bases carry no
// factories, so the first Japanese base gets a few of each kind the screens show.
class IndustryFullSizeTest : public FullSizeScreenTest {
 protected:
  void SetUp() override {
    StartGame(SIDE_JAPANESE);
    // A fatal assertion inside StartGame returns only from StartGame, so without this check the
    // set-up would go on to search a scenario that did not load.
    if (HasFatalFailure()) return;
    gCampaignState.industryOn[SIDE_JAPANESE] = 1;
    // The search ends at the first match because base_ is then no longer zero. If no base fits,
    // base_ stays zero and the assertion below reports it.
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID && base_ == 0; ++id) {
      const Location& row = gLocations[id];
      if (row.side == SIDE_JAPANESE && row.x > 0 && row.type == LOC_TYPE_BASE) base_ = id;
    }
    // The type is found the same way, among the numbers below the first Allied one.
    for (int16_t t = 1; t < FIRST_ALLIED_AIRCRAFT_TYPE && type_ == 0; ++t)
      if (gAircraftTypes[t].maxSpeed > 0) type_ = t;
    ASSERT_NE(base_, 0);
    ASSERT_NE(type_, 0);
    const struct {
      int16_t id;
      const char* name;
    } industry[] = {{237, "Kinsei"}, {520, "Manpower"}, {521, "Heavy Industry"}, {522, "Naval Shipyard"},
                    {523, "Merchant Shipyard"}, {524, "Repair Shipyard"}};
    // These names replace whatever the scenario had, so the texts the tests expect do not depend
    // on its data. strncpy adds no terminator when a name fills the field, so a new name has to be
    // shorter than the field to end in a zero.
    for (const auto& d : industry) {
      std::strncpy(gDevices[d.id].name, d.name, sizeof gDevices[d.id].name);
      gDevices[d.id].type = 30;
    }
    // Each row is item, working factories, disabled factories. An item of 1000 plus a type number
    // stands for an aircraft factory. The cast is needed because a braced initialiser refuses to
    // narrow a sum that is not a constant.
    const int16_t slots[][3] = {{520, 40, 0}, {522, 6, 2}, {524, 3, 0}, {237, 12, 3}, {static_cast<int16_t>(1000 + type_), 20, 0}};
    Location& base = gLocations[base_];
    for (int k = 0; k < 5; ++k) {
      base.devices[k] = slots[k][0];
      base.deviceCounts[k] = slots[k][1];
      base.disabledCounts[k] = slots[k][2];
    }
    // Ties the aircraft to the engine that slot 3 builds.
    gAircraftTypes[type_].engineDevice() = 237;
    // The pool test expects this 2000 as the stock in its Manpower row.
    gCampaignState.devicePool[520][SIDE_JAPANESE] = 2000;
    gCampaignState.devicePool[521][SIDE_JAPANESE] = 2000;
  }
  // The globals outlive the fixture, so they are cleared here to keep this base and view out of
  // the next test.
  void TearDown() override {
    CloseAllScreenPanels();
    gHexIndustryBase = 0;
    gIndustryView = 0;
    FullSizeScreenTest::TearDown();
  }

  // The panels open for real; everything else is recorded.
  ScreenPanelNotices notices_;
  // Zero means none found yet; both searches in SetUp use it as their stop condition.
  int16_t base_ = 0;
  int16_t type_ = 0;
};

// Draws the overview twice and checks that game state stayed as it was, then converts the naval
// yard from its own view and looks at the result.
TEST_F(IndustryFullSizeTest, TheIndustryPanelShowsABasesFactoriesAndConvertsAYard) {
  AddPanel(INDUSTRY_PANEL, nullptr, nullptr, nullptr, 110);
  SetPanelPosition(INDUSTRY_PANEL, 112 + 44, 84 + 100);
  SetPanelSize(INDUSTRY_PANEL, 712, 348);
  gHexIndustryBase = base_;
  gIndustryView = 0;
  gIndustrySelectedRow = 0;
  OpenScreenPanel(INDUSTRY_PANEL);
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
  // The whole location table is copied, so the comparison below notices a change to any location
  // and not just to the shown base.
  const std::vector<Location> before(gLocations, gLocations + MAX_LOCATIONS);
  TextCapture texts;
  for (int n = 0; n < 2; ++n) {
    RemoveButtons(0, -1);
    DrawIndustryScreen(FindPanelIndex(INDUSTRY_PANEL), 1);
  }
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(std::memcmp(before.data(), gLocations, sizeof gLocations), 0);
  // A row puts the disabled factories in brackets before the working ones, so slot 1 with 6
  // working and 2 disabled reads "(2) x 6".
  EXPECT_TRUE(texts.Contains("Naval Shipyard   (2) x 6"));
  EXPECT_TRUE(texts.Contains("Manpower: 40"));
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("industry_panel_full_size.png")));

  // View 5 shows the naval yards. It is drawn before code 3000 is sent, because that code picks
  // the first conversion offered for the selected row. Row 0 here is slot 1 of the base: rows are
  // counted within the view, not by slot.
  gIndustryView = 5;
  RemoveButtons(0, -1);
  DrawIndustryScreen(FindPanelIndex(INDUSTRY_PANEL), 1);
  HandleIndustryScreen(3000);
  EXPECT_EQ(gLocations[base_].devices[1], 523);
  // Converting disables the whole yard, so 6 working and 2 disabled become 8 disabled.
  EXPECT_EQ(gLocations[base_].disabledCounts[1], 8);
  EXPECT_EQ(gIndustryView, 6);
  RemoveButtons(0, -1);
  DrawIndustryScreen(FindPanelIndex(INDUSTRY_PANEL), 1);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("industry_panel_merchant_full_size.png")));
}

TEST_F(IndustryFullSizeTest, ThePoolAndAvailabilityListsShowTheScenarioWithoutDrawingANumber) {
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
  std::vector<std::string> pool, availability;
  // The steps are queued before the screen is called, since the call returns only once the queued
  // Back click has closed it. The redraw step forces another drawing pass, so the draw counts
  // checked below cover repeated drawing too.
  Driver().Then([&] { pool = ScrollListRows(0); });
  Driver().Then([] { gRedrawScreen = 1; });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("industry_pool_full_size.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  IndustryPoolScreen(SIDE_JAPANESE);
  Driver().Then([&] { availability = ScrollListRows(0); });
  Driver().Then([] { gRedrawScreen = 1; });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("industry_availability_full_size.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  IndustryAvailabilityScreen(SIDE_JAPANESE);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  const int32_t rifles = gCampaignState.devicePool[20][SIDE_JAPANESE];
  // The columns are name, stock, amount spent and build rate. The rate reads 0 because SetUp
  // turned the production option on.
  const std::string row = "Rifle Squad|" + std::to_string(rifles) + "|" +
                          std::to_string(gCampaignState.poolSpent[20][SIDE_JAPANESE]) + "|0";
  // Comparing the two conditions checks both directions: the row must be there when the stock is
  // above zero and must be missing otherwise.
  EXPECT_EQ(std::find(pool.begin(), pool.end(), row) != pool.end(), rifles > 0) << "listed while in the pool";
  EXPECT_NE(std::find(pool.begin(), pool.end(), "Manpower|2000|0|0"), pool.end());
  // The base's four device slots and its aircraft factory are among the rows.
  const std::string name(gLocations[base_].name, strnlen(gLocations[base_].name, 20));
  for (const std::string& cells : {name + "|Manpower|40", name + "|Naval Shipyard|6", name + "|Repair Shipyard    (" +
                                       std::to_string(gLocations[base_].shipRepairPoints) + ")|3",
                                   name + "|Kinsei|12"})
    EXPECT_NE(std::find(availability.begin(), availability.end(), cells), availability.end()) << cells;
  const std::string aircraft = name + "|" + std::string(gAircraftTypes[type_].name, strnlen(gAircraftTypes[type_].name, 20));
  // Only the start of the row and its count are matched, because the engine's maker or a research
  // mark may stand between the aircraft's name and the 20.
  EXPECT_NE(std::find_if(availability.begin(), availability.end(),
                         [&](const std::string& row) { return row.rfind(aircraft, 0) == 0 && row.find("|20") != std::string::npos; }),
            availability.end())
      << aircraft;
}

// Counts the expected arrivals straight from the location table and compares that with the number
// of rows the screen lists.
TEST_F(IndustryFullSizeTest, TheGroundScheduleListsTheScenariosArrivalsInDateOrder) {
  gAiActingSide = gViewingSide = SIDE_ALLIED;
  size_t expected = 0;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    // A unit without an arrival turn still counts when it is off the map, aboard no ship and has a
    // nationality.
    const bool organizing = row.arrivalTurn == 0 && row.x == 0 && row.carryingShip == 0 && row.nationality > 0;
    // The condition adds 1 when it holds and 0 when it does not.
    expected += row.side == SIDE_ALLIED && ((row.arrivalTurn >= 1 && row.arrivalTurn <= 4998) || organizing) &&
                PassesGroundReinforcementFilter(row.type);
  }
  std::vector<std::string> rows;
  Driver().ThenClick(55);
  Driver().ThenClick(55);
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("ground_reinforcements_full_size.png"))); });
  // Opens the first row whose action button is on show. Two Back clicks are queued later: one
  // leaves the unit's own display, the other leaves the list.
  Driver().Then([] {
    for (const ShownButton& b : ListButtons()) {
      if (b.id >= ROW_ACTION_CODE && b.id < ROW_ON_MAP_CODE && FindShownButton(b.id) != nullptr) {
        ASSERT_TRUE(ClickButton(b.id));
        break;
      }
    }
  });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("ground_unit_info_full_size.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  Driver().ThenClick(BACK_BUTTON);
  GroundReinforcementScreen(SIDE_ALLIED);
  // Without this check an empty schedule would match an expected count of zero and the test would
  // pass without testing anything.
  ASSERT_GT(expected, 0u) << "the scenario has reinforcements to come";
  ASSERT_EQ(rows.size(), expected);
  const std::vector<int32_t> days = ArrivalDays(rows);
  EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
}

TEST_F(IndustryFullSizeTest, TheGroundUnitDisplayListsTheSidesArrivedUnits) {
  std::vector<std::string> rows;
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("ground_unit_display_full_size.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(DisplayGroundUnitsScreen(), 0);
  EXPECT_GT(rows.size(), 10u);
}

}  // namespace
