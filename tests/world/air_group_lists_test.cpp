/*
 * Checks the linked chains that tie planes and pilots to air groups, and the counters, averages
 * and seat assignments worked out from them. A group points at its newest member and each member
 * at the next older one, with 0 as the end, so a change of group must mend the chain it leaves as
 * well as the one it joins. Plane and pilot also point at each other, so seating changes have to
 * update both ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/index_checks.h"
#include "world/pilot_tables.h"

namespace {

class AirGroupLists : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceAircraftType(1);
    PlaceAirGroup(1, {.location = 300});
    PlaceAirGroup(2, {.name = "VF-3", .location = 300});
  }

  // The buffer is always AIR_GROUP_LIST_CAPACITY long, so a caller may pass a smaller capacity but
  // not a larger one. The returned count trims it to the members found.
  static std::vector<int32_t> Planes(int16_t group, int32_t capacity = AIR_GROUP_LIST_CAPACITY) {
    std::vector<int32_t> ids(AIR_GROUP_LIST_CAPACITY);
    ids.resize(ListAirGroupPlanes(group, ids.data(), capacity));
    return ids;
  }
  static std::vector<int32_t> Pilots(int16_t group) {
    std::vector<int32_t> ids(AIR_GROUP_LIST_CAPACITY);
    ids.resize(ListAirGroupPilots(group, ids.data(), AIR_GROUP_LIST_CAPACITY));
    return ids;
  }
  using Ids = std::vector<int32_t>;
};

TEST_F(AirGroupLists, ChainsListNewestFirstAndSurviveMoves) {
  int32_t a = AddGroupPlane(1);
  int32_t b = AddGroupPlane(1);
  int32_t c = AddGroupPlane(1);
  EXPECT_EQ(Planes(1), (Ids{c, b, a}));

  SetPlaneAirGroup(b, 1);  // already there: not even its place changes
  EXPECT_EQ(Planes(1), (Ids{c, b, a}));

  SetPlaneAirGroup(b, 2);  // the middle member leaves; the others keep their order
  EXPECT_EQ(Planes(1), (Ids{c, a}));
  EXPECT_EQ(Planes(2), (Ids{b}));
  EXPECT_EQ(gPlane[b].airGroup, 2);

  SetPlaneAirGroup(c, 0);
  EXPECT_EQ(Planes(1), (Ids{a}));
  EXPECT_EQ(gPlane[c].airGroup, 0);
  EXPECT_EQ(gPlane[c].nextPlane, 0);

  SetPlaneAirGroup(a, MAX_AIR_GROUPS);  // no such group: ignored
  EXPECT_EQ(gPlane[a].airGroup, 1);

  int32_t p = AddGroupPilot(1);
  int32_t q = AddGroupPilot(1);
  int32_t r = AddGroupPilot(1);
  SetPilotAirGroup(q, 2);
  EXPECT_EQ(Pilots(1), (Ids{r, p}));
  EXPECT_EQ(Pilots(2), (Ids{q}));
}

TEST_F(AirGroupLists, ListsStopAtTheCapacityAndRefuseGroupsOutOfRange) {
  for (int i = 0; i < 5; ++i) AddGroupPlane(1);
  EXPECT_EQ(Planes(1, 3).size(), 3u);
  EXPECT_EQ(Planes(0).size(), 0u);
  EXPECT_EQ(Planes(MAX_AIR_GROUPS).size(), 0u);
  int32_t out[4];
  EXPECT_EQ(ListAirGroupPilots(-1, out, 4), 0);

  // A chain looped by a damaged save ends at the table size, not never.
  gPlane[Planes(1).back()].nextPlane = static_cast<uint16_t>(Planes(1).front());
  std::vector<int32_t> many(40000);
  // The oldest plane now points back to the newest. The room of 40000 is larger than the table, so
  // it is the walk's own bound of 30000 that ends it and not the caller's capacity.
  EXPECT_EQ(ListAirGroupPlanes(1, many.data(), 40000), 30000);
}

TEST_F(AirGroupLists, RecountSortsPlanesByStateAndDropsFreeOnes) {
  for (uint8_t state : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) AddGroupPlane(1, state);
  int32_t freed = AddGroupPlane(1, 6);
  gPlane[freed].state = 0;
  CountAirGroupPlanes(1);
  const AirGroup& group = gAirGroups[1];
  // The eleven states fall into 2 damaged, 1 reserve, 5 ready and 1 flying, which makes the total
  // 9. Planes in the other two states stay in the group but enter no counter, while the plane with
  // state 0 is taken out.
  EXPECT_EQ(group.damagedCount, 2);
  EXPECT_EQ(group.reserveCount, 1);
  EXPECT_EQ(group.readyCount, 5);
  EXPECT_EQ(group.flyingCount, 1);
  EXPECT_EQ(group.totalCount, 9);
  EXPECT_EQ(gPlane[freed].airGroup, 0);
  EXPECT_EQ(Planes(1).size(), 11u);
}

TEST_F(AirGroupLists, RecountOfZeroOnlyClearsAndMinusOneRecountsEveryCreatedGroup) {
  AddGroupPlane(1, 6);
  AddGroupPlane(2, 2);
  PlaceAirGroup(3, {.planesCreated = 0});
  gAirGroups[3].readyCount = 4;  // counters from the scenario, kept until planes exist
  gAirGroups[2].readyCount = 9;

  // Passing 0 clears the counters without counting, and -1 clears and counts. Both pass over group
  // 3, because its planes do not exist yet and the counters are the only record of them.
  CountAirGroupPlanes(0);
  EXPECT_EQ(gAirGroups[1].totalCount, 0);
  EXPECT_EQ(gAirGroups[2].readyCount, 0);
  EXPECT_EQ(gAirGroups[3].readyCount, 4);

  CountAirGroupPlanes(-1);
  EXPECT_EQ(gAirGroups[1].readyCount, 1);
  EXPECT_EQ(gAirGroups[2].reserveCount, 1);
  EXPECT_EQ(gAirGroups[2].readyCount, 0);
  EXPECT_EQ(gAirGroups[3].readyCount, 4);
  EXPECT_EQ(gAirGroups[3].planesCreated, 0);
}

TEST_F(AirGroupLists, RecountsInAPlaneCountPassSettleTheNotedPlanesAsAScanWould) {
  const bool checks = IndexChecksEnabled();
  SetIndexChecksEnabled(true);  // every recount from the memo is compared with a scan
  PlaceAirGroup(3, {.planesCreated = 0});
  const int32_t a = AddGroupPlane(1, PLANE_READY);
  const int32_t b = AddGroupPlane(1, PLANE_RESERVE);
  const int32_t c = AddGroupPlane(2, PLANE_FLYING);
  const int32_t freed = AddGroupPlane(3, PLANE_READY);
  gPlane[freed].state = PLANE_FREE;  // left in a group whose planes are not created yet
  const int32_t d = AddGroupPlane(3, PLANE_READY);  // above it, so the free one stays below the mark
  {
    // The pass lasts for this block. Later recounts in it may settle just the planes noted as
    // changed, so several kinds of change are made here: state, group, deletion, addition and a
    // hand-edited counter.
    const PlaneCountPass pass;
    CountAirGroupPlanes(-1);
    EXPECT_EQ(gAirGroups[1].totalCount, 2);
    // Free planes are not dropped while planesCreated is 0; once the flag is set below, the next
    // recount removes this one and counts d.
    EXPECT_EQ(gPlane[freed].airGroup, 3);

    ChangeAirGroupPlaneState(1, PLANE_READY, PLANE_REPAIRING, 1);
    SetPlaneAirGroup(c, 1);
    DeletePlane(b);
    const int32_t added = AddGroupPlane(2, PLANE_RESERVE);
    gAirGroups[2].readyCount = 7;  // a counter moved by hand is reset as well
    gAirGroups[3].planesCreated = 1;
    CountAirGroupPlanes(-1);

    EXPECT_EQ(gAirGroups[1].damagedCount, 1);
    // Group 1 lost b and gained c, so its total is again 2: a under repair, counted as damaged,
    // and c in flight.
    EXPECT_EQ(gAirGroups[1].flyingCount, 1);
    EXPECT_EQ(gAirGroups[1].reserveCount, 0);
    EXPECT_EQ(gAirGroups[1].totalCount, 2);
    EXPECT_EQ(gAirGroups[2].readyCount, 0);
    EXPECT_EQ(gAirGroups[2].reserveCount, 1);
    EXPECT_EQ(gAirGroups[2].totalCount, 1);
    EXPECT_EQ(Planes(2), (Ids{added}));
    EXPECT_EQ(gAirGroups[3].readyCount, 1);
    EXPECT_EQ(Planes(3), (Ids{d}));
    EXPECT_EQ(gPlane[freed].airGroup, 0);
    EXPECT_EQ(Planes(1), (Ids{c, a}));
  }
  // The setting outlives the test, so it is put back. A failed EXPECT does not leave the function,
  // so this line is still reached.
  SetIndexChecksEnabled(checks);
}

TEST_F(AirGroupLists, RecountOfAGroupWithoutPlanesCreatesThemFirst) {
  PlaceAirGroup(3, {.planesCreated = 0});
  gAirGroups[3].readyCount = 4;
  gAirGroups[3].damagedCount = 1;
  // The counters say what to create: 4 ready and 1 damaged give five planes, and four pilots come
  // with them. Counting first would find no planes and lose those figures.
  CountAirGroupPlanes(3);
  EXPECT_EQ(gAirGroups[3].planesCreated, 1);
  EXPECT_EQ(gAirGroups[3].readyCount, 4);
  EXPECT_EQ(gAirGroups[3].damagedCount, 1);
  EXPECT_EQ(gAirGroups[3].totalCount, 5);
  EXPECT_EQ(Pilots(3).size(), 4u);
}

TEST_F(AirGroupLists, AveragesCountOnlyServingOnDutyPilots) {
  gAirGroups[1].experience = 33;
  EXPECT_EQ(GetAirGroupAvgExperience(1), 33);  // no pilot: the group's own figure
  EXPECT_EQ(GetAirGroupAvgFatigue(1), 0);
  AddGroupPilot(1, {.experience = 40, .fatigue = 10});
  AddGroupPilot(1, {.experience = 61, .fatigue = 21});
  AddGroupPilot(1, {.experience = 90, .fatigue = 90, .availableTurn = 1});
  AddGroupPilot(1, {.experience = 5, .fatigue = 90, .fate = FATE_WOUNDED});
  // (40 + 61) / 2 and (10 + 21) / 2 round down to 50 and 15. Counting the reserve and the wounded
  // pilot as well would give 49 and 52.
  EXPECT_EQ(GetAirGroupAvgExperience(1), 50);
  EXPECT_EQ(GetAirGroupAvgFatigue(1), 15);
  EXPECT_EQ(GetAirGroupAvgExperience(2), 50);  // group 2's own
  EXPECT_EQ(GetAirGroupAvgExperience(0), 0);
}

TEST_F(AirGroupLists, ReassignPrefersScoreThenFewerMissionsThenTheNewestPilot) {
  // Rested beats experienced but tired: 60 / 1 + 1 against (75 * 80 / 100) / 6 + 1.
  int32_t tired = AddGroupPilot(1, {.experience = 80, .fatigue = 50});
  int32_t rested = AddGroupPilot(1, {.experience = 60, .fatigue = 0});
  int32_t plane = AddGroupPlane(1);
  // Fatigue counts twice: it takes the tired pilot's 80 down to 60, then divides that by 6, for a
  // score of 11 against the rested pilot's 61.
  ReassignPlanePilot(1, plane);
  EXPECT_EQ(gPlane[plane].pilot, rested);
  EXPECT_EQ(gPilot[rested].plane, plane);
  EXPECT_EQ(gPilot[tired].plane, 0);

  // At equal score the fewer missions win, even from further down the chain.
  int32_t veteran = AddGroupPilot(2, {.missions = 2});
  AddGroupPilot(2, {.missions = 7});
  int32_t second = AddGroupPlane(2);
  ReassignPlanePilot(2, second);
  EXPECT_EQ(gPlane[second].pilot, veteran);

  // At equal score and missions the first met, the newest, wins.
  PlaceAirGroup(3, {.name = "VF-5"});
  AddGroupPilot(3, {.missions = 4});
  int32_t newest = AddGroupPilot(3, {.missions = 4});
  int32_t third = AddGroupPlane(3);
  // The walk starts at the newest pilot, so a tie must leave the choice with the one already
  // picked.
  ReassignPlanePilot(3, third);
  EXPECT_EQ(gPlane[third].pilot, newest);
}

TEST_F(AirGroupLists, AReservePilotFliesOnlyWhenNoServingPilotIsFree) {
  int32_t reserve = AddGroupPilot(1, {.experience = 90, .availableTurn = 1});
  int32_t serving = AddGroupPilot(1, {.experience = 10});
  int32_t first = AddGroupPlane(1);
  ReassignPlanePilot(1, first);
  EXPECT_EQ(gPlane[first].pilot, serving);

  // The serving pilot now flies a ready plane and stays with it.
  int32_t second = AddGroupPlane(1);
  // No serving pilot is free, so a second pass accepts the reserve pilot, marked by available turn
  // 1.
  ReassignPlanePilot(1, second);
  EXPECT_EQ(gPlane[second].pilot, reserve);
  EXPECT_EQ(gPlane[first].pilot, serving);
  EXPECT_EQ(gPilot[serving].plane, first);
}

TEST_F(AirGroupLists, APlaneNobodyCanFlyKeepsItsPilot) {
  int32_t plane = AddGroupPlane(1);
  int32_t wounded = AddGroupPilot(1, {.fate = FATE_WOUNDED});
  SeatPilot(wounded, plane);
  // Finding nobody must leave both links alone rather than empty the seat.
  ReassignPlanePilot(1, plane);
  EXPECT_EQ(gPlane[plane].pilot, wounded);
  EXPECT_EQ(gPilot[wounded].plane, plane);
}

TEST_F(AirGroupLists, AGroupWithoutPilotsTakesOneFromThePool) {
  gCampaignState.pilotStartExperience[4] = 60;
  int32_t plane = AddGroupPlane(1);
  ReassignPlanePilot(1, plane);
  int32_t pilot = gPlane[plane].pilot;
  // ASSERT stops the test on 0, since the number is used as an index below.
  ASSERT_GT(pilot, 0);
  EXPECT_EQ(gPilot[pilot].airGroup, 1);
  EXPECT_EQ(gPilot[pilot].plane, plane);
  EXPECT_LE(gPilot[pilot].experience, 39);  // empty pool after the opening: half the start figure, spread
  EXPECT_GE(gPilot[pilot].experience, 21);
}

TEST_F(AirGroupLists, PilotsNotYetAvailableAreCountedOffOnce) {
  AddGroupPilot(1, {.availableTurn = 5});
  AddGroupPilot(1, {.availableTurn = 1});
  int32_t serving = AddGroupPilot(1);
  int32_t flown = AddGroupPlane(1);
  SeatPilot(serving, flown);
  int32_t plane = AddGroupPlane(1);
  ReassignPlanePilot(1, plane);  // runs both passes
  // Three pilots less the one due on turn 5 makes 2. The busy serving pilot forces the second
  // pass; taking the absent pilot off in each pass would give 1.
  EXPECT_EQ(gAirGroups[1].pilotCount, 2);
}

TEST_F(AirGroupLists, RotateGivesThePlaneToThePilotWithFewestMissions) {
  int32_t old = AddGroupPilot(1, {.experience = 90, .missions = 9});
  int32_t fresh = AddGroupPilot(1, {.experience = 10, .missions = 1});
  int32_t plane = AddGroupPlane(1);
  SeatPilot(old, plane);
  // Rotation goes by missions: 1 beats 9 although the seated pilot has far more experience.
  RotatePlanePilot(1, plane);
  EXPECT_EQ(gPlane[plane].pilot, fresh);
  EXPECT_EQ(gPilot[fresh].plane, plane);
  EXPECT_EQ(gPilot[old].plane, 0);

  RotatePlanePilot(1, plane);  // fresh has the fewest: he stays
  EXPECT_EQ(gPlane[plane].pilot, fresh);

  // A pilot of another group in the seat lets go of the plane he loses.
  int32_t stranger = AddGroupPilot(2, {.missions = 5});
  gPilot[fresh].plane = 0;
  SeatPilot(stranger, plane);
  RotatePlanePilot(1, plane);
  EXPECT_EQ(gPlane[plane].pilot, fresh);
  EXPECT_EQ(gPilot[stranger].plane, 0);
}

}  // namespace
