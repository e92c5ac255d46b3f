/*
 * Checks the daily care of air groups: moving planes between ready, reserve, repairing and free,
 * repairs at bases and aboard ships, the upkeep of leaders and pilots, and the search for ferry
 * routes. The tests place a group, add planes in a chosen state, run one step and compare the
 * group's stored counts with the plane records themselves. Where the dice decide, a test either
 * scripts the draws or checks only what must hold for any result.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/aircraft_repair.h"
#include "turn/air_group_split.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/ship.h"

namespace {

class AircraftRepairTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    PlaceAircraftType(1, {.name = "Wildcat", .range = 10});
  }
  // An Allied base with full support and supply; it is the side's home base.
  static Location& AirBase(int16_t id = 300) {
    // Stock is far above the 100 required, and support just meets its need of 20. The record is
    // returned by reference, so a test can take support or supply away before the repair step
    // runs.
    Location& base = PlaceBase(id, 20, 60, 1);
    base.supply = 10000;
    base.supplyInHex = 10000;
    base.suppliesRequired = 100;
    base.aviationSupportRequired = 20;
    base.aviationSupportTotal = 20;
    gCampaignState.homeBase[0][1] = id;
    return base;
  }
  static void AddPlanes(int16_t group, uint8_t state, int count) {
    for (int n = 0; n < count; ++n) AddGroupPlane(group, state);
  }
  // Counts by walking the group's plane list instead of reading readyCount or damagedCount, so a
  // test can catch stored counts that have drifted from the planes.
  static int PlanesInState(int16_t group, uint8_t state) {
    int32_t planes[AIR_GROUP_LIST_CAPACITY];
    const int32_t count = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
    int found = 0;
    for (int32_t n = 0; n < count; ++n) found += gPlane[planes[n]].state == state ? 1 : 0;
    return found;
  }
};

// A plane and its pilot point at each other, so a plane that leaves the ready state must have the
// link cleared on both records, and one that returns must get a pilot again.
TEST_F(AircraftRepairTest, PlaneStateChangesMoveThePilotsWithThem) {
  PlaceAirGroup(1, {.location = 300});
  int32_t planes[3];
  int32_t pilots[3];
  for (int n = 0; n < 3; ++n) {
    planes[n] = AddGroupPlane(1, PLANE_READY);
    pilots[n] = AddGroupPilot(1);
    SeatPilot(pilots[n], planes[n]);
  }

  // Planes 0, 1 and 2 were added in that order, so the two taken are 2 and 1. Plane 0 stays ready
  // with its own pilot.
  EXPECT_EQ(ChangeAirGroupPlaneState(1, PLANE_READY, PLANE_RESERVE, 2), 2);
  // Chains list the newest first.
  EXPECT_EQ(gPlane[planes[1]].state, PLANE_RESERVE);
  EXPECT_EQ(gPlane[planes[1]].pilot, 0);
  EXPECT_EQ(gPilot[pilots[1]].plane, 0);
  EXPECT_EQ(gPlane[planes[0]].state, PLANE_READY);
  EXPECT_EQ(gPlane[planes[0]].pilot, pilots[0]);

  // Plane 2 heads the list again and is the one brought back. Which of the two free pilots takes
  // it is left open, so the check only asks for one.
  EXPECT_EQ(ChangeAirGroupPlaneState(1, PLANE_RESERVE, PLANE_READY, 1), 1);
  EXPECT_EQ(gPlane[planes[2]].state, PLANE_READY);
  EXPECT_NE(gPlane[planes[2]].pilot, 0);

  // Five are asked for but only plane 1 is still in reserve. The result is the number moved, not
  // the number wanted, and it is 0 when no plane is in the starting state.
  EXPECT_EQ(ChangeAirGroupPlaneState(1, PLANE_RESERVE, PLANE_FREE, 5), 1);
  EXPECT_EQ(gPlane[planes[1]].state, PLANE_FREE);
  EXPECT_EQ(PlanesInState(1, PLANE_RESERVE), 0);
  EXPECT_EQ(ChangeAirGroupPlaneState(1, PLANE_REPAIRING, PLANE_READY, 1), 0);
}

TEST_F(AircraftRepairTest, ExcessDamagedPlanesFlyHomeAndOnlyOddGroupsReturnThemToThePool) {
  AirBase();
  for (int16_t id : {int16_t{2401}, int16_t{2402}}) {
    PlaceAirGroup(id, {.location = 300, .maxPlanesOverride = 4});
    AddPlanes(id, PLANE_REPAIRING, 10);
  }

  RepairBaseAircraft();

  EXPECT_EQ(gAirGroups[2401].damagedCount, 0);
  EXPECT_EQ(gAirGroups[2402].damagedCount, 0);
  EXPECT_EQ(PlanesInState(2401, PLANE_REPAIRING), 0);
  // The pool is indexed by aircraft type, then side. Both groups lose their ten damaged planes,
  // but only the ten of row 2401 arrive here; the other ten are gone.
  EXPECT_EQ(gCampaignState.aircraftPool[1][1], 10);
}

TEST_F(AircraftRepairTest, WithoutSupportOrSupplyReadyPlanesStandDown) {
  Location& base = AirBase();
  base.aviationSupportTotal = 0;
  base.supply = 0;
  PlaceAirGroup(1, {.location = 300, .maxPlanesOverride = 12});
  AddPlanes(1, PLANE_READY, 8);

  RepairBaseAircraft();

  const AirGroup& group = gAirGroups[1];
  EXPECT_EQ(group.readyCount, 0);
  EXPECT_EQ(PlanesInState(1, PLANE_READY), 0);
  // How the eight divide between reserve and damaged is left open; the rule is that standing down
  // loses no plane.
  EXPECT_EQ(group.reserveCount + group.damagedCount, 8);
}

TEST_F(AircraftRepairTest, AWellFoundedBaseRepairsAndEndsItsPasses) {
  AirBase();
  PlaceAirGroup(1, {.location = 300, .maxPlanesOverride = 20});
  AddPlanes(1, PLANE_REPAIRING, 12);

  RepairBaseAircraft();

  const AirGroup& group = gAirGroups[1];
  EXPECT_GE(group.readyCount, 1);
  EXPECT_EQ(group.readyCount + group.damagedCount, 12);
  EXPECT_EQ(PlanesInState(1, PLANE_READY), group.readyCount);
  // Each repaired plane uses one supply and raises the base's requirement by one. With 5 repaired,
  // supply would be 9995 and the requirement 105. The checks use readyCount because the dice
  // decide how many are repaired.
  EXPECT_EQ(gLocations[300].supply, 10000 - group.readyCount);
  EXPECT_EQ(gLocations[300].suppliesRequired, 100 + group.readyCount);
}

TEST_F(AircraftRepairTest, AFieldWithoutSupportRepairsNothingButStillMakesItsRepairDraws) {
  AirBase().aviationSupportTotal = 0;
  PlaceAirGroup(1, {.location = 300, .maxPlanesOverride = 12});
  AddPlanes(1, PLANE_REPAIRING, 4);
  // Ten draws are more than the step needs, so the number left over shows how many were used.
  ScriptDiceDraws({50, 50, 50, 50, 50, 50, 50, 50, 50, 50});

  RepairBaseAircraft();

  // Wear and stand-down draw one each; the single repair pass draws for the reserve
  // plane and for each repair it may try.
  const int32_t repairsTried = CanAirGroupSplit(1) ? 3 : 1;
  // A group that may split tries three repairs and uses 2 + 1 + 3 = 6 draws; another tries one and
  // uses 4. Asking CanAirGroupSplit keeps the sum right in both cases.
  EXPECT_EQ(10 - ScriptedDiceDrawsLeft(), 2 + 1 + repairsTried);
  EXPECT_EQ(gAirGroups[1].damagedCount, 4);
  EXPECT_EQ(gAirGroups[1].readyCount, 0);
  // Some scripted draws are still waiting here and must not be picked up by later code.
  ClearScriptedDiceDraws();
}

// Ratings run 0-99: a commander's growth draws still come at the top, but take him no
// further.
TEST_F(AircraftRepairTest, ACommandersSkillAndInspirationGrowUpToNinetyNine) {
  // One row is a single RepairAircraft call: the ratings before, the complete script of draws, and
  // the ratings after.
  struct Case {
    uint8_t inspiration, skill;
    std::initializer_list<int32_t> draws;
    uint8_t inspirationAfter, skillAfter;
  };
  // Inspiration grows on 9 > 0 and 0 < 50; skill after the inspiration test fails (0 > 0).
  const Case cases[] = {{98, 50, {9, 0, 0, 50}, 99, 50},
                        {99, 50, {9, 0, 0, 50}, 99, 50},
                        {50, 98, {0, 0, 9, 0, 0, 50}, 50, 99},
                        {50, 99, {0, 0, 9, 0, 0, 50}, 50, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.inspiration} << " " << int{c.skill});
    // The leader and the group are placed afresh on each pass, so growth in one case is not
    // carried into the next.
    PlaceLeader(10, {.name = "Mitscher M.", .nationality = 4});
    gLeaders[10].inspiration = c.inspiration;
    gLeaders[10].skill = c.skill;
    PlaceAirGroup(1, {.nationality = 4, .location = 300});
    gAirGroups[1].leader = 10;
    ScriptDiceDraws(c.draws);

    RepairAircraft(1);

    // The script must come out even. Growth in inspiration skips the two draws for skill, so those
    // rows have four draws; where the inspiration test fails, the skill test follows and makes
    // six.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(gLeaders[10].inspiration, c.inspirationAfter);
    EXPECT_EQ(gLeaders[10].skill, c.skillAfter);
    ClearScriptedDiceDraws();
  }
}

TEST_F(AircraftRepairTest, ACarrierSendsPlanesAboveItsCapacityToReserve) {
  DefineShipClass(1, 5, 30, 33, 6000, 1000, 80);
  AddShip(1, 1, 0);
  // A location of SHIP_ID_BASE + 1 puts the group aboard ship 1. Its limit of 27 against 30 ready
  // planes leaves 3 too many, and these become reserves instead of being lost.
  PlaceAirGroup(1, {.location = SHIP_ID_BASE + 1, .maxPlanesOverride = 27});
  AddPlanes(1, PLANE_READY, 30);
  CountAirGroupPlanes(1);

  RepairShipboardAircraft();

  EXPECT_EQ(gAirGroups[1].readyCount, 27);
  EXPECT_EQ(gAirGroups[1].reserveCount, 3);
  EXPECT_EQ(PlanesInState(1, PLANE_RESERVE), 3);
}

TEST_F(AircraftRepairTest, DailyUpkeepHealsPromotesAndRestsThePilots) {
  gCampaignState.turn = 5;
  PlaceLeader(10, {.name = "Mitscher M.", .nationality = 4});
  PlaceAirGroup(1, {.nationality = 4, .location = 300});
  gAirGroups[1].leader = 10;
  AddPlanes(1, PLANE_READY, 2);
  CountAirGroupPlanes(1);
  // The ace has a lower rank than the rookie, 20 against 22, but five kills against none, so the
  // promotion must follow the record and not the rank.
  const int32_t ace = AddGroupPilot(1, {.name = "Bong R.", .fatigue = 40, .kills = 5, .rank = 20});
  const int32_t rookie = AddGroupPilot(1, {.name = "Smith J.", .rank = 22});
  // One wound point is left, so a single day brings it to 0 and moves the fate from 2 to 1 in the
  // same run.
  const int32_t hurt = AddGroupPilot(1, {.name = "Lynch T.", .fate = 2, .wound = 1});

  RepairAircraft(1);

  // No pilot of rank 27 or more: the best record gains a rank.
  EXPECT_EQ(gPilot[ace].rank, 21);
  EXPECT_EQ(gPilot[rookie].rank, 22);
  EXPECT_EQ(gPilot[hurt].fate, 1);
  EXPECT_EQ(gPilot[hurt].wound, 0);
  EXPECT_EQ(gPilot[ace].fatigue, 20);
  EXPECT_EQ(gAirGroups[1].leader, 10);
}

TEST_F(AircraftRepairTest, FerryRoutesHopThroughSuppliedFriendlyAirfields) {
  Location& home = PlaceBase(300, 20, 60, 1);
  Location& front = PlaceBase(301, 45, 60, 1);
  Location& stop = PlaceBase(302, 30, 60, 1);
  (void)home;
  (void)front;
  // Home and front are 25 hexes apart, from x 20 to x 45, and the stop at x 30 has neither supply
  // nor support yet, so it cannot serve as a landing place.
  EXPECT_FALSE(HasFerryRoute(301, 300, 1));
  stop.supply = 100;
  stop.aviationSupportTotal = 5;
  EXPECT_FALSE(HasFerryRoute(301, 300, 1));  // 15 hexes on to the front
  // With a stocked field at x 38 the hops are 10, 8 and 7 hexes, none above the Wildcat's range of
  // 10.
  Location& second = PlaceBase(303, 38, 60, 1);
  second.supply = 100;
  second.aviationSupportTotal = 5;
  EXPECT_TRUE(HasFerryRoute(301, 300, 1));
  // A base id of 0 stands for no base and gives no route, even with the same stops in place.
  EXPECT_FALSE(HasFerryRoute(301, 0, 1));
}

}  // namespace
