/*
 * Checks the lookups over the world tables: which location ids are in play, how dates become month
 * indexes, how far apart places lie, and where a task force's route takes it next. The tests fill
 * the global tables through the world builder, alter a few fields and then ask the query, so the
 * fixture resets the world before each test. The validity check also writes: it can clear an empty
 * row or place an icon.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "turn/task_force_routes.h"
#include "world/campaign_state.h"
#include "world/hex_map.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

class WorldQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
};

TEST_F(WorldQueriesTest, IdsOutsideTheTableAreNeverValid) {
  EXPECT_FALSE(IsLocationValid(9000));
  EXPECT_FALSE(IsLocationValid(-1));
  EXPECT_FALSE(IsLocationValid(32767));
}

TEST_F(WorldQueriesTest, AnEmptyTaskForceRowIsClearedAndNotValid) {
  // Placed at (20, 20) first, so that the zeros expected below show a clearing and not what the
  // reset left.
  Location& row = PlaceGroundUnit(7500, 20, 20, 0);
  row.type = 0;
  row.slotX = 100;
  row.slotY = 120;
  gMapIcons[7500].slotX = 100;
  gMapIcons[7500].slotY = 120;

  EXPECT_FALSE(IsLocationValid(7500));
  EXPECT_EQ(row.x, 0);
  EXPECT_EQ(row.y, 0);
  EXPECT_EQ(row.slotX, 0);
  EXPECT_EQ(row.slotY, 0);
  EXPECT_EQ(gMapIcons[7500].slotX, 0);
  EXPECT_EQ(gMapIcons[7500].slotY, 0);
}

TEST_F(WorldQueriesTest, LocationsOutOfPlayAreNotValid) {
  PlaceBase(300, 0, 10, 0);  // x 0: off the map even inside the window
  PlaceBase(301, 10, 10, 0).arrivalTurn = 3;
  PlaceGroundUnit(900, 10, 10, 0).carryingShip = 5;
  PlaceBase(302, 40, 10, 0);
  gCampaignState.mapBottomRight[0] = 30;  // a scenario on part of the map

  EXPECT_FALSE(IsLocationValid(300));
  EXPECT_FALSE(IsLocationValid(301));
  EXPECT_FALSE(IsLocationValid(900));
  EXPECT_FALSE(IsLocationValid(302));
}

TEST_F(WorldQueriesTest, ALocationEnteringTheMapGetsItsIconSlot) {
  Location& base = PlaceBase(300, 5, 4, 0);
  // Unlike the 5 in the test above, -1 does not count as being carried: the row stays valid and
  // the field goes back to 0.
  base.carryingShip = -1;

  ASSERT_TRUE(IsLocationValid(300));
  // Hex (5, 4) starts at map pixel (210, 152); the icon sits half a cell in.
  EXPECT_EQ(base.slotX, 231);
  // With cells of 42 by 38 pixels, 5 * 42 + 21 = 231 and 4 * 38 + 19 = 171.
  EXPECT_EQ(base.slotY, 171);
  EXPECT_EQ(gMapIcons[300].slotX, 231);
  EXPECT_EQ(gMapIcons[300].slotY, 171);
  EXPECT_EQ(base.carryingShip, 0);

  // Once placed, the slot is kept as it is.
  base.slotX = 500;
  gMapIcons[300].slotX = 500;
  EXPECT_TRUE(IsLocationValid(300));
  EXPECT_EQ(base.slotX, 500);
}

TEST_F(WorldQueriesTest, MonthIndexCountsFromDecember1941) {
  struct Case {
    int16_t month, year, index;
  };
  // The index is (year - 41) * 12 + month - 12, so 5/43 gives 24 + 5 - 12 = 17.
  for (Case c : {Case{12, 41, 0}, Case{1, 42, 1}, Case{5, 43, 17}, Case{8, 45, 44}}) {
    SetCampaignDate(c.month, c.year);
    EXPECT_EQ(GetMonthIndex(), c.index) << c.month << "/" << c.year;
  }
}

TEST_F(WorldQueriesTest, DistancesAreHexSteps) {
  PlaceBase(300, 10, 10, 0);
  PlaceBase(301, 13, 10, 0);
  PlaceBase(302, 10, 12, 1);
  EXPECT_EQ(LocationDistance(300, 301), 3);
  EXPECT_EQ(LocationDistance(300, 302), 2);
  EXPECT_EQ(LocationDistance(302, 300), 2);
  // Going two rows down also gains one column, which leaves one sideways step: 2 + 1 = 3.
  EXPECT_EQ(HexDistanceXY(0, 0, 2, 2), 3);
  EXPECT_EQ(LocationDistance(300, 9100), 9999);
}

TEST_F(WorldQueriesTest, RouteLengthIsZeroInOneHexAndNoneFromInland) {
  HexMapBuilder().LandRect(10, 10, 14, 14).BuildInto(gHexMap);
  PlaceBase(300, 12, 12, 0);  // land on every side
  PlaceBase(301, 12, 12, 0);
  PlaceBase(302, 30, 30, 0);  // open sea

  EXPECT_EQ(LocationRouteLength(300, 301), 0);
  // Base 300 has no sea hex beside it, so a route can neither start nor end there. Two places in
  // one hex need no route, hence the 0 above.
  EXPECT_EQ(LocationRouteLength(300, 302), 9999);
  EXPECT_EQ(LocationRouteLength(302, 300), 9999);
}

TEST_F(WorldQueriesTest, ResettingAShipsSpeedsResetsItsTaskForce) {
  DefineShipClass(1, SHIP_DD, 20, 35);
  PlaceBase(300, 10, 10, 0);
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  gShips[1].cruiseSpeedCache = 20;
  gShips[1].maxSpeedCache = 35;
  gLocations[taskForce].cruiseSpeedCache = 20;
  gLocations[taskForce].maxSpeedCache = 35;

  ResetShipSpeedCache(1);

  EXPECT_EQ(gShips[1].cruiseSpeedCache, 0);
  EXPECT_EQ(gShips[1].maxSpeedCache, 0);
  EXPECT_EQ(gLocations[taskForce].cruiseSpeedCache, 0);
  EXPECT_EQ(gLocations[taskForce].maxSpeedCache, 0);
}

class TaskForceRouteTest : public WorldQueriesTest {
 protected:
  void SetUp() override {
    // Must come first, because it resets the tables that the lines below fill.
    WorldQueriesTest::SetUp();
    DefineShipClass(1, SHIP_DD, 10, 30);  // 120 units a pulse: two hexes
    PlaceBase(300, 10, 10, 0);
    PlaceBase(301, 20, 10, 0);
    AddShip(1, 1, 300);
    taskForce = FormTaskForce(300, {1});
    // A route of ten points from (10, 10) east to (19, 10): point 0 is the end.
    TaskForceRoute& route = *FindTaskForceRoute(taskForce);
    route.pointCount = 10;
    // The index falls as the force advances: it stands at point 9, and two hexes a pulse take two
    // off.
    for (int i = 0; i < 10; ++i) route.points[i] = {19 - i, 10};
    PlaceGroundUnit(900, 10, 10, 0);  // the place asking
  }
  int16_t taskForce = 0;
};

TEST_F(TaskForceRouteTest, NextStopLiesTwoPulsesAheadOrAtTheRouteTarget) {
  // Two pulses of two hexes: point 10 - 4 = 6, at (13, 10).
  EXPECT_EQ(GetDistanceToTaskForceNextStop(900, taskForce), 3);
  gLocations[taskForce].routeTarget = 8;  // it stops short, at (11, 10)
  // Point 8 is reached before point 6, so the target cuts the look-ahead short: 11 - 10 = 1.
  EXPECT_EQ(GetDistanceToTaskForceNextStop(900, taskForce), 1);
}

TEST_F(TaskForceRouteTest, MovingAwayWhenHeadingHomeOrTheNextStopIsFarther) {
  gLocations[taskForce].destination = 301;
  EXPECT_TRUE(IsTaskForceMovingAway(taskForce, 900));  // next stop (11, 10) is farther
  gLocations[900].x = 18;
  // Seen from x 18 the force at x 10 is 8 hexes off, and its eastward route brings it nearer.
  EXPECT_FALSE(IsTaskForceMovingAway(taskForce, 900));
  gLocations[taskForce].destination = gLocations[taskForce].homeBase;
  // The positions are those of the check before; being bound for the home base is enough by
  // itself.
  EXPECT_TRUE(IsTaskForceMovingAway(taskForce, 900));
}

}  // namespace
