/*
 * Checks how ships, factories and ground units change to newer equipment as the calendar advances.
 * The fixture fixes the date at March 1942 and seeds the dice; its helpers define devices and
 * classes with a first date and a successor. Tests then run one upgrade pass and check what
 * changed, what it cost and what stayed. A successor is taken when its date has come, and the
 * place, supply or player's settings may still forbid the change.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "turn/upgrades.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/ship_type_codes.h"

namespace {

class UpgradesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gRandom2.SeedRandom(5);
    gCampaignState.turn = 40;
    gCampaignState.month = 3;
    gCampaignState.year = 42;  // month index 3
  }

  // The upgrade is the id of the successor, and the default 0 means there is none. The date
  // decides whether this device may itself be taken as a successor.
  static Device& DeviceAvailable(int16_t id, int16_t type, int16_t cost, int16_t year, int16_t month,
                                 int16_t upgrade = 0) {
    Device& device = DefineDevice(id, type, cost);
    device.availableYear = year;
    device.availableMonth = month;
    device.upgrade = upgrade;
    return device;
  }

  // Dates use the two-digit year of the campaign state, so 41 and 12 come before the fixture's
  // March 1942 and 42 and 6 after it.
  static ShipClass& ClassAvailable(int16_t id, uint8_t year, uint8_t month, int16_t upgrade) {
    ShipClass& shipClass = DefineShipClass(id, SHIP_DD, 30, 35);
    shipClass.firstYear = year;
    shipClass.firstMonth = month;
    shipClass.upgrade = upgrade;
    return shipClass;
  }
};

TEST_F(UpgradesTest, ShipsRefitAtRepairYardsToTheirClassUpgrade) {
  // Classes 1, 2 and 3 form a chain that is open in full, so ship 1 must go from 1 to 3 in a
  // single call. Class 3 names itself as successor, and following the chain has to end there.
  ClassAvailable(1, 41, 12, 2);
  ClassAvailable(2, 42, 1, 3);
  ClassAvailable(3, 42, 2, 3);  // the end of the line upgrades to itself
  ClassAvailable(4, 41, 12, 5);
  ClassAvailable(5, 42, 6, 5);  // not yet built
  Location& yard = PlaceBase(300, 20, 20, 0);
  yard.shipRepairPoints = 10;
  PlaceBase(301, 22, 20, 0).shipRepairPoints = 0;

  AddShip(1, 1, 300);                      // at a yard: straight to the newest class
  AddShip(2, 1, 301);                      // no yard
  AddShip(3, 1, 300).noUpgrade = 1;        // its player keeps it as it is
  AddShip(4, 3, 300);                      // already the latest
  AddShip(5, 4, 300);                      // its upgrade comes later
  AddShip(6, 1, 300);
  FormTaskForce(300, {6});                 // at sea in a task force

  UpgradeShipWeapons();

  EXPECT_EQ(gShips[1].classId, 3);
  EXPECT_EQ(gShips[2].classId, 1);
  EXPECT_EQ(gShips[3].classId, 1);
  EXPECT_EQ(gShips[4].classId, 3);
  EXPECT_EQ(gShips[5].classId, 4);
  EXPECT_EQ(gShips[6].classId, 1);

  // Turn 0 lifts the demand for a yard and lets ship 6 refit inside its task force, but noUpgrade
  // still holds ship 3 back.
  gCampaignState.turn = 0;  // at set-up every ship takes what is available
  UpgradeShipWeapons();
  EXPECT_EQ(gShips[2].classId, 3);
  EXPECT_EQ(gShips[6].classId, 3);
  EXPECT_EQ(gShips[3].classId, 1);
}

TEST_F(UpgradesTest, EveryShipDrawsItsUpgradesYardTimeBeforeAnythingElse) {
  ClassAvailable(1, 41, 12, 0);  // no upgrade: the blank class is asked all the same
  ClassAvailable(2, 41, 12, 3);
  ClassAvailable(3, 41, 12, 3);
  PlaceBase(300, 20, 20, 0).shipRepairPoints = 10;
  AddShip(1, 1, 300);
  AddShip(2, 2, 300).noUpgrade = 1;  // kept as it is: asks nothing
  AddShip(3, 2, 300);
  // Six draws are supplied though three are expected, so that a draw too many shows up in the
  // count below.
  ScriptDiceDraws({0, 0, 0, 0, 0, 0});

  UpgradeShipWeapons();

  // Ship 1 draws for the check; ship 3 for the check and for its time in the yard.
  EXPECT_EQ(6 - ScriptedDiceDrawsLeft(), 3);
  EXPECT_EQ(gShips[1].classId, 1);
  EXPECT_EQ(gShips[3].classId, 3);
  EXPECT_EQ(gShips[3].damage, 5);  // (50 + 0) / 40 = 1 off six days
  // The script is shared state; left in place, it would feed the remaining draws to later code.
  ClearScriptedDiceDraws();
}

TEST_F(UpgradesTest, AgeWeightsGrowFromTheFirstMonth) {
  DeviceAvailable(10, DEVICE_TYPE_SQUAD, 3, 42, 1);
  DeviceAvailable(11, DEVICE_TYPE_SQUAD, 3, 42, 9);
  // The weights fit 30 a month with the first month counted: January to March is 3 months, 90, and
  // December to March is 4, 120. A device due in September still weighs 3, not 0.
  EXPECT_EQ(GetDeviceAgeWeight(10), 90);
  EXPECT_EQ(GetDeviceAgeWeight(11), 3);
  gAircraftTypes[7].availableYear = 41;
  gAircraftTypes[7].availableMonth = 12;
  EXPECT_EQ(GetAircraftTypeAgeWeight(7), 120);
}

TEST_F(UpgradesTest, FactoriesChangeOverToAvailableSuccessors) {
  DeviceAvailable(10, DEVICE_TYPE_ARMY_WEAPON, 5, 40, 1, 11);
  DeviceAvailable(11, DEVICE_TYPE_ARMY_WEAPON, 5, 42, 1);
  DeviceAvailable(12, DEVICE_TYPE_ARMY_WEAPON, 5, 40, 1, 13);
  DeviceAvailable(13, DEVICE_TYPE_ARMY_WEAPON, 5, 43, 1);  // not yet
  gAircraftTypes[7].upgrade = 8;
  gAircraftTypes[8].availableYear = 42;
  gAircraftTypes[8].availableMonth = 1;
  Location& base = PlaceBase(300, 20, 20, 0);
  // A factory slot keeps its running capacity in the disabled count, so 1 here means working and 0
  // idle.
  SetUnitElements(300, 0, 10, 0, 1);
  SetUnitElements(300, 1, 10, 0, 0);   // an idle factory never changes
  SetUnitElements(300, 2, 12, 0, 1);
  // Slot ids from 1000 up stand for aircraft in this test: 1007 is aircraft type 7, so its
  // successor 8 appears as 1008.
  SetUnitElements(300, 3, 1007, 0, 1);

  UpgradeBaseProductionSlots();

  EXPECT_EQ(base.devices[0], 11);
  EXPECT_EQ(base.disabledCounts[0], 1);
  EXPECT_EQ(base.devices[1], 10);
  EXPECT_EQ(base.devices[2], 12);
  EXPECT_EQ(base.devices[3], 1008);
}

TEST_F(UpgradesTest, UnitsAtWellSuppliedBasesExchangeTheirElements) {
  DeviceAvailable(10, DEVICE_TYPE_SQUAD, 3, 40, 1, 11);
  DeviceAvailable(11, DEVICE_TYPE_SQUAD, 4, 42, 1);
  DeviceAvailable(20, DEVICE_TYPE_ARMY_WEAPON, 10, 40, 1, 21);
  DeviceAvailable(21, DEVICE_TYPE_ARMY_WEAPON, 10, 42, 1);
  gCampaignState.devicePool[11][0] = 100;
  gCampaignState.devicePool[21][0] = 100;
  Location& base = PlaceBase(300, 20, 20, 0);
  base.supply = 1000;
  base.suppliesRequired = 100;
  Location& unit = PlaceGroundUnit(900, 20, 20, 0);
  // 8 ready and 2 disabled squads take 10 new ones from the pool at 4 supply apiece, which is 40.
  // The 6 guns in the next slot cost 10 apiece, which is 60.
  SetUnitElements(900, 0, 10, 8, 2);
  SetUnitElements(900, 1, 20, 4, 2);

  UpgradeUnitDevices();

  EXPECT_EQ(unit.devices[0], 11);
  // Disabled elements are exchanged too but stay disabled; an upgrade is no repair.
  EXPECT_EQ(unit.deviceCounts[0], 8);
  EXPECT_EQ(unit.disabledCounts[0], 2);
  EXPECT_EQ(unit.devices[1], 21);
  EXPECT_EQ(gCampaignState.devicePool[11][0], 90);
  EXPECT_EQ(gCampaignState.poolSpent[11][0], 10);
  // Manpower is credited at the new squad's cost of 4, with disabled squads at half: 32 + 4 = 36.
  // The old guns follow the same halving, 4 whole and 1 for the two disabled.
  EXPECT_EQ(gCampaignState.devicePool[520][0], 8 * 4 + 2 * 4 / 2);  // squads go back as manpower
  EXPECT_EQ(gCampaignState.devicePool[20][0], 4 + 1);                // old guns go back to the pool
  EXPECT_EQ(base.supply, 1000 - 40 - 60);
}

TEST_F(UpgradesTest, SomeUnitsKeepTheirElements) {
  DeviceAvailable(10, DEVICE_TYPE_SQUAD, 3, 40, 1, 11);
  DeviceAvailable(11, DEVICE_TYPE_SQUAD, 4, 42, 1);
  gCampaignState.devicePool[11][0] = 1000;
  Location& base = PlaceBase(300, 20, 20, 0);
  // The supply must exceed twice the need, so this base is just short. The pool is well filled,
  // which leaves supply as the reason for refusal.
  base.supply = 200;
  base.suppliesRequired = 100;  // exactly twice the need
  PlaceGroundUnit(900, 20, 20, 0);
  SetUnitElements(900, 0, 10, 8);
  Location& refusing = PlaceGroundUnit(901, 22, 20, 0);
  // Ample supply here means that noReplacements alone holds unit 901 back.
  PlaceBase(301, 22, 20, 0).supply = 5000;
  refusing.noReplacements = 1;
  SetUnitElements(901, 0, 10, 8);
  Location& templ = PlaceGroundUnit(902, 0, 0, 0);
  templ.capacity = 220;
  templ.arrivalTurn = 9999;
  SetUnitElements(902, 0, 10, 8);

  UpgradeUnitDevices();

  EXPECT_EQ(gLocations[900].devices[0], 10);
  EXPECT_EQ(refusing.devices[0], 10);
  EXPECT_EQ(templ.devices[0], 11);  // templates follow the calendar
  // The template changed its squads without drawing on the pool, and the two refused units took
  // nothing either.
  EXPECT_EQ(gCampaignState.devicePool[11][0], 1000);
}

}  // namespace
