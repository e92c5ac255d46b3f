/*
 * Tests the world helpers that choose a task force's mission, find the base or place of a unit or
 * air group, sum ground strength, step through selections and scale values by difficulty. Each
 * test starts from a reset world with base 300 of side 0 at 10,10, base 301 of side 1 at 20,20 and
 * a few ship classes, then sets global records directly and reads the results back. Several tests
 * also check how many dice were drawn, because one draw more or less would shift every later roll
 * from the same generator.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/combat_support.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/ground_strength.h"
#include "world/hex_grids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_mission.h"
#include "world/task_forces.h"

namespace {

class AiServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    PlaceBase(300, 10, 10, 0);
    PlaceBase(301, 20, 20, 1);
    // The first argument is the class number that TaskForceOf takes: 1 is an oiler, 2 a cruiser, 3
    // an escort carrier, 4 a destroyer and 5 a fleet carrier.
    DefineShipClass(1, SHIP_AO, 10, 12);
    DefineShipClass(2, SHIP_CA, 20, 32);
    DefineShipClass(3, SHIP_CVE, 15, 18);
    DefineShipClass(4, SHIP_DD, 20, 35);
    DefineShipClass(5, SHIP_CV, 20, 33);
  }

  // Builds a force at base 300 with one new ship for each class number. An empty list leaves a
  // force without ships.
  int16_t TaskForceOf(std::initializer_list<int16_t> classes) {
    std::vector<int16_t> ships;
    for (int16_t classId : classes) {
      AddShip(nextShip_, classId, 300);
      ships.push_back(nextShip_++);
    }
    int16_t taskForce = CreateTaskForce(300);
    // Despite its name, the call moves the ship into the force given as second argument. Each
    // joining ship goes to the head of the list, so classes {1, 5, 3} are walked as 3, 5, 1.
    for (int16_t ship : ships) RemoveShipFromTaskForce(ship, taskForce);
    return taskForce;
  }

  // Runs on across calls, so several forces in one test never share a ship. Each test gets a fresh
  // fixture and starts at 1 again.
  int16_t nextShip_ = 1;
};

TEST_F(AiServicesTest, TheMostImportantShipTypeSetsTheMission) {
  // One oiler among three cruisers is enough to give mission 6.
  int16_t oilers = TaskForceOf({2, 1, 2, 2});
  EXPECT_EQ(SetTaskForceMissionFromShips(oilers), 6);
  EXPECT_EQ(gLocations[oilers].missionKind, 6);

  int16_t escorts = TaskForceOf({4, 3, 4});
  EXPECT_EQ(SetTaskForceMissionFromShips(escorts), 1);
  // The returned mission and the stored kind can differ: an escort carrier with destroyers returns
  // 1 but stores kind 14.
  EXPECT_EQ(gLocations[escorts].missionKind, 14);

  int16_t carriers = TaskForceOf({1, 5, 3});
  // A kind set beforehand is overwritten for fleet carriers, but the lone cruiser further down
  // returns 2 and keeps its kind 11.
  gLocations[carriers].missionKind = 9;
  EXPECT_EQ(SetTaskForceMissionFromShips(carriers), 1);
  EXPECT_EQ(gLocations[carriers].missionKind, 1);
  EXPECT_EQ(gLocations[carriers].mission, 1);

  int16_t kept = TaskForceOf({2});
  gLocations[kept].missionKind = 11;
  EXPECT_EQ(SetTaskForceMissionFromShips(kept), 2);
  EXPECT_EQ(gLocations[kept].missionKind, 11);
}

TEST_F(AiServicesTest, TheFirstShipOfTheTopPriorityDecidesAndOnlyGunshipsBombardOnTheOpeningDay) {
  // Ships in the order the walk meets them; the force is bound for an enemy base on
  // turn 0.
  struct Case {
    std::vector<int16_t> types;
    int16_t mission;
  };
  // A pair listed both ways round shows a tie: SHIP_CS and SHIP_ML give 3 or 7 depending on which
  // is met first. SHIP_DM wins from second place, so there rank decides and not order.
  const Case cases[] = {
      {{SHIP_DD, SHIP_APD}, 3},           // equal priority: the destroyer came first
      {{SHIP_APD, SHIP_DD}, 4},           // ... the fast transport came first
      {{SHIP_DD, SHIP_DM}, 7},            // a minelayer outranks a destroyer
      {{SHIP_TB}, 2},                     // a torpedo boat is no bombarding gunship
      {{SHIP_PT, SHIP_SS}, 8},
      {{SHIP_DMS, SHIP_PC}, 5},
      {{SHIP_CA, SHIP_AV}, 3},            // a cruiser outranks a seaplane tender
      {{SHIP_CS, SHIP_ML}, 3},            // a seaplane carrier is a gunship and came first
      {{SHIP_ML, SHIP_CS}, 7},
      {{SHIP_LCT, SHIP_TK}, 6},
      {{SHIP_AGP, SHIP_MSW}, 6},
      {{SHIP_LCS_L, SHIP_PG}, 5},
  };
  gCampaignState.turn = 0;
  // Starts above the fixture's classes 1 to 5 and runs on through the cases, so no class is
  // redefined while an earlier case's force still uses it.
  int16_t classId = 10;
  for (const Case& c : cases) {
    std::vector<int16_t> classes;
    for (int16_t type : c.types) {
      DefineShipClass(classId, type, 20, 30);
      classes.push_back(classId++);
    }
    std::vector<int16_t> ships;
    for (int16_t id : classes) {
      AddShip(nextShip_, id, 300);
      ships.push_back(nextShip_++);
    }
    const int16_t taskForce = CreateTaskForce(300);
    // A joining ship heads the force's list: join the last first.
    for (auto ship = ships.rbegin(); ship != ships.rend(); ++ship) RemoveShipFromTaskForce(*ship, taskForce);
    // Base 301 belongs to side 1 and the force to side 0; with turn 0 this is what lets gunships
    // get mission 3.
    gLocations[taskForce].destination = 301;
    EXPECT_EQ(SetTaskForceMissionFromShips(taskForce), c.mission) << c.types.front() << " first";
  }
}

TEST_F(AiServicesTest, CruisersBoundForAnEnemyBaseBombardOnlyOnTheOpeningDay) {
  int16_t cruisers = TaskForceOf({2, 4});
  gLocations[cruisers].destination = 301;
  gCampaignState.turn = 0;
  EXPECT_EQ(SetTaskForceMissionFromShips(cruisers), 3);
  // Only the turn changes between the two calls, so the drop from 3 to 2 comes from the date
  // alone.
  gCampaignState.turn = 1;
  EXPECT_EQ(SetTaskForceMissionFromShips(cruisers), 2);
}

TEST_F(AiServicesTest, ATaskForceWithoutShipsIsRemoved) {
  int16_t empty = TaskForceOf({});
  EXPECT_EQ(SetTaskForceMissionFromShips(empty), 0);
  EXPECT_EQ(gLocations[empty].type, 0);
  // A removed force is left with type 0, a side that is neither 0 nor 1, and a hidden map icon.
  EXPECT_EQ(gLocations[empty].side, 2);
  EXPECT_EQ(gMapIcons[empty].hidden, 1);
}

TEST_F(AiServicesTest, TheBaseOfALocationsHex) {
  int16_t taskForce = TaskForceOf({4});
  EXPECT_EQ(BaseAtLocationHex(taskForce), 300);  // docked
  Location& unit = PlaceGroundUnit(900, 20, 20, 1);
  unit.linkedLocation = 300;  // a stale value means nothing to a unit
  EXPECT_EQ(BaseAtLocationHex(900), 301);
  // Two bases now share the hex. The grid entry names 302, which wins over 301 despite its higher
  // id.
  gHexBaseId[20 * MAP_SIZE + 20] = 302;
  PlaceBase(302, 20, 20, 1);
  EXPECT_EQ(BaseAtLocationHex(900), 302);
  // With the entry cleared the answer cannot come from the grid. Base 301 has an arrival turn set
  // and is passed over, which leaves 302.
  gHexBaseId[20 * MAP_SIZE + 20] = 0;
  gLocations[301].arrivalTurn = 3;
  EXPECT_EQ(BaseAtLocationHex(900), 302);
  // An x of 0 means the unit has no place on the map, so no base is found.
  unit.x = 0;
  EXPECT_EQ(BaseAtLocationHex(900), 0);
  // A task force formed by a unit has the unit's id as its dock: not a base.
  gLocations[taskForce].linkedLocation = 900;
  // Moved off base 300's hex as well, so that neither the dock nor the position can supply a base.
  gLocations[taskForce].x = 40;
  EXPECT_EQ(BaseAtLocationHex(taskForce), 0);
}

TEST_F(AiServicesTest, GroundStrengthFromTheElementSlots) {
  DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
  DefineDevice(210, DEVICE_TYPE_SQUAD, 3);
  Location& unit = PlaceGroundUnit(900, 10, 10, 0);
  EXPECT_EQ(ComputeGroundUnitStrength(900), 0);
  EXPECT_EQ(unit.assault, 0);
  SetUnitElements(900, 0, 10, 0, 1);  // half of load 3, truncated
  EXPECT_EQ(ComputeGroundUnitStrength(900), 1);
  // Twelve squads of load 3 add 36 to the 1 from the first slot, making 37.
  SetUnitElements(900, 1, 210, 12);
  EXPECT_EQ(ComputeGroundUnitStrength(900), 37);
  // Device 10 lies below 200, so its slot adds nothing to assault.
  EXPECT_EQ(unit.assault, 12);  // squads of devices from 200 up
}

TEST_F(AiServicesTest, HexStrengthDrawsOncePerUnitOfTheSide) {
  Location& first = PlaceGroundUnit(900, 10, 10, 0);
  first.assault = 50;
  first.fatigue = 50;
  first.disruption() = 0;
  PlaceGroundUnit(901, 10, 10, 1).assault = 90;
  // Taken just before the call, so draws made while setting up are not counted.
  uint64_t before = gRandom2.GetDrawCount();
  int32_t strength = SumHexGroundStrength(900);
  // The base and the unit of side 0 count, each with one draw.
  EXPECT_EQ(gRandom2.GetDrawCount(), before + 2);
  // Comes to 5050 / 101 = 50 from the unit, with 0 from the base. The 90 of the side 1 unit in the
  // same hex is left out.
  EXPECT_EQ(strength, (101 * 50 / 101) + 0);
}

TEST_F(AiServicesTest, WhereAnAirGroupIs) {
  DefineShipClass(6, SHIP_CV, 20, 33);
  AddShip(40, 6, 300);
  AirGroup& group = gAirGroups[8];
  // A location id above 9000 names a ship: 9040 is ship 40. The group's place is then wherever
  // that ship is, first the port and later the task force it joins.
  group.locationId = 9000 + 40;
  EXPECT_EQ(GetAirGroupLocation(8), 300);
  EXPECT_EQ(GetAirGroupShip(8), 40);
  int16_t taskForce = CreateTaskForce(300);
  RemoveShipFromTaskForce(40, taskForce);
  EXPECT_EQ(GetAirGroupLocation(8), taskForce);
  EXPECT_EQ(LocateAirGroup(8), taskForce);

  // In this phase and pick mode a group aboard ship has no place, while one based on land, tested
  // next, is still found.
  gInterfacePhase = 1;  // picking on the orders map
  gMapPickMode = 3;
  EXPECT_EQ(GetAirGroupLocation(8), 0);
  EXPECT_EQ(FindAirGroupLocation(8), 0) << "no place, never location 1";

  group.locationId = 300;
  EXPECT_EQ(GetAirGroupLocation(8), 300);
  EXPECT_EQ(GetAirGroupShip(8), 0);
  group.locationId = 9000;
  EXPECT_EQ(FindAirGroupLocation(8), 0);
  group.locationId = 9000 + 12000;  // a ship beyond the table
  // Put back to 0 so that the result below comes from the ship number being out of range, not from
  // the pick mode.
  gInterfacePhase = 0;
  EXPECT_EQ(GetAirGroupLocation(8), 0);
}

TEST_F(AiServicesTest, SteppingToTheNextActiveTaskForceWraps) {
  gAiActingSide = 0;
  int16_t only = TaskForceOf({4});
  gSelectedTaskForce = only;
  // The selected force is the only candidate, so the walk comes round to it again.
  EXPECT_EQ(NextActiveTaskForce(-1), only);
  int16_t submarines = TaskForceOf({4});
  // Mission 8 alone takes this force out of the walk; its ship is a destroyer like the other's.
  gLocations[submarines].mission = 8;
  EXPECT_EQ(NextActiveTaskForce(-1), only);
  PlaceGroundUnit(900, 40, 40, 0);
  // Unit 900 stands at 40,40, away from both forces, so nothing is found for it.
  EXPECT_EQ(NextActiveTaskForce(900), 0);
  gAiActingSide = 1;
  EXPECT_EQ(NextActiveTaskForce(-1), 0);
}

TEST_F(AiServicesTest, SteppingToTheNextAirGroupAtABaseWrapsAndSkipsGroupsAboardShip) {
  AddShip(1, 3, 300);
  for (int16_t group : {5, 9, 12}) gAirGroups[group].locationId = 300;
  gAirGroups[7].locationId = 301;
  // Overwrites the 300 set by the loop above. Group 12 now has the highest number, so a walk that
  // wrongly counted it would return 12 after 9.
  gAirGroups[12].locationId = SHIP_ID_BASE + 1;  // aboard the carrier in 300's port
  gPanelAirGroup = 5;
  EXPECT_EQ(NextAirGroupAtPlace(300), 9);
  gPanelAirGroup = 9;
  EXPECT_EQ(NextAirGroupAtPlace(300), 5) << "past the last group the walk starts again at 1";
  gPanelAirGroup = 5;
  EXPECT_EQ(NextAirGroupAtPlace(300), 9) << "the group aboard ship is not stepped to";
  EXPECT_EQ(NextAirGroupAtPlace(301), 7);
  gPanelAirGroup = 7;
  EXPECT_EQ(NextAirGroupAtPlace(301), 7) << "the only group there is found again";
  // The panel still shows group 7, but it is no longer at 301, so the walk finds nothing and gives
  // 0.
  gAirGroups[7].locationId = 0;
  EXPECT_EQ(NextAirGroupAtPlace(301), 0);
}

TEST_F(AiServicesTest, DifficultyScalesHalfTheCallsForTheComputersSide) {
  gComputerSide = 0;
  gDifficulty = 3;
  std::set<int32_t> computer;
  std::set<int32_t> human;
  // Forty calls gather the distinct results. Both the plain 7 and the scaled value must turn up: 9
  // for the computer's side, 4 for the human's.
  for (int i = 0; i < 40; ++i) {
    computer.insert(ScaleByDifficulty(0, 7));
    human.insert(ScaleByDifficulty(1, 7));
  }
  EXPECT_EQ(computer, (std::set<int32_t>{7, 9}));
  EXPECT_EQ(human, (std::set<int32_t>{4, 7}));
  // With the computer on both sides the value stays 7, yet the call still takes its draw.
  gComputerSide = AI_PLAYS_BOTH;
  uint64_t before = gRandom2.GetDrawCount();
  EXPECT_EQ(ScaleByDifficulty(0, 7), 7);
  EXPECT_EQ(gRandom2.GetDrawCount(), before + 1);
}

// The milder scaling of combat values: one draw a call; from 50 on, the computer's side
// and the human side facing it are scaled at the easiest and the hardest levels only.
TEST_F(AiServicesTest, SideDifficultyScalesOnlyAtTheEasiestAndHardestLevels) {
  // Draws 49 and 50 mark the threshold. At level 3 the computer's side rises (10 to 12, 7 to 8)
  // and the human's falls (10 to 8, 7 to 5). The rows with computer side 2 or 3 show values left
  // unchanged even at that level.
  struct Case {
    uint8_t difficulty;
    int16_t computerSide;
    int16_t side;
    int32_t draw;
    int32_t value;
    int32_t expected;
  } cases[] = {
      {0, 0, 0, 50, 10, 9},  {0, 0, 1, 50, 10, 11}, {0, 0, 0, 49, 10, 10}, {1, 0, 0, 99, 10, 10},
      {1, 0, 1, 99, 10, 10}, {2, 0, 0, 99, 10, 10}, {2, 0, 1, 99, 10, 10}, {3, 0, 0, 50, 10, 12},
      {3, 0, 1, 50, 10, 8},  {3, 1, 1, 50, 7, 8},   {3, 1, 0, 50, 7, 5},   {3, 3, 0, 50, 10, 10},
      {3, 2, 1, 50, 10, 10},
  };
  for (const Case& c : cases) {
    // The difficulty is converted to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(testing::Message() << "difficulty " << int{c.difficulty} << ", computer " << c.computerSide
                                    << ", side " << c.side << ", draw " << c.draw);
    gDifficulty = c.difficulty;
    gComputerSide = c.computerSide;
    ScriptDiceDraws({c.draw});
    EXPECT_EQ(ScaleBySideDifficulty(c.side, c.value), c.expected);
    // Nothing left means the single scripted draw was used, also in the rows where the value does
    // not change.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    // Keeps a draw left over from a failed case from reaching the next one.
    ClearScriptedDiceDraws();
  }
}

TEST_F(AiServicesTest, DiceOfOneAndZeroStillTakeADraw) {
  uint64_t before = gRandom2.GetDrawCount();
  EXPECT_EQ(RollRandom(1), 0);
  // A die with no sides must give 0 without dividing by zero, and it still counts towards the
  // three draws.
  EXPECT_EQ(RollRandom(0), 0);
  EXPECT_EQ(RollRandomOneTo(1), 1);
  EXPECT_EQ(gRandom2.GetDrawCount(), before + 3);
}

}  // namespace
