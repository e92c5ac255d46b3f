/*
 * Runs the headquarters' fleet steps against a small hand-built world, both through the two entry
 * points RunFleetOperations and RunFinalNavalOperations and by calling the disbanding and barge
 * withdrawal steps directly. The fixture sets up one headquarters with a staging base and a supply
 * base, plus a separate home base, in global tables shared by the tests and the code they call. A
 * test places ships or task forces, runs a step and reads the tables back: a baseId or a location
 * type of 0 shows that the ship or force has gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/operations/fleet_operations.h"
#include "ai/operations/ship_relocation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t HQ = 10;
constexpr int16_t STAGING = 300;   // at (40, 40)
constexpr int16_t SUPPLY = 301;
constexpr int16_t HOME = 302;
constexpr int16_t BARGE = 20;      // LCM

class FleetOperationsTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    // By default the computer plays side 0, which owns all three bases below, and no AI module is
    // active. Tests that depend on module ownership set gActiveAiModule themselves.
    gComputerSide = 0;
    gActiveAiModule = 0;
    DefineShipClass(BARGE, SHIP_LCM, 6, 8);
    PlaceHeadquarters(HQ, 40, 40, 0, 1, 5);
    PlaceBase(STAGING, 40, 40, 0).hq = HQ;
    PlaceBase(SUPPLY, 30, 30, 0).hq = HQ;
    PlaceBase(HOME, 20, 20, 0);
    gLocations[HQ].hqBase = STAGING;
    gLocations[HQ].hqPlanBase = SUPPLY;
    // HOME gets no hq assignment, unlike the other two bases, and is registered here instead. This
    // keeps the home base barge rule separate from the rule for a headquarters' own bases.
    gCampaignState.homeBase[0][0] = HOME;
  }
  // These globals outlive a test because all tests share one process. TearDown also runs after a
  // failed ASSERT, so a test that stops early still leaves them at 0 for the next one.
  void TearDown() override {
    gActiveAiModule = 0;
    gCoverTarget = 0;
  }

  // An empty task force standing on its disband base, the staging base.
  static int16_t ForceDoneAtStaging(int16_t firstShip) {
    // The force stands on the same hex as STAGING, so setting disbandBase is enough to make it a
    // force that has reached its end base.
    const int16_t tf = SeaTaskForce(0, 40, 40, DESTROYER, firstShip, 1);
    gLocations[tf].disbandBase = STAGING;
    return tf;
  }
};

TEST_F(FleetOperationsTest, HeadingsShowOnlyWhenTheComputerPlaysBothSides) {
  for (int16_t computer : {0, 1, 3}) {
    gComputerSide = computer;
    // A new recorder for each setting keeps a heading from one pass from satisfying the check in
    // the next.
    NoticeRecorder notices;
    RunFleetOperations(HQ);
    RunFinalNavalOperations(HQ);
    const bool both = computer == 3;
    EXPECT_EQ(notices.Has("event 10 9: FLEET OPERATIONS"), both) << computer;
    EXPECT_EQ(notices.Has("event 10 9: FINAL NAVAL OPERATIONS"), both) << computer;
  }
}

TEST_F(FleetOperationsTest, FinalOperationsEndTheDaysIdleForcesAndCoverTarget) {
  gCoverTarget = 555;
  // The two forces reach their end differently: this one is tied to the headquarters by hq and has
  // a combat mission, while the other has only its disbandBase set. Both must be gone after the
  // one call.
  const int16_t idle = SeaTaskForce(0, 40, 40, DESTROYER, 1, 1);
  gLocations[idle].hq = HQ;
  gLocations[idle].mission = TF_MISSION_SURFACE_COMBAT;
  const int16_t done = ForceDoneAtStaging(2);
  AddShip(3, BARGE, HOME);

  RunFinalNavalOperations(HQ);

  EXPECT_EQ(gCoverTarget, 0);
  EXPECT_EQ(gLocations[idle].type, 0);
  EXPECT_EQ(gLocations[done].type, 0);
  EXPECT_EQ(gShips[3].baseId, 0) << "the home base's barge is withdrawn";
}

TEST_F(FleetOperationsTest, OnlyEmptyForcesWithNothingPendingAreDissolvedAtTheirEndBase) {
  struct Case {
    const char* what;
    // Each case starts from a force that would be dissolved and changes only what its label names,
    // so a wrong result points to a single condition. A captureless lambda converts to this plain
    // function pointer.
    void (*set)(Location&);
    bool dissolved;
  };
  const Case cases[] = {
      {"empty at its end base", [](Location&) {}, true},
      {"troops aboard", [](Location& tf) { tf.troopsAboard = 50; }, false},
      {"air groups aboard", [](Location& tf) { tf.aircraftAboard = 1; }, false},
      {"a pick-up ordered", [](Location& tf) { tf.landingOrdered = 900; }, false},
      {"a load order", [](Location& tf) { tf.carrier = LOAD_ORDER_SUPPLIES; }, false},
      {"not at its end base", [](Location& tf) { tf.disbandBase = SUPPLY; }, false},
      {"no end base", [](Location& tf) { tf.disbandBase = 0; }, false},
      {"an operation's force not yet sailed", [](Location& tf) { tf.aiAssignment = HQ; }, false},
      {"an operation's force back from sea",
       [](Location& tf) {
         // Compare with the case above: the same assignment protects a force with no steps moved,
         // but no longer does so once it has moved 4.
         tf.aiAssignment = HQ;
         tf.stepsMoved = 4;
       },
       true},
      {"supplies for a run elsewhere",
       [](Location& tf) {
         tf.orderedDestination = SUPPLY;
         tf.suppliesAboard = 100;
       },
       false},
      {"an empty run elsewhere", [](Location& tf) { tf.orderedDestination = SUPPLY; }, true},
      {"another module's force",
       [](Location& tf) {
         gActiveAiModule = 2;
         tf.controlTag = 3;
       },
       false},
  };
  int16_t ship = 1;
  for (const Case& c : cases) {
    // The last case changes this global as well as its force, so it is reset before each case to
    // keep the table free of order effects.
    gActiveAiModule = 0;
    // Every case takes a new ship and a new force. Forces that earlier cases left undissolved stay
    // in the world, which is harmless because only this force's row is checked.
    const int16_t tf = ForceDoneAtStaging(ship++);
    c.set(gLocations[tf]);
    DisbandTaskForcesAtEndBase(HQ);
    EXPECT_EQ(gLocations[tf].type == 0, c.dissolved) << c.what;
  }
}

TEST_F(FleetOperationsTest, BargesLeaveHqBasesShortOfSuppliesOrFarFromStaging) {
  // Bases of the headquarters at exactly 20 and at 21 hexes from the staging base.
  PlaceBase(303, 40, 60, 0).hq = HQ;
  PlaceBase(304, 40, 61, 0).hq = HQ;
  PlaceBase(305, 40, 45, 0).hq = HQ + 1;
  // The cases below rest on these two distances, so they are asserted first. If the distance rule
  // changed, the test would stop here rather than report a misleading barge result.
  ASSERT_EQ(LocationDistance(303, STAGING), 20);
  ASSERT_EQ(LocationDistance(304, STAGING), 21);
  // The int16_t casts give the list one element type, which a braced list in a range-for needs.
  // Each base starts with supplies exactly equal to its needs, so supply alone gives no reason to
  // withdraw.
  for (int16_t base : {int16_t{303}, int16_t{304}, int16_t{305}, SUPPLY}) {
    gLocations[base].supply = 500;
    gLocations[base].suppliesRequired = 500;
  }
  // One unit below the 500 required puts SUPPLY just under the limit, while 303 with exactly 500
  // keeps its barge.
  gLocations[SUPPLY].supply = 499;
  struct Case {
    int16_t ship, classId, base;
    bool withdrawn;
  };
  const Case cases[] = {
      {1, BARGE, 303, false},      // exactly its needs, exactly 20 hexes
      {2, BARGE, 304, true},       // too far
      {3, BARGE, SUPPLY, true},    // short of supplies
      {4, DESTROYER, SUPPLY, false},
      {5, BARGE, 305, false},      // another headquarters' base
  };
  for (const Case& c : cases) {
    AddShip(c.ship, c.classId, c.base);
    gLocations[c.base].shipCount = 1;
  }

  WithdrawBargesFromHqBases(HQ);

  for (const Case& c : cases) {
    EXPECT_EQ(gShips[c.ship].baseId == 0, c.withdrawn) << "ship " << c.ship;
  }
  // Withdrawing a barge must also take it off its base's tally: 304 goes from 1 to 0, while 303
  // keeps its 1.
  EXPECT_EQ(gLocations[304].shipCount, 0);
  EXPECT_EQ(gLocations[303].shipCount, 1);
}

TEST_F(FleetOperationsTest, BargesAtOrOffTheHomeBaseLeavePlayForTheirModuleOnly) {
  AddShip(1, BARGE, HOME);
  AddShip(2, DESTROYER, HOME).aiHq = 4;
  AddShip(3, BARGE, STAGING).aiHq = 4;
  AddShip(4, BARGE, HOME).aiHq = 5;
  // Ships 1, 2 and 4 are at HOME. Only ship 1 is both a barge and owned by module 4, so the tally
  // should end at 2.
  gLocations[HOME].shipCount = 3;
  AddShip(5, BARGE, 0);
  const int16_t tf = FormTaskForce(HOME, {5});
  // Puts the force on HOME's hex, so that barge 5 is found off the base in a task force rather
  // than in port.
  gLocations[tf].x = 20;
  gLocations[tf].y = 20;
  gActiveAiModule = 4;
  gShips[1].aiHq = 4;
  gShips[5].aiHq = 4;

  WithdrawBargesAtHomeBase(HQ);

  EXPECT_EQ(gShips[1].baseId, 0);
  EXPECT_EQ(gShips[5].taskForceId, 0);
  EXPECT_EQ(gLocations[tf].type, 0) << "the emptied task force is purged";
  EXPECT_EQ(gShips[2].baseId, HOME);
  EXPECT_EQ(gShips[3].baseId, STAGING);
  EXPECT_EQ(gShips[4].baseId, HOME) << "another module's barge";
  EXPECT_EQ(gLocations[HOME].shipCount, 2);
}

TEST_F(FleetOperationsTest, OnlyAnExecutingPlanSendsABombardmentAgainstItsTarget) {
  constexpr int16_t CRUISER = 22;
  constexpr int16_t ENEMY = 400;
  // The two values sit on either side of the boundary: a plan still at PLAN_PREPARING sends
  // nothing, and the next state up does. The cast is needed because adding 1 yields an int, which
  // would not match the list's other element.
  for (int16_t state : {PLAN_PREPARING, static_cast<int16_t>(PLAN_PREPARING + 1)}) {
    // Rebuilds the world so that ships and forces from the first plan state cannot affect the
    // second.
    SetUp();
    gCampaignState.turn = 10;
    DefineShipClass(CRUISER, SHIP_CA, 20, 33);
    PlaceBase(ENEMY, 40, 50, 1).guns = 5;
    gLocations[HQ].target = ENEMY;
    gLocations[HQ].hqPlan = 1;
    gHqPlans[1].state = state;
    for (int16_t ship = 1; ship <= 2; ++ship) AddShip(ship, CRUISER, STAGING);
    for (int16_t ship = 3; ship <= 6; ++ship) AddShip(ship, DESTROYER, STAGING);

    RunFleetOperations(HQ);

    int16_t tf = 0;
    // The scan goes by destination because RunFleetOperations does not hand back the id of a force
    // it forms. It stops at the first match, and tf stays 0 if there is none.
    for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS && tf == 0; ++id) {
      if (gLocations[id].type == LOC_TYPE_TASK_FORCE && gLocations[id].destination == ENEMY) tf = id;
    }
    EXPECT_EQ(tf != 0, state > PLAN_PREPARING) << "plan state " << state;
    if (tf != 0) {
      EXPECT_EQ(gLocations[tf].mission, TF_MISSION_BOMBARDMENT);
      EXPECT_EQ(gLocations[tf].destination, ENEMY);
    }
    // Returns the plan slot to its defaults, so the state set here does not carry over into
    // another pass or test.
    gHqPlans[1] = HqPlan{};
  }
}

TEST_F(FleetOperationsTest, AWithdrawnBargeLeavesAStaleTallyOfNoShipsAtZero) {
  AddShip(1, BARGE, SUPPLY);
  gLocations[SUPPLY].supply = 0;
  gLocations[SUPPLY].suppliesRequired = 100;
  // With the tally already at 0, a plain decrement would give -1. The withdrawal must still remove
  // the barge and leave the count at 0.
  gLocations[SUPPLY].shipCount = 0;  // not yet recounted since the barge came in

  WithdrawBargesFromHqBases(HQ);

  EXPECT_EQ(gShips[1].baseId, 0);
  EXPECT_EQ(gLocations[SUPPLY].shipCount, 0);
}

}  // namespace
