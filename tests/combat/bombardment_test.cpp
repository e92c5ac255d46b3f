/*
 * Plays out gunfire between ships and shore: a bombardment force shelling a base, coastal
 * batteries answering it, fire on a passing force, and fire on a transport with troops aboard. The
 * fixture puts a Japanese base at 40,40, and tests add a one-ship Allied force, a battery or
 * embarked troops. The outcome is read from shared globals: gCombatEventCount shows whether shells
 * fell, the ship's ammo whether it fired, and the combat summary and recorded notices what the
 * shore did. Tests with a case table call SetUp again for each case, so that one case's counts
 * don't leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ai/planning/planning_services.h"
#include "combat/bombardment.h"
#include "combat/coastal_guns.h"
#include "combat/naval_combat_phases.h"
#include "combat/naval_encounters.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/combat_state.h"
#include "world/combat_tallies.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t NAVAL_GUN = 50;  // range 30
constexpr int16_t RIFLES = 51;
constexpr int16_t BATTLESHIP = 10;
constexpr int16_t ESCORT = 11;     // destroyer
constexpr int16_t LANDING = 12;    // transport, no guns
constexpr int16_t BASE = 300;
constexpr int16_t BATTERY = 950;   // Japanese coastal-defence unit
constexpr int16_t TROOPS = 960;    // Allied infantry aboard the transport
constexpr int16_t X = 40;
constexpr int16_t Y = 40;

class BombardmentTest : public NavalTest {
 protected:
  // Runs in mid-test as well as before it, so it has to clear the counters and flags itself; a new
  // fixture object can't be relied on for that.
  void SetUp() override {
    NavalTest::SetUp();
    std::memset(&gCombatSummary, 0, sizeof(gCombatSummary));
    gShoreFireOnPassage = 0;
    gCoastalGunsFiredBack = 0;
    gCombatEventCount = 0;
    Device& gun = DefineDevice(NAVAL_GUN, DEVICE_TYPE_NAVAL_GUN, 10);
    gun.range = 30;
    gun.effect = 100;
    DefineDevice(RIFLES, DEVICE_TYPE_SQUAD, 1).effect = 5;
    Armed(DefineShipClass(BATTLESHIP, SHIP_BB, 18, 28));
    Armed(DefineShipClass(ESCORT, SHIP_DD, 18, 35));
    DefineShipClass(LANDING, SHIP_AP, 10, 14, 6000, 1000, 100);
    // A bare base, so that a battery in its hex is always the stronger defender.
    Location& base = PlaceBase(BASE, X, Y, SIDE_JAPANESE, 3, 0);
    base.planeCount = 0;
    base.supply = 0;
    base.detectionLevel = 5;
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  // Twenty naval-gun slots of 12 rounds, all facing ahead (they bear on aspects 2-3).
  static void Armed(ShipClass& shipClass) {
    // One mount and 12 rounds in each of 20 slots gives a full load of 240, the 20 * 12 that tests
    // compare AmmoLeft with.
    for (int slot = 0; slot < 20; ++slot) {
      shipClass.devices[slot] = NAVAL_GUN;
      shipClass.mounts[slot] = 1;
      shipClass.ammo[slot] = 12;
    }
  }
  // Copies the class's armament into the ship's own record, which is where firing spends rounds
  // and where AmmoLeft looks. The ship must already exist with its classId set, and the facing is
  // zeroed so that all slots point ahead.
  static void LoadGuns(int16_t ship) {
    Ship& record = gShips[ship];
    const ShipClass& shipClass = gShipClasses[record.classId];
    std::copy(std::begin(shipClass.devices), std::end(shipClass.devices), std::begin(record.devices));
    std::copy(std::begin(shipClass.mounts), std::end(shipClass.mounts), std::begin(record.deviceCounts));
    std::copy(std::begin(shipClass.ammo), std::end(shipClass.ammo), std::begin(record.ammo));
    std::fill(std::begin(record.slotFacing), std::end(record.slotFacing), 0);
  }
  // An Allied bombardment force of one ship of the class, ship id 1, bound for the base.
  static int16_t Bombarders(int16_t classId) {
    // The destination hex equals the force's own position, so the force counts as arrived; a test
    // that wants it elsewhere changes destX afterwards.
    const int16_t tf = SeaTaskForce(SIDE_ALLIED, X, Y, classId, 1, 1);
    LoadGuns(1);
    Location& row = gLocations[tf];
    row.mission = TF_MISSION_BOMBARDMENT;
    row.destination = BASE;
    row.destX = X;
    row.destY = Y;
    row.retirement = 1;
    return tf;
  }
  static int32_t AmmoLeft(int16_t ship) {
    int32_t total = 0;
    for (uint8_t rounds : gShips[ship].ammo) total += rounds;
    return total;
  }
  // Fills four slots with the given number of guns each, so Battery(3) has 12 guns. The returned
  // row lets a caller override the experience, as UnloadingFireTest does.
  static Location& Battery(int16_t guns) {
    Location& battery = PlaceGroundUnit(BATTERY, X, Y, SIDE_JAPANESE, LOC_TYPE_COASTAL_DEFENSE);
    for (int slot = 0; slot < 4; ++slot) SetUnitElements(BATTERY, slot, NAVAL_GUN, guns);
    battery.experience = 99;  // each slot fires once
    return battery;
  }
  // Matches whole recorded lines, so the text needs its "combat: " prefix, which the calls to Has
  // leave out.
  static int Count(const NoticeRecorder& notices, const std::string& text) {
    return static_cast<int>(std::count(notices.Lines().begin(), notices.Lines().end(), text));
  }
};

TEST_F(BombardmentTest, ABattleshipShellsTheEnemyBaseKeepingHalfItsRoundsThenTurnsToSurfaceCombat) {
  NoticeRecorder notices;
  const int16_t tf = Bombarders(BATTLESHIP);
  // The bare base draws 0 as defender; the one-in-three test keeps the destination.
  ScriptDiceDraws({0, 50});
  RunNavalBombardments();

  EXPECT_TRUE(notices.Has("Naval bombardment at 40,40"));
  EXPECT_EQ(std::string(gRaidHeading), "Naval bombardment of " + std::string(gLocations[BASE].name) + ", at 40,40");
  EXPECT_EQ(gCombatKind, 6);
  EXPECT_EQ(gLocations[tf].destination, BASE) << "the destination was kept";
  EXPECT_GT(gCombatEventCount, 0) << "shells fell on the base";
  EXPECT_LT(AmmoLeft(1), 20 * 12);
  // Half of 12 is 6, and the floor applies to each slot, not just to the ship's total.
  for (uint8_t rounds : gShips[1].ammo) EXPECT_GE(rounds, 6) << "half the rounds are kept for a fight at sea";
  EXPECT_EQ(gLocations[tf].mission, TF_MISSION_SURFACE_COMBAT) << "its first gun is down to half";
  EXPECT_EQ(gCoastalGunsFiredBack, 0) << "a base does not fire back";
}

// The two destroyer cases differ only in escortsBombard, so the flag alone decides. The transport
// stays silent even with the flag set, and the battleship is held back only by its destination.
TEST_F(BombardmentTest, OnlyHeavyShipsOrEscortsAllowedToBombardTakePartAndOnlyOnTheirDestinationHex) {
  struct Case {
    int16_t classId;
    uint8_t escortsBombard;
    bool offDestination;
    bool shells;
  } cases[] = {{ESCORT, 0, false, false}, {ESCORT, 1, false, true}, {LANDING, 1, false, false},
               {BATTLESHIP, 0, true, false}};
  for (const Case& c : cases) {
    SetUp();
    const int16_t tf = Bombarders(c.classId);
    gLocations[tf].escortsBombard = c.escortsBombard;
    // Moves the destination one hex away while the force and the base stay at 40,40.
    if (c.offDestination) gLocations[tf].destX = X + 1;
    // Taken after the guns are loaded, so the later comparison measures only rounds spent in the
    // bombardment.
    const int32_t before = AmmoLeft(1);
    RunNavalBombardments();
    EXPECT_EQ(gCombatEventCount > 0, c.shells) << "class " << c.classId << " escorts " << int(c.escortsBombard);
    EXPECT_EQ(AmmoLeft(1) < before, c.shells) << "class " << c.classId;
  }
}

TEST_F(BombardmentTest, ACoastalBatteryAnswersAndIsAnnouncedOnceButABaseNeverFires) {
  NoticeRecorder notices;
  Bombarders(BATTLESHIP);
  Battery(3);
  // Inside the naval gun's range of 30.
  gRaidDistance = 12;
  FireCoastalBatteriesAtTaskForce(BATTERY, 1);
  EXPECT_EQ(Count(notices, "combat: Coastal batteries firing!"), 1);
  EXPECT_EQ(gCoastalGunsFiredBack, 1);
  // Three is the gun count of a single slot, not the battery's 12: the tally goes with the one
  // announcement, not with each slot's fire.
  EXPECT_EQ(gCombatSummary.coastalGunShots, 3) << "the shots are counted with the announcement";
  EXPECT_GT(gLocations[BATTERY].detectionLevel, 0) << "firing gives the battery away";
  EXPECT_EQ(gCoastalFire, 0);
  EXPECT_GT(gCombatEventCount, 0) << "the ship shells the battery back";

  // The base holds the same guns, yet only takes the shells.
  NoticeRecorder quiet;
  // The battery has just set this to 1; without the reset the base's check would read the old
  // value.
  gCoastalGunsFiredBack = 0;
  // Gives the base working guns, so its silence can't be put down to having none.
  for (int slot = 0; slot < 4; ++slot) SetUnitElements(BASE, slot, NAVAL_GUN, 3);
  FireCoastalBatteriesAtTaskForce(BASE, 1);
  EXPECT_FALSE(quiet.Has("Coastal batteries firing!"));
  EXPECT_EQ(gCoastalGunsFiredBack, 0);
}

TEST_F(BombardmentTest, ShoreFireOnPassageComesOnlyFromCoastalDefenceAndNeverAtSubmarines) {
  const int16_t tf = Bombarders(BATTLESHIP);
  gShoreFireOnPassage = 1;
  FireCoastalBatteriesAtTaskForce(BASE, 1);
  EXPECT_EQ(gCombatEventCount, 0);
  // A full load shows that the ship held its fire too: the whole exchange is skipped, not just the
  // shore's half.
  EXPECT_EQ(AmmoLeft(1), 20 * 12);

  Battery(2);
  // The battery is now a valid shooter, so only the submarine mission can stop the fire.
  gLocations[tf].mission = TF_MISSION_SUB_PATROL;
  FireCoastalBatteriesAtTaskForce(BATTERY, 1);
  EXPECT_EQ(gCombatEventCount, 0);

  gLocations[tf].mission = TF_MISSION_BOMBARDMENT;
  NoticeRecorder notices;
  // This call gets no defender; it picks one itself and returns its id.
  EXPECT_EQ(CheckCoastalBatteryFire(tf, 1), BATTERY) << "the battery is the only enemy that fights back";
  EXPECT_TRUE(notices.Has("Coastal batteries firing!"));
}

TEST_F(BombardmentTest, TheStrongestDefenderIsAnEnemyInTheHexOrNone) {
  const int16_t tf = Bombarders(BATTLESHIP);
  // With the base turned Allied, no enemy is left in the hex: unit 970 has the right side but the
  // wrong hex, unit 971 the reverse.
  gLocations[BASE].side = SIDE_ALLIED;
  PlaceGroundUnit(970, X + 1, Y, SIDE_JAPANESE);  // next door
  PlaceGroundUnit(971, X, Y, SIDE_ALLIED);        // a friend
  EXPECT_EQ(FindStrongestShoreDefender(tf), 0);
  EXPECT_EQ(CheckCoastalBatteryFire(tf, 1), 0);
  Battery(4);
  // The choice of defender takes dice draws, so it is repeated to keep one lucky pick from
  // passing.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FindStrongestShoreDefender(tf), BATTERY);
}

class UnloadingFireTest : public BombardmentTest {
 protected:
  void SetUp() override {
    BombardmentTest::SetUp();
    tf_ = SeaTaskForce(SIDE_ALLIED, X, Y, LANDING, 1, 1);
    gLocations[tf_].mission = TF_MISSION_TRANSPORT;
    // Replaces the 99 that Battery gives, so the one-shot-per-slot note there doesn't carry over
    // to these tests.
    Battery(4).experience = 0;
  }
  // Sets the link from both ends: the unit names its ship and the ship names its cargo.
  static void Embark() {
    PlaceGroundUnit(TROOPS, X, Y, SIDE_ALLIED);
    SetUnitElements(TROOPS, 0, RIFLES, 50);
    gLocations[TROOPS].carryingShip = 1;
    gShips[1].cargoUnit = TROOPS;
  }
  int16_t tf_ = 0;
};

TEST_F(UnloadingFireTest, ShoreGunsFireAtTheLandingTroopsButNotAtAnAirGroupAboard) {
  // The transport has no guns: every shell that falls is the battery's, on the troops.
  Embark();
  FireCoastalGunsAtUnloadingTaskForce(BATTERY, 1);
  EXPECT_GT(gCombatEventCount, 0);
  EXPECT_GT(gCombatSummary.coastalGunShots, 0);
  EXPECT_EQ(gCoastalFire, 0);

  SetUp();
  const int16_t group = 1;
  // The same offset marks two things: in locationId it means ship 1, in cargoUnit it means air
  // group 1.
  gAirGroups[group].locationId = SHIP_ID_BASE + 1;
  gShips[1].cargoUnit = SHIP_ID_BASE + group;
  FireCoastalGunsAtUnloadingTaskForce(BATTERY, 1);
  EXPECT_EQ(gCombatEventCount, 0) << "planes aboard draw no fire at troops";
}

// Guns firing at the ships draw their readiness before the battery's damage (the
// fire at the troops draws the damage first).
TEST_F(UnloadingFireTest, GunsFiringAtTheShipDrawReadinessBeforeTheBatteryDamage) {
  struct Case {
    int32_t readiness, damage;
    bool fires;
  };
  // Both cases hold 10 and 40 in opposite order. Code that drew the damage first would swap the
  // two results and fail both.
  for (const Case& c : {Case{10, 40, false}, Case{40, 10, true}}) {
    SCOPED_TRACE(c.fires);
    SetUp();
    // Leaves only slot 0 armed, so the scripted draws describe one slot's fire.
    for (int slot = 1; slot < 4; ++slot) SetUnitElements(BATTERY, slot, 0, 0);
    gLocations[BATTERY].rDamage = 50;
    // Range 10, aspect, the transport's own weight as the second target (it fails),
    // slot 0, the type's weight, the enemy ships, the pair, slot used.
    ScriptDiceDraws({1, 0, 19, 0, 0, 0, c.readiness, c.damage, 99});
    FireCoastalGunsAtUnloadingTaskForce(BATTERY, 1);
    EXPECT_EQ(gCombatSummary.coastalGunShots > 0, c.fires);
  }
}

TEST_F(UnloadingFireTest, ABaseOrASubmarineDrawsNoUnloadingFire) {
  Embark();
  // Arms the base so that being a base, not lacking guns, is what keeps it silent.
  for (int slot = 0; slot < 4; ++slot) SetUnitElements(BASE, slot, NAVAL_GUN, 3);
  FireCoastalGunsAtUnloadingTaskForce(BASE, 1);
  EXPECT_EQ(gCombatEventCount, 0);
  gLocations[tf_].mission = TF_MISSION_SUB_TRANSPORT;
  FireCoastalGunsAtUnloadingTaskForce(BATTERY, 1);
  EXPECT_EQ(gCombatEventCount, 0);
}

}  // namespace
