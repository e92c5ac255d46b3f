/*
 * Checks how task forces without pressing work are sent on: home, to a port that suits their
 * cargo, to a waiting unit, to a refuelling stop or into port. Most tests build a force at (50,
 * 50), run one routine over the global tables and compare the force's row. Three things are
 * followed separately: the next destination, the final destination and the hex the force is routed
 * to, since a routine may change one and leave another. Loops either call SetUp for each case or
 * give each new force a fresh ship number.
 */
#include <gtest/gtest.h>

#include "ai/operations/idle_task_forces.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 16;
constexpr int16_t JAPANESE_HOME = 342;  // (60, 60), the side's home base
constexpr int16_t OIL_PORT = 344;       // (70, 50)
constexpr int16_t CARGO_PORT = 384;     // (75, 50)
constexpr int16_t PORT = 300;           // Japanese port at (50, 70)
constexpr int16_t OTHER_PORT = 301;     // Japanese port at (50, 90)
constexpr int16_t ENEMY_BASE = 400;     // Allied base at (50, 80)

// The headquarters stands on its side's home base, which is also its staging base, so going home
// and falling back to staging give the same result unless a test adds another headquarters. The
// Allied base lies between the two Japanese ports on column 50.
class IdleTaskForcesTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    PlaceHeadquarters(HQ, 60, 60, SIDE_JAPANESE, 1, 5).hqBase = JAPANESE_HOME;
    PlaceBase(JAPANESE_HOME, 60, 60, SIDE_JAPANESE);
    PlaceBase(OIL_PORT, 70, 50, SIDE_JAPANESE);
    PlaceBase(CARGO_PORT, 75, 50, SIDE_JAPANESE);
    PlaceBase(PORT, 50, 70, SIDE_JAPANESE);
    PlaceBase(OTHER_PORT, 50, 90, SIDE_JAPANESE);
    PlaceBase(ENEMY_BASE, 50, 80, SIDE_ALLIED);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = JAPANESE_HOME;
  }

  // A Japanese task force of one ship at (50, 50) on a mission, bound for `destination`
  // with `final` as its final destination and the home port as its home.
  static int16_t Force(int16_t firstShip, uint8_t mission, int16_t destination, int16_t final,
                       int16_t classId = DESTROYER) {
    const int16_t tf = SeaTaskForce(SIDE_JAPANESE, 50, 50, classId, firstShip, 1);
    Location& r = gLocations[tf];
    r.mission = mission;
    r.homeBase = JAPANESE_HOME;
    r.destination = destination;
    r.orderedDestination = final;
    // Comes after the row is filled in and aims the force at its destination. A test that wants a
    // different aim writes startX and startY after calling this helper.
    SetLocationDestination(tf, destination);
    return tf;
  }
  // Unit 1000 at (x, y) waiting for the task force to pick it up, and the force's order.
  static Location& UnitWaitingFor(int16_t tf, int16_t x, int16_t y) {
    // The pickup is a link in both directions: the unit names the force and the force names the
    // unit. Unit 1000 is fixed, so there can be one such pair per SetUp. The reference returned
    // lets a test go on changing the unit.
    Location& unit = PlaceGroundUnit(1000, x, y, SIDE_JAPANESE);
    unit.landingOrdered = tf;
    unit.strength() = 100;
    gLocations[tf].landingOrdered = 1000;
    return unit;
  }
  // Despite their names, startX and startY hold the hex the force is aimed at, so they are
  // compared with the position of the place it should reach.
  static void ExpectRoutedTo(int16_t tf, int16_t place) {
    EXPECT_EQ(gLocations[tf].startX, gLocations[place].x);
    EXPECT_EQ(gLocations[tf].startY, gLocations[place].y);
  }
};

