/*
 * Exercises the code that moves air groups between ships and bases: trimming overloaded carriers,
 * bringing detached sub-groups home, merging and creating sub-groups, and landing groups carried
 * as cargo. The tests write straight into the shared global tables for groups, planes, pilots,
 * ships and locations, run the operation under test, then read the same tables back. Planes are
 * added first and recounted afterwards, because many checks read counters kept on the group.
 * Sub-groups sit in slots from 2400 up and name their parent by number.
 */
#include <gtest/gtest.h>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_transfer.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"
#include "world/carried_air_groups.h"
#include "world/carrier_air_groups.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_forces.h"

namespace {

// A group location of 9000 plus a ship number means the group is aboard that ship, so groups on
// this carrier stand at 9040.
constexpr int16_t CARRIER = 40;
constexpr int16_t CARGO_SHIP = 41;

// Tests start from base 300, one fighter type and a carrier of capacity 90 lying in port there.
// The port matters, since trimming and rehoming both depend on where the carrier lies.
class AirCarriageTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(300, 10, 10, 1, 5, 4);
    PlaceAircraftType(1, {.kind = KIND_FIGHTER});
    PlaceShip(CARRIER, 1, SHIP_CV, 90);
    // The second argument is where the ship goes, so this call berths the carrier at the base.
    RemoveShipFromTaskForce(CARRIER, 300);
  }

  // A group of `counts` planes in states 6, 1 and 2, recounted.
  static void FillGroup(int16_t group, int ready, int damaged, int reserve) {
    for (int i = 0; i < ready; ++i) AddGroupPlane(group, 6);
    for (int i = 0; i < damaged; ++i) AddGroupPlane(group, 1);
    for (int i = 0; i < reserve; ++i) AddGroupPlane(group, 2);
    CountAirGroupPlanes(group);
  }
};

TEST_F(AirCarriageTest, ACarrierWithinItsMarginKeepsItsPlanes) {
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  // A carrier of capacity 90 may hold up to 108, a fifth over. These 100 + 2 + 2 = 104 planes
  // exceed 90 but not the margin, so even the damaged ones stay.
  FillGroup(1, 100, 2, 2);
  TrimOverloadedCarriers();
  EXPECT_EQ(CountAircraftOnShip(CARRIER), 104);
}

TEST_F(AirCarriageTest, PlanesAreCountedByTheGroupsPlaceAndAGroupAboardIsShipBased) {
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  FillGroup(1, 3, 1, 1);
  PlaceAirGroup(2, {.location = 300});
  FillGroup(2, 4, 2, 0);
  PlaceAirGroup(3, {.location = 300});
  FillGroup(3, 1, 0, 0);
  // Groups 2 and 3 both stand at 300, giving (4 + 2) + 1 = 7; the five planes aboard the carrier
  // are left out although she lies at that base.
  EXPECT_EQ(CountAircraftAtLocation(300), 7);
  EXPECT_EQ(CountAircraftAtLocation(9000 + CARRIER), 5);
  EXPECT_EQ(CountAircraftOnShip(CARRIER), 5);
  EXPECT_EQ(CountAircraftAtLocation(301), 0);
  EXPECT_TRUE(IsShipBasedAirGroup(1));
  EXPECT_FALSE(IsShipBasedAirGroup(2));
  EXPECT_FALSE(IsShipBasedAirGroup(0));
  EXPECT_FALSE(IsShipBasedAirGroup(MAX_AIR_GROUPS));
}

TEST_F(AirCarriageTest, AnOverloadedCarrierInPortShedsDamagedThenReservePlanes) {
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  // The load is 104 + 2 + 5 = 111, three over the margin of 108. Both damaged planes go first,
  // then one reserve plane, and the ready planes are untouched.
  FillGroup(1, 104, 2, 5);
  // The three planes shed return to the pool for type 1 and side 1, so the spent figure falls from
  // 10 to 7.
  gCampaignState.aircraftPoolSpent[1][1] = 10;

  TrimOverloadedCarriers();

  EXPECT_EQ(CountAircraftOnShip(CARRIER), 108);
  EXPECT_EQ(gAirGroups[1].damagedCount, 0);
  EXPECT_EQ(gAirGroups[1].reserveCount, 4);
  EXPECT_EQ(gAirGroups[1].readyCount, 104);
  EXPECT_EQ(gCampaignState.aircraftPool[1][1], 3);
  EXPECT_EQ(gCampaignState.aircraftPoolSpent[1][1], 7);
}

