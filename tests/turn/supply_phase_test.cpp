#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/supply_phase.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/hq_plan.h"
#include "world/location.h"

namespace {

constexpr int16_t RIFLES = 5;

class SupplyNeedsTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    std::memset(gHqPlans, 0, sizeof gHqPlans);
  }
};

TEST_F(SupplyNeedsTest, ElementsCountByKindOfLocationAndSquad) {
  for (int16_t id : {int16_t{900}, int16_t{300}}) {
    if (id == 900) {
      PlaceGroundUnit(id, 20, 20, 1);
    } else {
      PlaceBase(id, 40, 40, 1);
    }
    SetUnitElements(id, 0, RIFLES, 5, 3);  // 5 ready, 3 disabled: counts 6
    SetUnitElements(id, 1, 252, 4, 2);     // support squads
    SetUnitElements(id, 2, 254, 3, 0);     // aviation support
  }
  gLocations[900].supplyDemandFactor = 5;
  PlaceGroundUnit(901, 20, 20, 1).arrivalTurn = 3;
  SetUnitElements(901, 0, RIFLES, 50, 0);

  ComputeUnitSupplyNeeds();

  const Location& unit = gLocations[900];
  EXPECT_EQ(unit.suppliesRequired, (6 + 5 + 3) * 15 / 10);
  EXPECT_EQ(unit.supportRequired, 6);
  EXPECT_EQ(unit.support, 4);
  EXPECT_EQ(unit.aviationSupportTotal, 3);
  EXPECT_EQ(unit.hexBase, 0);

  // A base's own elements give only support squads; it needs nothing for them.
  const Location& base = gLocations[300];
  EXPECT_EQ(base.suppliesRequired, 0);
  EXPECT_EQ(base.supportRequired, 0);
  EXPECT_EQ(base.support, 4);
  EXPECT_EQ(base.hexBase, 300);

  EXPECT_EQ(gLocations[901].suppliesRequired, 0);  // not yet arrived
}

TEST_F(SupplyNeedsTest, AirGroupsAtABaseNeedSupportAndSupplies) {
  PlaceBase(300, 40, 40, 1).supply = 777;
  PlaceAircraftType(1, {.name = "B-17", .kind = KIND_LEVEL_BOMBER, .maxLoad = 2000});
  PlaceAircraftType(2, {.name = "P-40", .kind = KIND_FIGHTER});
  PlaceAirGroup(1, {.aircraftType = 1, .location = 300});
  gAirGroups[1].readyCount = 5;
  gAirGroups[1].damagedCount = 4;
  PlaceAirGroup(2, {.aircraftType = 2, .location = 300});
  gAirGroups[2].readyCount = 2;
  // A group whose row names no aircraft type still needs upkeep for its planes.
  PlaceAirGroup(3, {.aircraftType = 2, .location = 300});
  gAirGroups[3].aircraftType = 0;
  gAirGroups[3].readyCount = 1;
  // A base off the grid holds its air groups' needs to the cap as well.
  PlaceBase(301, 160, 40, 1);
  PlaceAirGroup(4, {.aircraftType = 2, .location = 301});
  gAirGroups[4].readyCount = 255;
  PlaceAirGroup(5, {.aircraftType = 2, .location = 301});
  gAirGroups[5].readyCount = 100;

  ComputeUnitSupplyNeeds();

  const Location& base = gLocations[300];
  EXPECT_EQ(base.aviationSupportRequired, (5 + 1) + 2 + 1 + 3);
  EXPECT_EQ(base.suppliesRequired, 14 * 5 * 3 + 14 * 2 + 14 * 1);
  EXPECT_EQ(base.supplyInHex, 777);

  ComputeBaseSupplyNeeds();
  EXPECT_EQ(gLocations[301].aviationSupportRequired, 250);
}

