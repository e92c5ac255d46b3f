#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/location_queries.h"

namespace {

// A unit of `squads` squads of device 10 (defined by the test): load cost 6 a squad.
void PlaceSquads(int16_t id, int16_t x, int16_t y, int16_t side, int16_t squads) {
  PlaceGroundUnit(id, x, y, side);
  SetUnitElements(id, 0, 10, squads);
}

class LocationQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
};

TEST_F(LocationQueriesTest, SameHexNeedsBothOnTheMap) {
  PlaceBase(300, 10, 10, 0);
  PlaceGroundUnit(900, 10, 10, 1);
  PlaceGroundUnit(901, 11, 10, 0);
  PlaceGroundUnit(7001, 0, 0, 0, LOC_TYPE_TASK_FORCE);
  PlaceGroundUnit(7002, 0, 0, 0, LOC_TYPE_TASK_FORCE);

  struct Case {
    int16_t a, b;
    bool same;
  };
  for (Case c : {Case{300, 900, true}, Case{300, 901, false}, Case{7001, 7002, false},
                 Case{0, 0, true}, Case{9000, 9000, true}, Case{-3, -3, true},
                 Case{300, 9300, false}, Case{-1, 300, false}}) {
    EXPECT_EQ(IsSameHex(c.a, c.b), c.same) << c.a << ", " << c.b;
  }
}

TEST_F(LocationQueriesTest, SameSideAnswersUnknownForAMissingLocation) {
  PlaceBase(300, 10, 10, 0);
  PlaceBase(301, 12, 10, 0);
  PlaceBase(302, 14, 10, 1);
  EXPECT_EQ(IsSameSide(0, 300), SIDE_UNKNOWN);
  EXPECT_EQ(IsSameSide(300, -4), SIDE_UNKNOWN);
  EXPECT_EQ(IsSameSide(300, 301), SIDE_SAME);
  EXPECT_EQ(IsSameSide(300, 302), SIDE_DIFFERENT);
  // An id beyond the table is nobody's location.
  EXPECT_EQ(IsSameSide(300, 9500), SIDE_DIFFERENT);
}

TEST_F(LocationQueriesTest, EnemyBasesAndUnitsInTheHexAreFound) {
  PlaceGroundUnit(900, 10, 10, 0);
  EXPECT_FALSE(IsEnemyInHex(900));

  PlaceBase(300, 10, 10, 1).type = LOC_TYPE_BEACH;  // an enemy beach counts
  EXPECT_TRUE(IsEnemyInHex(900));

  gLocations[300].type = 0;
  gLocations[300].x = 20;
  PlaceGroundUnit(950, 10, 10, 1, LOC_TYPE_ARTILLERY);
  EXPECT_TRUE(IsEnemyInHex(900));
}

TEST_F(LocationQueriesTest, AnInvalidLocationSeesNoEnemyAndClearsNothing) {
  PlaceGroundUnit(900, 10, 10, 0).arrivalTurn = 5;
  PlaceGroundUnit(901, 10, 10, 1, LOC_TYPE_TASK_FORCE);  // stale record
  EXPECT_FALSE(IsEnemyInHex(900));
  EXPECT_EQ(gLocations[901].x, 10);
}

TEST_F(LocationQueriesTest, StaleEnemyRecordsBeforeTheFirstEnemyLeaveTheMap) {
  PlaceGroundUnit(900, 10, 10, 0);
  PlaceGroundUnit(905, 10, 10, 1, LOC_TYPE_TASK_FORCE);  // a task force among units
  PlaceGroundUnit(910, 10, 10, 1, 0);                     // an empty unit row
  PlaceGroundUnit(920, 10, 10, 1);                        // the enemy
  PlaceGroundUnit(930, 10, 10, 1, LOC_TYPE_TASK_FORCE);   // after the enemy
  PlaceGroundUnit(903, 10, 10, 0, LOC_TYPE_TASK_FORCE);   // friendly: left alone
  gLocations[905].slotX = 33;
  gMapIcons[905].slotX = 33;

  EXPECT_TRUE(IsEnemyInHex(900));
  EXPECT_EQ(gLocations[905].x, 0);
  EXPECT_EQ(gLocations[905].slotX, 0);
  EXPECT_EQ(gMapIcons[905].slotX, 0);
  EXPECT_EQ(gLocations[910].x, 0);
  EXPECT_EQ(gLocations[930].x, 10);
  EXPECT_EQ(gLocations[903].x, 10);
}

