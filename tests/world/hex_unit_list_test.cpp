/*
 * Checks how ListUnitsInHex fills a HexContents with the ids found in one hex. Each test places
 * locations and air groups in a freshly reset world, runs the listing and reads the counts and
 * lists back. The final argument is the select flag: with it set, the call also writes the
 * selection globals, so the last test reads those too.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/hex_unit_list.h"
#include "world/selection.h"

namespace {

constexpr int16_t X = 20;
constexpr int16_t Y = 30;

class HexUnitListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    gPanelBase = 0;
  }
  // Starts zeroed for each test and is then reused between calls, so the "untouched" checks can
  // look for 0 and a second call must reset the counts itself.
  HexContents contents{};
};

TEST_F(HexUnitListTest, ListsTheSidesLocationsOfTheHexByKind) {
  PlaceBase(300, X, Y, 0, 2, 0);                                   // a port
  PlaceBase(301, X, Y, 0, 0, 3).type = LOC_TYPE_PRIMARY_AIRFIELD;  // an airfield
  // Six ready elements make airfield 301 an armed base, which is why it is expected in three
  // lists: bases, airfields and otherUnits.
  SetUnitElements(301, 0, 40, 6);
  PlaceBase(302, X, Y, 0, 0, 0).type = LOC_TYPE_BEACH;
  PlaceBase(303, X, Y, 0, 0, 2).type = LOC_TYPE_SECONDARY_AIRFIELD;  // never listed
  PlaceBase(304, X, Y, 1);                                           // the enemy's
  PlaceBase(305, X + 1, Y, 0);                                       // next door
  PlaceHeadquarters(7, X, Y, 0, 1, 3);
  PlaceGroundUnit(900, X, Y, 0);
  PlaceGroundUnit(901, X, Y, 0, LOC_TYPE_COASTAL_DEFENSE);
  PlaceGroundUnit(902, X, Y, 0, 13);
  PlaceGroundUnit(7001, X, Y, 0, LOC_TYPE_TASK_FORCE);
  PlaceAirGroup(4, {.side = 0, .location = 301});
  PlaceAirGroup(5, {.side = 0, .location = 305});

  ListUnitsInHex(X, Y, 0, contents, 0);

  EXPECT_EQ(contents.x, X);
  EXPECT_EQ(contents.y, Y);
  ASSERT_EQ(contents.baseCount, 3);
  EXPECT_EQ(contents.bases[0], 300);
  EXPECT_EQ(contents.bases[1], 301);
  EXPECT_EQ(contents.bases[2], 302);
  ASSERT_EQ(contents.portCount, 1);
  EXPECT_EQ(contents.ports[0], 300);
  ASSERT_EQ(contents.airfieldCount, 1);
  EXPECT_EQ(contents.airfields[0], 301);
  // An armed base and the industry kinds count among the other units.
  ASSERT_EQ(contents.otherUnitCount, 2);
  EXPECT_EQ(contents.otherUnits[0], 301);
  EXPECT_EQ(contents.otherUnits[1], 902);
  ASSERT_EQ(contents.groundUnitCount, 3);
  EXPECT_EQ(contents.groundUnits[0], 7);
  EXPECT_EQ(contents.groundUnits[1], 900);
  EXPECT_EQ(contents.groundUnits[2], 901);
  ASSERT_EQ(contents.taskForceCount, 1);
  EXPECT_EQ(contents.taskForces[0], 7001);
  ASSERT_EQ(contents.airGroupCount, 1);
  EXPECT_EQ(contents.airGroups[0], 4);

  // Side 2 and above lists every side; nothing is selected without the select flag.
  ListUnitsInHex(X, Y, 2, contents, 0);
  // The fourth is the enemy's 304; 303 stays out by its type and 305 by its position.
  EXPECT_EQ(contents.baseCount, 4);
  EXPECT_EQ(gSelectedBase, 0);
}

TEST_F(HexUnitListTest, AListHoldsAHundredAndTheRestIsDropped) {
  // 120 units, 900 to 1019: the hundredth is 900 + 99 = 999 and the last 20 are dropped.
  for (int16_t id = 900; id < 1020; ++id) PlaceGroundUnit(id, X, Y, 1);
  ListUnitsInHex(X, Y, 1, contents, 0);
  EXPECT_EQ(contents.groundUnitCount, 100);
  EXPECT_EQ(contents.groundUnits[99], 999);
  EXPECT_EQ(contents.taskForces[0], 0);  // the next list is untouched
}

TEST_F(HexUnitListTest, AHexOfMoreBasesThanAListHoldsListsTheFirstHundred) {
  // 101 bases, one too many, each with a port and an airfield so that three lists reach their
  // limit together. The last one kept is 217 + 99 = 316.
  for (int16_t id = 217; id < 318; ++id) PlaceBase(id, X, Y, 0, 2, 2);
  ListUnitsInHex(X, Y, 0, contents, 0);
  EXPECT_EQ(contents.baseCount, 100);
  EXPECT_EQ(contents.portCount, 100);
  EXPECT_EQ(contents.airfieldCount, 100);
  EXPECT_EQ(contents.bases[99], 316);
  EXPECT_EQ(contents.otherUnits[0], 0);  // the next list is untouched
}

TEST_F(HexUnitListTest, SelectingTakesTheFirstOfEachKindOutsideThePickModes) {
  PlaceBase(300, X, Y, 0);
  PlaceGroundUnit(900, X, Y, 0);
  PlaceAirGroup(4, {.side = 0, .location = 300});
  // A stale selection, so that clearing it when the hex has no task force can be seen.
  gSelectedTaskForce = 7005;

  ListUnitsInHex(X, Y, 0, contents, 1);
  EXPECT_EQ(gSelectedBase, 300);
  EXPECT_EQ(gPanelBase, 300);
  EXPECT_EQ(gSelectedUnit, 900);
  EXPECT_EQ(gSelectedAirGroup, 4);
  EXPECT_EQ(gSelectedTaskForce, 0);  // none in the hex

  // A pick (mode 5: an air group's target) leaves the selection alone.
  gMapPickMode = 5;
  ListUnitsInHex(X + 5, Y, 0, contents, 1);
  // The hex asked about is empty, so a call that did select would have cleared this to 0.
  EXPECT_EQ(gSelectedBase, 300);
  EXPECT_EQ(contents.baseCount, 0);
}

}  // namespace
