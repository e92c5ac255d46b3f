#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "ai/planning/land_commitment.h"
#include "ai/planning/routine_land_operations.h"
#include "tests/ai/land_planning_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

class RoutineLandTest : public LandPlanningTest {
 protected:
  void SetUp() override {
    LandPlanningTest::SetUp();
    gLocations[HQ].target = TARGET;
    gHqPlans[THEATRE].state = PLAN_EXECUTING;
  }
  void TearDown() override {
    gHqPlans[THEATRE] = HqPlan{};
    LandPlanningTest::TearDown();
  }
  static int CountOrderedTo(int16_t place, std::initializer_list<int16_t> units) {
    int n = 0;
    for (int16_t unit : units) n += IsOrderedTo(unit, place) ? 1 : 0;
    return n;
  }
};

TEST_F(RoutineLandTest, TheDayPressesOnlyAWeaklyHeldEnemyTargetOfAnExecutingPlan) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int ordered;
  };
  const Case cases[] = {
      {"enemy target, threat above defence: three times its defence is sent", [] {}, 3},
      {"the target is friendly", [] { gLocations[TARGET].side = SIDE_JAPANESE; }, 0},
      {"the plan is still preparing", [] { gHqPlans[THEATRE].state = PLAN_PREPARING; }, 0},
      {"the target is held as strongly as it is threatened", [] { gLocations[TARGET].threat = 20; }, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[TARGET].garrisonValue = 20;
    gLocations[TARGET].threat = 30;
    for (int16_t unit : {900, 901, 902, 903}) Unit(unit, 10, 25);
    c.change();
    NoticeRecorder notices;

    RunRoutineLandOperations(HQ);

    EXPECT_EQ(CountOrderedTo(TARGET, {900, 901, 902, 903}), c.ordered) << c.what;
    EXPECT_TRUE(notices.Has("ROUTINE LAND OPERATIONS")) << c.what;
  }
}

TEST_F(RoutineLandTest, TheHeadingIsShownOnlyWhenTheComputerPlaysBothSides) {
  gComputerSide = AI_PLAYS_JAPANESE;
  NoticeRecorder notices;
  RunRoutineLandOperations(HQ);
  EXPECT_FALSE(notices.Has("ROUTINE LAND OPERATIONS"));
}

