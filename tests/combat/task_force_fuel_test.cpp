/*
 * Tests the rules that turn task forces for home when fuel is short and that send cargo, tanker,
 * resource and oil forces to the bases they load from. State lives in global tables: a test places
 * bases and forces, edits fields of a force's row in gLocations, calls the routine and reads the
 * same row back. The fixtures build on one another, the base one laying out a home and a goal base
 * 30 columns apart and the later ones adding a headquarters or industry bases. Tests that loop
 * over cases call SetUp again each time, so that one case's forces and bases do not affect the
 * next.
 */
#include <gtest/gtest.h>

#include "combat/task_force_fuel.h"
#include "combat/task_force_logistics.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_movement.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {

class TaskForceFuelTest : public NavalTest {
 protected:
  static constexpr int16_t HOME = 300;
  static constexpr int16_t GOAL = 301;

  void SetUp() override {
    NavalTest::SetUp();
    // Makes the Japanese forces the computer's own; the supply run tests change this to turn the
    // same force into a player's.
    gComputerSide = AI_PLAYS_JAPANESE;
    PlaceBase(HOME, 10, 50, SIDE_JAPANESE);
    PlaceBase(GOAL, 40, 50, SIDE_JAPANESE);
  }

  // A one-destroyer force at (x, y) bound for the goal base from home, that has sailed,
  // with `hexes` of endurance left.
  static int16_t ForceAt(int16_t x, int16_t y, int16_t firstShip, int32_t hexes) {
    // Forces in one test need different firstShip values, since the endurance and fuel below are
    // written straight into that ship's row.
    const int16_t tf = SeaTaskForce(SIDE_JAPANESE, x, y, DESTROYER, firstShip, 1);
    // A hex costs 60 of endurance and 10 of fuel, so 100 hexes give 6000 and 1000. The int16_t
    // field holds at most 546 hexes.
    gShips[firstShip].endurance = static_cast<int16_t>(hexes * 60);
    gShips[firstShip].fuel = static_cast<int16_t>(hexes * 10);
    // Must follow the two ship values above, because the force's endurance is worked out from its
    // ships.
    CalcTaskForceEndurance(tf);
    Location& row = gLocations[tf];
    row.homeBase = HOME;
    row.destination = GOAL;
    row.stepsMoved = 5;
    row.tripFuelNeed = 30000;
    row.mission = TF_MISSION_SURFACE_COMBAT;
    return tf;
  }
};

TEST_F(TaskForceFuelTest, RouteLengthsCountHexesAndRefuseBlockedOnes) {
  // A route from a hex to itself is NO_ROUTE, not 0, so callers must handle a force already on its
  // goal themselves.
  EXPECT_EQ(RouteLengthBetweenHexes(20, 20, 20, 20), NO_ROUTE);
  const int16_t open = RouteLengthBetweenHexes(20, 20, 30, 20);
  // The hexes are 10 columns apart; the bounds allow some detour without fixing the exact path.
  EXPECT_GE(open, 10);
  EXPECT_LT(open, 20);
  SealHex(30, 20);
  EXPECT_EQ(RouteLengthBetweenHexes(20, 20, 30, 20), NO_ROUTE);
  EXPECT_EQ(RouteLengthBetweenHexes(0, 0, 30, 300), NO_ROUTE);
}

