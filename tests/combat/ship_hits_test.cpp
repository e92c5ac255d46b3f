#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "combat/ship_hits.h"
#include "tests/combat/ship_hits_fixture.h"
#include "tests/support/world_builder_air.h"
#include "world/selection.h"
#include "world/ship_type_codes.h"

namespace {

class ShipHitTest : public CombatHitsTest {
 protected:
  static void Script(std::initializer_list<int32_t> draws) { ScriptDiceDraws(draws); }
  static void ScriptPasses(int passes) {
    // Per pass: the ship's resistance at its highest, the weapon's roll and the
    // massive-damage roll at their lowest, so no critical damage happens.
    for (int pass = 0; pass < passes; ++pass) Script({9999, 0, 0});
  }
  static bool InRange(int16_t value) { return value >= 0 && value <= 99; }
  static bool HasLine(const NoticeRecorder& log, const std::string& line) {
    const std::vector<std::string> notices = log.Notices();
    return std::find(notices.begin(), notices.end(), line) != notices.end();
  }
};

TEST_F(ShipHitTest, ADudOrAMissingShipChangesNothingAndSaysNothing) {
  struct Case {
    const char* name;
    int16_t dudRate;
    int16_t ship;
  };
  for (const Case& c : {Case{"dud", 10, CRUISER}, Case{"no ship", 0, 0}, Case{"ship beyond the table", 0, 10000}}) {
    SCOPED_TRACE(c.name);
    NoticeRecorder log;
    WatchedCombatScreens screens(log);
    gDevices[BOMB].dudRate = c.dudRate;
    Ship before = gShips[CRUISER];
    Script({5});
    ResolveShipHit(BOMB, c.ship, 4);
    EXPECT_EQ(std::memcmp(&before, &gShips[CRUISER], sizeof(Ship)), 0);
    EXPECT_TRUE(log.Notices().empty());
    ClearScriptedDiceDraws();
  }
}

// A torpedo strikes the belt behind a random share of its armour; the penetrating
// damage then runs one pass per durability step, each pass flooding the hull by one.
TEST_F(ShipHitTest, PenetratingDamageRunsOnePassPerDurabilityStep) {
  struct Case {
    const char* name;
    uint8_t type;
    uint8_t durability;
    int16_t effect;
    std::initializer_list<int32_t> damageDraws;  // base damage, then the torpedo's extra
    int passes;
  };
  const Case cases[] = {
      {"damage 1 against durability 1", 6, 1, 2, {0, 0}, 1},
      {"damage 100 against durability 20", 6, 20, 100, {49, 1}, 2},
      // A submarine of class durability 2 compares with 1 but draws against 2.
      {"damage 3 on a submarine of durability 2", SHIP_SS, 2, 6, {0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gShipClasses[CRUISER_CLASS].type = c.type;
    gShipClasses[CRUISER_CLASS].durability = c.durability;
    gShips[CRUISER].flooding = 0;
    gDevices[TORPEDO].effect = c.effect;
    Script({99});
    ScriptDiceDraws(c.damageDraws);
    Script({0});  // the belt armour met: none
    ScriptPasses(c.passes);
    ResolveShipHit(TORPEDO, CRUISER, 0);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(gShips[CRUISER].flooding, c.passes);
    EXPECT_EQ(gShips[CRUISER].damage, 0);
  }
}

TEST_F(ShipHitTest, ACarrierStorageExplosionMultipliesTheDamageLeft) {
  NoticeRecorder log;
  WatchedCombatScreens screens(log);
  ShipClass& carrier = DefineShipClass(7, SHIP_CV, 20, 33);
  carrier.durability = 20;
  AddShip(20, 7, BASE);
  std::memset(gShips[20].name, 0, sizeof(gShips[20].name));
  std::strcpy(gShips[20].name, "Akagi");
  // Damage 400 on the flight deck; the first pass blows the ammunition store.
  Script({99, 150, 5, 1});
  Script({9999, 0, 0, /*storage*/ 0, 9999, /*fires*/ 0, /*ammo*/ 9});
  Script({9999, 0, 0, 9999, 0});  // 2000 − 1 over 20: a second pass at 99
  Script({9999, 0, 0, 9999, 0});  // then 98 / 20 = 4, a third
  ResolveShipHit(BOMB, 20, 4);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(gShips[20].damage, 3);  // without the explosion: two passes
  EXPECT_EQ(gShips[20].fires, 15);
  EXPECT_TRUE(log.Has("combat: 500 kg Bomb hits CV Akagi"));
  EXPECT_TRUE(log.Has("combat: >>> flight deck penetration"));
  EXPECT_TRUE(log.Has("combat: **** AMMO STORAGE EXPLOSION ****"));
}

TEST_F(ShipHitTest, AStruckMountLosesItsGunsOrShrugsOffTheHit) {
  struct Case {
    const char* name;
    uint8_t guns;
    uint8_t turrets;
    int16_t mountArmor;
    std::vector<int32_t> draws;
    uint8_t gunsAfter;
    uint8_t disabledAfter;
    int16_t firesAfter;
    const char* text;
  };
  // Damage 100 at point-blank range: the side zone; the mount draws, slot 3 and its
  // exposure, then either the armour holds or the mount goes and the quartered hit
  // stops at the belt.
  const std::vector<int32_t> destroyed = {99, 0, 1, 1, 3, 1, 9, 0, 5, 9999, 0, 0};
  const Case cases[] = {
      {"mount destroyed", 4, 3, 0, destroyed, 1, 3, 0, "combat: 8in Gun mount destroyed (x3)"},
      {"fewer guns than the mount holds", 2, 3, 0, destroyed, 0, 2, 0, "combat: 8in Gun mount destroyed (x3)"},
      {"single gun", 2, 1, 0, destroyed, 1, 1, 0, "combat: 8in Gun mount destroyed"},
      {"armour holds", 4, 3, 1000, {99, 0, 1, 1, 3, 1, 1}, 4, 0, 1, "combat: ... turret hit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoticeRecorder log;
    WatchedCombatScreens screens(log);
    Ship& ship = gShips[CRUISER];
    gShipClasses[CRUISER_CLASS].beltArmor = 1000;
    ship.devices[3] = NAVAL_GUN;
    ship.deviceCounts[3] = c.guns;
    ship.slotTurrets[3] = c.turrets;
    ship.slotDamaged[3] = 0;
    ship.ammoLarge[3] = c.mountArmor;
    ship.fires = 0;
    for (int32_t draw : c.draws) ScriptDiceDraws({draw});
    ResolveShipHit(NAVAL_GUN, CRUISER, 4);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(ship.deviceCounts[3], c.gunsAfter);
    EXPECT_EQ(ship.slotDamaged[3], c.disabledAfter);
    EXPECT_EQ(ship.fires, c.firesAfter);
    EXPECT_TRUE(HasLine(log, c.text)) << ::testing::PrintToString(log.Notices());
    ClearScriptedDiceDraws();
  }
}

TEST_F(ShipHitTest, RamsMinesAndShoreGunsAreReportedEvenWhenNoCombatScreenShows) {
  PlaceAircraftType(5, {.name = "Zero", .kind = 0});
  PlaceAirGroup(40, {.side = 0, .aircraftType = 5, .location = BASE});
  struct Case {
    const char* name;
    int16_t device;
    int16_t kamikaze;
    int16_t group;
    int16_t coastal;
    const char* line;
  };
  const Case cases[] = {
      {"ram", BOMB, 1, 40, 0, "event 300 0: Zero rams CA Haguro"},
      {"ram of an unknown plane", BOMB, 1, 0, 0, "event 300 0: 500 kg Bomb hits CA Haguro"},
      {"mine", MINE, 0, 0, 0, "event 300 9: CA Haguro hits Moored Mine"},
      {"shore guns", NAVAL_GUN, 0, 0, 1, "combat: CA Haguro hit by 8in Gun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoticeRecorder log;
    gKamikazeAttack = c.kamikaze;
    gSelectedAirGroup = c.group;
    gCoastalFire = c.coastal;
    ResolveShipHit(c.device, CRUISER, 4);
    EXPECT_TRUE(HasLine(log, c.line)) << ::testing::PrintToString(log.Notices());
  }
  EXPECT_EQ(gShips[CRUISER].heaviestHit, BOMB);  // the other weapons' effects are smaller
}

// A hit the armour stops still starts fires: bombs by their weight (with a rammed
// plane's), incendiaries a little more, other weapons by their own punch and effect.
TEST_F(ShipHitTest, AHitTheArmourStopsStartsFiresByTheWeaponsWeight) {
  PlaceAircraftType(5, {.name = "Betty", .kind = 4});
  PlaceAirGroup(40, {.side = 0, .aircraftType = 5, .location = BASE});
  constexpr int16_t WEAPON = 14;
  // Dud, damage, mount and zone draws of a bomb striking the deck; then the fires.
  const std::vector<int32_t> onDeck = {99, 0, 5, 1, 9999};
  // Dud, damage, mount, tower and the belt's flooding pair of a side hit; then the fires.
  const std::vector<int32_t> onBelt = {99, 0, 5, 10, 9999, 0, 9999};
  struct Case {
    const char* name;
    int16_t type;
    int16_t effect;
    int16_t penetration;
    int16_t kamikaze;
    const std::vector<int32_t>& draws;
    int16_t fires;  // the highest the fire draw gives
  };
  const Case cases[] = {
      {"bomb above 999", DEVICE_TYPE_GP_BOMB, 1000, 1, 0, onDeck, 14},
      {"bomb of 999", DEVICE_TYPE_GP_BOMB, 999, 1, 0, onDeck, 9},
      {"bomb of 449", DEVICE_TYPE_GP_BOMB, 449, 1, 0, onDeck, 4},
      {"bomb of 249", DEVICE_TYPE_GP_BOMB, 249, 1, 0, onDeck, 2},
      {"incendiary of 250", DEVICE_TYPE_INCENDIARY, 250, 1, 0, onDeck, 5},
      {"small bomb on a rammed bomber", DEVICE_TYPE_GP_BOMB, 100, 1, 1, onDeck, 14},
      {"heavy cannon", DEVICE_TYPE_AIRCRAFT_CANNON, 50, 50, 0, onBelt, 2},
      {"light cannon", DEVICE_TYPE_AIRCRAFT_CANNON, 50, 49, 0, onBelt, 1},
  };
  gShipClasses[CRUISER_CLASS].deckArmor = 1000;
  gShipClasses[CRUISER_CLASS].beltArmor = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoticeRecorder log;
    Weapon(WEAPON, c.type, c.effect, c.penetration, 1, "Weapon");
    gKamikazeAttack = c.kamikaze;
    gSelectedAirGroup = c.kamikaze != 0 ? 40 : 0;
    gShips[CRUISER].fires = 0;
    gShips[CRUISER].flooding = 0;
    for (int32_t draw : c.draws) Script({draw});
    ResolveShipHit(WEAPON, CRUISER, 4);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(gShips[CRUISER].fires, c.fires);
    EXPECT_EQ(gShips[CRUISER].flooding, 0);
    ClearScriptedDiceDraws();
  }
}

TEST_F(ShipHitTest, HitsOnATransportReachTheTroopsAboard) {
  PlaceGroundUnit(UNIT, 40, 40, 0);
  SetUnitElements(UNIT, 0, SQUAD, 60);
  SetUnitElements(UNIT, 1, TANK, 10);
  gLocations[UNIT].carryingShip = CRUISER;
  gShips[CRUISER].cargoUnit = UNIT;
  gShipClasses[CRUISER_CLASS].beltArmor = 0;
  gShipClasses[CRUISER_CLASS].deckArmor = 0;
  int32_t readyBefore = gLocations[UNIT].deviceCounts[0] + gLocations[UNIT].deviceCounts[1];
  for (int hit = 0; hit < 10; ++hit) ResolveShipHit(BOMB, CRUISER, 4);
  int32_t readyAfter = gLocations[UNIT].deviceCounts[0] + gLocations[UNIT].deviceCounts[1];
  EXPECT_LT(readyAfter, readyBefore);
}

// Whatever the weapon, range and aspect, and however weak the hull, a hit ends with
// system, flood and tower damage within 0-99, no cargo or gun count wrapped round, and
// fires free to pass 99 for the fire step to act on.
TEST_F(ShipHitTest, ShipFieldsStayInTheirRangesUnderAnyHit) {
  ShipClass& carrier = DefineShipClass(7, SHIP_CV, 20, 33);
  carrier.durability = 1;
  ShipClass& submarine = DefineShipClass(8, SHIP_SS, 10, 18);
  submarine.durability = 2;
  submarine.beltArmor = -5;
  AddShip(20, 7, BASE);
  AddShip(21, 8, BASE);
  Weapon(14, DEVICE_TYPE_INCENDIARY, 3000, 200, 1, "Napalm");
  Weapon(15, DEVICE_TYPE_ASW, 30000, 10, 1, "Depth Charge");
  const int16_t ships[] = {CRUISER, 20, 21};
  for (int16_t ship : ships) {
    Ship& row = gShips[ship];
    row.cargoOil = 60000;
    row.cargoFuel = 500;
    row.cargoSupplies = 800;
    row.cargoResources = 65535;
    row.flooding = 98;
    row.damage = 99;
    row.otherDamage = 97;
    row.fires = 99;
    for (int slot = 0; slot < 12; ++slot) {
      row.devices[slot] = NAVAL_GUN;
      row.deviceCounts[slot] = 3;
      row.slotTurrets[slot] = 5;
      row.slotDamaged[slot] = 250;
      row.slotFacing[slot] = static_cast<uint8_t>(slot % 7);
    }
  }
  const int16_t weapons[] = {BOMB, TORPEDO, NAVAL_GUN, MINE, 14, 15};
  int16_t mostFires = 0;
  for (int hit = 0; hit < 300; ++hit) {
    int16_t ship = ships[hit % 3];
    Ship before = gShips[ship];
    gRaidDistance = static_cast<int16_t>(hit % 31 - 1);
    ResolveShipHit(weapons[hit % 6], ship, static_cast<int16_t>(hit % 6));
    const Ship& after = gShips[ship];
    SCOPED_TRACE(hit);
    ASSERT_TRUE(InRange(after.damage) && InRange(after.flooding) && InRange(after.otherDamage));
    ASSERT_GE(after.fires, 0);
    mostFires = std::max(mostFires, after.fires);
    ASSERT_LE(after.cargoOil, before.cargoOil);
    ASSERT_LE(after.cargoFuel, before.cargoFuel);
    ASSERT_LE(after.cargoSupplies, before.cargoSupplies);
    ASSERT_LE(after.cargoResources, before.cargoResources);
    for (int slot = 0; slot < 12; ++slot) {
      ASSERT_LE(after.deviceCounts[slot], before.deviceCounts[slot]);
      ASSERT_GE(after.slotDamaged[slot], before.slotDamaged[slot]);
    }
  }
  EXPECT_GT(mostFires, 99);
}

TEST_F(ShipHitTest, PlungingFireBeatsDeckArmourAtLongRangeAndBeltArmourClose) {
  for (int16_t calibre : {2, 30, 150}) {
    SCOPED_TRACE(calibre);
    EXPECT_GT(BeltPenetrationAtRange(calibre, 300, 0), BeltPenetrationAtRange(calibre, 300, 30));
    EXPECT_LT(DeckPenetrationAtRange(calibre, 300, 0), DeckPenetrationAtRange(calibre, 300, 30));
    EXPECT_GT(BeltPenetrationAtRange(calibre, 300, 0), DeckPenetrationAtRange(calibre, 300, 0));
    EXPECT_LE(BeltPenetrationAtRange(calibre, 300, 0), 247);  // at most 0.825 of the shell's own
    EXPECT_EQ(BeltPenetrationAtRange(calibre, 0, 10), 0);
  }
}

TEST_F(ShipHitTest, AFastNimbleShipIsHardToHit) {
  gShipClasses[CRUISER_CLASS].maneuver = 50;
  struct Case {
    const char* name;
    int16_t fires;
    int16_t tower;
    std::initializer_list<int32_t> draws;
    int32_t factor;
  };
  const Case cases[] = {
      {"dodges and is fast", 0, 0, {0, 0, 1, 1}, 7},
      {"dodges, burning", 10, 0, {0, 0, 1, 6}, 10},
      {"too slow to dodge", 0, 0, {49, 1}, 75},
      {"handled badly", 0, 0, {0, 99, 1}, 75},
      {"bridge wrecked, burning", 10, 99, {0, 0, 99, 6}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gShips[CRUISER].fires = c.fires;
    gShips[CRUISER].otherDamage = c.tower;
    ScriptDiceDraws(c.draws);
    EXPECT_EQ(ShipEvasionFactor(CRUISER), c.factor);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  }
  EXPECT_EQ(ShipEvasionFactor(0), 100);
}

}  // namespace
