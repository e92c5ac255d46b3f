/*
 * Tests how air groups gain, exchange and give back planes. The passes draw on a pool counted by
 * aircraft type and side, and replacements are also paid for from the supplies of the group's
 * base. Each test lays out groups and their planes, runs one pass or query, and then reads the
 * group's counters together with the pool and the supplies, since a plane gained in one place has
 * to be missing in another. The fixture provides turn 6, a well-stocked base 300 and aircraft type
 * 1.
 */
#include <gtest/gtest.h>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/ship_chains.h"

namespace {

class AirGroupRefreshTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    gCampaignState.turn = 6;
    // With no side run by the computer, a group's noReplacements setting takes effect; a computer
    // side gets its pilots in spite of it.
    gComputerSide = AI_PLAYS_NONE;
    PlaceBase(300, 20, 20, 1).supply = 100000;
    PlaceAircraftType(1, {.name = "Wildcat", .kind = 0, .upgrade = 0});
  }

  static void AddPlanes(int16_t group, int count) {
    for (int i = 0; i < count; ++i) AddGroupPlane(group, PLANE_READY);
  }
};

TEST_F(AirGroupRefreshTest, TheEmptiestGroupsAreServedFirst) {
  PlaceAirGroup(10, {.name = "VF-3", .side = 1, .location = 300, .maxPlanesOverride = 12});
  PlaceAirGroup(11, {.name = "VF-5", .side = 1, .location = 300, .maxPlanesOverride = 12});
  AddPlanes(10, 3);
  AddPlanes(11, 5);
  gCampaignState.aircraftPool[1][1] = 4;

  RefreshAllAirGroups();

  // The planes go out one at a time to the smallest group: 3 and 5 become 5 and 5 after two, and
  // the last two bring both to 6. Serving group 10 until the pool ran dry would give 7 and 5.
  EXPECT_EQ(gAirGroups[10].totalCount, 6);
  EXPECT_EQ(gAirGroups[11].totalCount, 6);
  EXPECT_EQ(gAirGroups[10].damagedCount, 3) << "replacements arrive to be readied by repair";
  EXPECT_EQ(gCampaignState.aircraftPool[1][1], 0);
  EXPECT_EQ(gCampaignState.aircraftPoolSpent[1][1], 4);
  EXPECT_EQ(gLocations[300].supply, 100000 - 4 * 12);
}

TEST_F(AirGroupRefreshTest, NoReplacementsWithoutPoolSuppliesOrRoom) {
  PlaceAirGroup(10, {.name = "VF-3", .side = 1, .location = 300, .maxPlanesOverride = 4});
  PlaceAirGroup(11, {.name = "VF-5", .side = 1, .location = 300, .maxPlanesOverride = 12});
  AddPlanes(10, 4);
  AddPlanes(11, 2);
  gAirGroups[11].noReplacements = 1;
  gCampaignState.aircraftPool[1][1] = 5;

  // The pool and the supplies are ample in this pass, so group 10 is held back by its limit of 4
  // alone and group 11 by its setting alone.
  RefreshAllAirGroups();
  EXPECT_EQ(gAirGroups[10].totalCount, 4) << "full";
  EXPECT_EQ(gAirGroups[11].totalCount, 2) << "takes no replacements";

  gAirGroups[11].noReplacements = 0;
  // At 12 supplies a plane, 20000 would cover the price many times over; the base has to hold a
  // larger stock before it gives out replacements.
  gLocations[300].supply = 20000;
  RefreshAllAirGroups();
  EXPECT_EQ(gAirGroups[11].totalCount, 2) << "the base cannot pay";
  EXPECT_EQ(gCampaignState.aircraftPool[1][1], 5);
}

