/*
 * Puts one unit in the hex of an enemy base and checks where RetreatGroundUnit sends it, what it
 * loses and who follows. The fixture places a friendly base two hexes away at x 23 on the same
 * row, so a retreat of one hex ends at x 24. Each test alters that scene, makes the call and reads
 * the result from gLocations, which is edited in place.
 */
#include <gtest/gtest.h>

#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "turn/ground_movement.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"

namespace {

int Cell(int x, int y) { return x * MAP_SIZE + y; }

class RetreatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gCampaignState.turn = 5;
    HexMapBuilder().LandRect(10, 10, 40, 20, 0).BuildInto(gHexMap);
    DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(11, DEVICE_TYPE_ARMY_WEAPON, 10);
    PlaceBase(300, 23, 15, 0);
    PlaceBase(301, 25, 15, 1);
    Location& unit = PlaceGroundUnit(900, 25, 15, 0);
    unit.unitType = 45;
    unit.morale = 80;
    unit.experience = 0;  // every loss draw goes against it
    unit.supply = 500;
    SetUnitElements(900, 0, 10, 40, 8);
    SetUnitElements(900, 1, 11, 10);
  }
};

TEST_F(RetreatTest, ADefeatedUnitFallsBackTowardAFriendlyBase) {
  Location& victor = PlaceGroundUnit(950, 25, 15, 1, LOC_TYPE_ARMORED);
  victor.pursuit = 1;
  Location& infantry = PlaceGroundUnit(951, 25, 15, 1);
  infantry.pursuit = 1;
  Location& unit = gLocations[900];

  NoticeRecorder notices;
  ASSERT_TRUE(RetreatGroundUnit(900));

  // The player is told on the combat display and on the map.
  EXPECT_TRUE(notices.Has("RETREATING towards"));
  EXPECT_EQ(unit.x, 24);
  EXPECT_EQ(unit.y, 15);
  EXPECT_EQ(unit.morale, 60);
  EXPECT_EQ(unit.supply, 0);
  EXPECT_EQ(unit.fatigue, 99);
  // Disabled elements are held apart from ready ones: the ready squads halve from 40 to 20 while
  // the disabled go from 8 to 4 and then to 9.
  EXPECT_EQ(unit.disabledCounts[0], 4 + 5);  // half the disabled lost, squads come back
  EXPECT_EQ(unit.deviceCounts[0], 20);
  EXPECT_EQ(unit.deviceCounts[1], 5);
  EXPECT_EQ(unit.disabledCounts[1], 2);
  EXPECT_GT(gCampaignState.armyLossPoints[0], 0);
  // The armour follows at once, the infantry sets out.
  EXPECT_EQ(victor.x, 24);
  EXPECT_EQ(victor.pursuit, 0);
  EXPECT_EQ(infantry.x, 25);
  EXPECT_EQ(infantry.destX, 24);
  EXPECT_EQ(infantry.movePoints, 15);
}

TEST_F(RetreatTest, CoastalDefenceNeverRetreats) {
  gLocations[900].type = LOC_TYPE_COASTAL_DEFENSE;
  EXPECT_FALSE(RetreatGroundUnit(900));
  EXPECT_EQ(gLocations[900].x, 25);
}

TEST_F(RetreatTest, WithoutAReachableBaseNothingIsLost) {
  // This was the only friendly base, so the retreat must be refused before any loss is applied.
  gLocations[300].side = 1;
  Location& unit = gLocations[900];
  EXPECT_FALSE(RetreatGroundUnit(900));
  EXPECT_EQ(unit.x, 25);
  EXPECT_EQ(unit.morale, 80);
  EXPECT_EQ(unit.deviceCounts[0], 40);
  EXPECT_EQ(unit.supply, 500);
}

TEST_F(RetreatTest, AUnitOnTheMarchFallsBackTowardItsGoal) {
  Location& unit = gLocations[900];
  unit.destX = 23;
  unit.destY = 15;
  // No refresh of the totals has run here, so the goal's hex is linked to its base by hand.
  gHexBaseId[Cell(23, 15)] = 300;
  ASSERT_TRUE(RetreatGroundUnit(900));
  EXPECT_EQ(unit.x, 24);
  // Half the supply is kept on this path, while the defeated unit above ends with 0.
  EXPECT_EQ(unit.supply, 250);
  EXPECT_EQ(unit.morale, 80);  // no losses on this way back
  EXPECT_EQ(unit.deviceCounts[0], 40);
}

}  // namespace
