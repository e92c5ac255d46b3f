/*
 * Checks what a computer headquarters does with its bases in DevelopBase, UpdateExpandBase and
 * ReinforceThreatenedBase. DevelopBase sets or clears the build flags on the base. The other two
 * write their choice to the headquarters' own row: the expand base goes in hqObjective, a base to
 * be covered in target and the stage base in hqBase. Table tests call SetUp again for each row,
 * and fields must be set after that call.
 */
#include <gtest/gtest.h>

#include "ai/planning/base_development.h"
#include "tests/ai/land_planning_world.h"
#include "tests/ai/theatre_hq_world.h"
#include "world/campaign_state.h"
#include "world/location.h"

namespace {

using BaseDevelopmentTest = TheatreHqTest;

TEST_F(BaseDevelopmentTest, BuildFlagsAreSetForWhatTheBaseLacksAndClearedWhenItIsBuilt) {
  struct Case {
    const char* what;
    uint8_t nationality;
    int16_t side;
    int16_t size;      // port, airfield and forts
    int16_t airfield;  // flag and copy expected
    int16_t port;
    int16_t forts;
    int16_t fortsCopy;
  };
  const Case cases[] = {
      {"a small base builds everything; the fort copy is left", 0, SIDE_JAPANESE, 1, 1, 1, 1, 7},
      {"nationality 12: no airfield, but a Japanese port", 12, SIDE_JAPANESE, 1, 0, 1, 1, 7},
      {"nationality 12: an Allied base builds no port either", 12, SIDE_ALLIED, 1, 0, 0, 1, 7},
      {"a finished base stops building and clears the copies", 0, SIDE_JAPANESE, 9, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[HQ].side = c.side;
    Location& b = Base(FIRST, 60, 50, c.side);
    b.nationality = c.nationality;
    // Target and capacity of 3 lie above the small size 1 and below the finished size 9, so one
    // setting leaves the first room to grow and the second none.
    b.airfieldTarget = 3;
    b.capacity = 3;
    b.port = c.size;
    b.airfield = c.size;
    b.forts = c.size;
    // The finished base starts with its flags set to 1, so the zeros expected below show that
    // DevelopBase cleared them.
    if (c.size > 8) {
      b.airfieldBuild = b.portBuild = b.fortProgress = 1;
      b.airfieldBuildStart = b.portBuildStart = 1;
    }
    // A marker value: the small bases must leave this 7 alone although they build forts, while the
    // finished base must overwrite it with 0.
    b.fortBuildStart = 7;

    DevelopBase(HQ, FIRST);

    EXPECT_EQ(b.airfieldBuild, c.airfield) << c.what;
    EXPECT_EQ(b.airfieldBuildStart, c.airfield) << c.what;
    EXPECT_EQ(b.portBuild, c.port) << c.what;
    EXPECT_EQ(b.portBuildStart, c.port) << c.what;
    EXPECT_EQ(b.fortProgress, c.forts) << c.what;
    EXPECT_EQ(b.fortBuildStart, c.fortsCopy) << c.what;
  }
}

TEST_F(BaseDevelopmentTest, ABaseOfAnotherHeadquartersIsNotDeveloped) {
  Location& b = Base(FIRST, 60, 50);
  b.hq = 21;
  b.airfieldTarget = 3;

  DevelopBase(HQ, FIRST);

  EXPECT_EQ(b.airfieldBuild, 0);
  EXPECT_EQ(b.portBuild, 0);
}

// The same base is strong enough for an Allied headquarters and too weak for a Japanese one, so
// the strength SoundBase gives must stay between the two requirements.
TEST_F(BaseDevelopmentTest, AJapaneseHeadquartersWantsTwentyMoreStrengthAtABase) {
  for (const int16_t side : {SIDE_JAPANESE, SIDE_ALLIED}) {
    SetUp();
    gLocations[HQ].side = side;
    gLocations[SUPPLY].side = side;
    gLocations[STAGE].side = side;
    SoundBase(FIRST, 60, 50, side);

    UpdateExpandBase(HQ);

    EXPECT_EQ(gLocations[HQ].hqObjective, side == SIDE_JAPANESE ? FIRST : 0) << "side " << side;
  }
}

// FIRST and SECOND each lack one role, and the later pick replaces the earlier. THIRD lacks a
// garrison and would come last, but its rear depth of 5 with an airfield target of 3 rules it out.
TEST_F(BaseDevelopmentTest, TheLastNeedyEntryBecomesTheExpandBaseButARemoteSmallBaseIsNeverChosen) {
  SoundBase(FIRST, 60, 50).aaUnit = 0;
  SoundBase(SECOND, 62, 50).defenceUnit = 0;
  Location& remote = SoundBase(THIRD, 64, 50);
  remote.rearDepth = 5;
  remote.airfieldTarget = 3;
  remote.garrisonUnit = 0;

  UpdateExpandBase(HQ);

  EXPECT_EQ(gLocations[HQ].hqObjective, SECOND);
}

TEST_F(BaseDevelopmentTest, ACapturedExpandBaseFallsBackToTheStageBase) {
  gLocations[HQ].hqObjective = ENEMY;

  // This test places no needy base of its own, so the objective left afterwards is the fallback,
  // not a new pick.
  UpdateExpandBase(HQ);

  EXPECT_EQ(gLocations[HQ].hqObjective, STAGE);
}

TEST_F(BaseDevelopmentTest, ABaseTheEnemyOutgunsBecomesTheTargetAndIsNotDeveloped) {
  struct Case {
    const char* what;
    int16_t operation;
    int16_t target;
    int16_t expand;
  };
  const Case cases[] = {
      {"no operation under way: the base is covered", 0, FIRST, 0},
      {"an operation under way: the base is only developed", 7001, 0, FIRST},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& b = SoundBase(FIRST, 60, 50);
    // The missing garrison makes the base needy, so the second row can still pick it for expansion
    // when the running operation keeps it from becoming the target.
    b.garrisonUnit = 0;
    Troops(1000, FIRST, SIDE_ALLIED, 50);
    gLocations[HQ].operationTaskForce = c.operation;

    UpdateExpandBase(HQ);

    EXPECT_EQ(gLocations[HQ].target, c.target) << c.what;
    EXPECT_EQ(gLocations[HQ].hqObjective, c.expand) << c.what;
  }
}

TEST_F(BaseDevelopmentTest, AThreatenedBaseGetsANewStageBaseWhenTheOldOneIsLostButTheHomeBaseIsNeverReinforced) {
  for (const bool isHome : {false, true}) {
    SetUp();
    Base(FIRST, 60, 50).threat = 100;
    if (isHome) gCampaignState.homeBase[0][SIDE_JAPANESE] = FIRST;
    gLocations[HQ].hqBase = ENEMY;

    ReinforceThreatenedBase(HQ, FIRST);

    // Only the loss of the old stage base is checked; which base replaces it is left open.
    EXPECT_EQ(gLocations[HQ].hqBase == ENEMY, isHome) << "home " << isHome;
    EXPECT_EQ(gLocations[HQ].target, isHome ? 0 : FIRST) << "home " << isHome;
  }
}

using ThreatenedBaseTest = LandPlanningTest;

TEST_F(ThreatenedBaseTest, ReinforcementsStopOnceTheirAssaultAndGunsMeetTheThreat) {
  constexpr int16_t FRIEND = 401;  // (25, 10), 15 hexes east of the units' base
  Location& b = PlaceBase(FRIEND, 25, 10, SIDE_JAPANESE);
  b.threat = 100;
  b.type = 2;  // no pick-up by sea afterwards
  gLocations[HQ].hqBase = FROM;
  // Each unit counts 50 assault and 5 guns. After 900 the sum is 55, short of 100, so 901 follows;
  // 110 is enough and 902 stays.
  for (const int16_t id : {900, 901, 902}) {
    Location& u = Unit(id, 10, 50);
    u.guns = 5;
    u.strength() = 0;  // a unit's load is no part of the sum
  }

  ReinforceThreatenedBase(HQ, FRIEND);

  EXPECT_EQ(gLocations[900].destination, FRIEND);
  EXPECT_EQ(gLocations[901].destination, FRIEND) << "110 now meets the threat of 100";
  EXPECT_EQ(gLocations[902].destination, 0);
}

}  // namespace
