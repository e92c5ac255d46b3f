#include <gtest/gtest.h>

#include "ai/planning/hq4_objective_chains.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

class Hq4ObjectiveChainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    SetCampaignDate(10, 42);
    gCampaignState.turn = 30;
    gCampaignState.day = 15;
    for (const int16_t k : {4, 23, 67, 69}) PlaceHeadquarters(k, 40, 40, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
  }
  void TearDown() override {
    gActiveAiModule = 0;
    gCarrierCoverPlanning = 0;
  }

  static Location& EnemyBase(int16_t id, int16_t x, int16_t type, int32_t defence) {
    Location& b = PlaceBase(id, x, 60, SIDE_ALLIED, 2, 2);
    b.type = type;
    b.garrisonValue = defence;
    return b;
  }
};

TEST_F(Hq4ObjectiveChainsTest, AChainWhoseListsAreAllHeldAndQuietReturnsNothingAndWritesNothing) {
  struct Case {
    const char* name;
    int16_t (*chain)();
    int16_t command;
  };
  const Case cases[] = {
      {"chain A", RunHq4ObjectiveChainA, 23},
      {"chain B", RunHq4ObjectiveChainB, 69},
      {"chain C", RunHq4ObjectiveChainC, 67},
      {"support step", RunHq4SupportStep, 69},
  };
  for (const Case& c : cases) {
    SetUp();
    // Listed bases of side 0; one with an enemy unit in its hex would be open again.
    PlaceBase(432, 20, 20, SIDE_JAPANESE);
    PlaceBase(601, 22, 20, SIDE_JAPANESE);
    PlaceBase(621, 24, 20, SIDE_JAPANESE);
    PlaceBase(555, 26, 20, SIDE_JAPANESE);
    gLocations[c.command].hqBase = 777;

    EXPECT_EQ(c.chain(), 0) << c.name;
    EXPECT_EQ(gLocations[c.command].hqPlan, 0) << c.name;
    EXPECT_EQ(gLocations[c.command].hqBase, 777) << c.name;
  }
}

TEST_F(Hq4ObjectiveChainsTest, ChainAWalksItsWholeListOnlyOnceTheFrontPassesItsEighteenthBase) {
  struct Case {
    const char* name;
    int16_t turn;
    int16_t side540;  // list entry 18
    int16_t objective;
  };
  // Base 539 (entry 19) is an airfield site and 508 (entry 21) a base, both defended.
  const Case cases[] = {
      {"front at entry 18: the walk stops before 508", 30, SIDE_ALLIED, 0},
      {"front at entry 19: the walk reaches 508", 30, SIDE_JAPANESE, 508},
      {"turn mod 9 = 1 takes the airfield site at entry 18", 28, SIDE_ALLIED, 540},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.turn = c.turn;
    Location& b540 = EnemyBase(540, 30, LOC_TYPE_RADAR_SITE, 100);
    b540.side = c.side540;
    EnemyBase(539, 32, LOC_TYPE_RADAR_SITE, 100);
    EnemyBase(508, 34, LOC_TYPE_BASE, 100);

    EXPECT_EQ(RunHq4ObjectiveChainA(), c.objective) << c.name;
    if (c.objective != 0) {
      EXPECT_EQ(gLocations[23].target, c.objective) << c.name;
      EXPECT_EQ(gLocations[23].hqPlan, 4) << c.name;
    }
    EXPECT_EQ(gCarrierCoverPlanning, 0) << c.name;
  }
}

TEST_F(Hq4ObjectiveChainsTest, ChainAWithNothingToTakeHandsItsForcesToCommand69) {
  EnemyBase(540, 30, LOC_TYPE_RADAR_SITE, 100);
  PlaceGroundUnit(1433, 40, 40, SIDE_JAPANESE).hq = 23;

  EXPECT_EQ(RunHq4ObjectiveChainA(), 0);
  EXPECT_EQ(gLocations[1433].hq, 69);
  EXPECT_EQ(gLocations[431].hq, 69);
}

TEST_F(Hq4ObjectiveChainsTest, ChainBOnAShortWalkTakesTheFirstEnemyBaseAndKeepsItAsTarget) {
  // Base 601 is empty and under enemy air: a fallback on a long walk, the objective on a
  // short one. Base 550 heads the second list.
  Location& first = EnemyBase(601, 30, LOC_TYPE_BASE, 0);
  first.airBalance = -100;
  EnemyBase(550, 36, LOC_TYPE_BASE, 200);

  const int16_t result = RunHq4ObjectiveChainB();

  const Location& k = gLocations[69];
  EXPECT_EQ(k.target, 601);
  EXPECT_EQ(k.landingTarget, 550);
  EXPECT_EQ(result, 550);
  EXPECT_EQ(k.hqPlan, 4);
  EXPECT_EQ(gCarrierCoverPlanning, 0);
}

TEST_F(Hq4ObjectiveChainsTest, ChainBWithOnlyTheSecondListOpenWorksOnItsObjective) {
  EnemyBase(550, 36, LOC_TYPE_BASE, 200);

  EXPECT_EQ(RunHq4ObjectiveChainB(), 550);
  EXPECT_EQ(gLocations[69].hqPlan, 4);
  // The first list's held bases come under command location 69.
  EXPECT_EQ(gLocations[605].hq, 69);
}

