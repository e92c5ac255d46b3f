/*
 * Runs the computer's planning day for either side, or a single headquarters, and compares the
 * recorded step names with the sequence expected for that set-up. The inputs are globals: which
 * side the computer plays, the month, and the zones a human has handed over. Tests of whole days
 * describe them in an AiDayShape, from which helpers build the expected list. Steps pile up until
 * cleared, so a comparison depends on where ClearSteps last ran. The final test saves and reloads
 * the plan records instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/planning/ai_day.h"
#include "ai/planning/hq_dispatch.h"
#include "ai/planning/planning_services.h"
#include "tests/support/ai_day_steps.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "world/ai_module.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/save_registry.h"
#include "world/saved_game.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {

// The computer's days run on an empty world: the recorded steps show which routines
// the day reached and in what order.
class AiDayTest : public TurnTest {
 protected:
  // Each headquarters gets a location of its own, 21 for HQ 1 and 22 for HQ 2, so a test can tell
  // whose location was used last.
  void SetUp() override {
    TurnTest::SetUp();
    for (int16_t hq = 1; hq <= LAST_THEATRE_HQ; ++hq) gHqPlans[hq].location = static_cast<int16_t>(hq + 20);
  }

  // Clears before running, so the second day of a test is not compared with the first day's steps
  // still in front.
  static AiDaySteps DaySteps(void (*day)()) {
    ClearSteps();
    day();
    return Steps();
  }
  // Counted in AllSteps because Steps leaves the ticks out: a headquarters that ticks once can
  // still show a lone tally there.
  static long Ticks() {
    const AiDaySteps all = AllSteps();
    return std::count(all.begin(), all.end(), "TickUserInterface");
  }
  // The flags are indexed from 0 and headquarters from 1, so HQ 9 is flag 8.
  static void HandOver(int16_t hq) { gCampaignState.zoneComputerControl[hq - 1] = 1; }
  // The theatre headquarters in the order their plan routines ran.
  static std::vector<int> PlannedHqs() {
    std::vector<int> hqs;
    for (const std::string& step : Steps()) {
      // "RunHqPlan" has nine letters, so what follows is the id: "RunHqPlan12" gives 12. A step
      // with this prefix but no number after it would make stoi throw.
      if (step.rfind("RunHqPlan", 0) == 0) hqs.push_back(std::stoi(step.substr(9)));
    }
    return hqs;
  }
};

TEST_F(AiDayTest, WithTheComputerOnBothSidesBothDaysRunInFullAndTheMapEndsOnSideZero) {
  gComputerSide = AI_PLAYS_BOTH;
  gCampaignState.month = 4;
  AiDayShape shape;
  shape.month = 4;
  EXPECT_EQ(DaySteps(RunJapaneseAiDay), JapaneseAiDaySteps(shape));
  // Each full day leaves the view on the side opposite to the one that acted, so the Allied day,
  // run second, brings it back to the Japanese side.
  EXPECT_EQ(gViewingSide, SIDE_ALLIED);
  EXPECT_EQ(gAiActingSide, SIDE_JAPANESE);
  EXPECT_EQ(DaySteps(RunAlliedAiDay), AlliedAiDaySteps(shape));
  EXPECT_EQ(gViewingSide, SIDE_JAPANESE);
  EXPECT_EQ(gAiActingSide, SIDE_ALLIED);
  EXPECT_EQ(gActiveAiModule, 0);
}

TEST_F(AiDayTest, HeadquartersRunAscendingInEvenMonthsAndDescendingInOddOnes) {
  gComputerSide = AI_PLAYS_BOTH;
  struct Case {
    int16_t month;
    std::vector<int> order;
  };
  // The two days are recorded together: the Japanese one covers 1 to 7, the Allied one 8 to 14. An
  // odd month reverses the order within each day, not the order of the days, so March gives 7 to 1
  // and then 14 to 8.
  for (const Case& c : {Case{3, {7, 6, 5, 4, 3, 2, 1, 14, 13, 12, 11, 10, 9, 8}},
                        Case{4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
                        Case{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}}) {
    gCampaignState.month = c.month;
    gCampaignState.day = 29;
    ClearSteps();
    RunJapaneseAiDay();
    RunAlliedAiDay();
    EXPECT_EQ(PlannedHqs(), c.order) << "month " << c.month;
  }
}

TEST_F(AiDayTest, EachHeadquartersIsPlannedFromItsOwnCommandLocationWithNoTaskForceSelected) {
  gComputerSide = AI_PLAYS_BOTH;
  gCampaignState.month = 5;
  // A selection left over from before the day; it must be gone by the time the planning ends.
  gSelectedTaskForce = 7001;
  RunJapaneseAiDay();
  EXPECT_EQ(gCurrentHqLocation, gHqPlans[1].location) << "HQ 1 ran last in an odd month";
  EXPECT_EQ(gSelectedTaskForce, 0);
}

TEST_F(AiDayTest, AComputerSideRunsInFullWhileTheHumanSideRunsOnlyItsReducedDay) {
  gComputerSide = AI_PLAYS_JAPANESE;
  gCampaignState.month = 6;
  AiDayShape computer;
  computer.month = 6;
  AiDayShape human = computer;
  human.fullAi = false;
  // The Allied side is human and has handed over no zone, so its expected day contains no
  // headquarters.
  human.hqRuns = [](int16_t) { return false; };
  EXPECT_EQ(DaySteps(RunJapaneseAiDay), JapaneseAiDaySteps(computer));
  EXPECT_EQ(DaySteps(RunAlliedAiDay), AlliedAiDaySteps(human));
  EXPECT_EQ(gViewingSide, SIDE_ALLIED) << "a human side's day leaves the view alone";
}

TEST_F(AiDayTest, WithNoComputerSideOnlyHandedOverZonesArePlanned) {
  gComputerSide = AI_PLAYS_NONE;
  gCampaignState.month = 6;
  AiDayShape human;
  human.month = 6;
  human.fullAi = false;
  // One shape serves both days, as HQ 3 belongs to the Japanese run and HQ 12 to the Allied one;
  // each day finds only its own zone.
  human.hqRuns = [](int16_t hq) { return hq == 3 || hq == 12; };
  HandOver(3);
  HandOver(12);
  EXPECT_EQ(DaySteps(RunJapaneseAiDay), JapaneseAiDaySteps(human)) << "HQ 3 hands over no fleet";
  EXPECT_EQ(DaySteps(RunAlliedAiDay), AlliedAiDaySteps(human));
  EXPECT_EQ(gActiveAiModule, 12) << "the last handed-over zone stays the active one";
}

TEST_F(AiDayTest, HandingOverTheFleetZonesAlsoGathersTheHumanSidesShips) {
  gComputerSide = AI_PLAYS_NONE;
  gCampaignState.month = 6;
  HandOver(2);
  HandOver(9);
  AiDayShape human;
  human.month = 6;
  human.fullAi = false;
  // Zones 2 and 9 bring in the fleet steps, one for each side; zones 3 and 12 in the test above do
  // not.
  human.fleetHandedOver = true;
  human.hqRuns = [](int16_t hq) { return hq == 2 || hq == 9; };
  EXPECT_EQ(DaySteps(RunJapaneseAiDay), JapaneseAiDaySteps(human));
  EXPECT_EQ(DaySteps(RunAlliedAiDay), AlliedAiDaySteps(human));
}

using HqDispatchTest = AiDayTest;

TEST_F(HqDispatchTest, AHumanSidesHeadquartersRunsOnlyWhenHandedOverAndThenAsTheActiveModule) {
  gComputerSide = AI_PLAYS_JAPANESE;
  gAiActingSide = SIDE_ALLIED;
  // Module 5 and phase 1 are values a run would change, to 9 and 0 below, so finding them intact
  // proves that the skipped headquarters returned before touching either.
  gActiveAiModule = 5;
  gInterfacePhase = 1;
  ClearSteps();
  RunTheatreHqDay(9);
  EXPECT_TRUE(Steps().empty());
  EXPECT_EQ(gActiveAiModule, 5) << "a skipped headquarters changes nothing";
  EXPECT_EQ(gInterfacePhase, 1);

  HandOver(9);
  RunTheatreHqDay(9);
  AiDaySteps expected = TheatreHqSteps(9, true);
  expected.erase(expected.begin());  // the day records the dispatcher's own name
  EXPECT_EQ(Steps(), expected);
  EXPECT_EQ(gActiveAiModule, 9);
  EXPECT_EQ(gInterfacePhase, 0);

  gAiActingSide = SIDE_JAPANESE;
  RunTheatreHqDay(4);
  EXPECT_EQ(gActiveAiModule, 0) << "the computer's own side plans as a whole";
}

TEST_F(HqDispatchTest, ModulesNamingTheHeadquartersRunInsteadOfItsConvoysAndPlan) {
  gAiActingSide = SIDE_JAPANESE;
  // Modules 1 and 3 name zone 5 and module 2 names zone 6, so exactly two operations are expected
  // after the tally, with no convoy, top-up or plan step.
  gAiModules[1].zone = 5;
  gAiModules[3].zone = 5;
  gAiModules[2].zone = 6;
  ClearSteps();
  RunTheatreHqDay(5);
  EXPECT_EQ(Steps(), (AiDaySteps{"TallyShipTypesAtLocations", "RunAiModuleOperations", "RunAiModuleOperations"}));
}

TEST_F(HqDispatchTest, WithTheTheatrePlansOffAHeadquartersWithoutModulesOnlyTalliesItsShips) {
  gAiActingSide = SIDE_JAPANESE;
  // This flag switches the theatre plans off. The one tick expected below is the one before the
  // tally.
  gCampaignState.useScenarioAi = 1;
  ClearSteps();
  RunTheatreHqDay(5);
  EXPECT_EQ(Steps(), AiDaySteps{"TallyShipTypesAtLocations"});
  EXPECT_EQ(Ticks(), 1);
}

TEST_F(HqDispatchTest, TheInterfaceTicksOncePerRungOfThePlanLadder) {
  gAiActingSide = SIDE_ALLIED;
  // The ladder ticks once for each rung up to the headquarters' own: HQ 8 takes 8, and 4 + 8 makes
  // 12. Id 15 matches no rung but still costs 15 ticks.
  struct Case {
    int16_t hq;
    long ticks;
  };
  // One before the tally, three around the convoys and the top-up, then the ladder.
  for (const Case& c : {Case{8, 4 + 8}, Case{14, 4 + 14}, Case{15, 4 + 15}}) {
    ClearSteps();
    RunTheatreHqDay(c.hq);
    EXPECT_EQ(Ticks(), c.ticks) << c.hq;
  }
  // Steps are cleared on each pass, so this sees only the last case, id 15.
  EXPECT_EQ(Steps(), (AiDaySteps{"TallyShipTypesAtLocations", "RunAreaConvoys", "RunHqSupplyTopUp"}))
      << "an id off the ladder runs no plan routine";
}

using HqPlanSaveTest = SavedGameTest;

TEST_F(HqPlanSaveTest, PlanRecordsAndZoneHandOversComeBackByteForByteFromASavedGame) {
  FillSmallWorld();
  const HqPlan plans[] = {{5, 342, PLAN_PREPARING, 1, {}}, {20, 342, PLAN_EXECUTING, 0, {}},
                          {4, 616, 4, 1, {}},              {3, 356, PLAN_DORMANT, 0, {}}};
  // Fills records 1, 5, 9 and 13; record 14 is set apart below.
  for (int i = 0; i < 4; ++i) gHqPlans[1 + i * 4] = plans[i];
  gHqPlans[14] = {128, 887, 4, 0, {}};
  gCampaignState.zoneComputerControl[8] = 1;
  const std::string saved = BlockBytes(29);
  const std::string campaign = BlockBytes(1);
  ASSERT_TRUE(SaveGame(5));

  // Wipes the live data between saving and loading, so that matching bytes can only have come from
  // the saved game.
  ZeroAllBlocks();
  ASSERT_TRUE(LoadGame(5, false));
  EXPECT_EQ(BlockBytes(29), saved);
  EXPECT_EQ(BlockBytes(1), campaign);
  EXPECT_EQ(gHqPlans[14].state, 4);
  EXPECT_TRUE(IsHqHandedToComputer(9));
}

}  // namespace