// Oil aboard replaces an ordinary final destination with the oil port, but a force already bound
// for the cargo port keeps its own.
TEST_F(IdleTaskForcesTest, AJapaneseForceCarryingOilMakesForTheOilPortUnlessBoundForACargoPort) {
  struct Case {
    int16_t final;
    int16_t expectedFinal;
  };
  for (const Case& c : {Case{PORT, OIL_PORT}, Case{CARGO_PORT, CARGO_PORT}}) {
    SetUp();
    const int16_t tf = Force(10, TF_MISSION_TRANSPORT, PORT, c.final, TRANSPORT);
    // The oil is put on the ship's record and not on the force, so the routine has to look at the
    // ships to find it.
    gShips[10].cargoOil = 500;
    RelocateIdleTaskForces(HQ);
    EXPECT_EQ(gLocations[tf].orderedDestination, c.expectedFinal) << "final " << c.final;
    if (c.expectedFinal == OIL_PORT) ExpectRoutedTo(tf, OIL_PORT);
  }
}

// Going home must also cancel the work in hand. If only the force's side of the pickup were
// cleared, the unit would go on waiting for a force that no longer comes.
TEST_F(IdleTaskForcesTest, AForceWhoseRouteEndsOnLandGoesHomeAndLosesItsPickupAndLoadOrders) {
  const int16_t tf = Force(10, TF_MISSION_TRANSPORT, PORT, OTHER_PORT, TRANSPORT);
  Location& unit = PlaceGroundUnit(1000, 50, 70, SIDE_JAPANESE);
  unit.landingOrdered = tf;
  Location& r = gLocations[tf];
  r.landingOrdered = 1000;
  r.cargoRun = 1;
  r.startX = 55;
  r.startY = 55;
  // Only the hex the force is aimed at is altered. Both ports in its orders stay valid, so the bad
  // end of the route alone must send it home.
  gHexMap[HexGridIndex(55, 55)].sideSummary = 2;

  RelocateIdleTaskForces(HQ);

  EXPECT_EQ(r.destination, JAPANESE_HOME);
  EXPECT_EQ(r.orderedDestination, JAPANESE_HOME);
  ExpectRoutedTo(tf, JAPANESE_HOME);
  EXPECT_EQ(r.landingOrdered, 0);
  EXPECT_EQ(r.cargoRun, 0);
  EXPECT_EQ(unit.landingOrdered, 0) << "the unit's link back goes too";
}

TEST_F(IdleTaskForcesTest, AnEmptyTransportBoundForAnEnemyBaseGoesHomeUnlessFriendsStandThere) {
  for (bool friendsThere : {false, true}) {
    SetUp();
    const int16_t tf = Force(10, TF_MISSION_TRANSPORT, ENEMY_BASE, ENEMY_BASE, TRANSPORT);
    gLocations[tf].hasOrderedDestination = 1;
    // The unit stands at (50, 80), the hex of the enemy base itself, which gives the empty
    // transport a reason to keep going. Otherwise it is sent home and its ordered-destination flag
    // is cleared.
    if (friendsThere) PlaceGroundUnit(1000, 50, 80, SIDE_JAPANESE);

    RelocateIdleTaskForces(HQ);

    const Location& r = gLocations[tf];
    EXPECT_EQ(r.destination, friendsThere ? ENEMY_BASE : JAPANESE_HOME) << friendsThere;
    EXPECT_EQ(r.hasOrderedDestination, friendsThere ? 1 : 0) << friendsThere;
  }
}

// The destination is the stop in both cases, so it cannot tell them apart; the aim can. With 20000
// fuel at the stop the aim moves from (50, 56) to y 55, and with 5000 it stays at 56.
TEST_F(IdleTaskForcesTest, AForceHeadsForItsRefuelStopOnlyWhenItHasFuelAndLiesOnTheWayHome) {
  struct Case {
    int32_t stopFuel;
    bool headsThere;
  };
  for (const Case& c : {Case{20000, true}, Case{5000, false}}) {
    SetUp();
    const int16_t stop = 302;
    PlaceBase(stop, 55, 55, SIDE_JAPANESE).fuel = c.stopFuel;
    const int16_t tf = Force(10, TF_MISSION_SURFACE_COMBAT, stop, stop);
    Location& r = gLocations[tf];
    r.refuelAt = stop;
    r.startX = 50;
    r.startY = 56;

    RelocateIdleTaskForces(HQ);

    EXPECT_EQ(r.destination, stop);
    EXPECT_EQ(r.startY, c.headsThere ? 55 : 56) << c.stopFuel;
    EXPECT_EQ(gLocations[stop].refuelAt, 0) << "the stop's own record is not written";
  }
}