TEST_F(Hq4ObjectiveChainsTest, ChainBSuppliesTheFriendlyPortsOfItsTargetsWalkOnly) {
  // Base 544, a friendly port on both lists, is the command's target as the day begins,
  // so the day's fill starts there: the first walk supplies it and makes it the jump-off
  // base, and takes the enemy base 601 as the new target. The second walk only weighs the
  // ports: the jump-off base is not supplied again.
  EnemyBase(601, 30, LOC_TYPE_BASE, 200);
  Location& port = PlaceBase(544, 32, 60, SIDE_JAPANESE);
  port.suppliesRequired = 1000;
  gLocations[69].target = 544;
  // Bases 532 and 540 held: no drive runs.
  PlaceBase(532, 50, 60, SIDE_JAPANESE, 0, 0);
  PlaceBase(540, 52, 60, SIDE_JAPANESE, 0, 0);

  RunHq4ObjectiveChainB();

  EXPECT_EQ(gLocations[69].forwardAirBase, 544);
  EXPECT_EQ(port.suppliesRequired, 1000) << "a jump-off base's need rises only when it is supplied as one";
}

TEST_F(Hq4ObjectiveChainsTest, ChainCWithAFirstListObjectiveAloneReturnsNothing) {
  // Base 641 is on the first list only.
  EnemyBase(641, 30, LOC_TYPE_BASE, 100);
  PlaceGroundUnit(1093, 40, 40, SIDE_JAPANESE).hq = 23;
  PlaceGroundUnit(1393, 40, 40, SIDE_JAPANESE).hq = 23;  // heads the second unit list

  EXPECT_EQ(RunHq4ObjectiveChainC(), 0);

  const Location& k = gLocations[67];
  EXPECT_EQ(k.target, 641);
  EXPECT_EQ(k.landingTarget, 0);
  // Both unit lists come under command location 67, the second with no objective of its own.
  EXPECT_EQ(gLocations[1093].hq, 67);
  EXPECT_EQ(gLocations[1393].hq, 67);
  EXPECT_EQ(gCarrierCoverPlanning, 0);
}

TEST_F(Hq4ObjectiveChainsTest, ChainCMovesForwardTo614OnceTheBasesBeforeItAreHeld) {
  for (const int16_t b : {617, 615, 614}) PlaceBase(b, 20 + b % 10, 20, SIDE_JAPANESE);
  EnemyBase(612, 30, LOC_TYPE_BASE, 100);

  EXPECT_EQ(RunHq4ObjectiveChainC(), 612);

  const Location& k = gLocations[67];
  EXPECT_EQ(k.hqBase, 614);
  EXPECT_EQ(k.hqPlanBase, 614);
  EXPECT_EQ(gLocations[614].hq, 67);
}

TEST_F(Hq4ObjectiveChainsTest, ChainBCoversItsOperationTaskForceOnlyWhenItSailsForAnObjective) {
  struct Case {
    const char* what;
    int16_t operationDestination;
    bool covered;
  };
  // Base 601 is the first list's objective; the second list has none, so its objective
  // is 0, which an idle operation force's destination also is: no cover is formed then.
  const Case cases[] = {
      {"bound for the objective", 601, true},
      {"idle in port", 0, false},
  };
  constexpr int16_t CRUISER = 60;
  constexpr int16_t TRANSPORT = 61;
  for (const Case& c : cases) {
    SetUp();
    EnemyBase(601, 30, LOC_TYPE_BASE, 100);
    PlaceBase(669, 32, 40, SIDE_JAPANESE);
    DefineShipClass(CRUISER, SHIP_CA, 20, 33, 6000);
    for (int16_t ship = 1; ship <= 4; ++ship) AddShip(ship, CRUISER, 669);
    DefineShipClass(TRANSPORT, SHIP_AP, 10, 14, 6000, 1000, 1000);
    AddShip(10, TRANSPORT, 0);
    const int16_t operation = FormTaskForce(669, {10});
    gLocations[operation].destination = c.operationDestination;
    gLocations[69].operationTaskForce = operation;

    RunHq4ObjectiveChainB();

    // A covering force sails with the operation force as its move group.
    bool covered = false;
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      covered = covered || (gLocations[tf].type == LOC_TYPE_TASK_FORCE && gLocations[tf].moveGroup == operation);
    }
    EXPECT_EQ(covered, c.covered) << c.what;
  }
}

