/*
 * Checks the move slots of task forces, the search for the nearest friendly port and a set of
 * questions about forces near a base. Every group builds on the shared naval fixture and places
 * its forces and bases at fixed hexes. The move slots depend on the turn, the force's id and
 * sometimes the hour, so the turn is computed to hit a chosen table entry. The port search
 * combines sailing distance, port size and enemy air power and takes the lowest score.
 */
#include <gtest/gtest.h>

#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"

namespace {

class MoveSlotsTest : public NavalTest {
 protected:
  static constexpr int16_t STEAMER = 5;  // cruise 18, full 33: 216 and 396 points a pulse
  static constexpr int16_t TRAMP = 6;    // full 28: 336 points

  void SetUp() override {
    NavalTest::SetUp();
    DefineShipClass(STEAMER, SHIP_DD, 18, 33);
    DefineShipClass(TRAMP, SHIP_AK, 10, 28);
  }

  // Sets the turn so that (turn + task force + offset) picks entry `index` of a table.
  static void Pick(int16_t taskForce, int index, int offset = 0) {
    gCampaignState.turn = static_cast<int16_t>(((index - taskForce - offset) % 5 + 5) % 5 + 5);
  }
};

TEST_F(MoveSlotsTest, FullSpeedSlotsRotateThroughThePulsesTable) {
  // Morning table 4 0 3 2 1, afternoon 0 4 1 2 3; (entry + 33) / 5 is 6 or 7.
  struct Case {
    int16_t hour;
    int index;
    int16_t slot;
  } cases[] = {{0, 0, 7}, {0, 1, 6}, {12, 0, 6}, {12, 1, 7}};
  for (const Case& c : cases) {
    // SetUp is called again so that each pass can create the force and its ship 1 afresh.
    SetUp();
    int16_t tf = SeaTaskForce(SIDE_ALLIED, 50, 50, STEAMER, 1, 1);
    gCampaignState.hour = c.hour;
    Pick(tf, c.index);
    EXPECT_EQ(TaskForceFullSpeedSlot(tf), c.slot) << "hour " << c.hour << " entry " << c.index;
  }
}

TEST_F(MoveSlotsTest, TheMoveSlotReadsTheMorningTableAndStopsAtSix) {
  int16_t tramp = SeaTaskForce(SIDE_ALLIED, 50, 50, TRAMP, 1, 1);
  gCampaignState.hour = 12;  // the afternoon changes nothing here
  Pick(tramp, 0, 1);
  EXPECT_EQ(TaskForceMoveSlot(tramp), 6);  // (4 + 28) / 5
  Pick(tramp, 1, 1);
  EXPECT_EQ(TaskForceMoveSlot(tramp), 5);  // (0 + 28) / 5

  int16_t fast = SeaTaskForce(SIDE_ALLIED, 50, 52, DESTROYER, 2, 1);
  // The one turn selects different entries. The move slot adds the offset of 1 and reads morning
  // entry 0, which is 4; the full-speed slot has no offset and reads afternoon entry 4, which is
  // 3. Only the move slot is capped at 6.
  Pick(fast, 0, 1);
  EXPECT_EQ(TaskForceFullSpeedSlot(fast), 7);
  EXPECT_EQ(TaskForceMoveSlot(fast), 6);

  int16_t empty = CreateTaskForce(217);
  EXPECT_EQ(TaskForceMoveSlot(empty), 6) << "no ships: a full allowance of 999";

  gLocations[tramp].missionKind = TF_KIND_PT_BOAT;
  // PT boats get 3 for both entries, where the same force gave 6 and 5 before.
  EXPECT_EQ(TaskForceMoveSlot(tramp), 3);
  Pick(tramp, 1, 1);
  EXPECT_EQ(TaskForceMoveSlot(tramp), 3);
}

TEST_F(MoveSlotsTest, OnTheOpeningDayJapaneseForcesCruiseWithoutTheRotation) {
  int16_t japanese = SeaTaskForce(SIDE_JAPANESE, 50, 50, STEAMER, 1, 1);
  int16_t allied = SeaTaskForce(SIDE_ALLIED, 50, 52, STEAMER, 2, 1);
  gCampaignState.hour = 0;
  Pick(japanese, 0);
  EXPECT_EQ(TaskForceCruiseSlot(japanese), 4);  // (4 + 18) / 5
  // Pick leaves the turn at 5 or later, so it is the date that marks the opening day. Entry 0
  // would add 4 and give 22 / 5 = 4; on that day the Japanese force adds 0 and gets 3, while the
  // Allied force still adds 4.
  gCampaignState.day = 7;
  gCampaignState.year = 41;
  EXPECT_EQ(TaskForceCruiseSlot(japanese), 3);  // (0 + 18) / 5
  EXPECT_EQ(TaskForceFullSpeedSlot(japanese), 7) << "full speed keeps the rotation";
  Pick(allied, 0);
  EXPECT_EQ(TaskForceCruiseSlot(allied), 4);
}

class NearestPortTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    // ship_ holds the id of the task force, not of the ship in it.
    ship_ = SeaTaskForce(SIDE_JAPANESE, 50, 50, DESTROYER, 1, 1);
  }
  int16_t ship_ = 0;
};