TEST_F(LocationQueriesTest, AirGroupOfAnyFriendlyBaseInTheHex) {
  PlaceGroundUnit(900, 10, 10, 0);
  PlaceBase(300, 10, 10, 0);                                           // no group
  PlaceBase(301, 10, 10, 0).type = LOC_TYPE_SECONDARY_AIRFIELD;        // group 7
  PlaceBase(302, 10, 10, 1);                                           // enemy, group 3
  gAirGroups[3].locationId = 302;
  gAirGroups[7].locationId = 301;
  EXPECT_EQ(FindAirGroupAtHexBase(900), 7);
  gAirGroups[7].locationId = 0;
  EXPECT_EQ(FindAirGroupAtHexBase(900), 0);

  // The first base in id order wins, though a later base holds a lower group.
  gAirGroups[9].locationId = 300;
  gAirGroups[7].locationId = 301;
  EXPECT_EQ(FindAirGroupAtHexBase(900), 9);
}

TEST_F(LocationQueriesTest, FriendlyGroundUnitOfTheHex) {
  PlaceBase(300, 10, 10, 0);
  PlaceGroundUnit(950, 10, 10, 1);
  EXPECT_EQ(FindGroundUnitInHex(300), 0);
  PlaceGroundUnit(960, 10, 10, 0, LOC_TYPE_ENGINEER);
  EXPECT_EQ(FindGroundUnitInHex(300), 960);
  PlaceHeadquarters(5, 10, 10, 0, 1, 3);
  EXPECT_EQ(FindGroundUnitInHex(300), 5);
}

TEST_F(LocationQueriesTest, PickByLoadCostDrawsOnceAndReturnsAFriend) {
  PlaceBase(300, 30, 30, 0);
  uint64_t before = gRandom2.GetDrawCount();
  EXPECT_EQ(PickUnitInHexByLoadCost(300), 300);  // the base itself, of cost 0
  EXPECT_EQ(gRandom2.GetDrawCount(), before + 1);

  // A task force alone at sea has no friendly location in its hex.
  PlaceGroundUnit(7001, 50, 50, 0, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(PickUnitInHexByLoadCost(7001), 0);

  DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
  PlaceSquads(900, 10, 10, 0, 100);  // cost 600
  PlaceSquads(901, 10, 10, 0, 1);    // cost 6
  PlaceSquads(902, 10, 10, 1, 500);
  int picked900 = 0;
  for (int i = 0; i < 50; ++i) {
    int16_t picked = PickUnitInHexByLoadCost(900);
    ASSERT_TRUE(picked == 900 || picked == 901) << picked;
    picked900 += picked == 900;
  }
  EXPECT_GT(picked900, 40);
}

TEST_F(LocationQueriesTest, PickTakesTheFirstRowWhoseRunningCostReachesTheDraw) {
  DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
  PlaceSquads(900, 10, 10, 0, 100);  // cost 600
  PlaceSquads(901, 10, 10, 0, 1);    // cost 6
  // Off the map a location shares its hex with nobody, not even a row at the same 0,0.
  PlaceSquads(910, 0, 0, 0, 100);
  PlaceSquads(911, 0, 0, 0, 1);

  struct Case {
    int16_t location;
    int32_t draw;
    int16_t picked;
  };
  for (Case c : {Case{901, 0, 900}, Case{901, 600, 900}, Case{901, 601, 901}, Case{901, 605, 901},
                 Case{911, 0, 911}}) {
    ScriptDiceDraws({c.draw});
    EXPECT_EQ(PickUnitInHexByLoadCost(c.location), c.picked) << c.location << " draw " << c.draw;
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  }
}

TEST_F(LocationQueriesTest, PickingKeepsTheAirfieldTargetOfABase) {
  DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
  Location& base = PlaceBase(300, 10, 10, 0);
  SetUnitElements(300, 0, 10, 40);  // a factory of the base
  base.airfieldTarget = 0;
  PickUnitInHexByLoadCost(300);
  EXPECT_EQ(base.airfieldTarget, 0);
}

}  // namespace
