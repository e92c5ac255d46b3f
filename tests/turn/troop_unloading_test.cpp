#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_loading.h"
#include "turn/troop_unloading.h"
#include "world/campaign_state.h"
#include "world/combat_summary.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/preferences.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

constexpr int16_t BASE = 300;
constexpr int16_t UNIT = 900;
constexpr int16_t SQUAD = 10;
constexpr int16_t CARGO_CLASS = 1;
constexpr int16_t X = 30;
constexpr int16_t Y = 30;

class TroopUnloadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gPreferences = Preferences{};
    gPreferences.hideCombatSummaries = 1;
    gCampaignState.turn = 5;
    SetCampaignDate(6, 42);
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 3);
    DefineShipClass(CARGO_CLASS, SHIP_AK, 10, 12, 6000, 1000, 3000);
    PlaceBase(BASE, 10, 10, 0, 2, 3);
  }

  // A task force at (X, Y) carrying a unit of `squads` squads in ship 1.
  int16_t LoadedForceAt(int16_t squads, int16_t x = X, int16_t y = Y) {
    AddShip(1, CARGO_CLASS, BASE);
    int16_t taskForce = FormTaskForce(BASE, {1});
    Location& force = gLocations[taskForce];
    force.x = x;
    force.y = y;
    force.startX = x;
    force.startY = y;
    force.linkedLocation = 0;
    Location& unit = PlaceGroundUnit(UNIT, 0, 0, 0);
    SetUnitElements(UNIT, 1, SQUAD, squads);
    unit.carryingShip = 1;
    unit.strength() = squads;
    gShips[1].cargoUnit = UNIT;
    force.troopsAboard = squads;
    return taskForce;
  }

  static void MakeCoast(int16_t x, int16_t y) { gHexMap[HexGridIndex(x, y)].sideSummary = 1; }

  // Squads of the side standing ashore in the hex.
  static int32_t SquadsAshore(int16_t x, int16_t y, int16_t side) {
    int32_t squads = 0;
    for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
      const Location& row = gLocations[id];
      if (row.type >= 1 && row.x == x && row.y == y && row.side == side && row.carryingShip == 0) {
        squads += row.deviceCounts[1] + row.disabledCounts[1];
      }
    }
    return squads;
  }
};

TEST_F(TroopUnloadingTest, AnOpenShoreUnloadsPeacefullyAtTwoHundredAPulse) {
  MakeCoast(X, Y);
  int16_t taskForce = LoadedForceAt(100);

  UnloadTaskForceTroops(taskForce);

  // Three units of pulse time a squad, 200 over an open shore for a cargo ship.
  EXPECT_EQ(SquadsAshore(X, Y, 0), 67);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[1], 33);
  EXPECT_EQ(gShips[1].tenderLoad, 201);
  EXPECT_EQ(gLocations[UNIT].carryingShip, 1);
}

TEST_F(TroopUnloadingTest, NoUnloadingWhereItCannotHappen) {
  struct Case {
    bool coast;
    uint8_t mission;
    int16_t hour;
  };
  // Inland without a base; a submarine transport in the afternoon pulse.
  for (Case c : {Case{false, 0, 0}, Case{true, TF_MISSION_SUB_TRANSPORT, 12}}) {
    SetUp();
    if (c.coast) MakeCoast(X, Y);
    int16_t taskForce = LoadedForceAt(30);
    gLocations[taskForce].mission = c.mission;
    gCampaignState.hour = c.hour;
    UnloadTaskForceTroops(taskForce);
    EXPECT_EQ(gLocations[UNIT].deviceCounts[1], 30) << c.coast << " / " << int{c.mission};
    EXPECT_EQ(SquadsAshore(X, Y, 0), 0);
  }
}

TEST_F(TroopUnloadingTest, WithNoSlotForALandedPartTheUnitGoesAshoreWholeAndTheShipIsEmpty) {
  MakeCoast(X, Y);
  int16_t taskForce = LoadedForceAt(100);
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) gLocations[id].type = LOC_TYPE_INFANTRY;

  UnloadTaskForceTroops(taskForce);

  EXPECT_EQ(gLocations[UNIT].carryingShip, 0);
  EXPECT_EQ(gLocations[UNIT].x, X);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[1], 100);
  EXPECT_EQ(gShips[1].cargoUnit, 0);
  EXPECT_EQ(gShips[1].cargoLoad, 0) << "the ship no longer counts the unit ashore";
}

