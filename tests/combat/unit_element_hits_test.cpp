#include <gtest/gtest.h>

#include <initializer_list>

#include "combat/unit_element_hits.h"
#include "tests/combat/ship_hits_fixture.h"
#include "world/location.h"

namespace {

class UnitElementHitTest : public CombatHitsTest {
 protected:
  static constexpr int16_t ENGINEER = 302;
  static constexpr int16_t FIELD_GUN = 303;

  void SetUp() override {
    CombatHitsTest::SetUp();
    Location& unit = PlaceGroundUnit(UNIT, 40, 40, 0);
    unit.strength() = 10;
    unit.supply = 7;
    SetUnitElements(UNIT, 2, SQUAD, 5);
    gFiringDevice = NAVAL_GUN;
  }

  static int32_t ReadyTotal() {
    int32_t total = 0;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) total += gLocations[UNIT].deviceCounts[slot];
    return total;
  }
  static int32_t DisabledTotal() {
    int32_t total = 0;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) total += gLocations[UNIT].disabledCounts[slot];
    return total;
  }
};

TEST_F(UnitElementHitTest, SumsInfantryLoadVehiclesGunsAndEngineersOfTheSide) {
  Device& engineer = DefineDevice(ENGINEER, DEVICE_TYPE_ENGINEER, 8);
  engineer.antiSoft = 5;
  DefineDevice(FIELD_GUN, DEVICE_TYPE_NAVAL_GUN, 500);
  DefineDevice(304, DEVICE_TYPE_SEARCH_RADAR, 50);
  SetUnitElements(UNIT, 2, SQUAD, 4, 3);      // infantry 10 × 4 + 5 × 3
  SetUnitElements(UNIT, 3, ENGINEER, 2, 1);   // load 8 × 2 + 4 × 1; engineers 2 + 0
  SetUnitElements(UNIT, 4, FIELD_GUN, 2, 2);  // load 30 × 2 + 15 × 2; guns 2 + 1
  SetUnitElements(UNIT, 5, TANK, 1, 2);       // load 40 × 1 + 20 × 2; vehicles 1 + 1
  SetUnitElements(UNIT, 6, 304, 9, 9);        // counted nowhere
  SetUnitElements(UNIT, 7, 2000, 9, 9);       // beyond the device table

  int32_t infantry = -1, load = -1, vehicles = -1, guns = -1, engineers = -1;
  SumUnitElementValues(UNIT, 0, infantry, load, vehicles, guns, engineers);
  EXPECT_EQ(infantry, 55);
  EXPECT_EQ(load, 20 + 90 + 80);
  EXPECT_EQ(vehicles, 2);
  EXPECT_EQ(guns, 3);
  EXPECT_EQ(engineers, 2);

  for (auto [unit, side] : {std::pair<int16_t, int16_t>{UNIT, 1}, {0, 0}, {9000, 0}}) {
    SumUnitElementValues(unit, side, infantry, load, vehicles, guns, engineers);
    EXPECT_EQ(infantry + load + vehicles + guns + engineers, 0) << unit << " side " << side;
  }
}