TEST_F(NearestPortTest, TheNearestPortWinsWithABiggerPortWorthAFewHexes) {
  // The scores in these tests fit hexes + 11 - port size: 10 + 11 - 3 = 18 and 12 + 11 - 9 = 14.
  // The negative airBalance adds 20, which turns 14 into 34.
  PlaceBase(300, 60, 50, SIDE_JAPANESE, 3);  // 10 hexes: score 18
  PlaceBase(301, 62, 50, SIDE_JAPANESE, 9);  // 12 hexes: score 14
  EXPECT_EQ(NearestFriendlyPort(ship_), 301);
  gLocations[301].airBalance = -1;  // under enemy air power: score 34
  EXPECT_EQ(NearestFriendlyPort(ship_), 300);
}

TEST_F(NearestPortTest, PortsAreScoredBySailingNotByHexesAndATieGoesToTheLowerId) {
  // The eastern port is 8 hexes off but 17 to sail round a wall of land: score 23.
  struct Case {
    int16_t westX;  // score 6 + hexes to the western port
    int16_t westId;
    int16_t eastId;
    int16_t expected;
  } cases[] = {{34, 300, 302, 300}, {33, 300, 302, 300}, {33, 302, 300, 300}, {32, 300, 302, 302}};
  // The western scores are 22, 23, 23 and 24 against 23 in the east. The two ties swap the ids
  // between the ports, so the win follows the id and not the position; counted straight, the
  // eastern port at 8 hexes would win each time.
  for (const Case& c : cases) {
    SetUp();
    HexMapBuilder().LandRect(54, 44, 56, 56).BuildInto(gHexMap);
    PlaceBase(c.eastId, 58, 50, SIDE_JAPANESE, 5);
    PlaceBase(c.westId, c.westX, 50, SIDE_JAPANESE, 5);
    EXPECT_EQ(NearestFriendlyPort(ship_), c.expected) << "western port at x " << c.westX;
  }
}

TEST_F(NearestPortTest, SmallEnemyAndSovietPortsDoNotCount) {
  // Size 3 is enough and size 2 is not, so this base wins at 20 hexes over nearer ones that are
  // too small, the enemy's or Soviet.
  PlaceBase(300, 70, 50, SIDE_JAPANESE, 3);
  PlaceBase(301, 52, 50, SIDE_JAPANESE, 2);
  PlaceBase(302, 53, 50, SIDE_ALLIED, 9);
  PlaceBase(303, 54, 50, SIDE_JAPANESE, 9).nationality = NATIONALITY_SOVIET;
  EXPECT_EQ(NearestFriendlyPort(ship_), 300);
  gLocations[ship_].nationality = NATIONALITY_SOVIET;
  EXPECT_EQ(NearestFriendlyPort(ship_), 303);
}

TEST_F(NearestPortTest, WithNoPortInReachTheSidesFallbackPortAnswers) {
  gCampaignState.homeBase[0][SIDE_JAPANESE] = 300;
  gCampaignState.homeBase[0][SIDE_ALLIED] = 301;
  // Size 1 is too small for the search, so these bases can be returned only by the fallback. A
  // fixed port of the side comes first, if it is on the map, and then the homeBase entry.
  PlaceBase(300, 20, 20, SIDE_JAPANESE, 1);
  PlaceBase(301, 20, 30, SIDE_ALLIED, 1);
  EXPECT_EQ(NearestFriendlyPort(ship_), 300) << "the fixed port is not on this map";
  PlaceBase(342, 10, 10, SIDE_JAPANESE, 1);
  EXPECT_EQ(NearestFriendlyPort(ship_), 342);

  // The Allied fixed port depends on where the ship is.
  int16_t allied = SeaTaskForce(SIDE_ALLIED, 40, 60, DESTROYER, 2, 1);
  PlaceBase(473, 12, 10, SIDE_ALLIED, 1);
  PlaceBase(852, 14, 10, SIDE_ALLIED, 1);
  EXPECT_EQ(NearestFriendlyPort(allied), 473);
  gLocations[allied].y = 75;
  EXPECT_EQ(NearestFriendlyPort(allied), 852);
}

}  // namespace

