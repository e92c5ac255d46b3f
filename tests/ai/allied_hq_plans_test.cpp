/*
 * Runs the Allied headquarters planners against small hand-built worlds and reads the outcome from
 * the global records. A test places a few commands, bases or units, sets the date or turn where it
 * matters, and calls a planner routine or a theatre's RunHqPlan entry. Results show in gLocations,
 * where a command row holds its target, stage base and supply base, and in gHqPlans, which holds a
 * plan's state and main base. Because this state is global, loops over cases call SetUp again
 * before placing anything.
 */
#include <gtest/gtest.h>

#include "ai/planning/allied_hq_planners.h"
#include "ai/planning/allied_hq_plans.h"
#include "ai/planning/hq_plans.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

class AlliedHqPlansTest : public ::testing::Test {
 protected:
  // Puts March 1943 back on each call, so a test that needs another date or turn has to set it
  // after this, not before.
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_ALLIED;
    gActiveAiModule = 0;
    SetCampaignDate(3, 43);
  }
  // The column comes from the id, so commands with different ids do not share a hex: 102 stands at
  // 42,20 and 115 at 55,20. The returned row is the live one, which lets a test seed it before the
  // run and read it afterwards.
  static Location& PlaceCommand(int16_t id) {
    return PlaceHeadquarters(id, static_cast<int16_t>(id - 60), 20, SIDE_ALLIED, HQ_KIND_COMMAND, 10);
  }
};

TEST_F(AlliedHqPlansTest, APreparingPlannerKeepsAHeldStageBaseElseTakesItsSupplyBaseElseFallsBackOnTheMainBase) {
  struct Case {
    const char* name;
    int16_t stage;
    int16_t stageSide;
    int16_t supplySide;
    int16_t expectedStage;
    int16_t expectedSupply;
  };
  const Case cases[] = {
      {"held stage base", 700, SIDE_ALLIED, SIDE_ALLIED, 700, 839},
      {"lost stage base", 700, SIDE_JAPANESE, SIDE_ALLIED, 839, 839},
      {"no stage base and the supply base lost", 0, SIDE_ALLIED, SIDE_JAPANESE, 852, 852},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& k = PlaceCommand(102);
    // A stage of 0 stands for no stage base. In the third case 700 is in Allied hands but is still
    // not chosen, because the command does not name it; with 839 lost as well, both fields end on
    // the main base 852.
    k.hqBase = c.stage;
    PlaceBase(700, 70, 70, c.stageSide);
    PlaceBase(839, 80, 70, c.supplySide);
    PlaceBase(852, 90, 70, SIDE_ALLIED);

    EXPECT_EQ(RunHq9PreparingPlan(), 0) << c.name;

    EXPECT_EQ(k.hqBase, c.expectedStage) << c.name;
    EXPECT_EQ(k.hqPlanBase, c.expectedSupply) << c.name;
    EXPECT_EQ(k.hqPlan, 9) << c.name;
    EXPECT_EQ(gHqPlans[9].mainBase, 852) << c.name;
    EXPECT_EQ(gHqPlans[9].state, PLAN_PREPARING) << c.name;
  }
}

TEST_F(AlliedHqPlansTest, WithoutAnObjectiveOnlyTheEarlyPlanOfTheatreNineRunsItsAreaOperation) {
  // Every base of both lists is Allied, so no objective is found; 693 and 694 head the
  // two area tables. 750, 710 and 711 Allied keep the early plan from handing over.
  for (const bool late : {false, true}) {
    SetUp();
    gCampaignState.turn = 20;
    PlaceCommand(102);
    // The column advances with each base, so no two of them share a hex.
    int16_t x = 60;
    for (const int16_t base : {693, 694, 683, 681, 677, 664, 665, 666, 671, 669, 659, 652, 661, 346, 339, 345, 340,
                               348, 342, 343, 344, 354, 347, 349, 350, 341, 351, 352, 750, 710, 711, 839}) {
      PlaceBase(base, x++, 70, SIDE_ALLIED);
    }

    EXPECT_EQ(late ? RunHq9ObjectivePlanLate() : RunHq9ObjectivePlanEarly(), 0);

    // An area operation writes the headquarters id into the hq field of an objective it holds. The
    // head of each table therefore tells whether the operation ran: 693 ends as 102 for the early
    // plan, while 694 stays 0 for the late one.
    EXPECT_EQ(gLocations[late ? 694 : 693].hq, late ? 0 : 102) << (late ? "late" : "early");
  }
}

