/*
 * Tests how a headquarters finds surface warships for cover, bombardment, patrol and
 * counter-landing work, either by forming a new task force from docked ships or by diverting one
 * already at sea. Each test sets the bases, ships and forces, gives one order, then looks up the
 * resulting force by its mission and checks its destination, route, home base and notice text.
 * Most places lie on the column x = 40, so distances are differences in y. The orders work through
 * global state, which is why the table tests run SetUp again for each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t HOME = 342;     // (40, 30), the side's home base
constexpr int16_t STAGING = 300;  // (40, 40)
constexpr int16_t SUPPLY = 301;   // (40, 46)
constexpr int16_t FRIENDLY = 302; // (40, 60)
constexpr int16_t ENEMY = 400;    // Allied base at (40, 70)
constexpr int16_t ALLIED_PORT = 401;

constexpr int16_t FAST_CRUISER = 101;  // CA, full speed 33: speed class 6
constexpr int16_t SLOW_CRUISER = 102;  // CA, full speed 20: speed class 4
constexpr int16_t DESTROYER = 104;
constexpr int16_t TRANSPORT = 105;

// The base positions and ship classes here are shared by all the tests, and several expected
// results depend on the distances between them. Moving a base means working out the limits in the
// case tables again.
class CombatTaskForceOrdersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    gFormationMinEndurance = 0;
    gCampaignState.turn = 10;
    Location& hq = PlaceHeadquarters(HQ, 40, 40, SIDE_JAPANESE, 1, 5);
    // The two bases play different parts: the cover and bombardment tests dock their ships at
    // STAGING, while the patrol tests dock theirs at SUPPLY and expect SUPPLY as the home base.
    hq.hqBase = STAGING;
    hq.hqPlanBase = SUPPLY;
    PlaceBase(HOME, 40, 30, SIDE_JAPANESE);
    PlaceBase(STAGING, 40, 40, SIDE_JAPANESE).hq = HQ;
    PlaceBase(SUPPLY, 40, 46, SIDE_JAPANESE).hq = HQ;
    PlaceBase(FRIENDLY, 40, 60, SIDE_JAPANESE).hq = HQ;
    PlaceBase(ENEMY, 40, 70, SIDE_ALLIED);
    PlaceBase(ALLIED_PORT, 140, 140, SIDE_ALLIED);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    DefineShipClass(FAST_CRUISER, SHIP_CA, 20, 33);
    DefineShipClass(SLOW_CRUISER, SHIP_CA, 15, 20);
    DefineShipClass(DESTROYER, SHIP_DD, 20, 35);
    DefineShipClass(TRANSPORT, SHIP_AP, 10, 14, 6000, 1000, 1000);
  }
  void TearDown() override {
    // Scripted draws, the cover target and the selected force are globals that outlive the fixture
    // object, so they are cleared to keep one test from steering the next.
    ClearScriptedDiceDraws();
    gCoverTarget = 0;
    gSelectedTaskForce = 0;
  }

  // Ships of the class docked at the base, numbered on from `first`.
  static void Dock(int16_t classId, int count, int16_t first, int16_t base) {
    // Ship numbers run on from `first`, so groups docked in one test must not overlap: two
    // cruisers from 1 take 1 and 2, and four destroyers from 3 take 3 to 6.
    for (int i = 0; i < count; ++i) AddShip(static_cast<int16_t>(first + i), classId, base);
  }
  // A task force of the side made of one new ship, at (x, y) on a mission.
  static int16_t Force(int16_t side, int16_t ship, int16_t classId, int16_t x, int16_t y, uint8_t mission) {
    // A force has to be formed at a base of its own side, so the ship is first put in port there
    // and the finished force is then moved to its hex.
    const int16_t creator = side == SIDE_JAPANESE ? STAGING : ALLIED_PORT;
    AddShip(ship, classId, creator);
    const int16_t tf = FormTaskForce(creator, {ship});
    Location& r = gLocations[tf];
    r.x = x;
    r.y = y;
    // Clears the tie to the port where it was formed, since the force now stands at (x, y).
    r.linkedLocation = 0;
    r.mission = mission;
    return tf;
  }
  // The task forces of the mission formed from the base's ships by the order.
  static int16_t FormedWithMission(uint8_t mission, int16_t notThis = 0) {
    // Gives the lowest-numbered match, or 0 when there is none. A test that has placed its own
    // force with the same mission must pass it as `notThis`, or that one may be taken for the
    // newly formed force.
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      const Location& r = gLocations[tf];
      if (tf != notThis && r.type == LOC_TYPE_TASK_FORCE && r.mission == mission) return tf;
    }
    return 0;
  }
  static void ExpectRoutedTo(int16_t tf, int16_t place) {
    // The route's end is kept in startX and startY, so an order has to set these as well as the
    // destination.
    EXPECT_EQ(gLocations[tf].startX, gLocations[place].x);
    EXPECT_EQ(gLocations[tf].startY, gLocations[place].y);
  }
  static std::string TfNumber(int16_t tf) { return std::to_string(TaskForceNumber(tf)); }
};

TEST_F(CombatTaskForceOrdersTest, ACoverForceSailsWithATransportBoundForAnEnemyBase) {
  const int16_t transport = Force(SIDE_JAPANESE, 50, TRANSPORT, 40, 50, TF_MISSION_TRANSPORT);
  gLocations[transport].destination = ENEMY;
  Dock(FAST_CRUISER, 2, 1, STAGING);
  NoticeRecorder notices;

  AssignCombatCover(HQ, transport);

  const int16_t tf = FormedWithMission(TF_MISSION_SURFACE_COMBAT);
  ASSERT_NE(tf, 0);
  const Location& t = gLocations[tf];
  EXPECT_EQ(t.destination, ENEMY);
  ExpectRoutedTo(tf, ENEMY);
  EXPECT_EQ(t.homeBase, STAGING);
  EXPECT_EQ(t.disbandBase, STAGING);
  EXPECT_EQ(t.aiAssignment, HQ);
  EXPECT_EQ(t.hq, HQ);
  EXPECT_EQ(t.computerControl, 1);
  EXPECT_EQ(t.retirement, 1);
  // The force goes right up to an enemy base; the next test shows the stand-off distance given for
  // a friendly one.
  EXPECT_EQ(t.routeTarget, 0);
  EXPECT_EQ(t.moveGroup, transport) << "it keeps with the transport";
  EXPECT_TRUE(notices.Has("Combat TF " + TfNumber(tf) + " is assigned to COVER Base 400 operation"));
}

TEST_F(CombatTaskForceOrdersTest, ACoverForceOffAFriendlyBaseMustBeFastAndIsSentOnlyWhereTheBaseIsThreatened) {
  struct Case {
    const char* what;
    int16_t cruiserClass;
    int32_t threat;
    bool patrolled;
    int16_t expectedPatrol;  // -1: no force left at sea
  };
  // The first row is the one that succeeds, and each later row changes a single condition of it,
  // so a failure points at the rule that broke.
  const Case cases[] = {
      {"fast", FAST_CRUISER, 5, false, 5},
      {"slow: dissolved at once", SLOW_CRUISER, 5, false, -1},
      {"no threat", FAST_CRUISER, 0, false, -1},
      {"already patrolled", FAST_CRUISER, 5, true, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t transport = Force(SIDE_JAPANESE, 50, TRANSPORT, 40, 50, TF_MISSION_TRANSPORT);
    gLocations[transport].destination = FRIENDLY;
    gLocations[FRIENDLY].recentAttacks = c.threat;
    int16_t patrol = 0;
    if (c.patrolled) {
      patrol = Force(SIDE_JAPANESE, 60, FAST_CRUISER, 40, 58, TF_MISSION_SURFACE_COMBAT);
      gLocations[patrol].destination = FRIENDLY;
      gLocations[patrol].retirement = 1;
      gLocations[patrol].routeTarget = 2;
    }
    Dock(c.cruiserClass, 2, 1, STAGING);

    AssignCombatCover(HQ, transport);

    // When no patrol was placed, `patrol` is 0, which matches no task force number and so excludes
    // nothing.
    const int16_t tf = FormedWithMission(TF_MISSION_SURFACE_COMBAT, patrol);
    if (c.expectedPatrol < 0) {
      EXPECT_EQ(tf, 0) << c.what;
      // The ships must be back in port, not merely without a task force, so that later orders can
      // use them.
      EXPECT_EQ(gShips[1].baseId, STAGING) << c.what;
      continue;
    }
    ASSERT_NE(tf, 0) << c.what;
    EXPECT_EQ(gLocations[tf].destination, FRIENDLY);
    EXPECT_EQ(gLocations[tf].routeTarget, c.expectedPatrol);
  }
}

TEST_F(CombatTaskForceOrdersTest, TheCheapestReadySurfaceForceIsDivertedAsABombardmentForce) {
  const int16_t target = 303;
  PlaceBase(target, 40, 80, SIDE_ALLIED);
  // Each force really holds one ship; the counts are overwritten to give the make-up that the
  // choice looks at. All of them start with STAGING as destination, so a changed destination shows
  // which one was picked.
  auto combat = [](int16_t ship, int16_t y, int16_t heavy, int16_t destroyers, int16_t ships) {
    const int16_t tf = Force(SIDE_JAPANESE, ship, FAST_CRUISER, 40, y, TF_MISSION_SURFACE_COMBAT);
    Location& r = gLocations[tf];
    r.heavyShips = heavy;
    r.destroyers = destroyers;
    r.shipCount = ships;
    r.destination = STAGING;
    r.homeBase = STAGING;
    r.tfEndurance = 6000;
    return tf;
  };
  // The target is at y = 80. Three of the others are nearer, at 5, 4 and 8 hexes, so they must be
  // ruled out by fuel, strength and arrival before cost is compared.
  const int16_t chosen = combat(10, 70, 2, 4, 6);    // 10 hexes: cost 50
  const int16_t thirsty = combat(11, 75, 2, 4, 6);   // nearer, but must refuel
  gLocations[thirsty].needsFuel = 1;
  const int16_t small = combat(12, 76, 1, 2, 3);     // too few heavy ships and destroyers
  const int16_t far = combat(13, 60, 0, 4, 4);       // 20 hexes: cost 400
  const int16_t resting = combat(14, 60, 2, 4, 6);   // at a friendly base with no transport
  gLocations[resting].destination = FRIENDLY;
  // HOME differs from the STAGING destination of the other forces, so being released can be told
  // apart from being left alone.
  gLocations[resting].homeBase = HOME;
  gLocations[resting].hasOrderedDestination = 1;
  const int16_t arriving = combat(15, 72, 2, 4, 6);  // 8 hexes, but not yet on the map
  gLocations[arriving].arrivalTurn = 5;
  NoticeRecorder notices;

  DivertSurfaceCombatTaskForce(HQ, target);

  // The diverted force stays selected after the call, unlike in the bombardment test, where the
  // selection is expected to be 0 again.
  EXPECT_EQ(gSelectedTaskForce, chosen);
  const Location& w = gLocations[chosen];
  EXPECT_EQ(w.mission, TF_MISSION_BOMBARDMENT);
  EXPECT_EQ(w.destination, target);
  EXPECT_EQ(w.orderedDestination, target);
  ExpectRoutedTo(chosen, target);
  EXPECT_EQ(w.homeBase, STAGING);
  EXPECT_EQ(w.disbandBase, STAGING);
  EXPECT_EQ(w.hasOrderedDestination, 1);
  EXPECT_EQ(w.retirement, 1);
  EXPECT_TRUE(notices.Has("Surface Combat TF " + TfNumber(chosen) + " is diverted to Base 303"));
  for (int16_t other : {thirsty, small, far, arriving}) EXPECT_EQ(gLocations[other].destination, STAGING);
  EXPECT_EQ(gLocations[resting].destination, HOME) << "released to its home base";
  EXPECT_EQ(gLocations[resting].hasOrderedDestination, 0);
}

TEST_F(CombatTaskForceOrdersTest, ALargerForceFartherOffCoversATransportWhenItHasTheFuel) {
  // The larger force wins with 6000 and loses to the smaller, nearer one with 2000, which shows
  // that fuel is a condition to be met before size counts.
  for (int32_t bigEndurance : {6000, 2000}) {
    SetUp();
    const int16_t transport = Force(SIDE_JAPANESE, 50, TRANSPORT, 40, 60, TF_MISSION_TRANSPORT);
    gLocations[transport].destination = ENEMY;
    const int16_t small = Force(SIDE_JAPANESE, 10, FAST_CRUISER, 40, 55, TF_MISSION_SURFACE_COMBAT);
    const int16_t big = Force(SIDE_JAPANESE, 11, FAST_CRUISER, 40, 50, TF_MISSION_SURFACE_COMBAT);
    gLocations[small].shipCount = 1;
    gLocations[small].tfEndurance = 6000;
    gLocations[big].shipCount = 8;
    // From y = 50 it is 20 hexes to ENEMY at 70 and 30 more back to STAGING at 40, and 50 hexes at
    // 60 each make 3000.
    gLocations[big].tfEndurance = bigEndurance;  // the trip is 50 hexes: 3000 needed
    const int16_t arriving = Force(SIDE_JAPANESE, 12, FAST_CRUISER, 40, 59, TF_MISSION_SURFACE_COMBAT);
    gLocations[arriving].shipCount = 8;
    gLocations[arriving].tfEndurance = 6000;
    gLocations[arriving].arrivalTurn = 5;  // nearest of all, but not yet on the map
    // Both forces that are passed over must keep the destination they had, so it is saved before
    // the order is given.
    const int16_t before = gLocations[small].destination;
    NoticeRecorder notices;

    DivertSurfaceCombatToCover(HQ, transport, ENEMY);

    const int16_t winner = bigEndurance >= 3000 ? big : small;
    const Location& w = gLocations[winner];
    EXPECT_EQ(w.destination, ENEMY) << bigEndurance;
    ExpectRoutedTo(winner, ENEMY);
    EXPECT_EQ(w.homeBase, STAGING);
    EXPECT_EQ(w.hasOrderedDestination, 1);
    EXPECT_EQ(w.moveGroup, transport);
    EXPECT_EQ(gLocations[winner == big ? small : big].destination, before) << bigEndurance;
    EXPECT_EQ(gLocations[arriving].destination, before) << bigEndurance;
    EXPECT_TRUE(notices.Has("Surface Combat TF " + TfNumber(winner) + " is diverted to cover TF " +
                            TfNumber(transport)));
  }
}

TEST_F(CombatTaskForceOrdersTest, BombardmentsWaitForTurnSevenAndReachTwelveRouteHexesAtMost) {
  struct Case {
    int16_t turn;
    int16_t targetY;  // the target at (40, targetY), the staging base at (40, 40)
    bool sent;
  };
  // The first case is only 10 hexes away, so the turn alone stops it. The other two, at 13 and 12
  // hexes on turn 7, show that 12 is still within reach.
  for (const Case& c : {Case{6, 50, false}, Case{7, 53, false}, Case{7, 52, true}}) {
    SetUp();
    gCampaignState.turn = c.turn;
    // Places ENEMY again at the distance of the case, replacing the position from SetUp.
    PlaceBase(ENEMY, 40, c.targetY, SIDE_ALLIED).guns = 5;
    Dock(FAST_CRUISER, 2, 1, STAGING);
    Dock(DESTROYER, 4, 3, STAGING);
    NoticeRecorder notices;

    OrderBombardment(HQ, ENEMY);

    const int16_t tf = FormedWithMission(TF_MISSION_BOMBARDMENT);
    EXPECT_EQ(tf != 0, c.sent) << "turn " << c.turn << ", " << c.targetY - 40 << " hexes";
    if (tf == 0) continue;
    const Location& t = gLocations[tf];
    EXPECT_EQ(t.destination, ENEMY);
    ExpectRoutedTo(tf, ENEMY);
    EXPECT_EQ(t.homeBase, STAGING);
    EXPECT_EQ(t.aiAssignment, tf) << "an independent strike";
    EXPECT_EQ(t.retirement, 1);
    EXPECT_TRUE(notices.Has("TF " + TfNumber(tf) + " is assigned to BOMBARD Base 400"));
    EXPECT_EQ(gSelectedTaskForce, 0);
  }
}

TEST_F(CombatTaskForceOrdersTest, APatrolStandsOffByItsSpeedAndSaysSoOnlyWhenItStandsOff) {
  struct Case {
    int16_t cruiserClass;
    bool hqTarget;   // off the headquarters' own target a draw decides whether it stands off
    int32_t draw;
    int16_t expectedPatrol;
    const char* line;
  };
  // A faster force stands farther off: 4 hexes for speed class 6 and 2 for class 4. The miles in
  // the notice fit 30 for each hex plus one more: 5 x 30 = 150 and 3 x 30 = 90. For the
  // headquarters' own target, a draw of 49 still stands off and 50 does not.
  const Case cases[] = {
      {FAST_CRUISER, false, 0, 4, "will patrol 150 miles off of Base 302"},
      {SLOW_CRUISER, false, 0, 2, "will patrol 90 miles off of Base 302"},
      {FAST_CRUISER, true, 49, 4, "will patrol 150 miles off of Base 302"},
      {FAST_CRUISER, true, 50, 0, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    Dock(c.cruiserClass, 2, 1, SUPPLY);
    if (c.hqTarget) {
      gLocations[HQ].target = FRIENDLY;
      // The formation may draw too: every draw gives the same value.
      ScriptDiceDraws({c.draw, c.draw, c.draw, c.draw, c.draw, c.draw, c.draw, c.draw, c.draw, c.draw});
    }
    NoticeRecorder notices;

    OrderPatrol(HQ, FRIENDLY);

    const int16_t tf = FormedWithMission(TF_MISSION_SURFACE_COMBAT);
    ASSERT_NE(tf, 0) << c.cruiserClass;
    const Location& t = gLocations[tf];
    EXPECT_EQ(t.destination, FRIENDLY);
    ExpectRoutedTo(tf, FRIENDLY);
    EXPECT_EQ(t.homeBase, SUPPLY);
    EXPECT_EQ(t.retirement, 1);
    EXPECT_EQ(t.routeTarget, c.expectedPatrol) << c.cruiserClass << " " << c.draw;
    // Checks both ways: the notice must appear when a line is expected and must be missing when
    // the patrol goes right up to the base.
    EXPECT_EQ(notices.Has("will patrol"), c.line != nullptr) << c.cruiserClass << " " << c.draw;
    if (c.line) {
      EXPECT_TRUE(notices.Has("TF " + TfNumber(tf) + " " + c.line));
    }
    ClearScriptedDiceDraws();
  }
}

TEST_F(CombatTaskForceOrdersTest, ALandingIsCounteredOnlyWhenNearAndNotUnderEnemyAirCover) {
  struct Case {
    int16_t landingY;   // the landing at (40, landingY), the staging base at (40, 40)
    int16_t airBalance; // our air balance over the landing base
    bool countered;
  };
  // The rows sit on either side of each limit: 12 hexes is near enough and 13 is not, while an air
  // balance of -49 still allows the attack and -50 forbids it.
  for (const Case& c : {Case{52, 0, true}, Case{53, 0, false}, Case{52, -50, false}, Case{52, -49, true}}) {
    SetUp();
    PlaceBase(FRIENDLY, 40, c.landingY, SIDE_JAPANESE).airBalance = c.airBalance;
    const int16_t landing = Force(SIDE_ALLIED, 3000, TRANSPORT, 40, c.landingY, TF_MISSION_TRANSPORT);
    // The unload order is what makes this transport force a landing in progress; its position on
    // the base's hex alone does not say so.
    gLocations[landing].carrier = LOAD_ORDER_UNLOAD;
    Dock(FAST_CRUISER, 2, 1, STAGING);
    Dock(DESTROYER, 4, 3, STAGING);
    NoticeRecorder notices;

    CounterEnemyLanding(HQ);

    const int16_t tf = FormedWithMission(TF_MISSION_BOMBARDMENT);
    EXPECT_EQ(tf != 0, c.countered) << c.landingY << " " << c.airBalance;
    if (tf == 0) continue;
    const Location& t = gLocations[tf];
    EXPECT_EQ(t.destination, FRIENDLY);
    EXPECT_EQ(t.aiAssignment, tf);
    // The other bombardment orders tested here set retirement to 1; the counter-landing force is
    // expected to have 0.
    EXPECT_EQ(t.retirement, 0);
    EXPECT_TRUE(notices.Has("Bombardment TF " + TfNumber(tf) + " is sent to counter enemy landing"));
  }
}

TEST_F(CombatTaskForceOrdersTest, APatrolGoesOffTheBaseAnEnemyForceIsAboutToReach) {
  struct Case {
    const char* what;
    int16_t routeEndX;  // the enemy force's route ends at (routeEndX, 60): FRIENDLY at 40
    int16_t enemyX, enemyY;
    int32_t draw;       // the draw against the base's size, 2
    bool hqTarget;      // FRIENDLY is the headquarters' own target
    bool patrolled;
  };
  // The base's size is 2, so a draw of 1 means a hit, while 2 and 3 do not. The third row is
  // patrolled in spite of its draw because the base is the headquarters' target. The enemy is 4
  // hexes from the route's end in the first three rows and 7 in the fourth.
  const Case cases[] = {
      {"the draw says it will be hit", 40, 40, 64, 1, false, true},
      {"the draw says it will not", 40, 40, 64, 2, false, false},
      {"the draw says not, but it is the headquarters' target", 40, 40, 64, 3, true, true},
      {"the enemy is still far off", 40, 40, 67, 1, false, false},
      {"the route ends by the map's edge", 15, 15, 62, 1, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[HQ].hq = HQ;  // the top of its own chain of command
    // The enemy's route ends at a hex, not at a named base, so the hex grid must lead from (40,
    // 60) to FRIENDLY.
    gHexBaseId[HexGridIndex(40, 60)] = FRIENDLY;
    gLocations[FRIENDLY].airfieldTarget = 2;
    if (c.hqTarget) gLocations[HQ].target = FRIENDLY;
    const int16_t enemy = Force(SIDE_ALLIED, 3000, FAST_CRUISER, c.enemyX, c.enemyY, TF_MISSION_SURFACE_COMBAT);
    gLocations[enemy].startX = c.routeEndX;
    gLocations[enemy].startY = 60;
    // The edge case gets a base of the same size and command at its route end, with the enemy just
    // 2 hexes away and a draw that says hit, so the position near the edge is what rules it out.
    if (c.routeEndX != 40) {
      Location& edge = PlaceBase(303, c.routeEndX, 60, SIDE_JAPANESE);
      edge.hq = HQ;
      edge.airfieldTarget = 2;
      gHexBaseId[HexGridIndex(c.routeEndX, 60)] = 303;
    }
    Dock(FAST_CRUISER, 2, 1, SUPPLY);
    // The same value is repeated so that the result does not depend on how many draws are taken
    // before the one that matters.
    ScriptDiceDraws({c.draw, c.draw, c.draw, c.draw, c.draw, c.draw, c.draw, c.draw});

    OrderPatrolNearTarget(HQ);

    // The enemy force has the same mission, so it must be left out of the search or it would pass
    // for the patrol.
    const int16_t tf = FormedWithMission(TF_MISSION_SURFACE_COMBAT, enemy);
    EXPECT_EQ(tf != 0, c.patrolled) << c.what;
    if (tf != 0) {
      EXPECT_EQ(gLocations[tf].destination, FRIENDLY) << c.what;
      ExpectRoutedTo(tf, FRIENDLY);
    }
    ClearScriptedDiceDraws();
  }
}

}  // namespace
