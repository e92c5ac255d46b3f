#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "combat/ship_hits.h"
#include "combat/weapon_fire.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/combat_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/ship.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"

namespace {

// Two slow gunboats, a Japanese one and an Allied one, at a base, with seasoned crews
// in plain view of each other; tests arm them.
class WeaponFireTest : public AirWorldTest {
 protected:
  static constexpr int16_t BASE = 300;
  static constexpr int16_t BOAT_CLASS = 2;
  static constexpr int16_t JAPANESE = 10;
  static constexpr int16_t ALLIED = 3010;
  static constexpr int16_t GUN = 20;
  static constexpr int16_t TORPEDO = 21;
  static constexpr int16_t AA_GUN = 22;

  void SetUp() override {
    AirWorldTest::SetUp();
    ClearScriptedDiceDraws();
    gCampaignState.hour = 12;
    PlaceBase(BASE, 40, 40, 0);
    // Slow boats: no evasion draw beyond the first, no speed bonus.
    DefineShipClass(BOAT_CLASS, SHIP_PG, 10, 15).durability = 10;
    AddShip(JAPANESE, BOAT_CLASS, BASE);
    AddShip(ALLIED, BOAT_CLASS, BASE);
    for (int16_t ship : {JAPANESE, ALLIED}) {
      gShips[ship].expDay = 255;
      gShips[ship].visibility = 99;
    }
    Weapon(GUN, DEVICE_TYPE_NAVAL_GUN, 1000, 20);
    Weapon(TORPEDO, DEVICE_TYPE_TORPEDO, 1000, 20);
    Weapon(AA_GUN, DEVICE_TYPE_AA_GUN, 1000, 20);
    gRaidDistance = 0;
    gCoastalFire = 0;
    gCombatKind = 3;
    gCombatEventCount = 0;
    gEngagementLimit = 5;
    std::memset(gShipEngagementCount, 0, sizeof(gShipEngagementCount));
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    gRaidDistance = 0;
    gCoastalFire = 0;
    gCombatKind = 0;
  }