TEST_F(AirCarriageTest, EachCarriersLoadSumsAllItsGroupsAndOnlyOverloadedOnesShedPlanes) {
  constexpr int16_t SECOND_CARRIER = 42;
  PlaceShip(SECOND_CARRIER, 1, SHIP_CV, 90);
  RemoveShipFromTaskForce(SECOND_CARRIER, 300);
  // Groups 1 and 3 make the first carrier's 112 planes; group 2 alone keeps the second
  // within its margin of 108.
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  FillGroup(1, 60, 0, 0);
  PlaceAirGroup(2, {.location = 9000 + SECOND_CARRIER});
  FillGroup(2, 104, 2, 0);
  PlaceAirGroup(3, {.location = 9000 + CARRIER});
  FillGroup(3, 50, 2, 0);

  TrimOverloadedCarriers();

  // The load is four over the margin, but only two planes are damaged and neither group has
  // reserves, so trimming stops at 110 rather than touch ready planes.
  EXPECT_EQ(CountAircraftOnShip(CARRIER), 110);
  EXPECT_EQ(gAirGroups[3].damagedCount, 0);
  EXPECT_EQ(CountAircraftOnShip(SECOND_CARRIER), 106);
  EXPECT_EQ(gAirGroups[2].damagedCount, 2);
}

TEST_F(AirCarriageTest, AnOverloadedCarrierAtSeaKeepsEveryPlane) {
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  FillGroup(1, 104, 2, 5);
  int16_t taskForce = CreateTaskForce(300);
  RemoveShipFromTaskForce(CARRIER, taskForce);
  // The base lies at x 10. Moving the force to 30 and clearing its link takes the carrier out of
  // port, so all 111 planes stay aboard.
  gLocations[taskForce].x = 30;
  gLocations[taskForce].linkedLocation = 0;
  TrimOverloadedCarriers();
  EXPECT_EQ(CountAircraftOnShip(CARRIER), 111);
}

TEST_F(AirCarriageTest, DetachedSubGroupsAtAnOverloadedCarriersPortGoAshoreFirst) {
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  FillGroup(1, 100, 0, 0);
  PlaceAirGroup(2400, {.location = 9000 + CARRIER, .parentGroup = 1, .subGroupNumber = 1});
  FillGroup(2400, 12, 0, 0);
  // With 100 + 12 = 112 aboard, the sub-group is put ashore whole. That brings the load to 100, so
  // the parent sheds nothing.
  TrimOverloadedCarriers();
  EXPECT_EQ(gAirGroups[2400].locationId, 300);
  EXPECT_EQ(CountAircraftOnShip(CARRIER), 100);
}

TEST_F(AirCarriageTest, ASubGroupLeftAtItsCarriersBaseComesBackAboard) {
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  FillGroup(1, 20, 0, 0);
  PlaceAirGroup(2400, {.location = 300, .homeLocation = 9000 + CARRIER, .parentGroup = 1,
                       .subGroupNumber = 1});
  FillGroup(2400, 4, 1, 0);

  // The home location names the carrier, and since the parent is aboard her the sub-group does not
  // stay separate: 20 + 4 ready planes make 24, and the damaged one moves over too.
  RehomeShipAirGroups();

  EXPECT_EQ(gAirGroups[2400].aircraftType, 0);  // merged into its parent
  EXPECT_EQ(gAirGroups[1].readyCount, 24);
  EXPECT_EQ(gAirGroups[1].damagedCount, 1);
  EXPECT_EQ(CountAircraftOnShip(CARRIER), 25);
}

