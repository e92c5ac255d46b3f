/*
 * Checks the running counts kept while combat is played out: ships and aircraft types with their
 * hits, ground losses, hits on target slots, aircraft totals, damage icons and the make-up of a
 * ground unit. Most results gather in the global gCombatSummary, in one list for each side, where
 * ship row 3000 and aircraft type 76 begin the Allied part. The tally calls add to what is already
 * there, and an entry is created the first time it is named. The counts must therefore be cleared
 * before each new action, which the fixture does before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/aircraft_tally.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/record_ids.h"
#include "world/ship.h"

namespace {

class CombatTalliesTest : public ::testing::Test {
 protected:
  // The target slots are not set here, so the test that uses them fills all ten itself.
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    ClearCombatSummary();
    ClearSideAircraftTotals();
    gCombatHitCount = 0;
  }
  CombatSummary& s = gCombatSummary;
};

TEST_F(CombatTalliesTest, AShipIsListedOnceAndEachKindCountsItsOwnHit) {
  TallyCombatShip(12, 1);
  TallyCombatShip(12, 2);
  // A kind of -1 enters the ship in the list without counting a hit. Repeating a ship that is
  // already listed, as with 12 above, adds to its row and creates no second one.
  TallyCombatShip(40, -1);
  ASSERT_EQ(s.shipCount[0], 2);
  EXPECT_EQ(s.shipRows[0][0], 12);
  EXPECT_EQ(s.bombHits[0][0], 1);
  EXPECT_EQ(s.torpedoHits[0][0], 1);
  EXPECT_EQ(s.shellHits[0][0], 0);
  // Listed without any hit.
  EXPECT_EQ(s.shipRows[0][1], 40);
  for (auto counter : {s.shellHits, s.bombHits, s.torpedoHits, s.sunk, s.kamikazeHits, s.mineHits}) {
    EXPECT_EQ(counter[0][1], 0);
  }
  // Kinds 0 and 3-5 land in their own counters.
  TallyCombatShip(40, 0);
  TallyCombatShip(40, 3);
  TallyCombatShip(40, 4);
  TallyCombatShip(40, 5);
  EXPECT_EQ(s.shellHits[0][1] + s.sunk[0][1] + s.kamikazeHits[0][1] + s.mineHits[0][1], 4);
  EXPECT_EQ(s.sunk[0][1], 1);
}

TEST_F(CombatTalliesTest, ShipsAndAircraftTypesSplitBetweenTheSidesLists) {
  TallyCombatShip(2999, -1);
  TallyCombatShip(3000, -1);
  EXPECT_EQ(s.shipCount[0], 1);
  EXPECT_EQ(s.shipRows[1][0], 3000);
  TallyAircraftType(75, 2, 12);
  TallyAircraftType(76, 1, 0);
  // One loss from the tally and three from this call share a row, which gives 4. Kind 2 differs
  // from kind 1 in adding its value, the 12 planes in action.
  TallyAircraftLosses(76, 3);
  EXPECT_EQ(s.aircraftTypes[0][0], 75);
  EXPECT_EQ(s.aircraftInAction[0][0], 12);
  ASSERT_EQ(s.aircraftTypeCount[1], 1);
  EXPECT_EQ(s.aircraftDestroyed[1][0], 4);
}

TEST_F(CombatTalliesTest, AircraftTallyKindsAndTheIgnoredTypes) {
  // Type 0 and negative types name no aircraft and must not take up a row.
  TallyAircraftType(0, 1, 0);
  TallyAircraftLosses(-3, 5);
  EXPECT_EQ(s.aircraftTypeCount[0], 0);
  TallyAircraftType(7, 0, 99);  // damaged: one, whatever the value
  TallyAircraftType(7, 0, 0);
  TallyAircraftType(7, 9, 4);   // listed only
  EXPECT_EQ(s.aircraftTypeCount[0], 1);
  EXPECT_EQ(s.aircraftDamaged[0][0], 2);
  EXPECT_EQ(s.aircraftDestroyed[0][0] + s.aircraftInAction[0][0], 0);
}

TEST_F(CombatTalliesTest, AFullListTakesNoNewEntryButStillCountsListedOnes) {
  // The count is set to the limit directly and ship 4000 is planted in row 17, which spares
  // filling the list with calls.
  s.shipCount[1] = TALLY_LIST_LIMIT;
  s.shipRows[1][17] = 4000;
  TallyCombatShip(4001, 1);
  EXPECT_EQ(s.shipCount[1], TALLY_LIST_LIMIT);
  TallyCombatShip(4000, 1);
  EXPECT_EQ(s.bombHits[1][17], 1);
}

TEST_F(CombatTalliesTest, GroundLossesAndCoastalGunsAddOnlyWhatTheyShould) {
  // The amounts are casualties, vehicles and guns, and one that is not positive is skipped. The -2
  // therefore leaves the vehicles at 0, and the next call brings them to 5.
  AddCombatDamage(1, 30, -2, 4);
  AddCombatDamage(1, 0, 5, 0);
  AddCombatDamage(2, 100, 100, 100);  // no such side
  EXPECT_EQ(s.casualties[1], 30);
  EXPECT_EQ(s.vehiclesLost[1], 5);
  EXPECT_EQ(s.gunsLost[1], 4);
  EXPECT_EQ(s.casualties[0], 0);
  // With 0 the second value is added as shots fired. With 1 a single hit is counted whatever the
  // value, so 6 still gives 1.
  CountCoastalGunFire(0, 6);
  CountCoastalGunFire(1, 6);
  EXPECT_EQ(s.coastalGunShots, 6);
  EXPECT_EQ(s.coastalGunHits, 1);
}

TEST_F(CombatTalliesTest, TargetHitsLandOnTheSlotShowingTheKey) {
  gTargetSlotCount = 4;
  int32_t keys[] = {3, 4, 5, 1};
  for (int i = 0; i < 10; ++i) {
    gTargetSlotKeys[i] = i < 4 ? keys[i] : -1;
    gTargetSlotHits[i] = 0;
  }
  // The result is the slot number and not a count: key 4 is held by slot 1.
  EXPECT_EQ(CountTargetHit(4), 1);
  EXPECT_EQ(CountTargetHit(2), 4);  // no slot shows it: the slot count
  EXPECT_EQ(CountHitOnSlot(3), 3);
  EXPECT_EQ(CountHitOnSlot(42), 42);  // beyond the slots: only the action's count
  // All four calls raised the count of the action, including the two that matched no slot.
  EXPECT_EQ(gCombatHitCount, 4);
  EXPECT_EQ(gTargetSlotHits[1], 1);
  EXPECT_EQ(gTargetSlotHits[3], 1);
  // A port hit lands on the port slot when it shows ships in port too.
  gTargetSlotKeys[3] = 2;
  EXPECT_EQ(CountTargetHit(1), 3);
  // One hit came from CountHitOnSlot(3) earlier and one from the port hit just counted.
  EXPECT_EQ(gTargetSlotHits[3], 2);
}

TEST_F(CombatTalliesTest, ACombatTargetIsFoundByItsShipWithinTheListsCount) {
  CombatTargetList list{};
  list.count = 3;
  list.entries[0].ship = 12;
  list.entries[1].ship = 3005;
  list.entries[2].ship = 12;
  list.entries[3].ship = 40;  // beyond the count
  // Ship 12 is listed twice, in entries 0 and 2, and the first one is returned.
  EXPECT_EQ(FindCombatTarget(12, list), 0);
  EXPECT_EQ(FindCombatTarget(3005, list), 1);
  EXPECT_EQ(FindCombatTarget(40, list), -1);
  list.count = 500;  // a count beyond the list reads no further than its entries
  EXPECT_EQ(FindCombatTarget(7, list), -1);
}

// The ships a surface or submarine action shows are listed in the summary as it opens,
// hit or not, with or without a window to show them (the silent notices here).
TEST_F(CombatTalliesTest, TheShipsAnActionShowsAreListedWithoutHitsAsItOpens) {
  constexpr int16_t BASE = 300;
  PlaceBase(BASE, 40, 40, SIDE_JAPANESE);
  DefineShipClass(1, 5, 20, 30);
  for (int16_t ship : {1, 2, 3, 4, 3001, 3002}) AddShip(ship, 1, 0);
  // The ships are given as 2, 1 to show that the list follows the ship rows and not the order in
  // the force.
  const int16_t japanese = FormTaskForce(BASE, {2, 1});
  const int16_t allied = FormTaskForce(BASE, {3002, 3001});
  ShowCombatTargets(allied, japanese);
  ASSERT_EQ(s.shipCount[0], 2) << "ship 3 and 4 lie in no force";
  EXPECT_EQ(s.shipRows[0][0], 1) << "by ship row";
  EXPECT_EQ(s.shipRows[0][1], 2);
  ASSERT_EQ(s.shipCount[1], 2);
  EXPECT_EQ(s.shellHits[1][0] + s.bombHits[1][0] + s.torpedoHits[1][0] + s.sunk[1][0], 0);

  // Ships passed as rows (negated) are listed too, once each.
  ClearCombatSummary();
  // A negative argument stands for a single ship, so -4 is ship 4. It is shown twice here and must
  // still take only one row.
  ShowCombatTargets(-4, -3001);
  ShowCombatTargets(-4, 0);
  EXPECT_EQ(s.shipCount[0], 1);
  EXPECT_EQ(s.shipRows[0][0], 4);
  EXPECT_EQ(s.shipRows[1][0], 3001);
  // No ship and no place lists nothing.
  ClearCombatSummary();
  // Negated, this is one more than MAX_SHIPS, a row outside the ship table.
  ShowCombatTargets(-1 - MAX_SHIPS, 0);
  EXPECT_EQ(s.shipCount[0] + s.shipCount[1], 0);
}

TEST_F(CombatTalliesTest, SideAircraftTotalsSplitAtTypeSeventySixAndByClass) {
  PlaceAircraftType(75, {.kind = KIND_FIGHTER});
  PlaceAircraftType(76, {.kind = KIND_FLOAT_FIGHTER});
  PlaceAircraftType(77, {.kind = KIND_LEVEL_BOMBER});
  AddSideAircraftTotal(75, 0, 1);
  AddSideAircraftTotal(76, 1, 1);
  // The column depends on the kind of aircraft: a bomber's columns start at 2, so its 0 lands in
  // column 2 and its 3 would be column 5, which is refused.
  AddSideAircraftTotal(77, 0, 2);
  AddSideAircraftTotal(77, 3, 1);    // a bomber's column 5: no such column
  AddSideAircraftTotalBySide(1, 4, 7);
  // There is no side 2, so this must change nothing.
  AddSideAircraftTotalBySide(2, 0, 7);
  EXPECT_EQ(gSideAircraftTotals[0][0], 1);
  EXPECT_EQ(gSideAircraftTotals[1][1], 1);
  EXPECT_EQ(gSideAircraftTotals[1][2], 2);
  EXPECT_EQ(gSideAircraftTotals[1][4], 7);
  ClearSideAircraftTotals();
  EXPECT_EQ(gSideAircraftTotals[1][2], 0);
}

TEST_F(CombatTalliesTest, DamageIconsFollowFiresAndSystemDamage) {
  struct Case {
    int16_t ship, fires, damage;
    int32_t icon;
  } cases[] = {
      {3000, 25, 60, 15}, {3000, 3, 60, 19}, {12, 0, 15, 24}, {3000, 45, 0, 16},  {3000, 1, 0, 14},
      {3000, 6, 40, 14},  {3000, 4, 40, 18}, {3000, 0, 10, 0}, {3000, 10, 60, 14}, {12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    gShips[c.ship].fires = c.fires;
    gShips[c.ship].damage = c.damage;
    EXPECT_EQ(GetShipDamageIcon(c.ship), c.icon) << c.ship << " fires " << c.fires << " damage " << c.damage;
  }
  // Row 0 and the row just past the table must give no icon rather than be read as ships.
  EXPECT_EQ(GetShipDamageIcon(0), 0);
  EXPECT_EQ(GetShipDamageIcon(MAX_SHIPS), 0);
}

TEST_F(CombatTalliesTest, ClearingEmptiesTheRecordAndTheTitleIsCutToItsLength) {
  TallyCombatShip(5, 1);
  s.atomicBombHits = 2;
  ClearCombatSummary();
  EXPECT_EQ(s.shipCount[0], 0);
  EXPECT_EQ(s.bombHits[0][0], 0);
  EXPECT_EQ(s.atomicBombHits, 0);
  SetCombatSummaryTitle("TF 12 troops unloading over beach at Tulagi, 80,90");
  EXPECT_STREQ(s.title, "TF 12 troops unloading over beach at Tulagi, 80,90");
  std::string longTitle(700, 'x');
  SetCombatSummaryTitle(longTitle.c_str());
  // One character less than TALLY_LINE is kept, which leaves room for the terminator.
  EXPECT_EQ(std::string(s.title), std::string(TALLY_LINE - 1, 'x'));
}

// Unit composition: squads, engineers, guns and vehicles of one unit.
class UnitCompositionTest : public CombatTalliesTest {
 protected:
  void SetUp() override {
    CombatTalliesTest::SetUp();
    PlaceGroundUnit(unit, 40, 40, SIDE_ALLIED);
  }
  static constexpr int16_t unit = 1000;
  struct Sums {
    int32_t infantry, otherTroops, vehicles, guns, engineers;
  };
  static Sums Sum(int16_t side) {
    Sums s{};
    // The five results come back through reference arguments of the same type, so the compiler
    // would not notice two of them swapped. Their order here has to match the function.
    SumUnitComposition(unit, side, s.infantry, s.otherTroops, s.vehicles, s.guns, s.engineers);
    return s;
  }
};

TEST_F(UnitCompositionTest, EachDeviceTypeGoesToItsSums) {
  // To count as line infantry a squad needs an antiSoft above 10 and an id that is not among the
  // early ones. Devices 302 and 200 each miss one of the two and go to the other troops.
  DefineDevice(300, DEVICE_TYPE_SQUAD, 10).antiSoft = 11;     // line infantry
  DefineDevice(301, DEVICE_TYPE_ENGINEER, 9).antiSoft = 12;   // line engineers
  DefineDevice(200, DEVICE_TYPE_SQUAD, 7).antiSoft = 20;      // an early id: other troops
  DefineDevice(302, DEVICE_TYPE_SQUAD, 5).antiSoft = 10;      // too weak: other troops
  DefineDevice(303, DEVICE_TYPE_ENGINEER, 4);
  DefineDevice(304, DEVICE_TYPE_AA_GUN, 3);
  DefineDevice(305, DEVICE_TYPE_NAVAL_GUN, 500);
  DefineDevice(306, DEVICE_TYPE_AFV, 6);
  DefineDevice(307, DEVICE_TYPE_TORPEDO, 50);                 // adds nothing
  SetUnitElements(unit, 0, 300, 4, 2);   // 40 + 2 x 5
  // A disabled element gives half its size, rounded down, so 9 / 2 adds 4. In the number of
  // engineers, guns or vehicles it counts in full.
  SetUnitElements(unit, 1, 301, 1, 1);   // 9 + 4, 2 engineers
  SetUnitElements(unit, 2, 200, 2);      // 14
  SetUnitElements(unit, 3, 302, 0, 3);   // 3 x 2
  SetUnitElements(unit, 4, 303, 2, 1);   // 8 + 2, 3 engineers
  SetUnitElements(unit, 5, 304, 1, 1);   // 3 + 1, 2 guns
  // A naval gun counts as 30 men whatever its size of 500, so two ready and one disabled make 60 +
  // 15.
  SetUnitElements(unit, 6, 305, 2, 1);   // 60 + 15, 3 guns
  SetUnitElements(unit, 7, 306, 3);      // 18, 3 vehicles
  SetUnitElements(unit, 8, 307, 5);
  Sums s = Sum(SIDE_ALLIED);
  EXPECT_EQ(s.infantry, 50 + 13);
  EXPECT_EQ(s.otherTroops, 14 + 6 + 10 + 4 + 75 + 18);
  EXPECT_EQ(s.engineers, 5);
  EXPECT_EQ(s.guns, 5);
  EXPECT_EQ(s.vehicles, 3);
  // Asked for the side that does not own the unit, the function must leave all five sums at 0.
  Sums other = Sum(SIDE_JAPANESE);
  EXPECT_EQ(other.infantry + other.otherTroops + other.vehicles + other.guns + other.engineers, 0);
}

TEST_F(UnitCompositionTest, AnOutOfRangeDeviceOrLocationAddsNothing) {
  SetUnitElements(unit, 0, 300, 4);
  // The device is overwritten directly with a number beyond the device table, and the 4 elements
  // of that slot must then be ignored.
  gLocations[unit].devices[0] = 5000;
  Sums s = Sum(SIDE_ALLIED);
  EXPECT_EQ(s.infantry + s.otherTroops, 0);
  // The values start at 1 to show that the function itself sets them to 0, even when the location
  // is not valid.
  int32_t a = 1, b = 1, c = 1, d = 1, e = 1;
  SumUnitComposition(-4, SIDE_ALLIED, a, b, c, d, e);
  EXPECT_EQ(a + b + c + d + e, 0);
}

}  // namespace
