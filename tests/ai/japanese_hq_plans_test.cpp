/*
 * Runs the plan routines of Japanese theatres 1 to 6 one at a time on a nearly empty world and
 * checks which phase each chooses. A test places the theatre's plan record and command, sets the
 * date, turn or carrier strengths that drive the choice, calls the routine once and reads the
 * result from gHqPlans or gLocations. Where the final state does not reveal the path taken, a busy
 * flag set on a base beforehand does: acting clears it, building up leaves it. The world is
 * global, so each table row rebuilds it with SetUp before applying its own values.
 */
#include <gtest/gtest.h>

#include "ai/planning/hq_plans.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

class JapaneseHqPlansTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    SetCampaignDate(10, 42);
    // Turn 30 is 2 turns into a 28-turn cycle (30 mod 28). Tests that depend on the cycle
    // overwrite it after SetUp.
    gCampaignState.turn = 30;
    gCampaignState.day = 15;
  }
  void TearDown() override { gActiveAiModule = 0; }

  // The theatre's plan record with its command location placed.
  static Location& Theatre(int16_t theatre, int16_t command, int16_t state) {
    // The link runs both ways: the plan record names its command here, and the command names its
    // theatre through hqPlan below.
    gHqPlans[theatre].location = command;
    gHqPlans[theatre].state = state;
    Location& k = PlaceHeadquarters(command, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    k.hqPlan = theatre;
    return k;
  }
};

