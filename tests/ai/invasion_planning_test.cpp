/*
 * Runs PlanInvasion on the world of the InvasionTest fixture and judges it by the marks it leaves
 * in the shared gLocations records: the headquarters' operationTaskForce, the units' operationHq,
 * carrier and target, and the fields of the new force. SetUp points the headquarters at SUPPLY
 * through hqPlanBase, at STAGE through hqBase and at TARGET, and the tests alter these fields or
 * the shipping and troops to steer the plan from one base to the other. The table tests call SetUp
 * again for each row, because an earlier plan's marks would otherwise colour the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/planning/invasion_planning.h"
#include "ai/planning/planning_services.h"
#include "tests/ai/invasion_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/screen_driver.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

// Both units stand in the same hex and aim at TARGET, so the command in hq is all that decides
// which of them is earmarked and loaded.
TEST_F(InvasionTest, AnInvasionSailsFromTheSupplyBaseWithTheEarmarkedInfantryAboard) {
  AddAmphibiousShipping(SUPPLY, 100);
  Infantry(1000, SUPPLY);
  Infantry(1001, SUPPLY).hq = 21;  // another command's
  NoticeRecorder notices;

  ASSERT_TRUE(PlanInvasion(HQ));

  const int16_t tf = gLocations[HQ].operationTaskForce;
  ASSERT_GE(tf, FIRST_TF_ID);
  const Location& force = gLocations[tf];
  EXPECT_EQ(force.mission, TF_MISSION_TRANSPORT);  // an amphibious formation
  EXPECT_EQ(force.destination, TARGET);
  EXPECT_EQ(force.orderedDestination, TARGET);
  EXPECT_EQ(force.disbandBase, SUPPLY);
  EXPECT_EQ(force.aiAssignment, HQ);
  EXPECT_EQ(gLocations[1000].operationHq, HQ);
  EXPECT_EQ(gLocations[1000].carrier, tf);
  EXPECT_EQ(gLocations[1001].operationHq, 0);
  EXPECT_TRUE(notices.Has("is ready to INVADE"));
  // SetUp zeroes both selections, so a nonzero value here would mean that forming the force left
  // one of them set.
  EXPECT_EQ(gSelectedTaskForce, 0);
  EXPECT_EQ(gCoverTarget, 0);
}

TEST_F(InvasionTest, WithoutInfantryAtTheSupplyBaseThePlanTurnsToTheStageBase) {
  // Each call takes three consecutive ship numbers, here 100 to 102 and 110 to 112, so the two
  // groups must start at least three apart. SUPPLY has ships as well, which leaves the missing
  // infantry as the reason to move on.
  AddAmphibiousShipping(SUPPLY, 100);
  AddAmphibiousShipping(STAGE, 110);
  Infantry(1000, STAGE);

  ASSERT_TRUE(PlanInvasion(HQ));

  const int16_t tf = gLocations[HQ].operationTaskForce;
  ASSERT_GE(tf, FIRST_TF_ID);
  EXPECT_EQ(gLocations[tf].disbandBase, STAGE);
  EXPECT_EQ(gLocations[1000].carrier, tf);

  // A stage base that is the supply base leaves nowhere else to look.
  SetUp();
  AddAmphibiousShipping(SUPPLY, 100);
  // With hqPlanBase and hqBase both naming SUPPLY, the infantry at STAGE must stay unfound
  // although it belongs to the headquarters and aims at TARGET.
  gLocations[HQ].hqBase = SUPPLY;
  Infantry(1000, STAGE);
  EXPECT_FALSE(PlanInvasion(HQ));
  EXPECT_EQ(gLocations[HQ].operationTaskForce, 0);
}

TEST_F(InvasionTest, UnitsOfTheHeldBackHeadquartersAreNeverEarmarked) {
  AddAmphibiousShipping(SUPPLY, 100);
  // The copy brings the target and both bases along, so the refusal cannot come from an incomplete
  // plan. The infantry is put under 7 as well, which rules out a mismatch of command.
  gLocations[7] = gLocations[HQ];  // the same plan under a held-back command
  Infantry(1000, SUPPLY).hq = 7;

  EXPECT_FALSE(PlanInvasion(7));
  EXPECT_EQ(gLocations[1000].operationHq, 0);
  EXPECT_EQ(gLocations[1000].carrier, 0);
}

// No row has ships or infantry, so PlanInvasion returns false throughout and its result cannot
// tell a refused target from a plan that failed later. The flag on the supply base tells them
// apart: still 1 means refused at the target check, 0 means the plan went past it.
TEST_F(InvasionTest, TargetsThatNeedNoInvasionAreRefusedBeforeAnyShipMoves) {
  struct Case {
    const char* name;
    int16_t side;
    int16_t type;
    int16_t jumpOff;
    int32_t defence;
    bool enemyInHex;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"not a base, no jump-off base", SIDE_ALLIED, 2, 0, 50, false, true},
      {"not a base, with a jump-off base", SIDE_ALLIED, 2, STAGE, 50, false, false},
      {"friendly, defence 400, no enemy", SIDE_JAPANESE, 0, 0, 400, false, true},
      {"friendly, defence 399", SIDE_JAPANESE, 0, 0, 399, false, false},
      {"friendly, defence 400, enemy in its hex", SIDE_JAPANESE, 0, 0, 400, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& t = gLocations[TARGET];
    t.side = c.side;
    t.type = c.type;
    t.garrisonValue = c.defence;
    gLocations[HQ].forwardAirBase = c.jumpOff;
    if (c.enemyInHex) PlaceGroundUnit(1500, t.x, t.y, SIDE_ALLIED).assault = 10;
    gLocations[SUPPLY].hasOrderedDestination = 1;  // cleared once the plan goes on

    EXPECT_FALSE(PlanInvasion(HQ)) << c.name;
    EXPECT_EQ(gLocations[SUPPLY].hasOrderedDestination == 1, c.refused) << c.name;
  }
}

TEST_F(InvasionTest, AHeadquartersWithoutASupplyBaseWeighsTheAirOverAFriendlyPlaceOnceMoreThanOneWhoseSupplyBaseIsTheStageBase) {
  // Each pass of the plan over a friendly place draws its air check; the pass at a
  // missing supply base finds no one to embark and falls back to the stage base.
  auto draws = [this](int16_t supplyBase) {
    SetUp();
    gLocations[TARGET].side = SIDE_JAPANESE;
    gLocations[HQ].hqPlanBase = supplyBase;
    AddAmphibiousShipping(STAGE, 110);
    Infantry(1000, STAGE);
    // The counter starts after the world is built, so draws made during the setup stay out of the
    // comparison.
    RandomDrawCounter counter;
    EXPECT_TRUE(PlanInvasion(HQ));
    // Both variants must embark at STAGE; otherwise the difference in draws would not stand for
    // the one extra pass.
    EXPECT_EQ(gLocations[gLocations[HQ].operationTaskForce].disbandBase, STAGE);
    return counter.DiceDraws();
  };
  const uint64_t atStage = draws(STAGE);
  EXPECT_EQ(draws(0), atStage + 1);
}

TEST_F(InvasionTest, EachKindOfUnitIsEarmarkedByItsOwnRuleBesideTheInfantry) {
  // In squads: the port's two landing ships lift 200.
  constexpr int16_t LIGHT = 5;
  // The two landing ships carry 100 each and a squad costs one load point, so 20 infantry squads
  // plus 5 light ones fit within 200, while 10000 cannot.
  constexpr int16_t BEYOND_ANY_LIFT = 10000;
  struct Case {
    const char* what;
    int16_t type;
    int16_t squads;
    int16_t targetAirfield;
    void (*set)(Location&);
    bool taken;
  };
  const auto none = [](Location&) {};
  // The daily refresh counts a unit's aviation support from its squads.
  const auto WithSupportSquads = [](Location& u) {
    DefineDevice(DEVICE_AVIATION_SUPPORT, DEVICE_TYPE_SQUAD, 1);
    SetUnitElements(1001, 1, DEVICE_AVIATION_SUPPORT, 20);
    // The field and the 20 squads in element slot 1 have to agree, or the refresh would replace
    // the value set here.
    u.aviationSupport = 20;
  };
  const Case cases[] = {
      {"armour for a place with an airfield", LOC_TYPE_ARMORED, LIGHT, 3, none, true},
      {"armour for a place without one", LOC_TYPE_ARMORED, LIGHT, 0, none, false},
      {"a small headquarters unit", LOC_TYPE_HQ, LIGHT, 3, [](Location& u) { u.capacity = 10; }, true},
      {"artillery within the lift", LOC_TYPE_ARTILLERY, LIGHT, 3, none, true},
      {"artillery beyond the lift", LOC_TYPE_ARTILLERY, BEYOND_ANY_LIFT, 3, none, false},
      {"engineers beyond the lift", LOC_TYPE_ENGINEER, BEYOND_ANY_LIFT, 3, none, true},
      {"a support unit beyond the lift, for a place with an airfield", LOC_TYPE_AA_UNIT, BEYOND_ANY_LIFT, 3,
       WithSupportSquads, true},
      {"a support unit beyond the lift, for a place without one", LOC_TYPE_AA_UNIT, BEYOND_ANY_LIFT, 0,
       WithSupportSquads, false},
      {"a unit that defends a base", LOC_TYPE_ARTILLERY, LIGHT, 3, [](Location& u) { u.assignedBase = SUPPLY; }, false},
      {"a unit bound for another enemy place", LOC_TYPE_ARTILLERY, LIGHT, 3, [](Location& u) { u.target = 401; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    AddAmphibiousShipping(SUPPLY, 100);
    Infantry(1000, SUPPLY, 20);
    PlaceBase(401, 60, 40, SIDE_ALLIED);
    gLocations[TARGET].airfield = c.targetAirfield;
    const Location& s = gLocations[SUPPLY];
    Location& u = PlaceGroundUnit(1001, s.x, s.y, SIDE_JAPANESE, c.type);
    u.hq = HQ;
    // Slot 0 is filled before the row's own change runs, so WithSupportSquads adds its squads in
    // slot 1 beside the load that puts the unit beyond the lift.
    SetUnitElements(1001, 0, SQUAD, c.squads);
    c.set(u);

    PlanInvasion(HQ);

    // Without this check, the rows that expect no earmark would also pass if the plan had stopped
    // before looking at any unit.
    ASSERT_EQ(gLocations[1000].operationHq, HQ) << "the pass at the supply base earmarked its infantry";
    // No row aims the unit at TARGET itself, so finding that target here means the plan set it.
    EXPECT_EQ(gLocations[1001].target == TARGET, c.taken);
  }
}

}  // namespace
