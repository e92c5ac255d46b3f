/*
 * Exercises the routine air work of one computer-run headquarters: patrol levels, long-range
 * cover, withdrawal of worn groups, supply flights and night missions. The tests place groups in
 * the global air group table, call one step or the whole driver, and read the orders back from the
 * groups. A searchPercent up to 100 is the share of a group on patrol, while 101 marks cover flown
 * over the row named in target, whose pulseCount sums the planes sent. Scripted dice are used up
 * in the order the code draws them, so reordering draws inside a step upsets the tests that script
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ai/operations/routine_air_operations.h"
#include "ai/planning/planning_services.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/task_force_missions.h"
#include "world/task_force_route_cache.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t OTHER_HQ = 21;
constexpr int16_t HOME = 300;   // the HQ's staging base at (50, 50)
constexpr int16_t ENEMY = 301;  // an Allied base two hexes east
// These are rows of the aircraft type table, not kinds; SetUp ties each to its kind and range.
// Several tests depend on the ranges, such as 30 for the level bomber.
constexpr int16_t FIGHTER = 10;
constexpr int16_t FLOAT_FIGHTER = 11;
constexpr int16_t DIVE_BOMBER = 12;
constexpr int16_t LEVEL_BOMBER = 13;
constexpr int16_t TRANSPORT = 14;
constexpr int16_t NIGHT_FIGHTER = 15;

// Puts one headquarters and its staging base in the same hex, with an enemy base two hexes away. A
// second headquarters exists so that a base can be handed to someone else.
class RoutineAirOperationsTest : public AirWorldTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, as the rows placed below build on the world it prepares.
    AirWorldTest::SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    // Each headquarters is its own superior, and HOME carries the same hq value, which makes it
    // one of the bases whose groups HQ may order about.
    PlaceHeadquarters(HQ, 50, 50, 0, 1, 5).hq = HQ;
    PlaceHeadquarters(OTHER_HQ, 40, 40, 0, 1, 5).hq = OTHER_HQ;
    gLocations[HQ].hqBase = HOME;
    PlaceBase(HOME, 50, 50, 0).hq = HQ;
    PlaceBase(ENEMY, 52, 50, 1);
    Type(FIGHTER, KIND_FIGHTER, 40);
    Type(FLOAT_FIGHTER, KIND_FLOAT_FIGHTER, 40);
    Type(DIVE_BOMBER, KIND_DIVE_BOMBER, 20);
    Type(LEVEL_BOMBER, KIND_LEVEL_BOMBER, 30);
    Type(TRANSPORT, KIND_TRANSPORT, 20);
    Type(NIGHT_FIGHTER, KIND_NIGHT_FIGHTER, 20);
  }
  // The dice script and the two computer settings are globals, so they are put back for whichever
  // test runs next.
  void TearDown() override {
    ClearScriptedDiceDraws();
    gComputerSide = AI_PLAYS_NONE;
    gActiveAiModule = 0;
  }

  // All types share one name, so a notice reads "20 x Zero" whatever type is flying.
  static void Type(int16_t id, uint8_t kind, int16_t range) {
    AircraftTypeFields fields;
    fields.name = "Zero";
    fields.kind = kind;
    fields.range = range;
    PlaceAircraftType(id, fields);
  }

  // A group of the HQ of at most 12 planes.
  static AirGroup& Group(int16_t id, int16_t type, int16_t place, uint8_t ready, uint8_t patrol = 0) {
    // The ready count and patrol share are written straight to the table after the group is
    // placed. Ready counts may exceed the maximum of 12, and tests use up to 250 to get strong
    // cover from few groups. Calling this again with the same id rewrites the slot, and references
    // taken earlier still point to it.
    AirGroupFields fields;
    fields.side = 0;
    fields.aircraftType = static_cast<uint8_t>(type);
    fields.location = place;
    fields.nationality = NATIONALITY_IJ_NAVY;
    fields.maxPlanesOverride = 12;
    PlaceAirGroup(id, fields);
    AirGroup& group = gAirGroups[id];
    group.hq = HQ;
    group.readyCount = ready;
    group.searchPercent = patrol;
    return group;
  }
};

// Compares the whole list, so a missing, extra or reordered step fails. The row in each notice is
// 300, the staging base, not the headquarters' own 20.
TEST_F(RoutineAirOperationsTest, TheDriverAnnouncesEveryStepOnTheStagingBaseRow) {
  NoticeRecorder notices;
  RunRoutineAirOperations(HQ);
  const std::vector<std::string> expected = {
      "event 300 9: ROUTINE AIR OPERATIONS",         "event 300 9: checking base aircraft ratios",
      "event 300 9: setting CAP levels",             "event 300 9: setting routine CAP missions",
      "event 300 9: setting CAP over objective",     "event 300 9: disbanding depleted air units",
      "event 300 9: withdrawing depleted air units", "event 300 9: planning major raids",
      "event 300 9: assigning bombers to transport duty", "event 300 9: assigning night missions",
      "event 300 9: ROUTINE AIR OPERATIONS COMPLETE"};
  EXPECT_EQ(notices.Notices(), expected);

  // Neither 0 nor a base id is a headquarters, so the driver must return before it announces
  // anything.
  NoticeRecorder none;
  RunRoutineAirOperations(0);
  RunRoutineAirOperations(HOME);
  EXPECT_TRUE(none.Notices().empty());
}

TEST_F(RoutineAirOperationsTest, LocalCapCountsOnlyPatrollingArrivedFightersOfTheSideInTheHex) {
  PlaceBase(302, 60, 60, 0);
  Group(1, FIGHTER, HOME, 30, 50);         // 15
  Group(2, FLOAT_FIGHTER, HOME, 10, 99);   // 9 (9.9 rounded down)
  Group(3, FIGHTER, HOME, 40, 100);        // patrolling at 100: not counted
  Group(4, FIGHTER, HOME, 40, 101);        // long-range CAP elsewhere
  Group(5, FIGHTER, HOME, 40, 50).arrivalTurn = 1;
  Group(6, DIVE_BOMBER, HOME, 40, 50);
  Group(7, FIGHTER, HOME, 40, 50).side = 1;
  Group(8, FIGHTER, 302, 40, 50);          // another hex
  // The argument is a group, whose hex and side select what is counted: 15 + 9 = 24 for group 1.
  // Group 8 stands alone in its hex and yields 40 x 50 % = 20.
  EXPECT_EQ(LocalCapStrength(1), 24);
  EXPECT_EQ(LocalCapStrength(8), 20);
  // Zero and MAX_AIR_GROUPS lie just outside the usable ids and must give 0.
  EXPECT_EQ(LocalCapStrength(0), 0);
  EXPECT_EQ(LocalCapStrength(MAX_AIR_GROUPS), 0);
}

TEST_F(RoutineAirOperationsTest, LocalCapHoldsAtItsLargestCountInsteadOfWrappingNegative) {
  // 140 groups of 250 planes at 99 % put 34,580 planes on CAP, past the 16-bit count.
  for (int16_t id = 1; id <= 140; ++id) Group(id, FIGHTER, HOME, 250, 99);
  // Each group rounds down to 247 planes, and 140 x 247 = 34,580 exceeds 32,767; a plain 16-bit
  // sum would come out negative and make the strongest cover look like none.
  EXPECT_EQ(LocalCapStrength(1), INT16_MAX);
}

// The group under test is also the base's whole cover, so ready and patrol set the strength: 200
// at 50 % is 100 planes, 120 gives 60 and 80 gives 40. The first, second and fourth cases keep 100
// planes and vary only the surroundings, which moves the level from 25 to 50 or 75.
TEST_F(RoutineAirOperationsTest, PatrolLevelsFollowTheCapOverTheBase) {
  struct Case {
    const char* what;
    int16_t type;
    uint8_t ready;
    uint8_t patrol;
    int16_t ships;
    int16_t balance;
    int32_t attacks;
    uint8_t expected;
  };
  const Case cases[] = {
      {"strong cover over a quiet base", FIGHTER, 200, 50, 0, 100, 0, 25},
      {"strong cover over an attacked base", FIGHTER, 200, 50, 0, 100, 10, 50},
      {"fair cover, crowded harbour, air balance lost", FIGHTER, 120, 50, 12, 40, 0, 65},
      {"strong cover, crowded harbour, air balance lost", FIGHTER, 200, 50, 12, 40, 0, 75},
      {"weak cover", FIGHTER, 80, 50, 0, 100, 0, 55},
      {"float fighters always patrol", FLOAT_FIGHTER, 80, 50, 0, 100, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location& home = gLocations[HOME];
    home.shipCount = c.ships;
    home.airBalance = c.balance;
    home.recentAttacks = c.attacks;
    AirGroup& group = Group(1, c.type, HOME, c.ready, c.patrol);
    // A target is planted so that the 0 expected below shows the group being called back to its
    // own base.
    group.target = ENEMY;
    SetCapLevels(HQ);
    EXPECT_EQ(group.searchPercent, c.expected);
    EXPECT_EQ(group.target, 0);
  }
}

TEST_F(RoutineAirOperationsTest, DrawsStandFightersDownInTheRearAndPutSmallGroupsUp) {
  gLocations[HOME].rearDepth = 7;
  AirGroup& rear = Group(1, FIGHTER, HOME, 80, 50);
  // The draw of 3 beats the 0 attacks, and with a rear depth of 7 the fighters stand down
  // completely.
  ScriptDiceDraws({3});  // above the base's attacks (0)
  SetCapLevels(HQ);
  EXPECT_EQ(rear.searchPercent, 0);

  AirGroup& small = Group(1, FIGHTER, HOME, 80, 50);
  // A maximum of 8 in place of the usual 12 makes this a small group.
  small.maxPlanesOverride = 8;
  ScriptDiceDraws({24});
  SetCapLevels(HQ);
  EXPECT_EQ(small.searchPercent, 100);
  // The first call raised the patrol to 100. Going back to 50 restores the 40 planes of cover, so
  // that the draw is all that differs: 24 puts the group up, 25 leaves the 55 of weak cover.
  small.searchPercent = 50;
  ScriptDiceDraws({25});
  SetCapLevels(HQ);
  EXPECT_EQ(small.searchPercent, 55);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

// The group itself belongs to HQ, as the helper sets it; the base's owner is what keeps its orders
// untouched.
TEST_F(RoutineAirOperationsTest, GroupsAtAnotherHeadquartersBaseKeepTheirOrders) {
  PlaceBase(302, 60, 60, 0).hq = OTHER_HQ;
  AirGroup& group = Group(1, FIGHTER, 302, 80, 40);
  group.target = ENEMY;
  SetCapLevels(HQ);
  EXPECT_EQ(group.searchPercent, 40);
  EXPECT_EQ(group.target, ENEMY);
}

TEST_F(RoutineAirOperationsTest, LongRangeCapOverTheOperationSpendsTheSourceAndSkipsRoutineCap) {
  gComputerSide = AI_PLAYS_BOTH;
  constexpr int16_t OPERATION = 7005;
  gLocations[HQ].operationTaskForce = OPERATION;
  TaskForceRoute* route = FindTaskForceRoute(OPERATION);
  // Both entries hold the same hex, three east of HOME, so the force counts as staying there.
  route->pointCount = 1;
  route->points[0] = {53, 50};
  route->points[1] = {53, 50};
  // Supplies 80 planes of cover at home, which frees the two idle groups. It is cut to 50 and kept
  // at the base itself.
  AirGroup& cover = Group(1, FIGHTER, HOME, 100, 80);
  AirGroup& first = Group(2, FIGHTER, HOME, 20);
  AirGroup& second = Group(3, FIGHTER, HOME, 5);
  NoticeRecorder notices;
  SetCapLevels(HQ);
  EXPECT_EQ(cover.searchPercent, 50);
  EXPECT_EQ(cover.target, 0);
  for (const AirGroup* sent : {&first, &second}) {
    EXPECT_EQ(sent->searchPercent, 101);
    EXPECT_EQ(sent->target, OPERATION);
  }
  // The sum of both groups sent, 20 + 5.
  EXPECT_EQ(gLocations[OPERATION].pulseCount, 25);
  EXPECT_TRUE(notices.Has("event 7005 0: 20 x Zero flying CAP over TF 5"));
  // Once cover flies over the operation, the routine and objective steps are not even announced.
  EXPECT_FALSE(notices.Has("setting routine CAP missions"));
  EXPECT_FALSE(notices.Has("setting CAP over objective"));
}

// Ten ships ask for 20 planes. Groups are sent in id order: 10, then 18, still short, then 23,
// which is enough, so the last group of 4 stays. With no attacks at the destination the scan is
// not repeated and one group goes.
TEST_F(RoutineAirOperationsTest, ForcesUnderAirThreatGetFreeFightersUntilTwiceTheirShipsAreCovered) {
  constexpr int16_t FORCE = 7005;
  struct Case {
    const char* what;
    int32_t threatAtDestination;
    std::vector<bool> sent;  // groups 2 to 5
  };
  const Case cases[] = {
      {"attacks at the destination: scans go on until twice the ships are covered", 1, {true, true, true, false}},
      {"a quiet destination: one scan", 0, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location& force = gLocations[FORCE];
    force.side = 0;
    force.type = LOC_TYPE_TASK_FORCE;
    force.hq = HQ;
    force.x = 53;
    force.y = 50;
    force.destination = HOME;
    force.planeCount = 5;  // worth 5 as a target: the scripted draw of 0 is below it
    // The loop does not rebuild the world, so planes counted in the first case would otherwise be
    // taken as cover already sent in the second.
    force.pulseCount = 0;
    force.shipCount = 10;
    TaskForceRoute* route = FindTaskForceRoute(FORCE);
    route->pointCount = 1;
    route->points[0] = {53, 50};
    route->points[1] = {53, 50};
    gLocations[HOME].recentAttacks = c.threatAtDestination;
    Group(1, FIGHTER, HOME, 60, 60);  // the base's own cover: 36 planes
    Group(9, DIVE_BOMBER, ENEMY, 20).side = 1;  // enemy bombers a hex from the force
    const uint8_t ready[] = {10, 8, 5, 4};
    for (int16_t id = 2; id <= 5; ++id) Group(id, FIGHTER, HOME, ready[id - 2]);
    ScriptDiceDraws({0});
    SetRoutineCapOverTaskForces(HQ);
    for (int16_t id = 2; id <= 5; ++id) {
      SCOPED_TRACE(id);
      EXPECT_EQ(gAirGroups[id].target, c.sent[id - 2] ? FORCE : 0);
      EXPECT_EQ(gAirGroups[id].searchPercent, c.sent[id - 2] ? 101 : 0);
    }
  }
}

TEST_F(RoutineAirOperationsTest, CapOverTheObjectiveTakesUpToThreeFreeGroupsWithCoverToSpare) {
  gComputerSide = AI_PLAYS_BOTH;
  gLocations[HQ].target = ENEMY;
  PlaceGroundUnit(900, 52, 50, 0);  // our troops fight there
  Group(1, FIGHTER, HOME, 60, 60);  // the cover over the base: too many planes to go
  AirGroup& busy = Group(2, FIGHTER, HOME, 10);
  // A group that already has a target is not free; the value 400 must survive the call.
  busy.target = 400;
  std::vector<AirGroup*> free;
  for (int16_t id = 3; id <= 6; ++id) free.push_back(&Group(id, FIGHTER, HOME, 10));
  NoticeRecorder notices;
  SetCapOverObjective(HQ);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(free[i]->target, ENEMY);
    EXPECT_EQ(free[i]->searchPercent, 101);
  }
  // The fourth free group stays at home, which shows the limit of three, and three groups of 10
  // make the 30 counted on the objective.
  EXPECT_EQ(free[3]->target, 0);
  EXPECT_EQ(busy.target, 400);
  EXPECT_EQ(gLocations[ENEMY].pulseCount, 30);
  EXPECT_TRUE(notices.Has("event 301 0: 10 x Zero flying CAP over Base 301"));
}

TEST_F(RoutineAirOperationsTest, NoCapOverAnObjectiveThatNeedsNone) {
  struct Case {
    const char* what;
    int16_t objective;
    int16_t side;
    bool ourTroops;
  };
  const Case cases[] = {
      {"no objective", 0, 1, false},
      {"our own base with a working airfield", ENEMY, 0, false},
      {"an enemy base without our troops", ENEMY, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gLocations[HQ].target = c.objective;
    gLocations[ENEMY].side = c.side;
    // Cover and spare group match those of the previous test, where such a group was sent, so only
    // the objective can explain why this one stays.
    Group(1, FIGHTER, HOME, 60, 60);
    AirGroup& group = Group(3, FIGHTER, HOME, 10);
    SetCapOverObjective(HQ);
    EXPECT_EQ(group.target, 0);
    EXPECT_EQ(group.searchPercent, 0);
  }
}

TEST_F(RoutineAirOperationsTest, OneEmptyGroupIsRebuiltPerCall) {
  gComputerSide = AI_PLAYS_BOTH;
  AirGroup& first = Group(1, FIGHTER, HOME, 0);
  AirGroup& second = Group(2, FIGHTER, HOME, 0);
  NoticeRecorder notices;
  // Both groups qualify with no planes, yet the call handles the first and stops. That group loses
  // its location and gets an arrival turn; the second keeps its place for a later call.
  WithdrawDepletedAirGroups(HQ);
  EXPECT_EQ(first.arrivalTurn, 30);
  EXPECT_EQ(first.locationId, 0);
  EXPECT_EQ(second.arrivalTurn, 0);
  EXPECT_EQ(second.locationId, HOME);
  EXPECT_TRUE(notices.Has("event 300 0: VF-2 is withdrawn for REBUILDING"));
}

TEST_F(RoutineAirOperationsTest, AWeakGroupHopsToAFriendlyBaseOnTheWayToItsRearBase) {
  constexpr int16_t REAR = 342;  // the naval air arm's rear base
  constexpr int16_t HALFWAY = 310;
  PlaceBase(REAR, 50, 70, 0).hq = HQ;
  // Lies 8 hexes along the 20-hex way to the rear base. It is given aviation support and supply so
  // that it can take the group in.
  Location& halfway = PlaceBase(HALFWAY, 50, 58, 0);
  halfway.hq = HQ;
  halfway.aviationSupportTotal = 10;
  halfway.supply = 100;
  // The transfer recounts every group from its planes, so each gets real ones.
  AirGroup& weak = Group(1, FIGHTER, HOME, 2);  // 2 of 12: below the sixth
  AirGroup& sound = Group(2, FIGHTER, HOME, 3);
  AirGroup& stateless = Group(3, FIGHTER, HOME, 1);
  // With a single plane this group is weaker than the one that leaves, so only the missing rear
  // base can keep it at HOME.
  stateless.nationality = 3;  // no rear base for it
  for (int16_t id = 1; id <= 3; ++id) {
    for (int plane = 0; plane < gAirGroups[id].readyCount; ++plane) AddGroupPlane(id);
  }
  WithdrawDepletedAirGroups(HQ);
  EXPECT_EQ(weak.locationId, HALFWAY);
  EXPECT_EQ(sound.locationId, HOME);
  EXPECT_EQ(stateless.locationId, HOME);
  EXPECT_EQ(stateless.transferTarget, 0);
}

// The forward air base wins over the other candidates, and a run already under way is redirected
// to it. The transport with 2 ready and 5 damaged planes is put to training instead, while a
// bomber with a combat mission is left alone.
TEST_F(RoutineAirOperationsTest, TransportsAtTheSupplyBaseFlySuppliesForward) {
  constexpr int16_t EXPAND = 302;
  constexpr int16_t FORWARD = 303;
  constexpr int16_t FAR = 304;
  Location& command = gLocations[HQ];
  command.hqPlanBase = HOME;
  command.hqObjective = EXPAND;
  command.forwardAirBase = FORWARD;
  gLocations[HOME].supply = 5000;
  gLocations[HOME].suppliesRequired = 100;
  PlaceBase(EXPAND, 56, 50, 0).suppliesRequired = 100;
  PlaceBase(FORWARD, 54, 50, 0).suppliesRequired = 100;
  PlaceBase(FAR, 50, 70, 0).suppliesRequired = 100;
  AirGroup& idle = Group(1, TRANSPORT, HOME, 10);
  AirGroup& worn = Group(2, TRANSPORT, HOME, 2);
  worn.damagedCount = 5;
  worn.searchPercent = 30;
  // Starts on a supply run to a base 20 hexes off, so the new target shows that existing runs are
  // chosen afresh.
  AirGroup& longRun = Group(3, LEVEL_BOMBER, HOME, 10);
  longRun.mission = AIR_MISSION_SUPPLY_TRANSPORT;
  longRun.target = FAR;
  AirGroup& bomber = Group(4, LEVEL_BOMBER, HOME, 10);
  bomber.mission = AIR_MISSION_NAVAL_ATTACK;

  gComputerSide = AI_PLAYS_ALLIED;  // not the computer's HQ
  AssignAirSupplyRuns(HQ);
  EXPECT_EQ(idle.mission, 0);

  gComputerSide = AI_PLAYS_JAPANESE;
  AssignAirSupplyRuns(HQ);
  EXPECT_EQ(idle.mission, AIR_MISSION_SUPPLY_TRANSPORT);
  EXPECT_EQ(idle.target, FORWARD);
  EXPECT_EQ(worn.mission, AIR_MISSION_TRAINING);
  EXPECT_EQ(worn.searchPercent, 0);
  EXPECT_EQ(longRun.target, FORWARD);
  EXPECT_EQ(bomber.mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(bomber.target, 0);

  // A supplied destination needs no runs.
  idle.mission = 0;
  gLocations[FORWARD].supply = 500;
  AssignAirSupplyRuns(HQ);
  EXPECT_EQ(idle.mission, 0);
}

TEST_F(RoutineAirOperationsTest, BombersOfASafeHomeBaseFlySuppliesToTheLastNeedyBaseInReach) {
  gCampaignState.homeBase[0][0] = HOME;
  gLocations[HQ].hqPlanBase = HOME;  // no second source to draw for
  Location& home = gLocations[HOME];
  home.rearDepth = 20;
  home.supply = 10000;
  for (int16_t base : {302, 303}) PlaceBase(base, base - 247, 50, 0).suppliesRequired = 100;  // 5, 6 hexes
  // At 20 hexes it lies past 15, half the level bomber's range of 30.
  PlaceBase(304, 50, 70, 0).suppliesRequired = 100;  // beyond half the range
  AirGroup& flying = Group(1, LEVEL_BOMBER, HOME, 10);
  AirGroup& staying = Group(2, LEVEL_BOMBER, HOME, 10);
  staying.mission = AIR_MISSION_NAVAL_ATTACK;
  AirGroup& transport = Group(3, TRANSPORT, HOME, 10);
  // The first bomber goes (10 < 75): home needs nothing; 302 and 303 are short on
  // their draws, 304 too but out of reach. The second stays (75).
  ScriptDiceDraws({10, 0, 50, 60, 150, 75});
  AssignBombersToSupplyRuns(HQ);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(flying.mission, AIR_MISSION_SUPPLY_TRANSPORT);
  // Both 302 and 303 qualify; the later one in id order replaces the earlier, even though it is a
  // hex farther away.
  EXPECT_EQ(flying.target, 303);
  EXPECT_EQ(flying.searchPercent, 0);
  EXPECT_EQ(staying.mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(transport.mission, 0);

  // A base in the front line keeps its bombers.
  home.rearDepth = 6;
  // Cleared so that the 0 expected after the second call cannot be mistaken for the earlier order
  // being kept.
  flying.mission = 0;
  AssignBombersToSupplyRuns(HQ);
  EXPECT_EQ(flying.mission, 0);
}

// One base holds two bombers, two day fighters and a night fighter, and each pair may yield one
// night group. Some groups start with nightCapable set, so the test also sees stale marks being
// removed from those not chosen.
TEST_F(RoutineAirOperationsTest, NightMissionsRaidOncePerBaseAndPutUpOneNightCap) {
  AirGroup& raider = Group(1, LEVEL_BOMBER, HOME, 10);
  AirGroup& secondBomber = Group(2, LEVEL_BOMBER, HOME, 10);
  secondBomber.nightCapable = 1;
  secondBomber.mission = AIR_MISSION_PORT_ATTACK;
  AirGroup& nightCap = Group(3, FIGHTER, HOME, 5, 50);
  AirGroup& dayFighter = Group(4, FIGHTER, HOME, 5, 50);
  dayFighter.nightCapable = 1;
  AirGroup& nightFighter = Group(5, NIGHT_FIGHTER, HOME, 5);
  AirGroup& enemy = Group(6, LEVEL_BOMBER, ENEMY, 10);
  enemy.side = 1;
  enemy.nightCapable = 1;
  ScriptDiceDraws({19, 75, 10});  // night raid; naval attack; above the 5 fighters
  AssignNightMissions(HQ);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(raider.nightCapable, 1);
  EXPECT_EQ(raider.mission, AIR_MISSION_NAVAL_ATTACK);
  // Loses its old night mark because the first bomber has the raid, but its mission is kept.
  EXPECT_EQ(secondBomber.nightCapable, 0);
  EXPECT_EQ(secondBomber.mission, AIR_MISSION_PORT_ATTACK);
  EXPECT_EQ(nightCap.searchPercent, 100);
  EXPECT_EQ(nightCap.nightCapable, 1);
  EXPECT_EQ(dayFighter.searchPercent, 50);
  EXPECT_EQ(dayFighter.nightCapable, 0);
  // The night fighter does not compete with the day fighters for the single night patrol; it gets
  // its own share of 75.
  EXPECT_EQ(nightFighter.nightCapable, 1);
  EXPECT_EQ(nightFighter.searchPercent, 75);
  // The enemy group keeps its mark, since the step touches only the groups of its own
  // headquarters' base.
  EXPECT_EQ(enemy.nightCapable, 1);
}

TEST_F(RoutineAirOperationsTest, OnlyNightBombersInRangeThreatenABaseAtNight) {
  struct Case {
    const char* what;
    int16_t type;
    uint8_t night;
    uint8_t patrol;
    int16_t place;
    bool expected;
  };
  // Twenty hexes from HOME, past the 10 that make a third of the level bomber's range; ENEMY, at
  // two hexes, is well inside.
  PlaceBase(302, 70, 50, 1);
  const Case cases[] = {
      {"a night bomber two hexes off", LEVEL_BOMBER, 1, 0, ENEMY, true},
      {"one flying by day", LEVEL_BOMBER, 0, 0, ENEMY, false},
      {"one on patrol", LEVEL_BOMBER, 1, 100, ENEMY, false},
      {"a night fighter", NIGHT_FIGHTER, 1, 0, ENEMY, false},
      {"a night bomber beyond a third of its range", LEVEL_BOMBER, 1, 0, 302, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case rewrites group 1, so exactly one group can be the threat at any time.
    Group(1, c.type, c.place, 10, c.patrol).nightCapable = c.night;
    EXPECT_EQ(IsNightBomberInRange(HOME), c.expected);
  }
  EXPECT_FALSE(IsNightBomberInRange(0));
}

TEST_F(RoutineAirOperationsTest, OnlyDetectedEnemyCarrierForcesCountAsNearbyCarriers) {
  DefineShipClass(1, 1, 15, 30);
  AddShip(3001, 1, ENEMY);
  const int16_t force = FormTaskForce(ENEMY, {3001});
  TaskForceRoute* route = FindTaskForceRoute(force);
  route->pointCount = 1;
  // The route ends five hexes from HOME although the force was formed at a base two hexes away, so
  // the expected 5 shows that the distance is taken from the route.
  route->points[0] = {55, 50};
  route->points[1] = {55, 50};
  struct Case {
    const char* what;
    int16_t side;
    int16_t planes;
    uint8_t detection;
    int16_t expected;
  };
  // Each later case changes one value of the first: detection, 49 planes instead of 50, or side.
  // The result 9999 stands for no carrier force found, and a location of 0 gives the same.
  const Case cases[] = {
      {"a detected enemy carrier force bound five hexes off", 1, 50, 1, 5},
      {"one not yet detected", 1, 50, 0, 9999},
      {"one of 49 planes", 1, 49, 1, 9999},
      {"our own", 0, 50, 1, 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location& row = gLocations[force];
    row.side = c.side;
    row.mission = TF_MISSION_AIR_COMBAT;
    row.planeCount = c.planes;
    row.peakDetectionLevel = c.detection;
    EXPECT_EQ(NearestEnemyCarrierDistance(HOME), c.expected);
  }
  EXPECT_EQ(NearestEnemyCarrierDistance(0), 9999);
}

}  // namespace
