#include <gtest/gtest.h>

#include "ai/operations/submarine_operations.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_route_search.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t SUB_CLASS = 5;     // endurance 12000 (200 hexes)
constexpr int16_t TENDER_CLASS = 6;
constexpr int16_t TORPEDO = 10;
constexpr int16_t GUN = 11;
constexpr int16_t HOME = 300;        // Japanese port at (20, 20)
constexpr int16_t HOME_HQ = 5;
constexpr int16_t BOAT = 100;

class SubmarineOperationsTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    ClearScriptedDiceDraws();
    DefineShipClass(SUB_CLASS, SHIP_SS, 10, 18, 12000, 500);
    DefineShipClass(TENDER_CLASS, SHIP_AS, 10, 15);
    DefineDevice(TORPEDO, DEVICE_TYPE_TORPEDO, 1);
    DefineDevice(GUN, 18, 1);
    gPreferences.autoSubmarineOps = 0;
    gComputerSide = AI_PLAYS_BOTH;
    PlaceHeadquarters(HOME_HQ, 20, 20, 0, HQ_KIND_COMMAND, 5).nationality = NATIONALITY_IJ_NAVY;
    Location& home = PlaceBase(HOME, 20, 20, 0, 8);
    home.fuel = 20000;
    home.hq = HOME_HQ;
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    gComputerSide = AI_PLAYS_NONE;
  }

  // A submarine with ten torpedoes in its first slot.
  static Ship& Boat(int16_t id, int16_t place) {
    Ship& boat = AddShip(id, SUB_CLASS, place);
    boat.devices[0] = TORPEDO;
    boat.ammo[0] = 10;
    return boat;
  }

  // A computer-run patrol of one boat at sea, based on HOME (or the home given).
  static int16_t Patrol(int16_t x, int16_t y, int16_t side = 0, int16_t home = HOME, int16_t boat = BOAT) {
    int16_t tf = SeaTaskForce(side, x, y, SUB_CLASS, boat, 1);
    Ship& ship = gShips[boat];
    ship.devices[0] = TORPEDO;
    ship.ammo[0] = 10;
    Location& force = gLocations[tf];
    force.mission = TF_MISSION_SUB_PATROL;
    force.missionKind = TF_MISSION_SUB_PATROL;
    force.homeBase = home;
    force.flagship = boat;
    force.computerControl = 1;
    return tf;
  }

  // An Allied transport force at sea, detected.
  static int16_t EnemyTransports(int16_t x, int16_t y) {
    AddShip(3000, TRANSPORT, 0);
    int16_t tf = FormTaskForce(218, {3000});
    Location& row = gLocations[tf];
    row.x = x;
    row.y = y;
    row.linkedLocation = 0;
    row.mission = TF_MISSION_TRANSPORT;
    row.detectionLevel = 3;
    return tf;
  }

  // An enemy base holding something worth lurking off.
  static Location& EnemyPort(int16_t id, int16_t x, int16_t y, int16_t side = 1) {
    Location& port = PlaceBase(id, x, y, side);
    port.devices[0] = 1;
    port.deviceCounts[0] = 5000;
    return port;
  }
};

TEST_F(SubmarineOperationsTest, FreeSlotsCountEachSideApart) {
  EXPECT_EQ(CountFreeTaskForceSlots(0), 999);
  EXPECT_EQ(CountFreeTaskForceSlots(1), 999);
  Patrol(50, 50, 1);
  EXPECT_EQ(CountFreeTaskForceSlots(0), 999);
  EXPECT_EQ(CountFreeTaskForceSlots(1), 998);
}

TEST_F(SubmarineOperationsTest, TorpedoesAreCountedInEverySlotAndNothingElse) {
  Ship& boat = Boat(BOAT, HOME);
  boat.devices[1] = GUN;
  boat.ammo[1] = 99;
  boat.devices[14] = TORPEDO;
  boat.ammo[14] = 4;
  EXPECT_EQ(TorpedoesAboard(BOAT), 14);
  EXPECT_EQ(TorpedoesAboard(0), 0);
}

