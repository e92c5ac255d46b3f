#include <gtest/gtest.h>

#include <string>

#include "shell/new_campaign.h"
#include "tests/support/demo_data_copy.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/new_game_build.h"
#include "world/save_registry.h"

namespace {

// A new campaign of the demo scenario, built as the front end builds it.
class NewCampaignTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    std::string error;
    ASSERT_TRUE(WriteFreshDemoDataFolder(DataFolder(), &error)) << error;
  }

  static void StartDemoCampaign(int16_t computerSide, uint8_t difficulty) {
    ZeroGameStateBlocks();
    ResetWorld();
    ResetAirWorld();
    AttachHeapSaveBlocks();
    ASSERT_TRUE(ReadHexData());
    gCampaignState.scenario = DEMO_SCENARIO_SLOT;
    gRandom.SeedRandom(5);
    gRandom2.SeedRandom(5);
    BuildWorldFromDatabase();
    gComputerSide = computerSide;
    gDifficulty = difficulty;
    gCampaignState.hour = 12;
    gCampaignState.minute = 30;
    gCampaignState.pulseMark = 0;
    gCampaignState.turn = 0;
    InitNewCampaign();
  }
};

TEST_F(NewCampaignTest, TheDemoCampaignStartsOnTurnOneWithItsClockResetAndItsPlansSetUp) {
  StartDemoCampaign(AI_PLAYS_ALLIED, 1);

  EXPECT_EQ(gCampaignState.turn, 1);
  EXPECT_EQ(gCampaignState.hour, 0);
  EXPECT_EQ(gCampaignState.minute, 0);
  EXPECT_EQ(gCampaignState.pulseMark, 100);
  EXPECT_GE(gCampaignState.startRoll, 0);
  EXPECT_LT(gCampaignState.startRoll, 10);

  // The demo's headquarters that the stock plans name: 4 (plan 4), 27 (plan 3), 102 (plan 9).
  const struct {
    int16_t plan, hq, base, state;
  } plans[] = {{4, demo::ARMY_HQ_JAPANESE, 342, 4}, {3, demo::FLEET_HQ_JAPANESE, 342, 3}, {9, demo::FLEET_HQ_ALLIED, 852, 3}};
  for (const auto& p : plans) {
    SCOPED_TRACE(p.plan);
    EXPECT_EQ(gHqPlans[p.plan].location, p.hq);
    EXPECT_EQ(gHqPlans[p.plan].mainBase, p.base);
    EXPECT_EQ(gHqPlans[p.plan].state, p.state);
    EXPECT_EQ(gLocations[p.hq].hqPlan, p.plan);
    EXPECT_EQ(gLocations[p.hq].hqBase, gLocations[p.hq].hqPlanBase);
  }
  // A plan whose headquarters the scenario does not have stays empty.
  EXPECT_EQ(gHqPlans[1].location, 0);
}

TEST_F(NewCampaignTest, HarderLevelsRaiseOnlyTheComputersBaseSupplies) {
  struct Supplies {
    int32_t computers;
    int32_t players;
  };
  auto start = [&](uint8_t difficulty) {
    StartDemoCampaign(AI_PLAYS_ALLIED, difficulty);
    return Supplies{gLocations[demo::PORT_HALYARD].supply, gLocations[demo::PORT_KESSEN].supply};
  };
  const Supplies historical = start(1);
  ASSERT_GT(historical.computers, 0);
  const Supplies hard = start(2);
  const Supplies veryHard = start(3);

  EXPECT_EQ(hard.computers, historical.computers + historical.computers / 2);
  EXPECT_EQ(veryHard.computers, historical.computers * 2);
  EXPECT_EQ(hard.players, historical.players);
  EXPECT_EQ(veryHard.players, historical.players);
}

TEST_F(NewCampaignTest, OnlyACampaignBefore1942StocksTheHomePortsWithOilAndResources) {
  for (int16_t year : {41, 42}) {
    SCOPED_TRACE(year);
    ResetWorld();
    SetCampaignDate(1, year);
    PlaceBase(342, 40, 50, 0);
    Location& stocked = PlaceBase(344, 42, 50, 0);
    stocked.oil = 500;
    InitNewCampaign();
    EXPECT_EQ(gLocations[342].oil, year == 41 ? 999999 : 0);
    EXPECT_EQ(gLocations[342].resource, year == 41 ? 399999 : 0);
    EXPECT_EQ(stocked.oil, 500);  // it had some: kept
    EXPECT_EQ(stocked.resource, year == 41 ? 399999 : 0);
    EXPECT_EQ(gCampaignState.turn, 1);
  }
}

}  // namespace
