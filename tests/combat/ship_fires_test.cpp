#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "combat/ship_fires.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/preferences.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"

namespace {

// A task force of two transports near two bases; the first ship is the flagship. The
// day is clear of fog and message delays, so every loss is told at once.
class ShipFiresTest : public AirWorldTest {
 protected:
  static constexpr int16_t NEAR_BASE = 300;
  static constexpr int16_t FAR_BASE = 301;
  static constexpr int16_t UNIT = 1200;
  static constexpr int16_t TRANSPORT_CLASS = 2;
  static constexpr int16_t SHIP = 10;
  static constexpr int16_t OTHER = 11;
  static constexpr int16_t SQUAD = 300;
  static constexpr int16_t GUN = 301;

  void SetUp() override {
    AirWorldTest::SetUp();
    gCampaignState.hour = 12;
    gCampaignState.lastTurn = 1000;
    gPreferences.fogOfWar = 0;
    gPreferences.messageDelay = 0;
    PlaceBase(NEAR_BASE, 42, 40, 0);
    PlaceBase(FAR_BASE, 60, 60, 0);
    DefineShipClass(TRANSPORT_CLASS, SHIP_AP, 10, 14, 6000, 1000, 200).durability = 10;
    AddShip(SHIP, TRANSPORT_CLASS, 0);
    AddShip(OTHER, TRANSPORT_CLASS, 0);
    std::strcpy(gShips[SHIP].name, "Kinugasa Maru");
    taskForce_ = FormTaskForce(NEAR_BASE, {SHIP, OTHER});
    gLocations[taskForce_].x = 40;
    gLocations[taskForce_].y = 40;
    gLocations[taskForce_].flagship = SHIP;
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 10);
    DefineDevice(GUN, DEVICE_TYPE_ARMY_WEAPON, 10);
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  // Draws of a fire step in which nothing spreads: the difficulty roll, then one
  // failed roll for each of the three spreading steps.
  static void ScriptQuietFireStep() { ScriptDiceDraws({0, 0, 0, 0, 0, 0, 0}); }

  int ChainedShips() const {
    int count = 0;
    ForEachShipOf(taskForce_, [&count](int16_t) { ++count; });
    return count;
  }

  void PutUnitAboard() {
    PlaceGroundUnit(UNIT, 40, 40, 0);
    SetUnitElements(UNIT, 0, SQUAD, 30, 6);
    SetUnitElements(UNIT, 1, GUN, 4, 1);
    gLocations[UNIT].morale = 80;
    gLocations[UNIT].carryingShip = SHIP;
    gShips[SHIP].cargoUnit = UNIT;
  }

