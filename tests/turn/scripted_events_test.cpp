/*
 * Checks events tied to particular dates, places and unit numbers: two carrier refits, devices
 * handed to listed units, the kamikaze and Soviet entry flags, early Allied reinforcements, a
 * supply bonus and the opening report. Each test sets the date or the map so that a condition
 * fails or holds, calls the event function, and reads the global tables. Several tests call the
 * same function repeatedly, so later expectations rest on the state left by earlier calls. The
 * Soviet test also depends on the exact order of draws from gRandom2.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/scripted_events.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

class ScriptedEventsTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    PlaceBase(342, 40, 40, 0);
    // Fuel and device differ from class to class, so a refitted ship shows which class its values
    // came from: class 500 gives fuel 1500 and device 100, class 514 gives 1514 and 114. The
    // remainder of 200 keeps the id within a uint8_t.
    for (int16_t id : {500, 514, 560}) {
      ShipClass& shipClass = DefineShipClass(id, SHIP_CV, 25, 30);
      shipClass.fuel = static_cast<int16_t>(1000 + id);
      shipClass.devices[0] = static_cast<uint8_t>(id % 200);
      shipClass.mounts[0] = 4;
      shipClass.ammo[0] = 7;
    }
  }
  // The plans are global, so the states written by the Soviet entry test are wiped here before the
  // base fixture is taken down.
  void TearDown() override {
    std::memset(gHqPlans, 0, sizeof gHqPlans);
    TurnTest::TearDown();
  }
};

TEST_F(ScriptedEventsTest, ACarrierAtTheYardIsRefittedOnceWithItsNewAirGroups) {
  SetCampaignDate(3, 43);
  Ship& ship = AddShip(51, 500, 342);
  // Old damage in the slot shows that the refit clears it as well as loading the new class's
  // weapons.
  ship.slotDamaged[0] = 2;
  AddShip(52, 514, 342);  // already refitted
  PlaceAirGroup(623, {.location = static_cast<int16_t>(SHIP_ID_BASE + 51)});
  PlaceAirGroup(624, {.location = static_cast<int16_t>(SHIP_ID_BASE + 51)});
  PlaceAirGroup(626, {.aircraftType = 5});

  RefitScriptedShipsA();

  EXPECT_EQ(ship.classId, 514);
  EXPECT_EQ(ship.baseId, 0);
  // With base 0 and a wait of 180 the ship is off the map, to come back later as a reinforcement.
  EXPECT_EQ(ship.arrivalTurn, 180);
  EXPECT_EQ(ship.fuel, 1514);
  EXPECT_EQ(ship.devices[0], 514 % 200);
  EXPECT_EQ(ship.deviceCounts[0], 4);
  EXPECT_EQ(ship.ammo[0], 7);
  EXPECT_EQ(ship.slotDamaged[0], 0);
  EXPECT_EQ(gLocations[342].firstShip, 52) << "the refitted ship leaves the base's chain";
  EXPECT_EQ(gAirGroups[623].aircraftType, 2);
  EXPECT_EQ(gAirGroups[623].maxPlanesOverride, 12);
  EXPECT_EQ(gAirGroups[624].aircraftType, 44);
  EXPECT_EQ(gAirGroups[624].maxPlanesOverride, 9);
  EXPECT_EQ(gShips[52].arrivalTurn, 0);
  // Group 626 is not aboard ship 51, so its aircraft type survives the refit.
  EXPECT_EQ(gAirGroups[626].aircraftType, 5);
}

TEST_F(ScriptedEventsTest, RefitsWaitFor1943AndForTheShipToLieAtTheYard) {
  PlaceBase(300, 10, 10, 0);
  SetCampaignDate(12, 42);
  AddShip(51, 500, 342);
  // Same class as ship 51 but lying at base 300, so after the date is reached its location alone
  // still holds it back.
  AddShip(52, 500, 300);
  RefitScriptedShipsA();
  EXPECT_EQ(gShips[51].classId, 500);
  SetCampaignDate(1, 43);
  RefitScriptedShipsA();
  EXPECT_EQ(gShips[51].classId, 514);
  EXPECT_EQ(gShips[52].classId, 500);
  EXPECT_EQ(gShips[52].baseId, 300);
}

TEST_F(ScriptedEventsTest, TheSecondRefitSendsTheOldSquadronsAshoreAndTheNewOnesAboard) {
  SetCampaignDate(6, 44);
  AddShip(37, 500, 342);
  // An air group's location or home can be a ship, written as the ship's number added to
  // SHIP_ID_BASE.
  const int16_t aboard = SHIP_ID_BASE + 37;
  PlaceAirGroup(578, {.location = aboard, .homeLocation = aboard});
  // Based ashore with the ship as its home: the refit moves its home to the yard's base but leaves
  // the group where it is.
  PlaceAirGroup(579, {.location = 300, .homeLocation = aboard});
  PlaceAirGroup(470, {.location = 0});
  gAirGroups[470].arrivalTurn = 40;

  RefitScriptedShipsB();

  EXPECT_EQ(gShips[37].classId, 560);
  EXPECT_EQ(gShips[37].arrivalTurn, 330);
  EXPECT_EQ(gAirGroups[578].locationId, 342);
  EXPECT_EQ(gAirGroups[578].homeLocation, 342);
  EXPECT_EQ(gAirGroups[579].locationId, 300);
  EXPECT_EQ(gAirGroups[579].homeLocation, 342);
  EXPECT_EQ(gAirGroups[470].locationId, aboard);
  EXPECT_EQ(gAirGroups[470].arrivalTurn, 0);
  // This test never placed group 471, yet the refit puts it aboard along with 470.
  EXPECT_EQ(gAirGroups[471].locationId, aboard);
}

TEST_F(ScriptedEventsTest, ListedUnitsGetTheirScriptedDeviceByYear) {
  struct Case {
    int16_t year;
    int16_t unit;
    int16_t device;  // 0: none given
  };
  const Case cases[] = {{43, 960, 0}, {44, 960, 132}, {44, 963, 132}, {41, 2015, 0}, {42, 2015, 137}, {42, 2119, 137}};
  for (const Case& c : cases) {
    PlaceGroundUnit(c.unit, 20, 20, 0).unitType = 109;
    PlaceGroundUnit(964, 20, 20, 0).unitType = 109;  // outside the list
    // 2016 lies between 2015 and 2119, which do receive the device, so it checks that the unit
    // type is tested as well as the number.
    PlaceGroundUnit(2016, 20, 20, 0);                // another unit type
    SetCampaignDate(5, c.year);
    AddScriptedUnitDevices();
    EXPECT_EQ(gLocations[c.unit].devices[19], c.device) << c.unit << " in " << c.year;
    EXPECT_EQ(gLocations[c.unit].deviceCounts[19], c.device ? 1 : 0);
    EXPECT_EQ(gLocations[964].devices[19], 0);
    EXPECT_EQ(gLocations[2016].devices[19], 0);
  }
}

TEST_F(ScriptedEventsTest, AlliedAirfieldsNearTheHomeBasesEnableKamikazesFrom1944) {
  // Sharing the hex of 342 makes the distance zero. The first call then fails on the year and the
  // second on the missing airfield; in January 1944 an airfield of size 1 is enough.
  PlaceBase(300, 40, 40, 1, 3, 2);  // in the hex of base 342
  SetCampaignDate(12, 43);
  CheckHomeBasesThreatened();
  EXPECT_EQ(gCampaignState.kamikazeEnabled, 0);
  SetCampaignDate(1, 44);
  gLocations[300].airfield = 0;
  CheckHomeBasesThreatened();
  EXPECT_EQ(gCampaignState.kamikazeEnabled, 0);
  gLocations[300].airfield = 1;
  CheckHomeBasesThreatened();
  EXPECT_EQ(gCampaignState.kamikazeEnabled, 1);
}

TEST_F(ScriptedEventsTest, AFarEasternPushBringsAlliedReinforcementsForwardOnce) {
  PlaceAirGroup(10, {.nationality = 4});
  gAirGroups[10].arrivalTurn = 200;
  PlaceAirGroup(11, {.nationality = 5});
  gAirGroups[11].arrivalTurn = 150;
  PlaceAirGroup(12, {.nationality = 7});  // not a nationality that comes early
  gAirGroups[12].arrivalTurn = 200;
  PlaceGroundUnit(1500, 0, 0, 1).arrivalTurn = 400;
  gLocations[1500].nationality = 18;
  PlaceGroundUnit(2978, 0, 0, 1).arrivalTurn = 900;
  PlaceGroundUnit(1000, 132, 20, 0);
  gLocations[1000].carryingShip = 5;  // aboard a ship: does not count

  AccelerateAlliedReinforcements();
  EXPECT_EQ(gCampaignState.reinforcementsAccelerated, 0);
  EXPECT_EQ(gAirGroups[10].arrivalTurn, 200);

  PlaceGroundUnit(1001, 132, 20, 0);
  AccelerateAlliedReinforcements();
  EXPECT_EQ(gCampaignState.reinforcementsAccelerated, 1);
  EXPECT_EQ(gAirGroups[10].arrivalTurn, 20);
  // Arrivals come forward by 180 and stop at 0: 200 becomes 20, while 150 would fall below zero
  // and is held there.
  EXPECT_EQ(gAirGroups[11].arrivalTurn, 0);
  EXPECT_EQ(gAirGroups[12].arrivalTurn, 200);
  EXPECT_EQ(gLocations[1500].arrivalTurn, 220);
  // 900 less 180 would be 720, so this unit is not merely moved forward but made due at once.
  EXPECT_EQ(gLocations[2978].arrivalTurn, 0);

  // The flag set by the previous call blocks a second advance; without it group 10 would drop from
  // 20 to 0.
  AccelerateAlliedReinforcements();
  EXPECT_EQ(gAirGroups[10].arrivalTurn, 20);
  EXPECT_EQ(gLocations[1500].arrivalTurn, 220);
}

TEST_F(ScriptedEventsTest, TheScriptedBaseGainsSupplyWhileAnObjectiveIsInReach) {
  PlaceBase(409, 60, 60, 1).supply = 100;
  PlaceBase(454, 60, 60, 1);
  CheckScriptedObjectiveHex();
  EXPECT_EQ(gLocations[409].supply, 600);

  // Once side 0 holds the base the bonus of 500 stops; a further one would have made 1100.
  gLocations[409].side = 0;
  CheckScriptedObjectiveHex();
  EXPECT_EQ(gLocations[409].supply, 600);
}

TEST_F(ScriptedEventsTest, TheSovietEntryIsDrawnOnlyWhileTheNorthernPlanIsDormant) {
  gHqPlans[14].state = PLAN_PREPARING;
  uint64_t before = gRandom2.GetDrawCount();
  CheckSovietEntryByGarrison();
  EXPECT_EQ(gRandom2.GetDrawCount(), before);
  EXPECT_EQ(gSovietEntryFlag, 0);

  // With no garrison the entry comes on a draw of 1 in 10.
  bool entered = false;
  for (uint32_t seed = 1; seed < 60 && !entered; ++seed) {
    gHqPlans[14].state = PLAN_DORMANT;
    gHqPlans[7].state = PLAN_DORMANT;
    gRandom2.SeedRandom(seed);
    // The copy starts from the same seeded state, so it foretells the draws without advancing
    // gRandom2.
    RandomGen twin = gRandom2;
    // The 0 is the garrison, compared with a draw below 500. If that draw is 0 the test fails and
    // the 1 in 10 draw is not made; the order must match the code under test, or the forecast
    // drifts from the real result.
    bool expected = 0 < static_cast<int32_t>(twin.GetRandomBelow(500)) && twin.GetRandomOneTo(10) == 1;
    CheckSovietEntryByGarrison();
    EXPECT_EQ(gSovietEntryFlag == 1, expected) << "seed " << seed;
    entered = gSovietEntryFlag == 1;
  }
  ASSERT_TRUE(entered);
  EXPECT_EQ(gHqPlans[14].state, PLAN_EXECUTING);
  EXPECT_EQ(gHqPlans[7].state, PLAN_EXECUTING);
}

TEST_F(ScriptedEventsTest, TheOpeningEventStartsTheOperationsReportWithItsNarrative) {
  AddOperationsReportLine("earlier line");
  gOperationsReportNewFile = 0;
  gCampaignState.openingVariant = 1;
  gCampaignState.basesOnAlert = 1;
  ShowOpeningScenarioEvent();
  ASSERT_EQ(gOperationsReportLineCount, 8);
  EXPECT_EQ(gOperationsReportNewFile, 1);
  EXPECT_STREQ(gOperationsReportLines[1], "OPERATION OUTFIELD");
  EXPECT_NE(std::string(gOperationsReportLines[5]).find("alert"), std::string::npos);
  EXPECT_EQ(std::string(gOperationsReportLines[6]), DashLine());

  gCampaignState.openingVariant = 3;
  // basesOnAlert is still 1, so it is the variant that drops the alert line. The title is again at
  // index 1, which shows the report was started afresh and not appended to.
  ShowOpeningScenarioEvent();
  ASSERT_EQ(gOperationsReportLineCount, 7) << "no alert line after the third variant";
  EXPECT_STREQ(gOperationsReportLines[1], "OPERATION HOMEPLATE");

  gCampaignState.openingVariant = 0;
  ShowOpeningScenarioEvent();
  // Variant 0 leaves the report alone: the 7 lines are those of the previous call.
  EXPECT_EQ(gOperationsReportLineCount, 7);
}

}  // namespace