TEST_F(TaskForceFuelTest, TheFuelRangeCountsTheWayOutAndTheWayHomeToTheGoal) {
  const int16_t tf = ForceAt(25, 50, 10, 100);
  const int32_t out = RouteLengthBetweenHexes(25, 50, 40, 50);
  // The second leg is measured between the home base and the goal, not from where the force now
  // stands.
  const int32_t home = RouteLengthBetweenHexes(10, 50, 40, 50);
  EXPECT_EQ(CheckTaskForceFuelRange(tf), out + home);

  // With home and goal in one hex the second leg would come back as NO_ROUTE, so it has to be left
  // out of the sum.
  gLocations[tf].homeBase = GOAL;
  EXPECT_EQ(CheckTaskForceFuelRange(tf), out) << "a home base on the goal counts once";

  // Following another force: that force's destination is the goal.
  const int16_t leader = ForceAt(30, 60, 20, 100);
  gLocations[leader].destination = HOME;
  gLocations[tf].moveGroup = leader;
  // Without a home base only the way to the leader's destination is left, here from column 25 back
  // to column 10.
  gLocations[tf].homeBase = 0;
  EXPECT_EQ(CheckTaskForceFuelRange(tf), RouteLengthBetweenHexes(25, 50, 10, 50));

  // Already on its goal: only the way home counts, not "no route" to its own hex.
  gLocations[tf].moveGroup = 0;
  gLocations[tf].homeBase = HOME;
  gLocations[tf].x = 40;
  gLocations[tf].y = 50;
  EXPECT_EQ(CheckTaskForceFuelRange(tf), home);

  // Row 0 and an id past the table give 0 instead of reading a row.
  EXPECT_EQ(CheckTaskForceFuelRange(0), 0);
  EXPECT_EQ(CheckTaskForceFuelRange(9000), 0);
}

TEST_F(TaskForceFuelTest, AnEmptyForceShortOfFuelIsCalledHome) {
  NoticeRecorder notices;
  // Three hexes of endurance against 15 columns out and 30 home, so the trip is far out of reach.
  const int16_t tf = ForceAt(25, 50, 10, 3);
  gLocations[tf].moveGroup = 0;
  gLocations[tf].retirement = 1;
  RunTaskForceFuelCheck();
  const Location& row = gLocations[tf];
  EXPECT_EQ(row.destination, HOME);
  EXPECT_EQ(row.retirement, 0);
  EXPECT_EQ(row.aiAssignment, tf) << "a surface group stays the computer's own assignment";
  EXPECT_TRUE(notices.Has("CHECKING TF FUEL"));
}

TEST_F(TaskForceFuelTest, AForceWithFuelForItsTripOrUntouchedByTheCheckKeepsItsOrders) {
  const int16_t full = ForceAt(25, 50, 10, 200);
  const int16_t inPort = ForceAt(26, 50, 20, 3);
  // A force that has not moved is passed over, even with only 3 hexes of endurance.
  gLocations[inPort].stepsMoved = 0;
  const int16_t loaded = ForceAt(27, 50, 30, 3);
  gLocations[loaded].troopsAboard = 500;
  // On its goal with fuel for the way home, though not for a way out and back.
  const int16_t onGoal = ForceAt(40, 50, 40, 45);
  RunTaskForceFuelCheck();
  // The way home spans 30 columns, within the 45 hexes of endurance; counting the trip out and
  // back would make it 60 and wrongly call the force home.
  EXPECT_EQ(gLocations[onGoal].destination, GOAL) << "a force on its goal counts only the way home";
  EXPECT_EQ(gLocations[full].destination, GOAL);
  EXPECT_EQ(gLocations[inPort].destination, GOAL);
  EXPECT_EQ(gLocations[loaded].destination, GOAL) << "a force with troops aboard is not called home";
}

TEST_F(TaskForceFuelTest, ABlockedRouteAlwaysFailsTheFuelTest) {
  const int16_t tf = ForceAt(25, 50, 10, 300);
  SealHex(40, 50);
  // The sealed hex is the end of both legs, so each counts as NO_ROUTE and the sum exceeds even
  // 300 hexes of endurance.
  ASSERT_EQ(CheckTaskForceFuelRange(tf), NO_ROUTE + RouteLengthBetweenHexes(10, 50, 40, 50));
  RunTaskForceFuelCheck();
  EXPECT_EQ(gLocations[tf].destination, HOME);
}

TEST_F(TaskForceFuelTest, ALoadedTransportAtItsDestinationHandsOverItsCargo) {
  const int16_t tf = ForceAt(40, 50, 10, 3);
  Location& row = gLocations[tf];
  row.mission = TF_MISSION_TRANSPORT;
  row.troopsAboard = 400;
  row.cargoLoad = 400;
  RunTaskForceFuelCheck();
  // For a task force the carrier field holds the load order, so the unloading shows up there.
  EXPECT_EQ(row.carrier, LOAD_ORDER_UNLOAD);
  EXPECT_EQ(row.destination, GOAL);
}

