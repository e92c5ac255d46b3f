/*
 * Checks how supplies, fuel and oil on their way to a base are summed, and how the links that tie
 * ground units to task forces and air groups are found or dropped. Each test starts with two
 * Allied ports and one force, edits the global rows, and asks again after each edit, so its steps
 * depend on their order. Some of the queries also write: they clear a stale link while answering,
 * and the same question can then get a different answer.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ai/operations/supply_sums.h"
#include "ai/operations/transport_links.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// An Allied port with one Transport task force of the side at sea.
class SupplySumsTest : public ::testing::Test {
 protected:
  static constexpr int16_t BASE = 300;
  static constexpr int16_t OTHER = 301;
  static constexpr int16_t UNIT = 1000;

  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    PlaceBase(BASE, 40, 40, SIDE_ALLIED);
    PlaceBase(OTHER, 50, 50, SIDE_ALLIED);
    DefineShipClass(1, SHIP_AK, 10, 14);
    AddShip(3000, 1, OTHER);
    // The force forms from a ship already at OTHER, so it starts in the same hex, 50,50, as the
    // units that tests place there.
    tf = FormTaskForce(OTHER, {3000});
    Force().mission = TF_MISSION_TRANSPORT;
    Force().orderedDestination = BASE;
  }
  // The const covers only the fixture: the row lives in the global table and can be written
  // through the reference.
  Location& Force() const { return gLocations[tf]; }

  int16_t tf = 0;
};

TEST_F(SupplySumsTest, CargoBoundForTheBaseCountsAboveATokenLoadAndLoadingRunsTakeAway) {
  // Supplies and fuel at 99 are one short of the 100 from which a transport's load counts, so both
  // sums stay 0, while as little as 7 oil counts in full.
  Force().suppliesAboard = 99;
  Force().fuelAboard = 99;
  Force().oilAboard = 7;
  EXPECT_EQ(SumSupplyEnRoute(BASE), 0);
  EXPECT_EQ(SumFuelEnRoute(BASE), 0);
  EXPECT_EQ(SumOilEnRoute(BASE), 7);

  Force().suppliesAboard = 100;
  Force().fuelAboard = 100;
  EXPECT_EQ(SumSupplyEnRoute(BASE), 100);
  EXPECT_EQ(SumFuelEnRoute(BASE), 100);

  // Bound elsewhere, calling at the base only to load: its load leaves the base.
  Force().orderedDestination = OTHER;
  Force().destination = BASE;
  Force().cargoRun = 1;
  Force().tankerRun = 1;
  EXPECT_EQ(SumSupplyEnRoute(BASE), -100);
  EXPECT_EQ(SumFuelEnRoute(BASE), -100);
  // The 7 oil still aboard are not taken away from the base: the answer is 0, not -7.
  EXPECT_EQ(SumOilEnRoute(BASE), 0);

  Force().side = SIDE_JAPANESE;
  EXPECT_EQ(SumSupplyEnRoute(BASE), 0) << "an enemy force counts for nothing";
}

TEST_F(SupplySumsTest, AReplenishmentForceCountsForItsHomeBaseWhileItIsNear) {
  Force().mission = TF_MISSION_REPLENISHMENT;
  // With no ordered destination, the home base is the only thing that ties the force to BASE.
  Force().orderedDestination = 0;
  Force().homeBase = BASE;
  Force().fuelAboard = 5000;
  const int16_t route = LocationRouteLength(BASE, tf);
  // The route must be 11 to 19 hexes long for the two sums below to differ: too far for
  // SumFuelShippingNear, yet close enough for SumFuelEnRoute.
  ASSERT_GT(route, 10);
  ASSERT_LT(route, 20);
  EXPECT_EQ(SumFuelEnRoute(BASE), 5000);
  EXPECT_EQ(SumFuelShippingNear(BASE), 0) << "counted, but more than 10 route hexes away";

  // One below 5000 and the whole load drops out, although it is far above the 100 that is enough
  // for a transport force.
  Force().fuelAboard = 4999;
  EXPECT_EQ(SumFuelEnRoute(BASE), 0);
}

TEST_F(SupplySumsTest, TransportLinksAnswerForTheirUnitAndStaleLinksAreDropped) {
  PlaceGroundUnit(UNIT, 50, 50, SIDE_ALLIED);
  Force().landingOrdered = UNIT;
  EXPECT_EQ(FindTaskForceFetching(UNIT), tf);
  gLocations[UNIT].carryingShip = 3000;
  EXPECT_EQ(FindTaskForceFetching(UNIT), 0) << "a piece already aboard needs no pick-up";
  gLocations[UNIT].carryingShip = 0;
  // Clearing the pick-up order leaves the carrier link as the only thing that can commit the unit
  // below.
  Force().landingOrdered = 0;

  // A carrier link to a task force that has sailed binds once, then frees the unit.
  gLocations[UNIT].carrier = tf;
  Force().carrier = UNIT;
  Force().x = 60;
  EXPECT_TRUE(IsGroundUnitCommitted(UNIT));
  EXPECT_EQ(Force().carrier, 0);
  EXPECT_FALSE(IsGroundUnitCommitted(UNIT));

  // An air lift whose planes have left the unit's hex is called off.
  PlaceAirGroup(7, {.location = OTHER});
  gAirGroups[7].mission = 11;
  gAirGroups[7].missionTarget = UNIT;
  gAirGroups[7].target = BASE;
  EXPECT_EQ(FindPendingAirliftUnit(BASE), UNIT);
  // A lift by air is answered as SHIP_ID_BASE plus the group number, here group 7, where a lift by
  // sea would name a task force.
  EXPECT_EQ(FindUnitPickup(UNIT), SHIP_ID_BASE + 7);
  gAirGroups[7].locationId = BASE;
  // This call is what cancels the lift: it finds the group away from the unit's hex and changes
  // its mission, which the next two checks rely on.
  EXPECT_EQ(FindUnitPickup(UNIT), 0);
  EXPECT_EQ(gAirGroups[7].mission, 12);
  EXPECT_EQ(FindPendingAirliftUnit(BASE), 0);
}

TEST_F(SupplySumsTest, APickUpOrderBindsWhileBothEndsNameEachOtherAndNotForAPieceAboard) {
  PlaceGroundUnit(UNIT, 50, 50, SIDE_ALLIED);
  gLocations[UNIT].landingOrdered = tf;
  Force().landingOrdered = UNIT;
  EXPECT_TRUE(IsGroundUnitCommitted(UNIT));
  EXPECT_EQ(gLocations[UNIT].landingOrdered, tf);

  // The task force was sent elsewhere: the unit's half of the order goes, and it is free.
  Force().landingOrdered = 0;
  EXPECT_FALSE(IsGroundUnitCommitted(UNIT));
  EXPECT_EQ(gLocations[UNIT].landingOrdered, 0);

  // A piece already aboard a ship drops both halves, even with the order still mutual.
  gLocations[UNIT].landingOrdered = tf;
  Force().landingOrdered = UNIT;
  gLocations[UNIT].carryingShip = 3000;
  EXPECT_FALSE(IsGroundUnitCommitted(UNIT));
  EXPECT_EQ(gLocations[UNIT].landingOrdered, 0);
  EXPECT_EQ(Force().landingOrdered, 0);
}

TEST_F(SupplySumsTest, TheFirstUnitIdCanWaitForAnAirLift) {
  // Guards the lower end of the search: a scan that began one id later would miss this unit. The
  // unit shares hex 40,40 with the group's base, so the lift is not stale.
  constexpr int16_t FIRST_UNIT = 900;
  PlaceGroundUnit(FIRST_UNIT, 40, 40, SIDE_ALLIED);
  PlaceAirGroup(7, {.location = BASE});
  gAirGroups[7].mission = 11;
  gAirGroups[7].missionTarget = FIRST_UNIT;
  gAirGroups[7].target = OTHER;
  EXPECT_EQ(FindPendingAirliftUnit(OTHER), FIRST_UNIT);
}

TEST_F(SupplySumsTest, HugeLoadsSaturateTheSumInsteadOfWrapping) {
  AddShip(3001, 1, OTHER);
  const int16_t second = FormTaskForce(OTHER, {3001});
  // Two loads of 2147483647 add up to 4294967294, which would wrap to -2 in 32 bits; the sum has
  // to stop at the largest value instead.
  for (const int16_t force : {tf, second}) {
    gLocations[force].mission = TF_MISSION_TRANSPORT;
    gLocations[force].orderedDestination = BASE;
    gLocations[force].suppliesAboard = std::numeric_limits<int32_t>::max();
  }
  EXPECT_EQ(SumSupplyEnRoute(BASE), std::numeric_limits<int32_t>::max());
}

TEST_F(SupplySumsTest, ATaskForceCarriesForItsDestinationWhenACargoUnitAimsThere) {
  PlaceGroundUnit(UNIT, 50, 50, SIDE_ALLIED);
  gShips[3000].cargoUnit = UNIT;
  // The force is ordered to BASE, so a unit aboard that aims for OTHER does not count until its
  // target is changed.
  gLocations[UNIT].target = OTHER;
  EXPECT_FALSE(CarriesUnitForFinalDestination(tf));
  gLocations[UNIT].target = BASE;
  EXPECT_TRUE(CarriesUnitForFinalDestination(tf));
  // An id from SHIP_ID_BASE up is no ground unit, so it must not be taken for one whose target
  // could match.
  gShips[3000].cargoUnit = SHIP_ID_BASE + 7;
  EXPECT_FALSE(CarriesUnitForFinalDestination(tf));
}

}  // namespace
