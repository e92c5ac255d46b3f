/*
 * Exercises the orders one ground unit hands to the others in its hex: marching along, following,
 * cancelling moves, copying the combat mode and copying an attack. The fixture crowds one hex with
 * companions, some of which differ from the plain ones in a single respect, so a result shows
 * which difference kept a unit out. Tests adjust a field or two, give the order through unit 1000
 * and read the records back from gLocations. The last test stands apart and checks which units
 * count as immobile.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/device.h"
#include "world/flood_fills.h"
#include "world/ground_group_orders.h"
#include "world/location.h"

namespace {

// Unit 1000 gives the orders; the others share its hex unless said.
class GroundGroupOrdersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    Location& leader = PlaceGroundUnit(1000, 30, 30, 0);
    leader.destination = 300;
    leader.destX = 34;
    leader.destY = 30;
    leader.stance = 2;
    leader.pursuit = 1;
    leader.target = 6;
    // The values are all nonzero so that a reset to 0 shows, and an untouched record can be
    // recognised by its 3, 77, 40 or 60.
    for (int16_t id : {1001, 1002, 1003, 1004, 1005, 1006}) {
      Location& row = PlaceGroundUnit(id, 30, 30, 0);
      row.stance = 3;
      row.pursuit = 1;
      row.moveGroup = 77;
      row.movePoints = 40;
      row.readiness = 60;
    }
    gLocations[1002].unitType = 115;       // a fortress
    gLocations[1003].fragmentOf = 1001;    // attached
    gLocations[1004].type = 5;             // not a marching type
    gLocations[1005].side = 1;             // the other side's
    PlaceGroundUnit(1007, 31, 30, 0);      // next door
    gLocations[1007].stance = 3;
    // Differs from the 0 that a march east has to set, so the heading check cannot pass by
    // accident.
    gLocations[1001].heading = 5;
    HexMapBuilder().LandRect(20, 20, 40, 40).BuildInto(gHexMap);
    // The fill spreads over gHexMap, so the land must be in place first. It starts at the leader's
    // destination.
    FloodFillMoveCosts(34, 30, 300, 0, 0);
  }
};

TEST_F(GroundGroupOrdersTest, MarchingTakesOnlyTheFreeMobileUnitsOfTheSideAlong) {
  MarchAllWithUnit(1000);
  const Location& marcher = gLocations[1001];
  EXPECT_EQ(marcher.destination, 300);
  EXPECT_EQ(marcher.destX, 34);
  EXPECT_EQ(marcher.stance, 0);
  EXPECT_EQ(marcher.pursuit, 0);
  EXPECT_EQ(marcher.moveGroup, 0);
  EXPECT_EQ(marcher.movePoints, 0);
  EXPECT_EQ(marcher.heading, 0) << "east, along the fill from the destination";
  EXPECT_EQ(gLocations[1006].destination, 300);
  for (int16_t id : {1002, 1003, 1004, 1005, 1007}) EXPECT_NE(gLocations[id].destination, 300) << id;

  gLocations[1000].fragmentOf = 1006;  // an attached unit leads no one
  // A fresh destination makes a second march visible: the marcher would go from 300 to 301.
  gLocations[1000].destination = 301;
  MarchAllWithUnit(1000);
  EXPECT_EQ(marcher.destination, 300);
}

TEST_F(GroundGroupOrdersTest, FollowersKeepTheirProgressWhileTheirDestinationStands) {
  // Only 1001 already has the leader's destination, so one order shows both outcomes: 40 points
  // kept here, 0 for 1006.
  gLocations[1001].destination = 300;
  gLocations[1001].destX = 34;
  gLocations[1001].destY = 30;
  FollowUnitWithAll(1000);
  EXPECT_EQ(gLocations[1001].moveGroup, 1000);
  EXPECT_EQ(gLocations[1001].movePoints, 40);
  EXPECT_EQ(gLocations[1006].moveGroup, 1000);
  EXPECT_EQ(gLocations[1006].movePoints, 0) << "its destination changed";
  EXPECT_EQ(gLocations[1006].stance, 0);
}

TEST_F(GroundGroupOrdersTest, CancellingStopsEveryUnitOfTheSideInTheHex) {
  // Gives the fortress something to cancel. Unlike a march, cancelling also reaches the fortress,
  // the attached unit and the type 5 unit.
  gLocations[1002].destination = 300;
  CancelMovesAtPlace(1000);
  for (int16_t id : {1001, 1002, 1003, 1004, 1006}) {
    EXPECT_EQ(gLocations[id].stance, 0) << id;
    EXPECT_EQ(gLocations[id].destination, 0) << id;
    EXPECT_EQ(gLocations[id].moveGroup, 0) << id;
    EXPECT_EQ(gLocations[id].pursuit, 0) << id;
  }
  EXPECT_EQ(gLocations[1005].stance, 3);
  EXPECT_EQ(gLocations[1007].stance, 3);
  EXPECT_EQ(gLocations[1000].stance, 2) << "the unit itself keeps its orders";
}

TEST_F(GroundGroupOrdersTest, TheAttackModeGoesToTheMobileUnitsAndRestartsReadinessOnAChange) {
  gLocations[1006].target = 6;
  CopyCombatModeToAll(1000);
  EXPECT_EQ(gLocations[1001].target, 6);
  EXPECT_EQ(gLocations[1001].readiness, 0);
  EXPECT_EQ(gLocations[1006].readiness, 60) << "already in that mode";
  EXPECT_NE(gLocations[1002].target, 6) << "a fortress stays as it is";
  EXPECT_NE(gLocations[1005].target, 6);
}

TEST_F(GroundGroupOrdersTest, AnAttackOrderNeedsAnEnemyInTheHex) {
  CopyAttackOrderToAll(1000);
  EXPECT_EQ(gLocations[1001].stance, 3);
  EXPECT_EQ(gLocations[1001].moveGroup, 77);
}

TEST(UnitImmobileTest, FortressesAndFixedInstallationsCannotMove) {
  ResetWorld();
  PlaceGroundUnit(1000, 30, 30, 0);
  EXPECT_FALSE(IsUnitImmobile(1000));
  DefineDevice(40, 1, 9999);
  SetUnitElements(1000, 15, 40, 2, 0);
  EXPECT_FALSE(IsUnitImmobile(1000)) << "slots from 15 on are not looked at";
  SetUnitElements(1000, 14, 40, 2, 0);
  EXPECT_TRUE(IsUnitImmobile(1000));
  // Slot 14 is emptied so that the next result rests on the unit type alone; slot 15 is still
  // filled but does not count.
  gLocations[1000].devices[14] = 0;
  gLocations[1000].unitType = 115;
  EXPECT_TRUE(IsUnitImmobile(1000));
}

}  // namespace