namespace {

class TaskForceQueriesTest : public NavalTest {
 protected:
  static constexpr int16_t BASE = 300;  // Allied port at (50, 50)
  void SetUp() override {
    NavalTest::SetUp();
    PlaceBase(BASE, 50, 50, SIDE_ALLIED);
  }
};

TEST_F(TaskForceQueriesTest, ShipsAtOrBoundForABaseLeaveOutBargesPtBoatsAndFarForces) {
  DefineShipClass(7, SHIP_PT, 20, 40).durability = 2;  // too frail to count in port
  gShipClasses[DESTROYER].durability = 5;
  AddShip(40, DESTROYER, BASE);
  AddShip(41, 7, BASE);
  // The first ship ids leave room for the counts: 1-2, 3-5, 6-9, 10-14 and 15, so no two forces
  // share a ship.
  const int16_t here = SeaTaskForce(SIDE_ALLIED, 50, 50, DESTROYER, 1, 2);
  const int16_t near = SeaTaskForce(SIDE_ALLIED, 50, 56, DESTROYER, 3, 3);
  const int16_t far = SeaTaskForce(SIDE_ALLIED, 50, 57, DESTROYER, 6, 4);
  const int16_t barges = SeaTaskForce(SIDE_ALLIED, 50, 50, DESTROYER, 10, 5);
  const int16_t enemy = SeaTaskForce(SIDE_JAPANESE, 50, 50, DESTROYER, 15, 1);
  // Standing in the base's hex is enough for the first force. These two are elsewhere and need the
  // base as destination, and the one 7 hexes out is still left out because the reach ends at 6.
  gLocations[near].destination = BASE;
  gLocations[far].destination = BASE;
  gLocations[barges].missionKind = TF_KIND_BARGE;
  ASSERT_GT(here + enemy, 0);
  EXPECT_EQ(CountShipsAtOrBoundForBase(BASE), 1 + 2 + 3) << "the destroyer in port, the force in the hex, the one 6 hexes out";
  gLocations[barges].missionKind = TF_KIND_PT_BOAT;
  EXPECT_EQ(CountShipsAtOrBoundForBase(BASE), 6);
  EXPECT_EQ(CountShipsAtOrBoundForBase(0), 0);
}

TEST_F(TaskForceQueriesTest, EnemySurfaceForcesCountWhenPatrollingOrAtTheirHomeBase) {
  const int16_t enemy = SeaTaskForce(SIDE_JAPANESE, 50, 50, DESTROYER, 1, 1);
  Location& row = gLocations[enemy];
  struct Case {
    uint8_t mission;
    uint8_t retirement;
    int16_t homeBase;
    int16_t side;
    bool found;
  } cases[] = {{TF_MISSION_SURFACE_COMBAT, 1, 0, SIDE_ALLIED, true},
               {TF_MISSION_BOMBARDMENT, 0, BASE, SIDE_ALLIED, true},
               {TF_MISSION_BOMBARDMENT, 0, 0, SIDE_ALLIED, false},
               {TF_MISSION_TRANSPORT, 1, 0, SIDE_ALLIED, false},
               {TF_MISSION_SURFACE_COMBAT, 1, 0, SIDE_JAPANESE, false}};
  // Two things must hold: a surface combat or bombardment mission, and either retirement 1 or this
  // base as home. The last row asks on behalf of the force's own side, to which it is no enemy.
  for (const Case& c : cases) {
    row.mission = c.mission;
    row.retirement = c.retirement;
    row.homeBase = c.homeBase;
    EXPECT_EQ(IsEnemySurfaceForceAtHex(BASE, c.side), c.found) << int(c.mission) << " " << int(c.retirement);
  }
  EXPECT_FALSE(IsEnemySurfaceForceAtHex(0, SIDE_ALLIED));
}

TEST_F(TaskForceQueriesTest, ALoadedTransportBoundForTheSameDestinationIsFound) {
  const int16_t escort = SeaTaskForce(SIDE_ALLIED, 40, 40, DESTROYER, 1, 1);
  const int16_t convoy = SeaTaskForce(SIDE_ALLIED, 41, 40, TRANSPORT, 2, 1);
  gLocations[escort].destination = BASE;
  Location& transport = gLocations[convoy];
  transport.destination = BASE;
  transport.mission = TF_MISSION_TRANSPORT;
  // The answer is negated: true means that no such transport was found. To be found, the convoy
  // needs the shared destination, cargo aboard and no returnMark.
  EXPECT_TRUE(NoLoadedTransportBoundTo(0, escort)) << "empty and without orders";
  transport.cargoLoad = 100;
  EXPECT_FALSE(NoLoadedTransportBoundTo(0, escort));
  EXPECT_FALSE(NoLoadedTransportBoundTo(escort, escort)) << "the force itself";
  transport.returnMark = 1;
  EXPECT_TRUE(NoLoadedTransportBoundTo(0, escort)) << "marked to return";
  transport.returnMark = 0;
  transport.destination = 301;
  EXPECT_TRUE(NoLoadedTransportBoundTo(0, escort));
}

TEST_F(TaskForceQueriesTest, ASurfaceForceCoversWithinItsPatrolDistanceOfTheSharedDestination) {
  const int16_t convoy = SeaTaskForce(SIDE_ALLIED, 40, 40, TRANSPORT, 1, 1);
  gLocations[convoy].destination = BASE;
  gLocations[convoy].mission = TF_MISSION_TRANSPORT;
  // The guard stands 3 hexes from the destination, and routeTarget is read as its patrol distance,
  // so 3 covers and 2 does not. The distance is measured to the shared destination, not to the
  // convoy at (40, 40).
  const int16_t guard = SeaTaskForce(SIDE_ALLIED, 50, 53, DESTROYER, 2, 1);
  Location& row = gLocations[guard];
  struct Case {
    const char* what;
    uint8_t mission;
    int16_t side;
    int16_t destination;
    int16_t patrolDistance;
    bool covered;
  } cases[] = {{"exactly at its patrol distance", TF_MISSION_SURFACE_COMBAT, SIDE_ALLIED, BASE, 3, true},
               {"beyond it", TF_MISSION_SURFACE_COMBAT, SIDE_ALLIED, BASE, 2, false},
               {"a bombardment force", TF_MISSION_BOMBARDMENT, SIDE_ALLIED, BASE, 3, false},
               {"bound elsewhere", TF_MISSION_SURFACE_COMBAT, SIDE_ALLIED, 301, 3, false},
               {"the enemy's", TF_MISSION_SURFACE_COMBAT, SIDE_JAPANESE, BASE, 3, false}};
  for (const Case& c : cases) {
    row.mission = c.mission;
    row.side = c.side;
    row.destination = c.destination;
    row.routeTarget = c.patrolDistance;
    EXPECT_EQ(IsCoveredBySurfaceCombat(convoy), c.covered) << c.what;
  }
  // A surface force standing within its own patrol distance covers itself too.
  row.mission = TF_MISSION_SURFACE_COMBAT;
  row.side = SIDE_ALLIED;
  row.destination = BASE;
  row.routeTarget = 3;
  EXPECT_TRUE(IsCoveredBySurfaceCombat(guard));
  row.routeTarget = 2;
  EXPECT_FALSE(IsCoveredBySurfaceCombat(guard));
}

TEST_F(TaskForceQueriesTest, CarrierPlanesCloserToTheTargetAndTheNearestEnemyAirbase) {
  const int16_t target = PlaceBase(400, 60, 50, SIDE_JAPANESE).airfield > 0 ? 400 : 0;
  ASSERT_EQ(target, 400);
  const int16_t close = SeaTaskForce(SIDE_ALLIED, 58, 50, CARRIER, 1, 1);
  const int16_t away = SeaTaskForce(SIDE_ALLIED, 50, 52, CARRIER, 2, 1);
  for (int16_t tf : {close, away}) {
    gLocations[tf].mission = TF_MISSION_AIR_COMBAT;
    gLocations[tf].planeCount = 30;
  }
  // Both carriers hold 30 planes, so 30 means that exactly one was counted: the one 2 hexes from
  // the target. The other is no closer to it than the base, which is 10 hexes off.
  EXPECT_EQ(SumTaskForcesCloserThan(BASE, BASE, target), 30);
  gLocations[close].needsFuel = 1;
  EXPECT_EQ(SumTaskForcesCloserThan(BASE, BASE, target), 0);

  EXPECT_EQ(NearestEnemyAirbase(BASE), 400);
  PlaceBase(401, 55, 50, SIDE_JAPANESE, 3, 0);  // nearer, but no airfield
  EXPECT_EQ(NearestEnemyAirbase(BASE), 400);
  // At 60 hexes this base is out of reach, and 401 still has no airfield, so the answer is 0.
  gLocations[400].x = 110;  // 60 hexes off
  EXPECT_EQ(NearestEnemyAirbase(BASE), 0);
}

}  // namespace
