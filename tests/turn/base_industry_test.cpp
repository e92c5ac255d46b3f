/*
 * Checks what bases and the two sides produce in a day and how production can be changed.
 * RunBaseIndustry works through one base's device slots, taking from its stocks or the national
 * pools; ProduceNationalPools does this for the bases in turn and adds the difficulty bonus. Other
 * tests cover the scheduled pools, trimming of surplus aircraft, and expanding, retooling and
 * buying. The tests share the pools in gCampaignState, indexed by device and then side, and
 * compare them with sums worked out by hand.
 */
#include <gtest/gtest.h>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/game_sides.h"
#include "world/location.h"

namespace {

class BaseIndustryTest : public TurnTest {
 protected:
  // Industry is on for both sides and neither is played by the computer; tests that need it
  // otherwise change these after SetUp.
  void SetUp() override {
    TurnTest::SetUp();
    gCampaignState.industryOn[0] = 1;
    gCampaignState.industryOn[1] = 1;
    gComputerSide = AI_PLAYS_NONE;
  }
  // Returns a reference, so the tests both stock a pool and read it through the same call.
  static int32_t& Pool(int device, int side) { return gCampaignState.devicePool[device][side]; }
  static Location& IndustryBase(int16_t id, int16_t side, uint8_t nationality) {
    // The hex column comes from the id, 300 giving 10 and 301 giving 11, which keeps the bases of
    // one test apart.
    Location& base = PlaceBase(id, static_cast<int16_t>(10 + id % 100), 20, side);
    base.nationality = nationality;
    return base;
  }
};

TEST_F(BaseIndustryTest, CentresAddToSmallStocksOnlyExceptAtHome) {
  for (uint8_t nationality : {uint8_t{4}, uint8_t{1}}) {
    SCOPED_TRACE(nationality);
    Location& base = IndustryBase(300, 1, nationality);
    base.supply = 1000;
    SetUnitElements(300, 0, DEVICE_RESOURCE_CENTRE, 10);
    RunBaseIndustry(300);
    // Ten centres add 10 supply to a stock of 1000 only for nationality 1. Their 12 resources come
    // in both cases.
    EXPECT_EQ(base.supply, nationality == 1 ? 1010 : 1000);
    EXPECT_EQ(base.resource, 12);
  }
}

TEST_F(BaseIndustryTest, ManpowerIsPaidFromTheNationalResourcePoolWhenTheBaseIsShort) {
  Location& base = IndustryBase(300, 0, 1);
  base.resource = 30;
  Pool(DEVICE_RESOURCE_CENTRE, 0) = 100;
  SetUnitElements(300, 0, DEVICE_MANPOWER, 4);

  RunBaseIndustry(300);

  EXPECT_EQ(base.resource, 30);
  // Four points need 40 resources a day, and the base asks for twice that. Its own 30 cannot cover
  // the 40, so it keeps them and the national pool pays the whole sum, going from 100 to 60. Each
  // point gives 5 manpower, 20 in all.
  EXPECT_EQ(base.resourcesRequested, 80);
  EXPECT_EQ(Pool(DEVICE_RESOURCE_CENTRE, 0), 60);
  EXPECT_EQ(gCampaignState.poolSpent[DEVICE_RESOURCE_CENTRE][0], 40);
  EXPECT_EQ(Pool(DEVICE_MANPOWER, 0), 20);
}

TEST_F(BaseIndustryTest, AircraftFactoriesBuildOnlyTheirSidesTypes) {
  PlaceAircraftType(60, {.name = "Zero"});
  PlaceAircraftType(76, {.name = "Wildcat"});
  IndustryBase(300, 1, 4);
  // A factory slot holds 1000 plus the aircraft type, so 1060 builds type 60 and 1076 builds type
  // 76.
  SetUnitElements(300, 0, 1060, 30);
  SetUnitElements(300, 1, 1076, 30);
  IndustryBase(301, 0, 1);
  SetUnitElements(301, 0, 1076, 30);

  RunBaseIndustry(300);
  RunBaseIndustry(301);

  EXPECT_EQ(gCampaignState.aircraftPool[60][1], 0);
  EXPECT_EQ(gCampaignState.aircraftPool[60][0], 0);
  // The exact output is left open. What matters is that only the side 1 factory for type 76
  // delivers: the same slot at base 301, on side 0, adds nothing to either side.
  EXPECT_GE(gCampaignState.aircraftPool[76][1], 1);
  EXPECT_EQ(gCampaignState.aircraftPool[76][0], 0);
}

TEST_F(BaseIndustryTest, ResearchBringsAJapaneseTypeForwardAcrossTheYear) {
  PlaceAircraftType(10, {.name = "Frank"});
  gAircraftTypes[10].availableMonth = 1;
  gAircraftTypes[10].availableYear = 44;
  gAircraftTypes[10].researchProgress = 99;
  IndustryBase(300, 0, 1);
  SetUnitElements(300, 0, 1010, 30);

  RunBaseIndustry(300);

  // Progress starts at 99, so one day's work is enough to pass the mark. January 1944 goes back
  // one month to December 1943, which must lower the year as well, and the progress starts again
  // near 0.
  EXPECT_EQ(gAircraftTypes[10].availableMonth, 12);
  EXPECT_EQ(gAircraftTypes[10].availableYear, 43);
  EXPECT_LT(gAircraftTypes[10].researchProgress, 3);
  EXPECT_EQ(gCampaignState.aircraftPool[10][0], 0);
}

TEST_F(BaseIndustryTest, BasesTakeTurnsAtTheSharedHeavyIndustryPool) {
  // Only one shipyard's worth of heavy industry: whoever runs first gets it.
  for (int16_t turn : {int16_t{1}, int16_t{2}}) {
    SCOPED_TRACE(turn);
    gCampaignState.turn = turn;
    // The pools are set again on each pass, so that only the turn number can change who is served
    // first.
    Pool(DEVICE_NAVAL_SHIPYARD, 0) = 0;
    Pool(DEVICE_MERCHANT_SHIPYARD, 0) = 0;
    // Ten yard points use 30 heavy industry, 3 each. On turn 1 base 217 comes first and on turn 2
    // base 899; the later one finds the pool empty.
    Pool(DEVICE_HEAVY_INDUSTRY, 0) = 30;
    IndustryBase(217, 0, 1);
    SetUnitElements(217, 0, DEVICE_NAVAL_SHIPYARD, 10);
    IndustryBase(899, 0, 1);
    SetUnitElements(899, 0, DEVICE_MERCHANT_SHIPYARD, 10);
    // A ground unit with a shipyard slot is no base and must have no place in the order, or it
    // could use up the heavy industry first.
    PlaceGroundUnit(900, 20, 20, 0);
    SetUnitElements(900, 0, DEVICE_MERCHANT_SHIPYARD, 10);

    ProduceNationalPools();

    EXPECT_EQ(Pool(DEVICE_NAVAL_SHIPYARD, 0), turn == 1 ? 10 : 0);
    EXPECT_EQ(Pool(DEVICE_MERCHANT_SHIPYARD, 0), turn == 1 ? 0 : 10);
  }
}

TEST_F(BaseIndustryTest, SurplusJapaneseAirframesBecomeResourcesAtTheHomeDepot) {
  PlaceBase(344, 50, 50, 0);
  PlaceAircraftType(4, {.name = "Claude", .upgrade = 5});
  PlaceAircraftType(5, {.name = "Zero"});
  gAircraftTypes[5].enginesPerPlane() = 2;
  // No group flies type 5. The only group flies type 4, whose upgrade it is.
  PlaceAirGroup(1, {.side = 0, .aircraftType = 4, .maxPlanesOverride = 12});
  gCampaignState.aircraftPool[5][0] = 500;

  TrimAircraftPools();

  EXPECT_EQ(gCampaignState.aircraftPool[5][0], 120);
  // Trimming from 500 to 120 takes away 380 airframes, and each becomes 2 resources, as many as
  // its engines: 760 in all.
  EXPECT_EQ(gLocations[344].resource, 380 * 2);
}

TEST_F(BaseIndustryTest, SchedulesTopUpEachSidesPoolsUpToTheirMarks) {
  // A rate of 30 makes every draw worth exactly one unit.
  for (int16_t d : {131, 137, 250}) DefineDevice(d, 19, 1).productionRate = 30;
  PlaceAircraftType(10, {.name = "Zero"});
  PlaceAircraftType(80, {.name = "Corsair"});
  PlaceAircraftType(11, {.name = "Later"});
  for (int16_t t : {10, 80, 11}) gAircraftTypes[t].productionRate = 30;
  gAircraftTypes[11].availableYear = 44;
  // The mark for aircraft is six times the rate plus 50, here 230. A pool that has reached it gets
  // nothing more that day.
  gCampaignState.aircraftPool[80][1] = 6 * 30 + 50;  // at its mark already

  ProduceAircraftPools();
  ProduceDevicePools();

  EXPECT_EQ(gCampaignState.aircraftPool[10][0], 1);
  EXPECT_EQ(gCampaignState.aircraftPool[10][1], 0);
  EXPECT_EQ(gCampaignState.aircraftPool[80][1], 230);
  EXPECT_EQ(gCampaignState.aircraftPool[11][0], 0);  // not in service yet
  // Scheduled devices are filled to their mark at once, each for its own side.
  EXPECT_EQ(Pool(131, 0), 6 * 30 + 500);
  EXPECT_EQ(Pool(131, 1), 0);
  EXPECT_EQ(Pool(137, 1), 6 * 30 + 500);
  EXPECT_EQ(Pool(137, 0), 0);
  // Support devices come every day to the Allies, to Japan only without industry.
  EXPECT_EQ(Pool(250, 1), 1);
  EXPECT_EQ(Pool(250, 0), 0);
  // With its industry off, side 0 also gets the support device on the second run, so its pool goes
  // from 0 to 1 while side 1 goes from 1 to 2.
  gCampaignState.industryOn[0] = 0;
  ProduceDevicePools();
  EXPECT_EQ(Pool(250, 1), 2);
  EXPECT_EQ(Pool(250, 0), 1);
}

TEST_F(BaseIndustryTest, HeavyIndustryNeedsBothResourcesAndOil) {
  struct Case {
    // Ten points need 10 resources and 10 oil. With 9 oil nothing is made, not nine points' worth,
    // and no resources are used.
    const char* what;
    int32_t resource, oil;
    bool made;
  } cases[] = {
      {"both in stock", 10, 10, true},
      {"short of oil", 10, 9, false},
  };
  for (const Case& c : cases) {
    // Builds the world anew for each row; otherwise the stocks and pools of the first row would
    // add to the second.
    SetUp();
    Location& base = IndustryBase(300, 0, 4);
    base.resource = c.resource;
    base.oil = c.oil;
    SetUnitElements(300, 0, DEVICE_HEAVY_INDUSTRY, 10);
    RunBaseIndustry(300);
    // The base asks for twice its daily need of 10, whether or not it could work that day.
    EXPECT_EQ(base.oilRequested, 20) << c.what;
    EXPECT_EQ(base.resourcesRequested, 20) << c.what;
    EXPECT_EQ(Pool(DEVICE_HEAVY_INDUSTRY, 0), c.made ? 10 : 0) << c.what;
    EXPECT_EQ(base.supply, c.made ? 10 : 0) << c.what;
    EXPECT_EQ(base.fuel, c.made ? 10 : 0) << c.what;  // the base has a port
    EXPECT_EQ(base.resource, c.made ? 0 : c.resource) << c.what;
  }
}

TEST_F(BaseIndustryTest, HarderLevelsGiveTheComputersJapanADailyBonus) {
  struct Case {
    uint8_t difficulty;
    int16_t computer;
    // The expected factor is the difficulty less one, and it applies only when the computer plays
    // Japan alone. With the computer on both sides it is 0 even at level 3.
    int32_t bonus;  // c
  } cases[] = {
      {1, AI_PLAYS_JAPANESE, 0},
      {2, AI_PLAYS_JAPANESE, 1},
      {3, AI_PLAYS_JAPANESE, 2},
      {3, AI_PLAYS_BOTH, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gDifficulty = c.difficulty;
    gComputerSide = c.computer;
    ProduceNationalPools();
    EXPECT_EQ(Pool(DEVICE_MANPOWER, 0), 2000 * c.bonus) << int{c.difficulty} << "/" << c.computer;
    // The bonus goes to fixed location rows, 344, 356 and 764. At level 3 the factor 2 makes 4000
    // manpower, 1000 supply, 1000 oil and 400 supply.
    EXPECT_EQ(gLocations[344].supply, 500 * c.bonus) << int{c.difficulty} << "/" << c.computer;
    EXPECT_EQ(gLocations[356].oil, 500 * c.bonus) << int{c.difficulty} << "/" << c.computer;
    EXPECT_EQ(gLocations[764].supply, 200 * c.bonus) << int{c.difficulty} << "/" << c.computer;
  }
}

TEST_F(BaseIndustryTest, WithoutIndustryABaseOnlyFillsItsRepairYards) {
  gCampaignState.industryOn[0] = 0;
  Location& base = IndustryBase(300, 0, 4);
  SetUnitElements(300, 0, DEVICE_REPAIR_YARD, 5);
  SetUnitElements(300, 1, DEVICE_REPAIR_YARD, 0);  // an empty yard adds nothing
  SetUnitElements(300, 2, DEVICE_RESOURCE_CENTRE, 10);
  base.shipRepairPoints = 3;
  RunBaseIndustry(300);
  // Five yards give 4 points each, added to the 3 already there: 3 + 5 * 4 = 23. The resource
  // centre in slot 2 gives nothing while industry is off.
  EXPECT_EQ(base.shipRepairPoints, 23);
  EXPECT_EQ(base.supply, 0);
  EXPECT_EQ(base.resource, 0);
}

TEST_F(BaseIndustryTest, ExpandingASlotCostsTenPointsOfIndustryAndManpowerPerPoint) {
  Location& base = IndustryBase(300, 0, 1);
  // The last two arguments are the working and the disabled points. The cost is reckoned on both
  // together, 6 + 4 = 10.
  SetUnitElements(300, 0, 30, 6, 4);
  SetUnitElements(300, 1, DEVICE_MANPOWER, 6, 4);
  SetUnitElements(300, 2, 31, 90, 30);
  base.supply = 1000;
  Pool(DEVICE_HEAVY_INDUSTRY, 0) = 100;
  Pool(DEVICE_MANPOWER, 0) = 100;

  EXPECT_TRUE(CanRunProductionSlot(300, 0));
  EXPECT_FALSE(CanRunProductionSlot(300, 1));  // the centres are never expanded
  // Ten points at 10 each need 100 manpower, so one less is enough to refuse.
  Pool(DEVICE_MANPOWER, 0) = 99;
  EXPECT_FALSE(CanRunProductionSlot(300, 0));
  Pool(DEVICE_MANPOWER, 0) = 100;
  // Side 1 is refused with everything else unchanged: only side 0 expands its slots.
  base.side = 1;
  EXPECT_FALSE(CanRunProductionSlot(300, 0));
  base.side = 0;

  RunProductionSlot(300, 0);
  EXPECT_EQ(base.deviceCounts[0], 6);
  // The slot grows by its own size of 10, and the new points start as disabled ones: 4 + 10 = 14.
  // The 6 working points stay as they are. Supply pays 100 for each new point.
  EXPECT_EQ(base.disabledCounts[0], 14);
  EXPECT_EQ(Pool(DEVICE_HEAVY_INDUSTRY, 0), 0);
  EXPECT_EQ(Pool(DEVICE_MANPOWER, 0), 0);
  EXPECT_EQ(gCampaignState.poolSpent[DEVICE_HEAVY_INDUSTRY][0], 100);
  EXPECT_EQ(base.supply, 0);
  // RunProductionSlot goes ahead although the pools are at 0, so callers must ask
  // CanRunProductionSlot first. Supply pays 100 * 100 and falls to -10000.
  RunProductionSlot(300, 2);  // 120 points grow by at most 100
  EXPECT_EQ(base.disabledCounts[2], 130);
  EXPECT_EQ(base.supply, -10000);
}

TEST_F(BaseIndustryTest, ProductionSlotsChangeOnlyWithinTheirKind) {
  PlaceBase(300, 20, 20, 0);
  struct Case {
    int16_t from;
    int16_t to;
    bool allowed;
  };
  // Closeness of numbers does not make a kind: 525 may become 526 but not 522, while 522 may
  // become 523. Slots 518 and 524 do not change to 30, and 30 does not change to 520.
  for (const Case& c : {Case{1010, 1020, true}, Case{1010, 30, false}, Case{30, 1010, false},
                        Case{240, 241, true}, Case{240, 30, false}, Case{525, 526, true},
                        Case{525, 522, false}, Case{522, 523, true}, Case{518, 30, false},
                        Case{524, 30, false}, Case{30, 520, false}, Case{30, 31, true}}) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    SetUnitElements(300, 0, c.from, 5);
    EXPECT_EQ(CanChangeProduction(300, 0, c.to), c.allowed);
  }
  EXPECT_FALSE(CanChangeProduction(300, 20, 31));
}

TEST_F(BaseIndustryTest, RetoolingSendsTheWorkingPointsBackToWork) {
  PlaceAircraftType(10, {.name = "Zero"});
  PlaceAircraftType(11, {.name = "Oscar"});
  PlaceBase(300, 20, 20, 0);
  SetUnitElements(300, 0, 1010, 10, 4);
  SetUnitElements(300, 1, 30, 10, 4);

  SetProductionItem(300, 0, 1011);
  SetProductionItem(300, 1, 31);

  const Location& base = gLocations[300];
  EXPECT_EQ(base.devices[0], 1011);
  EXPECT_EQ(base.deviceCounts[0], 0);
  // All 14 points, working and disabled, go back to the disabled count. An aircraft line keeps 70
  // percent, 14 * 70 / 100 = 9 rounded down, while the change from 30 to 31 in slot 1 keeps the
  // full 14.
  EXPECT_EQ(base.disabledCounts[0], 14 * 70 / 100);
  EXPECT_EQ(base.deviceCounts[1], 0);
  EXPECT_EQ(base.disabledCounts[1], 14);

  // A far sturdier design keeps none of the line, never fewer than none.
  PlaceAircraftType(12, {.name = "Shiden"});
  // The reference to the base stays live, so the check after this second change reads the new
  // count through it.
  gAircraftTypes[12].durability = 250;
  SetProductionItem(300, 0, 1012);
  EXPECT_EQ(base.disabledCounts[0], 0);
}

TEST_F(BaseIndustryTest, BuyingDevicesPaysFromTheJapanesePoolsOnly) {
  DefineDevice(40, 23, 3);  // squad, cost 3
  Pool(DEVICE_MANPOWER, 0) = 100;
  Pool(DEVICE_ARMAMENT, 0) = 10;
  Pool(DEVICE_MANPOWER, 1) = 100;
  Pool(DEVICE_ARMAMENT, 1) = 10;

  // Ten units at cost 3 take 30 manpower and 10 armament, which uses up the armament pool.
  BuyDeviceUnits(40, 10, 0);
  // Side 1 has the same stocks and could pay, yet the call must leave its pools as they were.
  BuyDeviceUnits(40, 10, 1);
  BuyDeviceUnits(40, 11, 0);  // one armament short

  EXPECT_EQ(Pool(40, 0), 10);
  EXPECT_EQ(Pool(DEVICE_MANPOWER, 0), 70);
  EXPECT_EQ(Pool(DEVICE_ARMAMENT, 0), 0);
  EXPECT_EQ(gCampaignState.poolSpent[DEVICE_MANPOWER][0], 30);
  EXPECT_EQ(Pool(40, 1), 0);
  EXPECT_EQ(Pool(DEVICE_MANPOWER, 1), 100);
}

}  // namespace
