/*
 * Checks how AbsorbAttachedUnit lets a parent unit that has lost its strength take over one of its
 * own fragments. The fixture sets up base 300 with two cargo ships and a 3-point squad device, and
 * PlaceFragment hangs fragments on unit 900. A test then makes the call and reads both records,
 * because the parent must gain the fragment's place, ship and elements while the fragment's record
 * is cleared. The last test covers the cases where nothing may be absorbed.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "turn/unit_fragments.h"
#include "world/device_codes.h"
#include "world/ship_type_codes.h"

namespace {

class UnitFragmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
    DefineShipClass(1, SHIP_AP, 10, 12, 6000, 1000, 1000);
    PlaceBase(300, 10, 10, 0);
    AddShip(1, 1, 300);
    AddShip(2, 1, 300);
  }

  // Elements are strength / 3 because the fixture's squad costs 3, so a strength of 60 gives 20
  // squads. A ship above 0 is linked from both sides, carryingShip and cargoUnit; 0 means the
  // fragment is ashore.
  static Location& PlaceFragment(int16_t id, int16_t parent, int32_t strength, int16_t ship) {
    Location& fragment = PlaceGroundUnit(id, 0, 0, 0);
    fragment.fragmentOf = parent;
    fragment.strength() = strength;
    fragment.carryingShip = ship;
    SetUnitElements(id, 0, 10, static_cast<int16_t>(strength / 3));
    if (ship > 0) gShips[ship].cargoUnit = id;
    return fragment;
  }
};

TEST_F(UnitFragmentsTest, AnEmptiedUnitTakesOverItsLargestFragmentAtSea) {
  Location& unit = PlaceGroundUnit(900, 10, 10, 0);
  unit.supply = 40;
  PlaceFragment(4000, 900, 30, 1);
  Location& largest = PlaceFragment(4001, 900, 60, 2);
  largest.detectionLevel = 3;

  AbsorbAttachedUnit(900);

  EXPECT_EQ(gLocations[300].supply, 40);  // its stores stay at the base
  EXPECT_EQ(unit.supply, 0);
  EXPECT_EQ(unit.carryingShip, 2);
  // The ship must point back at the parent, or it would still carry the cleared record 4001.
  EXPECT_EQ(gShips[2].cargoUnit, 900);
  EXPECT_EQ(unit.strength(), 60);
  EXPECT_EQ(unit.deviceCounts[0], 20);
  EXPECT_EQ(unit.detectionLevel, 3);
  EXPECT_EQ(unit.x, 0);
  EXPECT_EQ(largest.type, 0);
  EXPECT_EQ(largest.fragmentOf, 0);
  EXPECT_EQ(largest.carryingShip, 0);
  EXPECT_EQ(largest.deviceCounts[0], 0);
  EXPECT_EQ(gMapIcons[4001].hidden, 1);
  EXPECT_EQ(gLocations[4000].fragmentOf, 900);  // the other fragment stays one
}

TEST_F(UnitFragmentsTest, AFragmentAshoreGivesTheUnitItsPlace) {
  Location& unit = PlaceGroundUnit(900, 0, 0, 0);
  // The parent starts aboard ship 1, so taking a place ashore must also break the link from both
  // sides.
  unit.carryingShip = 1;
  gShips[1].cargoUnit = 900;
  Location& fragment = PlaceFragment(4000, 900, 30, 0);
  fragment.x = 12;
  fragment.y = 14;
  fragment.stance = 2;

  AbsorbAttachedUnit(900);

  EXPECT_EQ(unit.x, 12);
  EXPECT_EQ(unit.y, 14);
  EXPECT_EQ(unit.stance, 2);
  EXPECT_EQ(unit.carryingShip, 0);
  EXPECT_EQ(gShips[1].cargoUnit, 0);
  EXPECT_EQ(fragment.type, 0);
}

TEST_F(UnitFragmentsTest, AUnitWithNothingLeftLeavesPlay) {
  Location& unit = PlaceGroundUnit(900, 0, 0, 0);
  PlaceFragment(4000, 900, 30, 0).arrivalTurn = 5;  // not yet in play
  AbsorbAttachedUnit(900);
  // An arrival turn of 19999 puts the unit out of play; the fragment due on turn 5 cannot stand in
  // for it.
  EXPECT_EQ(unit.arrivalTurn, 19999);
}

TEST_F(UnitFragmentsTest, OnlyParentUnitsOutOfPlayOrEmptyAreAbsorbed) {
  Location& present = PlaceGroundUnit(900, 10, 10, 0);
  present.strength() = 10;
  PlaceFragment(4000, 900, 30, 0);
  AbsorbAttachedUnit(900);  // still fighting on the map
  EXPECT_EQ(gLocations[4000].type, LOC_TYPE_INFANTRY);

  PlaceFragment(4001, 4000, 30, 0);
  AbsorbAttachedUnit(4000);  // fragments take nothing back
  EXPECT_EQ(gLocations[4001].type, LOC_TYPE_INFANTRY);

  // Strength no longer holds the absorption back, so here the arrival turn must.
  present.strength() = 0;
  present.arrivalTurn = 2;
  AbsorbAttachedUnit(900);
  EXPECT_EQ(gLocations[4000].type, LOC_TYPE_INFANTRY);
}

}  // namespace