// The destination follows the unit: a unit on the port at (50, 90) gives that port, and a unit on
// a hex without a base leaves destination 0. Either way the ordered flag is cleared and the pickup
// link survives.
TEST_F(IdleTaskForcesTest, AFastTransportMakesForTheBaseWhereItsUnitWaits) {
  struct Case {
    const char* what;
    int16_t unitX, unitY;
    int16_t destination;
  };
  for (const Case& c : {Case{"the unit waits at a port", 50, 90, OTHER_PORT},
                        Case{"the unit stands away from any base", 52, 52, 0}}) {
    SetUp();
    const int16_t tf = Force(10, TF_MISSION_FAST_TRANSPORT, PORT, PORT, TRANSPORT);
    UnitWaitingFor(tf, c.unitX, c.unitY);
    Location& r = gLocations[tf];
    r.hasOrderedDestination = 1;

    RelocateIdleTaskForces(HQ);

    EXPECT_EQ(r.destination, c.destination) << c.what;
    EXPECT_EQ(r.hasOrderedDestination, 0) << c.what;
    EXPECT_EQ(r.landingOrdered, 1000) << c.what;
  }
}

TEST_F(IdleTaskForcesTest, AnEmptyTransportAtTheEndOfItsRunGoesHomeUnlessItStillHasOrders) {
  struct Case {
    const char* what;
    void (*orders)(Location&);
    int16_t destination;
  };
  // Lambdas without captures convert to plain function pointers, which lets each case bring its
  // own change to the row.
  const Case cases[] = {
      {"empty and done", [](Location&) {}, JAPANESE_HOME},
      {"with an order marker", [](Location& r) { r.carrier = LOAD_ORDER_SUPPLIES; }, PORT},
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t tf = Force(10, TF_MISSION_TRANSPORT, PORT, PORT, TRANSPORT);
    Location& r = gLocations[tf];
    // Moves the force onto its destination port, so that its run counts as finished. A force still
    // at sea would not test this rule.
    r.x = 50;
    r.y = 70;
    c.orders(r);

    RelocateIdleTaskForces(HQ);

    EXPECT_EQ(r.destination, c.destination) << c.what;
    EXPECT_EQ(r.orderedDestination, c.destination) << c.what;
    ExpectRoutedTo(tf, c.destination);
  }
}