  static void Weapon(int16_t id, int16_t type, int16_t accuracy, int16_t range) {
    Device& device = DefineDevice(id, type, 0);
    device.accuracy = accuracy;
    device.range = range;
    device.effect = 10;
    device.penetration = 100;
    device.dudRate = 100;  // every hit a dud: the target's damage draws stay out of the way
  }
  // The same mount in every weapon slot, so that some slot passes the crew's rolls.
  static void Arm(int16_t ship, int16_t device, uint8_t count, uint8_t ammo, uint8_t facing = 0) {
    Ship& row = gShips[ship];
    for (int slot = 0; slot < 10; ++slot) {
      row.devices[slot] = static_cast<uint8_t>(device);
      row.deviceCounts[slot] = count;
      row.ammo[slot] = ammo;
      row.slotFacing[slot] = facing;
    }
  }
  // Whether any slot of the ship spent a round.
  static bool Fired(int16_t ship, uint8_t ammo) {
    for (int slot = 0; slot < 10; ++slot) {
      if (gShips[ship].ammo[slot] != ammo) return true;
    }
    return false;
  }
  // The draws before the shots: evasion (no dodge) and the difficulty roll.
  static void ScriptAim() { ScriptDiceDraws({49, 0}); }
};

// Every hit of a firing spoils the aim of the shots still to come: at range 4 the
// hit value falls to a fifth after the first hit and to a tenth of that after the
// second; coastal guns keep their aim. Misses are counted for the display.
TEST_F(WeaponFireTest, EachHitLowersTheHitValueOfTheRestOfTheFiring) {
  struct Case {
    const char* name;
    int16_t coastal;
    int32_t misses;
  };
  for (const Case& c : {Case{"ship's gun", 0, 1}, Case{"coastal gun", 1, 0}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    gRaidDistance = 4;
    gCoastalFire = c.coastal;
    // 100 x accuracy 1000 / speed 15 = 6666: a range die of 135 is below 6666 and
    // 1333 but not 133.
    ASSERT_EQ(GetShipMaxSpeed(ALLIED), 15);
    ScriptAim();
    for (int shot = 0; shot < 3; ++shot) ScriptDiceDraws({135, 1000000, 39, 0});
    FireWeaponAtShip(GUN, 3, ALLIED, 0);
    EXPECT_EQ(gCombatEventCount, c.misses);
  }
}

TEST_F(WeaponFireTest, ShotsMissOnTheRangeDieOrTheHitDie) {
  struct Case {
    const char* name;
    std::initializer_list<int32_t> shot;
    bool hits;
  };
  for (const Case& c : {Case{"hit", {0, 1000, 39}, true}, Case{"aim too low", {119, 100}, false},
                        Case{"range die", {0, 1000, 2}, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    gRaidDistance = 2;
    NoticeRecorder log;
    ScriptAim();
    ScriptDiceDraws(c.shot);
    ScriptDiceDraws({0});  // the dud roll of a hit
    FireWeaponAtShip(GUN, 1, ALLIED, 0);
    EXPECT_EQ(gCombatEventCount, c.hits ? 0 : 1);
  }
}

// A submarine's torpedoes that all miss are reported as misses or as duds: against
// Allied ships before 1944 three times in four without the dud test.
TEST_F(WeaponFireTest, ASubmarinesMissedTorpedoesReadAsMissesOrDuds) {
  struct Case {
    const char* name;
    int16_t target;
    int16_t year;
    std::initializer_list<int32_t> reportDraws;
    const char* text;
  };
  for (const Case& c : {Case{"allied target, 1943, first roll", ALLIED, 43, {10}, "Torpedoes miss"},
                        Case{"allied target, 1943, dud test", ALLIED, 43, {80, 29}, "Torpedoes fail to detonate"},
                        Case{"allied target, 1944", ALLIED, 44, {29}, "Torpedoes fail to detonate"},
                        Case{"allied target, 1944, above the rate", ALLIED, 44, {30}, "Torpedoes miss"},
                        Case{"japanese target", JAPANESE, 42, {29}, "Torpedoes fail to detonate"}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetCampaignDate(1, c.year);
    gCombatKind = 4;
    gRaidDistance = 1;
    gDevices[TORPEDO].dudRate = 20;  // low enough to stay as it is in any year
    NoticeRecorder log;
    ScriptAim();
    ScriptDiceDraws({999, 0});  // the spread misses
    ScriptDiceDraws(c.reportDraws);
    FireWeaponAtShip(TORPEDO, 1, c.target, 0);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_TRUE(log.Has(c.text));
    EXPECT_EQ(log.Has("Torpedoes fail to detonate"), std::string(c.text) != "Torpedoes miss");
  }
}

TEST_F(WeaponFireTest, OldTorpedoFaultsAreMendedAsTheWarGoesOn) {
  struct Case {
    int16_t month, year, dudRate, after;
  };
  for (const Case& c : {Case{6, 42, 60, 60}, Case{3, 43, 60, 40}, Case{10, 43, 60, 10}, Case{10, 43, 20, 20}}) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.year << " rate " << c.dudRate);
    SetUp();
    SetCampaignDate(c.month, c.year);
    gDevices[TORPEDO].dudRate = c.dudRate;
    FireWeaponAtShip(TORPEDO, 1, ALLIED, 0);
    EXPECT_EQ(gDevices[TORPEDO].dudRate, c.after);
  }
}

// A ship past its share of exchanges still answers an opponent that is not; the
// exchange is off only when both are past it.
TEST_F(WeaponFireTest, AnExchangeIsSkippedOnlyWhenBothShipsArePastTheLimit) {
  struct Case {
    const char* name;
    int16_t countA, countB;
    bool aFires, bFires;
  };
  for (const Case& c : {Case{"both fresh", 0, 0, true, true}, Case{"A past the limit", 11, 0, false, true},
                        Case{"both past the limit", 11, 11, false, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Arm(JAPANESE, GUN, 1, 50);
    Arm(ALLIED, GUN, 1, 50);
    gShipEngagementCount[JAPANESE] = c.countA;
    gShipEngagementCount[ALLIED] = c.countB;
    ExchangeShipFire(JAPANESE, 0, ALLIED, 0, 0);
    EXPECT_EQ(Fired(JAPANESE, 50), c.aFires);
    EXPECT_EQ(Fired(ALLIED, 50), c.bFires);
    bool skipped = !c.aFires && !c.bFires;
    EXPECT_EQ(gShipEngagementCount[JAPANESE], skipped ? c.countA : c.countA + 1);
  }
}

// Spotting raises a ship's visibility however well it is already seen: the look-outs
// of seasoned crews at point-blank range lift both boats past 99.
TEST_F(WeaponFireTest, SpottingLiftsVisibilityPast99) {
  ExchangeShipFire(JAPANESE, 0, ALLIED, 0, 0);
  EXPECT_GT(gShips[JAPANESE].visibility, 99);
  EXPECT_GT(gShips[ALLIED].visibility, 99);
}

TEST_F(WeaponFireTest, OnlyWeaponsThatBearAndHaveRoundsAndRangeFire) {
  struct Case {
    const char* name;
    int16_t device;
    uint8_t ammo;
    uint8_t facing;
    int16_t range;
    uint8_t targetType;
    bool fires;
  };
  for (const Case& c : {Case{"gun", GUN, 50, 0, 5, SHIP_PG, true},
                        Case{"no rounds", GUN, 0, 0, 5, SHIP_PG, false},
                        Case{"facing away", GUN, 50, 2, 5, SHIP_PG, false},
                        Case{"out of range", GUN, 50, 0, 25, SHIP_PG, false},
                        Case{"AA gun at range 2", AA_GUN, 50, 0, 2, SHIP_PG, true},
                        Case{"AA gun at range 3", AA_GUN, 50, 0, 3, SHIP_PG, false},
                        Case{"torpedo at a boat of durability 1", TORPEDO, 50, 0, 1, SHIP_PT, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    DefineShipClass(3, c.targetType, 10, 15).durability = c.targetType == SHIP_PT ? 1 : 10;
    gShips[ALLIED].classId = 3;
    gRaidDistance = c.range;
    Arm(JAPANESE, c.device, 1, c.ammo, c.facing);
    ExchangeShipFire(JAPANESE, 0, ALLIED, 0, 2);
    EXPECT_EQ(Fired(JAPANESE, c.ammo), c.fires);
  }
}

// The mode decides who fires what: both ships everything (0), the first ship its
// torpedoes only (1), or the first ship everything through the gun test (2, 3) or its
// torpedoes on their own test first (4).
TEST_F(WeaponFireTest, TheModeDecidesWhichShipsAndWeaponsFire) {
  struct Case {
    int16_t mode;
    bool gunsFire, torpedoesFire, answerFire;
  };
  for (const Case& c : {Case{0, true, true, true}, Case{1, false, true, false}, Case{2, true, true, false},
                        Case{3, true, true, false}, Case{4, true, true, false}}) {
    SCOPED_TRACE(c.mode);
    SetUp();
    Arm(JAPANESE, GUN, 1, 50);
    for (int slot = 5; slot < 10; ++slot) gShips[JAPANESE].devices[slot] = TORPEDO;
    Arm(ALLIED, GUN, 1, 50);
    gRandom2.SeedRandom(99);
    ExchangeShipFire(JAPANESE, 0, ALLIED, 0, c.mode);
    bool guns = false;
    bool torpedoes = false;
    for (int slot = 0; slot < 10; ++slot) {
      if (gShips[JAPANESE].ammo[slot] == 50) continue;
      (slot < 5 ? guns : torpedoes) = true;
    }
    EXPECT_EQ(guns, c.gunsFire);
    EXPECT_EQ(torpedoes, c.torpedoesFire);
    EXPECT_EQ(Fired(ALLIED, 50), c.answerFire);
  }
}

// An empty slot goes through the crew's tests like a mount out of rounds, so the dice
// that follow an exchange do not depend on how many slots a ship leaves empty.
TEST_F(WeaponFireTest, AnEmptySlotTakesTheSameDiceAsAMountWithoutRounds) {
  uint64_t draws[2] = {};
  for (int armed = 0; armed < 2; ++armed) {
    SetUp();
    Arm(JAPANESE, armed ? GUN : 0, armed ? 1 : 0, 0);
    gRandom2.SeedRandom(4242);
    const uint64_t before = gRandom2.GetDrawCount();
    ExchangeShipFire(JAPANESE, 0, ALLIED, 0, 0);
    draws[armed] = gRandom2.GetDrawCount() - before;
  }
  EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(WeaponFireTest, TheAnsweringShipsAaGunsNeedAnEvenShorterRange) {
  for (int16_t range : {1, 2}) {
    SCOPED_TRACE(range);
    SetUp();
    gRaidDistance = range;
    Arm(ALLIED, AA_GUN, 1, 50);
    ExchangeShipFire(JAPANESE, 0, ALLIED, 0, 0);
    EXPECT_EQ(Fired(ALLIED, 50), range < 2);
  }
}

TEST_F(WeaponFireTest, RadarHelpsOnlyWithinItsRange) {
  Device& radar = DefineDevice(30, DEVICE_TYPE_SEARCH_RADAR, 0);
  radar.range = 10;
  radar.effect = 40;
  gShips[ALLIED].devices[12] = 30;
  gShips[ALLIED].deviceCounts[12] = 1;
  gRaidDistance = 5;
  ScriptDiceDraws({6});
  EXPECT_EQ(ShipRadarRating(ALLIED), 40);
  ScriptDiceDraws({5});
  EXPECT_EQ(ShipRadarRating(ALLIED), 0);
  gShips[ALLIED].deviceCounts[12] = 0;
  EXPECT_EQ(ShipRadarRating(ALLIED), 0);
}

}  // namespace