TEST_F(AirGroupRefreshTest, ACarrierGroupsDonorWithoutAReadyPlaneLetsThePassGoOn) {
  PlaceShip(3010, 5, 1, 90);  // a carrier in port at the base
  RemoveShipFromTaskForce(3010, 300);
  PlaceAirGroup(10, {.name = "VF-3", .side = 1, .location = SHIP_ID_BASE + 3010, .maxPlanesOverride = 12});
  PlaceAirGroup(11, {.name = "VMF-1", .side = 1, .type = 5, .location = 300, .maxPlanesOverride = 12});
  PlaceAirGroup(12, {.name = "VF-5", .side = 1, .location = 300, .maxPlanesOverride = 12});
  AddPlanes(10, 2);
  AddPlanes(12, 2);
  AddGroupPlane(11, PLANE_RESERVE);
  // This test calls the pass for one group size directly, so the two groups of two planes are
  // counted by hand first. Group 11 is left uncounted on purpose, because a recount would replace
  // the false readyCount set below.
  CountAirGroupPlanes(10);
  CountAirGroupPlanes(12);
  gAirGroups[11].readyCount = 1;  // the donor's count runs ahead of its planes
  gCampaignState.aircraftPool[1][1] = 3;

  ReplenishAirGroupsOfSize(2);

  EXPECT_EQ(gAirGroups[10].totalCount, 2) << "its donor had nothing to give";
  EXPECT_EQ(gAirGroups[12].totalCount, 3) << "the next group is still served";
  // Only group 12 drew on the pool, 3 - 1 = 2. The carrier group looks to the donor at its base,
  // and a failed transfer must cost the pool nothing.
  EXPECT_EQ(gCampaignState.aircraftPool[1][1], 2);
}

TEST_F(AirGroupRefreshTest, ANewGroupOnTheMapIsBuiltFromItsCounters) {
  PlaceAirGroup(10, {.name = "VF-3", .side = 1, .location = 300, .maxPlanesOverride = 12, .planesCreated = 0});
  gAirGroups[10].readyCount = 4;
  gAirGroups[10].reserveCount = 2;
  PlaceAirGroup(11, {.name = "VF-5", .side = 1, .location = 300, .maxPlanesOverride = 12, .planesCreated = 0});
  gAirGroups[11].readyCount = 4;
  // Turn 10 lies after the fixture's turn 6, so this group must keep its counters untouched until
  // it arrives.
  gAirGroups[11].arrivalTurn = 10;

  RefreshAllAirGroups();

  EXPECT_EQ(gAirGroups[10].planesCreated, 1);
  EXPECT_EQ(gAirGroups[10].readyCount, 4);
  EXPECT_EQ(gAirGroups[10].reserveCount, 2);
  // Only the four ready planes get pilots; the two in reserve stay without.
  EXPECT_EQ(gAirGroups[10].pilotCount, 4);
  EXPECT_EQ(gAirGroups[11].planesCreated, 0) << "not yet arrived";
  EXPECT_EQ(gAirGroups[11].readyCount, 4) << "its counters wait";
}

TEST_F(AirGroupRefreshTest, AFreedRowLosesItsCountsAndIsNotBuilt) {
  // This row has neither aircraft type nor location, so its leftover counts are wiped. Row 12
  // below differs in standing at a base, which still does not get it any planes.
  PlaceAirGroup(2201, {.name = "VF-3/B", .aircraftType = 0});
  gAirGroups[2201].readyCount = 4;
  gAirGroups[2201].totalCount = 4;
  PlaceAirGroup(12, {.name = "VF-9", .aircraftType = 0, .location = 300, .planesCreated = 0});
  gAirGroups[12].readyCount = 4;

  RefreshAllAirGroups();

  EXPECT_EQ(gAirGroups[2201].readyCount, 0);
  EXPECT_EQ(gAirGroups[2201].totalCount, 0);
  EXPECT_EQ(gAirGroups[12].planesCreated, 0) << "a row without aircraft type gets no planes";
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  EXPECT_EQ(ListAirGroupPlanes(12, planes, AIR_GROUP_LIST_CAPACITY), 0);
}

TEST_F(AirGroupRefreshTest, AddPilotIgnoresTheNoReplacementsSetting) {
  PlaceAirGroup(10, {.name = "VF-3", .side = 1, .location = 300});
  gAirGroups[10].noReplacements = 1;
  gCampaignState.pilotStartExperience[4] = 60;
  EXPECT_EQ(FillAirGroupPilots(10), 0);
  int32_t pilot = AddPilotToAirGroup(10);
  ASSERT_NE(pilot, 0);
  EXPECT_EQ(gPilot[pilot].airGroup, 10);
}