TEST_F(SupplyNeedsTest, BaseGathersTheFriendlyLocationsOfItsHex) {
  Location& base = PlaceBase(300, 40, 40, 1, 2);
  base.supply = 100;
  base.shipCount = 3;
  base.hq = 100;
  Location& unit = PlaceGroundUnit(900, 40, 40, 1);
  unit.supply = 50;
  unit.assault = 7;
  unit.guns = 4;
  unit.flak = 2;
  unit.engineers = 9;
  unit.aviationSupport = 6;
  unit.aviationSupportRequired = 400;
  SetUnitElements(900, 0, RIFLES, 10, 0);
  Location& enemy = PlaceGroundUnit(901, 40, 40, 0);
  enemy.supply = 5000;
  SetUnitElements(901, 0, RIFLES, 10, 0);
  PlaceGroundUnit(902, 40, 40, 1).arrivalTurn = 5;
  gLocations[902].supply = 5000;

  ComputeUnitSupplyNeeds();
  gLocations[900].aviationSupportRequired = 400;
  ComputeBaseSupplyNeeds();

  EXPECT_EQ(base.fuelRequested, (2 * 2 + 3) * 500);
  EXPECT_EQ(base.supplyInHex, 150);
  EXPECT_EQ(base.suppliesRequired, 10 + 30000);  // headquarters 100 keeps a standing demand at its port
  EXPECT_EQ(base.garrisonValue, 11);
  EXPECT_EQ(base.guns, 4);
  EXPECT_EQ(base.flak, 2);
  EXPECT_EQ(base.engineers, 9);
  EXPECT_EQ(base.aviationSupportTotal, 6);
  EXPECT_EQ(base.aviationSupportRequired, 250);
  EXPECT_EQ(unit.hexBase, 300);
  EXPECT_EQ(enemy.hexBase, 0);
  EXPECT_EQ(gLocations[902].hexBase, 0);
}

TEST_F(SupplyNeedsTest, UnmetDemandGoesToHeadquartersAndTheAreaSupplyBase) {
  // Hexes with column 72 or more and row 37 or less lie in the first theatre box.
  PlaceHeadquarters(20, 80, 10, 1, 1, 3);
  PlaceBase(400, 90, 30, 1).supply = 1000;  // Allied area 8: fed from off the map
  PlaceBase(401, 91, 30, 1);
  PlaceBase(402, 92, 30, 1);                // needs nothing, adds nothing
  PlaceBase(403, 80, 20, 0).supply = 10;    // Japanese area 1
  PlaceBase(404, 81, 20, 0).supply = 1000;  // Japanese area 1: supply base
  gHqPlans[8].mainBase = 400;
  gHqPlans[1].mainBase = 404;
  gLocations[400].suppliesRequired = 0;
  gLocations[401].suppliesRequired = 300;
  gLocations[401].supply = 0;
  gLocations[401].hq = 20;
  gLocations[403].suppliesRequired = 50;
  gLocations[402].supply = 0;
  Location& extra = PlaceBase(405, 93, 30, 1);
  extra.suppliesRequired = 450;

  SumSupplyDemandByArea();

  EXPECT_EQ(gLocations[20].areaSupplyDemand, 600);
  EXPECT_EQ(gLocations[400].supply, 1000 + 600 + 900);
  EXPECT_EQ(gLocations[400].areaSupplyDemand, 0);
  EXPECT_EQ(gLocations[404].areaSupplyDemand, 90);

  // Once the area's supply base holds 100,000 the outside stops sending.
  gLocations[400].supply = 100000;
  SumSupplyDemandByArea();
  EXPECT_EQ(gLocations[400].supply, 100000);
}

TEST_F(SupplyNeedsTest, TheSetUpDayRunsEveryPass) {
  gCampaignState.turn = 0;
  Location& base = PlaceBase(300, 40, 40, 1);
  base.supply = 5000;
  PlaceGroundUnit(900, 40, 40, 1);
  SetUnitElements(900, 0, RIFLES, 40);

  RunSupplyPhase();

  const Location& unit = gLocations[900];
  EXPECT_EQ(unit.suppliesRequired, 40);
  EXPECT_EQ(unit.hexBase, 300);
  EXPECT_EQ(base.suppliesRequired, 40);
  EXPECT_EQ(unit.supply, 50);  // its shortfall plus 10, whole within the hex
  EXPECT_EQ(base.supply, 5000 - 50);
}

}  // namespace
