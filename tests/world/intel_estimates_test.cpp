#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/detection.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/intel_estimates.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/ship_type_codes.h"

namespace {

constexpr int16_t BASE = 300;
constexpr int16_t ENEMY_UNIT = 1500;
constexpr int16_t UNIT = 1600;
constexpr int16_t SQUAD = 5;
constexpr int16_t TANK = 6;
constexpr int16_t GUN = 7;

class IntelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gPreferences = Preferences{};
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 2);
    DefineDevice(TANK, DEVICE_TYPE_AFV, 6);
    DefineDevice(GUN, DEVICE_TYPE_ARMY_WEAPON, 4);
    DefineShipClass(1, SHIP_CV, 18, 30);
    DefineShipClass(2, SHIP_DD, 18, 35);
  }
  Location& Base() {
    Location& base = PlaceBase(BASE, 50, 50, 1, 3, 3);
    SetUnitElements(BASE, 0, SQUAD, 12, 3);
    SetUnitElements(BASE, 1, GUN, 4);
    base.sDamage = 41;
    base.pDamage = 20;
    base.planesByKind[0] = 10;   // fighters
    base.planesByKind[4] = 6;    // level bombers
    base.planesByKind[9] = 2;    // patrol planes
    base.longRangeBombers = 3;
    return base;
  }
};

TEST_F(IntelTest, WithoutFogOfWarEstimatesAreTheTrueValues) {
  Location& base = Base();
  UpdateUnitIntelEstimate(BASE);
  EXPECT_EQ(base.estReadyCounts[0], 12);
  EXPECT_EQ(base.estDisabledCounts[0], 3);
  EXPECT_EQ(base.estReadyCounts[1], 4);
  EXPECT_EQ(base.estAirfieldDamage, 41);
  EXPECT_EQ(base.estPortDamage, 20);
  EXPECT_EQ(base.estFighters, 10);
  EXPECT_EQ(base.estBombers, 6);
  // Patrol planes and the long-range bomber tally count as auxiliary.
  EXPECT_EQ(base.estAuxiliary, 5);

  Location& unit = PlaceGroundUnit(UNIT, 60, 60, 0);
  SetUnitElements(UNIT, 0, SQUAD, 30, 5);
  SetUnitElements(UNIT, 1, TANK, 8);
  SetUnitElements(UNIT, 2, GUN, 6);
  SetUnitElements(UNIT, 3, SQUAD, 10);
  UpdateUnitIntelEstimate(UNIT);
  EXPECT_EQ(unit.estInfantry, 45);
  EXPECT_EQ(unit.estArmour, 8);
  EXPECT_EQ(unit.estGuns, 6);
}

TEST_F(IntelTest, TaskForceShipsAreCountedAndTypedWithoutFog) {
  AddShip(1, 1, 0);
  AddShip(2, 2, 0);
  AddShip(3, 2, 0);
  PlaceBase(BASE, 50, 50, 0);
  const int16_t taskForce = FormTaskForce(BASE, {1, 2, 3});
  UpdateUnitIntelEstimate(taskForce);
  const Location& tf = gLocations[taskForce];
  EXPECT_EQ(tf.estShipCount, 3);
  // The chain lists the newest ship first.
  EXPECT_EQ(tf.estShipTypes[0], SHIP_DD);
  EXPECT_EQ(tf.estShipTypes[1], SHIP_DD);
  EXPECT_EQ(tf.estShipTypes[2], SHIP_CV);
}

TEST_F(IntelTest, UnseenTaskForceShowsNothingUnderFog) {
  gPreferences.fogOfWar = 1;
  AddShip(1, 1, 0);
  AddShip(2, 2, 0);
  AddShip(3, 2, 0);
  PlaceBase(BASE, 50, 50, 0);
  const int16_t taskForce = FormTaskForce(BASE, {1, 2, 3});
  UpdateUnitIntelEstimate(taskForce);
  const Location& tf = gLocations[taskForce];
  EXPECT_EQ(tf.estShipCount, 0);
  for (int16_t type : tf.estShipTypes) EXPECT_EQ(type, 0);
}

TEST_F(IntelTest, SightedCountReachesThePeakLevel) {
  gPreferences.fogOfWar = 1;
  for (int16_t ship = 1; ship <= 8; ++ship) AddShip(ship, 2, 0);
  PlaceBase(BASE, 50, 50, 0);
  const int16_t taskForce = FormTaskForce(BASE, {1, 2, 3, 4, 5, 6, 7, 8});
  gLocations[taskForce].peakDetectionLevel = 5;
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    gRandom2.SeedRandom(seed);
    UpdateUnitIntelEstimate(taskForce);
    EXPECT_GE(gLocations[taskForce].estShipCount, 5);
    EXPECT_LE(gLocations[taskForce].estShipCount, 10);
  }
}

TEST_F(IntelTest, FoggedAirfieldDamageEstimate) {
  gPreferences.fogOfWar = 1;
  Location& base = Base();
  base.peakDetectionLevel = 10;  // every sighting succeeds
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    gRandom2.SeedRandom(seed);
    base.estAirfieldDamage = 0;
    UpdateUnitIntelEstimate(BASE);
    EXPECT_GE(base.estAirfieldDamage, 20);
    EXPECT_LE(base.estAirfieldDamage, 59);
  }
}