TEST_F(AirGroupRefreshTest, FerryFlightsHopOverSuppliedAirfields) {
  PlaceAircraftType(2, {.name = "Catalina", .kind = 9, .range = 10});
  PlaceBase(310, 20, 38, 1);  // 18 hexes from the source
  PlaceBase(311, 20, 29, 1);  // a stop 9 hexes from each end
  // The destination comes first, then the source, then the aircraft type. With a range of 10 the
  // 18 hexes need a stop, and base 311 cannot serve as one until it has supplies and support; the
  // destination is accepted without either being set.
  EXPECT_FALSE(CanFerryToBase(310, 300, 2)) << "the stop has no aviation support";
  gLocations[311].supply = 5000;
  gLocations[311].aviationSupportTotal = 10;
  EXPECT_TRUE(CanFerryToBase(310, 300, 2));
  EXPECT_TRUE(CanFerryToBase(311, 300, 2));
  EXPECT_FALSE(CanFerryToBase(200, 200, 2)) << "only a base can receive planes";
}

TEST_F(AirGroupRefreshTest, GroupsReequipWithTheirUpgradeFromThePool) {
  PlaceAircraftType(1, {.name = "Wildcat", .kind = 0, .upgrade = 2});
  PlaceAircraftType(2, {.name = "Avenger", .kind = 12});
  gAircraftTypes[2].availableYear = 42;
  gAircraftTypes[2].availableMonth = 3;
  gAircraftTypes[2].slotDevices[0] = 40;
  gAircraftTypes[2].slotCounts[0] = 1;
  PlaceBase(852, 30, 30, 1).supply = 50000;
  PlaceAirGroup(10, {.name = "VT-8", .side = 1, .location = 852, .maxPlanesOverride = 6});
  AddPlanes(10, 6);
  PlaceAirGroup(11, {.name = "VF-5", .side = 1, .location = 852, .maxPlanesOverride = 6});
  gAirGroups[11].upgradeType = 1;  // already flies its upgrade
  AddPlanes(11, 6);
  gCampaignState.aircraftPool[2][1] = 7;

  // Group 10 hands its six old planes to the pool and takes six of the seven new ones, leaving
  // one, at 15 supplies each, 90 in all. Group 11 is skipped because its upgradeType equals the
  // type it flies.
  CreateAirGroupPlanes();

  const AirGroup& group = gAirGroups[10];
  EXPECT_EQ(group.aircraftType, 2);
  EXPECT_EQ(group.totalCount, 6);
  EXPECT_EQ(group.mission, 1) << "a torpedo bomber group turns to strikes";
  EXPECT_EQ(group.weaponDevices[0], 40);
  EXPECT_EQ(gCampaignState.aircraftPool[2][1], 1);
  EXPECT_EQ(gCampaignState.aircraftPool[1][1], 6) << "the old planes went back to the pool";
  EXPECT_EQ(gLocations[852].supply, 50000 - 6 * 15);
  EXPECT_EQ(gAirGroups[11].aircraftType, 1);
}

TEST_F(AirGroupRefreshTest, ResupplyWithdrawsTheGroupToReequip) {
  PlaceAirGroup(10, {.name = "VF-3", .side = 1, .location = 300, .maxPlanesOverride = 5});
  AddPlanes(10, 2);
  PlaceAircraftType(2, {.name = "Hellcat"});
  gCampaignState.aircraftPool[2][1] = 3;
  ResupplyAirGroupPlanes(10, 2);
  EXPECT_EQ(gAirGroups[10].aircraftType, 2);
  // The group may hold five planes, but the pool has only three of the new type, so it is
  // re-formed with those three. Its two old planes go back to the pool.
  EXPECT_EQ(gAirGroups[10].totalCount, 3);
  EXPECT_EQ(gAirGroups[10].arrivalTurn, 30);
  // Location 0 means off the map: the group is away from its base until the arrival turn set
  // above.
  EXPECT_EQ(gAirGroups[10].locationId, 0);
  EXPECT_EQ(gCampaignState.aircraftPool[1][1], 2);
}

}  // namespace
