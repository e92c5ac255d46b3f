/*
 * Checks how task forces move, from a single step to the whole movement phase, along with the
 * planning that sets their course and speed. The ordered hex is kept in startX and startY, the
 * course being steered in destX and destY, and each step is charged to movesUsed against
 * movesAllowed. UpdateTaskForceOrders sets the allowance, PlanTaskForceMove picks the course, and
 * RunNavalMovementPhase sails it along a stored route. Most tests set the allowance by hand and
 * call one of these directly, so that a single rule decides the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "turn/naval_movement.h"
#include "turn/task_force_routes.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"

namespace {

// MoveTaskForceStep and HexMapBuilder::NeighbourHex take the same direction number, so tests can
// compute the expected hex from the map.
constexpr int EAST = 0;

class NavalMovementTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    // Daylight by default, since the hour changes the carrier and transport rules. Tests of night
    // behaviour set it to 0.
    gCampaignState.hour = 12;
  }

  // A task force sent to a friendly base at (x, y), as the orders leave it.
  static int16_t SendTo(int16_t tf, int16_t base, int16_t x, int16_t y) {
    // The base takes the side of the force, so it is friendly whichever side is moving.
    PlaceBase(base, x, y, gLocations[tf].side);
    Location& row = gLocations[tf];
    row.destination = base;
    row.startX = x;
    row.startY = y;
    return base;
  }

  // An Allied surface combat force at (x, y), well seen, ordered to (goalX, 50).
  static int16_t SeenRaider(int16_t x, int16_t y, int16_t goalX) {
    int16_t enemy = SeaTaskForce(1, x, y, DESTROYER, 10, 2);
    Location& raider = gLocations[enemy];
    raider.mission = TF_MISSION_SURFACE_COMBAT;
    raider.startX = goalX;
    raider.startY = 50;
    raider.detectionLevel = 10;
    raider.peakDetectionLevel = 10;
    return enemy;
  }
};

TEST_F(NavalMovementTest, StepMovesOneHexAndChargesIt) {
  int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 1, 2);
  Location& row = gLocations[tf];
  // Exactly one move, so the first step must succeed and the second must be refused for lack of
  // allowance.
  row.movesAllowed = 1;
  row.carrier = LOAD_ORDER_SUPPLIES;
  row.linkedLocation = 300;
  int fuelBefore = gShips[1].fuel;

  ASSERT_TRUE(MoveTaskForceStep(tf, EAST));
  int nx = 0;
  int ny = 0;
  ASSERT_TRUE(HexMapBuilder::NeighbourHex(50, 50, EAST, &nx, &ny));
  EXPECT_EQ(row.x, nx);
  EXPECT_EQ(row.y, ny);
  EXPECT_EQ(row.movesUsed, 1);
  EXPECT_EQ(row.stepsMoved, 1);
  EXPECT_EQ(row.carrier, 0) << "moving off cancels the load order";
  EXPECT_EQ(row.linkedLocation, 0) << "moving off undocks";
  // The map icon has its own copy of the position, which must change with the row or the force
  // would be drawn in its old hex.
  EXPECT_EQ(gMapIcons[tf].slotX, row.slotX);
  EXPECT_LT(gShips[1].fuel, fuelBefore);

  // The allowance is spent: the task force stays put.
  EXPECT_FALSE(MoveTaskForceStep(tf, EAST));
  EXPECT_EQ(row.x, nx);
  EXPECT_EQ(row.movesUsed, 1);
  // An id just below the task force range, which starts at 7000, is refused.
  EXPECT_FALSE(MoveTaskForceStep(6999, EAST));
}

TEST_F(NavalMovementTest, ClosedHexsideStopsTheStep) {
  SealHex(60, 60);
  int16_t tf = SeaTaskForce(0, 60, 60, DESTROYER, 1, 1);
  Location& row = gLocations[tf];
  // Moves to spare, so the closed hexside is the only reason for the refusal.
  row.movesAllowed = 6;
  row.destination = 217;
  row.destX = 70;
  row.destY = 60;

  // Hand-moved in the orders phase, the orders stay; in the resolution they are dropped.
  NoticeRecorder notices;
  gInterfacePhase = 1;
  EXPECT_FALSE(MoveTaskForceStep(tf, EAST));
  EXPECT_TRUE(notices.Has("ILLEGAL MOVE - TF " + std::to_string(tf) + " (0)"));
  EXPECT_EQ(row.destX, 70);
  EXPECT_EQ(row.destination, 217);
  gInterfacePhase = 0;
  EXPECT_FALSE(MoveTaskForceStep(tf, EAST));
  EXPECT_EQ(row.destX, 0);
  EXPECT_EQ(row.destY, 0);
  EXPECT_EQ(row.destination, 0);
  EXPECT_EQ(row.x, 60);
  // A refused step costs nothing, even when it makes the force drop its orders.
  EXPECT_EQ(row.movesUsed, 0);
  // A hex has six sides, numbered from 0, so 7 is out of range and must be turned down.
  EXPECT_FALSE(MoveTaskForceStep(tf, 7)) << "no seventh direction";

  // Moved by hand with no moves left, the player is told.
  gInterfacePhase = 1;
  // Uses up the allowance so that this refusal comes from the move count, which has its own
  // notice.
  row.movesUsed = row.movesAllowed;
  EXPECT_FALSE(MoveTaskForceStep(tf, EAST));
  EXPECT_TRUE(notices.Has("NO MOVES REMAINING"));
  gInterfacePhase = 0;
}

TEST_F(NavalMovementTest, CarrierForceKeepsOutOfEnemyCarrierHexByDay) {
  struct Case {
    // Each later case changes one thing from the first: 19 aircraft instead of 20, or night
    // instead of noon. Either is enough to let the force enter.
    int16_t hour;
    int16_t enemyPlanes;
    bool moves;
  } cases[] = {{12, 20, false}, {12, 19, true}, {0, 20, true}};
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.hour = c.hour;
    int16_t tf = SeaTaskForce(0, 50, 50, CARRIER, 1, 1);
    gLocations[tf].mission = 1;
    gLocations[tf].movesAllowed = 1;
    int nx = 0;
    int ny = 0;
    // The enemy is placed in the very hex that the step would enter.
    HexMapBuilder::NeighbourHex(50, 50, EAST, &nx, &ny);
    int16_t enemy = SeaTaskForce(1, static_cast<int16_t>(nx), static_cast<int16_t>(ny),
                                 CARRIER, 10, 1);
    gLocations[enemy].mission = 1;
    gLocations[enemy].planeCount = c.enemyPlanes;
    EXPECT_EQ(MoveTaskForceStep(tf, EAST), c.moves)
        << "hour " << c.hour << ", " << c.enemyPlanes << " planes";
  }
}

TEST_F(NavalMovementTest, PhaseSailsTheRouteWithinTheAllowance) {
  struct Case {
    uint8_t allowance;
    // The goal is four hexes away, so an allowance of 6 reaches x 54 with two moves left, while an
    // allowance of 2 stops at x 52.
    int16_t endX;
  } cases[] = {{6, 54}, {2, 52}};
  for (const Case& c : cases) {
    SetUp();
    int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 1, 2);
    SendTo(tf, 300, 54, 50);
    // A transport sails on to its goal (a combat force would hold short of it).
    gLocations[tf].mission = TF_MISSION_TRANSPORT;
    gLocations[tf].movesAllowed = c.allowance;
    RunNavalMovementPhase();
    EXPECT_EQ(gLocations[tf].x, c.endX) << "allowance " << int(c.allowance);
    EXPECT_EQ(gLocations[tf].y, 50);
    EXPECT_EQ(gLocations[tf].movesUsed, c.endX - 50) << "a route of 5 points is 4 steps";
    EXPECT_EQ(gNavalMovementRunning, 0);
  }

  // The next pulse goes on along the kept route.
  int16_t tf = gSelectedTaskForce;
  ASSERT_GE(tf, 7000);
  TaskForceRoute* route = FindTaskForceRoute(tf);
  ASSERT_NE(route, nullptr);
  // The route still has all five points, including the starting hex, so it was kept and not cut
  // down to the part that remains.
  EXPECT_EQ(route->pointCount, 5);
  // Clearing the moves used stands in for the start of a new pulse.
  gLocations[tf].movesUsed = 0;
  gLocations[tf].movesAllowed = 6;
  RunNavalMovementPhase();
  EXPECT_EQ(gLocations[tf].x, 54);
  // The index is 0 once the route has been sailed to its end.
  EXPECT_EQ(route->index, 0);
}

TEST_F(NavalMovementTest, AnAfternoonSurfaceForceHoldsItsMoveSlotShortOfTheGoal) {
  int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 1, 2);
  SendTo(tf, 300, 60, 50);
  ASSERT_EQ(gLocations[tf].mission, TF_MISSION_SURFACE_COMBAT);
  // The expected distance comes from this slot: the goal at x 60 less 6 is x 54. That takes four
  // of the six moves, so the allowance is not what stops the force.
  ASSERT_EQ(TaskForceMoveSlot(tf), 6);  // destroyers: the most a slot gives
  gLocations[tf].movesAllowed = 6;
  RunNavalMovementPhase();
  EXPECT_EQ(gLocations[tf].x, 54) << "six hexes short of the goal, with moves to spare";
}

TEST_F(NavalMovementTest, NoRouteKeepsOrdersAndStopsForThePulse) {
  // Sealing the goal hex itself means that no route can exist, however many moves the force has.
  SealHex(70, 50);
  int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 1, 1);
  int16_t base = SendTo(tf, 300, 70, 50);
  gLocations[tf].movesAllowed = 6;
  RunNavalMovementPhase();
  EXPECT_EQ(gLocations[tf].x, 50);
  // Setting the allowance to 0 keeps the force from trying again this pulse. Its destination and
  // course stay, so it can look for a route later.
  EXPECT_EQ(gLocations[tf].movesAllowed, 0);
  EXPECT_EQ(gLocations[tf].destination, base);
  EXPECT_EQ(gLocations[tf].destX, 70);
}

TEST_F(NavalMovementTest, FollowerSailsToTheForceItFollows) {
  int16_t leader = SeaTaskForce(0, 60, 40, DESTROYER, 1, 1);
  int16_t follower = SeaTaskForce(0, 57, 40, DESTROYER, 5, 1);
  gLocations[follower].moveGroup = leader;
  // Six moves for a gap of three hexes. The follower has no destination, so only the link to its
  // leader can draw it along.
  gLocations[follower].movesAllowed = 6;
  RunNavalMovementPhase();
  EXPECT_EQ(gLocations[follower].x, 60);
  EXPECT_EQ(gLocations[follower].y, 40);
  // Catching up does not end the link.
  EXPECT_EQ(gLocations[follower].moveGroup, leader);
  EXPECT_EQ(gLocations[leader].x, 60);

  // A follower whose leader is gone takes up its own orders.
  gLocations[leader].type = 0;
  // A type of 0 means the leader's row no longer holds a task force, and the follower has to drop
  // its link to it.
  MoveFollowingTaskForces();
  EXPECT_EQ(gLocations[follower].moveGroup, 0);
}

TEST_F(NavalMovementTest, MineSweepersOnStationSweepAndReturn) {
  struct Case {
    bool landlocked;
    int moves;
  } cases[] = {{false, 4}, {true, 0}};
  for (const Case& c : cases) {
    SetUp();
    if (c.landlocked) SealHex(80, 80);
    int16_t tf = SeaTaskForce(0, 80, 80, DESTROYER, 1, 1);
    Location& row = gLocations[tf];
    row.mission = 7;
    row.retirement = 1;
    // The base shares the force's hex, which puts the sweepers on station from the start.
    PlaceBase(300, 80, 80, 0);
    row.destination = 300;
    // The allowance is looked at before each pair of moves, not within one: 0 and 2 used both let
    // a pair begin, and the sweep ends with 4 used.
    row.movesAllowed = 2;
    MovePatrolTaskForces();
    EXPECT_EQ(row.x, 80);
    EXPECT_EQ(row.y, 80);
    // Out and back twice: the second pair takes the sweep past its allowance.
    EXPECT_EQ(row.movesUsed, c.moves) << (c.landlocked ? "landlocked" : "open sea");
  }
}

TEST_F(NavalMovementTest, TransportHoldsBackFromASeenEnemySurfaceForce) {
  struct Case {
    const char* what;
    int16_t hour;
    bool escorted;
    // Set to 1 when the transport holds back. The course stays at the goal in every case, so this
    // field alone shows the decision.
    int16_t routeTarget;
  } cases[] = {
      {"alone by night", 0, false, 1},
      {"escorted by night", 0, true, 0},
      {"alone by day", 12, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.hour = c.hour;
    int16_t tf = SeaTaskForce(0, 50, 50, TRANSPORT, 1, 2);
    SendTo(tf, 301, 54, 50);
    Location& row = gLocations[tf];
    row.mission = 5;
    row.stepsMoved = 3;
    row.movesAllowed = 6;
    // The escort is a separate surface combat force in the same hex, not extra ships in the
    // transport force.
    if (c.escorted) gLocations[SeaTaskForce(0, 50, 50, DESTROYER, 5, 2)].mission = 2;
    // The raider is six hexes away and ordered to the transport's own goal.
    int16_t enemy = SeenRaider(56, 50, 54);

    // By day the enemy is still reported as a threat. It is the planning below that ignores it in
    // daylight, so the two results differ in the last case.
    EXPECT_EQ(FindThreateningSurfaceTaskForce(tf), c.escorted ? 0 : enemy) << c.what;
    PlanTaskForceMove(tf);
    EXPECT_EQ(row.routeTarget, c.routeTarget) << c.what;
    EXPECT_EQ(row.destX, 54) << c.what;
  }
}

TEST_F(NavalMovementTest, AFastTransportSailsForTheBaseAtItsOrderedPlaceIfThereIsOne) {
  struct Case {
    bool baseThere;
    int16_t destination, destX;
  };
  for (Case c : {Case{true, 302, 58}, Case{false, 301, 54}}) {
    SetUp();
    int16_t tf = SeaTaskForce(0, 50, 50, TRANSPORT, 1, 2);
    SendTo(tf, 301, 54, 50);
    Location& row = gLocations[tf];
    row.mission = TF_MISSION_FAST_TRANSPORT;
    // For this mission the field holds the id of a ground unit, whereas elsewhere in these tests
    // it holds a load order.
    row.carrier = 900;  // troops to land
    // The place it was ordered to: a unit ashore, with or without a base beside it.
    PlaceGroundUnit(900, 58, 50, 0);
    if (c.baseThere) PlaceBase(302, 58, 50, 0);
    // The order names the unit, not a base, so planning has to look for a base in the unit's hex.
    // If there is none, the earlier destination 301 stands.
    row.orderedDestination = 900;

    PlanTaskForceMove(tf);

    EXPECT_EQ(row.destination, c.destination) << c.baseThere;
    EXPECT_EQ(row.destX, c.destX) << c.baseThere;
    EXPECT_EQ(row.destY, 50) << c.baseThere;
  }
}

TEST_F(NavalMovementTest, NearestSeenEnemyCarrierForce) {
  int16_t own = SeaTaskForce(0, 50, 50, DESTROYER, 1, 1);
  int16_t far = SeaTaskForce(1, 60, 50, CARRIER, 10, 1);
  int16_t near = SeaTaskForce(1, 55, 50, CARRIER, 11, 1);
  int16_t unseen = SeaTaskForce(1, 51, 50, CARRIER, 12, 1);
  int16_t small = SeaTaskForce(1, 52, 50, CARRIER, 13, 1);
  for (int16_t tf : {far, near, unseen, small}) {
    gLocations[tf].mission = 1;
    gLocations[tf].planeCount = 60;
    gLocations[tf].peakDetectionLevel = 3;
  }
  // The unseen force at one hex and the small one at two are both nearer than the expected answer
  // at five, so the test fails if either filter is lost.
  gLocations[unseen].peakDetectionLevel = 0;
  gLocations[small].planeCount = 29;
  EXPECT_EQ(FindNearestEnemyCarrierTaskForce(own), near);
  // Seen from the other side, the only enemy is a destroyer force, which is not a carrier target.
  EXPECT_EQ(FindNearestEnemyCarrierTaskForce(near), 0);
}

TEST_F(NavalMovementTest, AtDestinationByOrderedHexOrDestinationHex) {
  int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 1, 1);
  Location& row = gLocations[tf];
  row.startX = 60;
  row.startY = 60;
  EXPECT_FALSE(IsTaskForceAtDestination(tf));
  row.destination = 300;
  PlaceBase(300, 50, 50, 0);
  // The destination's hex is enough by itself: the ordered hex is still (60, 60).
  EXPECT_TRUE(IsTaskForceAtDestination(tf));
  // With the destination cleared, only the ordered hex can give the second match.
  row.destination = 0;
  row.startX = 50;
  row.startY = 50;
  EXPECT_TRUE(IsTaskForceAtDestination(tf));
}

TEST_F(NavalMovementTest, OnTheSeventhOf1941JapaneseForcesSailTwentyTimesTheirCruiseSlot) {
  struct Case {
    const char* what;
    int16_t side;
    int16_t month, day, year;
    uint8_t mission;
    int ships;
    bool twenty;
  } cases[] = {
      {"the opening day", 0, 12, 7, 41, TF_MISSION_SURFACE_COMBAT, 2, true},
      {"the seventh of any month of 1941", 0, 11, 7, 41, TF_MISSION_SURFACE_COMBAT, 2, true},
      {"the day after", 0, 12, 8, 41, TF_MISSION_SURFACE_COMBAT, 2, false},
      {"a year on", 0, 12, 7, 42, TF_MISSION_SURFACE_COMBAT, 2, false},
      {"an Allied force", 1, 12, 7, 41, TF_MISSION_SURFACE_COMBAT, 2, false},
      {"a fast transport", 0, 12, 7, 41, TF_MISSION_FAST_TRANSPORT, 2, false},
      {"no ships: held at the byte's top", 0, 12, 7, 41, TF_MISSION_SURFACE_COMBAT, 0, true},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.month = c.month;
    gCampaignState.day = c.day;
    gCampaignState.year = c.year;
    int16_t tf = SeaTaskForce(c.side, 50, 50, DESTROYER, 1, c.ships);
    gLocations[tf].mission = c.mission;
    // Read before the update so that the expected allowance comes from the force's own speed and
    // not from a fixed number.
    const int32_t cruise = TaskForceCruiseSlot(tf);
    UpdateTaskForceOrders(tf);
    const int32_t allowed = gLocations[tf].movesAllowed;
    if (c.twenty) {
      // An ordinary allowance is at most 6, so the product must be larger for the two rules to be
      // told apart.
      ASSERT_GT(cruise * 20, 6) << c.what;
      // The allowance is stored in a byte. Larger products have to stop at 255, because wrapping
      // would leave the force an arbitrary smaller number.
      EXPECT_EQ(allowed, std::min(cruise * 20, 255)) << c.what;
      if (c.ships == 0) {
        EXPECT_EQ(allowed, 255) << c.what;
      }
    } else {
      EXPECT_GE(allowed, 1) << c.what;
      EXPECT_LE(allowed, 6) << c.what;
    }
  }
}

TEST_F(NavalMovementTest, AFollowedForceSlowsToKeepItsCarrierEscortWithIt) {
  struct Case {
    const char* what;
    bool together;
    // When the two are apart, distances to the goals decide. A followed force at x 55 is three
    // hexes from 58, nearer than the follower's ten, and slows down. With its goal at 70 it has
    // fifteen to go and keeps its speed.
    int16_t followedGoalX;  // the follower's goal is ten hexes away
    uint8_t followedMoves, followerMoves, after;
  } cases[] = {
      {"apart, nearer its goal", false, 58, 4, 3, 3},
      {"apart, already slower", false, 58, 2, 3, 2},
      {"apart, farther from its goal", false, 70, 4, 3, 4},
      {"apart, both still", false, 58, 0, 0, 0},
      {"together, faster", true, 58, 4, 3, 3},
      {"together, as fast", true, 58, 3, 3, 3},
  };
  // Declared outside the loop because the check after it reuses the last case's force.
  int16_t follower = 0;
  for (const Case& c : cases) {
    SetUp();
    int16_t followed = SeaTaskForce(0, c.together ? 50 : 55, 50, DESTROYER, 1, 1);
    follower = SeaTaskForce(0, 50, 50, CARRIER, 5, 1);
    gLocations[followed].startX = c.followedGoalX;
    gLocations[followed].startY = 50;
    gLocations[followed].movesAllowed = c.followedMoves;
    Location& escort = gLocations[follower];
    escort.mission = TF_MISSION_AIR_COMBAT;
    escort.moveGroup = followed;
    escort.startX = 60;
    escort.startY = 50;
    escort.movesAllowed = c.followerMoves;
    SlowFollowedTaskForces();
    // The speed is only ever lowered to the follower's: 4 becomes 3, but 2 stays 2.
    EXPECT_EQ(gLocations[followed].movesAllowed, c.after) << c.what;
  }
  // A follow field past the task-force rows names no force to slow.
  gLocations[follower].moveGroup = MAX_LOCATIONS;
  // Nothing is checked here: the call has to return without using the out-of-range value as a row.
  SlowFollowedTaskForces();
}

TEST_F(NavalMovementTest, AForceRetreatingFromItsDestinationWithNoHomeBaseStaysThere) {
  // Night is when an unescorted transport holds back from a raider, so the retreat rule applies
  // here.
  gCampaignState.hour = 0;
  int16_t tf = SeaTaskForce(0, 54, 50, TRANSPORT, 1, 2);
  PlaceBase(301, 54, 50, 0);
  Location& row = gLocations[tf];
  row.destination = 301;
  row.startX = 60;  // ordered on past the base
  row.startY = 50;
  row.mission = TF_MISSION_TRANSPORT;
  row.stepsMoved = 3;
  row.movesAllowed = 6;
  row.hq = 0;
  // Confirms that no home base can be found, since otherwise the force would have somewhere to
  // retreat to.
  ASSERT_EQ(GetHomeBase(row.hq), 0);
  SeenRaider(62, 50, 60);

  PlanTaskForceMove(tf);
  // The force already lies in its destination's hex and has no home base to fall back on, so no
  // course is set. The phase run below shows that it then stays where it is.
  EXPECT_EQ(row.destX, 0);
  EXPECT_EQ(row.destY, 0);
  RunNavalMovementPhase();
  EXPECT_EQ(row.x, 54);
  EXPECT_EQ(row.destination, 301) << "its orders stand";
}

}  // namespace
