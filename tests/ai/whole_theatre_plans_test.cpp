/*
 * Runs headquarters plans on small hand-built worlds and checks which enemy-held base they choose,
 * which bases and units they take over, and how far the plan state moves. Each test places bases,
 * headquarters and units, calls one plan function, then reads the outcome from gLocations and
 * gHqPlans. Some tests call a theatre's scan directly, while others go through RunHqPlan7,
 * RunHqPlan12 or RunHqPlan14, where the plan's state, the date or the active module decides what
 * happens. All of this lives in globals, so tests that loop over cases rebuild the world at the
 * top of each pass.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "ai/planning/hq_plans.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/whole_theatre_plans.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

class WholeTheatrePlansTest : public ::testing::Test {
 protected:
  // Looping tests also call this by hand. It resets the date to March 1944, so a case that needs
  // another date, module or plan state must set it afterwards.
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    SetCampaignDate(3, 44);
  }

  // Theatre 7's command location 3 staged at its supply base 356 (airfield 5), with one
  // unit of each of its driven lists.
  Location& PlaceTheatre7() {
    // The main base starts at 0, so finding 356 there later proves that the plan filled it in.
    gHqPlans[7] = {3, 0, PLAN_EXECUTING, 0, {}};
    Location& k = PlaceHeadquarters(3, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    PlaceBase(356, 40, 40, SIDE_JAPANESE, 3, 5);
    k.hqBase = 356;
    // Both units start under headquarters 50. A change to 3 therefore shows that they were driven,
    // and an unchanged 50 that they were not.
    PlaceGroundUnit(1316, 44, 44, SIDE_JAPANESE).hq = 50;
    PlaceGroundUnit(1296, 44, 45, SIDE_JAPANESE).hq = 50;
    return k;
  }
};

// The walk goes 246, 366, 247 and stops at 247, the first base in Allied hands. With fields 3 and
// 1, base 246 becomes the expand base although the stage base has 5, because the stage base's own
// field is not compared. With 6 and 6 the later base wins the tie.
TEST_F(WholeTheatrePlansTest, TheScanTargetsTheFirstLostBaseAndExpandsFromTheBestAirfieldPassed) {
  struct Case {
    const char* name;
    int16_t airfield246;
    int16_t airfield366;
    int16_t expand;
  };
  // 356, the stage base, has an airfield of 5.
  const Case cases[] = {
      {"the first field above 2 replaces the stage base", 3, 1, 246},
      {"small fields never replace the stage base", 2, 2, 356},
      {"a field as large as the candidate replaces it", 6, 6, 366},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& k = PlaceTheatre7();
    PlaceBase(246, 50, 50, SIDE_JAPANESE, 3, c.airfield246);
    PlaceBase(366, 52, 50, SIDE_JAPANESE, 3, c.airfield366);
    PlaceBase(247, 60, 50, SIDE_ALLIED);

    EXPECT_EQ(RunHq7PlanFrom1944(), 247) << c.name;

    EXPECT_EQ(k.target, 247) << c.name;
    EXPECT_EQ(k.hqObjective, c.expand) << c.name;
    EXPECT_EQ(k.hqPlan, 7) << c.name;
    EXPECT_EQ(k.hqPlanBase, 356) << c.name;
    EXPECT_EQ(gHqPlans[7].mainBase, 356) << c.name;
    EXPECT_EQ(gHqPlans[6].state, PLAN_PREPARING) << c.name;
    EXPECT_EQ(gLocations[246].hq, 3) << c.name;
    EXPECT_EQ(gLocations[366].hq, 3) << c.name;
    // Bases passed on the way are taken over by the headquarters, but the lost base that ends the
    // walk is not.
    EXPECT_EQ(gLocations[247].hq, 0) << c.name;
    // Both scans stop at 247, so the units of both lists are driven at it.
    EXPECT_EQ(gLocations[1316].hq, 3) << c.name;
    EXPECT_EQ(gLocations[1296].hq, 3) << c.name;
  }
}

// March 1944 is month index 27 and December is 36. Only in December does the first scan reach its
// seventh entry, 379, and so drive unit 2368. The target is 409 in both months, so the third
// scan's find overrides 379 when both are found.
TEST_F(WholeTheatrePlansTest, TheatreThirteenScansFurtherInItsLateMonthsAndItsThirdScanKeepsTheExpandBase) {
  struct Case {
    int16_t month;      // of 1944; from December the month index passes 32
    int16_t state;
    int16_t unitHq;     // a unit of the first list: driven only when that scan finds 379
  };
  for (const Case c : {Case{3, PLAN_PREPARING, 50}, Case{12, PLAN_EXECUTING, 106}}) {
    SetUp();
    SetCampaignDate(c.month, 44);
    gCampaignState.startRoll = 0;
    gHqPlans[13] = {106, 0, PLAN_EXECUTING, 0, {}};
    Location& k = PlaceHeadquarters(106, 40, 40, SIDE_ALLIED, HQ_KIND_COMMAND, 10);
    PlaceBase(413, 40, 40, SIDE_ALLIED, 3, 5);
    k.hqBase = 413;
    // The first six bases of the first list are held; its seventh, 379, is lost.
    int16_t x = 50;
    // An airfield of 1 is too small to displace 413 as expand base, which leaves 407's field of 9
    // as the one that could.
    for (const int16_t base : {416, 418, 417, 403, 381, 404}) PlaceBase(base, x++, 50, SIDE_ALLIED, 3, 1);
    PlaceBase(379, x++, 50, SIDE_JAPANESE);
    // The third list passes a large field before its lost base 409.
    PlaceBase(407, 50, 60, SIDE_ALLIED, 3, 9);
    PlaceBase(409, 52, 60, SIDE_JAPANESE);
    PlaceGroundUnit(2368, 44, 44, SIDE_ALLIED).hq = 50;

    EXPECT_EQ(RunHq13TheatrePlan(), 409) << "month " << c.month;

    EXPECT_EQ(gHqPlans[13].state, c.state) << "month " << c.month;
    EXPECT_EQ(gLocations[2368].hq, c.unitHq) << "month " << c.month;
    EXPECT_EQ(k.target, 409) << "month " << c.month;
    EXPECT_EQ(k.hqObjective, 413) << "month " << c.month << ": the third scan's field is no expand candidate";
    EXPECT_EQ(gLocations[407].hq, 106) << "month " << c.month;
  }
}

// The target 999 and expand base 111 are marker values, so any write by the scan would show. Held
// bases are still taken over right to the end of the list, as 370 shows.
TEST_F(WholeTheatrePlansTest, AScanOverBasesAllHeldDrivesNobodyAndKeepsTheTargetAndExpandBase) {
  Location& k = PlaceTheatre7();
  k.target = 999;
  k.hqObjective = 111;
  int16_t x = 50;
  for (const int16_t base : {246, 366, 247, 367, 359, 355, 249, 250, 370}) PlaceBase(base, x++, 50, SIDE_JAPANESE);

  EXPECT_EQ(RunHq7PlanFrom1944(), 0);

  EXPECT_EQ(k.target, 999);
  EXPECT_EQ(k.hqObjective, 111);
  EXPECT_EQ(gLocations[1316].hq, 50);
  EXPECT_EQ(gLocations[370].hq, 3);
}

// Base 246 is Allied and would become the target if the scan ran, so a target of 0 shows that the
// dormant state stopped RunHqPlan7 before it.
TEST_F(WholeTheatrePlansTest, ADormantTheatreSevenPlansNothing) {
  Location& k = PlaceTheatre7();
  gHqPlans[7].state = PLAN_DORMANT;
  PlaceBase(246, 50, 50, SIDE_ALLIED);

  RunHqPlan7();

  EXPECT_EQ(k.target, 0);
  EXPECT_EQ(k.hqPlan, 0);
}

// Each case that stays dormant breaks just one condition: module 9 keeps the August date, and July
// keeps module 0.
TEST_F(WholeTheatrePlansTest, TheSovietTheatreWakesInAugust1945OnlyWhenNoOtherModuleRuns) {
  struct Case {
    const char* name;
    int16_t module;
    int16_t month;
    int16_t state;
  };
  const Case cases[] = {
      {"all modules, August 1945", 0, 8, 4},
      {"its own module", 14, 8, 4},
      {"another theatre's module", 9, 8, PLAN_DORMANT},
      {"July 1945", 0, 7, PLAN_DORMANT},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(c.month, 45);
    gActiveAiModule = c.module;
    gHqPlans[14] = {128, 887, PLAN_DORMANT, 0, {}};
    PlaceHeadquarters(128, 40, 40, SIDE_ALLIED, HQ_KIND_COMMAND, 10);

    RunHqPlan14();

    EXPECT_EQ(gHqPlans[14].state, c.state) << c.name;
    // The entry flag and the headquarters' plan number must change together with the state, or
    // stay at 0 with it.
    EXPECT_EQ(gSovietEntryFlag, c.state == PLAN_DORMANT ? 0 : 1) << c.name;
    EXPECT_EQ(gLocations[128].hqPlan, c.state == PLAN_DORMANT ? 0 : 14) << c.name;
  }
}

// Base 880 is lost in both cases but is never the final target. With 878, 333 and 874 held the
// plan moves on to 370; with 874 lost it turns back to 874 and drives 210 and 2189 as well.
TEST_F(WholeTheatrePlansTest, TheLastSovietPairsAreDrivenOnlyWhileTheNorthernBasesAreNotAllHeld) {
  struct Case {
    const char* name;
    int16_t side874;
    int16_t target;
    bool lastPairsDriven;
  };
  const Case cases[] = {
      {"878, 333 and 874 held", SIDE_ALLIED, 370, false},
      {"874 lost", SIDE_JAPANESE, 874, true},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(8, 45);
    Location& k = PlaceHeadquarters(128, 40, 40, SIDE_ALLIED, HQ_KIND_COMMAND, 10);
    PlaceBase(880, 50, 50, SIDE_JAPANESE);
    PlaceBase(878, 60, 50, SIDE_ALLIED);
    PlaceBase(874, 61, 50, c.side874);
    PlaceBase(333, 62, 50, SIDE_ALLIED);
    PlaceBase(370, 63, 50, SIDE_JAPANESE);
    PlaceHeadquarters(211, 45, 45, SIDE_ALLIED, HQ_KIND_COMMAND, 10);
    PlaceHeadquarters(210, 45, 46, SIDE_ALLIED, HQ_KIND_COMMAND, 10);
    PlaceGroundUnit(2189, 45, 47, SIDE_ALLIED);

    EXPECT_EQ(RunHq14PlanFromJune1945(), c.target) << c.name;

    EXPECT_EQ(k.target, c.target) << c.name;
    // 211 is driven in both cases, so an undriven 210 cannot come from the plan having done
    // nothing.
    EXPECT_EQ(gLocations[211].hq, 128) << c.name;
    EXPECT_EQ(gLocations[210].hq, c.lastPairsDriven ? 128 : 0) << c.name;
    EXPECT_EQ(gLocations[2189].hq, c.lastPairsDriven ? 128 : 0) << c.name;
  }
}

// Headquarters 105's two lists, as far as the tests walk them.
constexpr int16_t HQ105_LIST_A[] = {461, 296, 286, 460, 464, 463, 294, 459, 458, 454, 455, 453, 455, 450, 447,
                                    446, 448, 451, 445, 444, 443, 442, 489, 490, 493, 498, 500, 501, 502};
// Order matters in both lists, because a test's walk count selects a prefix: a count of 3 here
// covers 473, 472 and 286.
constexpr int16_t HQ105_LIST_B[] = {473, 472, 286, 296, 461, 460, 471, 470, 289, 462, 477, 476, 290, 467, 468, 469,
                                    291, 465, 466, 457, 456, 449, 447, 446, 450, 445, 444, 448, 451, 487, 485, 484};

class Hq12TheatrePlanTest : public WholeTheatrePlansTest {
 protected:
  Location& PlaceHq105() {
    gHqPlans[12] = {105, 473, PLAN_PREPARING, 0, {}};
    PlaceBase(456, 30, 30, SIDE_ALLIED);
    PlaceBase(477, 31, 30, SIDE_ALLIED);
    PlaceGroundUnit(2871, 32, 30, SIDE_ALLIED);
    PlaceGroundUnit(2891, 33, 30, SIDE_ALLIED);
    return PlaceHeadquarters(105, 30, 30, SIDE_ALLIED, HQ_KIND_COMMAND, 10);
  }
  // Gives each entry its own hex along a row. A base that is listed twice, or is in both lists, is
  // placed again, and the last call settles its position and side.
  void PlaceList(std::span<const int16_t> bases, int16_t y, int16_t side) {
    int16_t x = 50;
    for (const int16_t base : bases) PlaceBase(base, x++, y, side);
  }
};

TEST_F(Hq12TheatrePlanTest, NothingHappensBeforeJuly1942OrWhileEveryWalkedBaseIsSecure) {
  struct Case {
    const char* name;
    int16_t month;
    int16_t sideOf286;
  };
  const Case cases[] = {
      {"June 1942", 6, SIDE_JAPANESE},
      {"all walked bases secure", 8, SIDE_ALLIED},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(c.month, 42);
    Location& k = PlaceHq105();
    PlaceList(HQ105_LIST_A, 50, SIDE_ALLIED);
    PlaceList(HQ105_LIST_B, 51, SIDE_ALLIED);
    // 286 is in both lists, so its side is set after both are placed; a later PlaceList would make
    // it Allied again.
    gLocations[286].side = c.sideOf286;

    // The counts 2 and 3 keep 286 out of the first walk but make it the last entry of the second.
    // In June it would be found, so only the date can hold the plan back.
    EXPECT_EQ(RunHq12TheatrePlan(2, 3), 0) << c.name;

    EXPECT_EQ(gHqPlans[12].state, PLAN_PREPARING) << c.name;
    EXPECT_EQ(k.target, 0) << c.name;
    EXPECT_EQ(k.hqBase, 0) << c.name;
    EXPECT_EQ(gLocations[2871].hq, 0) << c.name;
  }
}

TEST_F(Hq12TheatrePlanTest, ASecureFirstListSendsItsUnitsToItsLastWalkedBaseAndTheSecondListToItsLostBase) {
  struct Case {
    const char* name;
    int16_t count1;
    int16_t lost;      // the one Japanese base of the second list's walk
    int16_t fallback;  // where the first list's units go
  };
  // The lost base must lie outside the first walk, or that list would not be secure. 286 is the
  // first list's third entry, so it suits a count of 2; the full walk needs 473, which is only in
  // the second list.
  const Case cases[] = {
      {"two entries walked", 2, 286, 296},
      // The first list has 29 entries; a longer walk ends at its last.
      {"a walk longer than the list", 32, 473, 502},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(8, 42);
    Location& k = PlaceHq105();
    PlaceList(HQ105_LIST_A, 50, SIDE_ALLIED);
    PlaceList(HQ105_LIST_B, 51, SIDE_ALLIED);
    gLocations[c.lost].side = SIDE_JAPANESE;

    EXPECT_EQ(RunHq12TheatrePlan(c.count1, 3), c.lost) << c.name;

    EXPECT_EQ(gLocations[2871].target, c.fallback) << c.name;
    EXPECT_EQ(gLocations[2871].hq, 105) << c.name;
    EXPECT_EQ(gLocations[2891].target, c.lost) << c.name;
    EXPECT_EQ(k.target, c.lost) << c.name;
    EXPECT_EQ(k.hqPlan, 12) << c.name;
    EXPECT_EQ(gHqPlans[12].state, PLAN_EXECUTING) << c.name;
    EXPECT_EQ(k.hqBase, 456) << c.name;
    EXPECT_EQ(k.hqPlanBase, 477) << c.name;
    EXPECT_EQ(gLocations[456].hq, 105) << c.name;
    EXPECT_EQ(gLocations[477].hq, 105) << c.name;
  }
}

// Month index counts from January 1942 as 1, so July 1943 is 12 + 7 = 19. November, at 23, is
// still preparing but past the limit of 20, which shows that the state alone does not hold the
// line.
TEST_F(Hq12TheatrePlanTest, TheatreTwelveHoldsItsDefenceLineOnlyWhilePreparingEarlyInTheWar) {
  struct Case {
    int16_t month;
    int16_t year;
    int16_t module;
    int16_t state;
    bool defends;
  };
  // The campaign's variation is 0: the defence line is held below month index 20.
  const Case cases[] = {
      {7, 43, 0, PLAN_PREPARING, true},    // month index 19
      {11, 43, 0, PLAN_PREPARING, false},  // 23
      {12, 43, 0, PLAN_EXECUTING, false},  // 24
      {12, 44, 12, 4, false},              // 36
      {7, 43, 11, PLAN_DORMANT, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(c.month, c.year);
    gActiveAiModule = c.module;
    Location& k = PlaceHq105();
    // Wipes the plan PlaceHq105 set up, so location 105 and main base 473 must come from
    // RunHqPlan12. They are expected even when module 11 leaves the plan dormant.
    gHqPlans[12] = {};
    gHqPlans[12].state = PLAN_DORMANT;
    // Both walks find every base secure, so the eastern drive leaves the state alone.
    PlaceList(HQ105_LIST_A, 50, SIDE_ALLIED);
    PlaceList(HQ105_LIST_B, 51, SIDE_ALLIED);

    RunHqPlan12();

    const std::string name = std::to_string(c.month) + "/" + std::to_string(c.year);
    EXPECT_EQ(gHqPlans[12].state, c.state) << name;
    EXPECT_EQ(gHqPlans[12].location, 105) << name;
    EXPECT_EQ(gHqPlans[12].mainBase, 473) << name;
    // Holding the line shows as the headquarters being linked to the plan's main base, 473.
    EXPECT_EQ(k.linkBase, c.defends ? 473 : 0) << name;
  }
}

}  // namespace