// Dice of a hit of strength 10 on slot 2 that gets through: the side scaling and the
// extra point, the slot and its acceptance, the disruption test, no strain, the
// defence beaten, the blast draw, then the destruction draw given.
TEST_F(UnitElementHitTest, ALostElementIsDestroyedOrDisabledOneAtATime) {
  struct Case {
    const char* name;
    int32_t destructionDraw;
    int16_t readyAfter;
    int16_t disabledAfter;
    int32_t tally;
  };
  for (const Case& c : {Case{"destroyed", 0, 4, 0, 2}, Case{"disabled", 199, 4, 1, 1}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    ScriptDiceDraws({0, 0, 2, 0, 99, 0, 0, 0, 9999, 9999});
    ScriptDiceDraws({c.destructionDraw});
    ApplyHitsToUnitElements(UNIT, 10, 0);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    const Location& unit = gLocations[UNIT];
    EXPECT_EQ(unit.deviceCounts[2], c.readyAfter);
    EXPECT_EQ(unit.disabledCounts[2], c.disabledAfter);
    EXPECT_EQ(unit.strength(), 9);
    EXPECT_EQ(unit.supply, 6);
    EXPECT_EQ(gDeviceFireTally[NAVAL_GUN][2], c.tally);
    gDeviceFireTally[NAVAL_GUN][2] = 0;
  }
}

// A unit out of the combat view's side and not on the march digs in behind the better
// forts of its own base in the hex: 3 × (40 + 2) beats the best roll of a hit of 100.
// A bombardment finds every unit dug in, and triples its defence: 3 × 3 × (10 + 2).
TEST_F(UnitElementHitTest, FortsShieldAUnitUnlessItIsOnTheViewSideOrMarchingAndTripleAgainstBombardment) {
  struct Case {
    const char* name;
    int16_t viewSide;
    int16_t baseSide;
    int16_t baseForts;
    int16_t movePoints;
    uint8_t bombardment;
    bool lost;
  };
  const Case cases[] = {
      {"behind its base's forts", 1, 0, 40, 0, 0, false},
      {"the base is the enemy's", 1, 1, 40, 0, 0, true},
      {"on the combat view's side", 0, 0, 40, 0, 0, true},
      {"on the march", 1, 0, 40, 60, 0, true},
      {"behind lesser forts", 1, 0, 10, 0, 0, true},
      {"behind lesser forts, bombarded", 0, 0, 10, 60, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PlaceBase(BASE, 40, 40, c.baseSide).forts = c.baseForts;
    gCombatViewSide = c.viewSide;
    gBombardment = c.bombardment;
    gLocations[UNIT].movePoints = c.movePoints;
    ScriptDiceDraws({0, 0, 2, 0});
    if (c.bombardment == 0) ScriptDiceDraws({99});  // the disruption test
    // No strain; the best guard the defence allows, the best roll of the hit.
    ScriptDiceDraws({0, 0, 9999, 9999, 9999, 0});
    ApplyHitsToUnitElements(UNIT, 100, 0);
    ClearScriptedDiceDraws();
    EXPECT_EQ(gLocations[UNIT].deviceCounts[2], c.lost ? 4 : 5);
  }
}

TEST_F(UnitElementHitTest, AnAssaultingUnitInBombardmentStanceNeverLosesSquadsOrArmour) {
  SetUnitElements(UNIT, 3, TANK, 5);
  gLocations[UNIT].strength() = 10;
  gGroundCombatActive = 1;
  gRaidDistance = 1;
  struct Case {
    const char* name;
    int16_t assaulting;
    bool loses;
  };
  for (const Case& c : {Case{"assaulting", UNIT, false}, Case{"defending", 0, true}}) {
    SCOPED_TRACE(c.name);
    SetUnitElements(UNIT, 2, SQUAD, 5);
    SetUnitElements(UNIT, 3, TANK, 5);
    gLocations[UNIT].stance = 1;
    gAssaultingUnit = c.assaulting;
    for (int hit = 0; hit < 100; ++hit) ApplyHitsToUnitElements(UNIT, 60, 20);
    EXPECT_EQ(ReadyTotal() < 10, c.loses);
  }
}

// Whatever the fire, one call takes at most one element: a destroyed one leaves the
// ready count only, a disabled one moves to the disabled count, and both shrink the
// unit by one.
TEST_F(UnitElementHitTest, OneCallLosesAtMostOneElement) {
  Device& immobile = DefineDevice(305, DEVICE_TYPE_ARMY_WEAPON, 9999);
  immobile.range = 8;
  Device& plated = DefineDevice(306, DEVICE_TYPE_AFV, 40);
  plated.armor = -3;
  SetUnitElements(UNIT, 2, SQUAD, 40, 5);
  SetUnitElements(UNIT, 3, TANK, 10);
  SetUnitElements(UNIT, 4, 305, 6);
  SetUnitElements(UNIT, 5, 306, 6);
  SetUnitElements(UNIT, 6, DEVICE_SUPPORT_SQUAD, 6);
  gLocations[UNIT].strength() = 68;
  gLocations[UNIT].stance = 3;
  gAssaultingUnit = UNIT;
  for (int hit = 0; hit < 200; ++hit) {
    SCOPED_TRACE(hit);
    gGroundCombatActive = static_cast<uint8_t>(hit % 2);
    gBombardment = static_cast<uint8_t>(hit % 3 == 0);
    gFiringDevice = static_cast<int16_t>(hit % 4 == 0 ? 5000 : NAVAL_GUN);
    int32_t ready = ReadyTotal();
    int32_t disabled = DisabledTotal();
    int32_t size = gLocations[UNIT].strength();
    ApplyHitsToUnitElements(UNIT, static_cast<int16_t>(hit), static_cast<int16_t>(hit % 50));
    int32_t lost = ready - ReadyTotal();
    ASSERT_TRUE(lost == 0 || lost == 1);
    ASSERT_EQ(gLocations[UNIT].strength(), size - lost);
    ASSERT_GE(DisabledTotal(), disabled);
    ASSERT_LE(DisabledTotal(), disabled + lost);
  }
  EXPECT_LT(ReadyTotal(), 68);
}

TEST_F(UnitElementHitTest, RowsOutsideTheLocationTableTakeNoHitAndNoDice) {
  for (int16_t unit : {int16_t{0}, int16_t{-4}, int16_t{9000}, int16_t{9123}}) {
    SCOPED_TRACE(unit);
    ScriptDiceDraws({1, 2, 3});
    ApplyHitsToUnitElements(unit, 50, 0);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 3);
    ClearScriptedDiceDraws();
  }
}

}  // namespace
