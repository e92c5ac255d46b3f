#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "combat/ground_combat.h"
#include "tests/combat/ship_hits_fixture.h"
#include "world/combat_tallies.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/report_files.h"

namespace {

// Two infantry units facing each other in the hex of a Japanese base, each with one
// weapon of its own so that the fire tally tells who fired.
class GroundCombatTest : public CombatHitsTest {
 protected:
  static constexpr int16_t ATTACKER = 1500;
  static constexpr int16_t DEFENDER = 5000;
  static constexpr int16_t GUN = 320;
  static constexpr int16_t RIFLES = 321;
  static constexpr int16_t ENEMY_RIFLES = 322;
  static constexpr int16_t TANKETTE = 323;

  void SetUp() override {
    CombatHitsTest::SetUp();
    gPreferences.hideCombatSummaries = 1;
    gCombatReportLineCount = 0;
    DefineWeapon(GUN, DEVICE_TYPE_ARMY_WEAPON, 10, 10);
    DefineWeapon(RIFLES, DEVICE_TYPE_SQUAD, 10, 20);
    DefineWeapon(ENEMY_RIFLES, DEVICE_TYPE_SQUAD, 2, 10);
    DefineWeapon(TANKETTE, DEVICE_TYPE_AFV, 10, 10);
    Location& attacker = PlaceGroundUnit(ATTACKER, 40, 40, 0);
    attacker.stance = STANCE_DELIBERATE;
    attacker.assault = 5;
    attacker.readiness = 100;
    attacker.supply = 10;
    attacker.strength() = 10;
    attacker.target = DEFENDER;
    SetUnitElements(ATTACKER, 0, RIFLES, 10);
    Location& defender = PlaceGroundUnit(DEFENDER, 40, 40, 1);
    defender.assault = 10;
    defender.strength() = 10;
    defender.supply = 10;
    SetUnitElements(DEFENDER, 0, ENEMY_RIFLES, 10);
  }