// No enemy base is placed, so the turn alone decides. Turns 6 and 7 and turns 20 and 21 mark the
// two edges of the pause, and 35, which is 28 turns after 7, falls into a pause again.
TEST_F(AlliedHqPlansTest, TheatreNineStandsDownMidMonthWhileItsObjectivesAreSecure) {
  struct Case {
    int16_t turn;
    bool plans;
  };
  const Case cases[] = {{6, true}, {7, false}, {20, false}, {21, true}, {35, false}};
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.turn = c.turn;
    // The main base is seeded with 852, so the check after the run shows that standing down does
    // not clear it.
    gHqPlans[9] = {102, 852, PLAN_PREPARING, 0, {}};
    Location& k = PlaceCommand(102);

    RunHqPlan9();

    EXPECT_EQ(k.hqPlan, c.plans ? 9 : 0) << "turn " << c.turn;
    EXPECT_EQ(gHqPlans[9].mainBase, 852) << "turn " << c.turn;
  }
}

// Headquarters 103 copies target 669 from 102 but looks for a base of its own: 750 first, then
// 780, and 660 from 102 when neither is held. The base found fills both the stage and the supply
// field.
TEST_F(AlliedHqPlansTest, TheatreTenFollowsTheatreNineFrom1944StagedAtItsNearestHeldOldBase) {
  struct Case {
    const char* name;
    int16_t side750;
    int16_t side780;
    int16_t expected;
  };
  const Case cases[] = {
      {"750 held", SIDE_ALLIED, SIDE_ALLIED, 750},
      {"750 lost", SIDE_JAPANESE, SIDE_ALLIED, 780},
      {"both lost: 102's stage base", SIDE_JAPANESE, SIDE_JAPANESE, 660},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(1, 44);
    Location& hq102 = PlaceCommand(102);
    hq102.hqBase = 660;
    hq102.hqPlanBase = 660;
    hq102.target = 669;
    Location& k = PlaceCommand(103);
    PlaceBase(750, 70, 70, c.side750);
    PlaceBase(780, 71, 70, c.side780);

    EXPECT_EQ(RunHq10ObjectivePlan(), 0) << c.name;

    EXPECT_EQ(k.target, 669) << c.name;
    EXPECT_EQ(k.hqBase, c.expected) << c.name;
    EXPECT_EQ(k.hqPlanBase, c.expected) << c.name;
  }
}

TEST_F(AlliedHqPlansTest, HeadquartersNineJoinsTheInvasionOfHeadquarters104WithItsLaterAssaultUnits) {
  PlaceCommand(102);
  PlaceCommand(104).target = 710;
  PlaceBase(710, 70, 70, SIDE_JAPANESE);
  // Pairs of a unit id and a number, closed by a pair of zeros. Unit 1006 in the sixth pair keeps
  // target 0, while 1007 and 1008 in the seventh and eighth are aimed at 710.
  const int16_t assaults[] = {1001, 3, 1002, 2, 1003, 2, 1004, 2, 1005, 2, 1006, 2, 1007, 3, 1008, 1, 0, 0};
  for (int16_t u = 1001; u <= 1008; ++u) PlaceGroundUnit(u, 30, static_cast<int16_t>(u - 990), SIDE_ALLIED);

  SupportHq104Invasion(assaults);

  EXPECT_EQ(gLocations[102].target, 710);
  EXPECT_EQ(gLocations[1006].target, 0);
  EXPECT_EQ(gLocations[1007].target, 710);
  EXPECT_EQ(gLocations[1008].target, 710);
}

TEST_F(AlliedHqPlansTest, WithoutAnInvasionOfHeadquarters104TheSupportChangesNothing) {
  Location& k = PlaceCommand(102);
  k.target = 669;
  k.hqBase = 839;
  // Headquarters 104 gets no target, so there is no invasion to join. The values seeded in 102 and
  // in unit 1007 are nonzero, so clearing them would fail the test just as overwriting them would.
  PlaceCommand(104);
  PlaceGroundUnit(1007, 30, 30, SIDE_ALLIED).target = 600;
  const int16_t assaults[] = {1001, 3, 1002, 2, 1003, 2, 1004, 2, 1005, 2, 1006, 2, 1007, 3, 0, 0};

  SupportHq104Invasion(assaults);

  EXPECT_EQ(k.target, 669);
  EXPECT_EQ(k.hqBase, 839);
  EXPECT_EQ(gLocations[1007].target, 600);
}

