/*
 * Checks which pilot AssignPilotToPlane puts into a plane and when it draws a new one from the
 * nationality's pool. The fixture sets up one base with a fighter group; each test arranges
 * flying, resting or unfit pilots around a plane, makes the call and follows the links between
 * plane and pilot.
 */
#include <gtest/gtest.h>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"

namespace {

class PilotAssignmentTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(300, 10, 10, 1, 3, 4);
    PlaceAircraftType(1, {.kind = KIND_FIGHTER});
    PlaceAirGroup(1, {.location = 300});
  }
};

TEST_F(PilotAssignmentTest, TheLeastTiredFreePilotWithFewestMissionsTakesThePlane) {
  int32_t plane = AddGroupPlane(1, 6);
  int32_t other = AddGroupPlane(1, 6);
  int32_t oldPilot = AddGroupPilot(1, {.fatigue = 60});
  SeatPilot(oldPilot, plane);
  SeatPilot(AddGroupPilot(1, {.fatigue = 0}), other);  // flies another plane
  AddGroupPilot(1, {.fatigue = 0, .availableTurn = 2});
  AddGroupPilot(1, {.fatigue = 0, .fate = 2});
  AddGroupPilot(1, {.fatigue = 30, .missions = 2});
  AddGroupPilot(1, {.fatigue = 10, .missions = 9});
  // He ties at fatigue 10 and wins with 3 missions against 9. The man with 2 missions loses
  // because his fatigue is 30, so fatigue is compared before missions.
  int32_t best = AddGroupPilot(1, {.fatigue = 10, .missions = 3});

  AssignPilotToPlane(1, plane);

  EXPECT_EQ(gPlane[plane].pilot, best);
  EXPECT_EQ(gPilot[best].plane, plane);
  EXPECT_EQ(gPilot[oldPilot].plane, 0);
  // Seven pilots were added above, so an unchanged count shows that none came from the pool.
  EXPECT_EQ(gAirGroups[1].pilotCount, 7);
}

TEST_F(PilotAssignmentTest, AGroupShortOfPilotsDrawsOneFromThePoolASubGroupOnlyForItsReadyPlanes) {
  struct Case {
    int16_t group;
    int restingPilots;
    bool drawsOne;
  };
  // An ordinary group may hold its most planes and three more pilots; a sub-group
  // only as many as its ready planes.
  for (const Case& c : {Case{1, 1, true}, Case{2401, 0, true}, Case{2401, 1, false}}) {
    SCOPED_TRACE(c.group * 10 + c.restingPilots);
    ResetAirWorld();
    PlaceAircraftType(1, {.kind = KIND_FIGHTER});
    PlaceAirGroup(1, {.location = 300});
    if (c.group != 1) PlaceAirGroup(c.group, {.location = 300, .parentGroup = 1, .subGroupNumber = 1});
    SeatPilot(AddGroupPilot(c.group), AddGroupPlane(c.group, 6));
    // Unavailable until turn 5, they cannot take the plane but still count as pilots. With one of
    // them the sub-group has 2 pilots for 2 ready planes and draws none; without him it has 1 for
    // 2 and draws.
    for (int i = 0; i < c.restingPilots; ++i) AddGroupPilot(c.group, {.availableTurn = 5});
    int32_t plane = AddGroupPlane(c.group, 6);
    CountAirGroupPlanes(c.group);
    gCampaignState.pilotPool[gAirGroups[c.group].nationality] = 5;

    AssignPilotToPlane(c.group, plane);

    EXPECT_EQ(gPlane[plane].pilot != 0, c.drawsOne);
    if (c.drawsOne) {
      EXPECT_EQ(gPilot[gPlane[plane].pilot].plane, plane);
    }
  }
}

}  // namespace
