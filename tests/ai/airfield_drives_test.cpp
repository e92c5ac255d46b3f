/*
 * Exercises the computer player's transfers of air groups along a chain of airfields, from single
 * drive steps up to whole drives and plain base-to-base moves. The fixture lays three fields in a
 * line, and a test then alters a condition, calls a planning function and reads the outcome from
 * the group's location, transfer order and commitment and from the tallies of the bases. All of
 * this is global world state, so the loops that alter bases reset it before each case and then set
 * up what the case needs.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>

#include "ai/planning/airfield_drive_definitions.h"
#include "ai/planning/airfield_drives.h"
#include "ai/planning/planning_services.h"
#include "tests/ai/computer_air_world.h"
#include "world/air_group.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/world_queries.h"

namespace {

// The chain, rear to front, five hexes apart.
constexpr int16_t REAR = 300;
constexpr int16_t MID = 301;
constexpr int16_t FRONT = 302;
// The order carries meaning. The group index given to DriveTowardFront and the second number of a
// group pair both count from zero in this array, so 0 is REAR and 2 is FRONT.
constexpr std::array<int16_t, 3> CHAIN = {REAR, MID, FRONT};
constexpr int16_t ENGINEER = 1000;

constexpr int16_t BOMBER = 10;
constexpr int16_t DIVE_BOMBER = 11;

class AirfieldDrivesTest : public ComputerAirWorldTest {
 protected:
  void SetUp() override {
    SetUpHeadquarters(50, 75);
    Field(REAR, 50, 60);
    Field(MID, 50, 55);
    Field(FRONT, 50, 50);
    // Range 12 covers the ten hexes from REAR to FRONT in one hop. Tests that need a stop at MID
    // define the type again with range 7.
    Type(DIVE_BOMBER, KIND_DIVE_BOMBER, 12, 1000);
  }

  // Deep enough behind the front that no fighter screen is asked of it.
  static Location& Field(int16_t id, int16_t x, int16_t y) { return PlaceAirfield(id, x, y, 20); }
  static AirGroup& Group(int16_t id, int16_t type, int16_t place, int planes = 10) {
    return PlaceHqGroup(id, type, place, planes, NATIONALITY_IJ_NAVY);
  }
  // One drive step of the group toward the front airfield of the chain.
  static void DriveTowardFront(int16_t group, int16_t groupIndex) {
    // groupIndex has to be the chain position of the airfield where the group stands, since the
    // drive judges from it what lies ahead and what lies behind.
    ExecuteOffensiveDrive(HQ, group, groupIndex, 2, FRONT, -1, 0, 0, 3, CHAIN);
  }
};

// The other tests pick their ranges against these two distances: 7 reaches the next field only, 9
// falls just short of the far end and 12 covers it. If the distance rule changes, this test shows
// why the others fail.
TEST_F(AirfieldDrivesTest, TheChainLiesFiveHexesPerStep) {
  ASSERT_EQ(LocationDistance(REAR, MID), 5);
  ASSERT_EQ(LocationDistance(REAR, FRONT), 10);
}

TEST_F(AirfieldDrivesTest, AGroupThatIsNotFreeToFlyIsNeitherMovedNorTakenOver) {
  struct Case {
    const char* what;
    void (*set)(AirGroup&);
  };
  const Case cases[] = {
      {"not arrived", [](AirGroup& g) { g.arrivalTurn = 1; }},
      {"at a ground unit, not a base",
       [](AirGroup& g) {
         PlaceGroundUnit(ENGINEER, 50, 60, SIDE_JAPANESE);
         g.locationId = ENGINEER;
       }},
      {"carrying a unit while no enemy stands at its base", [](AirGroup& g) { g.missionTarget = ENGINEER; }},
  };
  // The world is not reset between these cases. Group fills slot 1 anew on each pass, and the
  // engineer placed by the second case is still there when the third one names it as cargo.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AirGroup& group = Group(1, DIVE_BOMBER, REAR);
    c.set(group);
    // Read after the case has been applied, because the second case itself changes the location;
    // an earlier reading would count that as a move by the drive.
    const int16_t before = group.locationId;
    DriveTowardFront(1, 0);
    EXPECT_EQ(group.locationId, before);
    EXPECT_EQ(group.transferTarget, 0);
    EXPECT_EQ(group.committed, 0);
  }
}

// In the first case the group must stay at REAR, so MID, left at the helper's default size, has to
// be too small for the load as well. The other two cases change one number each, the airfield from
// 5 to 6 or the load from 13,000 to 12,999, and either is enough to let the group go.
TEST_F(AirfieldDrivesTest, AHeavyLevelBomberWaitsForAnAirfieldItsLoadNeeds) {
  struct Case {
    int16_t maxLoad;
    int16_t frontAirfield;
    int16_t expected;
  };
  // 13,000 of load asks an airfield of 6; one less asks 5.
  const Case cases[] = {{13000, 5, REAR}, {13000, 6, FRONT}, {12999, 5, FRONT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "load " << c.maxLoad << ", front airfield " << c.frontAirfield);
    ResetAirWorld();
    Type(BOMBER, KIND_LEVEL_BOMBER, 12, c.maxLoad);
    Field(REAR, 50, 60).airfield = 6;
    Field(MID, 50, 55);
    Field(FRONT, 50, 50).airfield = c.frontAirfield;
    AirGroup& group = Group(1, BOMBER, REAR);
    DriveTowardFront(1, 0);
    EXPECT_EQ(group.locationId, c.expected);
  }
}

// When FRONT is refused the group takes MID, so a step picks the farthest fit airfield ahead and
// not simply the next one. Supplies of 10 fail because ten planes at seven each need 70. In the
// last case REAR is fit but lies behind MID, and a drive does not go backwards.
TEST_F(AirfieldDrivesTest, AGroupStepsOnlyOntoAnAirfieldInRangeThatCanTakeIt) {
  struct Case {
    const char* what;
    int16_t range;
    int16_t frontDamage;
    int32_t frontSupply;
    int32_t frontSupport;
    int16_t start;
    int16_t expected;
  };
  const Case cases[] = {
      {"the front within range", 12, 0, 50000, 200, REAR, FRONT},
      {"the front beyond range", 7, 0, 50000, 200, REAR, MID},
      {"the front damaged 49", 12, 49, 50000, 200, REAR, FRONT},
      {"the front damaged 50", 12, 50, 50000, 200, REAR, MID},
      {"the front without supplies for the planes", 12, 0, 10, 200, REAR, MID},
      {"the front without aviation support", 12, 0, 50000, 0, REAR, MID},
      {"the only fit airfield behind the group", 12, 50, 50000, 200, MID, MID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAirWorld();
    Type(DIVE_BOMBER, KIND_DIVE_BOMBER, c.range, 1000);
    Field(REAR, 50, 60);
    Field(MID, 50, 55);
    Location& front = Field(FRONT, 50, 50);
    front.rDamage = c.frontDamage;
    front.supply = c.frontSupply;
    front.aviationSupportTotal = c.frontSupport;
    AirGroup& group = Group(1, DIVE_BOMBER, c.start);
    DriveTowardFront(1, c.start == REAR ? 0 : 1);
    EXPECT_EQ(group.locationId, c.expected);
    // Departure and arrival are booked within the same call: the ten planes leave the old base's
    // tally and enter the new one's, with one aviation support required for each plane.
    if (c.expected != c.start) {
      const Location& to = gLocations[c.expected];
      EXPECT_EQ(to.planesByKind[KIND_DIVE_BOMBER], 10);
      EXPECT_EQ(to.aviationSupportRequired, 10);
      EXPECT_EQ(to.suppliesRequired, 70) << "seven supplies a plane";
      EXPECT_EQ(gLocations[c.start].planesByKind[KIND_DIVE_BOMBER], 0);
      EXPECT_EQ(group.committed, 1) << "the drive holds the group";
    }
  }
}

TEST_F(AirfieldDrivesTest, ADriveCarriesItsGroupsOneAirfieldPerRunAlongTheChainInUse) {
  // With range 7 the first run cannot skip MID, as FRONT lies ten hexes from REAR.
  Type(DIVE_BOMBER, KIND_DIVE_BOMBER, 7, 1000);
  gLocations[HQ].target = FRONT;
  AirGroup& group = Group(1, DIVE_BOMBER, REAR);
  const std::array<int16_t, 1> groups = {1};
  // One run a day: each day the group flies its range afresh.
  auto run = [&](int16_t count) {
    group.distanceLoad = 0;
    RunAirfieldDrive(CHAIN, groups, HQ, 0, 1, {}, {}, count, 1, 0, 0);
  };

  // The count says how many airfields of the chain are in use, starting from the rear. With 2,
  // FRONT is left out, so the second run moves nothing although it lies only five hexes from MID;
  // with 3 the same call carries the group on.
  run(2);
  EXPECT_EQ(group.locationId, MID);
  run(2);
  EXPECT_EQ(group.locationId, MID) << "the front is not in use yet";
  run(3);
  EXPECT_EQ(group.locationId, FRONT);
}

// All three airfields are in use and FRONT is five hexes from MID against a range of 7, so the
// second entry could send the group on if its first move left no trace. The tallies confirm that
// the planes were booked once, at MID.
TEST_F(AirfieldDrivesTest, AGroupListedTwiceStillMovesOneAirfieldARun) {
  Type(DIVE_BOMBER, KIND_DIVE_BOMBER, 7, 1000);
  gLocations[HQ].target = FRONT;
  AirGroup& group = Group(1, DIVE_BOMBER, REAR);
  const std::array<int16_t, 2> groups = {1, 1};
  RunAirfieldDrive(CHAIN, groups, HQ, 0, 1, {}, {}, 3, 2, 0, 0);
  EXPECT_EQ(group.locationId, MID);
  EXPECT_EQ(group.transferTarget, 0) << "no second move is ordered";
  EXPECT_EQ(gLocations[FRONT].planesByKind[KIND_DIVE_BOMBER], 0);
  EXPECT_EQ(gLocations[MID].planesByKind[KIND_DIVE_BOMBER], 10);
}

// Apart from the small airfields and the negative air balance, the setup would let the group fly:
// the type's range is 12 and the count takes in FRONT.
TEST_F(AirfieldDrivesTest, WithoutADevelopedAirfieldADriveMovesNoGroup) {
  for (int16_t id : CHAIN) {
    gLocations[id].airfield = 1;
    gLocations[id].airBalance = -10;
  }
  gLocations[HQ].target = FRONT;
  AirGroup& group = Group(1, DIVE_BOMBER, REAR);
  const std::array<int16_t, 1> groups = {1};
  RunAirfieldDrive(CHAIN, groups, HQ, 0, 1, {}, {}, 3, 1, 0, 0);
  EXPECT_EQ(group.locationId, REAR);
  EXPECT_EQ(group.transferTarget, 0);
}

TEST_F(AirfieldDrivesTest, AListedGroupMakesForItsOwnAirfieldWhileTheGarrisonShapeWaitsForItsUnit) {
  struct Case {
    const char* what;
    bool garrisons;
    int16_t unitX;
    int16_t expected;
  };
  const Case cases[] = {
      {"a listed drive", false, 80, FRONT},
      {"garrisons with the unit at an airfield of the chain", true, 50, FRONT},
      {"garrisons with the unit away from the chain", true, 80, REAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAirWorld();
    Type(DIVE_BOMBER, KIND_DIVE_BOMBER, 12, 1000);
    // At x 50 the unit stands on MID's hex; at x 80 it is thirty hexes from the chain. Only the
    // garrison call depends on this.
    PlaceGroundUnit(ENGINEER, c.unitX, 55, SIDE_JAPANESE);
    AirGroup& group = Group(1, DIVE_BOMBER, REAR);
    // Pairs are flat: a group id followed by a chain index, so group 1 is sent to index 2, FRONT.
    const std::array<int16_t, 2> pairs = {1, 2};
    const std::array<int16_t, 1> units = {ENGINEER};
    if (c.garrisons) {
      RunAirGroupGarrisons(HQ, units, 0, CHAIN, pairs, 1, 3, 1);
    } else {
      RunListedAirfieldDrive(HQ, units, 0, CHAIN, {}, pairs, 1, 3, 0, 1);
    }
    EXPECT_EQ(group.locationId, c.expected);
    EXPECT_EQ(group.hq, HQ);
  }
}

// Each refusal differs from the first case in one value. Range 9 is one hex short of the ten to
// FRONT. Support of 49 is refused although ten planes require only 10, so the bar for this move is
// higher than the group's own need.
TEST_F(AirfieldDrivesTest, OnlyFreeNavalGroupsInRangeMoveToASupportedBase) {
  struct Case {
    const char* what;
    uint8_t nationality;
    uint8_t committed;
    int16_t range;
    int32_t support;
    int16_t expected;
  };
  const Case cases[] = {
      {"a free naval group", NATIONALITY_IJ_NAVY, 0, 12, 200, FRONT},
      {"an army group", NATIONALITY_IJ_ARMY, 0, 12, 200, REAR},
      {"a group a drive holds", NATIONALITY_IJ_NAVY, 1, 12, 200, REAR},
      {"a group that cannot reach", NATIONALITY_IJ_NAVY, 0, 9, 200, REAR},
      {"a base without aviation support", NATIONALITY_IJ_NAVY, 0, 12, 49, REAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAirWorld();
    Type(DIVE_BOMBER, KIND_DIVE_BOMBER, c.range, 1000);
    Field(FRONT, 50, 50).aviationSupportTotal = c.support;
    AirGroup& group = Group(1, DIVE_BOMBER, REAR);
    group.nationality = c.nationality;
    group.committed = c.committed;
    MoveAirGroupsToBase(HQ, REAR, FRONT, 0);
    EXPECT_EQ(group.locationId, c.expected);
    if (c.expected == FRONT) {
      EXPECT_EQ(gLocations[FRONT].planesByKind[KIND_DIVE_BOMBER], 10);
      EXPECT_EQ(gLocations[REAR].planesByKind[KIND_DIVE_BOMBER], 0);
    }
  }
}

TEST_F(AirfieldDrivesTest, TheHomeCommandsSpecialGroupsMakeForTheFirstFriendlyBaseOfTheChainEvenWithoutARunway) {
  constexpr int16_t HOME_HQ = 2;
  PlaceHeadquarters(HOME_HQ, 50, 75, SIDE_JAPANESE, 1, 5).hq = HOME_HQ;
  for (const int16_t id : CHAIN) gLocations[id].hq = HOME_HQ;  // its groups keep to its bases
  // The rear base has no runway yet and lacks the support it is to get: the group waits
  // for it where it is instead of falling back to the next airfield.
  Location& rear = gLocations[REAR];
  rear.airfield = 0;
  rear.aviationSupportTotal = 0;
  rear.aviationSupportRequired = 10;
  // The group already stands at FRONT, the airfield its pair names. MID stays as SetUp placed it,
  // so a group that gave up on REAR would have somewhere to go and the test would notice.
  AirGroup& group = Group(1, DIVE_BOMBER, FRONT);
  group.kamikaze = 1;
  const std::array<int16_t, 2> pairs = {1, 2};
  const std::array<int16_t, 1> units = {ENGINEER};
  PlaceGroundUnit(ENGINEER, 80, 55, SIDE_JAPANESE);

  RunListedAirfieldDrive(HOME_HQ, units, 0, CHAIN, {}, pairs, 1, 3, 0, 1);

  EXPECT_EQ(group.locationId, FRONT);
  EXPECT_EQ(group.transferTarget, 0);
}

TEST_F(AirfieldDrivesTest, ABasesPlaneTalliesStopAtTheirLimitWhenAGroupArrives) {
  Type(DIVE_BOMBER, KIND_DIVE_BOMBER, 7, 1000);
  Location& mid = gLocations[MID];
  // Ten arriving planes would make 32,770, which is over the signed 16-bit maximum of 32,767 and
  // would wrap to a negative count. Both tallies have to stop at the maximum instead.
  mid.planeCount = 32760;
  mid.planesByKind[KIND_DIVE_BOMBER] = 32760;
  AirGroup& group = Group(1, DIVE_BOMBER, REAR);
  DriveTowardFront(1, 0);
  ASSERT_EQ(group.locationId, MID);
  EXPECT_EQ(mid.planeCount, 32767);
  EXPECT_EQ(mid.planesByKind[KIND_DIVE_BOMBER], 32767);
}

// RunDrive20A takes no arguments and uses the ids of its own definition, so the test must place
// exactly those fields and that group. They reuse the hexes of the fixture's chain, which puts the
// ten hexes within the type's range of 12 in one run.
TEST_F(AirfieldDrivesTest, AListedDefinitionDrivesItsGroupTowardTheAirfieldItsPairNames) {
  // Drive 20A of headquarters 20: group 407 is paired with the third airfield, 659.
  Field(657, 50, 60);
  Field(658, 50, 55);
  Field(659, 50, 50);
  AirGroup& group = Group(407, DIVE_BOMBER, 657);

  RunDrive20A();

  EXPECT_EQ(group.locationId, 659);
  EXPECT_EQ(group.hq, HQ);
}

}  // namespace
