#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "turn/ground_replacements.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"

namespace {

class GroundReplacementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gRandom2.SeedRandom(77);
    gCampaignState.turn = 5;  // odd, base 300 even: the base reaches only its own hex
    DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(11, DEVICE_TYPE_ARMY_WEAPON, 200);
    gCampaignState.devicePool[10][0] = 1000;
    gCampaignState.devicePool[11][0] = 1000;
    Location& base = PlaceBase(300, 20, 20, 0);
    base.supply = 5000;
  }

  // An infantry unit at the base short of 20 squads of its TOE of 30.
  static Location& ShortUnit(int16_t id, int16_t x = 20) {
    Location& unit = PlaceGroundUnit(id, x, 20, 0);
    SetUnitElements(id, 0, 10, 10);
    unit.toeCounts[0] = 30;
    unit.experience = 60;
    unit.nationality = 5;
    return unit;
  }
};

TEST_F(GroundReplacementsTest, ABaseRefillsAUnitFromThePoolForSupply) {
  Location& unit = ShortUnit(900);
  int16_t sent = SendReplacementsFromBase(300, 1000, 0);
  int32_t added = unit.deviceCounts[0] - 10;
  ASSERT_GT(added, 0);
  EXPECT_EQ(sent, added);
  EXPECT_LE(added, 20);
  EXPECT_EQ(gCampaignState.devicePool[10][0], 1000 - added);
  EXPECT_EQ(gCampaignState.poolSpent[10][0], added);
  EXPECT_EQ(gLocations[300].supply, 5000 - 3 * added);
  EXPECT_EQ(unit.replacementDelay, added);
  EXPECT_LT(unit.experience, 60);  // new men dilute the unit's experience
}

TEST_F(GroundReplacementsTest, UnitsOutOfReachOrRefusingGetNothing) {
  HexMapBuilder().LandRect(10, 10, 30, 30, 0).BuildInto(gHexMap);
  Location& away = ShortUnit(900, 21);
  Location& refusing = ShortUnit(901);
  refusing.noReplacements = 1;
  Location& enemy = ShortUnit(902);
  enemy.side = 1;
  SendReplacementsFromBase(300, 1000, 0);
  EXPECT_EQ(away.deviceCounts[0], 10);
  EXPECT_EQ(refusing.deviceCounts[0], 10);
  EXPECT_EQ(enemy.deviceCounts[0], 10);

  gCampaignState.turn = 6;  // the base's parity: with a surplus of 9999 it floods its reach
  SendReplacementsFromBase(300, 9999, 0);
  EXPECT_GT(away.deviceCounts[0], 10);

  gComputerSide = AI_PLAYS_BOTH;  // the computer takes what it is offered
  SendReplacementsFromBase(300, 1000, 0);
  EXPECT_EQ(refusing.noReplacements, 0);
  EXPECT_GT(refusing.deviceCounts[0], 10);
}

TEST_F(GroundReplacementsTest, ElementsTooDearForTheBudgetAreSkippedForCheaperOnes) {
  Location& unit = ShortUnit(900);
  SetUnitElements(900, 1, 11, 0);
  unit.toeCounts[1] = 5;
  SendReplacementsFromBase(300, 150, 0);
  EXPECT_EQ(unit.deviceCounts[1], 0);
  EXPECT_GT(unit.deviceCounts[0], 10);
}

TEST_F(GroundReplacementsTest, ElementsAwayInFragmentsCountAsHeld) {
  Location& unit = ShortUnit(900);
  Location& aboard = PlaceGroundUnit(4000, 0, 0, 0);
  aboard.fragmentOf = 900;
  SetUnitElements(4000, 0, 10, 20);
  SendReplacementsFromBase(300, 1000, 0);
  EXPECT_EQ(unit.deviceCounts[0], 10);
  EXPECT_EQ(gCampaignState.devicePool[10][0], 1000);
}

TEST_F(GroundReplacementsTest, ANationalBaseServesItsOwnNationalityFirst) {
  Location& capital = PlaceBase(852, 30, 30, 0);
  capital.supply = 3000;
  Location& unit = ShortUnit(900, 30);
  unit.y = 30;
  unit.replacementDelay = 5;  // the general pass would pass it over
  gLocations[300].supply = 0;
  DistributeBaseSupply();
  EXPECT_GT(unit.deviceCounts[0], 10);
  EXPECT_LT(capital.supply, 3000);
}

TEST_F(GroundReplacementsTest, AWellStockedUnitBuysFromItsOwnSupply) {
  gLocations[300].supply = 0;
  Location& unit = ShortUnit(900, 25);
  unit.supply = 500;
  unit.suppliesRequired = 50;
  Location& poor = ShortUnit(901, 26);
  poor.supply = 200;
  poor.suppliesRequired = 50;
  ReplaceElementsFromOwnSupply();
  int32_t added = unit.deviceCounts[0] - 10;
  ASSERT_GT(added, 0);
  EXPECT_EQ(unit.supply, 500 - 3 * added);
  EXPECT_EQ(unit.replacementDelay, 3);
  EXPECT_EQ(poor.deviceCounts[0], 10);
}

TEST_F(GroundReplacementsTest, AHumanEngineerUnitRaisedInPlayGetsNothingFromBases) {
  Location& engineers = PlaceGroundUnit(4000, 20, 20, 0, LOC_TYPE_ENGINEER);
  DefineDevice(251, DEVICE_TYPE_ENGINEER, 3);
  gCampaignState.devicePool[251][0] = 100;
  SetUnitElements(4000, 0, 251, 2);
  SendReplacementsFromBase(300, 1000, 0);
  EXPECT_EQ(engineers.deviceCounts[0], 2);

  engineers.supply = 400;
  ReplaceElementsFromOwnSupply();
  EXPECT_GT(engineers.deviceCounts[0], 2);
  EXPECT_LE(engineers.deviceCounts[0], 48);
}

}  // namespace
