/*
 * Checks what units, air groups and stores cost to carry, how ships and task forces find their
 * cargo, and how ships reload at a base. The load sums multiply a device's load size by its count
 * and by a factor that depends on the ship type or the class of cargo. Several of the functions
 * also write back what they find, such as a kept cost, a repaired link or a task force's loading
 * order, so a second call in the same test can depend on the first. The rearming tests extend the
 * cargo fixture with an empty destroyer at base 300.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/cargo_capacity.h"
#include "world/device_codes.h"
#include "world/ship_cargo.h"
#include "world/ship_rearming.h"
#include "world/ship_type_codes.h"
#include "world/task_forces.h"

namespace {

// These device rows get their type and load size in SetUp, and the expected sums below are built
// from those sizes: 3 for a squad, 10 for a truck, 20 for a tank.
constexpr int16_t SQUAD = 10;
constexpr int16_t TRUCK = 11;
constexpr int16_t TANK = 12;
constexpr int16_t TORPEDO = 13;
constexpr int16_t MINE = 14;
constexpr int16_t GUN = 15;

class CargoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(TRUCK, DEVICE_TYPE_VEHICLE, 10);
    DefineDevice(TANK, DEVICE_TYPE_AFV, 20);
    DefineDevice(TORPEDO, DEVICE_TYPE_TORPEDO, 5);
    DefineDevice(MINE, DEVICE_TYPE_MINE, 5);
    DefineDevice(GUN, DEVICE_TYPE_NAVAL_GUN, 30);
    // Port size 9 matters to the rearming tests, where a large port can reload torpedoes by
    // itself.
    PlaceBase(300, 10, 10, 0, 9, 3);
  }
};

TEST_F(CargoTest, CargoFactorsByShipTypeAndCargoClass) {
  struct Case {
    int16_t shipType;
    int32_t item;
    int32_t factor;
  };
  // An item is either a general class of stores or a device row. A factor of 9999 means that this
  // ship type cannot take the item at all, as with dry cargo on an AO.
  for (Case c : {Case{SHIP_AK, CARGO_ITEM_DRY, 1}, Case{SHIP_AK, CARGO_ITEM_LIQUID, 2},
                 Case{SHIP_AO, CARGO_ITEM_DRY, 9999}, Case{SHIP_AO, CARGO_ITEM_LIQUID, 1},
                 Case{SHIP_BC, SQUAD, 1}, Case{SHIP_BC, TANK, 9999}, Case{SHIP_AP, TANK, 6},
                 Case{SHIP_LCT, TRUCK, 1}, Case{SHIP_CV, SQUAD, 9999},
                 Case{SHIP_AVD, CARGO_ITEM_DRY, 9999}}) {
    EXPECT_EQ(GetCargoFactorForShipType(c.shipType, c.item), c.factor)
        << c.shipType << " / " << c.item;
  }
}

TEST_F(CargoTest, AUnitLoadCountsHalfTheDisabledAndStopsAtWhatCannotGo) {
  PlaceGroundUnit(900, 10, 10, 0);
  // Disabled elements count half, but a single one still counts as one. One or two disabled squads
  // therefore both give 4 squads, and 6 x 3 x 4 = 72.
  SetUnitElements(900, 0, SQUAD, 3, 1);  // 3 + 0 + 1 for a single disabled element
  EXPECT_EQ(CalcUnitLoadForShipKind(SHIP_AK, 900), 6 * 3 * 4);
  SetUnitElements(900, 0, SQUAD, 3, 2);  // 3 + 1
  EXPECT_EQ(CalcUnitLoadForShipKind(SHIP_AK, 900), 6 * 3 * 4);
  SetUnitElements(900, 1, TANK, 2);
  // One element the ship cannot take makes the whole unit impossible to load, and the result is
  // the special value instead of a sum with 9999 in it.
  EXPECT_EQ(CalcUnitLoadForShipKind(SHIP_DD, 900), CANNOT_CARRY_LOAD);
  EXPECT_EQ(CalcUnitLoadForShipKind(SHIP_AK, 900), 72 + 4 * 20 * 2);
}

TEST_F(CargoTest, TheLoadCostIsKeptOnceComputed) {
  PlaceGroundUnit(900, 10, 10, 0);
  SetUnitElements(900, 0, SQUAD, 10, 2);
  SetUnitElements(900, 1, TRUCK, 1);
  // A ready squad counts twice and a disabled one once, times the size 3, which gives 66. The
  // truck adds 10 x 2 x 3 = 60, for 126 in all.
  EXPECT_EQ(CalcUnitLoadCost(900), 3 * (2 + 20) + 10 * 2 * 3);
  SetUnitElements(900, 0, SQUAD, 0);
  // Worked out again without the squads, the cost would be 60, so 126 shows that the first result
  // was kept. The cargo size below does follow the change and counts only the truck.
  EXPECT_EQ(CalcUnitLoadCost(900), 126);
  EXPECT_EQ(CalcUnitCargoSize(900), 10);
  EXPECT_EQ(CalcUnitHeavyLoad(900), 60);
  EXPECT_TRUE(UnitHasDevices(900));
  SetUnitElements(900, 1, TRUCK, 0);
  EXPECT_FALSE(UnitHasDevices(900));
}

TEST_F(CargoTest, ASupplyShipsCapacityCountsItsTorpedoReloads) {
  ShipClass& sub = DefineShipClass(1, SHIP_SS, 10, 18, 6000, 1000, 5);
  sub.devices[1] = TORPEDO;
  sub.mounts[1] = 4;
  sub.ammo[1] = 3;
  sub.devices[4] = TORPEDO;  // only the first three slots count
  sub.mounts[4] = 4;
  sub.ammo[4] = 3;
  AddShip(1, 1, 300);
  // The torpedoes in slot 1 add 3 x 4 x 2 = 24 to the 50, giving 74. If slot 4 counted too, the
  // result would be 98.
  EXPECT_EQ(GetShipCapacity(1), 50 + 3 * 4 * 2);
}

TEST_F(CargoTest, ShipAndTaskForceLoads) {
  DefineShipClass(1, SHIP_AK, 10, 12, 6000, 1000, 3000);
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  gShips[1].cargoSupplies = 100;
  gShips[1].cargoFuel = 50;
  gShips[2].cargoOil = 10;
  PlaceGroundUnit(900, 0, 0, 0);
  SetUnitElements(900, 0, SQUAD, 5);
  // The unit and the ship have to name each other for the unit to count as aboard.
  gLocations[900].carryingShip = 2;
  gShips[2].cargoUnit = 900;
  int16_t taskForce = FormTaskForce(300, {1, 2});

  // Fuel and oil count double and supplies once. Ship 1 carries 200 and ship 2 carries 20 of oil
  // and 90 of troops, 310 together.
  EXPECT_EQ(CalcTaskForceLoad(taskForce), (100 + 2 * 50) + (2 * 10 + 6 * 3 * 5));
  // The same call stores its partial results in the ship, the unit and the task force, so these
  // fields are valid only after it has run.
  EXPECT_EQ(gShips[2].cargoLoad, 20 + 90);
  EXPECT_EQ(gLocations[900].strength(), 90);
  EXPECT_EQ(gLocations[taskForce].cargoLoad, 200 + 110);
}

TEST_F(CargoTest, NothingWaitingSendsATaskForceAtABaseForSupplies) {
  DefineShipClass(1, SHIP_AK, 10, 12, 6000, 1000, 3000);
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  EXPECT_EQ(GetLocationLoadTotal(taskForce), 0);
  EXPECT_EQ(gLocations[taskForce].carrier, LOAD_ORDER_SUPPLIES);

  // A unit on land names the task force it waits for in its carrier field. Its 5 squads give 5 x 2
  // x 3 = 30, and the task force's own carrier field then names the unit instead of the supply
  // order.
  PlaceGroundUnit(900, 10, 10, 0).carrier = taskForce;
  SetUnitElements(900, 0, SQUAD, 5);
  gLocations[taskForce].carrier = 0;
  EXPECT_EQ(GetLocationLoadTotal(taskForce), 30);
  EXPECT_EQ(gLocations[taskForce].carrier, 900);

  // Away from a base there is nothing to load, so the order left by the previous call must be
  // cleared and not replaced by supplies.
  gLocations[taskForce].linkedLocation = 0;
  gLocations[taskForce].x = 30;
  gLocations[900].carrier = 0;
  EXPECT_EQ(GetLocationLoadTotal(taskForce), 0);
  EXPECT_EQ(gLocations[taskForce].carrier, 0);
}

TEST_F(CargoTest, AnAirGroupWaitingAtTheBaseBecomesTheTaskForcesAirLoad) {
  DefineShipClass(1, SHIP_AK, 10, 12, 6000, 1000, 3000);
  AddShip(1, 1, 300);
  const int16_t taskForce = FormTaskForce(300, {1});
  gAircraftTypes[5].kind = KIND_LEVEL_BOMBER;
  for (int16_t id : {7, 8}) {
    AirGroup& group = gAirGroups[id];
    group.aircraftType = 5;
    group.readyCount = 12;
    group.loadTaskForce = taskForce;
    group.locationId = 300;
  }
  // A location above SHIP_ID_BASE means the group is on that ship. Group 7 is passed over for this
  // reason although it still names the task force.
  gAirGroups[7].locationId = SHIP_ID_BASE + 1;  // already aboard: no longer waiting
  EXPECT_EQ(GetLocationLoadTotal(taskForce), GetAirGroupLoadCost(8));
  EXPECT_EQ(gLocations[taskForce].loadAirGroup, 8);
  EXPECT_NE(gLocations[taskForce].carrier, LOAD_ORDER_SUPPLIES);
}

TEST_F(CargoTest, AnAirGroupsLoadIsItsPlanesByWeight) {
  gAircraftTypes[5].kind = KIND_LEVEL_BOMBER;
  AirGroup& group = gAirGroups[7];
  group.aircraftType = 5;
  group.readyCount = 10;
  group.damagedCount = 2;
  group.reserveCount = 3;
  // Ready, damaged and reserve planes are all carried: 10 + 2 + 3 = 15 planes, which comes to 30
  // for each level bomber.
  EXPECT_EQ(GetAirGroupLoadCost(7), 450);
}

TEST_F(CargoTest, ShipCargoLinksAreRepairedOnTheWay) {
  DefineShipClass(1, SHIP_AK, 10, 12, 6000, 1000, 3000);
  AddShip(1, 1, 300);
  // The group it names has left; a unit still naming the ship is not looked at.
  gShips[1].cargoUnit = 9000 + 7;
  gAirGroups[7].locationId = 300;
  PlaceGroundUnit(900, 0, 0, 0).carryingShip = 1;
  SetUnitElements(900, 0, SQUAD, 5);
  EXPECT_EQ(FindShipCargo(1), 0);

  // An emptied fragment aboard is freed and the search goes on to the next unit.
  gShips[1].cargoUnit = 0;
  gLocations[900].carryingShip = 0;
  Location& fragment = PlaceGroundUnit(4100, 0, 0, 0);
  fragment.carryingShip = 1;
  fragment.fragmentOf = 900;
  Location& aboard = PlaceGroundUnit(4200, 0, 0, 0);
  aboard.carryingShip = 1;
  // The search through the table goes by the stored strength, so this unit is found although the
  // test gives it no elements.
  aboard.strength() = 30;
  EXPECT_EQ(FindShipCargo(1), 4200);
  EXPECT_EQ(fragment.carryingShip, 0);
  EXPECT_EQ(fragment.type, 0);
}

// The unit a ship names is recomputed first; it stands while it rides on that ship with
// something left, else the link goes and the search goes on through the table.
TEST_F(CargoTest, TheUnitAShipNamesIsRecomputedAndKeptOnlyWhileItRidesOnThatShip) {
  DefineShipClass(1, SHIP_AK, 10, 12, 6000, 1000, 3000);
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  // Row 800 comes before 900 in the table and has strength left, so a plain scan would return it
  // first.
  Location& lower = PlaceGroundUnit(800, 0, 0, 0);
  lower.carryingShip = 1;
  lower.strength() = 50;
  Location& named = PlaceGroundUnit(900, 0, 0, 0);
  named.carryingShip = 1;
  SetUnitElements(900, 0, SQUAD, 5);
  gShips[1].cargoUnit = 900;
  EXPECT_EQ(FindShipCargo(1), 900) << "the named unit wins over a lower row aboard";
  // The strength is rebuilt from the elements, 5 squads of size 3, without the ship type factor
  // that the task force load applies.
  EXPECT_EQ(named.strength(), 15);

  // Emptied: unlinked both ways, and the scan finds the lower row.
  SetUnitElements(900, 0, SQUAD, 0);
  EXPECT_EQ(FindShipCargo(1), 800);
  EXPECT_EQ(named.carryingShip, 0);
  EXPECT_EQ(named.strength(), 0);
  EXPECT_EQ(gShips[1].cargoUnit, 0);

  // On another ship: only this ship's link goes; an emptied whole unit in the scan is
  // unlinked but keeps its row.
  SetUnitElements(900, 0, SQUAD, 5);
  // The unit's own link to ship 2 is correct and must survive. Only the outdated link held by ship
  // 1 is removed.
  named.carryingShip = 2;
  gShips[1].cargoUnit = 900;
  lower.strength() = 0;
  EXPECT_EQ(FindShipCargo(1), 0);
  EXPECT_EQ(gShips[1].cargoUnit, 0);
  EXPECT_EQ(named.carryingShip, 2);
  EXPECT_EQ(lower.carryingShip, 0);
  EXPECT_EQ(lower.type, LOC_TYPE_INFANTRY);
}

TEST_F(CargoTest, TorpedoAndMineSlotsGoBackToTheClassDevices) {
  ShipClass& shipClass = DefineShipClass(1, SHIP_DD, 20, 35);
  shipClass.devices[0] = GUN;
  shipClass.devices[3] = TORPEDO;
  AddShip(1, 1, 300);
  Ship& ship = gShips[1];
  ship.devices[0] = GUN;
  // The class has a torpedo in slot 3, so the mine loaded there is replaced, but the mount count
  // of 2 stays. Slot 9 holds a torpedo where the test gives the class none, and it is left alone,
  // as is the gun.
  ship.devices[3] = MINE;
  ship.deviceCounts[3] = 2;
  ship.devices[9] = TORPEDO;
  ResetShipTorpedoMineSlots(1);
  EXPECT_EQ(ship.devices[3], TORPEDO);
  EXPECT_EQ(ship.deviceCounts[3], 2);
  EXPECT_EQ(ship.devices[9], TORPEDO);
  EXPECT_EQ(ship.devices[0], GUN);
}

class RearmingTest : public CargoTest {
 protected:
  void SetUp() override {
    // The base fixture has to run first, because it resets the world and defines the devices and
    // the base that the lines below use.
    CargoTest::SetUp();
    ShipClass& destroyer = DefineShipClass(1, SHIP_DD, 20, 35);
    destroyer.devices[0] = GUN;
    destroyer.ammo[0] = 100;
    destroyer.devices[1] = TORPEDO;
    destroyer.ammo[1] = 8;
    DefineShipClass(2, SHIP_AD, 12, 15);
    base_ = &gLocations[300];
    base_->supply = 10000;
    base_->suppliesRequired = 2000;
    AddShip(1, 1, 300);
    Ship& ship = gShips[1];
    ship.devices[0] = GUN;
    ship.devices[1] = TORPEDO;
    // Both slots start empty against full loads of 100 and 8 in the class, so 108 rounds are
    // missing.
    ship.ammo[0] = 0;
    ship.ammo[1] = 0;
  }
  Location* base_ = nullptr;
};

TEST_F(RearmingTest, ALargePortReloadsGunsAndTorpedoes) {
  int32_t cost = RearmShipAtBase(1, 300);
  // The cost is 50 times the missing share of the full load, plus 1. With all 108 of 108 missing
  // that is 51.
  EXPECT_EQ(cost, 50 * 108 / 108 + 1);
  EXPECT_EQ(gShips[1].ammo[0], 100);
  EXPECT_EQ(gShips[1].ammo[1], 8);
  EXPECT_EQ(gShips[1].tenderLoad, 1000);
  EXPECT_EQ(base_->supply, 10000 - cost);
  // A ship with nothing missing costs nothing, not even the extra 1.
  EXPECT_EQ(RearmShipAtBase(1, 300), 0);  // full already
}

TEST_F(RearmingTest, TorpedoesAtASmallPortComeOnlyFromTenders) {
  base_->port = 5;
  AddShip(2, 2, 300);
  AddShip(3, 2, 300);
  RearmShipAtBase(1, 300);
  EXPECT_EQ(gShips[1].ammo[0], 100);
  EXPECT_EQ(gShips[1].ammo[1], 8);
  EXPECT_EQ(gShips[2].tenderLoad, 100);
  EXPECT_EQ(gShips[3].tenderLoad, 100);

  // The guns are still full from the first call, so only torpedoes are missing now. One tender is
  // damaged and the other has a duty code, which rules out both, and the small port cannot help.
  gShips[1].ammo[1] = 0;
  gShips[2].damage = 50;
  gShips[3].dutyCode = 1;  // no tender fit to serve
  RearmShipAtBase(1, 300);
  EXPECT_EQ(gShips[1].ammo[1], 0);
}

TEST_F(RearmingTest, NoRearmingWhenTheBaseIsShortOfSupplies) {
  base_->supply = 500;  // the reload costs 51, more than a tenth
  EXPECT_EQ(RearmShipAtBase(1, 300), 0);
  // The refusal covers the whole reload: the guns stay empty rather than being filled as far as
  // the stock allows.
  EXPECT_EQ(gShips[1].ammo[0], 0);
}

TEST_F(RearmingTest, ASubmarineLayingMinesNeverRearmsAtABase) {
  DefineShipClass(3, SHIP_SS, 10, 18).ammo[0] = 10;
  AddShip(4, 3, 300);
  int16_t taskForce = FormTaskForce(300, {4});
  // Ship, base and ammunition are the same for both calls, so the change from mission 9 to 8 alone
  // decides whether the submarine is served.
  gLocations[taskForce].mission = 9;
  EXPECT_EQ(RearmShipAtBase(4, 300), 0);
  gLocations[taskForce].mission = 8;
  EXPECT_GT(RearmShipAtBase(4, 300), 0);
}

}  // namespace