TEST_F(SubmarineOperationsTest, OnlyASoundTenderOfTheBoatsNationServes) {
  Boat(BOAT, HOME);
  struct Case {
    const char* what;
    uint8_t nationality;
    int16_t damage;
    int16_t fires;
    int32_t arrival;
    bool inTaskForce;
    bool serves;
  };
  const Case cases[] = {
      {"sound tender in port", 2, 0, 0, 0, false, true},
      {"sound tender in a task force in the hex", 2, 0, 0, 0, true, true},
      {"another nation's tender", 1, 0, 0, 0, false, false},
      {"half wrecked", 2, 50, 0, 0, false, false},
      {"burning", 2, 0, 1, 0, false, false},
      {"not yet arrived", 2, 0, 0, 3, false, false},
  };
  int16_t tenderId = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ship& tender = AddShip(tenderId, TENDER_CLASS, HOME);
    tender.nationality = c.nationality;
    tender.damage = c.damage;
    tender.fires = c.fires;
    tender.arrivalTurn = c.arrival;
    int16_t tf = c.inTaskForce ? FormTaskForce(HOME, {tenderId}) : 0;
    EXPECT_EQ(BaseHasSubmarineTender(HOME, BOAT), c.serves);
    RemoveShipFromTaskForce(tenderId++, 0);
    if (tf != 0) gLocations[tf] = Location{};
  }
}

TEST_F(SubmarineOperationsTest, HomeIsTheNearestFuelledPortThatCanServeTheBoat) {
  // A nearer small port without a tender, a far big port, and a big port of the
  // Army's headquarters.
  PlaceBase(301, 25, 20, 0, 3).fuel = 20000;
  gLocations[301].hq = HOME_HQ;
  PlaceHeadquarters(6, 30, 30, 0, HQ_KIND_COMMAND, 5).nationality = NATIONALITY_IJ_ARMY;
  PlaceBase(302, 27, 20, 0, 9).fuel = 20000;
  gLocations[302].hq = 6;
  int16_t tf = Patrol(28, 20);
  gLocations[tf].homeBase = 0;
  EXPECT_EQ(ChooseSubmarineHomeBase(tf), HOME);
  EXPECT_EQ(gLocations[tf].homeBase, HOME);

  // A tender makes the small port serve.
  AddShip(200, TENDER_CLASS, 301).nationality = 2;
  EXPECT_EQ(ChooseSubmarineHomeBase(tf), 301);

  // With no port left, the home base stays as it was.
  gLocations[HOME].fuel = 9999;
  gLocations[301].fuel = 0;
  gLocations[tf].homeBase = 777;
  EXPECT_EQ(ChooseSubmarineHomeBase(tf), 0);
  EXPECT_EQ(gLocations[tf].homeBase, 777);
}

TEST_F(SubmarineOperationsTest, ShortLeggedAlliedBoatsStayInWesternPortsAndAustraliaServesItsAllies) {
  PlaceHeadquarters(8, 50, 50, 1, HQ_KIND_COMMAND, 5).nationality = NATIONALITY_AUSTRALIAN;
  PlaceBase(310, 57, 50, 1, 9).fuel = 20000;
  gLocations[310].hq = 8;
  PlaceBase(311, 45, 50, 1, 9).fuel = 20000;
  gLocations[311].hq = 8;
  int16_t tf = Patrol(58, 50, 1, 0, 3100);
  gShips[3100].nationality = NATIONALITY_US_NAVY;
  // Long-legged: the nearer port east of column 56.
  EXPECT_EQ(ChooseSubmarineHomeBase(tf), 310);
  gShipClasses[SUB_CLASS].endurance = 9000;
  EXPECT_EQ(ChooseSubmarineHomeBase(tf), 311);
}

TEST_F(SubmarineOperationsTest, PatrolBaseIsDrawnAmongEnemyBasesBeyondNineHexesAndWithinReach) {
  int16_t tf = Patrol(20, 20);
  gLocations[tf].tfEndurance = 180 * 40;  // reach: 40 hexes
  EnemyPort(400, 25, 20);                 // too close, still drawn for
  EnemyPort(401, 40, 20);
  EnemyPort(402, 50, 20);
  EnemyPort(403, 70, 20);                 // beyond reach, still drawn for
  PlaceBase(404, 45, 20, 1);              // holds nothing: no draw
  EnemyPort(405, 45, 25, 0);              // own side: no draw
  struct Case {
    std::initializer_list<int32_t> draws;
    int16_t chosen;
  };
  const Case cases[] = {
      {{9, 1, 2, 9}, 402},
      {{0, 2, 1, 9}, 401},
      {{0, 1, 1, 0}, 402},  // a later base wins a tie
  };
  for (const Case& c : cases) {
    ScriptDiceDraws(c.draws);
    EXPECT_EQ(ChooseSubmarinePatrolBase(tf), c.chosen);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  }
}

