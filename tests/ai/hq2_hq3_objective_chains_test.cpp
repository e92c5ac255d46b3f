/*
 * Checks which targets, bases and units the HQ 2 and HQ 3 planning steps give to command locations
 * 20 and 27. A test builds a small world of bases, units and plan states, runs one planning step,
 * and reads the outcome back from gLocations and gHqPlans, because the return value carries at
 * most the objective. Both tables are global, so the fixture resets the world before each test,
 * and tests that loop over cases call SetUp() again at the top of each round. Steps that should do
 * nothing are also checked for the fields they must leave at 0.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "ai/planning/hq2_hq3_objective_chains.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

// Placing all of these for side 0 leaves the invasion step nothing to take; a test then opens one
// or more of them to steer it. The order matters to the fallback cases, which need 744 to come
// after 741.
constexpr int16_t HQ3_BASES[] = {674, 714, 741, 744, 721, 706, 708, 705, 723, 716,
                                 715, 725, 728, 702, 704, 701, 700, 717, 718};

// Treats the id as an index into rows of 140 hexes, so two different ids never share a hex. Base
// 693 lands at x = 693 % 140 + 1 = 134 and y = 693 / 140 + 1 = 5. A test that depends on a
// distance sets the coordinates itself.
Location& PlaceBaseAt(int16_t id, int16_t side) {
  return PlaceBase(id, static_cast<int16_t>(id % 140 + 1), static_cast<int16_t>(id / 140 + 1), side);
}

class Hq2Hq3ChainsTest : public ::testing::Test {
 protected:
  // Looping tests call this again between cases that alter the date, the turn or the sides of
  // bases, so those have to be put back here along with the world.
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    gCarrierCoverPlanning = 0;
    SetCampaignDate(6, 42);
    gCampaignState.turn = 10;
    for (const int16_t k : {2, 11, 20, 27}) PlaceHeadquarters(k, 5, k, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
  }
};

TEST_F(Hq2Hq3ChainsTest, TheHq2ReviewGivesNoOrdersLateInTheWarOrWhileTheTheatreIsPreparing) {
  struct Case {
    const char* name;
    int16_t year;
    int16_t state;
  };
  for (const Case& c : {Case{"1943", 43, PLAN_EXECUTING}, Case{"preparing", 42, PLAN_PREPARING}}) {
    SetUp();
    SetCampaignDate(6, c.year);
    gHqPlans[2].state = c.state;
    // An enemy base from the review's own list, so that the zeros below come from the year or the
    // plan state and not from a lack of objectives.
    PlaceBaseAt(693, SIDE_ALLIED);

    EXPECT_EQ(ReviewHq2Objectives(), 0) << c.name;
    EXPECT_EQ(gLocations[20].hqPlan, 0) << c.name;
    EXPECT_EQ(gLocations[20].target, 0) << c.name;
  }
}

// The walk passes 693, which is held and becomes the expand base, and stops at 694, the first base
// in enemy hands. Base 695 is held too, but lies behind the objective and so is not taken under
// command.
TEST_F(Hq2Hq3ChainsTest, TheHq2ReviewTakesItsFirstUnheldBaseWithTheLastHeldPortAsExpandBase) {
  PlaceBaseAt(693, SIDE_JAPANESE);
  PlaceBaseAt(694, SIDE_ALLIED);
  PlaceBaseAt(695, SIDE_JAPANESE);
  // A stage base within 12 hexes of the target keeps its place when the supply base is developed.
  PlaceBase(681, 130, 5, SIDE_JAPANESE);

  EXPECT_EQ(ReviewHq2Objectives(), 694);

  const Location& k = gLocations[20];
  EXPECT_EQ(k.target, 694);
  EXPECT_EQ(k.hqObjective, 693);
  EXPECT_EQ(k.hqBase, 681);
  EXPECT_EQ(k.hqPlanBase, 664);
  EXPECT_EQ(gLocations[693].hq, 20);
  EXPECT_EQ(gLocations[695].hq, 0) << "the walk ends at the objective";
  EXPECT_EQ(gCarrierCoverPlanning, 0);
}

// With no objective to stop at, the walk runs to the end of its list. All four bases come under
// command location 20, even though the review returns 0.
TEST_F(Hq2Hq3ChainsTest, TheHq2ReviewWithAllFourBasesHeldSetsTheTheatreToPreparing) {
  for (const int16_t b : {693, 694, 695, 692}) PlaceBaseAt(b, SIDE_JAPANESE);

  EXPECT_EQ(ReviewHq2Objectives(), 0);

  EXPECT_EQ(gHqPlans[2].state, PLAN_PREPARING);
  for (const int16_t b : {693, 694, 695, 692}) EXPECT_EQ(gLocations[b].hq, 20) << b;
}

TEST_F(Hq2Hq3ChainsTest, TheHq3InvasionStepGivesNoOrdersWhileSide0HoldsAllItsBases) {
  for (const int16_t b : HQ3_BASES) PlaceBaseAt(b, SIDE_JAPANESE);

  EXPECT_EQ(RunHq3InvasionStep(), 0);

  EXPECT_EQ(gLocations[27].hqPlan, 0);
  // The early return comes before any base is taken over, not just before the plan is written.
  EXPECT_EQ(gLocations[674].hq, 0);
}

// One defended enemy base opens the list. The walk does not end there as the HQ 2 review does:
// 741, which follows 714 in the table, still comes under command location 27, and the expand base
// goes on moving up to 718, the last entry.
TEST_F(Hq2Hq3ChainsTest, TheHq3InvasionStepTargetsADefendedEnemyBaseFromItsHomePort) {
  for (const int16_t b : HQ3_BASES) PlaceBaseAt(b, SIDE_JAPANESE);
  Location& key = gLocations[714];
  key.side = SIDE_ALLIED;
  key.garrisonValue = 100;
  // The stage base lies next to the target, so developing the supply base keeps it.
  gLocations[674].x = static_cast<int16_t>(key.x + 1);
  gLocations[674].y = key.y;

  EXPECT_EQ(RunHq3InvasionStep(), 714);

  const Location& k = gLocations[27];
  EXPECT_EQ(k.hqPlan, 3);
  EXPECT_EQ(k.target, 714);
  EXPECT_EQ(k.hqBase, 674);
  EXPECT_EQ(k.linkBase, 658);
  EXPECT_EQ(k.hqObjective, 718) << "each later port with an airfield as large becomes the expand base";
  EXPECT_EQ(gLocations[741].hq, 27);
  EXPECT_EQ(gCarrierCoverPlanning, 0);
}

TEST_F(Hq2Hq3ChainsTest, TheHq3InvasionStepTurnsOnAnEnemyLandedInOneOfItsOwnBases) {
  for (const int16_t b : HQ3_BASES) PlaceBaseAt(b, SIDE_JAPANESE);
  // The base itself stays with side 0; only an enemy unit stands in its hex. That alone must keep
  // the step from taking the list as fully held.
  PlaceGroundUnit(2500, gLocations[741].x, gLocations[741].y, SIDE_ALLIED);

  EXPECT_EQ(RunHq3InvasionStep(), 741) << "the enemy that keeps the list open is what the walk takes on";
}

// The step's return value and the target given to a unit can differ. It returns 741 in each case,
// yet the assault unit goes to 744 when that empty base is open as a fallback and 714 is held. The
// support unit is sent only when an enemy unit holds 741.
TEST_F(Hq2Hq3ChainsTest, TheHq3InvasionStepCommitsItsUnitsByRoleAgainstTheObjectiveAndTheFallback) {
  constexpr int16_t OBJECTIVE = 741;
  constexpr int16_t FALLBACK = 744;
  constexpr int16_t ASSAULT = 1102;  // role 1
  constexpr int16_t SUPPORT = 1136;  // role 2
  // Switches the support check off for a case. It cannot be 0, because 0 is itself an expected
  // result: the unit got no target.
  constexpr int16_t UNCHECKED = -1;
  struct Case {
    const char* name;
    int16_t airBalance;   // the objective's
    bool defended;        // an enemy unit holds the objective
    bool fallback;        // an empty enemy base under no air follows in the list
    bool keyBaseLost;     // base 714 is the other side's
    int16_t assaultTarget;
    int16_t supportTarget;
  };
  const Case cases[] = {
      // Empty and under enemy air it is no candidate, only a fallback taken as objective.
      {"open to the assault units alone", -60, false, false, false, OBJECTIVE, 0},
      {"held", -60, true, false, false, OBJECTIVE, OBJECTIVE},
      {"under some air", -40, false, false, false, OBJECTIVE, 0},
      {"with a fallback", -40, false, true, false, FALLBACK, 0},
      {"with a fallback while 714 is lost", -40, false, true, true, OBJECTIVE, UNCHECKED},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const int16_t b : HQ3_BASES) PlaceBaseAt(b, SIDE_JAPANESE);
    Location& o = gLocations[OBJECTIVE];
    o.side = SIDE_ALLIED;
    o.airBalance = c.airBalance;
    if (c.defended) {
      PlaceGroundUnit(2500, o.x, o.y, SIDE_ALLIED).assault = 200;
      // The base's garrison value is written by hand to match the 200 of the unit placed in its
      // hex.
      o.garrisonValue = 200;
    }
    if (c.fallback) {
      gLocations[FALLBACK].side = SIDE_ALLIED;
      gLocations[FALLBACK].airBalance = -60;
    }
    if (c.keyBaseLost) {
      // Base 714 comes before 741 in the table, but losing it while it is empty and under enemy
      // air does not make it the objective. What changes is the assault unit's target, from 744
      // back to 741.
      gLocations[714].side = SIDE_ALLIED;
      gLocations[714].airBalance = -60;
    }
    // Both units get the same hex, strength and experience, so a difference in their targets can
    // only come from their roles.
    for (const int16_t u : {ASSAULT, SUPPORT}) {
      Location& unit = PlaceGroundUnit(u, gLocations[674].x, gLocations[674].y, SIDE_JAPANESE);
      unit.hq = 27;
      unit.assault = 300;
      unit.experience = 60;
    }

    EXPECT_EQ(RunHq3InvasionStep(), OBJECTIVE) << c.name;

    EXPECT_EQ(gLocations[ASSAULT].target, c.assaultTarget) << c.name;
    if (c.supportTarget != UNCHECKED) EXPECT_EQ(gLocations[SUPPORT].target, c.supportTarget) << c.name;
  }
}

// In 1944 the stage base is 669 while it is held or the turn is still early, and 674 once 669 is
// lost later on. In the 1943 case holding 669 does not help: with 674 lost the command stages at
// 664. The supply base is 664 throughout.
TEST_F(Hq2Hq3ChainsTest, TheHq2DriveStepChoosesItsStageBase) {
  struct Case {
    const char* name;
    int16_t year;
    int16_t turn;
    int16_t side669;
    int16_t side674;
    int16_t stage;
  };
  const Case cases[] = {
      {"1944 before turn 10, 669 lost", 44, 5, SIDE_ALLIED, SIDE_JAPANESE, 669},
      {"1944, 669 held", 44, 20, SIDE_JAPANESE, SIDE_JAPANESE, 669},
      {"1944, 669 lost", 44, 20, SIDE_ALLIED, SIDE_JAPANESE, 674},
      {"1943, 674 lost", 43, 20, SIDE_JAPANESE, SIDE_ALLIED, 664},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(6, c.year);
    gCampaignState.turn = c.turn;
    PlaceBaseAt(664, SIDE_JAPANESE);
    PlaceBaseAt(669, c.side669);
    PlaceBaseAt(674, c.side674);

    RunHq2DriveStep();

    EXPECT_EQ(gLocations[20].hqBase, c.stage) << c.name;
    EXPECT_EQ(gLocations[20].hqPlanBase, 664) << c.name;
    EXPECT_EQ(gLocations[20].hqPlan, 2) << c.name;
  }
}

TEST_F(Hq2Hq3ChainsTest, TheHq3PrepareStepKeepsASafeStageBaseAndTakesOverCommandLocation11sUnits) {
  PlaceBaseAt(669, SIDE_JAPANESE);
  PlaceBaseAt(672, SIDE_JAPANESE);
  // A stage base chosen earlier; the step must keep it and not put one of its own in its place.
  gLocations[27].hqBase = 672;
  PlaceGroundUnit(1900, 5, 40, SIDE_JAPANESE).hq = 11;

  RunHq3PrepareStep();

  const Location& k = gLocations[27];
  EXPECT_EQ(k.hqPlan, 3);
  EXPECT_EQ(k.hqBase, 672);
  EXPECT_EQ(k.hqPlanBase, 669);
  EXPECT_EQ(k.target, 672) << "while preparing the command aims at its stage base";
  EXPECT_EQ(gLocations[669].hq, 27);
  EXPECT_EQ(gLocations[1900].hq, 27);
  // The command files plan 3, but the state checked here belongs to plan 2, which the step sets to
  // preparing.
  EXPECT_EQ(gHqPlans[2].state, PLAN_PREPARING);
}

}  // namespace