TEST_F(RoutineLandTest, TheAttackGoesInOnlyWithEnoughStrengthAtHand) {
  struct Case {
    const char* what;
    int32_t defence;
    std::initializer_list<int16_t> assaults;  // of units 900… aimed at the target
    int32_t airThreat;
    int ordered;
  };
  const Case cases[] = {
      {"need 51, 120 at hand: every aimed unit goes", 100, {30, 30, 30}, 0, 3},
      {"need 51, 40 at hand: nothing goes", 100, {10}, 0, 0},
      {"need 51, 60 at hand: short of 1.25 × need", 100, {30}, 0, 0},
      {"need 51, 60 at hand and an air threat at the target", 100, {30}, 1, 1},
      {"need 1: the first unit sent is more than 4 × need + 9", 0, {30, 30, 30}, 0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[TARGET].garrisonValue = c.defence;
    gLocations[TARGET].recentAttacks = c.airThreat;
    int16_t unit = 900;
    for (int16_t assault : c.assaults) {
      Unit(unit, 16, assault).target = TARGET;  // out of the HQ's command range
      ++unit;
    }
    Unit(950, 16, 30);  // not aimed at the target: counted at hand, never sent

    OrderLandSupportForLanding(HQ, TARGET);

    EXPECT_EQ(CountOrderedTo(TARGET, {900, 901, 902, 950}), c.ordered) << c.what;
  }
}

TEST_F(RoutineLandTest, TooLittleSentCallsOffTheAttackOfUnitsCloseToTheTarget) {
  gLocations[TARGET].garrisonValue = 1000;  // need 501
  gLocations[7000].type = LOC_TYPE_TASK_FORCE;
  gLocations[7000].destination = TARGET;  // an invasion is on its way: no readiness check
  gLocations[HQ].operationTaskForce = 7000;
  Unit(900, 12, 30).target = TARGET;
  struct Bound {
    int16_t id, x, progress, after;
  };
  const Bound bound[] = {
      {901, 19, 80, 55},  // a hex from the target: held back
      {902, 19, 40, 40},  // slower already: left alone
      {903, 15, 80, 80},  // in the open, 5 hexes away: goes on
      {904, 10, 80, 55},  // at its base
  };
  for (const Bound& b : bound) {
    Location& u = Unit(b.id, b.x, 30);
    u.destX = 20;
    u.destY = 10;
    u.movePoints = b.progress;
  }

  OrderLandSupportForLanding(HQ, TARGET);

  EXPECT_TRUE(IsOrderedTo(900, TARGET));
  for (const Bound& b : bound) EXPECT_EQ(gLocations[b.id].movePoints, b.after) << b.id;
}

TEST_F(RoutineLandTest, InfantryAndCorpsHeadquartersNearTheStageBaseGatherThere) {
  constexpr int16_t STAGE = 310;  // (15, 10)
  PlaceBase(STAGE, 15, 10, SIDE_JAPANESE);
  gLocations[HQ].hqBase = STAGE;
  Unit(900, 10, 20);                       // 5 hexes
  Unit(901, 9, 20);                        // 6 hexes: too far
  Unit(902, 12, 20).stance = 1;            // fighting
  Unit(903, 12, 20).experience = 49;       // too green
  Unit(904, 12, 20).type = LOC_TYPE_HQ;    // a corps headquarters
  gLocations[904].hqKind = HQ_KIND_CORPS;
  Unit(905, 12, 20).type = LOC_TYPE_ARTILLERY;
  Unit(906, 15, 20);                       // already there

  GatherUnitsAtStageBase(HQ);

  for (int16_t gathered : {900, 904}) EXPECT_TRUE(IsOrderedTo(gathered, STAGE)) << gathered;
  for (int16_t stays : {901, 902, 903, 905, 906}) EXPECT_EQ(gLocations[stays].destination, 0) << stays;
  EXPECT_EQ(gLocations[900].aiAssignment, HQ);

  PlaceHeadquarters(2, 10, 10, SIDE_JAPANESE, HQ_KIND_COMMAND, 5).hqBase = STAGE;
  Unit(907, 10, 20).hq = 2;
  GatherUnitsAtStageBase(2);
  EXPECT_EQ(gLocations[907].destination, 0) << "headquarters 2 never gathers";
}

TEST_F(RoutineLandTest, UnitsLeaveUnsuppliedInlandBasesAndOpenGroundForABetterSuppliedPortNearby) {
  gLocations[HQ].target = 0;
  Location& weak = PlaceBase(320, 30, 10, SIDE_JAPANESE, 0);
  weak.supply = 10;
  weak.garrisonValue = 50;
  PlaceBase(321, 32, 10, SIDE_JAPANESE, 2).supply = 100;
  PlaceBase(322, 33, 10, SIDE_JAPANESE, 2).supply = 500;  // 3 hexes: out of reach
  PlaceBase(323, 41, 10, SIDE_JAPANESE, 2).supply = 5;
  Unit(900, 30, 20);              // at the weak base
  Unit(901, 40, 20);              // in the open
  Unit(902, 32, 20);              // at a port: stays
  Unit(903, 30, 20).stance = 1;   // fighting: stays

  RedeployUnitsFromWeakBases(HQ);

  EXPECT_TRUE(IsOrderedTo(900, 321));
  EXPECT_TRUE(IsOrderedTo(901, 323));
  EXPECT_EQ(gLocations[902].destination, 0);
  EXPECT_EQ(gLocations[903].destination, 0);
}

TEST_F(RoutineLandTest, EngineersSetTheBuildFlagsOfTheBaseTheyStandAt) {
  struct Case {
    const char* what;
    int16_t base;
    std::function<void(Location&)> change;
    int16_t before;  // all three flags
    int16_t airfieldBuild, portBuild, fortProgress;
  };
  const Case cases[] = {
      {"a developing base: all three", 330, [](Location&) {}, 0, 1, 1, 1},
      {"a base without a port: a port first", 330, [](Location& b) { b.port = 0; }, 0, 0, 1, 0},
      {"airfield at its growth limit", 330, [](Location& b) { b.airfield = 6; }, 0, 0, 1, 1},
      {"Chinese ground: port and airfield cleared", 330, [](Location& b) { b.nationality = 12; }, 5, 0, 0, 5},
      {"under headquarters 108", 330, [](Location& b) { b.hq = 108; }, 5, 0, 0, 5},
      {"base 502", 502, [](Location&) {}, 5, 0, 0, 5},
      {"the human side's engineers", 330, [](Location&) { gComputerSide = AI_PLAYS_ALLIED; }, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    Location& base = PlaceBase(c.base, 30, 10, SIDE_JAPANESE, 2, 2);
    base.capacity = 3;
    base.strength() = 3;  // the airfield grows while below this + 3
    base.airfieldBuild = base.portBuild = base.fortProgress = c.before;
    c.change(base);
    Unit(900, 30, 5).type = LOC_TYPE_ENGINEER;

    UpdateBaseBuildLimits(HQ);

    EXPECT_EQ(base.airfieldBuild, c.airfieldBuild) << c.what;
    EXPECT_EQ(base.portBuild, c.portBuild) << c.what;
    EXPECT_EQ(base.fortProgress, c.fortProgress) << c.what;
    EXPECT_EQ(base.portBuildStart, c.before == 0 ? c.portBuild : 0) << c.what;
  }
}

TEST_F(RoutineLandTest, StacksNextToAnEnemyHeldBaseSlowTowardTheSlowestMoveSeenInThePass) {
  struct Member {
    int16_t id, x;
    int16_t destX;
    int16_t progress, after;
  };
  // Each member of a stack takes the step again, so the stack at 19 closes up to the
  // slowest (15 -> 11 -> 10). The floor of 10 holds for the stack at 21 too: a floor
  // started afresh at 30 would pull 45 down to 41.
  const Member members[] = {
      {900, 19, 20, 10, 10}, {901, 19, 20, 15, 10}, {902, 19, 20, 30, 30},
      {903, 21, 20, 40, 40}, {904, 21, 20, 45, 45},
      {905, 19, 0, 15, 15},   // in the stack's hex but bound nowhere
      {906, 17, 20, 15, 15},  // bound for the target but three hexes off
  };
  const auto place = [&] {
    gLocations[HQ].hq = HQ;  // the top headquarters heads itself
    gHexBaseId[HexGridIndex(20, 10)] = TARGET;
    PlaceGroundUnit(950, 20, 10, SIDE_ALLIED);  // TARGET is held by the enemy alone
    for (const Member& m : members) {
      Location& u = Unit(m.id, m.x, 10);
      u.destX = m.destX;
      u.destY = m.destX > 0 ? 10 : 0;
      u.movePoints = m.progress;
    }
  };
  place();

  SynchroniseAssaultMoves(HQ);

  for (const Member& m : members) EXPECT_EQ(gLocations[m.id].movePoints, m.after) << m.id;

  // Where the side already stands in the base's hex nothing is held back.
  SetUp();
  place();
  PlaceGroundUnit(951, 20, 10, SIDE_JAPANESE);
  SynchroniseAssaultMoves(HQ);
  EXPECT_EQ(gLocations[901].movePoints, 15);
}

}  // namespace