TEST_F(SubmarineOperationsTest, TargetIsADetectedEnemyForceAtSeaWithinNineHexes) {
  int16_t tf = Patrol(50, 50);
  int16_t prey = EnemyTransports(54, 50);
  Location& row = gLocations[prey];
  EXPECT_EQ(ChooseSubmarineTarget(tf), prey);

  struct Case {
    const char* what;
    void (*spoil)(Location&);
  };
  const Case cases[] = {
      {"undetected", [](Location& r) { r.detectionLevel = 0; }},
      {"docked", [](Location& r) { r.linkedLocation = 218; }},
      {"another submarine", [](Location& r) { r.mission = TF_MISSION_SUB_PATROL; }},
      {"out of reach", [](Location& r) { r.x = 60; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location saved = row;
    c.spoil(row);
    EXPECT_EQ(ChooseSubmarineTarget(tf), 0);
    row = saved;
  }
  // Nearly home: within 6 hexes of its destination.
  PlaceBase(420, 57, 50, 1);
  row.destination = 420;
  EXPECT_EQ(ChooseSubmarineTarget(tf), 0);
}

TEST_F(SubmarineOperationsTest, PatrolsFormFromSoundBoatsInPortUpToSevenADay) {
  for (int16_t i = 0; i < 10; ++i) Boat(static_cast<int16_t>(BOAT + i), HOME);
  gShips[BOAT].damage = 3;  // worn: no draw
  // Boats 101-109 each draw for their chance; 102 misses it. After each patrol a draw
  // sets how many more may follow: the fifth patrol ends the day at the smallest draw.
  ScriptDiceDraws({1, 2, 2, 1, 2, 1, 2, 1, 2, 1, 0});
  FormSubmarinePatrols(0);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  int patrols = 0;
  for (int16_t i = 1; i < 10; ++i) {
    const Ship& boat = gShips[BOAT + i];
    if (boat.taskForceId == 0) continue;
    ++patrols;
    const Location& force = gLocations[boat.taskForceId];
    EXPECT_EQ(force.mission, TF_MISSION_SUB_PATROL);
    EXPECT_EQ(force.missionKind, TF_MISSION_SUB_PATROL);
    EXPECT_EQ(force.homeBase, HOME);
    EXPECT_EQ(force.hq, HOME_HQ);
    EXPECT_EQ(force.aiAssignment, HOME_HQ);
    EXPECT_EQ(force.computerControl, 1);
    EXPECT_EQ(force.tfEndurance, 12000);
  }
  EXPECT_EQ(patrols, 5);
  EXPECT_EQ(gShips[BOAT].baseId, HOME);
  EXPECT_EQ(gShips[BOAT + 2].baseId, HOME);
}

TEST_F(SubmarineOperationsTest, FarEasternAlliedBoatsMakeTheirForwardBaseHome) {
  PlaceHeadquarters(106, 130, 60, 1, HQ_KIND_COMMAND, 5);
  PlaceBase(320, 130, 60, 1).hq = 106;
  PlaceBase(839, 110, 60, 1).fuel = 10000;
  Boat(3100, 320);
  ScriptDiceDraws({1, 2});
  FormSubmarinePatrols(1);
  int16_t tf = gShips[3100].taskForceId;
  ASSERT_GE(tf, 8001);
  EXPECT_EQ(gLocations[tf].homeBase, 839);
  EXPECT_EQ(gLocations[tf].destination, 839);
  EXPECT_EQ(gLocations[tf].destX, 110);
  EXPECT_EQ(gLocations[tf].hq, 102);
  EXPECT_EQ(gLocations[tf].aiAssignment, 106);
}

TEST_F(SubmarineOperationsTest, AnEasternBoatWhoseEasternBaseIsLostOrDryTakesTheNextForwardBase) {
  constexpr int16_t SHORT_SUB_CLASS = 7;  // endurance 6000: may use the central base
  struct Case {
    const char* what;
    int16_t eastSide;
    int32_t eastFuel;
    int16_t boatClass;
    int16_t portY;
    int16_t expected;
  };
  const Case cases[] = {
      {"eastern base lost, short-ranged boat", 0, 20000, SHORT_SUB_CLASS, 60, 767},
      {"eastern base dry, short-ranged boat", 1, 9999, SHORT_SUB_CLASS, 60, 767},
      {"eastern base lost, long-ranged boat in the north", 0, 20000, SUB_CLASS, 20, 477},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DefineShipClass(SHORT_SUB_CLASS, SHIP_SS, 10, 18, 6000, 500);
    PlaceHeadquarters(106, 130, c.portY, 1, HQ_KIND_COMMAND, 5);
    PlaceBase(320, 130, c.portY, 1).hq = 106;
    Location& east = PlaceBase(839, 110, 60, 1);
    east.side = c.eastSide;
    east.fuel = c.eastFuel;
    PlaceBase(767, 105, 50, 1).fuel = 10000;
    PlaceBase(477, 100, 20, 1).fuel = 10000;
    Ship& boat = AddShip(3100, c.boatClass, 320);
    boat.devices[0] = TORPEDO;
    boat.ammo[0] = 10;
    ScriptDiceDraws({1, 2});
    FormSubmarinePatrols(1);
    const int16_t tf = gShips[3100].taskForceId;
    ASSERT_GE(tf, 8001);
    EXPECT_EQ(gLocations[tf].homeBase, c.expected);
    EXPECT_EQ(gLocations[tf].destination, c.expected);
  }
}

TEST_F(SubmarineOperationsTest, APatrolShortOfFuelHeadsHomeMarkedToStayThere) {
  NoticeRecorder notices;
  int16_t tf = Patrol(30, 20);
  EnemyPort(400, 60, 20);
  gLocations[tf].destination = 400;
  gShips[BOAT].endurance = 700;  // ten hexes out: 900 needed to stay, 750 to be marked
  ScriptDiceDraws({99});         // the draw for new patrols (no boat lies in port)
  RunSubmarineOperations(HOME);
  const Location& force = gLocations[tf];
  EXPECT_EQ(force.destination, HOME);
  EXPECT_EQ(force.destX, 20);
  EXPECT_EQ(force.replenishTarget, 9999);
  EXPECT_TRUE(notices.Has("Submarine Ship 100 is returning to Base 300")) << notices.Lines().size();
  EXPECT_EQ(gRouteShortSearch, 0);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

TEST_F(SubmarineOperationsTest, AtHomeAWornBoatIsStoodDownAndASoundOneSailsAgain) {
  EnemyPort(400, 40, 20);
  int16_t worn = Patrol(20, 20);
  gShips[BOAT].damage = 3;
  int16_t sound = Patrol(20, 20, 0, HOME, 101);
  gLocations[sound].replenishTarget = 9999;
  gLocations[sound].destination = HOME;
  // New patrols (no boat lies in port); the patrol base; its patrol distance.
  ScriptDiceDraws({99, 4, 7});
  RunSubmarineOperations(HOME);
  EXPECT_EQ(gShips[BOAT].taskForceId, 0);
  EXPECT_EQ(gShips[BOAT].baseId, HOME);
  EXPECT_NE(gLocations[worn].type, LOC_TYPE_TASK_FORCE);
  const Location& force = gLocations[sound];
  EXPECT_EQ(force.destination, 400);
  EXPECT_EQ(force.destX, 40);
  EXPECT_EQ(force.routeTarget, 8);
  EXPECT_EQ(force.replenishTarget, 0);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

TEST_F(SubmarineOperationsTest, AtSeaAPatrolHuntsADetectedForceNearby) {
  int16_t tf = Patrol(50, 50);
  int16_t prey = EnemyTransports(54, 50);
  gLocations[prey].peakDetectionLevel = 5;
  gLocations[tf].destX = 52;  // close to its station: it looks about at once
  gLocations[tf].destY = 50;
  // New patrols (none in port); the hunt's value draw; the patrol hex 54 - 1 + 0, 50 - 0 + 1; the
  // peak detection is drawn past, the detection not.
  ScriptDiceDraws({99, 1, 1, 0, 0, 1, 7, 2});
  RunSubmarineOperations(HOME);
  const Location& force = gLocations[tf];
  EXPECT_EQ(force.target, prey);
  EXPECT_EQ(force.destX, 53);
  EXPECT_EQ(force.destY, 51);
  EXPECT_EQ(force.moveGroup, prey);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

TEST_F(SubmarineOperationsTest, AFarPatrolStaysOnItsWayAndHumanBoatsAreLeftAlone) {
  EnemyPort(400, 60, 20);
  int16_t tf = Patrol(30, 20);
  gLocations[tf].destination = 400;
  gLocations[tf].destX = 0;
  ScriptDiceDraws({99, 50, 2});  // new patrols (none in port); no change of station; patrol distance
  RunSubmarineOperations(HOME);
  EXPECT_EQ(gLocations[tf].routeTarget, 4);
  EXPECT_EQ(gLocations[tf].destX, 60);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);

  // The player's own side: nothing happens, no dice are drawn.
  gComputerSide = 1;
  gLocations[tf].routeTarget = 0;
  RunSubmarineOperations(HOME);
  EXPECT_EQ(gLocations[tf].routeTarget, 0);
  // With automatic submarine operations, only the boats handed to the computer.
  gPreferences.autoSubmarineOps = 1;
  gLocations[tf].computerControl = 0;
  ScriptDiceDraws({99});  // new patrols are still drawn for
  RunSubmarineOperations(HOME);
  EXPECT_EQ(gLocations[tf].routeTarget, 0);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

// A headquarters handed to the computer ran its day last and left its module set: the
// side's submarine step still covers every boat.
TEST_F(SubmarineOperationsTest, BoatsOfEveryTheatreSailWhateverModuleRanLast) {
  gActiveAiModule = 9;
  Boat(BOAT + 1, HOME);
  ScriptDiceDraws({1, 0});  // the boat's chance; how many more may follow
  FormSubmarinePatrols(0);
  EXPECT_NE(gShips[BOAT + 1].taskForceId, 0);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  gActiveAiModule = 0;
}

TEST_F(SubmarineOperationsTest, PatrolsOfEveryTheatreAreOrderedWhateverModuleRanLast) {
  gActiveAiModule = 9;
  EnemyPort(400, 60, 20);
  int16_t tf = Patrol(30, 20);
  gLocations[tf].destination = 400;
  gLocations[tf].destX = 0;
  ScriptDiceDraws({99, 50, 2});  // new patrols (none in port); no change of station; patrol distance
  RunSubmarineOperations(HOME);
  EXPECT_EQ(gLocations[tf].routeTarget, 4);
  EXPECT_EQ(gLocations[tf].destX, 60);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  gActiveAiModule = 0;
}

TEST_F(SubmarineOperationsTest, EveryPulseWornOrEmptyPatrolsTurnHome) {
  struct Case {
    const char* what;
    void (*wear)(Ship&, Location&);
    bool turns;
  };
  const Case cases[] = {
      {"sound", [](Ship&, Location&) {}, false},
      {"short of fuel", [](Ship& s, Location&) { s.endurance = 599; }, true},
      {"damaged", [](Ship& s, Location&) { s.damage = 10; }, true},
      {"burning and flooding", [](Ship& s, Location&) { s.fires = 25, s.flooding = 25; }, true},
      {"out of torpedoes", [](Ship& s, Location&) { s.ammo[0] = 0; }, true},
      {"not yet sailed", [](Ship& s, Location& f) { s.damage = 10, f.stepsMoved = 0; }, false},
      {"the player's", [](Ship& s, Location& f) { s.damage = 10, f.computerControl = 0; }, false},
      {"no home base", [](Ship& s, Location& f) { s.damage = 10, f.homeBase = 0; }, false},
  };
  NoticeRecorder notices;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int16_t tf = Patrol(30, 20);
    Location& force = gLocations[tf];
    force.stepsMoved = 4;
    force.destination = 400;
    force.destX = 60;
    force.aiAssignment = HOME_HQ;
    c.wear(gShips[BOAT], force);
    CalcTaskForceEndurance(tf);
    SendSubmarinesToPort();
    EXPECT_EQ(force.destination, c.turns ? HOME : 400);
    EXPECT_EQ(force.destX, c.turns ? 20 : 60);
    EXPECT_EQ(force.aiAssignment, c.turns ? 0 : HOME_HQ);
    force = Location{};
  }
  EXPECT_TRUE(notices.Has("SUBS RETURN TO PORT"));
}

}  // namespace