// Disbanding shows in two places: the row is no longer a task force, and the ship's record names
// the home port as its base.
TEST_F(IdleTaskForcesTest, AForceIdleAtItsHomeIsDisbandedIntoPort) {
  const int16_t tf = Force(10, TF_MISSION_SURFACE_COMBAT, JAPANESE_HOME, JAPANESE_HOME);
  gLocations[tf].x = 60;
  gLocations[tf].y = 60;

  RelocateIdleTaskForces(HQ);

  EXPECT_NE(gLocations[tf].type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(gShips[10].baseId, JAPANESE_HOME);
}

// An aim on the far side of the map is turned back while a nearer one is left alone: for the
// Japanese from (40, 80), y 150 against y 100; for the Allies from (20, 40), x 120 against x 40. A
// recalled force has its next, final, home and refuelling base all set to the same place.
TEST_F(IdleTaskForcesTest, ForcesRoutedBetweenTheatresAreTurnedBack) {
  PlaceBase(473, 20, 30, SIDE_ALLIED);
  struct Case {
    int16_t side;
    int16_t x, y, aimX, aimY;
    int16_t home;  // 0: left alone
    int16_t hq;
  };
  const Case cases[] = {
      {SIDE_JAPANESE, 40, 80, 55, 150, JAPANESE_HOME, 0},
      {SIDE_JAPANESE, 40, 80, 60, 100, 0, 0},
      {SIDE_ALLIED, 20, 40, 120, 40, 473, 105},
      {SIDE_ALLIED, 20, 40, 40, 40, 0, 0},
  };
  int16_t ship = 10;
  for (const Case& c : cases) {
    // The cases share one SetUp, so earlier forces stay on the map. A new ship number each time
    // keeps the forces apart, and the checks read only the newest one.
    const int16_t tf = SeaTaskForce(c.side, c.x, c.y, DESTROYER, ship++, 1);
    Location& r = gLocations[tf];
    r.mission = TF_MISSION_SURFACE_COMBAT;
    r.destination = OTHER_PORT;
    r.homeBase = OTHER_PORT;
    r.startX = c.aimX;
    r.startY = c.aimY;
    // The routine takes no argument and works for the acting side, so this must match the side of
    // the force before the call.
    gAiActingSide = c.side;
    RecallCrossTheatreTaskForces();
    if (c.home == 0) {
      EXPECT_EQ(r.destination, OTHER_PORT) << c.side << " to " << c.aimX;
      continue;
    }
    EXPECT_EQ(r.destination, c.home) << c.side;
    EXPECT_EQ(r.homeBase, c.home);
    EXPECT_EQ(r.refuelAt, c.home);
    EXPECT_EQ(r.orderedDestination, c.home);
    ExpectRoutedTo(tf, c.home);
    if (c.hq != 0) {
      EXPECT_EQ(r.hq, c.hq);
    }
  }
}

// A retiring force may stay only while it is bound for its headquarters' target and has no need of
// fuel. Needing fuel, or being bound for base 401 instead, calls it home. With no home base the
// destination becomes 0, yet its retirement, route target and ordered flag are cleared all the
// same.
TEST_F(IdleTaskForcesTest, RetiringCombatForcesAreCalledHomeUnlessTheyPatrolOffTheirTarget) {
  gLocations[HQ].target = ENEMY_BASE;
  struct Case {
    int16_t destination;
    uint8_t needsFuel;
    int16_t home;
    bool calledHome;
  };
  PlaceBase(401, 40, 80, SIDE_ALLIED);
  int16_t ship = 10;
  // A force without a home base is still stood down; the idle review gives it a home.
  for (const Case& c : {Case{ENEMY_BASE, 0, JAPANESE_HOME, false}, Case{ENEMY_BASE, 1, JAPANESE_HOME, true},
                        Case{401, 0, JAPANESE_HOME, true}, Case{ENEMY_BASE, 1, 0, true}}) {
    const int16_t tf = Force(ship++, TF_MISSION_SURFACE_COMBAT, c.destination, c.destination);
    Location& r = gLocations[tf];
    r.homeBase = c.home;
    r.hq = HQ;
    r.retirement = 1;
    r.routeTarget = 2;
    r.hasOrderedDestination = 1;
    r.needsFuel = c.needsFuel;
    RetargetCombatTaskForces(SIDE_JAPANESE);
    // The unary plus turns the uint8_t into an int, so a failure message prints a number and not a
    // control character.
    EXPECT_EQ(r.destination, c.calledHome ? c.home : c.destination) << c.destination << " " << +c.needsFuel;
    EXPECT_EQ(r.retirement, c.calledHome ? 0 : 1);
    EXPECT_EQ(r.routeTarget, c.calledHome ? 0 : 2);
    EXPECT_EQ(r.hasOrderedDestination, c.calledHome ? 0 : 1);
  }
}

// Distance decides what meeting means. On the same hex the force takes over the target as its
// destination and joins no group; five hexes apart it is put in the replenishment force's move
// group and its own destination stays unchanged.
TEST_F(IdleTaskForcesTest, AForceAtHomeMeetsTheReplenishmentForceBoundForItsTarget) {
  for (int16_t apart : {0, 5}) {
    SetUp();
    const int16_t tf = Force(10, TF_MISSION_SURFACE_COMBAT, JAPANESE_HOME, JAPANESE_HOME);
    gLocations[tf].target = PORT;
    const int16_t oilers = Force(11, TF_MISSION_REPLENISHMENT, PORT, PORT);
    gLocations[oilers].target = PORT;
    gLocations[oilers].y = static_cast<int16_t>(50 + apart);

    MeetReplenishmentAtTarget(tf);

    const Location& r = gLocations[tf];
    EXPECT_EQ(r.moveGroup, apart == 0 ? 0 : oilers) << apart;
    EXPECT_EQ(r.destination, apart == 0 ? PORT : JAPANESE_HOME) << apart;
  }
}

// The force matches its own search, having the right mission, the same target and a distance of 0.
// Had the other force five hexes away been chosen, moveGroup would hold that force's id, as in the
// test before.
TEST_F(IdleTaskForcesTest, AReplenishmentForceAtItsTargetTakesItselfBeforeAnotherNearby) {
  const int16_t oilers = Force(10, TF_MISSION_REPLENISHMENT, PORT, PORT);
  gLocations[oilers].target = PORT;
  const int16_t other = Force(11, TF_MISSION_REPLENISHMENT, PORT, PORT);
  gLocations[other].target = PORT;
  gLocations[other].y = 55;

  MeetReplenishmentAtTarget(oilers);

  EXPECT_EQ(gLocations[oilers].moveGroup, 0);
  EXPECT_EQ(gLocations[oilers].destination, PORT);
}

TEST_F(IdleTaskForcesTest, AHeavilyEngagedForceFallsBackToItsHeadquartersStagingBaseOrTheDefaultHome) {
  struct Case {
    const char* what;
    int16_t staging;
    int16_t stage;
  };
  for (const Case& c : {Case{"with a staging base", CARGO_PORT, CARGO_PORT},
                        Case{"without one", 0, JAPANESE_HOME}}) {
    SetUp();
    // The force belongs to headquarters 17 while the routine is run for 16, so the expected base
    // shows that the fallback is read from the force's own headquarters. When that has no staging
    // base, the side's home base is used.
    PlaceHeadquarters(17, 60, 60, SIDE_JAPANESE, 1, 5).hqBase = c.staging;
    const int16_t tf = Force(10, TF_MISSION_SURFACE_COMBAT, PORT, PORT);
    Location& r = gLocations[tf];
    r.hq = 17;
    r.homeBase = OTHER_PORT;
    r.replenishTarget = 950;
    r.hasOrderedDestination = 1;

    RelocateIdleTaskForces(HQ);

    EXPECT_EQ(r.destination, c.stage) << c.what;
    EXPECT_EQ(r.homeBase, c.stage) << c.what;
    EXPECT_EQ(r.disbandBase, c.stage) << c.what;
    EXPECT_EQ(r.hasOrderedDestination, 0) << c.what;
    ExpectRoutedTo(tf, c.stage);
  }
}

// Unlike a fast transport, an ordinary one ends with its ordered flag set. When the unit is away
// from any base the destination becomes 0, but the aim stays on the original port, so the force
// does not lose its route.
TEST_F(IdleTaskForcesTest, ATransportSailsForTheBaseWhereItsUnitWaitsAndHasNoDestinationAwayFromOne) {
  struct Case {
    const char* what;
    int16_t unitX, unitY;
    int16_t destination;
  };
  for (const Case& c : {Case{"the unit waits at a port", 50, 90, OTHER_PORT},
                        Case{"the unit stands away from any base", 52, 52, 0}}) {
    SetUp();
    const int16_t tf = Force(10, TF_MISSION_TRANSPORT, PORT, PORT, TRANSPORT);
    Location& unit = UnitWaitingFor(tf, c.unitX, c.unitY);
    unit.destX = 40;  // bound elsewhere itself, so the force keeps its own route
    unit.destY = 40;
    Location& r = gLocations[tf];

    RelocateIdleTaskForces(HQ);

    EXPECT_EQ(r.destination, c.destination) << c.what;
    EXPECT_EQ(r.hasOrderedDestination, 1) << c.what;
    EXPECT_EQ(r.landingOrdered, 1000) << c.what;
    ExpectRoutedTo(tf, c.destination == 0 ? PORT : c.destination);
  }
}

// The force sails from (50, 50) to a port at (50, 80): 30 hexes of open sea.
class RefuelStopTest : public IdleTaskForcesTest {
 protected:
  int16_t Sailing(int32_t endurance) {
    PlaceBase(303, 50, 80, SIDE_JAPANESE);
    const int16_t tf = Force(10, TF_MISSION_SURFACE_COMBAT, 303, 303);
    // The ship's field is 16 bits wide, so a value passed in must not exceed 32767; the tests use
    // 300 and 6000.
    gShips[10].endurance = static_cast<int16_t>(endurance);
    gLocations[tf].hq = HQ;
    return tf;
  }
};

// The third argument is the force's reach. At 5 a port with 1000 fuel is accepted, at 6 the same
// port is refused, and 10000 is the smallest stock that makes it acceptable again. The port lies
// three hexes from the force throughout.
TEST_F(RefuelStopTest, ASmallPortServesOnlyAForceThatCanBarelyReachIt) {
  PlaceBase(302, 50, 53, SIDE_JAPANESE).fuel = 1000;
  const int16_t tf = Sailing(300);
  EXPECT_EQ(ChooseRefuelStop(303, tf, 5), 302);
  EXPECT_EQ(ChooseRefuelStop(303, tf, 6), 0) << "with a reach of 6 only ports above 9999 fuel count";
  gLocations[302].fuel = 10000;
  EXPECT_EQ(ChooseRefuelStop(303, tf, 6), 302);
}

// For a force not short of fuel the stop must shorten the rest of the voyage enough: three
// quarters of 30 hexes is 22.5, so 10 hexes left passes and 26 does not. Needing fuel overrides
// both that test and the minimum route length.
TEST_F(RefuelStopTest, AStopIsTakenOnlyWhenWorthTheDetourOrWhenTheForceNeedsFuel) {
  struct Case {
    int16_t stopY;       // the stop at (50, stopY)
    int16_t destY;       // the destination at (50, destY)
    uint8_t needsFuel;
    bool taken;
  };
  const Case cases[] = {
      {70, 80, 0, true},   // 10 hexes on from the stop of a 30-hex route
      {54, 80, 0, false},  // 26 hexes on: more than three quarters of the route
      {54, 80, 1, true},
      {55, 60, 0, false},  // a 10-hex route is too short to stop on
      {55, 60, 1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceBase(302, 50, c.stopY, SIDE_JAPANESE).fuel = 20000;
    const int16_t tf = Sailing(6000);
    gLocations[303].y = c.destY;
    // The destination base has just been moved, and the force was aimed at its old position, so
    // the aim has to be set again before the routine measures the route.
    SetLocationDestination(tf, 303);
    gLocations[tf].needsFuel = c.needsFuel;

    EXPECT_EQ(RouteTaskForceForFuel(tf), c.taken) << c.stopY << " " << c.destY << " " << +c.needsFuel;
    const Location& r = gLocations[tf];
    // Taking a stop changes the next destination and records where to refuel, while the final
    // destination is kept so that the voyage can be resumed afterwards.
    EXPECT_EQ(r.destination, c.taken ? 302 : 303);
    EXPECT_EQ(r.refuelAt, c.taken ? 302 : 0);
    EXPECT_EQ(r.orderedDestination, 303) << "the final destination stays";
  }
}

}  // namespace
