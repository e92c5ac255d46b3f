/*
 * Checks the planning steps of several theatres and the test for insecure objectives. A theatre's
 * plan in gHqPlans and its command location refer to each other through location and hqPlan. The
 * steps are run on a nearly empty map, and the tests then read the bases they assign to the
 * command (stage base in hqBase, supply base in hqPlanBase), the plan's main base and state, and
 * the units and bases put under the command. The last part of the chain, the line that reports
 * these bases, is tested too.
 */
#include <gtest/gtest.h>

#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/objective_planners.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

class ObjectivePlannersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    SetCampaignDate(10, 42);
  }
};

// Both limits are tested at their edge: with a defence of 100 a threat of 50 passes and 51 does
// not; with a need of 400 a supply of 100 passes and 99 does not. A lost base counts by its place
// in the list, and only for theatre 2: 224 is among the first fourteen, 677 is the fifteenth.
TEST_F(ObjectivePlannersTest, ObjectivesAreInsecureWhenThreatenedShortOrForTheatreTwoLostEarlyInItsList) {
  struct Case {
    const char* name;
    int16_t theatre;
    int16_t command;
    int16_t base;  // a listed base past the first entry
    int16_t side;
    int32_t threat;
    int32_t supply;
    bool insecure;
  };
  // Every base below has a defence of 100 and needs 400 supplies.
  const Case cases[] = {
      {"quiet and supplied", 2, 20, 224, SIDE_JAPANESE, 50, 100, false},
      {"threat above half the defence", 2, 20, 224, SIDE_JAPANESE, 51, 100, true},
      {"supply below a quarter of the need", 2, 20, 224, SIDE_JAPANESE, 50, 99, true},
      {"theatre 2 lost one of its first fourteen", 2, 20, 224, SIDE_ALLIED, 0, 100, true},
      {"theatre 2 lost its fifteenth", 2, 20, 677, SIDE_ALLIED, 0, 100, false},
      {"theatre 4 lost an early objective", 4, 69, 653, SIDE_ALLIED, 0, 100, false},
  };
  for (const Case& c : cases) {
    SetUp();
    gHqPlans[c.theatre].location = c.command;
    gHqPlans[c.theatre].state = PLAN_PREPARING;
    PlaceHeadquarters(c.command, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10).hqPlan = c.theatre;
    // No other listed base is placed, so this one alone decides the answer.
    Location& base = PlaceBase(c.base, 50, 50, c.side, 0, 2);
    base.garrisonValue = 100;
    base.threat = static_cast<int16_t>(c.threat);
    base.supply = c.supply;
    base.suppliesRequired = 400;

    EXPECT_EQ(CheckHqObjectives(c.theatre), c.insecure) << c.name;
    EXPECT_EQ(gRelocateForObjective, 0) << c.name;
  }
}

// Base 224 in enemy hands makes theatre 2 insecure while its plan is preparing, as the table above
// shows. With the plan dormant the same loss, even with a threat of 500, is not looked at.
TEST_F(ObjectivePlannersTest, ATheatreWithNoOpenObjectivesIsSecure) {
  gHqPlans[2].location = 20;
  gHqPlans[2].state = PLAN_DORMANT;
  PlaceHeadquarters(20, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10).hqPlan = 2;
  PlaceBase(224, 50, 50, SIDE_ALLIED, 0, 2).threat = 500;

  EXPECT_FALSE(CheckHqObjectives(2));
}

