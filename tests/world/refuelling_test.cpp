/*
 * Checks how ships take fuel and ammunition from a base or from another ship of their force, and
 * how a refit changes a ship's class and how many days it takes. The fixture rebuilds a small
 * world before each test: one base rich in fuel, three ship classes and one gun. A test adds
 * ships, drains or loads them, mostly joins them into a task force, runs a service and reads the
 * result from the global tables. These tables are shared, so a test with several cases must reset
 * or overwrite what the case before left there.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/world_builder.h"
#include "world/base_rearming.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/ship_rearming.h"
#include "world/ship_refit.h"
#include "world/ship_refuelling.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t BASE = 300;
constexpr int16_t DESTROYER_CLASS = 1;
constexpr int16_t OILER_CLASS = 2;
constexpr int16_t AMMO_CLASS = 3;
constexpr int16_t GUN = 15;

class RefuellingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    // Late enough for the ships of one force to share fuel at sea, which turn 3 does not yet
    // allow; the test with over-full tanks counts on it.
    gCampaignState.turn = 10;
    PlaceBase(BASE, 10, 10, 0, 9, 3).fuel = 100000;
    // The last two numbers are the endurance and the fuel of a full ship, the values the tests
    // expect after filling up.
    ShipClass& destroyer = DefineShipClass(DESTROYER_CLASS, SHIP_DD, 20, 35, 6000, 1000);
    destroyer.devices[0] = GUN;
    destroyer.ammo[0] = 100;
    DefineShipClass(OILER_CLASS, SHIP_AO, 10, 14, 6000, 1000, 10000);
    DefineShipClass(AMMO_CLASS, SHIP_AE, 10, 14, 6000, 1000, 3000);
    DefineDevice(GUN, DEVICE_TYPE_NAVAL_GUN, 30).effect = 40;
  }

  // Keeps the endurance in step with the fuel at the class's 6000 to 1000: 400 fuel gives 2400,
  // 950 gives 5700. The product is worked out in int, so 6000 * 950 does not overflow before the
  // division.
  static void Drain(int16_t ship, int16_t fuel) {
    gShips[ship].fuel = fuel;
    gShips[ship].endurance = static_cast<int16_t>(6000 * fuel / 1000);
  }
};

// The ships lack 50 and 600, so the base gives 650 in both cases. Only the charge in tenderLoad
// follows the port's damage: the floor of 120 or 250 lifts the first ship's 50, while the second's
// 600 lies above both.
TEST_F(RefuellingTest, ADockedTaskForceFillsUpAndSpendsAtLeastThePortsFloor) {
  struct Case {
    int16_t damage;
    int16_t floor;
  };
  for (Case c : {Case{0, 120}, Case{60, 250}}) {
    // Starts the second case from a new world; otherwise the base would begin it with 99350 fuel
    // and the check of its stock would fail.
    SetUp();
    gLocations[BASE].pDamage = c.damage;
    AddShip(1, DESTROYER_CLASS, BASE);
    AddShip(2, DESTROYER_CLASS, BASE);
    Drain(1, 950);
    Drain(2, 400);
    int16_t taskForce = FormTaskForce(BASE, {1, 2});
    gLocations[taskForce].needsFuel = 1;

    ReplenishTaskForceAtBase(taskForce);

    EXPECT_EQ(gShips[1].fuel, 1000);
    EXPECT_EQ(gShips[2].fuel, 1000);
    EXPECT_EQ(gShips[1].endurance, 6000);
    EXPECT_EQ(gShips[1].tenderLoad, c.floor);         // 50 taken, raised to the floor
    EXPECT_EQ(gShips[2].tenderLoad, std::max<int16_t>(600, c.floor));
    EXPECT_EQ(gLocations[BASE].fuel, 100000 - 650);
    EXPECT_EQ(gLocations[taskForce].needsFuel, 0);
  }
}

// The ship lacks 20 but the base has only 7. Half of the stock, rounded down, goes over in each
// pass: 3 leaves 4, 2 leaves 2, 1 leaves 1. The last unit is given whole, since half of it would
// be nothing.
TEST_F(RefuellingTest, ABaseLowOnFuelGivesHalfOfWhatItHasPassByPass) {
  gLocations[BASE].fuel = 7;
  AddShip(1, DESTROYER_CLASS, BASE);
  Drain(1, 980);
  int16_t taskForce = FormTaskForce(BASE, {1});
  ReplenishTaskForceAtBase(taskForce);
  EXPECT_EQ(gShips[1].fuel, 980 + 3 + 2 + 1 + 1);
  EXPECT_EQ(gLocations[BASE].fuel, 0);
}

TEST_F(RefuellingTest, ShipsOfOneForceShareFuelOnlyAfterTheOpeningDays) {
  AddShip(1, DESTROYER_CLASS, BASE);
  AddShip(2, OILER_CLASS, BASE);
  Drain(1, 400);
  gShips[2].cargoFuel = 5000;
  int16_t taskForce = FormTaskForce(BASE, {1, 2});
  // Takes the force out of the base where it was formed, so that the oiler is the only source of
  // fuel.
  gLocations[taskForce].linkedLocation = 0;
  gLocations[taskForce].x = 40;

  gCampaignState.turn = 3;
  RefuelWithinTaskForce(taskForce);
  EXPECT_EQ(gShips[1].fuel, 400);

  gCampaignState.turn = 4;
  RefuelWithinTaskForce(taskForce);
  // Each pass gives half of what the ship lacks, from the oiler's cargo.
  int32_t taken = gShips[1].fuel - 400;
  // The ship lacks 600, so three passes bring at least 525. The bounds leave open how many more
  // passes follow.
  EXPECT_GE(taken, 300 + 150 + 75);
  EXPECT_LE(gShips[1].fuel, 1000);
  EXPECT_EQ(gShips[2].cargoFuel, 5000 - taken);
  EXPECT_GE(gShips[1].tenderLoad, 250);  // at least the floor of a transfer at sea
}

TEST_F(RefuellingTest, AmmunitionShipsRearmGunsButNeverSubmarines) {
  AddShip(1, DESTROYER_CLASS, BASE);
  gShips[1].devices[0] = GUN;
  gShips[1].ammo[0] = 50;
  // The submarine has the same gun and lacks ten rounds, so only its type can keep it from being
  // served.
  DefineShipClass(4, SHIP_SS, 10, 18).ammo[0] = 10;
  gShipClasses[4].devices[0] = GUN;
  AddShip(3, 4, BASE);
  gShips[3].devices[0] = GUN;
  AddShip(2, AMMO_CLASS, BASE);
  gShips[2].cargoSupplies = 100;
  int16_t taskForce = FormTaskForce(BASE, {1, 2, 3});
  gLocations[taskForce].linkedLocation = 0;

  EXPECT_EQ(CalcShipAtSeaRearmCost(1), 25);
  // The need reported for the force is 75, yet the transfer below draws only the destroyer's 25
  // from the cargo.
  EXPECT_EQ(CalcTaskForceRearmNeed(taskForce), 25 + 50);
  // The amount asked for may equal the cargo; one more and the answer is 0, for no ship.
  EXPECT_EQ(FindAmmunitionShip(taskForce, 100), 2);
  EXPECT_EQ(FindAmmunitionShip(taskForce, 101), 0);

  RearmTaskForceAtSea(taskForce);

  EXPECT_EQ(gShips[1].ammo[0], 100);
  EXPECT_EQ(gShips[1].tenderLoad, 1000);
  EXPECT_EQ(gShips[2].cargoSupplies, 75);
  EXPECT_EQ(gShips[3].ammo[0], 0);
}

TEST_F(RefuellingTest, AShipWithNothingToTakeAtSeaIsNotHeldAlongsideTheAmmunitionShip) {
  // An Allied player's force at sea in 1944 takes only light shells across; the heavy
  // ones stay short until a port. A destroyer whose light guns are full and one that
  // carries heavy guns only have nothing to take.
  constexpr int16_t HEAVY_GUN = 16;
  constexpr int16_t HEAVY_CLASS = 5;
  DefineDevice(HEAVY_GUN, DEVICE_TYPE_NAVAL_GUN, 60).effect = 80;
  ShipClass& destroyer = gShipClasses[DESTROYER_CLASS];
  destroyer.devices[1] = HEAVY_GUN;
  destroyer.ammo[1] = 50;
  ShipClass& monitor = DefineShipClass(HEAVY_CLASS, SHIP_DD, 20, 35, 6000, 1000);
  monitor.devices[0] = HEAVY_GUN;
  monitor.ammo[0] = 50;
  gComputerSide = AI_PLAYS_JAPANESE;
  SetCampaignDate(6, 44);
  constexpr int16_t ALLIED_BASE = 301;
  PlaceBase(ALLIED_BASE, 20, 20, 1, 9, 3);
  AddShip(3001, DESTROYER_CLASS, ALLIED_BASE);
  gShips[3001].devices[0] = GUN;
  gShips[3001].devices[1] = HEAVY_GUN;
  gShips[3001].ammo[0] = 100;
  gShips[3001].ammo[1] = 10;
  AddShip(3002, HEAVY_CLASS, ALLIED_BASE);
  gShips[3002].devices[0] = HEAVY_GUN;
  gShips[3002].ammo[0] = 10;
  AddShip(3003, AMMO_CLASS, ALLIED_BASE);
  gShips[3003].cargoSupplies = 500;
  int16_t taskForce = FormTaskForce(ALLIED_BASE, {3001, 3002, 3003});
  gLocations[taskForce].linkedLocation = 0;
  gLocations[taskForce].x = 40;
  // Both ships do have a rearming cost, so a service that went by the cost alone would hold them
  // alongside for nothing.
  ASSERT_GE(CalcShipAtSeaRearmCost(3001), 1);
  ASSERT_GE(CalcShipAtSeaRearmCost(3002), 1);

  RearmTaskForceAtSea(taskForce);

  for (int16_t ship : {3001, 3002}) EXPECT_EQ(gShips[ship].tenderLoad, 0) << ship;
  EXPECT_EQ(gShips[3001].ammo[1], 10);
  EXPECT_EQ(gShips[3003].cargoSupplies, 500);
  EXPECT_EQ(gShips[3003].tenderLoad, 0);
}

TEST_F(RefuellingTest, TanksFullerThanTheClassTakesAreBroughtDownToIt) {
  // A refit to a class with smaller tanks leaves the ship over-full, its endurance not
  // yet recounted.
  AddShip(1, DESTROYER_CLASS, BASE);
  gShips[1].fuel = 1200;
  gShips[1].endurance = 5000;
  int16_t docked = FormTaskForce(BASE, {1});
  ReplenishTaskForceAtBase(docked);
  EXPECT_EQ(gShips[1].fuel, 1000);
  // The 200 above the class's 1000 go back into the base's stock.
  EXPECT_EQ(gLocations[BASE].fuel, 100000 + 200);

  // At sea the oiler takes half the excess back into its cargo.
  AddShip(2, DESTROYER_CLASS, BASE);
  AddShip(3, OILER_CLASS, BASE);
  gShips[2].fuel = 1200;
  gShips[2].endurance = 5000;
  gShips[3].cargoFuel = 5000;
  int16_t atSea = FormTaskForce(BASE, {2, 3});
  gLocations[atSea].linkedLocation = 0;
  gLocations[atSea].x = 40;
  RefuelWithinTaskForce(atSea);
  // Only one half of the 200 is moved, where a ship short of fuel gets several halves in a row.
  EXPECT_EQ(gShips[2].fuel, 1100);
  EXPECT_EQ(gShips[3].cargoFuel, 5100);
}

TEST_F(RefuellingTest, BasesRearmTheShipsThatAskedAndClearTheRequest) {
  Location& base = gLocations[BASE];
  base.supply = 5000;
  base.replenishTarget = 1;
  AddShip(1, DESTROYER_CLASS, BASE);
  gShips[1].devices[0] = GUN;
  AddShip(2, DESTROYER_CLASS, BASE);
  gShips[2].devices[0] = GUN;
  gShips[2].tenderLoad = 550;  // too busy this pulse

  RearmShipsAtBases();

  // The request is cleared although the busy second ship got nothing, and only the first ship's
  // load is paid for.
  EXPECT_EQ(base.replenishTarget, 0);
  EXPECT_EQ(gShips[1].ammo[0], 100);
  EXPECT_EQ(gShips[2].ammo[0], 0);
  EXPECT_EQ(base.supply, 5000 - 51);
}

TEST_F(RefuellingTest, ARefitTakesTheUpgradeOnceItIsAvailable) {
  ShipClass& upgraded = DefineShipClass(5, SHIP_DD, 20, 35, 6000, 1000);
  upgraded.firstMonth = 6;
  upgraded.firstYear = 43;
  gShipClasses[DESTROYER_CLASS].upgrade = 5;
  AddShip(1, DESTROYER_CLASS, BASE);
  gShips[1].damage = 20;

  SetCampaignDate(5, 43);
  // Despite its name the call changes the ship's class, but not before the upgrade's month has
  // come.
  GetShipUpgradeClass(1);
  EXPECT_EQ(gShips[1].classId, DESTROYER_CLASS);

  SetCampaignDate(6, 43);
  int32_t days = GetShipUpgradeClass(1);
  EXPECT_EQ(gShips[1].classId, 5);
  // (draw + durability 50) / 20 + 2 days for each point of damage, the upgrade's ten
  // points included.
  EXPECT_GE(days, 4 * 30);
  // A draw of 0 gives 50 / 20 + 2 = 4 days a point, a draw of 10 gives 5. The 20 points of damage
  // and the upgrade's 10 make 30, hence 120 to 150 days.
  EXPECT_LE(days, 5 * 30);
}

TEST_F(RefuellingTest, ThePreviewOfARefitGivesTheOrdersDaysAndChangesNothing) {
  ShipClass& upgraded = DefineShipClass(5, SHIP_DD, 20, 35, 6000, 1000);
  upgraded.firstMonth = 6;
  upgraded.firstYear = 43;
  gShipClasses[DESTROYER_CLASS].upgrade = 5;
  SetCampaignDate(6, 43);
  gLocations[BASE].travel = 30;
  AddShip(1, DESTROYER_CLASS, BASE);
  gShips[1].damage = 20;
  const Ship before = gShips[1];
  // A draw used up by the preview would shift the sequence, and the order given afterwards could
  // take other days than those shown.
  const uint64_t draws = gRandom2.GetDrawCount();
  const int32_t shown = PreviewShipRefitDays(1);
  EXPECT_EQ(std::memcmp(&before, &gShips[1], sizeof(Ship)), 0) << "the preview leaves the ship as it was";
  EXPECT_EQ(gRandom2.GetDrawCount(), draws);
  EXPECT_EQ(UpgradeShipClass(1), shown);
  EXPECT_EQ(gShips[1].classId, 5);
}

TEST_F(RefuellingTest, TheRefitEstimateCountsDamageAndALongerVoyageForADryShip) {
  struct Case {
    int16_t damage;
    int16_t endurance;
    int16_t days;
  };
  gLocations[BASE].travel = 30;
  // Durability 50: two days a point of damage; a ship that can sail makes the voyage in
  // the base's 30 days each way, a dry one in sixteen times that out.
  for (const Case c : {Case{20, 6000, 2 * 20 + 30 + 30}, Case{0, 6000, 60}, Case{20, 10, 2 * 20 + 16 * 30 + 30}}) {
    AddShip(1, DESTROYER_CLASS, BASE);
    gShips[1].damage = c.damage;
    gShips[1].endurance = c.endurance;
    gShips[1].arrivalBase = BASE;
    // The cases give 100, 60 and 550 days; an endurance of 10 already counts as dry.
    EXPECT_EQ(EstimateRefitDays(1), c.days) << c.damage << " " << c.endurance;
  }
}

TEST_F(RefuellingTest, TheNearestReplenishmentForceWithinTwelveHexes) {
  AddShip(1, OILER_CLASS, BASE);
  AddShip(2, OILER_CLASS, BASE);
  AddShip(3, OILER_CLASS, BASE);
  int16_t near = FormTaskForce(BASE, {1});
  int16_t far = FormTaskForce(BASE, {2});
  int16_t poor = FormTaskForce(BASE, {3});
  for (int16_t taskForce : {near, far, poor}) {
    gLocations[taskForce].mission = 6;
    gLocations[taskForce].suppliesAboard = 500;
  }
  // The base lies at column 10, so the forces are 5, 20 and 1 hexes away. The nearest has only 10
  // of the 100 supplies asked for and must be passed over.
  gLocations[near].x = 15;
  gLocations[far].x = 30;
  gLocations[poor].x = 11;
  gLocations[poor].suppliesAboard = 10;
  EXPECT_EQ(FindNearestReplenishTaskForce(BASE, 100), near);
  gLocations[near].replenishTarget = 900;  // already serving
  EXPECT_EQ(FindNearestReplenishTaskForce(BASE, 100), 0);
}

}  // namespace
