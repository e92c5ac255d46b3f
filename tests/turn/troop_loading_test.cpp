/*
 * Checks how a ground unit moves from the quay into the ships of a docked task force.
 * LoadUnitOnTaskForce starts from the orders that link unit and force, while SplitUnitForLoading
 * is also called directly, either with the unit itself or with a fragment already aboard that
 * fills up from its parent ashore. The tests work on the global tables of locations and ships, so
 * the world is reset before each one and the order of the setup calls matters. Some tests set the
 * turn to 1, where boarding charges no pulse time, so that ship room or the share per ship decides
 * the result.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_loading.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/device_codes.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

constexpr int16_t BASE = 300;
constexpr int16_t UNIT = 900;
constexpr int16_t SQUAD = 10;
constexpr int16_t TRUCK = 11;
constexpr int16_t TORPEDO = 12;
constexpr int16_t TRANSPORT_CLASS = 1;

class TroopLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gCampaignState.turn = 5;
    PlaceBase(BASE, 10, 10, 0, 1, 3);
    // The last argument is the load of one item: 40 squads make 120 load units. On a transport a
    // truck counts three times its 10, so one truck takes 30.
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(TRUCK, DEVICE_TYPE_VEHICLE, 10);
    DefineDevice(TORPEDO, DEVICE_TYPE_TORPEDO, 5);
    DefineShipClass(TRANSPORT_CLASS, SHIP_AP, 12, 15, 6000, 1000, 5000);
  }

  // Expects the ships to stand at BASE already, so AddShip comes first. The capacity is set by
  // hand to 5000 whatever the ships are; a test that needs less room gets it from a smaller ship
  // class.
  int16_t DockedForce(std::initializer_list<int16_t> ships) {
    int16_t taskForce = FormTaskForce(BASE, ships);
    Location& force = gLocations[taskForce];
    force.linkedLocation = BASE;
    force.cargoCapacity = 5000;
    return taskForce;
  }

  // The tests keep squads in element 1 and trucks in element 0. Disabled squads are not in this
  // figure, as they are counted apart in disabledCounts.
  static int32_t Squads(int16_t unit) { return gLocations[unit].deviceCounts[1]; }

  // A new fragment of UNIT aboard the ship, which carries `load` so far.
  static int16_t FragmentAboard(int16_t ship, uint16_t load = 1) {
    // UNIT must be placed before this runs, because the new fragment takes its type and morale
    // from it. Ship and fragment then have to point at each other, through cargoUnit and
    // carryingShip.
    const int16_t fragment = FindFreeUnitSlot();
    CreateGroundUnit(fragment, UNIT);
    gLocations[fragment].carryingShip = ship;
    gShips[ship].cargoUnit = fragment;
    gShips[ship].cargoLoad = load;
    return fragment;
  }
};

TEST_F(TroopLoadingTest, RefusedUnitsAndFullTaskForcesLoseTheirOrders) {
  AddShip(1, TRANSPORT_CLASS, BASE);
  int16_t taskForce = DockedForce({1});
  struct Case {
    int16_t type;
    int16_t hq;
    int32_t cargoLoad;
    uint8_t mission;
    bool refused;
  };
  // A unit with an hq of 100 and a base are refused even with an empty force. A load of 5000
  // equals the force's capacity and refuses the third unit, but the same full force on a fast
  // transport mission does not make the fourth lose its orders.
  for (Case c : {Case{LOC_TYPE_INFANTRY, 100, 0, 0, true}, Case{LOC_TYPE_BASE, 0, 0, 0, true},
                 Case{LOC_TYPE_INFANTRY, 0, 5000, 0, true},
                 Case{LOC_TYPE_INFANTRY, 0, 5000, TF_MISSION_FAST_TRANSPORT, false}}) {
    Location& unit = PlaceGroundUnit(UNIT, 10, 10, 0, c.type);
    SetUnitElements(UNIT, 1, SQUAD, 1000);
    // The orders are written again in each round, since a refusal in the round before has cleared
    // unit.carrier.
    unit.hq = c.hq;
    unit.carrier = taskForce;
    Location& force = gLocations[taskForce];
    force.carrier = UNIT;
    force.cargoLoad = c.cargoLoad;
    force.mission = c.mission;
    LoadUnitOnTaskForce(taskForce, UNIT);
    EXPECT_EQ(unit.carrier == 0, c.refused) << c.type << " / " << c.hq;
  }
}

TEST_F(TroopLoadingTest, AUnitThatFitsBoardsAsItselfAndLeavesItsSuppliesAshore) {
  AddShip(1, TRANSPORT_CLASS, BASE);
  int16_t taskForce = DockedForce({1});
  Location& unit = PlaceGroundUnit(UNIT, 10, 10, 0);
  SetUnitElements(UNIT, 1, SQUAD, 40);
  unit.supply = 75;

  // The 40 squads need 120 load units, within both the 200 passed in and the ship's room, so no
  // fragment is needed and the result is true. On turn 5 the same 120 is also charged to
  // tenderLoad.
  EXPECT_TRUE(SplitUnitForLoading(1, UNIT, 200));

  EXPECT_EQ(unit.carryingShip, 1);
  EXPECT_EQ(gShips[1].cargoUnit, UNIT);
  EXPECT_EQ(unit.x, 0);
  EXPECT_EQ(unit.supply, 0);
  EXPECT_EQ(gLocations[BASE].supply, 75);
  EXPECT_EQ(gShips[1].cargoLoad, 120);
  EXPECT_EQ(gShips[1].tenderLoad, 120);
  EXPECT_EQ(gLocations[taskForce].cargoLoad, 120);
  EXPECT_EQ(Squads(UNIT), 40);
}

TEST_F(TroopLoadingTest, AnEmptiedUnitAshoreTakesOverItsFragmentAtSea) {
  gCampaignState.turn = 1;  // no port limit and no pulse time charged
  AddShip(1, TRANSPORT_CLASS, BASE);
  int16_t taskForce = DockedForce({1});
  Location& unit = PlaceGroundUnit(UNIT, 10, 10, 0);
  SetUnitElements(UNIT, 0, TRUCK, 5);
  SetUnitElements(UNIT, 1, SQUAD, 60, 2);
  unit.carrier = taskForce;

  LoadUnitOnTaskForce(taskForce, UNIT);

  EXPECT_EQ(gShips[1].cargoUnit, UNIT);
  EXPECT_EQ(unit.carryingShip, 1);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[0], 5);
  EXPECT_EQ(Squads(UNIT), 60);
  EXPECT_EQ(gLocations[UNIT].disabledCounts[1], 2);
  EXPECT_EQ(gShips[1].tenderLoad, 0);
  // The fragment that carried the unit across is free again.
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_FREE_UNIT_ID + 5; ++id) {
    EXPECT_EQ(gLocations[id].type, 0) << id;
  }
}

TEST_F(TroopLoadingTest, LightItemsBoardFirstAndHeavyOnesWaitTheirPass) {
  gCampaignState.turn = 1;
  DefineShipClass(2, SHIP_AP, 12, 15, 6000, 1000, 200);
  AddShip(1, 2, BASE);
  DockedForce({1});
  PlaceGroundUnit(UNIT, 10, 10, 0);
  SetUnitElements(UNIT, 0, TRUCK, 5);  // cargo factor 3 on a transport: from the ninth pass
  SetUnitElements(UNIT, 1, SQUAD, 100);
  int16_t fragment = FragmentAboard(1);

  EXPECT_FALSE(SplitUnitForLoading(1, fragment, 200));

  // Eight passes of seven squads fill 168 of the 200 units; the ninth takes a truck.
  const Location& aboard = gLocations[fragment];
  EXPECT_EQ(aboard.deviceCounts[1], 56);
  EXPECT_EQ(aboard.deviceCounts[0], 1);
  // The load of 1 that the fragment started with is not in the total. 168 + 30 = 198 leaves 2
  // units, too few for a squad of 3, so the rest stays ashore and the call returns false.
  EXPECT_EQ(gShips[1].cargoLoad, 56 * 3 + 30);
  EXPECT_EQ(Squads(UNIT), 44);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[0], 4);
}

TEST_F(TroopLoadingTest, PassesThatBoardNothingAreWaitedOutUntilHeavyAndDisabledItemsMayBoard) {
  gCampaignState.turn = 1;
  DefineShipClass(2, SHIP_AP, 12, 15, 6000, 1000, 200);
  AddShip(1, 2, BASE);
  DockedForce({1});
  PlaceGroundUnit(UNIT, 10, 10, 0);
  SetUnitElements(UNIT, 0, TRUCK, 3);  // from the ninth pass, one a pass
  SetUnitElements(UNIT, 1, SQUAD, 7, 2);  // seven board at once, the disabled two from pass 100
  int16_t fragment = FragmentAboard(1);

  SplitUnitForLoading(1, fragment, 200);

  // All of it boards by pass 101, so the emptied unit takes its fragment's place aboard.
  const Location& unit = gLocations[UNIT];
  EXPECT_EQ(unit.carryingShip, 1);
  EXPECT_EQ(unit.deviceCounts[0], 3);
  EXPECT_EQ(Squads(UNIT), 7);
  EXPECT_EQ(unit.disabledCounts[1], 2);
  // Two disabled squads weigh as much as one ready squad, hence 7 + 1. The total is 90 + 24 = 114,
  // well below the 200 units of room, so only the passes decide when each item boards.
  EXPECT_EQ(gShips[1].cargoLoad, 3 * 30 + (7 + 1) * 3);
}

TEST_F(TroopLoadingTest, TwoAssignedShipsEachTakeTheirShare) {
  gCampaignState.turn = 1;
  AddShip(1, TRANSPORT_CLASS, BASE);
  AddShip(2, TRANSPORT_CLASS, BASE);
  int16_t taskForce = DockedForce({1, 2});
  PlaceGroundUnit(UNIT, 10, 10, 0);
  SetUnitElements(UNIT, 1, SQUAD, 1000);
  for (int16_t ship : {1, 2}) FragmentAboard(ship);
  // Both ships still count as empty although each has a fragment aboard with a load of 1.
  EXPECT_EQ(CountEmptyShipsAssignedToUnit(taskForce, UNIT), 2);

  SplitUnitForLoading(1, gShips[1].cargoUnit, 200);

  // Half of the 1000 squads weigh 1500, far less than the ship's 5000, so it is the split between
  // two ships that stops the loading here.
  EXPECT_EQ(gLocations[gShips[1].cargoUnit].deviceCounts[1], 500);
  EXPECT_EQ(Squads(UNIT), 500);
}

TEST_F(TroopLoadingTest, RoomIsKeptForThePartOfTheUnitStillAshore) {
  DefineShipClass(2, SHIP_AP, 12, 15, 6000, 1000, 1000);
  AddShip(1, 2, BASE);
  int16_t taskForce = DockedForce({1});
  Location& parent = PlaceGroundUnit(UNIT, 10, 10, 0);
  SetUnitElements(UNIT, 1, SQUAD, 100);  // 300 load units on a transport
  parent.carrier = taskForce;
  FragmentAboard(1, 200);
  // The 100 squads ashore are bound for this force, so their 300 units are held back as well: 500
  // remain.
  EXPECT_EQ(GetShipFreeTroopCapacity(1), 1000 - 200 - 300);

  // The parent has marched off; a detachment of it still waits on the quay.
  parent.x = 50;
  int16_t waiting = FindFreeUnitSlot();
  CreateGroundUnit(waiting, UNIT);
  Location& detachment = gLocations[waiting];
  detachment.x = 10;
  detachment.y = 10;
  detachment.carrier = taskForce;
  SetUnitElements(waiting, 1, SQUAD, 50);
  EXPECT_EQ(FindFragmentBoundForTaskForce(UNIT, taskForce), waiting);
  EXPECT_EQ(GetShipFreeTroopCapacity(1), 1000 - 200 - 150);
}

TEST_F(TroopLoadingTest, FragmentsOfOneParentReuseTheLowestFreeNumber) {
  PlaceGroundUnit(UNIT, 10, 10, 0);
  for (int16_t number : {1, 3}) {
    int16_t fragment = FindFreeUnitSlot();
    CreateGroundUnit(fragment, UNIT);
    // The second fragment is given 2 and then renumbered 3, which opens the gap that
    // NextFragmentNumber has to find.
    EXPECT_EQ(gLocations[fragment].fragmentNumber, number == 1 ? 1 : 2);
    gLocations[fragment].fragmentNumber = number;
  }
  EXPECT_EQ(NextFragmentNumber(UNIT), 2);
  // A fragment of a fragment belongs to the same parent.
  int16_t fragment = FindFreeUnitSlot();
  CreateGroundUnit(fragment, FIRST_FREE_UNIT_ID);
  EXPECT_EQ(gLocations[fragment].fragmentOf, UNIT);
  EXPECT_EQ(gLocations[fragment].fragmentNumber, 2);
}

TEST_F(TroopLoadingTest, AReusedSlotKeepsNothingOfItsLastUnit) {
  PlaceGroundUnit(UNIT, 10, 10, 0).morale = 70;
  // The slot's type stays 0, so FindFreeUnitSlot still hands it out despite the leftovers written
  // here.
  Location& stale = gLocations[FIRST_FREE_UNIT_ID];
  stale.carrier = 8123;
  stale.supply = 400;
  stale.deviceCounts[3] = 9;
  int16_t fragment = FindFreeUnitSlot();
  ASSERT_EQ(fragment, FIRST_FREE_UNIT_ID);
  CreateGroundUnit(fragment, UNIT);
  EXPECT_EQ(stale.carrier, 0);
  EXPECT_EQ(stale.supply, 0);
  EXPECT_EQ(stale.deviceCounts[3], 0);
  EXPECT_EQ(stale.morale, 70);
  EXPECT_EQ(stale.type, LOC_TYPE_INFANTRY);
}

TEST_F(TroopLoadingTest, ASubmarineTransportKeepsOneTorpedoPerTube) {
  gCampaignState.turn = 1;
  DefineShipClass(2, SHIP_SS, 10, 18, 6000, 1000, 30);
  AddShip(1, 2, BASE);
  gShips[1].devices[0] = TORPEDO;
  // Four tubes with three torpedoes each: loading troops brings ammo down to 1 per tube, not to 0.
  gShips[1].deviceCounts[0] = 4;
  gShips[1].ammo[0] = 3;
  int16_t taskForce = DockedForce({1});
  gLocations[taskForce].mission = TF_MISSION_SUB_TRANSPORT;
  PlaceGroundUnit(UNIT, 10, 10, 0);
  SetUnitElements(UNIT, 1, SQUAD, 200);
  int16_t fragment = FragmentAboard(1);

  SplitUnitForLoading(1, fragment, 100);

  EXPECT_EQ(gShips[1].ammo[0], 1);
  EXPECT_EQ(gShips[1].tenderLoad, 0);
  // All 200 squads would need 600 units, so half of them stay ashore. The 100 passed in does not
  // limit the 300 boarded, as turn 1 charges no time.
  EXPECT_EQ(gLocations[fragment].deviceCounts[1], 100);  // 300 load units of room
}

}  // namespace