  int16_t taskForce_ = 0;
};

TEST_F(ShipFiresTest, FloodDamageOf99SinksAndClearsTheShipWhile98IsSurvived) {
  struct Case {
    int16_t flooding;
    bool sinks;
  };
  for (const Case& c : {Case{98, false}, Case{99, true}}) {
    SCOPED_TRACE(c.flooding);
    SetUp();
    NoticeRecorder log;
    gShips[SHIP].flooding = c.flooding;
    gShips[SHIP].fires = 0;
    ScriptQuietFireStep();
    ScriptDiceDraws({99});  // the commander survives the flagship
    ApplyShipFireAndFlooding(SHIP);
    const Ship& ship = gShips[SHIP];
    EXPECT_LE(ship.flooding, 99);
    EXPECT_LE(ship.fires, 99);
    EXPECT_LE(ship.damage, 99);
    if (!c.sinks) {
      EXPECT_EQ(ship.taskForceId, taskForce_);
      EXPECT_EQ(ship.flooding, 98);
      EXPECT_FALSE(log.Has("sinks"));
      continue;
    }
    EXPECT_EQ(ship.taskForceId, 0);
    EXPECT_EQ(ship.baseId, 0);
    EXPECT_EQ(ship.arrivalTurn, 19999);
    EXPECT_EQ(ship.sunkX, 40);
    EXPECT_EQ(ship.sunkY, 40);
    EXPECT_EQ(ship.sunkNear, NEAR_BASE);
    EXPECT_EQ(ship.lossReportTurn, 0);
    EXPECT_EQ(gLocations[taskForce_].shipCount, ChainedShips());
    EXPECT_EQ(ChainedShips(), 1);
    EXPECT_TRUE(log.Has("Kinugasa Maru sinks...."));
    // A later step finds it out of play and leaves it so.
    ApplyShipFireAndFlooding(SHIP);
    EXPECT_EQ(gShips[SHIP].arrivalTurn, 19999);
    EXPECT_EQ(gLocations[taskForce_].shipCount, 1);
  }
}

TEST_F(ShipFiresTest, FireStepKeepsDamageWithinLimitsAndSubmarinesFloodInsteadOfBurning) {
  // Fires left above the limit by a hit are capped once the step is over.
  gShips[SHIP].fires = 150;
  gShips[SHIP].damage = 99;
  ScriptDiceDraws({0, 149, 0, 0, 0, 0, 0});  // the fire tries to spread, the crew stops it
  ScriptDiceDraws({0});
  ApplyShipFireAndFlooding(SHIP);
  EXPECT_EQ(gShips[SHIP].fires, 99);
  EXPECT_EQ(gShips[SHIP].damage, 99);
  EXPECT_LT(gShips[SHIP].flooding, 99);

  ClearScriptedDiceDraws();
  DefineShipClass(3, SHIP_SS, 10, 18).durability = 10;
  AddShip(12, 3, NEAR_BASE);
  gShips[12].fires = 20;
  gShips[12].flooding = 10;
  ScriptDiceDraws({0, 0, 0, 0, 0, 0, 0});
  ApplyShipFireAndFlooding(12);
  EXPECT_EQ(gShips[12].fires, 0);
  EXPECT_EQ(gShips[12].flooding, 30);
}

// Each step of a fire or flood gaining needs its die to beat the 9, then a crew that
// fails (a draw above its rating of 50) and, on the hull, systems too damaged to hold.
TEST_F(ShipFiresTest, FiresAndFloodingGainStepByStepUnlessTheCrewHoldsThem) {
  struct Case {
    const char* name;
    int16_t fires, damage, flooding;
    uint16_t fuel;
    std::initializer_list<int32_t> draws;
    int16_t firesAfter, damageAfter, floodingAfter;
    uint16_t fuelAfter;
  };
  // Draws: the difficulty roll, then a pair (gain, 9) for every try of each of the
  // three steps, each successful try followed by its crew draws.
  const Case cases[] = {
      {"the fire spreads once", 10, 0, 0, 0, {0, 9, 0, 51, 0, 0, 0, 0, 0, 0}, 11, 1, 0, 0},
      {"the crew holds the fire", 10, 0, 0, 0, {0, 9, 0, 50, 0, 0, 0, 0}, 10, 0, 0, 0},
      {"a tie with the 9 does not spread it", 10, 0, 0, 0, {0, 8, 8, 0, 0, 0, 0}, 10, 0, 0, 0},
      {"the fire reaches the hull", 10, 50, 0, 0, {0, 0, 0, 9, 0, 49, 0, 51, 0, 0, 0, 0}, 11, 50, 1, 0},
      {"sound systems keep it out", 10, 50, 0, 0, {0, 0, 0, 9, 0, 0, 0, 0, 0}, 10, 50, 0, 0},
      {"the water gains", 0, 50, 10, 0, {0, 0, 0, 0, 0, 9, 0, 49, 0, 51, 0, 0}, 0, 50, 11, 0},
      {"burning fuel cargo", 10, 0, 0, 400, {0, 0, 0, 0, 0, 0, 0, 9}, 99, 0, 0, 300},
      {"fuel cargo that does not catch", 10, 0, 0, 400, {0, 0, 0, 0, 0, 0, 0, 10}, 10, 0, 0, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ship& ship = gShips[SHIP];
    ship.expDay = 50;
    ship.fires = c.fires;
    ship.damage = c.damage;
    ship.flooding = c.flooding;
    ship.cargoFuel = c.fuel;
    ScriptDiceDraws(c.draws);
    ApplyShipFireAndFlooding(SHIP);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(ship.fires, c.firesAfter);
    EXPECT_EQ(ship.damage, c.damageAfter);
    EXPECT_EQ(ship.flooding, c.floodingAfter);
    EXPECT_EQ(ship.cargoFuel, c.fuelAfter);
    ClearScriptedDiceDraws();
  }
}

TEST_F(ShipFiresTest, TroopsAboardASunkShipAreRescuedOnlyWhenAnotherShipRemains) {
  struct Case {
    const char* name;
    bool alone;
  };
  for (const Case& c : {Case{"alone", true}, Case{"with another ship", false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.alone) {
      RemoveShipFromTaskForce(OTHER, NEAR_BASE);
      gLocations[taskForce_].shipCount = 1;
    }
    PutUnitAboard();
    NoticeRecorder log;
    gShips[SHIP].flooding = 99;
    ScriptQuietFireStep();
    ScriptDiceDraws({99});
    ApplyShipFireAndFlooding(SHIP);
    EXPECT_EQ(gShips[SHIP].arrivalTurn, 19999);
    EXPECT_EQ(gShips[SHIP].cargoUnit, 0);
    EXPECT_EQ(log.Has("rescuing men"), !c.alone);
    if (c.alone) {
      // Nobody picks them up: the unit is destroyed and off the map.
      EXPECT_EQ(gLocations[UNIT].deviceCounts[0], 0);
      EXPECT_EQ(gLocations[UNIT].deviceCounts[1], 0);
      EXPECT_EQ(gLocations[UNIT].x, 0);
    } else {
      EXPECT_TRUE(log.Has("TF " + std::to_string(taskForce_ % 7000) + " rescuing men from"));
    }
  }
}

TEST_F(ShipFiresTest, TroopLossesLeaveAThirdOfTheSquadsAndHalfTheMorale) {
  PutUnitAboard();
  gLocations[UNIT].carryingShip = 0;
  gShips[SHIP].cargoUnit = 0;
  gShips[OTHER].tenderLoad = 500;  // too busy to take anyone: no rescue
  ApplyTroopLossesFromSinking(UNIT, taskForce_);
  EXPECT_EQ(gLocations[UNIT].morale, 40);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[0], 10);
  EXPECT_EQ(gLocations[UNIT].disabledCounts[0], 10);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[1], 0);
  EXPECT_EQ(gLocations[UNIT].disabledCounts[1], 0);
  // Ids outside the units and empty places change nothing.
  ApplyTroopLossesFromSinking(7000, taskForce_);
  ApplyTroopLossesFromSinking(UNIT, 0);
  EXPECT_EQ(gLocations[UNIT].morale, 40);
}

TEST_F(ShipFiresTest, TheFlagshipsCommanderIsKilledOrLeftOnAnEvenDraw) {
  struct Case {
    int32_t draw;
    bool killed;
  };
  for (const Case& c : {Case{10, true}, Case{70, false}}) {
    SCOPED_TRACE(c.draw);
    SetUp();
    PlaceLeader(40, {.name = "Tanaka R.", .rank = 20, .nationality = 2, .locationId = taskForce_});
    PlaceLeader(41, {.name = "Ono K.", .rank = 19, .nationality = 2, .shipId = SHIP});
    gLocations[taskForce_].leader = 40;
    gLocations[taskForce_].side = 1;  // not the computer's: its loss is told
    gShips[SHIP].captain = 41;
    NoticeRecorder log;
    gShips[SHIP].flooding = 99;
    ScriptQuietFireStep();
    ScriptDiceDraws({c.draw});
    ApplyShipFireAndFlooding(SHIP);
    EXPECT_EQ(log.Has("RADM Tanaka R. has been KILLED"), c.killed);
    EXPECT_EQ(IsFreeLeaderSlot(gLeaders[40]), c.killed);
    if (!c.killed) {
      EXPECT_EQ(gLeaders[40].locationId, 0);
    }
    EXPECT_TRUE(IsFreeLeaderSlot(gLeaders[41]));  // the captain goes down with his ship
    EXPECT_EQ(gShips[SHIP].captain, 0);
  }
}

TEST_F(ShipFiresTest, PlanesAboardASunkShipAreLostAndVisitingGroupsLeavePlay) {
  struct Case {
    int16_t side;
    bool home;
    int32_t arrival;
  };
  for (const Case& c : {Case{0, false, 19999}, Case{1, false, 120}, Case{1, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " home " << c.home);
    SetUp();
    PlaceAircraftType(1);
    const int16_t aboard = static_cast<int16_t>(SHIP_ID_BASE + SHIP);
    PlaceAirGroup(5, {.side = c.side, .location = aboard, .homeLocation = c.home ? aboard : NEAR_BASE});
    int32_t plane = AddGroupPlane(5, 6);
    int32_t flying = AddGroupPlane(5, 9);
    int32_t pilot = AddGroupPilot(5);
    SeatPilot(pilot, plane);
    LoseShipboardAirGroups(SHIP);
    EXPECT_NE(gPlane[plane].airGroup, 5);
    EXPECT_EQ(gPlane[flying].airGroup, 5);  // planes in the air fly on
    EXPECT_GE(gPilot[pilot].fate, 1);
    EXPECT_LE(gPilot[pilot].fate, 4);
    EXPECT_EQ(gAirGroups[5].arrivalTurn, c.arrival);
    EXPECT_EQ(gAirGroups[5].locationId, c.home ? aboard : 0);
  }
}

// A plane lost without a pilot still takes its fate draw, so the draws after the loss
// do not depend on which planes were crewed.
TEST_F(ShipFiresTest, EveryPlaneLostAboardTakesAFateDrawCrewedOrNot) {
  PlaceAircraftType(1);
  const int16_t aboard = static_cast<int16_t>(SHIP_ID_BASE + SHIP);
  PlaceAirGroup(5, {.side = 0, .location = aboard, .homeLocation = aboard});
  AddGroupPlane(5, 2);
  const int32_t crewed = AddGroupPlane(5, 6);
  const int32_t pilot = AddGroupPilot(5);
  SeatPilot(pilot, crewed);
  ScriptDiceDraws({3, 3, 3});
  LoseShipboardAirGroups(SHIP);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 1);
  EXPECT_EQ(gPilot[pilot].fate, 3);
}

TEST_F(ShipFiresTest, EliminatedUnitsLeaveTheMapAndChineseUnitsReform) {
  PlaceGroundUnit(UNIT, 40, 40, 1);
  SetUnitElements(UNIT, 0, SQUAD, 12, 3);
  gLocations[UNIT].airfieldTarget = 50;
  EliminateUnit(UNIT);
  EXPECT_EQ(gLocations[UNIT].x, 0);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[0], 0);
  EXPECT_EQ(gLocations[UNIT].disabledCounts[0], 0);
  EXPECT_EQ(gLocations[UNIT].airfieldTarget, 0);

