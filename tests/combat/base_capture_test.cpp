#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "combat/base_capture.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

// An Allied base at (40, 40) with stocks, forts, two ships in port and an air group,
// and a Japanese infantry unit in the same hex, led well and in good order, so that its
// assault value comes through the random tests whole.
class AssaultTest : public AirWorldTest {
 protected:
  static constexpr int16_t BASE = 400;
  static constexpr int16_t ATTACKER = 1000;
  static constexpr int16_t DEFENDER = 2000;
  static constexpr int16_t CARGO_CLASS = 7;
  static constexpr int16_t CARGO = 3100;
  static constexpr int16_t CARGO_TWO = 3101;
  static constexpr int16_t GROUP = 50;
  static constexpr int16_t GOOD_LEADER = 1;
  static constexpr int16_t JAPANESE_HQ = 20;
  static constexpr int16_t ALLIED_HQ = 120;

  void SetUp() override {
    AirWorldTest::SetUp();
    Location& base = PlaceBase(BASE, 40, 40, 1);
    std::strcpy(base.name, "Tulagi");
    base.forts = 2;
    base.supply = 5000;
    base.fuel = 3000;
    base.oil = 10;
    base.resource = 0;
    base.hq = 104;
    gMapIcons[BASE].side = 1;
    DefineShipClass(CARGO_CLASS, SHIP_AK, 10, 12);
    AddShip(CARGO, CARGO_CLASS, BASE);
    AddShip(CARGO_TWO, CARGO_CLASS, BASE);
    std::strcpy(gShips[CARGO].name, "Cape Esperance");
    PlaceAircraftType(80, {.name = "Catalina", .kind = 9});
    PlaceAirGroup(GROUP, {.name = "VP-14", .side = 1, .aircraftType = 80, .location = BASE});
    AddGroupPlane(GROUP);
    AddGroupPlane(GROUP);
    gAirGroups[GROUP].arrivalTurn = 0;

    gLeaders[GOOD_LEADER].land = 100;
    // Each side's headquarters, well led and far out of range, never halves its units.
    PlaceHeadquarters(JAPANESE_HQ, 90, 90, 0, 2, 1).leader = GOOD_LEADER;
    PlaceHeadquarters(ALLIED_HQ, 90, 90, 1, 2, 1).leader = GOOD_LEADER;
    Location& unit = PlaceGroundUnit(ATTACKER, 40, 40, 0);
    std::strcpy(unit.name, "3rd Kure SNLF");
    unit.stance = 3;
    unit.assault = 20;
    unit.leader = GOOD_LEADER;
    unit.experience = 99;
    unit.morale = 99;
    unit.hq = JAPANESE_HQ;
    unit.readiness = 0;
    unit.fatigue = 0;
    unit.rDamage = 0;
    unit.supply = 100;
    gSelectedBase = BASE;
    gComputerSide = AI_PLAYS_NONE;
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    gBaseCaptured = 0;
  }

  // An Allied unit of the hex whose defence comes through the random tests whole (its
  // own stance keeps the base's forts out of it).
  static Location& SteadyDefender(int16_t assault) {
    Location& unit = PlaceGroundUnit(DEFENDER, 40, 40, 1);
    std::strcpy(unit.name, "1st Marine Raider");
    unit.stance = 2;
    unit.assault = assault;
    unit.experience = 99;
    unit.morale = 99;
    unit.readiness = 100;
    unit.supply = 100;
    unit.fatigue = 0;
    unit.rDamage = 0;
    unit.hq = ALLIED_HQ;
    return unit;
  }
  static int16_t ZoneMarkOf(int16_t side) { return gHexGridC[HexGridIndex(40, 40)][side]; }
};

TEST_F(AssaultTest, AnUndefendedBaseFallsWithItsShipsAndAirGroupLost) {
  NoticeRecorder log;
  const int32_t arrival = gAirGroups[GROUP].arrivalTurn;
  ResolveAssault(ATTACKER);

  const Location& base = gLocations[BASE];
  EXPECT_EQ(base.side, 0);
  EXPECT_EQ(gMapIcons[BASE].side, 0);
  EXPECT_NE(base.hq, 104);
  EXPECT_EQ(base.forts, 0);
  EXPECT_LE(base.supply, 5000);
  EXPECT_LE(base.fuel, 3000);
  EXPECT_LE(base.oil, 10);
  EXPECT_EQ(base.resource, 0);
  EXPECT_GE(base.supply, 0);
  EXPECT_TRUE(log.Has("combat: Japanese forces CAPTURE Tulagi base !!!"));
  EXPECT_TRUE(log.Has("Japanese assault odds:"));

  // No formation takes the ships away, so both are scuttled and out of play.
  for (int16_t ship : {CARGO, CARGO_TWO}) {
    EXPECT_EQ(gShips[ship].baseId, 0);
    EXPECT_EQ(gShips[ship].arrivalTurn, LEFT_PLAY);
    EXPECT_EQ(gShips[ship].sunkNear, BASE);
    EXPECT_LE(gShips[ship].flooding, 99);
  }
  EXPECT_TRUE(log.Has("AK Cape Esperance scuttled at Tulagi to prevent capture!"));
  EXPECT_EQ(gAirGroups[GROUP].locationId, 0);
  // Refitted far away, it returns a year later.
  EXPECT_GE(gAirGroups[GROUP].arrivalTurn, arrival + 360);
  EXPECT_GE(gCampaignState.aircraftLosses[80], 2);
  EXPECT_EQ(gLocations[ATTACKER].pulseMarkB, 1);
  EXPECT_EQ(gBaseCaptured, 0);
}