TEST_F(Hq4ObjectiveChainsTest, ChainCExpandsFromItsLargestFriendlyAirfieldPortKeepingTheFirstOfEqualOnes) {
  // Ports 621, 620 and 619 open the first list; 616 has too small an airfield to count.
  // The expand base starts at the stage base, so the first port takes it, a larger one
  // replaces it, and an equal one does not.
  PlaceBase(621, 30, 30, SIDE_JAPANESE, 3, 3);
  PlaceBase(620, 31, 30, SIDE_JAPANESE, 3, 5);
  PlaceBase(619, 32, 30, SIDE_JAPANESE, 3, 5);
  PlaceBase(616, 33, 30, SIDE_JAPANESE, 3, 2);
  EnemyBase(612, 30, LOC_TYPE_BASE, 100);
  gLocations[67].hqObjective = 363;

  EXPECT_EQ(RunHq4ObjectiveChainC(), 612);

  EXPECT_EQ(gLocations[67].hqObjective, 620);
  EXPECT_EQ(gLocations[616].hq, 67) << "a friendly entry too small to expand still comes under the command";
}

TEST_F(Hq4ObjectiveChainsTest, ChainCMovedForwardSendsUnit1394BackFromAPortlessBaseToTheNewStageBase) {
  for (const int16_t b : {617, 615, 614}) PlaceBase(b, 20 + b % 10, 20, SIDE_JAPANESE);
  EnemyBase(612, 30, LOC_TYPE_BASE, 100);
  PlaceBase(637, 50, 50, SIDE_JAPANESE, 0, 2).hq = 67;  // no port
  Location& unit = PlaceGroundUnit(1394, 50, 50, SIDE_JAPANESE);
  unit.hq = 67;

  RunHq4ObjectiveChainC();

  EXPECT_EQ(unit.hq, 69);
  EXPECT_EQ(unit.aiAssignment, 67);
  EXPECT_EQ(unit.destination, 614);
  EXPECT_EQ(unit.destX, gLocations[614].x);
  EXPECT_EQ(unit.destY, gLocations[614].y);
}

TEST_F(Hq4ObjectiveChainsTest, TheLateStepTakesOverTheTheatresCommandsAndStagesAtCommand27sBase) {
  gHqPlans[4].state = PLAN_PREPARING;
  SetCampaignDate(3, 44);
  PlaceHeadquarters(27, 45, 45, SIDE_JAPANESE, HQ_KIND_COMMAND, 10).hqBase = 674;
  PlaceBase(674, 46, 46, SIDE_JAPANESE).hq = 27;
  PlaceBase(362, 30, 30, SIDE_JAPANESE);
  for (const int16_t hq : {67, 69, 80, 23}) PlaceGroundUnit(static_cast<int16_t>(1000 + hq), 40, 41, SIDE_JAPANESE).hq = hq;
  PlaceGroundUnit(1100, 40, 41, SIDE_JAPANESE).hq = 20;

  RunHq4LateStep();

  const Location& k = gLocations[4];
  EXPECT_EQ(k.hqPlan, 4);
  EXPECT_EQ(gHqPlans[4].mainBase, 342);
  EXPECT_EQ(gHqPlans[2].state, PLAN_PREPARING);
  for (const int16_t hq : {67, 69, 80, 23}) EXPECT_EQ(gLocations[1000 + hq].hq, 4) << hq;
  EXPECT_EQ(gLocations[1100].hq, 20);
  EXPECT_EQ(k.hqBase, 674);
  EXPECT_EQ(k.hqPlanBase, 674);
  EXPECT_EQ(k.target, 674);
  EXPECT_EQ(gLocations[674].hq, 27);
}

TEST_F(Hq4ObjectiveChainsTest, TheSupportStepTakesItsObjectiveOrFallbackAndKeepsTheFirstOfEqualJumpOffPorts) {
  struct Case {
    const char* name;
    int32_t defence;
    int16_t airBalance;
  };
  // Base 575 is the only enemy base: defended it is the objective, empty under enemy
  // air it is not a candidate but the fallback, which then stands for the objective.
  const Case cases[] = {
      {"a defended enemy base", 100, 0},
      {"an empty base under enemy air", 0, -100},
  };
  for (const Case& c : cases) {
    SetUp();
    // The day's fill starts at base 556, the command's target: the ports 556 and 559
    // share its hex, so they reach the same fill value and the first keeps the jump-off.
    PlaceBase(556, 30, 60, SIDE_JAPANESE);
    PlaceBase(559, 30, 60, SIDE_JAPANESE);
    gLocations[69].target = 556;
    PlaceBase(669, 32, 60, SIDE_JAPANESE);  // the stage base, near enough to keep the target
    Location& enemy = EnemyBase(575, 34, LOC_TYPE_BASE, c.defence);
    enemy.airBalance = c.airBalance;
    PlaceGroundUnit(1091, 40, 40, SIDE_JAPANESE).hq = 23;

    EXPECT_EQ(RunHq4SupportStep(), 575) << c.name;

    const Location& k = gLocations[69];
    EXPECT_EQ(k.target, 575) << c.name;
    EXPECT_EQ(k.hqPlan, 4) << c.name;
    EXPECT_EQ(k.hqBase, 669) << c.name;
    EXPECT_EQ(k.hqPlanBase, 669) << c.name;
    EXPECT_EQ(k.forwardAirBase, 556) << c.name;
    EXPECT_EQ(gLocations[559].hq, 69) << c.name;
    EXPECT_EQ(gLocations[1091].hq, 69) << c.name;
    EXPECT_EQ(gCarrierCoverPlanning, 0) << c.name;
  }
}

}  // namespace
