/*
 * Follows a task force through the location table: it takes a row, docks at a base, and gives the
 * row up when purged or disbanded. The tests start from the same small world, with base 300 for
 * side 0 and base 800 for side 1, and set table fields by hand to reach the case they want.
 * Results land in shared tables, so locations, ships, leaders and map icons are read back as well
 * as return values. New forces take rows from 7001 up for side 0 and from 8001 up for side 1.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/selection.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_forces.h"

namespace {

class TaskForcesTest : public ::testing::Test {
 protected:
  // The tables are global, so the reset comes first to keep rows of one test out of the next. The
  // last number of classes 2 to 4 is the capacity that the disbanding test adds up.
  void SetUp() override {
    ResetWorld();
    DefineShipClass(1, SHIP_DD, 20, 35);
    DefineShipClass(2, SHIP_AK, 10, 12, 6000, 1000, 2000);
    DefineShipClass(3, SHIP_AO, 10, 12, 6000, 1000, 900);
    DefineShipClass(4, SHIP_AP, 10, 12, 6000, 1000, 800);
    PlaceBase(300, 10, 10, 0, 5, 3);
    PlaceBase(800, 40, 40, 1, 5, 3);
  }

  // Fills the rows of side 0 from `first` to `last` with task forces in play.
  static void OccupyRows(int first, int last) {
    // Both ends are filled, so 7001 to 7999 takes 999 rows.
    for (int id = first; id <= last; ++id) {
      PlaceGroundUnit(static_cast<int16_t>(id), 30, 30, 0, LOC_TYPE_TASK_FORCE);
    }
  }
};

TEST_F(TaskForcesTest, ATaskForceFormedAtABaseIsDockedThere) {
  gLocations[300].hq = 12;
  int16_t taskForce = CreateTaskForce(300);
  ASSERT_EQ(taskForce, 7001);
  const Location& row = gLocations[taskForce];
  EXPECT_EQ(row.type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(row.side, 0);
  EXPECT_EQ(row.x, 10);
  EXPECT_EQ(row.y, 10);
  EXPECT_EQ(row.hq, 12);
  EXPECT_EQ(row.mission, 2);
  EXPECT_EQ(row.iconKind, 18);
  EXPECT_EQ(gMapIcons[taskForce].symbol, 18);
  EXPECT_EQ(gMapIcons[taskForce].hidden, 1);
  EXPECT_EQ(row.loadedSupplies, 1);
  EXPECT_EQ(row.unloadAtDestination, 1);
  EXPECT_EQ(row.escortsBombard, 1);
  EXPECT_EQ(row.linkedLocation, 300);
  EXPECT_EQ(row.homeBase, 300);
  EXPECT_EQ(gSelectedTaskForce, taskForce);
  EXPECT_EQ(CreateTaskForce(800), 8001);
}

TEST_F(TaskForcesTest, ATaskForceFormedAtSeaInheritsItsHomeBase) {
  int16_t parent = CreateTaskForce(300);
  // The parent leaves the base's hex, so the child has no base to dock at. 301 differs from the
  // base that formed the parent, so the child's home can only come from the parent's row.
  gLocations[parent].x = 15;
  gLocations[parent].homeBase = 301;
  int16_t child = CreateTaskForce(parent);
  EXPECT_EQ(gLocations[child].linkedLocation, 0);
  EXPECT_EQ(gLocations[child].homeBase, 301);
  EXPECT_EQ(gLocations[child].x, 15);
}

TEST_F(TaskForcesTest, AFullRangeGivesNoTaskForce) {
  OccupyRows(7001, 7999);
  EXPECT_EQ(CreateTaskForce(300), 0);
  EXPECT_EQ(gLocations[300].type, LOC_TYPE_BASE);
  EXPECT_EQ(CreateTaskForce(800), 8001);  // the other side's range is its own
}

TEST_F(TaskForcesTest, AReserveKeepsTheLastRowsFree) {
  // Rows 7990 to 7999 stay free, ten in all. Keeping ten leaves nothing to hand out, while keeping
  // nine lets 7990 go.
  OccupyRows(7001, 7989);
  EXPECT_EQ(CreateTaskForceWithReserve(300, 10), 0);
  EXPECT_EQ(CreateTaskForceWithReserve(300, 9), 7990);
}

TEST_F(TaskForcesTest, AReservedCreationKeepsTheRowsOrders) {
  // The row is unused but holds old values. Creation with a reserve carries the first four over,
  // clears homeX, and leaves escortsBombard at 0 where plain CreateTaskForce sets 1.
  Location& row = gLocations[7001];
  row.carrier = 9002;
  row.controlTag = 4;
  row.speedMode = 1;
  row.autoDisband = 1;
  row.homeX = 33;  // a stale pending destination never survives
  EXPECT_EQ(CreateTaskForceWithReserve(300, 0), 7001);
  EXPECT_EQ(row.carrier, 9002);
  EXPECT_EQ(row.controlTag, 4);
  EXPECT_EQ(row.speedMode, 1);
  EXPECT_EQ(row.autoDisband, 1);
  EXPECT_EQ(row.escortsBombard, 0);
  EXPECT_EQ(row.homeX, 0);
}

TEST_F(TaskForcesTest, ACreatorWithoutASideRangeGetsNothing) {
  PlaceGroundUnit(900, 10, 10, 2);
  EXPECT_EQ(CreateTaskForce(900), 0);
  EXPECT_EQ(CreateTaskForce(0), 0);
  EXPECT_EQ(CreateTaskForce(9100), 0);
}

TEST_F(TaskForcesTest, ReusingARowReleasesItsLeftoverShips) {
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1, 2});
  gLocations[taskForce].type = 0;  // the row fell empty with its ships still chained
  gShips[2].taskForceId = 0;       // ...and one listed ship already lies elsewhere
  gShips[2].baseId = 300;

  // The same row is handed out again, so its old chain has to be cut. Ship 1 still names the row
  // and is released from it; ship 2 names base 300 and is left alone, though the chain lists it.
  EXPECT_EQ(CreateTaskForce(300), taskForce);
  EXPECT_EQ(gShips[1].arrivalTurn, 2);
  EXPECT_EQ(gShips[1].taskForceId, 0);
  EXPECT_EQ(gShips[1].baseId, 0);
  EXPECT_EQ(gShips[2].arrivalTurn, 0);
  EXPECT_EQ(gShips[2].baseId, 300);
  EXPECT_EQ(gLocations[taskForce].firstShip, 0);
}

TEST_F(TaskForcesTest, PurgeDissolvesTaskForcesWithoutTheirOwnShips) {
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  int16_t kept = FormTaskForce(300, {1});
  int16_t emptied = FormTaskForce(300, {2});
  gShips[2].taskForceId = kept;  // its chain lists a ship of another force
  AddShip(3, 1, 0);
  gShips[3].taskForceId = emptied;  // a ship that points at it but lies in no chain
  AddShip(4, 1, 300);
  const int16_t alsoEmptied = FormTaskForce(300, {4});
  gShips[4].taskForceId = kept;
  AddShip(5, 1, 0);
  gShips[5].taskForceId = alsoEmptied;
  gSelectedTaskForce = emptied;
  gAiActingSide = 0;

  // A force survives by a chained ship that also names it as its force. The two emptied ones list
  // only ships 2 and 4, which now name kept. Ships 3 and 5 are in no chain, so releasing them
  // takes more than a walk along one. The selection has to move to a force that remains.
  PurgeEmptyTaskForces();

  EXPECT_EQ(gLocations[kept].type, LOC_TYPE_TASK_FORCE);
  const Location& row = gLocations[emptied];
  EXPECT_EQ(row.type, 0);
  EXPECT_EQ(row.side, 2);
  EXPECT_EQ(row.x, 0);
  EXPECT_EQ(gMapIcons[emptied].side, 2);
  EXPECT_EQ(gMapIcons[emptied].hidden, 1);
  EXPECT_EQ(gShips[3].taskForceId, 0);
  EXPECT_EQ(gShips[3].arrivalTurn, 2);
  EXPECT_EQ(gLocations[alsoEmptied].type, 0);
  EXPECT_EQ(gShips[5].taskForceId, 0);
  EXPECT_EQ(gShips[5].arrivalTurn, 2);
  EXPECT_EQ(gShips[2].taskForceId, kept);
  EXPECT_EQ(gShips[4].taskForceId, kept);
  EXPECT_EQ(gSelectedTaskForce, kept);
}

TEST_F(TaskForcesTest, PurgeRemovesStrayTaskForceRecordsAmongUnits) {
  PlaceGroundUnit(950, 12, 12, 0, LOC_TYPE_TASK_FORCE);
  PurgeEmptyTaskForces();
  EXPECT_EQ(gLocations[950].type, 0);
  EXPECT_EQ(gLocations[950].side, 2);
}

TEST_F(TaskForcesTest, DockingPrefersTheSelectedBase) {
  PlaceBase(301, 10, 10, 0, 1, 0);
  PlaceBase(302, 10, 10, 0, 0, 4);  // no port
  int16_t taskForce = CreateTaskForce(300);
  gLocations[taskForce].linkedLocation = 0;
  gLocations[taskForce].replenishTarget = 8123;

  // Bases 300, 301 and 302 share the hex. Without a usable selection 300 wins, as the next case
  // shows, so 301 proves that the selection counts.
  gSelectedBase = 301;
  EXPECT_TRUE(SetTaskForceDockingBase(taskForce));
  EXPECT_EQ(gLocations[taskForce].linkedLocation, 301);
  EXPECT_EQ(gLocations[taskForce].replenishTarget, 0);

  gSelectedBase = 302;  // cannot dock: the first port in the hex is taken
  EXPECT_TRUE(SetTaskForceDockingBase(taskForce));
  EXPECT_EQ(gLocations[taskForce].linkedLocation, 300);

  gLocations[taskForce].x = 11;
  EXPECT_FALSE(SetTaskForceDockingBase(taskForce));
  EXPECT_EQ(gLocations[taskForce].linkedLocation, 0);
}

TEST_F(TaskForcesTest, DisbandingReturnsShipsToPortAndTalliesThem) {
  AddShip(1, 1, 300);
  AddShip(2, 2, 300);
  AddShip(3, 3, 300);
  AddShip(4, 4, 300);
  int16_t taskForce = FormTaskForce(300, {1, 2, 3, 4});
  gShips[1].dutyCode = 5;
  gLocations[300].shipCount = 0;
  gLeaders[40].locationId = taskForce;
  gLeaders[40].shipId = 1;
  gLocations[taskForce].leader = 40;

  ASSERT_TRUE(DisbandTaskForce(taskForce));

  const Location& row = gLocations[taskForce];
  EXPECT_EQ(row.type, 0);
  EXPECT_EQ(row.x, 0);
  EXPECT_EQ(row.leader, 0);
  EXPECT_EQ(gLeaders[40].locationId, 0);
  EXPECT_EQ(gLeaders[40].shipId, 0);
  for (int16_t ship = 1; ship <= 4; ++ship) {
    EXPECT_EQ(gShips[ship].baseId, 300) << ship;
    EXPECT_EQ(gShips[ship].taskForceId, 0) << ship;
  }
  EXPECT_EQ(gShips[1].dutyCode, 0);
  const Location& base = gLocations[300];
  EXPECT_EQ(base.shipCount, 4);
  // The AK adds 2000 and the AP 800, while the AO's 900 is left out and it counts as a tanker
  // instead. For troop lift the AK gives a quarter, 500, and the AP its full 800, so 1300.
  EXPECT_EQ(base.cargoCapacity, 2000 + 800);
  EXPECT_EQ(base.portCargoCapacity, 2000);
  EXPECT_EQ(base.portTroopLift, 2000 / 4 + 800);
  EXPECT_EQ(base.portTankers, 1);
}

TEST_F(TaskForcesTest, CargoAboardIsUnloadedBeforeDisbanding) {
  AddShip(1, 4, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  // Troops aboard make the call return false, yet it still changes the orders to unload. The force
  // keeps its row and its ship.
  gLocations[taskForce].troopsAboard = 120;
  EXPECT_FALSE(DisbandTaskForce(taskForce));
  EXPECT_EQ(gLocations[taskForce].carrier, LOAD_ORDER_UNLOAD);
  EXPECT_EQ(gLocations[taskForce].type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(gShips[1].taskForceId, taskForce);
}

TEST_F(TaskForcesTest, OnlyASmallPortOrEnemyBaseOnTheOpeningDayTakesAForce) {
  PlaceBase(301, 20, 20, 0, 2, 3);
  AddShip(1, 1, 301);
  int16_t taskForce = FormTaskForce(301, {1});
  EXPECT_FALSE(DisbandTaskForceAtBase(taskForce, 301));

  gLocations[taskForce].mission = 8;
  gCampaignState.turn = 0;
  EXPECT_FALSE(DisbandTaskForceAtBase(taskForce, 301));

  // The turn is still 0 and the port is the same, so the change of mission alone turns the refusal
  // into a yes.
  gLocations[taskForce].mission = 5;
  EXPECT_TRUE(DisbandTaskForceAtBase(taskForce, 301));
  EXPECT_EQ(gShips[1].baseId, 301);
}

TEST_F(TaskForcesTest, TheDisbandFilterSparesOtherTaskForces) {
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  gLocations[taskForce].controlTag = 3;
  // The filter is compared with controlTag: 5 refuses this force of tag 3, and 3 lets it through.
  gDisbandFilter = 5;
  EXPECT_FALSE(DisbandTaskForce(taskForce));
  gDisbandFilter = 3;
  EXPECT_TRUE(DisbandTaskForce(taskForce));
}

}  // namespace
