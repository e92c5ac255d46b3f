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
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/new_game_build.h"
#include "world/preferences.h"
#include "world/ship_type_codes.h"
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

TEST_F(NewCampaignTest, StartingTransportsLoadTheirUnitsAndOrderedForcesSetOut) {
  ResetWorld();
  DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
  DefineShipClass(1, SHIP_AP, 10, 12, 6000, 1000, 1200);
  DefineShipClass(2, SHIP_SS, 10, 12, 6000, 1000, 0);
  PlaceBase(400, 40, 50, 0);
  PlaceBase(401, 44, 50, 0);
  PlaceBase(402, 40, 56, 1);
  for (int16_t ship = 1; ship <= 4; ++ship) AddShip(ship, ship == 4 ? 2 : 1, 400);
  auto force = [](int16_t ship, uint8_t mission, int16_t destination) -> int16_t {
    const int16_t id = FormTaskForce(400, {ship});
    gLocations[id].mission = mission;
    gLocations[id].destination = destination;
    gLocations[id].homeBase = 400;
    return id;
  };
  // The task force names its unit ...
  const int16_t transport = force(1, 2, 401);
  Location& named = PlaceGroundUnit(950, 40, 50, 0);
  SetUnitElements(950, 0, 10, 20);
  gLocations[transport].carrier = 950;
  // ... or the unit names its task force.
  const int16_t ferry = force(2, 2, 401);
  Location& naming = PlaceGroundUnit(951, 40, 50, 0);
  SetUnitElements(951, 0, 10, 20);
  naming.readiness = 40;
  naming.carrier = ferry;
  const int16_t raid = force(3, 2, 402);
  const int16_t patrol = force(4, 8, 0);
  gPreferences.autoSubmarineOps = 1;

  InitNewCampaign();

  for (int16_t id : {transport, ferry}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(gLocations[id].mission, 4);  // a fast transport run
    EXPECT_EQ(gLocations[id].carrier, 0);
    EXPECT_EQ(gLocations[id].orderedDestination, 401);
    EXPECT_EQ(gLocations[id].destX, 44);
  }
  EXPECT_EQ(named.carryingShip, 1);
  EXPECT_EQ(naming.carryingShip, 2);
  EXPECT_EQ(naming.readiness, 100);
  EXPECT_EQ(gLocations[ferry].homeBase, 401);  // a port of its own side
  EXPECT_EQ(gLocations[raid].destX, 40);
  EXPECT_EQ(gLocations[raid].destY, 56);
  EXPECT_EQ(gLocations[raid].homeBase, 400);  // the enemy's port is no home
  EXPECT_EQ(gLocations[patrol].computerControl, 1);
  EXPECT_EQ(gLocations[raid].computerControl, 0);
}

}  // namespace
