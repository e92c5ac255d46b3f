/*
 * Checks how a headquarters picks an enemy base to raid and gives its air groups their orders.
 * Chance is replaced by a scripted list of dice draws that the planner uses up in a fixed order:
 * the tests of each possible target, the source base, the altitude, then pairs for the groups that
 * attack. Most tests also check that no draw is left, so they pin the number of draws as well as
 * the outcome. Adding, dropping or moving a draw in the planner shifts the meaning of those behind
 * it.
 */
#include <gtest/gtest.h>

#include "ai/operations/air_raids.h"
#include "ai/planning/planning_services.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t OTHER_HQ = 21;
constexpr int16_t HOME = 300;    // the staging base and raid source at (50, 50)
constexpr int16_t HARBOUR = 301;  // an enemy base full of ships three hexes east
constexpr int16_t AIRBASE = 302;  // an enemy base full of planes four hexes east
constexpr int16_t FIGHTER = 10;
constexpr int16_t LIGHT_BOMBER = 11;
constexpr int16_t HEAVY_BOMBER = 12;
constexpr int16_t PATROL = 13;

// Builds one staging base on side 0 and one enemy harbour within reach, with both sides played by
// the computer. The harbour's 10 ships and 5 planes are what the scripted target draws are
// measured against.
class AirRaidTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    PlaceHeadquarters(HQ, 50, 50, 0, 1, 5).hq = HQ;
    gLocations[HQ].hqBase = HOME;
    Location& home = PlaceBase(HOME, 50, 50, 0);
    home.hq = HQ;
    home.planeCount = 100;  // the source's draw always passes
    Location& harbour = PlaceBase(HARBOUR, 53, 50, 1);
    harbour.shipCount = 10;
    harbour.planeCount = 5;
    Type(FIGHTER, KIND_FIGHTER, 1000);
    Type(LIGHT_BOMBER, KIND_DIVE_BOMBER, 1000);
    Type(HEAVY_BOMBER, KIND_LEVEL_BOMBER, 6000);
    Type(PATROL, KIND_PATROL, 1000);
  }
  // Draws left by a test that stopped early would otherwise feed the next one, and the computer
  // side is global too.
  void TearDown() override {
    ClearScriptedDiceDraws();
    gComputerSide = AI_PLAYS_NONE;
  }

  static void Type(int16_t id, uint8_t kind, int16_t maxLoad) {
    AircraftTypeFields fields;
    fields.kind = kind;
    fields.range = 30;
    fields.maxLoad = maxLoad;
    PlaceAircraftType(id, fields);
  }
  // Starts each group on training with 30 percent search and no raid target, so a group the
  // planner passed over can be told from one that got orders.
  static AirGroup& Group(int16_t id, int16_t type, uint8_t ready) {
    AirGroupFields fields;
    fields.side = 0;
    fields.aircraftType = static_cast<uint8_t>(type);
    fields.location = HOME;
    PlaceAirGroup(id, fields);
    AirGroup& group = gAirGroups[id];
    group.readyCount = ready;
    group.searchPercent = 30;
    group.mission = AIR_MISSION_TRAINING;
    return group;
  }
};

TEST_F(AirRaidTest, EnoughBombersRaidTheHarbourWithEscortsAbove) {
  AirGroup& escort = Group(1, FIGHTER, 10);
  AirGroup& bomber = Group(2, HEAVY_BOMBER, 10);  // heavy: counts twice, 20
  AirGroup& patrol = Group(3, PATROL, 10);
  // Test A fails for the harbour (5 planes), test B passes (5 < 10 ships); the source
  // draw; the altitude (11000 ft); for the bomber ships 7 over planes 3; for the patrol
  // planes two draws that change nothing.
  ScriptDiceDraws({0, 5, 0, 1, 7, 3, 0, 1});
  NoticeRecorder notices;
  PlanAirRaid(HQ);
  // Zero left shows that the planner took all eight draws, those for the patrol planes included.
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(escort.target, HARBOUR);
  EXPECT_EQ(escort.mission, AIR_MISSION_ESCORT);
  EXPECT_EQ(escort.searchPercent, 0);
  // Escorts fly 1000 ft above the bombers' 11000.
  EXPECT_EQ(escort.altitude, 12000);
  EXPECT_EQ(bomber.target, HARBOUR);
  EXPECT_EQ(bomber.mission, AIR_MISSION_PORT_ATTACK);
  EXPECT_EQ(bomber.altitude, 11000);
  EXPECT_EQ(patrol.mission, AIR_MISSION_TRAINING);
  EXPECT_EQ(patrol.target, 0);
  EXPECT_TRUE(notices.Has("event 301 0: Aircraft from Base 300 will RAID Base 301 (3)"));
}

