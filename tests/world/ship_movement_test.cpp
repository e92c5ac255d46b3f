/*
 * Checks how far a ship or task force may move in a pulse and what each hex step costs it. The
 * tests write damage, fuel, work and speed orders straight into the global world tables, then ask
 * for speeds, allowances or charges. Speeds are cached on the ship's row, so the order of calls
 * matters: damage done after the first query does not show until the cache is cleared. An
 * allowance is 12 times the speed in force, less the work already counted this pulse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "tests/support/world_builder.h"
#include "world/dice.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/ship_movement.h"
#include "world/ship_speed_shown.h"
#include "world/ship_type_codes.h"
#include "world/task_forces.h"

namespace {

// Class 1 is the fast ship (cruise 20, maximum 35, endurance 6000, fuel 1000) and class 2 the slow
// one (15, 25, 6000, 3000); the expected values are worked from these. Turn 5 in June 1942 stays
// clear of the opening-move and winter rules.
class ShipMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gCampaignState.turn = 5;
    SetCampaignDate(6, 42);
    DefineShipClass(1, SHIP_DD, 20, 35, 6000, 1000);
    DefineShipClass(2, SHIP_BB, 15, 25, 6000, 3000);
    PlaceBase(300, 10, 10, 0);
  }
};

// Only the worse of the two counts: 30 percent off gives 20 * 70 / 100 = 14 and 35 * 70 / 100 =
// 24, truncated from 24.5. Adding the flooding of 10 would have given 12.
TEST_F(ShipMovementTest, DamageOrFloodingSlowsAShip) {
  AddShip(1, 1, 300);
  gShips[1].damage = 30;
  gShips[1].flooding = 10;
  EXPECT_EQ(GetShipCruiseSpeed(1), 14);
  EXPECT_EQ(GetShipMaxSpeed(1), 24);
  EXPECT_EQ(gShips[1].cruiseSpeedCache, 14);
  gShips[1].damage = 60;  // the cache holds until it is reset
  EXPECT_EQ(GetShipCruiseSpeed(1), 14);
}

TEST_F(ShipMovementTest, ANearlyDryShipCrawls) {
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  gShips[1].endurance = 59;
  EXPECT_EQ(GetShipCruiseSpeed(1), 5);
  EXPECT_EQ(GetShipCruiseMoveAllowance(1), 0);
  EXPECT_EQ(GetShipFullMoveAllowance(1), 1);

  // The computer's own ships keep going at Hard and Very Hard.
  gComputerSide = gLocations[taskForce].side;
  gDifficulty = 2;
  // The computer's ship gets its cruise allowance for both questions, so even the full-speed one
  // is 12 * 20 and not 12 * 35.
  EXPECT_EQ(GetShipCruiseMoveAllowance(1), 12 * 20);
  EXPECT_EQ(GetShipFullMoveAllowance(1), 12 * 20);
  gDifficulty = 1;
  EXPECT_EQ(GetShipCruiseMoveAllowance(1), 0);
}

TEST_F(ShipMovementTest, SpeedModesOfAHumanTaskForce) {
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  GetShipCruiseSpeed(1);
  GetShipMaxSpeed(1);

  gLocations[taskForce].speedMode = 2;  // "Full Speed"
  EXPECT_EQ(GetShipCruiseSpeed(1), 35);
  EXPECT_EQ(GetShipCruiseMoveAllowance(1), 12 * 35);
  gLocations[taskForce].speedMode = 1;  // "Cruise Speed"
  EXPECT_EQ(GetShipMaxSpeed(1), 20);
  EXPECT_EQ(GetShipFullMoveAllowance(1), 12 * 20);

  gComputerSide = 0;  // the computer's task forces ignore the setting
  EXPECT_EQ(GetShipMaxSpeed(1), 35);
}

TEST_F(ShipMovementTest, WorkDoneThisPulseShortensTheMove) {
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  // A load of 500 halves the cruise speed to 10, and the 60 points already used come off
  // afterwards: 120 - 60 = 60. On mission 4 the halving is dropped but the 60 still counts, giving
  // 180.
  gShips[1].tenderLoad = 500;
  gShips[1].pulseCountB = 60;
  EXPECT_EQ(GetShipCruiseMoveAllowance(1), 12 * 10 - 60);
  gLocations[taskForce].mission = 4;  // a fast transport run ignores the work
  EXPECT_EQ(GetShipCruiseMoveAllowance(1), 12 * 20 - 60);
}

TEST_F(ShipMovementTest, ATaskForceMovesAtItsSlowestShip) {
  AddShip(1, 1, 300);
  AddShip(2, 2, 300);
  int16_t taskForce = FormTaskForce(300, {1, 2});
  EXPECT_EQ(GetTaskForceCruiseMoveAllowance(taskForce), 12 * 15);
  EXPECT_EQ(GetTaskForceFullMoveAllowance(taskForce), 12 * 25);
  EXPECT_EQ(CalcTaskForceCruiseSpeed(taskForce), 15);
  EXPECT_EQ(CalcTaskForceMaxSpeed(taskForce), 25);
  EXPECT_EQ(gLocations[taskForce].maxSpeedCache, 25);

  gShips[2].pulseCountB = 500;  // more than it may move
  EXPECT_EQ(GetTaskForceCruiseMoveAllowance(taskForce), 0);

  // With no ship to lower them, the minimum searches answer 999 and 32000, which callers must not
  // take for a real range.
  int16_t empty = CreateTaskForce(300);
  EXPECT_EQ(GetTaskForceCruiseMoveAllowance(empty), 999);
  EXPECT_EQ(CalcTaskForceEndurance(empty), 32000);
}

// The map's radius circles read the allowances as movement will use them, without
// filling a speed cache.
TEST_F(ShipMovementTest, TheShownAllowancesMatchMovementAndFillNoCache) {
  struct Case {
    const char* what;
    int16_t damage;
    int16_t endurance;
    uint8_t speedMode;
    bool cachesFilled;
    int16_t computerSide;
  };
  const Case cases[] = {
      {"fresh caches", 0, 6000, 0, false, 2},
      {"damaged", 30, 6000, 0, false, 2},
      {"nearly dry", 0, 59, 0, false, 2},
      {"the computer's, nearly dry at Hard", 0, 59, 0, false, 1},
      {"full speed ordered, caches filled", 0, 6000, 2, true, 2},
      {"cruise ordered, caches filled", 10, 6000, 1, true, 2},
  };
  for (const Case& c : cases) {
    ResetWorld();
    DefineShipClass(1, SHIP_DD, 20, 35, 6000, 1000);
    DefineShipClass(2, SHIP_BB, 15, 25, 6000, 3000);
    PlaceBase(300, 10, 10, 0);
    AddShip(1, 1, 300);
    AddShip(2, 2, 300);
    const int16_t taskForce = FormTaskForce(300, {1, 2});
    gShips[2].damage = c.damage;
    gShips[2].endurance = c.endurance;
    gShips[2].pulseCountB = 30;
    gComputerSide = c.computerSide;
    gLocations[taskForce].side = 1;
    gDifficulty = 2;
    if (c.cachesFilled) {
      GetTaskForceCruiseMoveAllowance(taskForce);
      GetTaskForceFullMoveAllowance(taskForce);
    }
    // The order is given after the caches are filled, so they hold plain speeds and the shown
    // values must apply the mode themselves.
    gLocations[taskForce].speedMode = c.speedMode;
    const uint8_t caches[] = {gShips[1].cruiseSpeedCache, gShips[1].maxSpeedCache, gShips[2].cruiseSpeedCache,
                              gShips[2].maxSpeedCache};
    const int32_t shownCruise = ShownTaskForceCruiseMoveAllowance(taskForce);
    const int32_t shownFull = ShownTaskForceFullMoveAllowance(taskForce);
    const uint8_t after[] = {gShips[1].cruiseSpeedCache, gShips[1].maxSpeedCache, gShips[2].cruiseSpeedCache,
                             gShips[2].maxSpeedCache};
    EXPECT_TRUE(std::equal(std::begin(caches), std::end(caches), std::begin(after))) << c.what;
    // The movement functions may fill the caches, so they are called only after the second
    // snapshot has been compared.
    EXPECT_EQ(shownCruise, GetTaskForceCruiseMoveAllowance(taskForce)) << c.what;
    EXPECT_EQ(shownFull, GetTaskForceFullMoveAllowance(taskForce)) << c.what;
  }
  EXPECT_EQ(ShownTaskForceCruiseMoveAllowance(CreateTaskForce(300)), 999);
}

TEST_F(ShipMovementTest, SpeedClassesByTheSlowestMaximum) {
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  struct Case {
    int speed, speedClass;
  };
  // The class is the speed divided by 5 and truncated, so 5 and 6 share class 1. PT boats are held
  // to 3 further down, where 25 would otherwise give 5.
  for (Case c : {Case{5, 1}, Case{6, 1}, Case{10, 2}, Case{25, 5}, Case{30, 6}}) {
    gLocations[taskForce].maxSpeedCache = static_cast<uint8_t>(c.speed);
    EXPECT_EQ(GetTaskForceSpeedClass(taskForce), c.speedClass) << c.speed;
  }
  gLocations[taskForce].missionKind = 17;  // PT boats
  gLocations[taskForce].maxSpeedCache = 25;
  EXPECT_EQ(GetTaskForceSpeedClass(taskForce), 3);
  gLocations[taskForce].maxSpeedCache = 5;
  EXPECT_EQ(GetTaskForceSpeedClass(taskForce), 1);
}

// The amount shrinks as it passes along the chain. Ship 3 pays the full 100; ship 2 can give only
// half of its 60, which cuts the amount to 30, and ship 1 then pays that 30 although it has 400.
// Another chain order would give other results.
TEST_F(ShipMovementTest, DrainingFuelTakesAtMostHalfOfAShipsEndurance) {
  for (int16_t ship = 1; ship <= 3; ++ship) AddShip(ship, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1, 2, 3});
  // The chain runs 3, 2, 1: the amount meets the ships in that order.
  gShips[3].endurance = 500;
  gShips[2].endurance = 60;
  gShips[1].endurance = 400;
  DrainTaskForceFuel(taskForce, 100);
  EXPECT_EQ(gShips[3].endurance, 400);
  EXPECT_EQ(gShips[2].endurance, 30);
  EXPECT_EQ(gShips[1].endurance, 370);
  EXPECT_EQ(gShips[2].fuel, 1000 * 30 / 6000);
  EXPECT_EQ(CalcTaskForceEndurance(taskForce), 30);
  EXPECT_EQ(gLocations[taskForce].tfEndurance, 30);
}

// Class 2 holds 3000 fuel for 6000 endurance, so 1500 fuel gives 3000. Going back, 601 * 3000 /
// 6000 is 300.5 and truncates to 300. Refreshing from fuel also limits tenderLoad to 1000.
TEST_F(ShipMovementTest, FuelAndEnduranceFollowEachOther) {
  AddShip(1, 2, 300);
  gShips[1].fuel = 1500;
  gShips[1].tenderLoad = 1400;
  UpdateShipEnduranceFromFuel(1);
  EXPECT_EQ(gShips[1].endurance, 3000);
  EXPECT_EQ(gShips[1].tenderLoad, 1000);
  gShips[1].endurance = 601;
  UpdateShipFuelFromEndurance(1);
  EXPECT_EQ(gShips[1].fuel, 300);
}

TEST_F(ShipMovementTest, AHexStepCostsMoreAboveCruiseSpeed) {
  AddShip(1, 1, 300);
  int16_t taskForce = FormTaskForce(300, {1});
  gLocations[taskForce].x = 40;
  EXPECT_EQ(ChargeShipMoveStep(1), 60);
  EXPECT_EQ(gShips[1].pulseCountB, 60);
  EXPECT_EQ(gShips[1].endurance, 6000 - 60);
  EXPECT_EQ(gShips[1].fuel, 990);

  // 241 is one over the cruise allowance of 240, which raises the step from 60 to 300; mission
  // kind 17 pays 120 for the same overrun.
  gShips[1].pulseCountB = 12 * 20 + 1;  // faster than cruise
  EXPECT_EQ(ChargeShipMoveStep(1), 300);
  gLocations[taskForce].missionKind = 17;
  EXPECT_EQ(ChargeShipMoveStep(1), 120);
  gLocations[taskForce].missionKind = 0;

  SetCampaignDate(1, 43);  // northern winter waters double the cost
  gLocations[taskForce].x = 60;
  gLocations[taskForce].y = 30;
  // The count goes back to 0 so that the doubling applies to the plain 60 and not to the overrun
  // charge.
  gShips[1].pulseCountB = 0;
  EXPECT_EQ(ChargeShipMoveStep(1), 120);
}

TEST_F(ShipMovementTest, ABreakdownAddsOneDamageUpTo99AndClearsTheSpeeds) {
  AddShip(1, 1, 300);
  FormTaskForce(300, {1});
  for (int16_t before : {0, 98, 99}) {
    gShips[1].damage = before;
    gShips[1].maxSpeedCache = 20;
    gShips[1].cruiseSpeedCache = 15;
    gShips[1].pulseCountB = 0;
    ScriptDiceDraws({0, 0});  // the difficulty die keeps 90; the breakdown die comes up 0
    ChargeShipMoveStep(1);
    // Both scripted draws must be used up; at damage 99 a step without any breakdown would pass
    // the damage check as well.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(gShips[1].damage, std::min(before + 1, 99)) << before;
    EXPECT_EQ(gShips[1].maxSpeedCache, 0) << before;
  }
}

TEST_F(ShipMovementTest, TheOpeningMovesOf1941StopCostingFuelPast180Units) {
  gCampaignState.turn = 1;
  SetCampaignDate(12, 41);
  AddShip(1, 1, 300);
  FormTaskForce(300, {1});
  int32_t charged = 0;
  // The first four steps start at counts of 0, 60, 120 and 180 and are charged; the fifth starts
  // at 240, past the limit, so it and the rest are free.
  for (int hex = 0; hex < 8; ++hex) charged += ChargeShipMoveStep(1);
  EXPECT_EQ(charged, 4 * 60);
  EXPECT_EQ(gShips[1].endurance, 6000 - 4 * 60);
}

TEST_F(ShipMovementTest, ATaskForceStepChargesEveryShip) {
  AddShip(1, 1, 300);
  AddShip(2, 2, 300);
  int16_t taskForce = FormTaskForce(300, {1, 2});
  gLocations[taskForce].tfEndurance = 5000;
  // 181 is one over ship 2's cruise allowance of 180, so it pays 300 while ship 1 pays 60. The
  // force's own endurance drops by the larger charge, not by the sum of 360.
  gShips[2].pulseCountB = 12 * 15 + 1;
  ChargeTaskForceMoveStep(taskForce);
  EXPECT_EQ(gLocations[taskForce].stepsMoved, 1);
  EXPECT_EQ(gLocations[taskForce].tfEndurance, 5000 - 300);
  EXPECT_EQ(gShips[1].endurance, 6000 - 60);
  EXPECT_EQ(gShips[2].endurance, 6000 - 300);
}

TEST_F(ShipMovementTest, DurabilityAndAswLoad) {
  AddShip(1, 1, 300);
  gShips[1].damage = 20;
  gShips[1].flooding = 50;
  // Damage and flooding are taken off one after the other, unlike in the speeds: 50 * 80 / 100 =
  // 40, then 40 * 50 / 100 = 20.
  EXPECT_EQ(ScaleShipClassValueByDamage(1), 50 * 80 / 100 * 50 / 100);

  DefineDevice(30, DEVICE_TYPE_ASW, 1);
  gShips[1].devices[2] = 30;
  gShips[1].ammo[2] = 12;
  gShips[1].devices[11] = 30;  // beyond the weapon slots
  gShips[1].ammo[11] = 5;
  EXPECT_EQ(SumShipAswLoad(1), 12);
}

TEST_F(ShipMovementTest, PointDistanceIsRoundedAndNeedsPointsOnTheMap) {
  // Offsets of 3 and 4 give exactly 5, 1.41 rounds down to 1 and 2.83 rounds up to 3. A coordinate
  // of 0 is off the map and answers 99999.
  EXPECT_EQ(PointDistance(1, 1, 4, 5), 5);
  EXPECT_EQ(PointDistance(1, 1, 2, 2), 1);
  EXPECT_EQ(PointDistance(2, 2, 4, 4), 3);
  EXPECT_EQ(PointDistance(0, 1, 4, 5), 99999);
}

}  // namespace