// With 448 and 450 held, the units meant for the lost 409 stop at 450. With every base lost there
// is nothing to fall back on, and the line's first base 448 takes them although it is Japanese.
TEST_F(AlliedHqPlansTest, HeadquartersTwelvesDefenceLineFallsBackToTheLastHeldBaseBeforeEachLostOne) {
  struct Case {
    const char* name;
    int16_t side448;
    int16_t side450;
    int16_t first;   // where the line's first unit goes
    int16_t later;   // where the units of 409 and beyond go
    int16_t requests;
  };
  // 450 is threatened; 409 and everything after it is lost or missing.
  const Case cases[] = {
      {"448 and 450 held", SIDE_ALLIED, SIDE_ALLIED, 448, 450, 19},
      {"the whole line lost", SIDE_JAPANESE, SIDE_JAPANESE, 448, 448, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& k = PlaceCommand(105);
    PlaceBase(448, 70, 70, c.side448);
    Location& base450 = PlaceBase(450, 72, 70, c.side450);
    // A threat of 100 against a garrison of 50 is set in both cases, yet requests come only while
    // 450 is held: 19 against 0.
    base450.threat = 100;
    base450.garrisonValue = 50;
    PlaceBase(409, 74, 70, SIDE_JAPANESE);
    PlaceGroundUnit(2257, 30, 30, SIDE_ALLIED);
    PlaceGroundUnit(2232, 30, 31, SIDE_ALLIED);
    PlaceGroundUnit(2876, 30, 32, SIDE_ALLIED);

    EXPECT_EQ(RunHq12DefencePlan(), c.requests) << c.name;

    EXPECT_EQ(gLocations[2257].target, c.first) << c.name;
    EXPECT_EQ(gLocations[2232].target, c.later) << c.name;
    EXPECT_EQ(gLocations[2876].target, c.later) << c.name;
    EXPECT_EQ(k.linkBase, 473) << c.name;
    EXPECT_EQ(gHqPlans[12].state, PLAN_PREPARING) << c.name;
  }
}

// In April 115 gives up target 711, takes over stage base 767 and supply base 766 from 104, and
// leaves its former base 769 under 104. Base 702 still comes under 115 in the same run, so losing
// the target does not stop the area step.
TEST_F(AlliedHqPlansTest, HeadquartersOneFifteenHandsItsBasesToOneFourOutsideTheQuarterMonthsAndStillHoldsItsArea) {
  SetCampaignDate(4, 43);
  Location& k = PlaceCommand(115);
  k.target = 711;
  k.hqBase = 769;
  Location& hq104 = PlaceCommand(104);
  hq104.hqBase = 767;
  hq104.hqPlanBase = 766;
  PlaceBase(769, 70, 70, SIDE_ALLIED);
  PlaceBase(702, 72, 70, SIDE_ALLIED);

  EXPECT_EQ(RunHq115ObjectivePlan(), 0);

  EXPECT_EQ(k.target, 0);
  EXPECT_EQ(k.hqBase, 767);
  EXPECT_EQ(k.hqPlanBase, 766);
  EXPECT_EQ(k.hqPlan, 11);
  EXPECT_EQ(gLocations[769].hq, 104);
  EXPECT_EQ(gLocations[702].hq, 115);
}

TEST_F(AlliedHqPlansTest, HeadquartersOneFoursLatePlanPursuesBase616FirstUntilTurn75) {
  for (const int16_t turn : {74, 75}) {
    SetUp();
    SetCampaignDate(3, 44);
    // Written after the date, so the turn under test stands whatever the date helper sets. At 74
    // base 616 goes ahead of the list; at 75 the list order gives 723.
    gCampaignState.turn = turn;
    Location& k = PlaceCommand(104);
    PlaceBase(723, 70, 70, SIDE_JAPANESE);  // the list's first entry
    PlaceBase(616, 76, 70, SIDE_JAPANESE);
    PlaceBase(767, 60, 70, SIDE_ALLIED);
    PlaceBase(852, 50, 70, SIDE_ALLIED);

    const int16_t expected = turn < 75 ? 616 : 723;
    EXPECT_EQ(RunHq11ObjectivePlanLate(), expected) << "turn " << turn;
    EXPECT_EQ(k.target, expected) << "turn " << turn;
  }
}

TEST_F(AlliedHqPlansTest, HeadquartersOneFoursTwoListPlanTakesTheFirstListsObjectiveElseTheSecondsElseHandsOver) {
  struct Case {
    const char* name;
    int16_t side770;     // the first list's first entry
    int16_t side750;     // 750 lost with 711 held cuts the first list after 770 and drops the next target
    bool secondListHeld;
    int16_t result;
    int16_t nextTarget;  // afterwards; 738 before
  };
  const Case cases[] = {
      {"770 lost: the first list's objective", SIDE_JAPANESE, SIDE_ALLIED, false, 770, 738},
      {"first list cut after a held 770: the second list's", SIDE_ALLIED, SIDE_JAPANESE, false, 771, 0},
      {"both lists held: hand-over from 103", SIDE_ALLIED, SIDE_JAPANESE, true, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& k = PlaceCommand(104);
    k.landingTarget = 738;
    Location& hq103 = PlaceCommand(103);
    hq103.hqBase = 780;
    hq103.hqPlanBase = 802;
    PlaceBase(767, 60, 70, SIDE_ALLIED);
    PlaceBase(852, 50, 70, SIDE_ALLIED);
    PlaceBase(770, 70, 70, c.side770);
    PlaceBase(750, 72, 72, c.side750);
    PlaceBase(711, 74, 72, SIDE_ALLIED);
    int16_t x = 80;
    // These bases share one side per case. In the first case they are Japanese as well, which
    // shows that an objective in the first list goes before one in the second.
    for (const int16_t base : {771, 738, 710, 709, 707, 708, 706, 705, 704, 702, 700}) {
      PlaceBase(base, x++, 74, c.secondListHeld ? SIDE_ALLIED : SIDE_JAPANESE);
    }

    EXPECT_EQ(RunHq11DualObjectivePlan(), c.result) << c.name;

    // A hand-over leaves no objective to compare, so that case is judged by the two bases taken
    // over from 103.
    if (c.result != 0) {
      EXPECT_EQ(k.target, c.result) << c.name;
      EXPECT_EQ(k.landingTarget, c.nextTarget) << c.name;
    } else {
      EXPECT_EQ(k.hqBase, 780) << c.name << ": the stage base of 103";
      EXPECT_EQ(k.hqPlanBase, 802) << c.name;
    }
  }
}

TEST_F(AlliedHqPlansTest, TheatreEightFreesItsMainBaseOnlyWhenItActs) {
  for (const int16_t state : {PLAN_PREPARING, PLAN_EXECUTING}) {
    SetUp();
    gHqPlans[8].location = 101;
    gHqPlans[8].state = state;
    gHqPlans[8].mainBase = 860;
    PlaceCommand(101);
    // The flag is set beforehand as a trace: freeing the main base clears it.
    PlaceBase(860, 80, 20, SIDE_ALLIED).hasOrderedDestination = 1;

    RunHqPlan8();

    // Preparing with its objectives secure it stops before its main base and routines.
    EXPECT_EQ(gLocations[860].hasOrderedDestination, state == PLAN_PREPARING ? 1 : 0) << state;
  }
}

// Both years free base 852 and take 780 as the supply base, so those checks hold on either route
// and the target is what tells the routes apart.
TEST_F(AlliedHqPlansTest, TheatreTenPreparesOnlyBefore1942AndOtherwiseTakesAnObjective) {
  for (const int16_t year : {41, 42}) {
    SetUp();
    SetCampaignDate(3, year);
    gHqPlans[10].location = 103;
    gHqPlans[10].state = PLAN_PREPARING;
    Location& k = PlaceCommand(103);
    PlaceBase(817, 60, 30, SIDE_JAPANESE);  // the head of its objective list
    PlaceBase(780, 70, 30, SIDE_ALLIED);
    PlaceBase(852, 90, 30, SIDE_ALLIED).hasOrderedDestination = 1;

    RunHqPlan10();

    EXPECT_EQ(gLocations[852].hasOrderedDestination, 0) << year;
    EXPECT_EQ(k.hqPlanBase, 780) << year;
    // Only the objective planner aims at the enemy base heading its list.
    EXPECT_EQ(k.target == 817, year == 42) << year;
  }
}

TEST_F(AlliedHqPlansTest, TheatreElevenMovesHeadquarters107sFleetBefore1942AndDissolvesItAfter) {
  for (const int16_t year : {41, 42}) {
    SetUp();
    SetCampaignDate(6, year);
    gHqPlans[11].location = 104;
    gHqPlans[11].state = PLAN_PREPARING;
    PlaceCommand(104);
    Location& old = PlaceCommand(107);
    PlaceBase(532, 50, 50, SIDE_ALLIED);

    RunHqPlan11();

    // A column of 0 means off the map, so the 1941 branch checks that 107 is still placed as well
    // as aimed at 756.
    if (year == 41) {
      EXPECT_EQ(old.target, 756);
      EXPECT_GT(old.x, 0);
    } else {
      EXPECT_EQ(old.x, 0) << "command location 107 leaves the map";
    }
  }
}

}  // namespace