TEST_F(AirRaidTest, NineteenBomberPlanesOrFewerFightersThanTheDefendersStayHome) {
  // Each case misses one limit by a single plane and meets the others, so a failure points to one
  // rule. Light bombers count once: 19 of them fall short where 10 heavy ones, worth 20, suffice.
  struct Case {
    const char* what;
    uint8_t bombers;
    uint8_t escorts;
    int16_t defenders;
  };
  const Case cases[] = {
      {"19 bomber planes", 19, 10, 0},
      {"fewer escorts than defending fighters", 30, 10, 11},
      {"fewer bombers than defending fighters", 30, 40, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Float fighters are used here to show that they count among the defenders.
    gLocations[HARBOUR].planesByKind[KIND_FLOAT_FIGHTER] = c.defenders;
    AirGroup& escort = Group(1, FIGHTER, c.escorts);
    AirGroup& bomber = Group(2, LIGHT_BOMBER, c.bombers);
    // Two draws for the harbour and one for the source. The raid is dropped before an altitude is
    // drawn.
    ScriptDiceDraws({0, 5, 0});
    PlanAirRaid(HQ);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(escort.target, 0);
    EXPECT_EQ(bomber.target, 0);
    EXPECT_EQ(bomber.mission, AIR_MISSION_TRAINING);
  }
}

TEST_F(AirRaidTest, ABaseFullOfPlanesReplacesAHarbourChosenEarlier) {
  Location& airbase = PlaceBase(AIRBASE, 54, 50, 1);
  airbase.planeCount = 100;
  AirGroup& bomber = Group(1, HEAVY_BOMBER, 10);
  Group(2, FIGHTER, 10);
  // Harbour: test A fails, B passes. Airbase: 100 > 40 + 0, then 0 < 100 planes.
  ScriptDiceDraws({0, 5, 0, 0, 0, 1, 0, 1});
  PlanAirRaid(HQ);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(bomber.target, AIRBASE);
  // The last pair of draws, 0 for ships against 1 for planes, sends the bombers at the airfield.
  EXPECT_EQ(bomber.mission, AIR_MISSION_AIRFIELD_ATTACK);
}

TEST_F(AirRaidTest, BusyGroupsOfAnotherCommandAreNotCountedButStillJoinTheRaid) {
  // With the base under another headquarters, the group's existing orders are not cleared and it
  // counts as busy.
  gLocations[HOME].hq = OTHER_HQ;
  Group(1, FIGHTER, 10);
  AirGroup& busy = Group(2, HEAVY_BOMBER, 10);
  busy.target = 400;  // an enemy base elsewhere
  gLocations[400].side = 1;
  ScriptDiceDraws({0, 5, 0});
  PlanAirRaid(HQ);
  EXPECT_EQ(busy.target, 400);  // 0 free bomber planes: no raid

  // Twenty light bombers reach the minimum alone, and the raid then takes the busy group along.
  // The last four draws are one pair for each bomber group.
  AirGroup& free = Group(3, LIGHT_BOMBER, 20);
  ScriptDiceDraws({0, 5, 0, 1, 0, 3, 0, 3});
  PlanAirRaid(HQ);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(busy.target, HARBOUR);
  EXPECT_EQ(free.target, HARBOUR);
}

TEST_F(AirRaidTest, DuringAnOperationTheHeadquartersRaidsOnADrawOfAtMost33) {
  gLocations[HQ].operationTaskForce = 7001;
  AirGroup& escort = Group(1, FIGHTER, 10);
  AirGroup& bomber = Group(2, HEAVY_BOMBER, 10);
  bomber.target = 400;  // old orders of a group at the HQ's base are cleared
  // A draw of 34 ends the planning at once, so no target is tested. The group's old target is
  // cleared even so.
  ScriptDiceDraws({34});
  PlanAirRaid(HQ);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(bomber.target, 0);
  EXPECT_EQ(escort.target, 0);

  // 33 is the highest draw that lets the raid go on; the draws behind it follow the usual order.
  ScriptDiceDraws({33, 0, 5, 0, 1, 7, 3});
  PlanAirRaid(HQ);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(bomber.target, HARBOUR);
}

}  // namespace
