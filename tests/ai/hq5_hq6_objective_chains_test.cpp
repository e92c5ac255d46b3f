/*
 * Checks the objective chains of HQ 5 and HQ 6, which walk fixed lists of bases, pick an enemy
 * base as objective and bring bases and units under a command location. Most tests hold whole
 * lists for side 0 and then open one base, so the expected objective follows from which list that
 * base is on. Besides the return value they read the command's target, stage, supply and expand
 * bases, and the plan states in gHqPlans. Some chains return early when their lists are quiet and
 * others file their plans regardless, so both outcomes are covered.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ai/planning/hq5_hq6_objective_chains.h"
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

// The base lists of the chains, in taking order.
const std::vector<int16_t> HQ6_LATE_LIST1 = {384, 386, 388, 394, 395, 393, 415, 380, 404, 403, 417, 418, 416};
// Shares its first five bases with the first list. Opening 399 therefore leaves the first list
// held, while 415 is open on the first list alone.
const std::vector<int16_t> HQ6_LATE_LIST2 = {384, 386, 388, 394, 395, 399, 387, 411,
                                             408, 410, 412, 407, 409, 413, 414};
const std::vector<int16_t> HQ5_A_LISTS = {443, 444, 445, 446, 447, 450, 448, 451, 449};
// Both lists of the main step in one table. Base 443 counts for the first list only and 509 for
// the second only, which is how tests open one list without the other.
const std::vector<int16_t> HQ5_MAIN_LISTS = {494, 495, 496, 498, 499, 501, 502, 500, 497, 493, 490,
                                             489, 442, 443, 509, 507, 506, 505, 480};

// Each base on a hex of its own.
void PlaceBases(const std::vector<int16_t>& bases, int16_t side) {
  // Placing a base again replaces its side, so tests first hold a whole list and then call this
  // for the one base to be lost. The reverse order would close the list again.
  for (const int16_t b : bases) PlaceBase(b, static_cast<int16_t>(b % 140 + 1), static_cast<int16_t>(b / 140 + 1), side);
}

class ObjectiveChainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    gCarrierCoverPlanning = 0;
    SetCampaignDate(6, 43);
    gCampaignState.turn = 10;
    // Beside the commands under test this places 4, 8 and 23, whose bases are copied or which take
    // over units and bases from a chain.
    for (const int16_t k : {4, 7, 8, 23, 68, 75}) PlaceHeadquarters(k, 5, k, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
  }
};

TEST_F(ObjectiveChainsTest, ChainsWhoseListsAreQuietlyHeldReturnBeforeWritingTheirPlans) {
  struct Case {
    const char* name;
    int16_t (*step)();
    int16_t command;
    const std::vector<int16_t>* bases;
  };
  const Case cases[] = {
      {"HQ 6 late", RunHq6LateObjectives, 7, &HQ6_LATE_LIST2},
      {"HQ 5 chain A", RunHq5ObjectiveChainA, 68, &HQ5_A_LISTS},
      {"HQ 5 main step", RunHq5MainStep, 75, &HQ5_MAIN_LISTS},
  };
  for (const Case& c : cases) {
    SetUp();
    // The late HQ 6 chain needs both its lists held to be quiet, so the first is placed here and
    // the second comes from its case.
    PlaceBases(HQ6_LATE_LIST1, SIDE_JAPANESE);
    PlaceBases(*c.bases, SIDE_JAPANESE);

    EXPECT_EQ(c.step(), 0) << c.name;

    const Location& k = gLocations[c.command];
    EXPECT_EQ(k.hqPlan, 0) << c.name;
    EXPECT_EQ(k.hqBase, 0) << c.name;
    for (int hq = 1; hq < HQ_PLAN_COUNT; ++hq) EXPECT_EQ(gHqPlans[hq].state, 0) << c.name;
    // The main step hands 502 to command location 23 even on its early return, so a quiet step is
    // not one that writes nothing at all.
    EXPECT_EQ(gLocations[502].hq, c.command == 75 ? 23 : 0) << c.name;
  }
}

// Neither chain finds an objective, yet both file their plans. The second runs on the world the
// first has left, without a reset; it works for command location 7 where the first worked for 8.
TEST_F(ObjectiveChainsTest, ChainsWithoutALivenessCheckStillFileTheirPlans) {
  PlaceBases({384, 484}, SIDE_JAPANESE);

  EXPECT_EQ(RunHq5ObjectiveChainB(), 0);
  EXPECT_EQ(gLocations[8].hqPlan, 5);
  EXPECT_EQ(gHqPlans[5].mainBase, 344);
  // Chain B files plan 5 for its own command but also sets the state of plan 6 to preparing.
  EXPECT_EQ(gHqPlans[6].state, PLAN_PREPARING);
  EXPECT_EQ(gLocations[8].hqPlanBase, 344) << "the supply base stays where the ships gathered";
  EXPECT_EQ(gLocations[8].hqBase, 484);

  EXPECT_EQ(RunHq6EarlyObjectives(), 0);
  EXPECT_EQ(gLocations[7].hqPlan, 6);
  EXPECT_EQ(gHqPlans[6].mainBase, 384);
  EXPECT_EQ(gLocations[7].hqPlanBase, 384);
  EXPECT_EQ(gLocations[7].hqBase, 384) << "a command location without a stage base takes 384";
}

TEST_F(ObjectiveChainsTest, TheLateHq6ChainWorksItsSecondListWhenTheFirstIsHeld) {
  PlaceBases(HQ6_LATE_LIST1, SIDE_JAPANESE);
  PlaceBases(HQ6_LATE_LIST2, SIDE_JAPANESE);
  // Takes 399 back out of the list just placed, so only the second list has an objective.
  PlaceBases({399}, SIDE_ALLIED);
  PlaceGroundUnit(65, 5, 30, SIDE_JAPANESE);   // of the first list's units
  PlaceGroundUnit(64, 5, 31, SIDE_JAPANESE);   // of the second list's units

  EXPECT_EQ(RunHq6LateObjectives(), 399);

  const Location& k = gLocations[7];
  EXPECT_EQ(k.target, 399);
  EXPECT_EQ(gHqPlans[6].state, PLAN_EXECUTING);
  // A list without an objective still brings its held bases under the command; only its units are
  // left alone.
  for (const int16_t b : HQ6_LATE_LIST1) EXPECT_EQ(gLocations[b].hq, 7) << b;
  EXPECT_EQ(gLocations[65].hq, 0) << "the first list found nothing to commit its units to";
  EXPECT_EQ(gLocations[64].hq, 7);
}

TEST_F(ObjectiveChainsTest, TheLateHq6ChainTakesCommandLocation4sBasesOnItsWeeklyTurn) {
  struct Case {
    int16_t turn;
    int16_t stage;
    int16_t supply;
  };
  for (const Case& c : {Case{8, 386, 388}, Case{9, 384, 384}}) {
    SetUp();
    gCampaignState.turn = c.turn;
    PlaceBases(HQ6_LATE_LIST2, SIDE_JAPANESE);
    // The open base keeps the chain from returning early, before it reaches the choice of stage
    // and supply base.
    PlaceBases({415}, SIDE_ALLIED);
    // Values other than 384 and different from each other, so a copy from command location 4 shows
    // up. On turn 8 command location 7 takes 386 and 388; on turn 9 it falls back to 384 for both.
    gLocations[4].hqBase = 386;
    gLocations[4].hqPlanBase = 388;

    EXPECT_EQ(RunHq6LateObjectives(), 415);

    EXPECT_EQ(gLocations[7].hqBase, c.stage) << "turn " << c.turn;
    EXPECT_EQ(gLocations[7].hqPlanBase, c.supply) << "turn " << c.turn;
  }
}

// The enemy unit in the hex of 386 keeps the chain from returning early, but the base still
// belongs to side 0, so the walk finds no objective. Having nothing to attack, the chain gives up
// its units and bases. The HQ 3 invasion step differs: it makes such a base its objective.
TEST_F(ObjectiveChainsTest, AChainLiveOnlyThroughAnEnemyInItsHexHandsItsUnitsToCommandLocation8) {
  PlaceBases(HQ6_LATE_LIST1, SIDE_JAPANESE);
  PlaceBases(HQ6_LATE_LIST2, SIDE_JAPANESE);
  const Location& base = gLocations[386];
  PlaceGroundUnit(1900, base.x, base.y, SIDE_ALLIED);
  PlaceGroundUnit(1901, 5, 30, SIDE_JAPANESE).hq = 7;

  EXPECT_EQ(RunHq6LateObjectives(), 0);

  EXPECT_EQ(gLocations[1901].hq, 8);
  EXPECT_EQ(gLocations[386].hq, 8) << "the listed bases it took under command pass on too";
}

TEST_F(ObjectiveChainsTest, ChainAMakesItsBestFriendlyAirfieldTheExpandBase) {
  PlaceBase(484, 20, 20, SIDE_JAPANESE, 3, 1);
  // The last two arguments are port and airfield size. The airfield of 3 here beats the 1 of base
  // 484, and the 1 of base 444 after it does not displace it.
  PlaceBase(443, 21, 20, SIDE_JAPANESE, 3, 3);
  PlaceBase(444, 22, 20, SIDE_JAPANESE, 3, 1);  // a smaller airfield never replaces a larger one
  PlaceBase(445, 23, 20, SIDE_ALLIED);

  EXPECT_EQ(RunHq5ObjectiveChainA(), 445);

  const Location& k = gLocations[68];
  EXPECT_EQ(k.target, 445);
  EXPECT_EQ(k.hqObjective, 443);
  EXPECT_EQ(k.hqBase, 484);
  EXPECT_EQ(k.hqPlanBase, 432);
  EXPECT_EQ(k.linkBase, 361);
  EXPECT_EQ(k.hq, 8);
  EXPECT_EQ(gLocations[444].hq, 68);
  EXPECT_EQ(gHqPlans[5].state, PLAN_EXECUTING);
}

TEST_F(ObjectiveChainsTest, TheMainHq5StepReturnsBase502OnTheFirstTurnsOnceItsBasesAreSet) {
  PlaceBases(HQ5_MAIN_LISTS, SIDE_JAPANESE);
  PlaceBases({494}, SIDE_ALLIED);
  // On so early a turn the step returns a fixed 502, although 502 is held and 494 is the base that
  // is open. Stage base, supply base and plan state are already written by then.
  gCampaignState.turn = 2;

  EXPECT_EQ(RunHq5MainStep(), 502);

  const Location& k = gLocations[75];
  EXPECT_EQ(k.hqPlan, 5);
  EXPECT_EQ(k.hqBase, 501) << "with 500 and 501 held the command stages at 501";
  EXPECT_EQ(k.hqPlanBase, 501);
  EXPECT_EQ(k.linkBase, 361);
  EXPECT_EQ(gHqPlans[5].state, PLAN_EXECUTING);
  EXPECT_EQ(k.target, 0) << "no walk has run yet";
}

// An objective on the first list alone leaves neither a return value nor a target behind. The
// handover of 502 still takes place.
TEST_F(ObjectiveChainsTest, TheMainHq5StepWithAnObjectiveOnlyInItsFirstListEndsWithoutATarget) {
  PlaceBases(HQ5_MAIN_LISTS, SIDE_JAPANESE);
  PlaceBases({443}, SIDE_ALLIED);  // on the first list only

  EXPECT_EQ(RunHq5MainStep(), 0);

  EXPECT_EQ(gLocations[75].target, 0);
  EXPECT_EQ(gLocations[502].hq, 23) << "with 501 and 502 held, 502 passes to command location 23";
  EXPECT_EQ(gCarrierCoverPlanning, 0);
}

TEST_F(ObjectiveChainsTest, TheMainHq5StepRecordsItsPlanStateFromBases500To502) {
  struct Case {
    const char* name;
    // An initializer_list does not own its elements. They live as long as the cases array because
    // its braces initialise the member directly; a Case copied out of this test would be left
    // pointing at dead storage.
    std::initializer_list<int16_t> lost;
    int16_t turn;
    int16_t state;
  };
  const Case cases[] = {
      {"all three held", {}, 10, PLAN_EXECUTING},
      {"501 lost before turn 120", {501}, 10, 4},
      {"501 lost from turn 120", {501}, 120, PLAN_EXECUTING},
      {"502 and 500 lost", {502, 500}, 10, 4},
      {"502 lost late", {502}, 130, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.turn = c.turn;
    PlaceBases(HQ5_MAIN_LISTS, SIDE_JAPANESE);
    for (const int16_t b : c.lost) gLocations[b].side = SIDE_ALLIED;
    // With nothing lost the lists would be quiet and the step would return before filing a state.
    // Losing 494 keeps it going without touching 500 to 502.
    if (c.lost.size() == 0) gLocations[494].side = SIDE_ALLIED;

    RunHq5MainStep();

    EXPECT_EQ(gHqPlans[5].state, c.state) << c.name;
    EXPECT_EQ(gCarrierCoverPlanning, 0) << c.name;
  }
}

// Later lists override earlier ones: with both 391 and 264 open, 264 is returned and becomes the
// target. The expand base comes from the first lists only, so 372 with an airfield of 6 beats 374
// with 3, while the 9 of base 390 is ignored.
TEST_F(ObjectiveChainsTest, TheEarlyHq6ChainReturnsTheLastListsObjectiveWithTheExpandBaseOfTheFirstLists) {
  struct Case {
    const char* name;
    int16_t side264;
    int16_t objective;
  };
  // List 3 (390, 391, ...) has 391 open; list 4 (264, ...) opens only when 264 is lost.
  const Case cases[] = {
      {"list 3 open", SIDE_JAPANESE, 391},
      {"lists 3 and 4 open", SIDE_ALLIED, 264},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceBase(374, 20, 20, SIDE_JAPANESE, 3, 3);
    PlaceBase(372, 21, 20, SIDE_JAPANESE, 3, 6);
    PlaceBase(390, 22, 20, SIDE_JAPANESE, 3, 9);  // past the expand-base lists
    PlaceBase(391, 23, 20, SIDE_ALLIED);
    PlaceBase(264, 24, 20, c.side264);
    PlaceGroundUnit(1195, 40, 40, SIDE_JAPANESE).hq = 23;
    PlaceGroundUnit(1382, 40, 40, SIDE_JAPANESE).hq = 23;  // 1980 is no valid unit

    EXPECT_EQ(RunHq6EarlyObjectives(), c.objective) << c.name;

    const Location& k = gLocations[7];
    EXPECT_EQ(k.target, c.objective) << c.name;
    EXPECT_EQ(k.hqObjective, 372) << c.name;
    EXPECT_EQ(k.hqBase, 384) << c.name;
    EXPECT_EQ(k.hqPlanBase, 384) << c.name;
    EXPECT_EQ(gHqPlans[6].mainBase, 384) << c.name;
    EXPECT_EQ(gHqPlans[6].state, PLAN_PREPARING) << c.name;
    EXPECT_EQ(gLocations[390].hq, 7) << c.name;
    EXPECT_EQ(gLocations[1195].hq, 7) << c.name;
    // This unit belongs to list 4 and changes command only when that list has an objective;
    // otherwise it stays with 23.
    EXPECT_EQ(gLocations[1382].hq, c.side264 == SIDE_ALLIED ? 7 : 23) << c.name;
    EXPECT_EQ(gLocations[1980].hq, 0) << c.name;
  }
}

TEST_F(ObjectiveChainsTest, TheMainHq5StepOnceBase501IsHeldStagesWithCommand23AndClearsTheCoverFlag) {
  PlaceBases(HQ5_MAIN_LISTS, SIDE_JAPANESE);
  PlaceBases({509}, SIDE_ALLIED);  // on the second list only
  // Set to bases other than 501, the stage base expected on turn 2, so the test can tell that both
  // values were taken from command location 23.
  gLocations[23].hqBase = 432;
  gLocations[23].hqPlanBase = 431;

  EXPECT_EQ(RunHq5MainStep(), 509);

  const Location& k = gLocations[75];
  EXPECT_EQ(k.target, 509);
  EXPECT_EQ(k.hqBase, 432);
  EXPECT_EQ(k.hqPlanBase, 431);
  EXPECT_EQ(gLocations[502].hq, 23);
  EXPECT_EQ(gCarrierCoverPlanning, 0) << "the flag set for the unit orders must not outlive the step";
}

}  // namespace