TEST_F(TaskForceFuelTest, AGroupThatMeetsItsOilersTurnsToItsTarget) {
  const int16_t oilers = ForceAt(25, 50, 10, 100);
  gLocations[oilers].mission = TF_MISSION_REPLENISHMENT;
  gLocations[oilers].fuelAboard = 5000;
  gLocations[oilers].tripFuelNeed = 30000;
  gLocations[oilers].stepsMoved = 0;
  const int16_t group = ForceAt(25, 50, 20, 100);
  Location& row = gLocations[group];
  row.target = GOAL;
  row.destination = HOME;
  row.moveGroup = oilers;
  row.refuelAt = HOME;
  row.orderedDestination = HOME;
  // Both forces stand in hex 25, 50, which counts as the meeting; neither has moved, so neither
  // should be called home for fuel.
  row.stepsMoved = 0;
  RunTaskForceFuelCheck();
  EXPECT_EQ(row.moveGroup, 0);
  EXPECT_EQ(row.refuelAt, 0);
  EXPECT_EQ(row.orderedDestination, 0);
  EXPECT_EQ(row.destination, GOAL);
  // The group started on surface combat; taking up its target as destination also changes its
  // mission.
  EXPECT_EQ(row.mission, TF_MISSION_BOMBARDMENT);
}

TEST_F(TaskForceFuelTest, AnEnemyForceInTheHexIsSeen) {
  const int16_t tf = ForceAt(25, 50, 10, 100);
  EXPECT_FALSE(IsEnemyTaskForceInHex(tf));
  SeaTaskForce(SIDE_ALLIED, 25, 50, DESTROYER, 3100, 1);
  EXPECT_TRUE(IsEnemyTaskForceInHex(tf));
  EXPECT_FALSE(IsEnemyTaskForceInHex(0));
}

TEST_F(TaskForceFuelTest, ReturningHomeSetsEveryGoalToTheHomeBase) {
  const int16_t tf = ForceAt(25, 50, 10, 100);
  Location& row = gLocations[tf];
  row.mission = TF_MISSION_TRANSPORT;
  row.aiAssignment = 100;
  // A leftover value, to show that the return order clears it.
  row.homeX = 33;
  ReturnTaskForceHome(tf);
  EXPECT_EQ(row.destination, HOME);
  EXPECT_EQ(row.disbandBase, HOME);
  EXPECT_EQ(row.orderedDestination, HOME);
  EXPECT_EQ(row.destX, 10);
  EXPECT_EQ(row.startY, 50);
  EXPECT_EQ(row.homeX, 0);
  // A transport gives up its assignment on the way home, unlike the surface group above, which
  // ends with its own id there.
  EXPECT_EQ(row.aiAssignment, 0);
  row.homeBase = 0;
  row.destination = GOAL;
  ReturnTaskForceHome(tf);
  EXPECT_EQ(row.destination, GOAL) << "no home base, no new orders";
}