// The ratio in the row names is ten times the own strength divided by the enemy strength plus one,
// in whole numbers: 300 against 19 gives 3000 / 20 = 150, and 50 against 109 gives 500 / 110 = 4.
// The added one keeps the row without enemy carriers from dividing by zero. The month index counts
// on from January 1942 as 1, so April 1943 is 12 + 4 = 16.
TEST_F(JapaneseHqPlansTest, Theatre3SetsItsStateFromTheCarrierBalanceAndTheMonth) {
  struct Case {
    const char* name;
    int16_t own;
    int16_t enemy;
    int16_t month;
    int16_t year;
    int16_t variation;
    int16_t state;
  };
  const Case cases[] = {
      {"ratio 150 early in the war", 300, 19, 10, 42, 3, 4},
      {"ratio 4", 50, 109, 10, 42, 3, PLAN_PREPARING},
      {"month index 16 whatever the carriers", 300, 19, 4, 43, 3, PLAN_PREPARING},
      {"ratio 10 lies between the limits", 100, 99, 10, 42, 3, PLAN_EXECUTING},
      {"a high variation ends the all-out phase sooner", 300, 19, 10, 42, 7, PLAN_EXECUTING},
      {"no enemy carriers at all", 60, 0, 1, 42, 0, 4},
      // Ten times this strength passes the 16-bit range.
      {"a very large own strength", 4000, 100, 10, 42, 3, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    // No row expects PLAN_DORMANT, so a routine that left the state untouched would fail each of
    // them.
    Theatre(3, 27, PLAN_DORMANT);
    SetCampaignDate(c.month, c.year);
    gCampaignState.startRoll = c.variation;
    // The strength goes in as the class's capacity, and each side gets one ship, so the class
    // value is also that side's total. The ship number decides the side: numbers from
    // FIRST_ALLIED_SHIP on are Allied.
    DefineShipClass(1, SHIP_CV, 20, 30, 6000, 1000, c.own);
    DefineShipClass(2, SHIP_CV, 20, 30, 6000, 1000, c.enemy);
    AddShip(1, 1, 0);
    AddShip(FIRST_ALLIED_SHIP, 2, 0);

    RunHqPlan3();

    EXPECT_EQ(gHqPlans[3].state, c.state) << c.name;
  }
}

// The two sound carriers give the ratio 150 and with it state 4. Counting either of the extra
// 500-point carriers would cut it to 3000 / 520 = 5, and counting both to 3000 / 1020 = 2, so one
// wrongly counted ship is enough to change the outcome.
TEST_F(JapaneseHqPlansTest, Theatre3CountsNeitherDamagedNorAbsentCarriers) {
  Theatre(3, 27, PLAN_DORMANT);
  DefineShipClass(1, SHIP_CV, 20, 30, 6000, 1000, 300);
  DefineShipClass(2, SHIP_CVL, 20, 30, 6000, 1000, 19);
  AddShip(1, 1, 0);
  AddShip(FIRST_ALLIED_SHIP, 2, 0);
  // Allied carriers that would tip the balance: one damaged, one not yet arrived.
  DefineShipClass(3, SHIP_CV, 20, 30, 6000, 1000, 500);
  AddShip(FIRST_ALLIED_SHIP + 1, 3, 0).damage = 20;
  AddShip(FIRST_ALLIED_SHIP + 2, 3, 0).arrivalTurn = 5;

  RunHqPlan3();

  EXPECT_EQ(gHqPlans[3].state, 4);
}

// February 1944 has month index 24 + 2 = 26, the last month before the switch, and March is the
// first month after it. October 1942, index 10, stands for the early war.
TEST_F(JapaneseHqPlansTest, Theatre6TurnsToItsLateObjectivesAtMonthIndex24PlusTheVariation) {
  struct Case {
    int16_t month;
    int16_t year;
    int16_t state;
  };
  // A variation of 3: the switch comes at month index 27, March 1944.
  const Case cases[] = {{2, 44, PLAN_PREPARING}, {3, 44, PLAN_EXECUTING}, {10, 42, PLAN_PREPARING}};
  for (const Case& c : cases) {
    SetUp();
    Theatre(6, 7, PLAN_DORMANT);
    gCampaignState.startRoll = 3;
    SetCampaignDate(c.month, c.year);

    RunHqPlan6();

    EXPECT_EQ(gHqPlans[6].state, c.state) << c.month << "/" << c.year;
  }
}

TEST_F(JapaneseHqPlansTest, Theatre1BuildsUpWhileItsObjectivesAreSecureAndActsOnceOneIsShort) {
  // In the first pass base 349 is not placed, so no objective counts as short and the theatre
  // keeps building up.
  for (const bool short_ : {false, true}) {
    SetUp();
    Theatre(1, 5, PLAN_PREPARING);
    gHqPlans[1].mainBase = 342;
    // The flag has to be set beforehand, since a base that was already free would look the same on
    // both paths.
    PlaceBase(342, 30, 30, SIDE_JAPANESE).hasOrderedDestination = 1;
    if (short_) {
      // The second entry of theatre 1's objective list, far below a quarter of its need.
      Location& objective = PlaceBase(349, 45, 45, SIDE_JAPANESE);
      objective.suppliesRequired = 400;
      objective.garrisonValue = 100;
    }

    RunHqPlan1();

    // Acting frees the main base for the day's planning; building up leaves it.
    EXPECT_EQ(gLocations[342].hasOrderedDestination, short_ ? 0 : 1) << short_;
  }
}

TEST_F(JapaneseHqPlansTest, Theatre5StagesCommand8AtBase601OnlyInTheMiddleOfItsCycle) {
  struct Case {
    int16_t turn;
    bool staged;
  };
  // Turn mod 28 from 7 to 20 inclusive.
  const Case cases[] = {{6, false}, {7, true}, {20, true}, {21, false}, {35, true}};
  for (const Case& c : cases) {
    SetUp();
    Theatre(5, 75, PLAN_PREPARING);
    PlaceHeadquarters(8, 50, 50, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    PlaceBase(502, 60, 60, SIDE_JAPANESE);
    PlaceBase(601, 62, 60, SIDE_JAPANESE);
    Location& oldStage = PlaceBase(484, 55, 55, SIDE_JAPANESE);
    gLocations[8].hqBase = 484;
    // Command and stage base point at each other, so a move has to change both ends: the command's
    // hqBase and the hq of the old and the new base.
    oldStage.hq = 8;
    gCampaignState.turn = c.turn;

    RunHqPlan5();

    const Location& k = gLocations[8];
    EXPECT_EQ(k.target == 601 && k.hqPlanBase == 601, c.staged) << c.turn;
    if (c.staged) {
      EXPECT_EQ(k.hqBase, 601) << c.turn;
      EXPECT_EQ(gLocations[601].hq, 8) << c.turn;
      // The old stage base is not left with command 8 but passes to command 4.
      EXPECT_EQ(gLocations[484].hq, 4) << c.turn;
    }
  }
}

TEST_F(JapaneseHqPlansTest, Theatre4ResetsItsStateOnTheFirstOfTheMonthAndFallsBackWhenNothingIsLeftToTake) {
  struct Case {
    const char* name;
    int16_t day;
    int16_t month;
    int16_t year;
    // This is the state the theatre starts in, not the expected one; all rows end in
    // PLAN_PREPARING.
    int16_t state;
    bool acts;  // runs its chains rather than building up
  };
  // Turn 44 lies late in the 28-day cycle, when a preparing theatre builds up.
  const Case cases[] = {
      {"mid-month while preparing: builds up", 15, 10, 42, PLAN_PREPARING, false},
      {"the first of a month up to month index 12 executes", 1, 10, 42, PLAN_PREPARING, true},
      {"the first of a month from month index 13 prepares", 1, 2, 43, PLAN_EXECUTING, false},
      {"mid-month while executing: acts", 15, 10, 42, PLAN_EXECUTING, true},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(c.month, c.year);
    // The day is set apart from the month and year because the monthly reset depends on it. On day
    // 1 the starting state is overridden: October 1942 (index 10) turns a preparing theatre to
    // executing, so it acts, while February 1943 (index 14) turns an executing one to preparing,
    // so it builds up.
    gCampaignState.day = c.day;
    gCampaignState.turn = 44;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = 342;
    PlaceBase(342, 30, 30, SIDE_JAPANESE).hasOrderedDestination = 1;
    Theatre(4, 4, c.state);

    RunHqPlan4();

    // Acting frees the home base for the day's planning; building up leaves it busy.
    EXPECT_EQ(gLocations[342].hasOrderedDestination, c.acts ? 0 : 1) << c.name;
    // With no objective anywhere every chain comes back empty and the theatre prepares.
    EXPECT_EQ(gHqPlans[4].state, PLAN_PREPARING) << c.name;
  }
}

// Turn 30 is day 2 of the cycle and turn 44 is day 16. Theatre 2 builds up in the early half, the
// reverse of theatre 4, which builds up late. The third row shares turn 30 with the first and
// still acts, so falling back from executing does not lead into building up on the same run.
TEST_F(JapaneseHqPlansTest, Theatre2BuildsUpEarlyInItsCycleAndDropsToPreparingWhenItsReviewFindsNothing) {
  struct Case {
    const char* name;
    int16_t turn;
    int16_t state;
    bool acts;
  };
  const Case cases[] = {
      {"preparing in the first half of the 28-day cycle: builds up", 30, PLAN_PREPARING, false},
      {"preparing in the second half: runs its steps", 44, PLAN_PREPARING, true},
      {"executing with nothing left to review: prepares and runs its steps", 30, PLAN_EXECUTING, true},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.turn = c.turn;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = 342;
    PlaceBase(342, 30, 30, SIDE_JAPANESE).hasOrderedDestination = 1;
    Theatre(2, 20, c.state);

    RunHqPlan2();

    // The flag alone separates the rows, as each of them ends in PLAN_PREPARING.
    EXPECT_EQ(gLocations[342].hasOrderedDestination, c.acts ? 0 : 1) << c.name;
    EXPECT_EQ(gHqPlans[2].state, PLAN_PREPARING) << c.name;
  }
}

}  // namespace
