/*
 * Checks the daily upkeep of bases and ground units: spoilage, trimming to a template, handing on
 * surplus supply, recovery and wear. Tests build a small world, run one pass of the rule and
 * compare exact stocks and counts, or bounds where the result is not pinned down.
 * RecoverAndSupplyGroundUnits is tested as a whole, since a single call covers recovery, the day's
 * supply use, the demand factor and the transfer of surplus to the base.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "turn/unit_recovery.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/game_sides.h"

namespace {

class UnitRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gCampaignState.turn = 5;
    gCampaignState.month = 3;
    gCampaignState.year = 42;
    DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(254, DEVICE_TYPE_SQUAD, 1);
  }
};

TEST_F(UnitRecoveryTest, LargeStocksAtSmallBasesSpoil) {
  // One row gives a base's size, its owner, who the computer plays, and the stocks before and
  // after one call.
  struct Case {
    int16_t port, airfield, side, computerSide;
    int32_t supply, fuel, supplyAfter, fuelAfter;
  };
  // The first three rows differ in the computer's side alone: side 0 loses 150 of 10000 supply,
  // but 50 when the computer plays just the Japanese. Fuel of 1000 is left whole there, while 6000
  // loses 30 in the fourth row. The large base in the last row keeps 900000 of both.
  const Case cases[] = {
      {0, 0, 0, AI_PLAYS_ALLIED, 10000, 1000, 9850, 1000},
      {0, 0, 0, AI_PLAYS_JAPANESE, 10000, 1000, 9950, 1000},
      {0, 0, 0, AI_PLAYS_BOTH, 10000, 1000, 9850, 1000},
      {1, 1, 1, AI_PLAYS_NONE, 22000, 6000, 21850, 5970},
      {5, 4, 0, AI_PLAYS_NONE, 900000, 900000, 900000, 900000},
  };
  for (const Case& c : cases) {
    // Starting afresh keeps the base of the previous row from spoiling along with this one.
    ResetWorld();
    gComputerSide = c.computerSide;
    Location& base = PlaceBase(300, 20, 20, c.side, c.port, c.airfield);
    base.supply = c.supply;
    base.fuel = c.fuel;
    CalculateSpoilage();
    EXPECT_EQ(base.supply, c.supplyAfter) << c.port << "/" << c.airfield << " ai " << c.computerSide;
    EXPECT_EQ(base.fuel, c.fuelAfter) << c.port << "/" << c.airfield << " ai " << c.computerSide;
  }
}

TEST_F(UnitRecoveryTest, UnitsRaisedInPlayAreTrimmedToTheirTemplate) {
  Location& templ = PlaceGroundUnit(950, 30, 30, 0);
  SetUnitElements(950, 0, 10, 10);
  SetUnitElements(950, 1, 254, 10);
  Location& raised = PlaceGroundUnit(4000, 20, 20, 0);
  raised.formation = 950;
  // 8 ready and 4 disabled make 12 against the template's 10, so two must go. The ten that remain
  // come out as 5 and 5, not in the old proportion.
  SetUnitElements(4000, 0, 10, 8, 4);
  SetUnitElements(4000, 1, 254, 30);
  Location& within = PlaceGroundUnit(4001, 20, 20, 0);
  within.formation = 950;
  // 7 and 3 add up to exactly the template's 10, so this unit must stay as it is; disabled
  // elements count towards the limit.
  SetUnitElements(4001, 0, 10, 7, 3);

  AdjustUnitElements();

  EXPECT_EQ(raised.deviceCounts[0], 5);
  EXPECT_EQ(raised.disabledCounts[0], 5);
  EXPECT_EQ(raised.deviceCounts[1], 30);  // aviation support follows the base, not the template
  EXPECT_EQ(within.deviceCounts[0], 7);
  EXPECT_EQ(templ.deviceCounts[0], 10);
}

TEST_F(UnitRecoveryTest, SurplusSupplyGoesToTheBaseOrToFriendsShortOfIt) {
  PlaceBase(300, 20, 20, 0);
  Location& atBase = PlaceGroundUnit(900, 20, 20, 0);
  atBase.supply = 500;
  atBase.suppliesRequired = 200;
  // The unit keeps the 200 it requires and the other 300 of its 500 go to the base in its hex.
  TransferSurplusToBase(900);
  EXPECT_EQ(atBase.supply, 200);
  EXPECT_EQ(gLocations[300].supply, 300);

  Location& giver = PlaceGroundUnit(901, 25, 25, 0);
  giver.supply = 300;
  giver.suppliesRequired = 100;
  Location& first = PlaceGroundUnit(902, 25, 25, 0);
  first.suppliesRequired = 150;
  Location& enemy = PlaceGroundUnit(903, 25, 25, 1);
  enemy.suppliesRequired = 500;
  Location& second = PlaceGroundUnit(904, 25, 25, 0);
  second.suppliesRequired = 150;
  // With no base in the hex, the surplus of 200 goes to friends in order: 902 is filled with 150
  // and 904 gets the last 50. Unit 903 lies between them and has the greatest need, but it belongs
  // to the other side.
  TransferSurplusToBase(901);
  EXPECT_EQ(first.supply, 150);
  EXPECT_EQ(second.supply, 50);
  EXPECT_EQ(enemy.supply, 0);
  EXPECT_EQ(giver.supply, 100);
}

TEST_F(UnitRecoveryTest, TheDemandFactorGrowsWithService) {
  PlaceGroundUnit(900, 20, 20, 0).supplyDemandFactor = 4;
  // The growth is not proportional to the second argument: 100 takes the factor from 4 to 8, and
  // 200 then adds just 2. A factor of 0 stays 0.
  RaiseSupplyDemandFactor(900, 100);
  EXPECT_EQ(gLocations[900].supplyDemandFactor, 8);
  RaiseSupplyDemandFactor(900, 200);
  EXPECT_EQ(gLocations[900].supplyDemandFactor, 10);
  PlaceGroundUnit(901, 20, 20, 0);
  RaiseSupplyDemandFactor(901, 200);
  EXPECT_EQ(gLocations[901].supplyDemandFactor, 0);
}

TEST_F(UnitRecoveryTest, AWellServedUnitAtADevelopedBaseRecovers) {
  Location& base = PlaceBase(300, 20, 20, 0);
  base.airfieldTarget = 9;
  base.support = 100;
  base.supportRequired = 100;
  Location& unit = PlaceGroundUnit(900, 20, 20, 0);
  unit.hexBase = 300;
  unit.supply = 1000;
  unit.suppliesRequired = 100;
  unit.fatigue = 40;
  unit.morale = 100;
  unit.experience = 100;
  unit.disruption() = 30;
  SetUnitElements(900, 0, 10, 10, 3);

  // The one call does it all, so the supply figures below include both the day's use and the
  // transfer: 1000 - 4 = 996, of which 100 stay and 896 reach the base.
  RecoverAndSupplyGroundUnits();

  EXPECT_EQ(unit.fatigue, 40 - 2 * 2 * 3);
  // Integer division makes this 30 - 12 = 18.
  EXPECT_EQ(unit.disruption(), 30 - 100 / 8);
  EXPECT_GE(unit.deviceCounts[0], 11);
  // Repair moves elements from disabled to ready, so the total of 10 + 3 must not change, however
  // many were repaired.
  EXPECT_EQ(unit.deviceCounts[0] + unit.disabledCounts[0], 13);
  EXPECT_EQ(unit.supply, 100);  // a day's use of 4, the rest to the base
  EXPECT_EQ(base.supply, 896);
}

TEST_F(UnitRecoveryTest, AUnitThatNeedsNothingStillUsesOneSupplyADay) {
  Location& unit = PlaceGroundUnit(900, 40, 40, 0);
  unit.supply = 10;
  RecoverAndSupplyGroundUnits();
  EXPECT_EQ(unit.supply, 9);
}

TEST_F(UnitRecoveryTest, AUnitInDebtRaisesItsDemandOnlyByItsSupport) {
  // Supply -100 of 100 needed is a ratio of -100; the support ratio of a unit that needs
  // none is 100, so the sum is 0 and the factor stays where it was.
  Location& unit = PlaceGroundUnit(900, 40, 40, 0);
  unit.supply = -100;
  unit.suppliesRequired = 100;
  unit.supplyDemandFactor = 4;
  RecoverAndSupplyGroundUnits();
  EXPECT_EQ(unit.supplyDemandFactor, 4);
  // No day's use is taken from a unit already in debt, so the debt does not deepen.
  EXPECT_EQ(unit.supply, -100);
}

TEST_F(UnitRecoveryTest, WearTiresUnitsAndHungerMore) {
  Location& fed = PlaceGroundUnit(900, 20, 20, 0);
  fed.supply = 100;
  fed.suppliesRequired = 100;
  fed.fatigue = 10;
  fed.experience = 255;  // elements never break down
  fed.morale = 255;
  Location& hungry = PlaceGroundUnit(901, 20, 20, 0);
  hungry.fatigue = 70;
  hungry.experience = 255;
  hungry.morale = 255;
  Location& spent = PlaceGroundUnit(902, 20, 20, 0);
  spent.fatigue = 100;
  spent.experience = 255;
  spent.morale = 255;
  Location& base = PlaceBase(300, 30, 30, 0);
  base.fatigue = 10;

  ApplyGroundUnitWear();

  // The three units start at 10, 70 and 100 to cover the range: the first gains 5, the second 2,
  // and the last is already at the limit.
  EXPECT_EQ(fed.fatigue, 15);
  EXPECT_EQ(hungry.fatigue, 72);
  EXPECT_EQ(spent.fatigue, 100);  // hunger does not push fatigue past its range
  // Wear is for ground units; a base's fatigue is left alone although it is kept in the same kind
  // of record.
  EXPECT_EQ(base.fatigue, 10);
}

TEST_F(UnitRecoveryTest, WornOutElementsAreLostAndCounted) {
  Location& unit = PlaceGroundUnit(900, 20, 20, 0);
  unit.supply = 100;
  unit.suppliesRequired = 100;
  // So many disabled elements make some loss practically certain, so the test can ask for fewer
  // than 3000 without knowing the draws.
  SetUnitElements(900, 0, 10, 0, 3000);
  ApplyGroundUnitWear();
  EXPECT_LT(unit.disabledCounts[0], 3000);
  EXPECT_EQ(unit.deviceCounts[0], 0);
  // The points are filed under the side that lost the elements, here side 0; scoring later credits
  // them to the opponent.
  EXPECT_GT(gCampaignState.armyLossPoints[0], 0);
}

}  // namespace