TEST_F(TaskForceFuelTest, AnEnemyDestinationIsHeldByOurTroopsThereOrOnTheWay) {
  constexpr int16_t ENEMY_BASE = 310;
  constexpr int16_t UNIT = 1000;
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture; they can still use UNIT and
    // ENEMY_BASE because these are compile-time constants.
    void (*arrange)(int16_t supplier);
    bool held;
    bool followsInvasion;
  };
  const Case cases[] = {
      {"nobody of ours there", [](int16_t) {}, false, false},
      {"replenishment group", [](int16_t tf) { gLocations[tf].mission = TF_MISSION_REPLENISHMENT; }, true, false},
      {"our unit ashore", [](int16_t) { PlaceGroundUnit(UNIT, 30, 30, SIDE_JAPANESE); }, true, false},
      {"an enemy unit ashore", [](int16_t) { PlaceGroundUnit(UNIT, 30, 30, SIDE_ALLIED); }, false, false},
      {"our troops on the way",
       [](int16_t) {
         const int16_t invasion = ForceAt(20, 50, 20, 100);
         gLocations[invasion].destination = ENEMY_BASE;
         gLocations[invasion].troopsAboard = 500;
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PlaceBase(ENEMY_BASE, 30, 30, SIDE_ALLIED);
    const int16_t supplier = ForceAt(25, 50, 10, 100);
    Location& row = gLocations[supplier];
    row.mission = TF_MISSION_TRANSPORT;
    row.destination = ENEMY_BASE;
    row.suppliesAboard = 200;
    c.arrange(supplier);

    // The call does more than answer: it may also set the supplier's moveGroup, which the next
    // check reads.
    EXPECT_EQ(IsDestinationHeld(supplier), c.held);
    // A computer supply force with no troops follows the invasion it serves.
    EXPECT_EQ(row.moveGroup >= FIRST_TF_ID, c.followsInvasion);
  }
}

// Computer cargo and tanker forces, an HQ whose staging base is the run's end.
class SupplyRunTest : public TaskForceFuelTest {
 protected:
  static constexpr int16_t HQ = 50;
  static constexpr int16_t STAGING = 302;
  static constexpr int16_t SOURCE = 303;

  void SetUp() override {
    TaskForceFuelTest::SetUp();
    PlaceHeadquarters(HQ, 60, 60, SIDE_JAPANESE, 1, 5);
    PlaceBase(STAGING, 60, 60, SIDE_JAPANESE);
    // Ties the headquarters to its staging base; a force finds the end of its run through its hq
    // field and this one.
    gLocations[HQ].hqBase = STAGING;
  }
  static int16_t CargoForce() {
    const int16_t tf = SeaTaskForce(SIDE_JAPANESE, 60, 60, CARGO_SHIP, 10, 1);
    gLocations[tf].hq = HQ;
    return tf;
  }
};

TEST_F(SupplyRunTest, TheSearchWidensTwiceAndThenGivesUp) {
  const struct {
    int16_t sourceX;
    // Stock is ample in each case, so distance alone decides: 75 columns is still found and 85 is
    // not, which puts the last search limit between them.
    bool found;
  } cases[] = {{60 + 30, true}, {60 + 55, true}, {60 + 75, true}, {60 + 85, false}};
  for (const auto& c : cases) {
    SetUp();
    Location& source = PlaceBase(SOURCE, c.sourceX, 60, SIDE_JAPANESE);
    source.supply = 90000;
    source.fuel = 90000;
    const int16_t cargo = CargoForce();
    SendCargoTaskForceToBestBase(cargo);
    const Location& row = gLocations[cargo];
    EXPECT_EQ(row.destination == SOURCE, c.found) << c.sourceX;
    if (c.found) {
      EXPECT_EQ(row.missionKind, TF_KIND_CARGO);
      EXPECT_EQ(row.cargoRun, 1);
      EXPECT_EQ(row.hasOrderedDestination, 1);
      EXPECT_EQ(row.orderedDestination, STAGING);
    }
    // Cleared so that the tanker check cannot pass on the destination left by the cargo run; row
    // refers to the same force and sees the new value.
    gLocations[cargo].destination = 0;
    SendTankerTaskForceToBestBase(cargo);
    EXPECT_EQ(row.destination == SOURCE, c.found) << c.sourceX;
    if (c.found) {
      EXPECT_EQ(row.tankerRun, 1);
    }
  }
}

TEST_F(SupplyRunTest, TheBestScoredSurplusBaseWinsAndThePlayersForcesAreLeftAlone) {
  PlaceBase(SOURCE, 70, 60, SIDE_JAPANESE).supply = 30000;
  // Ten columns farther than the first base but with three times the supply, so the surplus
  // outweighs the distance.
  PlaceBase(SOURCE + 1, 80, 60, SIDE_JAPANESE).supply = 90000;
  Location& enemy = PlaceBase(SOURCE + 2, 65, 60, SIDE_ALLIED);
  // The nearest and richest base of all, yet never picked because it belongs to the other side.
  enemy.supply = 900000;
  const int16_t cargo = CargoForce();
  // The Japanese force is now the player's, so the call must leave its destination at 0.
  gComputerSide = AI_PLAYS_ALLIED;
  SendCargoTaskForceToBestBase(cargo);
  EXPECT_EQ(gLocations[cargo].destination, 0);
  gComputerSide = AI_PLAYS_BOTH;
  SendCargoTaskForceToBestBase(cargo);
  EXPECT_EQ(gLocations[cargo].destination, SOURCE + 1);
}

// Resource and oil runs to the home industry base.
class RawGoodsRunTest : public TaskForceFuelTest {
 protected:
  void SetUp() override {
    TaskForceFuelTest::SetUp();
    PlaceBase(342, 140, 20, SIDE_JAPANESE);
    PlaceBase(344, 140, 22, SIDE_JAPANESE);
  }
};

TEST_F(RawGoodsRunTest, HomeBasesAreNeverSourcesAndTheRunReturnsToIndustry) {
  for (int16_t home : {220, 350}) {
    // Placed two columns from the force with a huge stock, so either base would win if home bases
    // were allowed as sources.
    Location& base = PlaceBase(home, 22, 22, SIDE_JAPANESE);
    base.resource = 900000;
    base.oil = 900000;
  }
  const int16_t run = SeaTaskForce(SIDE_JAPANESE, 20, 20, CARGO_SHIP, 10, 1);
  SendResourceRunHome(run);
  SendOilRunHome(run);
  EXPECT_EQ(gLocations[run].destination, 0);

  Location& source = PlaceBase(400, 30, 30, SIDE_JAPANESE);
  source.resource = 20000;
  source.resourcesRequested = 100;
  SendResourceRunHome(run);
  const Location& row = gLocations[run];
  EXPECT_EQ(row.destination, 400);
  EXPECT_EQ(row.missionKind, TF_KIND_CARGO);
  EXPECT_EQ(row.resourceRun, 1);
  EXPECT_EQ(row.homeBase, 342);
  // The run has two legs: destination holds the base to load at, orderedDestination the industry
  // base to bring the goods back to.
  EXPECT_EQ(row.orderedDestination, 342);
}

TEST_F(RawGoodsRunTest, OilRunsSkipTheExcludedFieldsAndBasesAlreadyServed) {
  // These two ids are refused by number, however much oil they hold and however near they are.
  for (int16_t id : {384, 421}) PlaceBase(id, 25, 25, SIDE_JAPANESE).oil = 900000;
  const int16_t run = SeaTaskForce(SIDE_JAPANESE, 20, 20, CARGO_SHIP, 10, 1);
  SendOilRunHome(run);
  EXPECT_EQ(gLocations[run].destination, 0);

  PlaceBase(400, 30, 30, SIDE_JAPANESE).oil = 5000;
  // Another tanker force already bound empty for it takes what is there.
  const int16_t other = SeaTaskForce(SIDE_JAPANESE, 21, 21, CARGO_SHIP, 20, 1);
  Location& tanker = gLocations[other];
  tanker.missionKind = TF_KIND_TANKER;
  tanker.oilRun = 1;
  tanker.destination = 400;
  // Of the 5000 oil, 4500 is spoken for by the other force, and the 500 left is too little to send
  // a second one.
  tanker.cargoCapacity = 4500;
  SendOilRunHome(run);
  EXPECT_EQ(gLocations[run].destination, 0);
  // Now 4000 is left over, enough for the same run to be sent.
  tanker.cargoCapacity = 1000;
  SendOilRunHome(run);
  EXPECT_EQ(gLocations[run].destination, 400);
  EXPECT_EQ(gLocations[run].missionKind, TF_KIND_TANKER);
  EXPECT_EQ(gLocations[run].oilRun, 1);
}

}  // namespace