  PlaceGroundUnit(UNIT + 1, 40, 40, 1);
  PlaceGroundUnit(UNIT + 2, 40, 40, 1);
  SetUnitElements(UNIT + 2, 0, SQUAD, 90);
  SetUnitElements(UNIT + 1, 0, SQUAD, 12);
  gLocations[UNIT + 1].nationality = 12;
  gLocations[UNIT + 1].formation = UNIT + 2;
  EliminateUnit(UNIT + 1);
  EXPECT_EQ(gLocations[UNIT + 1].x, 43);
  EXPECT_EQ(gLocations[UNIT + 1].y, 32);
  EXPECT_EQ(gLocations[UNIT + 1].arrivalTurn, 31);
  EXPECT_EQ(gLocations[UNIT + 1].deviceCounts[0], 29);  // a third of the formation's 90
}

TEST_F(ShipFiresTest, SunkBargesComeBackLater) {
  DefineShipClass(4, SHIP_LCVP, 6, 8).durability = 1;
  AddShip(12, 4, NEAR_BASE);
  gLocations[NEAR_BASE].shipCount = 1;
  gShips[12].flooding = 99;
  gShips[12].fires = 5;
  ScriptQuietFireStep();
  ApplyShipFireAndFlooding(12);
  EXPECT_EQ(gShips[12].arrivalTurn, 60);
  EXPECT_EQ(gShips[12].baseId, 0);
  EXPECT_EQ(gShips[12].flooding, 0);
  EXPECT_EQ(gShips[12].fires, 0);
  EXPECT_EQ(gLocations[NEAR_BASE].shipCount, 0);
}

}  // namespace