TEST_F(TroopUnloadingTest, SquadsGoOverTheSideTenInARow) {
  int16_t taskForce = LoadedForceAt(20);
  SetUnitElements(UNIT, 2, SQUAD, 20);
  gLocations[taskForce].x = 10;  // at the friendly base
  gLocations[taskForce].y = 10;
  UnloadShipTroops(1, 36);  // time for twelve squads
  int16_t ashore = 0;
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].fragmentOf == UNIT && gLocations[id].x == 10) ashore = id;
  }
  ASSERT_NE(ashore, 0);
  EXPECT_EQ(gLocations[ashore].deviceCounts[1], 10);
  EXPECT_EQ(gLocations[ashore].deviceCounts[2], 2);
}

TEST_F(TroopUnloadingTest, AnEnemyOnTheBeachMeansALandingUnderFire) {
  MakeCoast(X, Y);
  int16_t taskForce = LoadedForceAt(60);
  Location& defender = PlaceGroundUnit(901, X, Y, 1);
  Location& artillery = PlaceGroundUnit(902, X, Y, 1, LOC_TYPE_ARTILLERY);
  artillery.stance = 2;

  UnloadTaskForceTroops(taskForce);

  // Every squad got ashore (some of them disabled); the emptied unit took over the
  // landing party on the beach.
  EXPECT_EQ(SquadsAshore(X, Y, 0), 60);
  EXPECT_EQ(gLocations[UNIT].x, X);
  EXPECT_EQ(gLocations[UNIT].carryingShip, 0);
  EXPECT_EQ(gLocations[UNIT].detectionLevel, 9);
  EXPECT_EQ(defender.stance, 1);    // the defenders stand to
  EXPECT_EQ(artillery.stance, 2);   // a unit already in a stance keeps it
}

TEST_F(TroopUnloadingTest, InWinterALandedDeviceIsTestedAsInSummerAndThenAgain) {
  // One squad joins a party ashore that is as disrupted and tired as it gets, so the
  // disruption and fatigue tests take one draw each and only the loss test varies.
  constexpr int16_t COLD_X = 30;
  constexpr int16_t COLD_Y = 145;  // the far south, in winter from May to August
  struct Case {
    int16_t month;
    uint64_t fewestDraws, mostDraws;
  };
  // Summer: disruption, fatigue, the two loss draws. Winter: the same, then the
  // winter disruption and fatigue tests, and the winter loss draws unless the
  // summer ones already lost the squad.
  for (Case c : {Case{12, 4, 4}, Case{6, 6, 8}}) {
    SetUp();
    SetCampaignDate(c.month, 42);
    LoadedForceAt(1, COLD_X, COLD_Y);
    Location& party = PlaceGroundUnit(FIRST_FREE_UNIT_ID, COLD_X, COLD_Y, 0);
    party.fragmentOf = UNIT;
    party.disruption() = 100;
    party.fatigue = 255;
    uint64_t before = gRandom2.GetDrawCount();

    LandShipTroops(1);

    uint64_t draws = gRandom2.GetDrawCount() - before;
    EXPECT_EQ(party.deviceCounts[1] + party.disabledCounts[1], 1) << c.month;
    EXPECT_GE(draws, c.fewestDraws) << c.month;
    EXPECT_LE(draws, c.mostDraws) << c.month;
  }
}

TEST_F(TroopUnloadingTest, ALandingAwayFromTheOrderedHexIsCalledOff) {
  MakeCoast(X, Y);
  int16_t taskForce = LoadedForceAt(60);
  PlaceGroundUnit(901, X, Y, 1);
  gLocations[taskForce].startX = X + 1;
  gLocations[taskForce].carrier = LOAD_ORDER_UNLOAD;

  UnloadTaskForceTroops(taskForce);

  EXPECT_EQ(gLocations[taskForce].carrier, 0);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[1], 60);
}

