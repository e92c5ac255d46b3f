/*
 * These tests put air groups aboard small carriers and check how UpdateCarrierAirGroup, or
 * UpdateOverloadedCarrierAirGroups for the whole table, sets a group's maximum, trims its planes,
 * merges it or moves it. The result depends on the campaign date, the ship's capacity and damage,
 * and the group's name, type and home, so each test sets those first. Planes are counted from the
 * group's plane list, while the ready count kept in the group is refreshed by CountAirGroupPlanes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/air_world_fixture.h"
#include "turn/carrier_upkeep.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"

namespace {

class CarrierUpkeepTest : public AirWorldTest {
 protected:
  // With 20 planes of capacity the 0.3 share of an early fighter group is a round 6, the figure
  // the share tests build on.
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(300, 20, 20, 1);
    PlaceAircraftType(1, {.name = "Wildcat", .kind = 0});
    PlaceAircraftType(2, {.name = "Dauntless", .kind = 3});
    PlaceShip(5, 5, 1, 20);  // a carrier of 20 planes
    gShips[5].baseId = 300;
  }

  // Planes are added one by one, then the group is recounted so that its stored counts match its
  // list before the code under test reads them.
  static void AddPlanes(int16_t group, int count, uint8_t state) {
    for (int i = 0; i < count; ++i) AddGroupPlane(group, state);
    CountAirGroupPlanes(group);
  }
  // Counts planes in any state straight from the list, so the answer does not rest on the stored
  // counts.
  static int32_t PlanesOf(int16_t group) {
    int32_t planes[AIR_GROUP_LIST_CAPACITY];
    return ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  }
  // A name may fill its 20 characters without a closing zero, so the length is bounded before the
  // string is built.
  static std::string Name(int16_t group) { return std::string(gAirGroups[group].name, strnlen(gAirGroups[group].name, 20)); }
};

TEST_F(CarrierUpkeepTest, TrimmingNeverTakesReadyPlanes) {
  // The maximum of 12 is 8 below the 20 planes added, but as they are ready none may go.
  PlaceAirGroup(10, {.name = "VF-6", .location = SHIP_ID_BASE + 5, .maxPlanesOverride = 12});
  AddPlanes(10, 20, PLANE_READY);
  TrimAirGroupPlanes(10);
  EXPECT_EQ(PlanesOf(10), 20);
}

TEST_F(CarrierUpkeepTest, AnOverloadedCarrierCutsEachGroupToItsShare) {
  SetCampaignDate(5, 42);
  PlaceAirGroup(10, {.name = "VF-6", .location = SHIP_ID_BASE + 5, .homeLocation = SHIP_ID_BASE + 5});
  AddPlanes(10, 4, PLANE_READY);
  // 30 planes against a share of 0.3 x 20 = 6: 24 reserve planes go, and the 4 ready ones stay
  // with 2 in reserve.
  AddPlanes(10, 26, PLANE_RESERVE);
  UpdateOverloadedCarrierAirGroups();
  EXPECT_EQ(gAirGroups[10].maxPlanesOverride, 6) << "an early-war Allied fighter group holds 0.3 of the carrier";
  EXPECT_EQ(PlanesOf(10), 6);
  // The ready count is a stored figure, so it is brought up to date before it is read.
  CountAirGroupPlanes(10);
  EXPECT_EQ(gAirGroups[10].readyCount, 4);

  PlaceAirGroup(11, {.name = "VF-3", .location = SHIP_ID_BASE + 5, .homeLocation = SHIP_ID_BASE + 5});
  // Without the damage this group would get the share of 6; with it the maximum becomes the 3
  // planes present.
  gShips[5].damage = 60;
  AddPlanes(11, 3, PLANE_READY);
  UpdateCarrierAirGroup(11);
  EXPECT_EQ(gAirGroups[11].maxPlanesOverride, 3) << "a damaged carrier keeps what it has";
}

// A group of type 5 takes twice the carrier's capacity, a detached part of one too unless
// its share alone is above a sub-group's 9 planes.
TEST_F(CarrierUpkeepTest, AGroupOfType5TakesTwiceTheCarrierUnlessADetachedPartsShareIsCut) {
  SetCampaignDate(5, 42);
  PlaceAirGroup(10, {.name = "VF-6", .location = SHIP_ID_BASE + 5, .homeLocation = SHIP_ID_BASE + 5});
  PlaceAirGroup(2400, {.name = "VF-6", .type = 5, .location = SHIP_ID_BASE + 5,
                       .homeLocation = SHIP_ID_BASE + 5, .parentGroup = 10, .subGroupNumber = 1});
  UpdateCarrierAirGroup(2400);
  EXPECT_EQ(gAirGroups[2400].maxPlanesOverride, 40) << "a share of 6 is not cut: type 5 takes 2 x 20";
  PlaceShip(6, 6, 1, 60);
  gShips[6].baseId = 300;
  // Location and home move together so that the group is still aboard its own carrier. A ship is
  // named as a location by adding SHIP_ID_BASE to its number.
  gAirGroups[2400].locationId = gAirGroups[2400].homeLocation = SHIP_ID_BASE + 6;
  UpdateCarrierAirGroup(2400);
  EXPECT_EQ(gAirGroups[2400].maxPlanesOverride, 9) << "a share of 0.3 x 60 = 18 is cut to 9";
}

TEST_F(CarrierUpkeepTest, ScoutingSquadronsJoinTheBombingSquadronOfTheirType) {
  SetCampaignDate(2, 43);
  PlaceAirGroup(10, {.name = "VB-5", .aircraftType = 2, .location = SHIP_ID_BASE + 5, .homeLocation = SHIP_ID_BASE + 5});
  PlaceAirGroup(11, {.name = "VS-5", .aircraftType = 1, .location = SHIP_ID_BASE + 5, .homeLocation = SHIP_ID_BASE + 5});
  AddPlanes(11, 4, PLANE_READY);
  UpdateCarrierAirGroup(11);
  EXPECT_EQ(Name(11), "VS-5") << "another aircraft type: left alone";
  EXPECT_EQ(gAirGroups[11].locationId, SHIP_ID_BASE + 5);

  // The aircraft type is the only thing changed since the call that did nothing, so it alone lets
  // the merge go ahead.
  gAirGroups[11].aircraftType = 2;
  UpdateCarrierAirGroup(11);
  EXPECT_EQ(Name(11), "VBFS-5");
  // The merged squadron keeps its row but leaves play: no location, an arrival that never comes,
  // and its 4 planes now listed under group 10.
  EXPECT_EQ(gAirGroups[11].locationId, 0);
  EXPECT_EQ(gAirGroups[11].arrivalTurn, NO_ARRIVAL);
  EXPECT_EQ(PlanesOf(10), 4);
  EXPECT_EQ(PlanesOf(11), 0);

  // Asked about a bombing squadron alone, the merge finds nothing to join.
  MergeScoutingSquadron(10);
  EXPECT_EQ(Name(10), "VB-5");
  EXPECT_EQ(PlanesOf(10), 4);
}

// From 1945 a fighter-bomber squadron held back aboard another carrier joins its own
// carrier with the new aircraft type, once that carrier has room for another group.
TEST_F(CarrierUpkeepTest, FromYear45AHeldBackFighterBomberSquadronJoinsItsCarrier) {
  struct Case {
    int16_t year;
    int32_t arrivalTurn;
    int groupsOnHome;
    bool joins;
  };
  // Each case that fails breaks one condition only: the year 44, an arrival of 5000 where more
  // than 5000 is needed, or a fourth group already aboard the home carrier.
  const Case cases[] = {{45, 5001, 3, true}, {44, 9999, 0, false}, {45, 5000, 0, false}, {45, 9999, 4, false}};
  for (const Case& c : cases) {
    SetCampaignDate(5, c.year);
    PlaceShip(6, 6, 1, 20);
    gShips[6].baseId = 300;
    // Groups placed for an earlier case would still count as aboard, so the four rows are cleared
    // before this case's number is placed.
    for (int16_t g = 20; g < 24; ++g) memset(&gAirGroups[g], 0, sizeof(AirGroup));
    for (int16_t g = 20; g < 20 + c.groupsOnHome; ++g) PlaceAirGroup(g, {.location = SHIP_ID_BASE + 5});
    PlaceAirGroup(12, {.name = "VBF-3", .location = SHIP_ID_BASE + 6, .homeLocation = SHIP_ID_BASE + 5});
    gAirGroups[12].arrivalTurn = c.arrivalTurn;
    UpdateCarrierAirGroup(12);
    const AirGroup& group = gAirGroups[12];
    SCOPED_TRACE(testing::Message() << "year " << c.year << ", arrival " << c.arrivalTurn << ", groups "
                                    << c.groupsOnHome);
    EXPECT_EQ(group.locationId, c.joins ? SHIP_ID_BASE + 5 : SHIP_ID_BASE + 6);
    // 1 is the aircraft type the group was placed with, so a squadron that stays behind keeps its
    // old aircraft.
    EXPECT_EQ(group.aircraftType, c.joins ? 88 : 1);
    EXPECT_EQ(group.arrivalTurn, c.joins ? 0 : c.arrivalTurn);
  }
}

// A carrier's share rules do not touch a ship class of more than 99 planes; a group
// based ashore aboard takes its land maximum.
TEST_F(CarrierUpkeepTest, AnOversizedClassLeavesTheShareAndALandGroupAboardTakesItsMaximum) {
  PlaceAirGroup(10, {.name = "VF-6", .location = SHIP_ID_BASE + 5, .homeLocation = 300});
  UpdateCarrierAirGroup(10);
  EXPECT_EQ(gAirGroups[10].maxPlanesOverride, 48) << "a fighter group's land maximum";
  // 100 is the first capacity above the limit of 99.
  PlaceShip(6, 6, 1, 100);
  PlaceAirGroup(11, {.name = "VF-3", .location = SHIP_ID_BASE + 6, .homeLocation = SHIP_ID_BASE + 6,
                     .maxPlanesOverride = 7});
  // Reserve planes could be trimmed, and 12 is above the maximum of 7, so finding 12 afterwards
  // shows that the size of the class stopped the trimming.
  AddPlanes(11, 12, PLANE_RESERVE);
  UpdateCarrierAirGroup(11);
  EXPECT_EQ(gAirGroups[11].maxPlanesOverride, 7);
  EXPECT_EQ(PlanesOf(11), 12) << "nothing is trimmed";
}

}  // namespace