// A detached part that never arrived waits off the map: it comes home to its carrier
// emptied, its planes out of every group and its pilots out of them.
TEST_F(AirCarriageTest, ASubGroupThatNeverArrivedComesHomeEmptiedFromOffTheMap) {
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  FillGroup(1, 20, 0, 0);
  PlaceAirGroup(2400, {.location = 0, .homeLocation = 9000 + CARRIER, .parentGroup = 1, .subGroupNumber = 1});
  const int32_t plane = AddGroupPlane(2400, 6);
  const int32_t pilot = AddGroupPilot(2400);
  SeatPilot(pilot, plane);
  CountAirGroupPlanes(2400);
  gAirGroups[2400].arrivalTurn = 30;

  RehomeShipAirGroups();

  EXPECT_EQ(gAirGroups[2400].aircraftType, 0) << "combined into its parent";
  EXPECT_EQ(gAirGroups[1].readyCount, 20) << "it brought no planes";
  // Both links must be cut, or the plane would still name a group slot that is now empty and the
  // pilot would still hold a seat.
  EXPECT_EQ(gPlane[plane].airGroup, 0);
  EXPECT_EQ(gPilot[pilot].plane, 0);
}

// A detached part aboard another ship goes home when its carrier is fit, has arrived and
// shares a friendly base with the ship that holds it.
TEST_F(AirCarriageTest, ASubGroupAboardAnotherShipComesHomeOnlyToAFitCarrierAtTheSameBase) {
  constexpr int16_t OTHER_CARRIER = 42;
  PlaceBase(301, 12, 12, 1, 5, 4);
  struct Case {
    const char* what;
    int16_t damage;
    int16_t flooding;
    int32_t arrivalTurn;
    int16_t otherBase;
    bool comesHome;
  };
  // Damage and flooding are added: 30 + 19 = 49 still counts as fit, 30 + 20 = 50 does not. Each
  // of the last three cases breaks one condition only.
  const Case cases[] = {{"fit, same base", 30, 19, 0, 300, true},
                        {"damage and flooding reach 50", 30, 20, 0, 300, false},
                        {"carrier not arrived", 0, 0, 3, 300, false},
                        {"another base", 0, 0, 0, 301, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceShip(OTHER_CARRIER, 2, SHIP_CV, 90);
    RemoveShipFromTaskForce(OTHER_CARRIER, c.otherBase);
    Ship& home = gShips[CARRIER];
    home.damage = c.damage;
    home.flooding = c.flooding;
    home.arrivalTurn = c.arrivalTurn;
    PlaceAirGroup(2400, {.location = 9000 + OTHER_CARRIER, .homeLocation = 9000 + CARRIER});
    FillGroup(2400, 4, 0, 0);
    RehomeShipAirGroups();
    EXPECT_EQ(gAirGroups[2400].locationId, 9000 + (c.comesHome ? CARRIER : OTHER_CARRIER));
  }
}

TEST_F(AirCarriageTest, ASubGroupStaysAshoreWhileItsCarrierIsAway) {
  PlaceAirGroup(1, {.location = 9000 + CARRIER});
  PlaceAirGroup(2400, {.location = 300, .homeLocation = 9000 + CARRIER, .parentGroup = 1,
                       .subGroupNumber = 1});
  FillGroup(2400, 4, 0, 0);
  int16_t taskForce = CreateTaskForce(300);
  RemoveShipFromTaskForce(CARRIER, taskForce);
  // The force has not been moved since it was created at 300, yet belonging to it is enough to
  // keep the carrier from taking the sub-group back.
  RehomeShipAirGroups();
  EXPECT_EQ(gAirGroups[2400].locationId, 300);
}

TEST_F(AirCarriageTest, SubGroupsOfOneGroupCombineWhereTheyMeet) {
  PlaceAirGroup(1, {.location = 300});
  FillGroup(1, 6, 0, 0);
  PlaceAirGroup(2400, {.location = 300, .parentGroup = 1, .subGroupNumber = 1});
  FillGroup(2400, 3, 0, 0);
  PlaceAirGroup(2401, {.location = 300, .parentGroup = 1, .subGroupNumber = 2});
  FillGroup(2401, 2, 0, 0);
  PlaceAirGroup(2402, {.location = 9000 + CARRIER, .parentGroup = 1, .subGroupNumber = 3});
  FillGroup(2402, 5, 0, 0);

  CombineAirSubGroups(2401, 300);  // from a sub-group: into the parent, then the rest

  // The sum is 6 + 3 + 2 = 11. Sub-group 2402 has the same parent but stands aboard the carrier,
  // not at 300, so it keeps its five planes.
  EXPECT_EQ(gAirGroups[1].readyCount, 11);
  EXPECT_EQ(gAirGroups[2400].aircraftType, 0);
  EXPECT_EQ(gAirGroups[2401].aircraftType, 0);
  EXPECT_EQ(gAirGroups[2402].readyCount, 5);
  EXPECT_EQ(FindFreeAirSubGroupSlot(), 2400);
  // Merging frees the numbers as well as the slots: 1 and 2 are open again while 2402 still holds
  // 3, and the lowest is returned.
  EXPECT_EQ(FindFreeSubGroupNumber(1), 1);
}

// A sub-group made from a sub-group belongs to their common parent, takes the next free
// number and the parent's identity, and stands where the group it was made from stands;
// whatever the slot held before is scrapped.
TEST_F(AirCarriageTest, ASubGroupOfASubGroupBelongsToTheParentAndTheSlotIsScrappedFirst) {
  PlaceAirGroup(1, {.name = "VF-3", .location = 300, .experience = 70, .morale = 80});
  PlaceAirGroup(2400, {.location = 9000 + CARRIER, .parentGroup = 1, .subGroupNumber = 1});
  PlaceAirGroup(2401, {.location = 300});  // a stale row with a crewed plane
  const int32_t stalePlane = AddGroupPlane(2401);
  const int32_t stalePilot = AddGroupPilot(2401);
  SeatPilot(stalePilot, stalePlane);

  // The first argument is the group to split from, the second the slot to fill. Group 2400 holds
  // number 1, so the new part becomes number 2.
  InitAirSubGroup(2400, 2401);

  const AirGroup& made = gAirGroups[2401];
  EXPECT_EQ(made.parentGroup, 1);
  EXPECT_EQ(made.subGroupNumber, 2);
  EXPECT_STREQ(made.name, "VF-3");
  EXPECT_EQ(made.experience, 70);
  EXPECT_EQ(made.morale, 80);
  EXPECT_EQ(made.locationId, 9000 + CARRIER) << "where the sub-group stands, not the parent";
  // The old plane and pilot have to leave before the slot is reused, otherwise they would turn up
  // in the new sub-group.
  EXPECT_EQ(gPlane[stalePlane].airGroup, 0);
  EXPECT_EQ(gPlane[stalePlane].aircraftType, 0);
  EXPECT_NE(gPilot[stalePilot].fate, 1) << "the stale pilot is deleted";
}

TEST_F(AirCarriageTest, MoraleBlendsByTheFitPilotsOfBothGroups) {
  PlaceAirGroup(1, {.location = 300, .morale = 80});
  PlaceAirGroup(2, {.location = 300, .morale = 40});
  for (int i = 0; i < 3; ++i) AddGroupPilot(1);
  AddGroupPilot(2);
  AddGroupPilot(2, {.availableTurn = 3});  // away: does not count
  AddGroupPilot(2, {.fate = 2});            // not fit
  BlendAirGroupMorale(1, 2);
  EXPECT_EQ(gAirGroups[1].morale, 70) << "(3 x 80 + 1 x 40) / 4";
  EXPECT_EQ(gAirGroups[2].morale, 70);

  PlaceAirGroup(3, {.location = 300, .morale = 90});
  PlaceAirGroup(4, {.location = 300, .morale = 10});
  // Without fit pilots the weights add up to 0, so the average cannot be formed and this case
  // needs its own rule.
  BlendAirGroupMorale(3, 4);
  EXPECT_EQ(gAirGroups[3].morale, 90) << "without fit pilots the first group's morale stands";
  EXPECT_EQ(gAirGroups[4].morale, 90);
}

TEST_F(AirCarriageTest, CarriedPlanesLandAndTheGroupIsReassembled) {
  PlaceAircraftType(2, {.kind = KIND_LEVEL_BOMBER});
  DefineShipClass(2, SHIP_AK, 10, 12, 6000, 1000, 2000);
  AddShip(CARGO_SHIP, 2, 300);
  int16_t taskForce = FormTaskForce(300, {CARGO_SHIP});
  PlaceAirGroup(5, {.aircraftType = 2, .location = 9000 + CARGO_SHIP, .homeLocation = 300});
  FillGroup(5, 0, 3, 0);
  AddGroupPilot(5);
  // In the cargo field 9000 plus a number means an air group, here group 5, whereas in a group's
  // location the same offset marks a ship.
  gShips[CARGO_SHIP].cargoUnit = 9000 + 5;
  // The load is entered by hand because nothing boarded through the loading code: 90 for three
  // bombers, 30 apiece.
  gLocations[taskForce].aircraftAboard = 90;
  gLocations[taskForce].cargoLoad = 90;

  UnloadTaskForceAirGroups(taskForce);

  const AirGroup& group = gAirGroups[5];
  EXPECT_EQ(group.locationId, 300);
  EXPECT_EQ(group.damagedCount, 3);
  EXPECT_EQ(group.pilotCount, 1);
  EXPECT_EQ(gAirGroups[2400].aircraftType, 0);  // the landing party rejoined the group
  EXPECT_EQ(gShips[CARGO_SHIP].cargoUnit, 0);
  EXPECT_EQ(gShips[CARGO_SHIP].cargoLoad, 0);
  EXPECT_EQ(gShips[CARGO_SHIP].tenderLoad, 90);
  EXPECT_EQ(gLocations[taskForce].aircraftAboard, 0);
}

TEST_F(AirCarriageTest, APartLandingLeavesTheGroupAboardCountingOnlyItsCratedPlanes) {
  gCampaignState.turn = 5;
  PlaceAircraftType(2, {.kind = KIND_FIGHTER});
  DefineShipClass(2, SHIP_AK, 10, 12, 6000, 1000, 2000);
  AddShip(CARGO_SHIP, 2, 300);
  int16_t taskForce = FormTaskForce(300, {CARGO_SHIP});
  PlaceAirGroup(5, {.aircraftType = 2, .location = 9000 + CARGO_SHIP, .homeLocation = 300});
  FillGroup(5, 2, 1, 0);  // two replacements drawn at boarding were never crated
  gShips[CARGO_SHIP].cargoUnit = 9000 + 5;
  gLocations[taskForce].aircraftAboard = 36;
  gLocations[taskForce].cargoLoad = 36;

  // A fighter crate is 12: the second plane lifts the ship's pulse over 20.
  EXPECT_TRUE(UnloadShipAirGroup(CARGO_SHIP, 20));

  const AirGroup& aboard = gAirGroups[5];
  EXPECT_EQ(aboard.locationId, 9000 + CARGO_SHIP);
  EXPECT_EQ(aboard.readyCount, 0);
  EXPECT_EQ(aboard.reserveCount, 0);
  EXPECT_EQ(aboard.damagedCount, 1) << "one plane is still crated";
  // The two planes landed form sub-group 2400 at the base. It stays separate because its parent is
  // still aboard, unlike after a full landing.
  EXPECT_EQ(gAirGroups[2400].damagedCount, 2);
  EXPECT_EQ(gAirGroups[2400].locationId, 300);
  EXPECT_EQ(gShips[CARGO_SHIP].cargoUnit, 9000 + 5);
  // Two crates of 12 have left the 36, and the remaining 12 matches the one plane still counted
  // aboard.
  EXPECT_EQ(gLocations[taskForce].aircraftAboard, 12);
}

TEST_F(AirCarriageTest, DisbandingWithPlanesAboardLandsThemFirst) {
  PlaceAircraftType(2, {.kind = KIND_FIGHTER});
  DefineShipClass(2, SHIP_AK, 10, 12, 6000, 1000, 2000);
  AddShip(CARGO_SHIP, 2, 300);
  int16_t taskForce = FormTaskForce(300, {CARGO_SHIP});
  PlaceAirGroup(5, {.aircraftType = 2, .location = 9000 + CARGO_SHIP, .homeLocation = 300});
  FillGroup(5, 0, 2, 0);
  gShips[CARGO_SHIP].cargoUnit = 9000 + 5;
  gLocations[taskForce].aircraftAboard = 24;

  // The first call refuses to disband but lands both planes and sets the unload order, which is
  // held in the field named carrier. With nothing left aboard, the second call goes through.
  EXPECT_FALSE(DisbandTaskForceAtBase(taskForce, 300));
  EXPECT_EQ(gAirGroups[5].locationId, 300);
  EXPECT_EQ(gLocations[taskForce].aircraftAboard, 0);
  EXPECT_EQ(gLocations[taskForce].carrier, LOAD_ORDER_UNLOAD);
  EXPECT_TRUE(DisbandTaskForceAtBase(taskForce, 300));
}

}  // namespace
