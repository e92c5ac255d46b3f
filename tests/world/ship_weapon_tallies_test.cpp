/*
 * Checks the weapon tallies of single ships and of whole task forces. The tests arm ships slot by
 * slot from a small set of devices, then compare strengths, weapon counts and ammunition
 * percentages. A ship's gun strength is the sum of count times effect divided by 4, and its
 * anti-air strength the same kind of sum divided by 2. Ammunition is measured per slot against the
 * load of the ship's class, so the class has to be set up along with the ship.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "world/device_codes.h"
#include "world/ship_weapon_tallies.h"
#include "world/ship_type_codes.h"

namespace {

constexpr int16_t NAVAL_GUN = 20;     // effect 10, penetration 30
constexpr int16_t DP_GUN = 21;        // effect 6, penetration 30
constexpr int16_t AA_GUN = 22;        // effect 3, penetration 5
constexpr int16_t TORPEDO = 23;
constexpr int16_t DEPTH_CHARGE = 24;
constexpr int16_t BIG_GUN = 25;       // effect 20, penetration 60

// One slot of a ship: device, count, ammunition aboard and the class's full load.
struct Slot {
  int slot;
  int16_t device;
  uint8_t count;
  uint8_t ammo;
  uint8_t fullAmmo;
};

class ShipWeaponTalliesTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    Device(NAVAL_GUN, DEVICE_TYPE_NAVAL_GUN, 10, 30);
    Device(DP_GUN, DEVICE_TYPE_DP_GUN, 6, 30);
    Device(AA_GUN, DEVICE_TYPE_AA_GUN, 3, 5);
    Device(TORPEDO, DEVICE_TYPE_TORPEDO, 0, 0);
    Device(DEPTH_CHARGE, DEVICE_TYPE_ASW, 0, 0);
    Device(BIG_GUN, DEVICE_TYPE_NAVAL_GUN, 20, 60);
  }
  // This method hides the type of the same name inside the class, which is why the type is written
  // ::Device here and in the tests.
  static void Device(int16_t id, int16_t type, int16_t effect, int16_t penetration) {
    ::Device& device = DefineDevice(id, type, 10);
    device.effect = effect;
    device.penetration = penetration;
  }
  // A ship of its own class (class id = ship id) with the slots given.
  static Ship& ArmedShip(int16_t id, std::initializer_list<Slot> slots, int16_t place = 0) {
    // Giving each ship its own class keeps its full loads apart from those of other ships, since
    // the ammunition percentages divide by the class values. Device ids are stored in a byte, so
    // they must stay below 256.
    ShipClass& shipClass = DefineShipClass(id, SHIP_DD, 18, 35);
    for (const Slot& s : slots) {
      shipClass.devices[s.slot] = static_cast<uint8_t>(s.device);
      shipClass.ammo[s.slot] = s.fullAmmo;
    }
    Ship& ship = AddShip(id, id, place);
    for (const Slot& s : slots) {
      ship.devices[s.slot] = static_cast<uint8_t>(s.device);
      ship.deviceCounts[s.slot] = s.count;
      ship.ammo[s.slot] = s.ammo;
    }
    return ship;
  }
};

TEST_F(ShipWeaponTalliesTest, StrengthsCountsAndAmmunitionOfOneShip) {
  struct Case {
    const char* what;
    std::initializer_list<Slot> slots;
    int16_t gun, antiAir, torpedoes, asw;
    int16_t gunAmmo, antiAirAmmo, torpedoAmmo, aswAmmo;
  };
  // The guns are added up before the division: two slots of 1 gun with effect 10 give 20 / 4 = 5,
  // where dividing per slot would give 2 + 2. In the same case 1 of 3 rounds is 33 percent and 3
  // of 3 is 100, which average to 66. A dual-purpose gun enters both the gun and the anti-air
  // columns.
  const Case cases[] = {
      {"no weapons at all", {}, 0, 0, 0, 0, 0, 0, 0, 0},
      {"a full cruiser load",
       {{0, NAVAL_GUN, 8, 100, 100}, {1, AA_GUN, 4, 40, 40}, {2, TORPEDO, 6, 12, 12}, {3, DEPTH_CHARGE, 2, 10, 10}},
       8 * 10 / 4, 4 * 3 / 2, 6, 2, 100, 100, 100, 100},
      {"a dual-purpose gun is both", {{0, DP_GUN, 4, 50, 100}}, 4 * 6 / 4, 4 * 6 / 2, 0, 0, 50, 50, 0, 0},
      {"strength truncates, ammunition averages by slot",
       {{0, NAVAL_GUN, 1, 1, 3}, {5, NAVAL_GUN, 1, 3, 3}}, 20 / 4, 0, 0, 0, (33 + 100) / 2, 0, 0, 0},
      {"a slot whose class carries no ammunition is left out of the average",
       {{0, NAVAL_GUN, 1, 0, 0}, {1, NAVAL_GUN, 1, 10, 20}}, 20 / 4, 0, 0, 0, 50, 0, 0, 0},
      {"torpedo tubes and ASW weapons sum their counts",
       {{0, TORPEDO, 4, 0, 8}, {1, TORPEDO, 3, 8, 8}, {19, DEPTH_CHARGE, 5, 1, 2}}, 0, 0, 7, 5, 0, 0, 50, 50},
  };
  // Each case takes the next ship id, so it does not meet slots left by the case before.
  int16_t id = 1;
  for (const Case& c : cases) {
    ArmedShip(id, c.slots);
    EXPECT_EQ(GetShipGunStrength(id), c.gun) << c.what;
    EXPECT_EQ(GetShipAntiAirStrength(id), c.antiAir) << c.what;
    EXPECT_EQ(CountShipTorpedoTubes(id), c.torpedoes) << c.what;
    EXPECT_EQ(CountShipAswWeapons(id), c.asw) << c.what;
    EXPECT_EQ(GetShipGunAmmoPercent(id), c.gunAmmo) << c.what;
    EXPECT_EQ(GetShipAntiAirAmmoPercent(id), c.antiAirAmmo) << c.what;
    EXPECT_EQ(GetShipTorpedoAmmoPercent(id), c.torpedoAmmo) << c.what;
    EXPECT_EQ(GetShipAswAmmoPercent(id), c.aswAmmo) << c.what;
    ++id;
  }
}

// Division truncates toward zero, so -3 / 4 is 0 and -9 / 4 is -2; an arithmetic right shift by 2
// would give -1 and -3.
TEST_F(ShipWeaponTalliesTest, NegativeEffectsRoundTowardZero) {
  ::Device& odd = DefineDevice(30, DEVICE_TYPE_NAVAL_GUN, 10);
  odd.effect = -3;
  ArmedShip(1, {{0, 30, 1, 0, 0}});
  EXPECT_EQ(GetShipGunStrength(1), 0);  // -3 / 4
  gShips[1].deviceCounts[0] = 3;
  EXPECT_EQ(GetShipGunStrength(1), -2);  // -9 / 4
}

TEST_F(ShipWeaponTalliesTest, TheBestGunHasTheHighestPenetrationAndTheLowerSlotAmongEquals) {
  struct Case {
    const char* what;
    std::initializer_list<Slot> slots;
    int16_t best;
  };
  // Penetration alone ranks the guns: the naval gun has the greater effect, 10 against 6, yet
  // loses to a dual-purpose gun in a lower slot because both penetrate 30.
  const Case cases[] = {
      {"no gun", {{0, TORPEDO, 4, 8, 8}}, 0},
      {"a gun that penetrates nothing", {{0, TORPEDO, 4, 8, 8}, {1, DEPTH_CHARGE, 1, 1, 1}}, 0},
      {"the heavier gun in a higher slot", {{0, AA_GUN, 4, 1, 1}, {7, BIG_GUN, 2, 1, 1}, {9, NAVAL_GUN, 2, 1, 1}},
       BIG_GUN},
      {"equal guns: the lower slot", {{2, DP_GUN, 2, 1, 1}, {4, NAVAL_GUN, 2, 1, 1}}, DP_GUN},
      {"equal guns the other way round", {{2, NAVAL_GUN, 2, 1, 1}, {4, DP_GUN, 2, 1, 1}}, NAVAL_GUN},
  };
  int16_t id = 1;
  for (const Case& c : cases) {
    ArmedShip(id, c.slots);
    EXPECT_EQ(GetShipBestGun(id), c.best) << c.what;
    ++id;
  }
}

TEST_F(ShipWeaponTalliesTest, IdsOutOfRangeGiveNothing) {
  for (int16_t id : {int16_t{0}, int16_t{-5}, int16_t{10000}}) {
    EXPECT_EQ(GetShipGunStrength(id), 0);
    EXPECT_EQ(GetShipGunAmmoPercent(id), 0);
    EXPECT_EQ(GetShipBestGun(id), 0);
  }
  for (int16_t id : {int16_t{0}, int16_t{6999}, int16_t{9000}}) EXPECT_EQ(GetTaskForceEndurance(id), 0);
}

TEST_F(ShipWeaponTalliesTest, TaskForceEnduranceAveragesItsOwnShips) {
  int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 10, 3);
  gShips[10].endurance = 600;
  gShips[11].endurance = 300;
  gShips[12].endurance = 301;
  EXPECT_EQ(GetTaskForceEndurance(tf), 400);  // 1201 / 3

  // A ship still on the chain but listed with another task force does not count.
  gShips[12].taskForceId = 0;
  // (600 + 300) / 2: the divisor drops along with the sum.
  EXPECT_EQ(GetTaskForceEndurance(tf), 450);

  // The two ships add up to 60000, which does not fit in a signed 16-bit number, so the sum has to
  // be kept in a wider type before dividing.
  gShips[10].endurance = 30000;
  gShips[11].endurance = 30000;
  EXPECT_EQ(GetTaskForceEndurance(tf), 30000) << "long ranges do not wrap";

  gShips[10].endurance = -900;
  gShips[11].endurance = 300;
  EXPECT_EQ(GetTaskForceEndurance(tf), 0) << "a negative average shows as 0";

  int16_t empty = SeaTaskForce(1, 60, 60, DESTROYER, 20, 0);
  EXPECT_EQ(GetTaskForceEndurance(empty), 0) << "a task force without ships";
}

// Ammunition is divided by the number of ships that carry the weapon, not by the ships in the
// force: guns average 50 and 100 over two carriers to 75, although three ships sail. Ship 3 has no
// depth charges left but still counts as a carrier, at 0 percent.
TEST_F(ShipWeaponTalliesTest, ATaskForceSumsStrengthsAndAveragesAmmunitionOverItsArmedShips) {
  int16_t tf = SeaTaskForce(0, 50, 50, DESTROYER, 10, 0);
  ArmedShip(1, {{0, NAVAL_GUN, 4, 50, 100}, {1, TORPEDO, 4, 8, 8}}, tf);
  ArmedShip(2, {{0, NAVAL_GUN, 8, 100, 100}, {1, AA_GUN, 2, 10, 40}}, tf);
  ArmedShip(3, {{0, DEPTH_CHARGE, 2, 0, 10}}, tf);
  TaskForceWeapons tally = SumTaskForceWeapons(tf);
  EXPECT_EQ(tally.ships, 3);
  EXPECT_EQ(tally.guns.total, 10 + 20);
  EXPECT_EQ(tally.guns.carriers, 2);
  EXPECT_EQ(tally.guns.ammoPercent, 75);
  EXPECT_EQ(tally.antiAir.total, 3);
  EXPECT_EQ(tally.antiAir.ammoPercent, 25);
  EXPECT_EQ(tally.torpedoes.total, 4);
  EXPECT_EQ(tally.torpedoes.ammoPercent, 100);
  EXPECT_EQ(tally.asw.total, 2);
  EXPECT_EQ(tally.asw.ammoPercent, 0);
  EXPECT_EQ(tally.asw.carriers, 1);

  int16_t empty = SeaTaskForce(1, 60, 60, DESTROYER, 20, 0);
  TaskForceWeapons none = SumTaskForceWeapons(empty);
  EXPECT_EQ(none.ships, 0);
  EXPECT_EQ(none.guns.carriers + none.antiAir.carriers + none.torpedoes.carriers + none.asw.carriers, 0);
}

}  // namespace