TEST_F(ObjectivePlannersTest, TheAreaStepLeavesItsCommandStagedAtItsBaseAfterFallingBackOnTheMainBase) {
  PlaceHeadquarters(69, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
  PlaceBase(342, 30, 30, SIDE_JAPANESE);
  PlaceBase(601, 60, 60, SIDE_ALLIED);

  RunHq4AreaStepB();

  const Location& k = gLocations[69];
  EXPECT_EQ(k.hqPlan, 4);
  EXPECT_EQ(k.hqBase, 601);
  EXPECT_EQ(k.hqPlanBase, 342);
  EXPECT_EQ(gHqPlans[4].mainBase, 342);
  // Theatre 4's step is expected to leave theatre 2's plan preparing as well; theatre 5's steps,
  // tested further down, do not touch it.
  EXPECT_EQ(gHqPlans[2].state, PLAN_PREPARING);
}

// With nothing left to take, the step returns 0 before it writes to the command, so hqPlan and
// hqPlanBase keep their zeros.
TEST_F(ObjectivePlannersTest, TheModuleStepDoesNothingWhenItsSideHoldsEveryListedBase) {
  PlaceHeadquarters(27, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
  for (const int16_t b : {674, 721, 728, 741, 744, 742, 743, 745, 746, 749, 750, 751}) {
    PlaceBase(b, static_cast<int16_t>(b % 100 + 10), 50, SIDE_JAPANESE);
  }

  EXPECT_EQ(RunHq3ModuleStepB(), 0);
  EXPECT_EQ(gLocations[27].hqPlan, 0);
  EXPECT_EQ(gLocations[27].hqPlanBase, 0);
}

// Step B hands over unit 1482 in month index 7 but not yet in 6, while step A does so as early as
// 3. Base 751 is in enemy hands so that step B does not stop early, as it does when its side holds
// the whole list.
TEST_F(ObjectivePlannersTest, TheModuleStepsHandTheirAssaultUnitsToTheCommandByTheirOwnCalendar) {
  struct Case {
    const char* name;
    int16_t (*step)();
    int16_t month;
    bool handed;
  };
  const Case cases[] = {
      {"step B in month index 6", RunHq3ModuleStepB, 6, false},
      {"step B in month index 7", RunHq3ModuleStepB, 7, true},
      {"step A in month index 3", RunHq3ModuleStepA, 3, true},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(c.month, 42);
    PlaceHeadquarters(27, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    PlaceBase(751, 60, 50, SIDE_ALLIED);
    Location& unit = PlaceGroundUnit(1482, 45, 45, SIDE_JAPANESE);
    unit.hq = 5;
    // A unit whose own command field is set stays out of the objective step's reach.
    unit.port = 1;

    c.step();

    EXPECT_EQ(gLocations[1482].hq == 27, c.handed) << c.name;
  }
}

// Five different bases are used so that a swapped label would show: linkBase is printed as the
// link base, hqObjective as the expand base, hqPlanBase as the supply base and hqBase as the stage
// base. If the computer plays only one side, nothing is reported.
TEST_F(ObjectivePlannersTest, TheObjectivesLineNamesEveryBaseOfTheCommandWhenTheComputerPlaysBothSides) {
  Location& k = PlaceHeadquarters(69, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
  k.unitType = 78;  // "Corps"
  k.target = 601;
  k.linkBase = 602;
  k.hqObjective = 603;
  k.hqPlanBase = 604;
  k.hqBase = 605;
  for (const int16_t b : {601, 602, 603, 604, 605}) PlaceBase(b, static_cast<int16_t>(b - 550), 50, SIDE_JAPANESE);
  for (const int16_t side : {AI_PLAYS_JAPANESE, AI_PLAYS_BOTH}) {
    gComputerSide = side;
    // Made anew in each pass, so that one setting's notices are not counted for the other.
    NoticeRecorder notices;
    ReportCommandObjectives(69);
    const std::vector<std::string> expected =
        side == AI_PLAYS_BOTH ? std::vector<std::string>{"event 605 0: HQ 69 Corps Objectives: ~ target:  Base 601 -- link "
                                                         "base:  Base 602 ~ expand base:  Base 603 -- supply base:  Base "
                                                         "604 ~ stage base:  Base 605"}
                              : std::vector<std::string>{};
    EXPECT_EQ(notices.Notices(), expected) << side;
  }
}

// Both plans start as executing, so a change of state is visible. Step A sets theatre 5 back to
// preparing only while base 502 is held, and names 669 as supply base although it is not placed
// here. Step B keeps 342, leaves the state alone, and also sets the forward air base and takes
// over unit 1400.
TEST_F(ObjectivePlannersTest, Theatre5sAreaStepsLeaveTheirCommandStagedAtBase484) {
  struct Case {
    const char* name;
    int16_t (*step)();
    int16_t base502Side;
    int16_t supplyBase;      // where the supply base stays after the ships gathered
    int16_t theatre5State;
  };
  const Case cases[] = {
      {"step A with base 502 held", RunHq5AreaStepA, SIDE_JAPANESE, 669, PLAN_PREPARING},
      {"step A with base 502 lost", RunHq5AreaStepA, SIDE_ALLIED, 669, PLAN_EXECUTING},
      {"step B", RunHq5AreaStepB, SIDE_JAPANESE, 342, PLAN_EXECUTING},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceHeadquarters(8, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    PlaceBase(342, 30, 30, SIDE_JAPANESE);
    PlaceBase(484, 45, 45, SIDE_JAPANESE);
    PlaceBase(485, 50, 45, SIDE_ALLIED);
    PlaceBase(502, 55, 45, c.base502Side);
    PlaceGroundUnit(1400, 45, 45, SIDE_JAPANESE).hq = 68;
    gHqPlans[5].state = PLAN_EXECUTING;
    gHqPlans[2].state = PLAN_EXECUTING;

    EXPECT_EQ(c.step(), 1) << c.name;

    const Location& k = gLocations[8];
    EXPECT_EQ(k.hqPlan, 5) << c.name;
    EXPECT_EQ(gHqPlans[5].mainBase, 342) << c.name;
    EXPECT_EQ(k.hqBase, 484) << c.name;
    EXPECT_EQ(k.hqPlanBase, c.supplyBase) << c.name;
    EXPECT_EQ(gHqPlans[5].state, c.theatre5State) << c.name;
    EXPECT_EQ(gHqPlans[2].state, PLAN_EXECUTING) << c.name << ": theatre 5's steps leave theatre 2 alone";
    const bool stepB = c.step == RunHq5AreaStepB;
    EXPECT_EQ(k.forwardAirBase, stepB ? 484 : 0) << c.name;
    EXPECT_EQ(gLocations[485].hq, 0) << c.name << ": an enemy objective is nobody's";
    EXPECT_EQ(gLocations[1400].hq, stepB ? 8 : 68) << c.name << ": step B takes over command location 68's units";
  }
}

// The two passes differ only in who holds 674. In Japanese hands it becomes the supply base;
// otherwise 342, the main base, takes its place. Whichever is chosen comes under command location
// 11.
TEST_F(ObjectivePlannersTest, ModuleStepCResetsItsStageBaseAndPlacesItsBasesUnderCommandLocation11) {
  for (const int16_t side674 : {SIDE_JAPANESE, SIDE_ALLIED}) {
    SetUp();
    Location& k = PlaceHeadquarters(11, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    PlaceBase(342, 30, 30, SIDE_JAPANESE);
    PlaceBase(674, 42, 40, side674);
    PlaceBase(700, 41, 41, SIDE_JAPANESE).hq = 11;
    PlaceBase(708, 60, 40, SIDE_ALLIED);  // the candidate
    k.hqBase = 700;  // a stage base of its own side, reset all the same

    RunHq3ModuleStepC();

    EXPECT_EQ(k.hqPlan, 3) << side674;
    EXPECT_EQ(gHqPlans[3].mainBase, 342) << side674;
    if (side674 == SIDE_JAPANESE) {
      EXPECT_EQ(k.hqPlanBase, 674);
      EXPECT_EQ(gLocations[674].hq, 11);
    } else {
      EXPECT_EQ(k.hqPlanBase, 342) << "the supply base falls back with the stage base";
      EXPECT_EQ(gLocations[342].hq, 11);
    }
  }
}

}  // namespace