// Three forts ask for odds of 5: the attackers' doubled assault of 40 or 50 against a
// defence of 9 (+1) gives odds of 4 or 5.
TEST_F(AssaultTest, FortsThreeNeedOddsOfFiveAndAFailedAssaultWearsThemDown) {
  struct Case {
    const char* name;
    int16_t assault;
    int16_t sideAfter;
    int16_t fortsAfter;
    const char* line;
  };
  for (const Case& c : {Case{"odds 4", 20, 1, 0, "combat: Japanese Assault reduces fortifications to 0"},
                        Case{"odds 5", 25, 0, 0, "combat: Japanese forces CAPTURE Tulagi base !!!"}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    NoticeRecorder log;
    gLocations[BASE].forts = 3;
    gLocations[ATTACKER].assault = c.assault;
    SteadyDefender(9);
    ResolveAssault(ATTACKER);
    EXPECT_TRUE(log.Has(c.assault == 20 ? "assault odds: 4 to 1 (fort level 3)" : "assault odds: 5 to 1 (fort level 3)"));
    EXPECT_EQ(gLocations[BASE].side, c.sideAfter);
    EXPECT_EQ(gLocations[BASE].forts, c.fortsAfter);
    EXPECT_TRUE(log.Has(c.line));
  }
}

TEST_F(AssaultTest, AHopelessAssaultCostsAPlayerDearlyButNotTheComputer) {
  struct Case {
    const char* name;
    int16_t computerSide;
    int16_t stance;
    int16_t damage;
  };
  for (const Case& c : {Case{"player", AI_PLAYS_NONE, 0, 85}, Case{"computer", AI_PLAYS_JAPANESE, 3, 10},
                        Case{"computer on both sides", AI_PLAYS_BOTH, 3, 10}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    gComputerSide = c.computerSide;
    gSelectedBase = 0;
    gLocations[ATTACKER].assault = 0;
    gLocations[ATTACKER].rDamage = 10;
    SteadyDefender(10000);
    ResolveAssault(ATTACKER);
    EXPECT_EQ(gLocations[ATTACKER].stance, c.stance);
    EXPECT_EQ(gLocations[ATTACKER].rDamage, c.damage);
    EXPECT_EQ(gLocations[BASE].side, 1);
  }
}

// Out of every headquarters' range a unit leans on its own: every draw 0 fails the
// headquarters' damage test, so the leader and inspiration test decides. A unit without
// a headquarters takes those draws against no leader and is halved.
TEST_F(AssaultTest, AnAssaultOutOfCommandRangeLeansOnItsOwnHeadquarters) {
  constexpr int16_t HQ = 30;
  constexpr int16_t POOR_LEADER = 2;
  struct Case {
    const char* name;
    int16_t hq;
    uint8_t hqLand;
    int32_t assault;
  };
  for (const Case& c : {Case{"no headquarters", 0, 0, 10}, Case{"poorly led headquarters", HQ, 0, 10},
                        Case{"well led headquarters", HQ, 100, 20}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    gLeaders[POOR_LEADER].land = c.hqLand;
    Location& hq = PlaceHeadquarters(HQ, 90, 90, 0, 2, 1);
    hq.leader = POOR_LEADER;
    Location& unit = gLocations[ATTACKER];
    unit.hq = c.hq;
    unit.stance = 2;
    ScriptDiceDraws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ComputeAdjustedAssault(ATTACKER), c.assault);
    ClearScriptedDiceDraws();
  }
}

TEST_F(AssaultTest, AMissingOrInvalidAttackerDoesNothing) {
  NoticeRecorder log;
  for (int16_t id : {int16_t{0}, int16_t{-4}, int16_t{8999}}) ResolveAssault(id);
  EXPECT_EQ(gLocations[BASE].side, 1);
  EXPECT_TRUE(log.Notices().empty());
}

// A defender of a fort (which never retreats) after a winning assault at odds 200 in
// open ground, with 10 ready elements.
TEST_F(AssaultTest, BrokenDefendersSurrenderDieOrCharge) {
  struct Case {
    const char* name;
    int16_t side;
    int16_t assault;
    bool captured;
    const char* line;
  };
  const Case cases[] = {
      {"Allied unit in a lost base", 1, 5, true, "combat: 1st Marine Raider Fortress SURRENDERS !!!"},
      {"Allied unit in the field", 1, 5, false, "combat: 1st Marine Raider Fortress SURRENDERS !!!"},
      {"Japanese unit of little assault value", 0, 0, false, "combat: 1st Marine Raider Fortress is DESTROYED !!!"},
      {"Japanese unit of assault value 10", 0, 10, false, "combat: elements of 1st Marine Raider Fortress BANZAI !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    NoticeRecorder log;
    DefineDevice(300, 23, 10);
    Location& unit = SteadyDefender(c.assault);
    unit.side = c.side;
    unit.morale = 0;
    unit.unitType = 115;
    unit.forts = 1;
    SetUnitElements(DEFENDER, 0, 300, 10);
    // The attacker stands on the other side.
    gLocations[ATTACKER].side = static_cast<int16_t>(1 - c.side);
    gSelectedHexX = 40;
    gSelectedHexY = 40;
    gBaseCaptured = c.captured ? 1 : 0;
    ResolveDefenderFates(ATTACKER, 200);
    EXPECT_TRUE(log.Has(c.line));
    EXPECT_EQ(ZoneMarkOf(c.side), c.assault == 10 ? 1 : 0);
    EXPECT_EQ(gLocations[DEFENDER].assault, std::min<int16_t>(c.assault, 10));
  }
}

// The loser wrecks what it can before the base falls: the more its engineers and the
// smaller the base, the larger the share of damage, stocks and equipment lost; the
// support slot is spared and the slot of device 518 is wrecked twice. Two times in six
// nothing is wrecked.
TEST_F(AssaultTest, TheLoserDemolishesItsBaseBeforeItFalls) {
  struct Case {
    const char* name;
    std::initializer_list<int32_t> draws;
    int16_t airfieldDamage, portDamage;
    int32_t supply, fuel;
    int16_t ready0, disabled0, ready2, disabled2;
  };
  // Size 25: port 2 + airfield 3 + slot 0 (1 + 100 / 100) + slot 2 (1) + 17 empty slots;
  // value 50 + 50 x 20 / 10 = 150, ten times over on a 5 or 6: a share of 60.
  const Case cases[] = {
      {"no demolition", {2}, 10, 5, 5000, 3000, 100, 0, 50, 0},
      {"the full demolition", {6, 6, 0, 7, 0, 9}, 70, 65, 7, 9, 40, 60, 8, 42},
      {"a small one that spares the stocks", {3, 4, 24, 24}, 16, 11, 5000, 3000, 94, 6, 45, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Location& base = gLocations[BASE];
    base.port = 2;
    base.airfield = 3;
    base.rDamage = 10;
    base.pDamage = 5;
    DefineDevice(300, DEVICE_TYPE_SQUAD, 10);
    DefineDevice(518, DEVICE_TYPE_ARMY_WEAPON, 0);
    SetUnitElements(BASE, 0, 300, 100);
    SetUnitElements(BASE, 1, 520, 30);
    SetUnitElements(BASE, 2, 518, 50);
    Location& sappers = PlaceGroundUnit(DEFENDER, 40, 40, 1);
    sappers.experience = 50;
    sappers.engineers = 20;
    ScriptDiceDraws(c.draws);
    DemolishBaseAtCapture(BASE);
    ClearScriptedDiceDraws();
    EXPECT_EQ(base.rDamage, c.airfieldDamage);
    EXPECT_EQ(base.pDamage, c.portDamage);
    EXPECT_EQ(base.supply, c.supply);
    EXPECT_EQ(base.fuel, c.fuel);
    EXPECT_EQ(base.deviceCounts[0], c.ready0);
    EXPECT_EQ(base.disabledCounts[0], c.disabled0);
    EXPECT_EQ(base.deviceCounts[1], 30);
    EXPECT_EQ(base.disabledCounts[1], 0);
    EXPECT_EQ(base.deviceCounts[2], c.ready2);
    EXPECT_EQ(base.disabledCounts[2], c.disabled2);
  }
}

TEST_F(AssaultTest, AFortifiedDefenderHoldsAgainstLowOdds) {
  NoticeRecorder log;
  Location& unit = SteadyDefender(5);
  unit.forts = 6;
  unit.morale = 99;
  gSelectedHexX = 40;
  gSelectedHexY = 40;
  ResolveDefenderFates(ATTACKER, 3);
  EXPECT_EQ(ZoneMarkOf(1), 1);
  EXPECT_FALSE(log.Has("SURRENDERS"));
  EXPECT_EQ(gLocations[DEFENDER].side, 1);
}

TEST_F(AssaultTest, CapturedEquipmentIsTurnedOverOrSpared) {
  DefineDevice(522, DEVICE_TYPE_ARMY_WEAPON, 0);
  DefineDevice(90, DEVICE_TYPE_FACTORY, 0);
  SetUnitElements(BASE, 0, 522, 20, 2);
  SetUnitElements(BASE, 1, 90, 8, 0);
  SetUnitElements(BASE, 2, 520, 30, 20);
  // A port too large for the demolitions to touch any element.
  gLocations[BASE].port = 1000;
  ResolveAssault(ATTACKER);
  const Location& base = gLocations[BASE];
  ASSERT_EQ(base.side, 0);
  EXPECT_EQ(base.devices[0], 524);
  EXPECT_EQ(base.deviceCounts[0], 5);
  EXPECT_EQ(base.disabledCounts[0], 1);
  EXPECT_EQ(base.deviceCounts[1], 4);
  EXPECT_EQ(base.disabledCounts[1], 1);
  EXPECT_EQ(base.deviceCounts[2], 4);
  EXPECT_EQ(base.disabledCounts[2], 3);
}

// A task force of the loser based at the captured base is given the nearest base of its
// own side with a port above 2 (the first of equal distance); with none it has no home.
TEST_F(AssaultTest, ALostHomePortIsReplacedByTheNearestLargePortOfTheSide) {
  PlaceBase(401, 46, 40, 1, 3);   // 6 hexes away
  PlaceBase(402, 34, 40, 1, 5);   // 6 hexes away, later id
  PlaceBase(403, 42, 40, 1, 2);   // nearer, port too small
  PlaceBase(404, 41, 40, 0, 9);   // nearer, the other side
  const int16_t tf = FormTaskForce(BASE, {CARGO});
  gLocations[BASE].side = 0;  // already taken
  ReassignTaskForceHomeBase(tf, 1, BASE);
  EXPECT_EQ(gLocations[tf].homeBase, 401);
  for (int16_t base : {401, 402}) gLocations[base].port = 2;
  ReassignTaskForceHomeBase(tf, 1, BASE);
  EXPECT_EQ(gLocations[tf].homeBase, 0);
}

// After the capture each unit of the new owner in the hex hands half its supply over.
TEST_F(AssaultTest, TheCapturersShareHalfTheirSupplyWithTheBase) {
  gLocations[BASE].side = 0;
  gLocations[BASE].supply = 100;
  gLocations[ATTACKER].supply = 51;
  Location& other = PlaceGroundUnit(1001, 40, 40, 0);
  other.supply = 10;
  Location& away = PlaceGroundUnit(1002, 41, 40, 0);
  away.supply = 40;
  ShareSupplyWithCapturedBase(BASE);
  EXPECT_EQ(gLocations[BASE].supply, 130);
  EXPECT_EQ(gLocations[ATTACKER].supply, 26);
  EXPECT_EQ(other.supply, 5);
  EXPECT_EQ(away.supply, 40);
}

TEST_F(AssaultTest, ACapturedBaseAnswersToAnHqOfItsArea) {
  struct Case {
    const char* name;
    int16_t base;
    int16_t x, y;
    int16_t side;
    int16_t hq;
    int16_t expected;
  };
  // (80, 20) lies in area 1, whose HQs are 5 (Japanese) and 101 (Allied).
  const Case cases[] = {
      {"HQ of the area kept", BASE, 80, 20, 1, 101, 101},
      {"HQ from elsewhere replaced", BASE, 80, 20, 1, 50, 101},
      {"Allied base of the northern range", 852, 80, 20, 1, 50, 100},
      {"Japanese home base", 220, 80, 20, 0, 50, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PlaceHeadquarters(5, 10, 10, 0, 1, 5);
    PlaceHeadquarters(101, 10, 10, 1, 1, 5);
    PlaceHeadquarters(50, 10, 10, 1, 1, 5);
    Location& base = PlaceBase(c.base, c.x, c.y, c.side);
    base.hq = c.hq;
    gAiActingSide = 0;
    EXPECT_EQ(PickHqForCapturedBase(c.base), c.expected);
    EXPECT_EQ(gAiActingSide, 0);
  }
  // A scenario on part of the map keeps the capturer's HQ.
  gCampaignState.mapTopLeft[0] = 20;
  gLocations[BASE].hq = 50;
  EXPECT_EQ(PickHqForCapturedBase(BASE), 50);
}

}  // namespace
