#include <gtest/gtest.h>

#include <vector>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/pilot_tables.h"

namespace {

class AirGroupReplacements : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceAircraftType(1);
  }
  static std::vector<int32_t> Planes(int16_t group) {
    std::vector<int32_t> ids(AIR_GROUP_LIST_CAPACITY);
    ids.resize(ListAirGroupPlanes(group, ids.data(), AIR_GROUP_LIST_CAPACITY));
    return ids;
  }
};

TEST_F(AirGroupReplacements, ANewGroupGetsItsPlanesPilotsAndCommanderOnce) {
  PlaceAirGroup(10, {.type = 1, .nationality = 0, .location = 300, .experience = 70, .planesCreated = 0});
  gAirGroups[10].readyCount = 3;
  gAirGroups[10].damagedCount = 1;
  gAirGroups[10].reserveCount = 2;
  ReplenishAirGroup(10);
  const AirGroup& group = gAirGroups[10];
  EXPECT_EQ(group.planesCreated, 1);
  EXPECT_EQ(group.nationality, 1);  // none given, below row 1000: IJ Army
  EXPECT_EQ(group.totalCount, 6);
  std::vector<int32_t> planes = Planes(10);
  ASSERT_EQ(planes.size(), 6u);
  // Newest first: two reserve, one repairing, then the three ready planes with pilots.
  EXPECT_EQ(gPlane[planes[0]].state, 2);
  EXPECT_EQ(gPlane[planes[2]].state, 1);
  EXPECT_EQ(gPlane[planes[2]].pilot, 0);
  for (int i = 3; i < 6; ++i) {
    const Plane& plane = gPlane[planes[i]];
    EXPECT_EQ(plane.state, 6);
    ASSERT_GT(plane.pilot, 0);
    EXPECT_EQ(gPilot[plane.pilot].plane, planes[i]);
    EXPECT_GE(gPilot[plane.pilot].experience, 61);  // the group's experience, spread
    EXPECT_LE(gPilot[plane.pilot].experience, 79);
  }
  // The first pilot leads: the table's leader rank 5, raised to the band of a
  // type 1 IJ Army group (2 + 4); the next pilots rank by their place.
  int32_t first = gPlane[planes[5]].pilot;
  EXPECT_EQ(group.leader, gPilot[first].leader);
  EXPECT_EQ(gPilot[first].rank, 6);
  EXPECT_EQ(gPilot[gPlane[planes[4]].pilot].rank, 4);
  EXPECT_EQ(gPilot[gPlane[planes[3]].pilot].rank, 3);
  EXPECT_EQ(LeaderName(group.leader), PilotName(first));

  ReplenishAirGroup(10);  // once only
  EXPECT_EQ(Planes(10).size(), 6u);
}

TEST_F(AirGroupReplacements, PilotsComeFromTheReserveBeforeNewOnesAreMade) {
  PlaceAirGroup(1, {.location = 300});
  PlaceAirGroup(2, {.location = 301});
  AddGroupPilot(1, {.experience = 30, .availableTurn = 1});
  int32_t best = AddGroupPilot(1, {.experience = 80, .fatigue = 5, .wound = 8, .availableTurn = 3});
  AddGroupPilot(1, {.experience = 90, .wound = 12, .availableTurn = 1});  // too badly wounded
  EXPECT_EQ(FillAirGroupPilots(1), best);
  EXPECT_EQ(gPilot[best].availableTurn, 0);
  EXPECT_EQ(gPilot[best].wound, 0);
  EXPECT_EQ(gPilot[best].fatigue, 13);  // the wound becomes fatigue
  EXPECT_EQ(gAirGroups[1].firstPilot, best);

  // Without one of its own, the group takes a reserve pilot of its nation from elsewhere.
  PlaceAirGroup(3, {.nationality = 4, .location = 302});
  int32_t donor = AddGroupPilot(2, {.availableTurn = 2});
  EXPECT_EQ(FillAirGroupPilots(3), donor);
  EXPECT_EQ(gPilot[donor].airGroup, 3);
}

TEST_F(AirGroupReplacements, NewPilotsDrawOnThePoolOrItsStartExperience) {
  PlaceAirGroup(1, {.side = 1, .nationality = 5, .location = 300, .experience = 20});
  gCampaignState.pilotStartExperience[5] = 70;
  gCampaignState.pilotPool[5] = 1;
  int32_t pooled = FillAirGroupPilots(1);
  EXPECT_EQ(gCampaignState.pilotPool[5], 0);
  EXPECT_GE(gPilot[pooled].experience, 61);
  EXPECT_LE(gPilot[pooled].experience, 79);

  int32_t human = FillAirGroupPilots(1);  // empty pool, human side: half the start figure
  EXPECT_LE(gPilot[human].experience, 44);

  gComputerSide = AI_PLAYS_ALLIED;
  gDifficulty = 3;
  int32_t computer = FillAirGroupPilots(1);  // very hard: nine tenths
  EXPECT_GE(gPilot[computer].experience, 54);
  EXPECT_LE(gPilot[computer].experience, 72);

  gCampaignState.turn = 1;  // the opening turns take the group's own figure
  int32_t opening = FillAirGroupPilots(1);
  EXPECT_LE(gPilot[opening].experience, 29);
}

TEST_F(AirGroupReplacements, AHumanGroupWithoutReplacementsGetsNoPilotAfterTheFirstTurn) {
  PlaceAirGroup(1, {.location = 300});
  gAirGroups[1].noReplacements = 1;
  EXPECT_EQ(FillAirGroupPilots(1), 0);
  gAirGroups[1].locationId = 0;  // not on the map
  EXPECT_NE(FillAirGroupPilots(1), 0);
  gAirGroups[1].locationId = 300;
  gComputerSide = AI_PLAYS_BOTH;
  EXPECT_NE(FillAirGroupPilots(1), 0);
}

TEST_F(AirGroupReplacements, PlanesReturnToThePoolExceptThoseInFlight) {
  PlaceAirGroup(1, {.side = 0, .nationality = 2, .location = 300});
  int32_t pilot = AddGroupPilot(1);
  int32_t ready = AddGroupPlane(1, 6);
  SeatPilot(pilot, ready);
  AddGroupPlane(1, 2);
  int32_t flying = AddGroupPlane(1, 9);
  gAirGroups[1].totalCount = 3;
  ReturnAirGroupPlanesToPool(1);
  EXPECT_EQ(gCampaignState.aircraftPool[1][0], 2);
  EXPECT_EQ(gCampaignState.aircraftPoolSpent[1][0], -2);
  EXPECT_EQ(Planes(1), (std::vector<int32_t>{flying}));
  EXPECT_EQ(gPilot[pilot].plane, -1);
  EXPECT_EQ(gAirGroups[1].totalCount, 0);
}

}  // namespace