TEST_F(IntelTest, FirstElementEstimateBeforeTheFirstTurn) {
  gPreferences.fogOfWar = 1;
  Location& unit = PlaceGroundUnit(UNIT, 60, 60, 0);
  SetUnitElements(UNIT, 0, SQUAD, 10, 4);
  gCampaignState.turn = 0;
  EstimateUnitElement(UNIT, 0);
  // 1..10 + 5 + 1 ready, 0..3 + 2 disabled.
  EXPECT_GE(unit.estReadyCounts[0], 7);
  EXPECT_LE(unit.estReadyCounts[0], 16);
  EXPECT_GE(unit.estDisabledCounts[0], 2);
  EXPECT_LE(unit.estDisabledCounts[0], 5);
  // Later looks average toward the truth.
  unit.estReadyCounts[0] = 20;
  unit.estDisabledCounts[0] = 0;
  EstimateUnitElement(UNIT, 0);
  EXPECT_EQ(unit.estReadyCounts[0], 16);
  EXPECT_EQ(unit.estDisabledCounts[0], 2);
  // An empty slot is left alone.
  EstimateUnitElement(UNIT, 5);
  EXPECT_EQ(unit.estReadyCounts[5], 0);
}

TEST_F(IntelTest, FoggedShipTypesTakeTheirDiceInOrderAndSkipTheRestOfAFailedTest) {
  gPreferences.fogOfWar = 1;
  AddShip(1, 1, 0);  // CV
  for (int16_t ship = 2; ship <= 4; ++ship) AddShip(ship, 2, 0);  // DDs
  PlaceBase(BASE, 50, 50, 0);
  const int16_t taskForce = FormTaskForce(BASE, {1, 2, 3, 4});
  Location& tf = gLocations[taskForce];
  tf.peakDetectionLevel = 2;
  tf.estShipCount = 4;
  tf.estShipTypes[1] = SHIP_BB;
  tf.estShipTypes[3] = SHIP_SS;
  // The walk meets ships 4, 3, 2, 1 (newest first).
  ScriptDiceDraws({0, 10, 14, 80,   // seen; misread; no earlier type, so taken for a CA
                   0, 60, 10, 29,   // seen; no misreading (its second die is not drawn); not a repeat
                   0, 10, 14,       // seen; a misreading, but the same type as the last one
                   10, 29,          // taken for a repeat of the last slot
                   19});            // the CV is not seen and takes no slot
  const uint64_t before = gRandom2.GetDrawCount();
  EstimateTaskForceShips(taskForce);
  EXPECT_EQ(gRandom2.GetDrawCount() - before, 14u);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(tf.estShipTypes[0], SHIP_CA);
  EXPECT_EQ(tf.estShipTypes[1], SHIP_BB) << "an unchanged slot keeps its old reading";
  EXPECT_EQ(tf.estShipTypes[2], SHIP_BB);
  EXPECT_EQ(tf.estShipTypes[3], SHIP_SS);
}

TEST_F(IntelTest, MisidentifiedShipTypes) {
  struct Case {
    int16_t seen;
    int16_t takenFor;
  };
  for (Case c : {Case{SHIP_CVL, SHIP_CV}, Case{SHIP_BC, SHIP_BB}, Case{SHIP_DD, SHIP_CA}, Case{SHIP_DMS, SHIP_DD},
                 Case{SHIP_AK, SHIP_AP}, Case{SHIP_AP, SHIP_AK}, Case{SHIP_LST, SHIP_TK}, Case{SHIP_LCVP, SHIP_LCM},
                 Case{SHIP_SS, SHIP_SS}, Case{SHIP_LCT, SHIP_LCT}, Case{0, 0}}) {
    EXPECT_EQ(MisidentifyShipType(c.seen), c.takenFor) << c.seen;
  }
}

TEST_F(IntelTest, DetectionLevelStaysWithinItsRange) {
  Location& unit = PlaceGroundUnit(UNIT, 60, 60, 0);
  ChangeDetectionLevel(UNIT, 30);
  EXPECT_EQ(unit.detectionLevel, 10);
  EXPECT_EQ(unit.peakDetectionLevel, 10);
  // Without fog of war a location is always seen at least a little.
  ChangeDetectionLevel(UNIT, -30);
  EXPECT_EQ(unit.detectionLevel, 1);
  EXPECT_EQ(gMapIcons[UNIT].hidden, 0);

  gPreferences.fogOfWar = 1;
  ChangeDetectionLevel(UNIT, -3);
  EXPECT_EQ(unit.detectionLevel, 0);
  // The peak keeps what was seen, so the unit's icon stays.
  EXPECT_EQ(gMapIcons[UNIT].hidden, 0);
}

TEST_F(IntelTest, DetectionOfUnitsAmongEnemiesAndOffTheMap) {
  gPreferences.fogOfWar = 1;
  Location& unit = PlaceGroundUnit(UNIT, 60, 60, 0);
  PlaceGroundUnit(ENEMY_UNIT, 60, 60, 1);
  // Standing with the enemy, a hidden unit is seen before the change applies.
  ChangeDetectionLevel(UNIT, 0);
  EXPECT_EQ(unit.detectionLevel, 1);
  EXPECT_EQ(gMapIcons[UNIT].side, 0);

  Location& away = PlaceGroundUnit(UNIT + 1, 0, 0, 0);
  ChangeDetectionLevel(UNIT + 1, 5);
  EXPECT_EQ(away.detectionLevel, 0);
  // A hidden task force that drops to 0 hides its icon.
  AddShip(1, 2, 0);
  PlaceBase(BASE, 50, 50, 0);
  const int16_t taskForce = FormTaskForce(BASE, {1});
  ChangeDetectionLevel(taskForce, 2);
  EXPECT_EQ(gMapIcons[taskForce].hidden, 0);
  ChangeDetectionLevel(taskForce, -2);
  EXPECT_EQ(gLocations[taskForce].detectionLevel, 0);
  EXPECT_EQ(gMapIcons[taskForce].hidden, 1);
}

}  // namespace
