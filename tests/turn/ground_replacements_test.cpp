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

// The computer's units raised in play staff the base in their hex: the first to ask
// claims its support and engineer posts and is sent what the base lacks; a second unit
// finds the posts taken and gets nothing.
TEST_F(GroundReplacementsTest, TheComputerClaimsItsBasePostsAndFillsThemToTheBasesNeeds) {
  gComputerSide = 0;
  DefineDevice(DEVICE_AVIATION_SUPPORT, DEVICE_TYPE_SQUAD, 1);
  DefineDevice(DEVICE_ENGINEER, DEVICE_TYPE_ENGINEER, 1);
  gCampaignState.devicePool[DEVICE_AVIATION_SUPPORT][0] = 100;
  gCampaignState.devicePool[DEVICE_ENGINEER][0] = 100;
  Location& base = gLocations[300];
  base.aviationSupportRequired = 50;
  base.aviationSupportTotal = 45;  // five short
  base.engineers = 30;
  for (int16_t id : {4000, 4001}) {
    PlaceGroundUnit(id, 20, 20, 0, LOC_TYPE_ENGINEER);
    SetUnitElements(id, 0, DEVICE_AVIATION_SUPPORT, 2);
    SetUnitElements(id, 1, DEVICE_ENGINEER, 10);
    SetUnitElements(id, 2, 10, 0);
    gLocations[id].toeCounts[2] = 30;
  }

  SendReplacementsFromBase(300, 1000, 0);
  const Location& first = gLocations[4000];
  EXPECT_EQ(base.baseForceUnit, 4000);
  EXPECT_EQ(base.engineerUnit, 4000);
  EXPECT_EQ(first.assignedBase, 300);
  EXPECT_GE(first.deviceCounts[0], 3);
  EXPECT_LE(first.deviceCounts[0], 2 + 5);
  EXPECT_GT(first.deviceCounts[1], 10);
  EXPECT_LE(first.deviceCounts[1], 48);
  EXPECT_EQ(first.deviceCounts[2], 0);  // a unit raised in play takes no template squads

  const Location& second = gLocations[4001];
  EXPECT_EQ(second.assignedBase, 0);
  EXPECT_EQ(second.deviceCounts[0], 2);
  EXPECT_EQ(second.deviceCounts[1], 10);
}

// Away from an airfield a unit raised in play asks for up to 90 aviation support
// squads; the base's coastal-defence unit gets guns while the base lacks them.
TEST_F(GroundReplacementsTest, TheComputersUnitsFillForAFarAirfieldAndForCoastalGuns) {
  gComputerSide = 0;
  DefineDevice(DEVICE_AVIATION_SUPPORT, DEVICE_TYPE_SQUAD, 1);
  DefineDevice(20, DEVICE_TYPE_NAVAL_GUN, 1);
  DefineDevice(21, DEVICE_TYPE_DP_GUN, 1);
  gCampaignState.devicePool[DEVICE_AVIATION_SUPPORT][0] = 100;
  gCampaignState.devicePool[20][0] = 100;
  gCampaignState.devicePool[21][0] = 100;
  Location& base = gLocations[300];
  base.airfield = 0;
  base.aviationSupportTotal = 40;
  base.support = 40;
  base.engineers = 20;
  base.guns = 5;
  base.flak = 6;
  base.defenceUnit = 4001;
  PlaceGroundUnit(4000, 20, 20, 0, LOC_TYPE_ENGINEER);
  SetUnitElements(4000, 0, DEVICE_AVIATION_SUPPORT, 85);
  Location& coastal = PlaceGroundUnit(4001, 20, 20, 0, LOC_TYPE_ENGINEER);
  coastal.unitType = UNIT_TYPE_BASE_FORCE;
  SetUnitElements(4001, 0, 20, 2);
  SetUnitElements(4001, 1, 21, 2);

  SendReplacementsFromBase(300, 1000, 0);
  EXPECT_GT(gLocations[4000].deviceCounts[0], 85);
  EXPECT_LE(gLocations[4000].deviceCounts[0], 90);
  EXPECT_EQ(base.baseForceUnit, 0);  // the far-airfield rule claims nothing
  EXPECT_GT(coastal.deviceCounts[0], 2);
  EXPECT_LE(coastal.deviceCounts[0], 6);
  EXPECT_EQ(coastal.deviceCounts[1], 2);  // the base has its flak
}

// A human player's unit is filled to its template, takes the template's device into an
// empty slot, and never claims the base's posts.
TEST_F(GroundReplacementsTest, AHumansUnitIsFilledToItsTemplateAndClaimsNoBasePost) {
  gComputerSide = 1;
  DefineDevice(DEVICE_SUPPORT_SQUAD, DEVICE_TYPE_SQUAD, 1);
  gCampaignState.devicePool[DEVICE_SUPPORT_SQUAD][0] = 100;
  PlaceGroundUnit(950, 0, 0, 0);
  SetUnitElements(950, 0, DEVICE_SUPPORT_SQUAD, 12);
  SetUnitElements(950, 1, 10, 8);
  Location& unit = PlaceGroundUnit(900, 20, 20, 0);
  unit.formation = 950;
  SetUnitElements(900, 0, DEVICE_SUPPORT_SQUAD, 4);

  SendReplacementsFromBase(300, 1000, 0);
  EXPECT_EQ(gLocations[300].baseForceUnit, 0);
  EXPECT_EQ(unit.assignedBase, 0);
  EXPECT_GT(unit.deviceCounts[0], 4);
  EXPECT_LE(unit.deviceCounts[0], 12);
  EXPECT_EQ(unit.devices[1], 10);
  EXPECT_GT(unit.deviceCounts[1], 0);
  EXPECT_LE(unit.deviceCounts[1], 8);
}

}  // namespace