  static void DefineWeapon(int16_t id, int16_t type, int16_t range, int16_t antiSoft) {
    Device& device = DefineDevice(id, type, 10);
    device.range = range;
    device.antiSoft = antiSoft;
  }
};

// The attacker's first slot with one weapon: the range tests fail, no halving, the
// raid distance, a hit chance taken, every shot missed, no second volley.
TEST_F(GroundCombatTest, EachAttackKindFiresItsWeaponsAsItsOrdersAllow) {
  struct Case {
    const char* name;
    int16_t device;
    int16_t stance;
    uint8_t bombardment;
    int32_t shots;  // 1 × 10 exposed, doubled in the open and for good supply, / 10
  };
  for (const Case& c : {Case{"deliberate rifles", RIFLES, STANCE_DELIBERATE, 0, 5},
                        Case{"shock rifles", RIFLES, STANCE_SHOCK, 0, 5},
                        Case{"deliberate tankette counts double", TANKETTE, STANCE_DELIBERATE, 0, 9},
                        Case{"bombarding gun", GUN, STANCE_BOMBARDMENT, 1, 5},
                        Case{"rifles hold fire in a bombardment", RIFLES, STANCE_BOMBARDMENT, 1, 0},
                        Case{"bombarding army gun under deliberate orders", GUN, STANCE_DELIBERATE, 1, 5}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetUnitElements(ATTACKER, 0, c.device, 1);
    gLocations[ATTACKER].stance = c.stance;
    gBombardment = c.bombardment;
    gEnemyElements = 10;
    ScriptDiceDraws({11, 7, 149, 199, 0, 99, 0, 49, 0});
    for (int32_t shot = 0; shot < c.shots; ++shot) ScriptDiceDraws({999, 0});
    ScriptDiceDraws({99});
    FireAtGroundUnit(ATTACKER, DEFENDER);
    EXPECT_EQ(gDeviceFireTally[c.device][0], c.shots);
    EXPECT_EQ(gDeviceFireTally[c.device][1], 0);
    ClearScriptedDiceDraws();
  }
}

// The defenders' rifles answer an attacking unit: 10 rifles × 5 exposed elements, ×4 in
// the open, ×2 for good supply, halved (the defender has no target in the hex), spread
// over 10 friendly elements: 20 (+1) shots, doubled against a shock attack. Every shot
// misses; the second volley's test fails.
TEST_F(GroundCombatTest, DefensiveFireGrowsInTheOpenAndAgainstAShockAttack) {
  struct Case {
    const char* name;
    int16_t stance;
    int32_t shots;
  };
  for (const Case& c : {Case{"deliberate", STANCE_DELIBERATE, 21}, Case{"shock", STANCE_SHOCK, 41}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    gLocations[ATTACKER].stance = c.stance;
    gLocations[DEFENDER].experience = 60;
    gFriendlyElements = 9;
    gSelectedBase = 0;
    gBombardment = 0;
    // Range, supply and state tests, none biting; the 1d3 below the range; the raid
    // distance; the first volley's test passed.
    ScriptDiceDraws({0, 0, 0, 199, 199, 0, 0, 0, 0, 1, 0, 59, 0});
    for (int32_t shot = 0; shot < c.shots; ++shot) ScriptDiceDraws({109, 0});
    ScriptDiceDraws({0, 49, 0});
    ResolveDefensiveFire(ATTACKER);
    EXPECT_EQ(gDeviceFireTally[ENEMY_RIFLES][0], c.shots);
    EXPECT_EQ(gDeviceFireTally[ENEMY_RIFLES][1], 0);
    ClearScriptedDiceDraws();
  }
}

TEST_F(GroundCombatTest, ASlotWithoutReadyWeaponsNeverFires) {
  SetUnitElements(ATTACKER, 0, RIFLES, 0, 5);
  gEnemyElements = 10;
  for (int round = 0; round < 20; ++round) FireAtGroundUnit(ATTACKER, DEFENDER);
  EXPECT_EQ(gDeviceFireTally[RIFLES][0], 0);
}

TEST_F(GroundCombatTest, TroopsAboardShipAreTenTimesEasierToHitAndLoseTheirCover) {
  for (bool aboard : {false, true}) {
    SCOPED_TRACE(aboard ? "aboard" : "ashore");
    SetUp();
    Location& target = gLocations[DEFENDER];
    target.detectionLevel = 2;
    target.peakDetectionLevel = 2;  // exposure (2 + 2) × 5 + 2 = 22
    target.forts = 3;
    target.carryingShip = aboard ? CRUISER : 0;
    gRaidDistance = 0;
    ScriptDiceDraws({60, 150});  // a hit needs the exposure draw above 60
    ApplyGroundFire(RIFLES, 1, DEFENDER);
    ClearScriptedDiceDraws();
    EXPECT_EQ(gDeviceFireTally[RIFLES][0], 1);
    EXPECT_EQ(gDeviceFireTally[RIFLES][1], aboard ? 1 : 0);
    EXPECT_EQ(target.forts, aboard ? 0 : 3);
    EXPECT_EQ(target.detectionLevel, aboard ? 0 : 2);
  }
}

TEST_F(GroundCombatTest, HitsNeverPushDamageAbove100OrSuppliesBelowZero) {
  Location& target = gLocations[DEFENDER];
  target.supply = 3;
  target.disruption() = 95;
  DefineWeapon(GUN, DEVICE_TYPE_ARMY_WEAPON, 10, 3000);
  for (int hit = 0; hit < 200; ++hit) {
    ApplyGroundHit(GUN, DEFENDER);
    ASSERT_LE(target.disruption(), 100);
    ASSERT_GE(target.supply, 0);
  }
  EXPECT_EQ(target.supply, 0);
}

TEST_F(GroundCombatTest, ABombardmentOrderWithoutHeavyGunsIsDroppedAndStartsNoBattle) {
  NoticeRecorder log;
  gLocations[ATTACKER].stance = STANCE_BOMBARDMENT;
  gLocations[ATTACKER].guns = 0;
  ResolveGroundCombat();
  EXPECT_EQ(gLocations[ATTACKER].stance, STANCE_DEFEND);
  EXPECT_FALSE(log.Has("Ground battle"));
  EXPECT_EQ(gCombatReportLineCount, 0);
  EXPECT_EQ(gGroundCombatActive, 0);
}

TEST_F(GroundCombatTest, AnAttackOrderWithoutAnEnemyInTheHexIsDropped) {
  gLocations[DEFENDER].x = 41;
  ResolveGroundCombat();
  EXPECT_EQ(gLocations[ATTACKER].stance, STANCE_DEFEND);
}

TEST_F(GroundCombatTest, AShockAttackIsAnnouncedReportedAndFought) {
  NoticeRecorder log;
  PlaceBase(BASE, 40, 40, 1);
  gLocations[ATTACKER].stance = STANCE_SHOCK;
  gLocations[ATTACKER].guns = 2;
  SetUnitElements(ATTACKER, 1, GUN, 2);
  ResolveGroundCombat();

  ASSERT_GE(gCombatReportLineCount, 2);
  EXPECT_STREQ(gCombatReportLines[0], " ");
  EXPECT_EQ(std::string(gCombatReportLines[1]), std::string(80, '-'));
  EXPECT_TRUE(log.Has("combat: Ground battle at 40,40"));
  EXPECT_TRUE(log.Has("Unit 1500"));
  EXPECT_TRUE(log.Has("bombarding !!!"));
  EXPECT_TRUE(log.Has("attacking !!!"));
  EXPECT_TRUE(log.Has("========== ~ Japanese Shock attack"));
  EXPECT_TRUE(log.Has("Attacking force 120 troops, 2 guns, 0 vehicles"));
  EXPECT_TRUE(log.Has("Defending force 100 troops, 0 guns, 0 vehicles"));
  EXPECT_GT(gLocations[DEFENDER].disruption() + gLocations[ATTACKER].disruption(), 0);
  EXPECT_EQ(gGroundCombatActive, 0);
  EXPECT_EQ(gBombardment, 0);
}

// The maxima shown with the odds: a sound headquarters in the unit's hex lifts it by a
// fifth, the nearest sound command or corps headquarters in range by a tenth, and out of
// range its own sound headquarters (or none) by a twentieth.
TEST_F(GroundCombatTest, MaxAssaultAndDefenceCountCommandAndDamage) {
  constexpr int16_t HQ = 10;
  struct Case {
    const char* name;
    int16_t hq;
    int16_t kind;
    int16_t x;
    int16_t hqDamage;
    int16_t stance;
    int16_t unitDamage;
    int32_t maxAssault;
  };
  const Case cases[] = {
      {"no headquarters", 0, 0, 0, 0, STANCE_DELIBERATE, 0, 21},
      {"own headquarters out of range", HQ, HQ_KIND_ARMY, 60, 0, STANCE_DELIBERATE, 0, 21},
      {"own headquarters damaged", HQ, HQ_KIND_ARMY, 60, 50, STANCE_DELIBERATE, 0, 20},
      {"headquarters in the hex", HQ, HQ_KIND_ARMY, 40, 0, STANCE_DELIBERATE, 0, 25},
      {"corps headquarters in the hex", HQ, HQ_KIND_CORPS, 40, 0, STANCE_DELIBERATE, 0, 26},
      {"shock doubles", HQ, HQ_KIND_ARMY, 60, 50, STANCE_SHOCK, 0, 40},
      {"damage wears it", HQ, HQ_KIND_ARMY, 60, 50, STANCE_DELIBERATE, 25, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.hq != 0) {
      Location& hq = PlaceHeadquarters(c.hq, c.x, 40, 0, c.kind, 3);
      hq.capacity = 5;
      hq.disruption() = c.hqDamage;
    }
    Location& attacker = gLocations[ATTACKER];
    attacker.assault = 20;
    attacker.hq = c.hq;
    attacker.stance = c.stance;
    attacker.disruption() = c.unitDamage;
    EXPECT_EQ(ComputeMaxAssault(ATTACKER), c.maxAssault);
  }
  // The defender, with no headquarters and damage 50: 40 × 1.05, then × 150 / 200.
  SetUp();
  gLocations[DEFENDER].assault = 40;
  gLocations[DEFENDER].hq = 0;
  gLocations[DEFENDER].disruption() = 50;
  EXPECT_EQ(ComputeMaxDefence(ATTACKER), 31);
}

TEST_F(GroundCombatTest, TheSameSeedFightsTheSameBattle) {
  std::vector<Location> first;
  for (int run = 0; run < 2; ++run) {
    SetUp();
    gRandom2.SeedRandom(7);
    ResolveGroundCombat();
    std::vector<Location> after(gLocations, gLocations + MAX_LOCATIONS);
    if (run == 0) {
      first = after;
    } else {
      EXPECT_EQ(std::memcmp(first.data(), after.data(), sizeof(Location) * MAX_LOCATIONS), 0);
    }
  }
}

}  // namespace
