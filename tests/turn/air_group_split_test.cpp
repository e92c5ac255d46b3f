/*
 * Splits an air group into three parts and joins the parts again, checking where the planes,
 * pilots, leaders, morale and rows end up. Each test starts from group 10 at base 300, and Equip
 * gives it planes and pilots. SplitAirGroup returns the first part's row and stores the three rows
 * in the parent's splitGroups; RecombineAirGroup takes the row of a part and returns the parent's
 * row. Both return 0 when the matching Can... check refuses.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/air_world_fixture.h"
#include "turn/air_group_split.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"

namespace {

class AirGroupSplitTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(300, 20, 20, 1);
    // A second friendly base, for the tests that need a part or a sub-group to stand somewhere
    // else.
    PlaceBase(301, 25, 20, 1);
    PlaceAircraftType(1);
    PlaceAirGroup(10, {.name = "VF-2", .side = 1, .location = 300, .maxPlanesOverride = 24});
  }

  // The group's planes: `ready` crewed ready planes and `reserve` reserve planes.
  static void Equip(int16_t group, int ready, int reserve) {
    // Each ready plane gets a pilot of its own and reserve planes get none, so a group has as many
    // pilots as ready planes.
    for (int i = 0; i < ready; ++i) SeatPilot(AddGroupPilot(group), AddGroupPlane(group, PLANE_READY));
    for (int i = 0; i < reserve; ++i) AddGroupPlane(group, PLANE_RESERVE);
    // Must come after the planes are added: it brings the group's stored counts into line with
    // them.
    CountAirGroupPlanes(group);
  }

  static std::string Name(int16_t group) { return std::string(gAirGroups[group].name, strnlen(gAirGroups[group].name, 20)); }

  // Only the returned count matters; the array is scratch space that the listing needs.
  static int32_t PilotsOf(int16_t group) {
    int32_t pilots[AIR_GROUP_LIST_CAPACITY];
    return ListAirGroupPilots(group, pilots, AIR_GROUP_LIST_CAPACITY);
  }
};

// Ready planes divide as 10 / 3 = 3 with 1 over, and reserves as 4 / 3 = 1 with 1 over. The first
// part takes both remainders, giving 4 and 2, while the others have 3 and 1. The plane limit of 24
// becomes 8 for each part.
TEST_F(AirGroupSplitTest, ThirdsGoToEachPartAndTheRestToTheFirst) {
  Equip(10, 10, 4);
  ASSERT_TRUE(CanAirGroupSplit(10));
  int16_t first = SplitAirGroup(10);
  ASSERT_EQ(first, 2200);
  const int16_t* parts = gAirGroups[10].splitGroups;
  EXPECT_EQ(parts[1], 2201);
  EXPECT_EQ(parts[2], 2202);
  struct Expected {
    const char* name;
    int ready;
    int reserve;
    int pilots;
  } expected[] = {{"VF-2/A", 4, 2, 4}, {"VF-2/B", 3, 1, 3}, {"VF-2/C", 3, 1, 3}};
  for (int k = 0; k < 3; ++k) {
    const AirGroup& part = gAirGroups[parts[k]];
    EXPECT_EQ(Name(parts[k]), expected[k].name);
    EXPECT_EQ(part.readyCount, expected[k].ready) << expected[k].name;
    EXPECT_EQ(part.reserveCount, expected[k].reserve) << expected[k].name;
    EXPECT_EQ(PilotsOf(parts[k]), expected[k].pilots) << expected[k].name;
    EXPECT_EQ(part.maxPlanesOverride, 8);
    EXPECT_EQ(part.splitParent, 10);
    EXPECT_EQ(part.locationId, 300);
    EXPECT_EQ(part.side, 1);
  }
  // The parent keeps its row but leaves play: no location, no arrival and no pilots. Its
  // splitGroups and the parts' splitParent hold the family together until it is joined again.
  EXPECT_EQ(gAirGroups[10].locationId, 0);
  EXPECT_EQ(gAirGroups[10].arrivalTurn, NO_ARRIVAL);
  EXPECT_EQ(PilotsOf(10), 0);
}

TEST_F(AirGroupSplitTest, TrailingBlanksAreCutBeforeTheSuffix) {
  // Fills all 20 bytes of the field, leaving no terminator. Without the trimming there would be no
  // room for "/B".
  memcpy(gAirGroups[10].name, "VF-2                ", 20);
  Equip(10, 3, 0);
  ASSERT_NE(SplitAirGroup(10), 0);
  EXPECT_EQ(Name(gAirGroups[10].splitGroups[1]), "VF-2/B");
}

TEST_F(AirGroupSplitTest, SplitIsRefusedWhenTheGroupIsNotFree) {
  Equip(10, 6, 0);
  PlaceAirGroup(2400, {.name = "VF-2", .side = 1, .location = 301, .parentGroup = 10});
  EXPECT_FALSE(CanAirGroupSplit(10)) << "an arrived detached sub-group is out";
  gAirGroups[2400].arrivalTurn = 3;
  EXPECT_TRUE(CanAirGroupSplit(10));

  gAirGroups[10].type = 4;
  EXPECT_FALSE(CanAirGroupSplit(10));
  EXPECT_EQ(SplitAirGroup(10), 0);
  // Puts an acceptable type back, so that the next refusal can only come from the lack of rows.
  gAirGroups[10].type = 1;

  // A row counts as taken once it has an aircraft type. This takes 2200 to 2397 and leaves too few
  // for the three parts.
  for (int16_t row = 2200; row < 2398; ++row) gAirGroups[row].aircraftType = 1;
  EXPECT_FALSE(HasFreeSplitSlots(3));
  EXPECT_FALSE(CanAirGroupSplit(10));
  EXPECT_EQ(SplitAirGroup(10), 0);
  EXPECT_EQ(gAirGroups[10].locationId, 300) << "nothing changed";
}

TEST_F(AirGroupSplitTest, RecombiningAveragesMoraleAndFreesTheRows) {
  Equip(10, 9, 3);
  ASSERT_EQ(SplitAirGroup(10), 2200);
  const uint8_t morale[] = {40, 60, 80};
  for (int k = 0; k < 3; ++k) gAirGroups[2200 + k].morale = morale[k];
  gAirGroups[2202].distanceLoad = 12;

  ASSERT_TRUE(CanRecombineAirGroup(2201));
  EXPECT_EQ(RecombineAirGroup(2201), 10);
  const AirGroup& whole = gAirGroups[10];
  // Not the plain mean of 40, 60 and 80, which is 60. The value fits adding one part at a time:
  // (40 + 60) / 2 = 50, then (50 + 80) / 2 = 65, so the order of the parts matters.
  EXPECT_EQ(whole.morale, 65);
  EXPECT_EQ(whole.locationId, 300);
  EXPECT_EQ(whole.arrivalTurn, 0);
  EXPECT_EQ(whole.readyCount, 9);
  EXPECT_EQ(whole.reserveCount, 3);
  EXPECT_EQ(PilotsOf(10), 9);
  EXPECT_EQ(whole.distanceLoad, 12);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(whole.splitGroups[k], 0);
    EXPECT_EQ(gAirGroups[2200 + k].aircraftType, 0) << "row free again";
  }
  EXPECT_TRUE(HasFreeSplitSlots(200));
}

TEST_F(AirGroupSplitTest, ALeaderlessWholeGroupTakesTheFirstPartsLeaderWithHisLink) {
  Equip(10, 6, 0);
  ASSERT_EQ(SplitAirGroup(10), 2200);
  // The link is kept on both sides, in the leader's airGroupId and the group's leader field, so
  // the test has to set both.
  PlaceLeader(7, {.name = "Flatley J.", .type = 6, .airGroupId = 2200});
  gAirGroups[2200].leader = 7;
  PlaceLeader(8, {.name = "Bauer H.", .type = 6, .airGroupId = 2201});
  gAirGroups[2201].leader = 8;

  ASSERT_EQ(RecombineAirGroup(2200), 10);
  EXPECT_EQ(gAirGroups[10].leader, 7);
  EXPECT_EQ(gLeaders[7].airGroupId, 10) << "the leader's link points back to the group he leads";
  EXPECT_EQ(gLeaders[8].airGroupId, 0) << "the other parts' leaders are let go";
}

TEST_F(AirGroupSplitTest, RecombiningNeedsAllPartsAtOnePlace) {
  Equip(10, 6, 0);
  ASSERT_EQ(SplitAirGroup(10), 2200);
  // One part out of three at another base is enough to refuse, and the refusal must come before
  // any row is changed.
  gAirGroups[2202].locationId = 301;
  EXPECT_FALSE(CanRecombineAirGroup(2200));
  EXPECT_EQ(RecombineAirGroup(2200), 0);
  EXPECT_EQ(gAirGroups[2202].aircraftType, 1) << "nothing changed";
  EXPECT_EQ(gAirGroups[10].splitGroups[2], 2202);
  EXPECT_FALSE(CanRecombineAirGroup(10)) << "a whole group is no split-off group";
}

}  // namespace