TEST_F(TroopUnloadingTest, LandingSupportAddsExperienceCraftCommandAndSurprise) {
  int16_t taskForce = LoadedForceAt(10);
  gLocations[UNIT].experience = 40;
  struct Case {
    int16_t month;
    int16_t year;
    int16_t side;
    int16_t support;
  };
  for (Case c : {Case{4, 42, 0, 340}, Case{5, 42, 0, 40}, Case{12, 41, 1, 40}}) {
    SetCampaignDate(c.month, c.year);
    gLocations[taskForce].side = c.side;
    EXPECT_EQ(CalcLandingSupport(1, UNIT), c.support) << c.month << "/" << c.year;
  }
  // An amphibious headquarters afloat in an AGC, aimed at the base.
  SetCampaignDate(6, 42);
  gLocations[taskForce].side = 0;
  gLocations[taskForce].x = 10;
  gLocations[taskForce].y = 10;
  DefineShipClass(2, SHIP_AGC, 12, 15);
  AddShip(2, 2, taskForce);
  Location& hq = PlaceHeadquarters(20, 0, 0, 0, 6, 3);
  hq.target = BASE;
  hq.readiness = 30;
  hq.carryingShip = 2;
  hq.leader = 5;
  gLeaders[5].land = 60;
  EXPECT_EQ(FindLandingCommandHq(taskForce, BASE), 20);
  EXPECT_EQ(CalcLandingSupport(1, UNIT), 40 + 25 + 60 + 30 + 50);
}

TEST_F(TroopUnloadingTest, ShipsInAFriendlyPortDeliverSuppliesAndTroops) {
  AddShip(1, CARGO_CLASS, BASE);
  gShips[1].cargoSupplies = 100;
  Location& unit = PlaceGroundUnit(UNIT, 0, 0, 0);
  SetUnitElements(UNIT, 1, SQUAD, 20);
  unit.carryingShip = 1;
  gShips[1].cargoUnit = UNIT;

  DeliverShipCargo(BASE);

  EXPECT_EQ(gLocations[BASE].supply, 100);
  EXPECT_EQ(gShips[1].cargoSupplies, 0);
  EXPECT_EQ(SquadsAshore(10, 10, 0), 20);
  EXPECT_EQ(gShips[1].cargoLoad, 0);
}

TEST_F(TroopUnloadingTest, AnAmphibiousHeadquartersStaysAboard) {
  LoadedForceAt(10);
  gLocations[UNIT].hqKind = 6;
  LandShipTroops(1);
  EXPECT_EQ(gLocations[UNIT].deviceCounts[1], 10);
  EXPECT_EQ(gShips[1].tenderLoad, 0);
}

TEST_F(TroopUnloadingTest, TheStrongestEnemyGunsFire) {
  int16_t taskForce = LoadedForceAt(10);
  Location& battery = PlaceGroundUnit(901, X, Y, 1, LOC_TYPE_COASTAL_DEFENSE);
  battery.guns = 600;
  PlaceGroundUnit(902, X, Y, 1).guns = 0;
  PlaceGroundUnit(903, X, Y, 0).guns = 9;  // our own guns do not count
  EXPECT_EQ(FindFiringCoastalGuns(taskForce), 901);
  battery.guns = 0;
  EXPECT_EQ(FindFiringCoastalGuns(taskForce), 0);
}

TEST_F(TroopUnloadingTest, ASquadLostInTheLandingCountsAsTheSidesCasualties) {
  SetCampaignDate(12, 42);
  LoadedForceAt(1, 30, 145);
  Location& party = PlaceGroundUnit(FIRST_FREE_UNIT_ID, 30, 145, 0);
  party.fragmentOf = UNIT;
  party.disruption() = 100;
  party.fatigue = 255;
  ClearCombatSummary();
  // Disruption and fatigue hold; the loss draw beats its match.
  ScriptDiceDraws({0, 0, 99, 0});
  LandShipTroops(1);
  ClearScriptedDiceDraws();
  EXPECT_EQ(party.disabledCounts[1], 1);
  // A squad of load 3 ready, 1 disabled: 2 troops lost, no vehicle or gun.
  EXPECT_EQ(gCombatSummary.casualties[0], 2);
  EXPECT_EQ(gCombatSummary.vehiclesLost[0], 0);
  EXPECT_EQ(gCombatSummary.gunsLost[0], 0);
}

}  // namespace
