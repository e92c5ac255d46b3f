/*
 * Checks the passes that rebuild the derived fields of bases, units and task forces from the
 * elements, ships and air groups belonging to them. The tests write raw data straight into
 * gLocations, gShips and gAirGroups, call a refresh, then read the same records again through
 * references taken earlier. The three refresh calls are not interchangeable: the one used after
 * moves leaves the air totals alone. A refresh is also more than a sum, since it can change a
 * location's type, move a unit or remove an emptied record.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "turn/location_totals.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/hex_grids.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

class LocationTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    // The last argument is the load cost of one element, which the strength figures below are
    // built from. DefineDevice returns the device, so further fields can be set on it.
    DefineDevice(10, DEVICE_TYPE_SQUAD, 3).antiSoft = 12;
    DefineDevice(11, DEVICE_TYPE_AA_GUN, 6);
    DefineDevice(12, DEVICE_TYPE_NAVAL_GUN, 20);
    DefineDevice(13, DEVICE_TYPE_DP_GUN, 5);
    DefineDevice(14, DEVICE_TYPE_AFV, 9);
  }
};

TEST_F(LocationTotalsTest, ABaseWithoutPortOrAirfieldIsABeach) {
  Location& base = PlaceBase(300, 10, 10, 0, 0, 0);
  RefreshLocationData();
  EXPECT_EQ(base.type, LOC_TYPE_BEACH);
  EXPECT_EQ(base.iconKind, 10);
  EXPECT_EQ(gMapIcons[300].symbol, 10);

  // The type follows the facilities in both directions: one level of airfield is enough to turn
  // the beach back into a base, and the map symbol changes with it.
  base.airfield = 1;
  RefreshLocationTotals();
  EXPECT_EQ(base.type, LOC_TYPE_BASE);
  EXPECT_EQ(gMapIcons[300].symbol, 1);
}

TEST_F(LocationTotalsTest, UnitsAddTheirGunsToTheBaseOfTheirHex) {
  Location& base = PlaceBase(300, 10, 10, 0);
  base.garrisonValue = 77;
  Location& unit = PlaceGroundUnit(900, 10, 10, 0);
  SetUnitElements(900, 0, 10, 30, 4);
  SetUnitElements(900, 1, 11, 6);
  SetUnitElements(900, 2, 12, 2);
  SetUnitElements(900, 3, 13, 3, 1);
  SetUnitElements(900, 4, 14, 5);
  SetUnitElements(900, 5, 254, 2, 1);
  DefineDevice(254, 26, 1);

  RefreshLocationTotals();

  // Flak is the 6 AA guns plus the 3 ready DP guns; the disabled DP gun is left out. The naval
  // guns alone make up the gun count of 2.
  EXPECT_EQ(unit.flak, 9);
  EXPECT_EQ(unit.guns, 2);
  EXPECT_EQ(base.flak, 9);
  EXPECT_EQ(base.guns, 2);
  // Only ready elements enter this total, 48 in all; the 6 disabled ones are summed separately.
  EXPECT_EQ(unit.elementTotal, 30 + 6 + 2 + 3 + 5 + 2);
  EXPECT_EQ(unit.disabledTotal, 4 + 1 + 1);
  // Unlike flak, aviation support includes the disabled squad: 2 ready and 1 disabled make 3.
  EXPECT_EQ(unit.aviationSupport, 3);
  EXPECT_EQ(unit.assault, 1 + 30 + 5);
  // Load cost of every element, half for the disabled ones, truncated slot by slot:
  // 96, 132, 172, 189.5, 234, 236.5.
  EXPECT_EQ(unit.strength(), 236);
  // The garrison value runs the other way from the guns: the unit takes it from the base of its
  // hex.
  EXPECT_EQ(unit.garrisonValue, 77);
  EXPECT_EQ(unit.hexBase, 300);
  EXPECT_EQ(gHexBaseId[10 * MAP_SIZE + 10], 300);

  // Totals are recomputed, not added up again.
  RefreshLocationTotals();
  EXPECT_EQ(unit.elementTotal, 48);
  EXPECT_EQ(base.flak, 9);
}

TEST_F(LocationTotalsTest, AnEmptiedUnitCreatedInPlayIsRemoved) {
  Location& fragment = PlaceGroundUnit(4100, 10, 10, 0);
  SetUnitElements(4100, 0, 10, 0);
  RefreshLocationData();
  EXPECT_EQ(fragment.type, 0);
  EXPECT_EQ(fragment.x, 0);
  EXPECT_EQ(fragment.arrivalTurn, NO_ARRIVAL);
}

TEST_F(LocationTotalsTest, EmptyUnitsAndHeadquartersLeaveTheMap) {
  PlaceBase(300, 10, 10, 0);
  Location& unit = PlaceGroundUnit(900, 10, 10, 0);
  Location& hq = PlaceHeadquarters(5, 10, 10, 0, 1, 3);
  // The control case: five squads are enough to keep a unit on the map, while unit 900 was given
  // no elements.
  Location& kept = PlaceGroundUnit(901, 10, 10, 0);
  SetUnitElements(901, 0, 10, 5);
  RefreshLocationData();
  EXPECT_EQ(unit.arrivalTurn, 19999);
  EXPECT_EQ(unit.x, 0);
  EXPECT_EQ(hq.arrivalTurn, 30);
  EXPECT_EQ(kept.arrivalTurn, 0);
  EXPECT_EQ(kept.x, 10);
}

TEST_F(LocationTotalsTest, ShipsOfATaskForceAreCountedWithTheirCargo) {
  DefineShipClass(1, SHIP_BB, 15, 25);
  DefineShipClass(2, SHIP_DD, 20, 35);
  PlaceBase(300, 10, 10, 0);
  AddShip(1, 1, 300);
  AddShip(2, 2, 300);
  AddShip(3, 2, 300);
  int16_t taskForce = FormTaskForce(300, {1, 2, 3});
  Location& force = gLocations[taskForce];
  // The mission decides whether warships have any capacity: here the battleship gives 500 and each
  // destroyer 250.
  force.mission = 4;  // a fast transport run
  gShips[2].endurance = 900;
  gShips[1].cargoSupplies = 70;
  gShips[3].cargoFuel = 20;
  gShips[1].devices[0] = 11;
  gShips[1].deviceCounts[0] = 8;
  gShips[1].ammo[0] = 10;
  gShips[2].devices[1] = 13;
  gShips[2].deviceCounts[1] = 4;
  gShips[2].ammo[1] = 10;
  gShips[3].devices[1] = 13;
  gShips[3].deviceCounts[1] = 9;  // no ammunition: does not fire

  RefreshLocationDataAfterMoves();

  EXPECT_EQ(force.shipCount, 3);
  EXPECT_EQ(force.cargoCapacity, 500 + 250 + 250);
  EXPECT_EQ(force.suppliesAboard, 70);
  EXPECT_EQ(force.fuelAboard, 20);
  EXPECT_EQ(force.tfEndurance, 900);
  // The division drops the remainder, so 12 guns give 2. Had the nine guns without ammunition
  // counted, 21 / 6 would give 3 and the test would fail.
  EXPECT_EQ(force.flak, (8 + 4) / 6);
  EXPECT_EQ(force.mission, 4);

  force.mission = 2;  // warships carry nothing on other missions
  RefreshLocationDataAfterMoves();
  EXPECT_EQ(force.cargoCapacity, 0);
}

TEST_F(LocationTotalsTest, TransportsAndTankersFillTheirCapacities) {
  DefineShipClass(1, SHIP_AK, 10, 12, 6000, 1000, 2000);
  DefineShipClass(2, SHIP_AP, 10, 12, 6000, 1000, 1200);
  DefineShipClass(3, SHIP_AO, 10, 12, 6000, 1000, 900);
  DefineShipClass(4, SHIP_LCM, 8, 9, 600, 100, 40);
  PlaceBase(300, 10, 10, 0);
  // Ship and class numbers match, so ship 1 is the AK, 2 the AP, 3 the AO and 4 the LCM.
  for (int16_t ship = 1; ship <= 4; ++ship) AddShip(ship, ship, 300);
  int16_t taskForce = FormTaskForce(300, {1, 2, 3, 4});
  Location& force = gLocations[taskForce];
  force.mission = 5;

  RefreshLocationDataAfterMoves();

  EXPECT_EQ(force.cargoCapacity, 2000 + 1200 + 900 + 40);
  EXPECT_EQ(force.tankerCapacity, 900);
  // The AK and the landing craft count in full and the AP by half, 2640 in all; the tanker adds
  // nothing.
  EXPECT_EQ(force.supplyCapacity, 2000 + 1200 / 2 + 40);
  // For troops the AK counts for an eighth, 250, and the AP in full, which makes 1490 with the
  // landing craft.
  EXPECT_EQ(force.troopCapacity, 2000 / 8 + 1200 + 40);
  EXPECT_EQ(force.tankerCount, 1);
  EXPECT_EQ(force.landingCraftCount, 1);
}

TEST_F(LocationTotalsTest, ATaskForceWithNothingLeftToUnloadStopsUnloading) {
  DefineShipClass(1, SHIP_DD, 20, 35);
  PlaceBase(300, 10, 10, 0);
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  // On a task force the carrier field holds the load order. The destroyer has been given no cargo,
  // so the order and the leftover cargoLoad of 50 must both be cleared.
  gLocations[taskForce].carrier = LOAD_ORDER_UNLOAD;
  gLocations[taskForce].cargoLoad = 50;
  RefreshLocationDataAfterMoves();
  EXPECT_EQ(gLocations[taskForce].carrier, 0);
  EXPECT_EQ(gLocations[taskForce].cargoLoad, 0);
}

TEST_F(LocationTotalsTest, ShipsAtABaseAreCountedWithTheCargoShipsCapacity) {
  DefineShipClass(1, SHIP_AK, 10, 12, 6000, 1000, 2000);
  DefineShipClass(2, SHIP_DD, 20, 35);
  Location& base = PlaceBase(300, 10, 10, 0);
  AddShip(1, 1, 300);
  AddShip(2, 2, 300);
  RefreshLocationData();
  EXPECT_EQ(base.shipCount, 2);
  // Both ships are counted, but the destroyer adds no capacity.
  EXPECT_EQ(base.cargoCapacity, 2000);
}

TEST_F(LocationTotalsTest, PlanesAreCountedWhereTheirGroupsStand) {
  PlaceBase(300, 10, 10, 0);
  gAircraftTypes[20].kind = KIND_FIGHTER;
  gAircraftTypes[20].range = 35;
  gAircraftTypes[21].kind = KIND_LEVEL_BOMBER;
  gAircraftTypes[21].range = 45;
  AirGroup& fighters = gAirGroups[1];
  fighters.aircraftType = 20;
  fighters.locationId = 300;
  fighters.readyCount = 12;
  fighters.mission = 6;
  AirGroup& bombers = gAirGroups[2];
  bombers.aircraftType = 21;
  bombers.locationId = 300;
  bombers.readyCount = 9;
  AirGroup& late = gAirGroups[3];
  late.aircraftType = 21;
  late.locationId = 300;
  late.readyCount = 9;
  // This group has not arrived yet, so its nine bombers stay out of every total: the base has 12 +
  // 9 = 21 planes, not 30.
  late.arrivalTurn = 3;

  RefreshLocationData();

  const Location& base = gLocations[300];
  EXPECT_EQ(base.planeCount, 21);
  EXPECT_EQ(base.planesByKind[KIND_FIGHTER], 12);
  EXPECT_EQ(base.planesByKind[KIND_LEVEL_BOMBER], 9);
  EXPECT_EQ(base.escortFighters, 12);
  EXPECT_EQ(base.longRangeEscorts, 12);
  EXPECT_EQ(base.planesByKind[13], 12);
  EXPECT_EQ(base.longRangeBombers, 9);

  // Refreshing after moves leaves the air totals as they were.
  RefreshLocationDataAfterMoves();
  EXPECT_EQ(base.planeCount, 21);
}

TEST_F(LocationTotalsTest, PresenceMarksAreNormalisedThenRaisedByUnits) {
  PlaceBase(300, 10, 10, 0);
  PlaceGroundUnit(900, 10, 10, 0);
  SetUnitElements(900, 0, 10, 5);
  int cell = 10 * MAP_SIZE + 10;
  // Marks of different size, 7 here and 3 below, must both come down to 1 before units are added,
  // or repeated refreshes would pile them up.
  gHexGridC[cell][0] = 7;
  gHexGridC[20 * MAP_SIZE + 20][1] = 3;
  RefreshLocationData();
  EXPECT_EQ(gHexGridC[cell][0], 1 + 2);  // normalised to 1, then the base and the unit
  // Nothing stands in this hex, yet its mark stays at 1 instead of falling to 0.
  EXPECT_EQ(gHexGridC[20 * MAP_SIZE + 20][1], 1);
}

TEST_F(LocationTotalsTest, ALoneUnitWithoutAssaultInAnEnemyBasesHexIsDrivenOut) {
  struct Case {
    const char* what;
    int16_t device;  // the unit's only equipment
    bool driven;
  };
  // Squads of anti-soft 12 give an assault of 1 + 6; AA guns leave it at 1.
  for (Case c : {Case{"no assault", 11, true}, Case{"with assault", 10, false}}) {
    SCOPED_TRACE(c.what);
    // The framework runs SetUp once per test, so it is called again to keep the second case from
    // inheriting the world of the first.
    SetUp();
    PlaceBase(300, 10, 10, 1);
    PlaceGroundUnit(960, 10, 10, 1);
    SetUnitElements(960, 0, 14, 200);
    Location& unit = PlaceGroundUnit(950, 10, 10, 0);
    SetUnitElements(950, 0, c.device, 6);
    unit.readiness = 0;
    unit.fatigue = 100;

    RefreshLocationData();

    // Being driven out may show as a new position or as a changed arrival turn, so either one
    // counts.
    const bool stillThere = unit.x == 10 && unit.y == 10 && unit.arrivalTurn == 0;
    EXPECT_EQ(stillThere, !c.driven);
  }
}

TEST_F(LocationTotalsTest, AUnitLostWithItsShipTakesBackItsLargestFragmentOrLeavesPlay) {
  gShips[5].arrivalTurn = 19500;  // sunk
  gShips[6].arrivalTurn = 19500;
  // Each keeps elements aboard: only the loss of its ship sends it ashore.
  Location& parent = PlaceGroundUnit(950, 0, 0, 0);
  parent.carryingShip = 5;
  SetUnitElements(950, 0, 10, 3);
  for (int16_t id : {4100, 4101}) {
    // Two fragments of 2 and 8 squads stand in the same hex, so only the squad count shows which
    // one was taken back.
    Location& fragment = PlaceGroundUnit(id, 12, 12, 0);
    fragment.fragmentOf = 950;
    SetUnitElements(id, 0, 10, id == 4101 ? 8 : 2);
  }
  Location& alone = PlaceGroundUnit(951, 0, 0, 0);
  alone.carryingShip = 6;
  SetUnitElements(951, 0, 10, 3);
  Location& afloat = PlaceGroundUnit(952, 0, 0, 0);
  afloat.carryingShip = 7;  // its ship is still at sea
  SetUnitElements(952, 0, 10, 4);

  RefreshLocationTotals();

  EXPECT_EQ(parent.x, 12);
  // The 3 squads on the sunk ship are lost, so the parent holds 8 and not 11.
  EXPECT_EQ(parent.deviceCounts[0], 8);
  EXPECT_EQ(parent.carryingShip, 0);
  // The fragment is emptied as its squads pass to the parent, otherwise they would exist twice.
  EXPECT_EQ(gLocations[4101].deviceCounts[0], 0);
  EXPECT_EQ(alone.arrivalTurn, LEFT_PLAY);
  EXPECT_EQ(afloat.arrivalTurn, 0);
  EXPECT_EQ(afloat.carryingShip, 7);
}

TEST_F(LocationTotalsTest, ATaskForceWithoutShipsIsRemovedWhenItsMissionIsSet) {
  // The record is filled in by hand to get a task force that no ship belongs to; the force formed
  // below has one ship and must survive the same refresh.
  Location& empty = gLocations[7005];
  empty.type = LOC_TYPE_TASK_FORCE;
  empty.x = 10;
  empty.y = 10;
  empty.mission = 0;
  DefineShipClass(1, SHIP_DD, 20, 35);
  PlaceBase(300, 10, 10, 0);
  AddShip(1, 1, 300);
  const int16_t kept = FormTaskForce(300, {1});

  RefreshLocationDataAfterMoves();

  EXPECT_EQ(empty.type, 0);
  EXPECT_EQ(gLocations[kept].type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(gLocations[kept].shipCount, 1);
}

}  // namespace
