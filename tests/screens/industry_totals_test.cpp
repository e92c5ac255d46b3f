/*
 * Builds a small world of four bases and checks two tallies over it: a side's industry and the
 * stocks it holds. The fixture lays down the factories before a test runs, and the test compares
 * the tally with sums worked out by hand. Ordinary factories count for the owner of the base,
 * provided its first slot is filled, while aircraft assembly counts for the side of the aircraft
 * type, wherever the line stands.
 */
#include "screens/industry_totals.h"

#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t FACTORY_TOWN = 300, SHIPYARD = 301, ENEMY_TOWN = 310, IDLE_TOWN = 302, TANK = 40;
constexpr int16_t FIGHTER = 5, NEW_FIGHTER = 6, ALLIED_FIGHTER = 90;

class IndustryTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    SetCampaignDate(12, 41);
    DefineDevice(TANK, DEVICE_TYPE_AFV, 1);
    gAircraftTypes[FIGHTER] = AircraftType{};
    // The campaign stands in year 41, so type 5 with year 40 counts as production and type 6 with
    // year 43 as research.
    gAircraftTypes[FIGHTER].availableYear = 40;
    gAircraftTypes[FIGHTER].slotDevices[9] = 238;
    gAircraftTypes[FIGHTER].slotCounts[9] = 2;
    gAircraftTypes[NEW_FIGHTER].availableYear = 43;  // still in development
    gAircraftTypes[ALLIED_FIGHTER].availableYear = 40;
    PlaceBase(FACTORY_TOWN, 10, 10, SIDE_JAPANESE);
    SetUnitElements(FACTORY_TOWN, 0, DEVICE_MANPOWER, 5, 2);
    SetUnitElements(FACTORY_TOWN, 1, DEVICE_VEHICLES, 3);
    SetUnitElements(FACTORY_TOWN, 2, TANK, 2);
    // Four working and one disabled; the two numbers are tallied apart, so the working total stays
    // 4 rather than 5.
    SetUnitElements(FACTORY_TOWN, 3, 238, 4, 1);
    SetUnitElements(FACTORY_TOWN, 4, AIRCRAFT_FACTORY_BASE + FIGHTER, 6);
    SetUnitElements(FACTORY_TOWN, 5, AIRCRAFT_FACTORY_BASE + NEW_FIGHTER, 2);
    SetUnitElements(FACTORY_TOWN, 6, AIRCRAFT_FACTORY_BASE + ALLIED_FIGHTER, 9);
    PlaceBase(SHIPYARD, 12, 10, SIDE_JAPANESE);
    SetUnitElements(SHIPYARD, 0, DEVICE_REPAIR_YARD, 7);
    SetUnitElements(SHIPYARD, 1, DEVICE_NAVAL_SHIPYARD, 3);
    PlaceBase(IDLE_TOWN, 14, 10, SIDE_JAPANESE);  // its first slot is empty: no industry base
    SetUnitElements(IDLE_TOWN, 1, DEVICE_MANPOWER, 50);
    SetUnitElements(IDLE_TOWN, 2, AIRCRAFT_FACTORY_BASE + FIGHTER, 1);
    PlaceBase(ENEMY_TOWN, 90, 90, SIDE_ALLIED);
    SetUnitElements(ENEMY_TOWN, 0, DEVICE_MANPOWER, 40);
    SetUnitElements(ENEMY_TOWN, 1, AIRCRAFT_FACTORY_BASE + FIGHTER, 3);  // a captured line still builds
  }
};

TEST_F(IndustryTotalsTest, FactoriesCountOnTheSidesIndustryBasesAndAssemblyEverywhere) {
  const IndustryTotals totals = TallyIndustryTotals(SIDE_JAPANESE, SIDE_JAPANESE, SHIPYARD);
  EXPECT_EQ(totals.manpower, 5);
  EXPECT_EQ(totals.vehicles, 5) << "vehicle assembly and armoured vehicles";
  EXPECT_EQ(totals.shipyardRepair, 7);
  EXPECT_EQ(totals.navalShipyard, 3);
  EXPECT_TRUE(totals.shownBaseRepairs);
  EXPECT_EQ(totals.aircraftEngines, 4);
  EXPECT_EQ(totals.engineWorking[1], 4);
  EXPECT_EQ(totals.engineDisabled[1], 1);
  // Factory town 6, idle town 1, enemy town 3. The empty first slot that drops the idle town's 50
  // manpower does not drop its assembly line.
  EXPECT_EQ(totals.aircraftProduction, 6 + 1 + 3);
  EXPECT_EQ(totals.aircraftResearch, 2);
  EXPECT_EQ(totals.engineNeed[1], 2 * 10) << "two engines a plane";

  const IndustryTotals allied = TallyIndustryTotals(SIDE_ALLIED, SIDE_ALLIED, FACTORY_TOWN);
  EXPECT_EQ(allied.manpower, 40);
  EXPECT_FALSE(allied.shownBaseRepairs);
  EXPECT_EQ(allied.aircraftEngines, 0);
  // These nine lines stand in a Japanese base but build type 90, so they go to the Allied total.
  EXPECT_EQ(allied.aircraftProduction, 9);
  EXPECT_EQ(allied.engineNeed[1], 0);
}

TEST_F(IndustryTotalsTest, StocksCountWhatHasArrivedOnTheMap) {
  gLocations[FACTORY_TOWN].supply = 100;
  gLocations[FACTORY_TOWN].fuel = 30;
  gLocations[SHIPYARD].supply = 50;
  gLocations[SHIPYARD].oil = 8;
  gLocations[SHIPYARD].resource = 9;
  gLocations[IDLE_TOWN].supply = 1000;
  gLocations[IDLE_TOWN].arrivalTurn = 4;  // not yet arrived
  PlaceGroundUnit(1000, 10, 10, SIDE_JAPANESE).supply = 7;
  const SideStocks stocks = TallySideStocks(SIDE_JAPANESE);
  // 100 and 50 from the two arrived bases plus 7 carried by the ground unit.
  EXPECT_EQ(stocks.supply, 157);
  EXPECT_EQ(stocks.fuel, 30);
  EXPECT_EQ(stocks.oil, 8);
  EXPECT_EQ(stocks.resources, 9);
}

}  // namespace
