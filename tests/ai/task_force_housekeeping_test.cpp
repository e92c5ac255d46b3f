/*
 * Exercises the upkeep of task forces: disbanding or rehoming them in port, sending tankers after
 * a fleet, detaching ships for a base, unloading fuel, dropping stale follow orders and ship
 * holds, and changing courses. A test builds its forces or ships, writes orders and tallies
 * straight into the global tables, runs the function and reads back where ships and courses ended
 * up. Because those tables outlive a case, the loops over cases call SetUp each time, except the
 * carrier test, which keeps one world and takes each used force out of play by changing its
 * mission.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ai/operations/task_force_formation.h"
#include "ai/planning/fleet_replenishment.h"
#include "ai/planning/task_force_housekeeping.h"
#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t PORT = 300;      // Japanese, at (50, 50)
constexpr int16_t OTHER = 301;     // Japanese, at (60, 50)
constexpr int16_t ENEMY = 302;     // Allied, at (70, 50)
constexpr int16_t OILER = 5;       // ship classes beside those of NavalTest
constexpr int16_t CRUISER = 6;

class TaskForceHousekeepingTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    // With both sides played by the computer, tests that are not about player control need not
    // mark their forces as the computer's. The first test overrides this for each case.
    gComputerSide = AI_PLAYS_BOTH;
    gConvoyFormationMode = 0;
    DefineShipClass(OILER, SHIP_AO, 10, 14, 6000, 1000, 1000);
    DefineShipClass(CRUISER, SHIP_CA, 20, 32);
    PlaceBase(PORT, 50, 50, SIDE_JAPANESE);
    PlaceBase(OTHER, 60, 50, SIDE_JAPANESE);
    PlaceBase(ENEMY, 70, 50, SIDE_ALLIED);
  }
  // The mode is global, and a value of 1 left behind would keep later tests' forces from being
  // rehomed.
  void TearDown() override { gConvoyFormationMode = 0; }

  // A task force of new ships of the class (ids from firstShip) formed at the base.
  static int16_t ForceAtBase(int16_t base, int16_t classId, int16_t firstShip, int count, uint8_t mission) {
    // The ships start in port, the force is formed empty, and MoveShip then takes them over one by
    // one. Ids run upward from firstShip, so 10 with a count of 2 uses 10 and 11; forces built in
    // the same world need ranges that do not overlap.
    for (int i = 0; i < count; ++i) AddShip(static_cast<int16_t>(firstShip + i), classId, base);
    const int16_t tf = FormTaskForce(base, {});
    for (int i = 0; i < count; ++i) MoveShip(static_cast<int16_t>(firstShip + i), tf);
    gLocations[tf].mission = mission;
    gLocations[tf].homeBase = 0;  // formed elsewhere, passing through
    return tf;
  }
  static int16_t ForceAtSea(int16_t x, int16_t y, int16_t classId, int16_t firstShip, int count, uint8_t mission) {
    const int16_t tf = SeaTaskForce(SIDE_JAPANESE, x, y, classId, firstShip, count);
    gLocations[tf].mission = mission;
    return tf;
  }
  static void MoveShip(int16_t ship, int16_t tf);
};

// The second argument of RemoveShipFromTaskForce is the force the ship ends up in, so the call can
// also bring a ship out of port into a force. It does not raise the new force's ship count, which
// is why that is done here. Tallies by ship type are left to the tests that need them.
void TaskForceHousekeepingTest::MoveShip(int16_t ship, int16_t tf) {
  RemoveShipFromTaskForce(ship, tf);
  ++gLocations[tf].shipCount;
}

// PORT is Japanese, so a computer playing only the Allies leaves this force to a player. It then
// stays together unless it was handed to the computer or carries a theatre number; either one is
// enough.
TEST_F(TaskForceHousekeepingTest, AnArrivedForceLeavesItsEmptyShipsInPortUnlessThePlayerKeepsIt) {
  struct Case {
    const char* what;
    int16_t computerSide;
    uint8_t computerControl;
    int16_t theatre;
    bool dissolved;
  };
  const Case cases[] = {
      {"the computer plays the base's side", AI_PLAYS_JAPANESE, 0, 0, true},
      {"the computer plays both sides", AI_PLAYS_BOTH, 0, 0, true},
      {"a player's force", AI_PLAYS_ALLIED, 0, 0, false},
      {"a player's force given to the computer", AI_PLAYS_ALLIED, 1, 0, true},
      {"a player's force of a theatre", AI_PLAYS_ALLIED, 0, 3, true},
  };
  for (const Case& c : cases) {
    SetUp();
    gComputerSide = c.computerSide;
    const int16_t tf = ForceAtBase(PORT, DESTROYER, 1, 2, TF_MISSION_TRANSPORT);
    AddShip(3, TRANSPORT, PORT);
    MoveShip(3, tf);
    // The cargo keeps this ship in the force, so the force survives with one ship and the test can
    // see that just the two empty destroyers go ashore.
    gShips[3].cargoSupplies = 50;  // laden: stays aboard
    // Being ordered to the very base it lies at is what makes the force count as arrived.
    gLocations[tf].orderedDestination = PORT;
    gLocations[tf].computerControl = c.computerControl;
    gLocations[tf].controlTag = c.theatre;
    // Read after the force has taken its ships, so the difference afterwards is what the call put
    // back into port: two destroyers or none.
    const int16_t shipsInPort = gLocations[PORT].shipCount;

    DisbandTaskForcesAtBase(PORT, 0);

    EXPECT_EQ(gShips[1].baseId == PORT && gShips[2].baseId == PORT, c.dissolved) << c.what;
    EXPECT_EQ(gShips[3].taskForceId, tf) << c.what;
    EXPECT_EQ(gLocations[PORT].shipCount, shipsInPort + (c.dissolved ? 2 : 0)) << c.what;
    EXPECT_EQ(gLocations[tf].shipCount, c.dissolved ? 1 : 3) << c.what;
  }
}

TEST_F(TaskForceHousekeepingTest, AnEmptiedForceIsRemovedAndCombatForcesAreLeftAlone) {
  const int16_t transport = ForceAtBase(PORT, DESTROYER, 1, 2, TF_MISSION_TRANSPORT);
  gLocations[transport].destination = PORT;
  const int16_t carriers = ForceAtBase(PORT, CARRIER, 10, 1, TF_MISSION_AIR_COMBAT);
  const int16_t bombardment = ForceAtBase(PORT, DESTROYER, 20, 1, TF_MISSION_BOMBARDMENT);
  const int16_t submarines = ForceAtBase(PORT, DESTROYER, 30, 1, TF_MISSION_SUB_PATROL);
  for (int16_t tf : {carriers, bombardment, submarines}) {
    // These forces have the same order to PORT as the arrived transport of the test before, and a
    // friendly destination that would get a passing force rehomed. Their missions alone exempt
    // them from both.
    gLocations[tf].destination = OTHER;  // nor are they sent home
    gLocations[tf].orderedDestination = PORT;
  }

  DisbandTaskForcesAtBase(PORT, 0);

  // Once its last ship is in port the row stops being a task force, so a saved id must not be
  // taken for a live force without checking its type.
  EXPECT_NE(gLocations[transport].type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(gShips[1].baseId, PORT);
  for (int16_t tf : {carriers, bombardment, submarines}) {
    EXPECT_EQ(gLocations[tf].type, LOC_TYPE_TASK_FORCE) << tf;
    EXPECT_EQ(gLocations[tf].destination, OTHER) << tf;
    EXPECT_EQ(gLocations[tf].homeBase, 0) << tf;
  }
}

// A final destination, when set, outweighs the current one: heading for ENEMY with OTHER as the
// final stop is rehomed, the reverse is not. With 0 as final destination the current one is
// judged. The surface combat mission matters too, as the missions of the test above would be
// skipped.
TEST_F(TaskForceHousekeepingTest, AForcePassingThroughIsRehomedUnlessBoundForTheKeptPlace) {
  struct Case {
    const char* what;
    int16_t destination;
    int16_t finalDestination;
    int16_t pickupUnit;
    uint8_t convoyForming;
    int16_t kept;
    bool rehomed;
  };
  const Case cases[] = {
      {"bound for a friendly base", OTHER, 0, 0, 0, 0, true},
      {"with a friendly final destination", ENEMY, OTHER, 0, 0, 0, true},
      {"with an enemy final destination", OTHER, ENEMY, 0, 0, 0, false},
      {"bound for the kept place", OTHER, 0, 0, 0, OTHER, false},
      {"sent to pick up a unit", OTHER, 0, 950, 0, 0, false},
      {"while convoys form", OTHER, 0, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t tf = ForceAtBase(PORT, DESTROYER, 1, 1, TF_MISSION_SURFACE_COMBAT);
    Location& force = gLocations[tf];
    force.destination = c.destination;
    force.orderedDestination = c.finalDestination;
    // The pickup is recorded as a unit id in landingOrdered; a value other than 0 there keeps the
    // force on its errand.
    force.landingOrdered = c.pickupUnit;
    gConvoyFormationMode = c.convoyForming;

    DisbandTaskForcesAtBase(PORT, c.kept);

    // ForceAtBase cleared the home base, so finding PORT here means that the call set it.
    EXPECT_EQ(force.homeBase == PORT, c.rehomed) << c.what;
    if (c.rehomed) {
      EXPECT_EQ(force.destination, PORT) << c.what;
      EXPECT_EQ(force.orderedDestination, PORT) << c.what;
      EXPECT_EQ(force.disbandBase, PORT) << c.what;
    }
    EXPECT_EQ(gShips[1].taskForceId, tf) << "a force passing through keeps its ships: " << c.what;
  }
}

// Distance counts only among tankers with enough fuel. The near one is 4 hexes from the fleet but
// holds 999, so the one 15 hexes off with 2000 is sent. The second half covers a force of two
// oilers, which is split instead of going whole.
TEST_F(TaskForceHousekeepingTest, TheNearestFuelledTankerGoesItselfOrSplitsItsOilersOff) {
  const int16_t fleet = ForceAtSea(70, 60, CARRIER, 1, 1, TF_MISSION_AIR_COMBAT);
  gLocations[fleet].homeBase = OTHER;
  const int16_t near = ForceAtSea(70, 64, OILER, 10, 1, TF_MISSION_REPLENISHMENT);
  const int16_t far = ForceAtSea(70, 75, OILER, 20, 1, TF_MISSION_REPLENISHMENT);
  for (int16_t tf : {near, far}) {
    gLocations[tf].portTankers = 1;
    gLocations[tf].fuelAboard = 2000;
  }
  gLocations[near].fuelAboard = 999;  // too little to go

  SendReplenishmentTaskForceTo(PORT, fleet);

  // The tanker is tied to the fleet through moveGroup, while its courses, refuelling place and
  // home all become the fleet's home base OTHER, not the PORT given in the call.
  const Location& r = gLocations[far];
  EXPECT_EQ(r.moveGroup, fleet);
  EXPECT_EQ(r.destination, OTHER);
  EXPECT_EQ(r.orderedDestination, OTHER);
  EXPECT_EQ(r.refuelAt, OTHER);
  EXPECT_EQ(r.homeBase, OTHER);
  EXPECT_EQ(r.mission, TF_MISSION_REPLENISHMENT);
  EXPECT_EQ(r.hasOrderedDestination, 1);
  EXPECT_EQ(gLocations[near].moveGroup, 0);

  // A force of two ships sends only its fuelled oilers, as a new group.
  SetUp();
  const int16_t fleet2 = ForceAtSea(70, 60, CARRIER, 1, 1, TF_MISSION_AIR_COMBAT);
  gLocations[fleet2].homeBase = OTHER;
  const int16_t group = ForceAtSea(70, 64, OILER, 10, 2, TF_MISSION_TRANSPORT);
  gLocations[group].portTankers = 2;
  gLocations[group].fuelAboard = 2000;
  for (int16_t ship : {10, 11}) gShips[ship].cargoFuel = 900;
  // Both oilers carry 900 fuel, yet the flagship stays with the old force and only ship 11 leaves.
  gLocations[group].flagship = 10;

  SendReplenishmentTaskForceTo(PORT, fleet2);

  EXPECT_EQ(gLocations[group].moveGroup, 0);
  EXPECT_EQ(gShips[10].taskForceId, group);
  // The new force's id is not known beforehand, so it is read from the ship that left.
  const int16_t split = gShips[11].taskForceId;
  EXPECT_NE(split, group);
  EXPECT_EQ(gLocations[split].moveGroup, fleet2);
}

TEST_F(TaskForceHousekeepingTest, ATankerWithoutASeaRouteIsNeverSent) {
  const int16_t fleet = ForceAtSea(70, 60, CARRIER, 1, 1, TF_MISSION_AIR_COMBAT);
  const int16_t boxed = ForceAtSea(70, 64, OILER, 10, 1, TF_MISSION_REPLENISHMENT);
  gLocations[boxed].portTankers = 1;
  gLocations[boxed].fuelAboard = 2000;
  // Place, fuel and tanker count would otherwise let this force go, as it lies as near as the
  // short-fuelled one above and holds 2000. Closing its hex is what holds it back.
  SealHex(70, 64);

  SendReplenishmentTaskForceTo(PORT, fleet);

  EXPECT_EQ(gLocations[boxed].moveGroup, 0);
  EXPECT_EQ(gLocations[boxed].mission, TF_MISSION_REPLENISHMENT);
}

// The lowest score wins, so a force with many heavy ships can beat a nearer one. The two forces
// that must be passed over lie closer still: at 2 and 1 hexes they would score 2 − 5 = −3 and 1 −
// 6 = −5 and win if they were not ruled out first.
TEST_F(TaskForceHousekeepingTest, HeavyShipsComeFromTheForceWithTheBestRouteLessHeavyShipsScore) {
  // Scores: 10 − 6 = 4 for the near force, 12 − 9 = 3 for the far one.
  const int16_t nearForce = ForceAtSea(50, 60, CRUISER, 1, 6, TF_MISSION_SURFACE_COMBAT);
  const int16_t farForce = ForceAtSea(50, 62, CRUISER, 10, 9, TF_MISSION_SURFACE_COMBAT);
  const int16_t thin = ForceAtSea(50, 52, CRUISER, 20, 5, TF_MISSION_SURFACE_COMBAT);  // needs more than 5
  const int16_t busy = ForceAtSea(50, 51, CRUISER, 30, 6, TF_MISSION_TRANSPORT);      // at sea on its way
  gLocations[busy].destination = ENEMY;
  gLocations[busy].homeBase = OTHER;
  // The helpers do not fill the heavy ship tally, so it is copied from the ship count, every ship
  // here being a cruiser.
  for (int16_t tf : {nearForce, farForce, thin, busy}) gLocations[tf].heavyShips = gLocations[tf].shipCount;

  DetachHeavyShipsFor(PORT, PORT);

  for (int16_t ship : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(gShips[ship].taskForceId, nearForce) << ship;
  for (int16_t ship : {20, 21, 22, 23, 24}) EXPECT_EQ(gShips[ship].taskForceId, thin) << ship;
  for (int16_t ship : {30, 31, 32, 33, 34, 35}) EXPECT_EQ(gShips[ship].taskForceId, busy) << ship;
  // Which three of the nine cruisers go is left open; only the number is fixed.
  int moved = 0;
  for (int16_t ship = 10; ship < 19; ++ship) moved += gShips[ship].taskForceId != farForce;
  EXPECT_EQ(moved, 3) << "at most three heavy ships go";
}

// Three escorts in an ordinary surface force give up two, but none under formations 14 and 16. For
// destroyers the force has to hold more than eight: nine release four, eight release none.
TEST_F(TaskForceHousekeepingTest, EscortsAndCombatShipsLeaveACombatForceOnlyWhenItCanSpareThem) {
  constexpr int16_t ESCORT = 7;
  struct Case {
    const char* what;
    void (*detach)(int16_t, int16_t);
    int16_t classId;
    // A pointer to the member lets one loop fill a different tally for each case, escortShips or
    // destroyers, to match the function being called.
    int16_t Location::*tally;
    int count;
    uint8_t formation;
    int moved;
  };
  const Case cases[] = {
      {"escorts of a surface force", DetachEscortShipsFor, ESCORT, &Location::escortShips, 3, 0, 2},
      {"escorts of a formation 14 force", DetachEscortShipsFor, ESCORT, &Location::escortShips, 3, 14, 0},
      {"escorts of a formation 16 force", DetachEscortShipsFor, ESCORT, &Location::escortShips, 3, 16, 0},
      {"nine destroyers: four go", DetachCombatShipsFor, DESTROYER, &Location::destroyers, 9, 0, 4},
      {"eight destroyers are all needed", DetachCombatShipsFor, DESTROYER, &Location::destroyers, 8, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    DefineShipClass(ESCORT, SHIP_TB, 18, 30);
    const int16_t tf = ForceAtSea(50, 60, c.classId, 1, c.count, TF_MISSION_SURFACE_COMBAT);
    Location& force = gLocations[tf];
    force.*c.tally = static_cast<int16_t>(c.count);
    // The formation number of the case is stored in missionKind, the field through which 14 and 16
    // hold the escorts back.
    force.missionKind = c.formation;
    force.flagship = 1;

    c.detach(PORT, PORT);

    int moved = 0;
    for (int16_t ship = 1; ship <= c.count; ++ship) moved += gShips[ship].taskForceId != tf;
    EXPECT_EQ(moved, c.moved) << c.what;
  }
}

// One force qualifies and each of the others misses a single condition: the mission, the hex or
// the side. All four ships carry the same 500 fuel, so any difference comes from those conditions.
TEST_F(TaskForceHousekeepingTest, OnlyReplenishmentForcesOfTheBasesSideInItsHexUnloadFuel) {
  const int16_t oilers = ForceAtBase(PORT, OILER, 1, 1, TF_MISSION_REPLENISHMENT);
  const int16_t transport = ForceAtBase(PORT, OILER, 2, 1, TF_MISSION_TRANSPORT);
  const int16_t away = ForceAtSea(50, 60, OILER, 3, 1, TF_MISSION_REPLENISHMENT);
  // Built directly because ForceAtSea makes only Japanese forces.
  const int16_t enemy = SeaTaskForce(SIDE_ALLIED, 50, 50, OILER, 4, 1);
  gLocations[enemy].mission = TF_MISSION_REPLENISHMENT;
  for (int16_t ship : {1, 2, 3, 4}) gShips[ship].cargoFuel = 500;
  for (int16_t tf : {oilers, transport, away, enemy}) gLocations[tf].fuelAboard = 500;
  const int32_t fuelInPort = gLocations[PORT].fuel;
  gHexMap[HexGridIndex(50, 50)].sideSummary = 1;  // the day's summary lists the port's hex

  UnloadReplenishmentFuelAt(PORT);

  // The checks ask only that fuel goes from ship to port, not how much one call moves.
  EXPECT_LT(gShips[1].cargoFuel, 500);
  EXPECT_GT(gLocations[PORT].fuel, fuelInPort);
  EXPECT_EQ(gShips[2].cargoFuel, 500) << "a transport keeps its fuel";
  EXPECT_EQ(gShips[3].cargoFuel, 500) << "a force out of the hex keeps its fuel";
  EXPECT_EQ(gShips[4].cargoFuel, 500) << "the enemy's oilers keep their fuel";
}

TEST_F(TaskForceHousekeepingTest, FollowOrdersEndBeyondThirtyHexesOrForAnotherSidesForce) {
  struct Case {
    const char* what;
    // The follower stands at x 50 in the same row, so 80 is exactly 30 hexes away and still
    // allowed, while 81 is one too far.
    int16_t leaderX;
    int16_t leaderSide;
    uint8_t mission;
    bool kept;
  };
  const Case cases[] = {
      {"30 hexes away", 80, SIDE_JAPANESE, TF_MISSION_SURFACE_COMBAT, true},
      {"31 hexes away", 81, SIDE_JAPANESE, TF_MISSION_SURFACE_COMBAT, false},
      {"another side's force", 55, SIDE_ALLIED, TF_MISSION_SURFACE_COMBAT, false},
      {"a transport keeps its course", 81, SIDE_JAPANESE, TF_MISSION_TRANSPORT, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t follower = ForceAtSea(50, 50, DESTROYER, 1, 1, c.mission);
    const int16_t leader = SeaTaskForce(c.leaderSide, c.leaderX, 50, DESTROYER, 10, 1);
    Location& f = gLocations[follower];
    f.moveGroup = leader;
    f.homeBase = OTHER;
    f.destination = ENEMY;
    f.orderedDestination = ENEMY;

    ClearLostFollowTargets(SIDE_JAPANESE);

    EXPECT_EQ(f.moveGroup, c.kept ? leader : 0) << c.what;
    // Losing the leader also sends a force home, but only for mission codes below
    // TF_MISSION_TRANSPORT. A transport loses its follow order and still sails on to ENEMY.
    const bool turnsHome = !c.kept && c.mission < TF_MISSION_TRANSPORT;
    EXPECT_EQ(f.destination, turnsHome ? OTHER : ENEMY) << c.what;
    EXPECT_EQ(f.orderedDestination, turnsHome ? OTHER : ENEMY) << c.what;
  }
  SetUp();
  const int16_t follower = ForceAtSea(50, 50, DESTROYER, 1, 1, TF_MISSION_SURFACE_COMBAT);
  // A leader id whose row is no task force counts as lost whatever the distance. The two calls
  // below also show that the side argument selects the followers to look at.
  gLocations[follower].moveGroup = 900;  // not a task force
  ClearLostFollowTargets(SIDE_ALLIED);
  EXPECT_EQ(gLocations[follower].moveGroup, 900) << "another side's forces are not looked at";
  ClearLostFollowTargets(SIDE_JAPANESE);
  EXPECT_EQ(gLocations[follower].moveGroup, 0);
}

// The hold lasts only while every link is there: the ship lies in a base, that base has a target,
// the target is the enemy's, and the target's hqBase points back to the same base. Each later case
// breaks one link and the flag is cleared.
TEST_F(TaskForceHousekeepingTest, AShipStaysHeldOnlyAtABaseStagingAnAttackOnTheEnemy) {
  struct Case {
    const char* what;
    uint16_t target;
    int16_t targetStage;
    bool inPort;
    bool kept;
  };
  const Case cases[] = {
      {"staging against the enemy", ENEMY, PORT, true, true},
      {"the target is staged elsewhere", ENEMY, OTHER, true, false},
      {"the target is friendly", OTHER, PORT, true, false},
      {"no target", 0, PORT, true, false},
      {"at sea", ENEMY, PORT, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    AddShip(1, DESTROYER, c.inPort ? PORT : 0);
    gShips[1].reservedFlag = 1;
    gLocations[PORT].target = c.target;
    // With no target there is no row to give a staging base, and row 0 is left untouched.
    if (c.target != 0) gLocations[c.target].hqBase = c.targetStage;

    ClearStaleShipBaseFlags();

    EXPECT_EQ(gShips[1].reservedFlag, c.kept ? 1 : 0) << c.what;
  }
}

// The redirect needs both troops aboard and a transport mission. The empty transport lacks the
// first and the bombardment force the second, so both keep 532. For the laden one the destination
// and the ordered destination change together.
TEST_F(TaskForceHousekeepingTest, JapaneseTroopsBoundForAnAlliedBase532LandAt535Instead) {
  PlaceBase(532, 80, 50, SIDE_ALLIED);
  PlaceBase(535, 78, 50, SIDE_JAPANESE);
  const int16_t laden = ForceAtSea(60, 60, TRANSPORT, 1, 1, TF_MISSION_TRANSPORT);
  const int16_t empty = ForceAtSea(60, 62, TRANSPORT, 2, 1, TF_MISSION_TRANSPORT);
  const int16_t bombard = ForceAtSea(60, 64, TRANSPORT, 3, 1, TF_MISSION_BOMBARDMENT);
  gLocations[laden].troopsAboard = 100;
  gLocations[laden].destination = 532;
  gLocations[empty].orderedDestination = 532;
  gLocations[bombard].troopsAboard = 100;
  gLocations[bombard].destination = 532;

  RedirectTaskForcesBoundFor532();

  EXPECT_EQ(gLocations[532].forwardAirBase, 535);
  EXPECT_EQ(gLocations[laden].destination, 535);
  EXPECT_EQ(gLocations[laden].orderedDestination, 535);
  EXPECT_EQ(gLocations[empty].orderedDestination, 532);
  EXPECT_EQ(gLocations[bombard].destination, 532);

  // Once Japanese troops stand at 532 the transports go on there.
  gLocations[laden].destination = 532;
  // The unit stands in the hex of 532, which is still an Allied base. Troops ashore are enough to
  // end the redirect, so the course set back to 532 just above survives the second call.
  PlaceGroundUnit(900, 80, 50, SIDE_JAPANESE);
  RedirectTaskForcesBoundFor532();
  EXPECT_EQ(gLocations[laden].destination, 532);
}

TEST_F(TaskForceHousekeepingTest, CarrierForcesMakeForThePlaceUnlessBoundForAThreatenedOrStrongerEnemyBase) {
  PlaceBase(303, 90, 50, SIDE_ALLIED);
  // Air balance and plane count are added on both sides. PORT has 20 + 30 = 50; the enemy base
  // reaches 40 + 10 = 50 and keeps the carriers on course, while 39 + 10 = 49 is weaker and lets
  // them be called away. A threat keeps them on course even at 0 + 10.
  gLocations[PORT].airBalance = 20;
  gLocations[PORT].planeCount = 30;  // 50 in all
  struct Case {
    const char* what;
    int16_t course;
    int16_t threat;
    int16_t enemyAir;  // the enemy base's air balance; it has 10 planes
    bool kept;
  };
  const Case cases[] = {
      {"a threatened enemy base", ENEMY, 1, 0, true},
      {"an enemy base as strong", ENEMY, 0, 40, true},
      {"a weaker enemy base", ENEMY, 0, 39, false},
      {"a friendly base", OTHER, 1, 90, false},
      {"no base", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The world is not reset between these cases, so the index of the case gives each carrier a
    // ship id of its own, 100 to 104.
    const int16_t tf = ForceAtSea(60, 60, CARRIER, static_cast<int16_t>(100 + (&c - cases)), 1, TF_MISSION_AIR_COMBAT);
    gLocations[tf].orderedDestination = c.course;
    // A target apart from the course and from PORT shows that a redirect replaces both fields, and
    // that a force left alone keeps both.
    gLocations[tf].target = 303;
    if (c.course != 0) {
      gLocations[c.course].threat = c.threat;
      gLocations[c.course].airBalance = c.enemyAir;
      gLocations[c.course].planeCount = 10;
    }

    RedirectCarrierForcesTo(SIDE_JAPANESE, PORT);

    EXPECT_EQ(gLocations[tf].orderedDestination, c.kept ? c.course : PORT) << c.what;
    EXPECT_EQ(gLocations[tf].target, c.kept ? 303 : PORT) << c.what;
    gLocations[tf].mission = TF_MISSION_SURFACE_COMBAT;  // out of the way of the next case
  }
  // A surface force with no course would be redirected like the last case above if its mission
  // were not looked at.
  const int16_t surface = ForceAtSea(60, 62, DESTROYER, 120, 1, TF_MISSION_SURFACE_COMBAT);
  RedirectCarrierForcesTo(SIDE_JAPANESE, PORT);
  EXPECT_EQ(gLocations[surface].orderedDestination, 0);
}

}  // namespace
