/*
 * Tests how an air group boards a task force's cargo ship as crated planes. Each test builds a
 * one-ship force at base 300 and a group of five fighters ordered aboard through loadTaskForce.
 * Loading sets the group's location to 9000 plus the ship's number, while the ship records 9000
 * plus the group's number as its cargo. The tests check both ends of that link along with the
 * loads booked on ship and force.
 */
#include <gtest/gtest.h>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/carried_air_groups.h"
#include "world/ship_type_codes.h"

namespace {

constexpr int16_t BASE = 300;
constexpr int16_t CARGO_SHIP = 41;
constexpr int16_t GROUP = 5;

class AirGroupLoadingTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(BASE, 10, 10, 1, 5, 4);
    PlaceAircraftType(1, {.kind = KIND_FIGHTER});  // 12 load units crated
  }

  // A task force of one cargo ship of the capacity at the base, and a group of five
  // fighters ordered to board it.
  int16_t Setup(int16_t capacity) {
    // gtest calls SetUp by itself but not this helper, so each test runs it first with the
    // capacity it needs: 2000 leaves ample room for the group's 60 units, 100 is narrowed further
    // by the split test.
    DefineShipClass(2, SHIP_AK, 10, 12, 6000, 1000, capacity);
    AddShip(CARGO_SHIP, 2, BASE);
    int16_t taskForce = FormTaskForce(BASE, {CARGO_SHIP});
    gLocations[taskForce].cargoCapacity = capacity;
    PlaceAirGroup(GROUP, {.location = BASE});
    for (int i = 0; i < 4; ++i) AddGroupPlane(GROUP, PLANE_READY);
    AddGroupPlane(GROUP, PLANE_RESERVE);
    CountAirGroupPlanes(GROUP);
    gAirGroups[GROUP].loadTaskForce = taskForce;
    return taskForce;
  }
};

TEST_F(AirGroupLoadingTest, AGroupThatFitsBoardsWholeAndTheForceTurnsToSupplies) {
  int16_t taskForce = Setup(2000);

  EXPECT_EQ(LoadTaskForceAirGroups(taskForce, GROUP), 0);

  const AirGroup& group = gAirGroups[GROUP];
  EXPECT_EQ(group.locationId, 9000 + CARGO_SHIP);
  EXPECT_EQ(group.loadTaskForce, 0);
  EXPECT_EQ(group.damagedCount, 5);  // every plane crated
  EXPECT_EQ(gShips[CARGO_SHIP].cargoUnit, 9000 + GROUP);
  EXPECT_EQ(gShips[CARGO_SHIP].cargoLoad, 60);
  EXPECT_EQ(gShips[CARGO_SHIP].tenderLoad, 60);
  EXPECT_EQ(gLocations[taskForce].aircraftAboard, 60);
  EXPECT_EQ(gLocations[taskForce].carrier, LOAD_ORDER_SUPPLIES);
}

TEST_F(AirGroupLoadingTest, GroupsOfShoreBoundHeadquartersNeverEmbark) {
  int16_t taskForce = Setup(2000);
  gAirGroups[GROUP].hq = 2;
  LoadTaskForceAirGroups(taskForce, GROUP);
  // The refusal also clears the boarding order, so the group does not stay queued for the force.
  EXPECT_EQ(gAirGroups[GROUP].loadTaskForce, 0);
  EXPECT_EQ(gAirGroups[GROUP].locationId, BASE);
  EXPECT_EQ(gShips[CARGO_SHIP].cargoUnit, 0);
}

TEST_F(AirGroupLoadingTest, AGroupTooBigForTheRoomLeftIsSplit) {
  int16_t taskForce = Setup(100);
  AssignAirGroupsToShips(taskForce);
  ASSERT_EQ(gShips[CARGO_SHIP].cargoUnit, 9000 + GROUP);
  gShips[CARGO_SHIP].cargoLoad = 41;  // room for four crates of twelve

  // Room is 100 - 41 = 59, enough for four whole crates (48) but not for a fifth, so the call
  // reports false.
  EXPECT_FALSE(LoadShipAirGroup(CARGO_SHIP, GROUP, 10000));

  // The ship's cargo now names a new group row that holds the crated part, in place of the group
  // assigned above.
  int16_t sub = static_cast<int16_t>(gShips[CARGO_SHIP].cargoUnit - 9000);
  ASSERT_GE(sub, FIRST_FREE_GROUP_ID);
  EXPECT_EQ(gAirGroups[sub].parentGroup, GROUP);
  EXPECT_EQ(gAirGroups[sub].locationId, 9000 + CARGO_SHIP);
  EXPECT_EQ(gAirGroups[sub].damagedCount, 4);
  EXPECT_EQ(gAirGroups[GROUP].damagedCount, 1);
  EXPECT_EQ(gAirGroups[GROUP].locationId, BASE);
  EXPECT_EQ(gAirGroups[GROUP].loadTaskForce, taskForce);  // the rest waits for a ship
  EXPECT_EQ(gLocations[taskForce].aircraftAboard, 48);
  EXPECT_EQ(gShips[CARGO_SHIP].tenderLoad, 48);
}

}  // namespace
