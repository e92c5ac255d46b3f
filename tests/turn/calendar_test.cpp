/*
 * Each test fills the global campaign tables by hand, runs one daily step and compares the tables
 * with figures worked out beforehand. Most go through AdvanceDate, while countdowns, ship repairs
 * and base repairs are tested by calling CountDownDailyTimers or RepairBaseElementsDaily directly.
 * Where chance decides, a test either sweeps seeds and checks a range, or queues scripted draws,
 * which must match the number and order of draws the step makes. Since state is global, loops that
 * run several days restore the fields they check before each pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/calendar.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

using CalendarTest = TurnTest;

void SetDate(int16_t month, int16_t day, int16_t year) {
  gCampaignState.month = month;
  gCampaignState.day = day;
  gCampaignState.year = year;
}

TEST_F(CalendarTest, DateRollsOverMonthsAndYearsWithoutLeapYears) {
  struct Case {
    int16_t month, day, year;
    int16_t nextMonth, nextDay, nextYear;
  };
  // Years have two digits. 44 would be a leap year, yet 28 February 44 goes to 1 March just as in
  // 42.
  const Case cases[] = {
      {2, 28, 44, 3, 1, 44},   {2, 28, 42, 3, 1, 42}, {12, 31, 43, 1, 1, 44},
      {4, 30, 42, 5, 1, 42},   {1, 30, 42, 1, 31, 42}, {12, 7, 41, 12, 8, 41},
  };
  for (const Case& c : cases) {
    SetDate(c.month, c.day, c.year);
    // Turn and hour are set again for each case because AdvanceDate changes both. Hour starts at
    // 12 so that its return to 0 can be seen.
    gCampaignState.turn = 10;
    gCampaignState.hour = 12;
    AdvanceDate();
    EXPECT_EQ(gCampaignState.month, c.nextMonth) << c.month << "/" << c.day;
    EXPECT_EQ(gCampaignState.day, c.nextDay) << c.month << "/" << c.day;
    EXPECT_EQ(gCampaignState.year, c.nextYear) << c.month << "/" << c.day;
    EXPECT_EQ(gCampaignState.turn, 11);
    EXPECT_EQ(gCampaignState.hour, 0);
  }
}

TEST_F(CalendarTest, CountdownsRunBelow3400AndStopAtTheirEnds) {
  // 3399 is the highest value here that still counts down. 3400 and NO_ARRIVAL must stay as they
  // are, so a large arrival turn works as a marker and not as a number of days.
  gLocations[900].arrivalTurn = 3399;
  gLocations[901].arrivalTurn = 3400;
  gLocations[902].arrivalTurn = NO_ARRIVAL;
  gLocations[903].arrivalTurn = 1;
  // This counter does not drop by one: 9 becomes 4, the whole part of its half.
  gLocations[904].recentAttacks = 9;
  gLocations[905].supplyOrderDelay = 2;
  gAirGroups[5].arrivalTurn = 12;
  gAirGroups[5].replacementDelay = 1;
  gLeaders[7].arrivalTurn = 3;
  // Pilots stop at 1, where a location goes on from 1 to 0. Pilot 3 goes from 2 to 1, pilot 4
  // stays at 1, and 5000 is too high to count.
  gPilot[3].availableTurn = 2;
  gPilot[4].availableTurn = 1;
  gPilot[5].availableTurn = 5000;
  gPilot[6].wound = 4;

  CountDownDailyTimers();

  EXPECT_EQ(gLocations[900].arrivalTurn, 3398);
  EXPECT_EQ(gLocations[901].arrivalTurn, 3400);
  EXPECT_EQ(gLocations[902].arrivalTurn, NO_ARRIVAL);
  EXPECT_EQ(gLocations[903].arrivalTurn, 0);
  EXPECT_EQ(gLocations[904].recentAttacks, 4);
  EXPECT_EQ(gLocations[905].supplyOrderDelay, 1);
  EXPECT_EQ(gAirGroups[5].arrivalTurn, 11);
  EXPECT_EQ(gAirGroups[5].replacementDelay, 0);
  EXPECT_EQ(gLeaders[7].arrivalTurn, 2);
  EXPECT_EQ(gPilot[3].availableTurn, 1);
  EXPECT_EQ(gPilot[4].availableTurn, 1);
  EXPECT_EQ(gPilot[5].availableTurn, 5000);
  EXPECT_EQ(gPilot[6].wound, 3);
}

class ShipRepairTest : public CalendarTest {
 protected:
  // A durability of 10 puts the limit for paid repairs at 10 x 10 = 100 days and the normal daily
  // price at 10 points. Base 342 on side 0 is the home base these repairs depend on, and the yard
  // starts with 100 points.
  void SetUp() override {
    CalendarTest::SetUp();
    DefineShipClass(20, SHIP_DD, 30, 35);
    gShipClasses[20].durability = 10;
    PlaceBase(342, 20, 20, 0);
    gCampaignState.industryOn[0] = 1;
    gCampaignState.navalShipyard[0] = 100;
  }
  // Returns a reference into gShips, so a test can read the new arrival turn from the same
  // variable after the countdown.
  Ship& ReturningShip(int16_t id, int32_t arrival, uint8_t rate) {
    Ship& ship = gShips[id];
    ship.classId = 20;
    ship.nationality = 2;
    ship.arrivalTurn = arrival;
    ship.repairRate = rate;
    return ship;
  }
};

TEST_F(ShipRepairTest, ShipyardPaysForRepairsNearTheirEnd) {
  Ship& far = ReturningShip(10, 150, 1);  // beyond 10 x durability: normal rate is free
  Ship& near = ReturningShip(11, 50, 1);  // within: normal rate costs the durability
  Ship& fast = ReturningShip(12, 50, 2);  // accelerated: three times
  CountDownDailyTimers();
  EXPECT_EQ(far.arrivalTurn, 149);
  EXPECT_EQ(near.arrivalTurn, 49);
  EXPECT_EQ(fast.arrivalTurn, 48);
  // The far ship adds nothing to the bill, the near one pays 10 and the fast one 3 x 10, which
  // leaves 60. The fast ship gains two days for its 30 points.
  EXPECT_EQ(gCampaignState.navalShipyard[0], 100 - 10 - 30);
}

TEST_F(ShipRepairTest, NoRepairAndNoPaymentWhileTheHomeBaseIsLost) {
  // Handing the base to the other side is the only change from a repair that would run: at rate 2
  // with 50 days left it would otherwise cost 30 points and gain two days.
  gLocations[342].side = 1;
  Ship& ship = ReturningShip(10, 50, 2);
  CountDownDailyTimers();
  EXPECT_EQ(ship.arrivalTurn, 50);
  EXPECT_EQ(gCampaignState.navalShipyard[0], 100);
}

TEST_F(ShipRepairTest, AnEmptyPoolHoldsTheRepairAndAlliedShipsRepairFree) {
  // The price is 10, so 5 points buy nothing. The ship keeps its 50 days and the 5 points stay in
  // the pool, with no part payment.
  gCampaignState.navalShipyard[0] = 5;
  Ship& ship = ReturningShip(10, 50, 1);
  PlaceBase(852, 60, 60, 1);
  Ship& allied = ReturningShip(3010, 50, 2);
  allied.nationality = 4;
  // Rate 2 takes 47 to 45 while the pool stays at 5, so neither the price nor the empty pool
  // touches this ship.
  allied.arrivalTurn = 47;
  CountDownDailyTimers();
  EXPECT_EQ(ship.arrivalTurn, 50);
  EXPECT_EQ(allied.arrivalTurn, 45);
  EXPECT_EQ(gCampaignState.navalShipyard[0], 5);
}

TEST_F(CalendarTest, MinefieldsDecayByTheirWaters) {
  PlaceBase(300, 30, 30, 0, 3);
  PlaceBase(301, 40, 40, 1, 3);
  // The index is x * MAP_SIZE + y, here on the diagonal. Fields 1 and 2 lie on hexes without this
  // mark, which is what makes them open water.
  for (int16_t x : {30, 40, 50}) gHexMap[x * MAP_SIZE + x].sideSummary = 1;
  Minefield* fields = gMinefields;
  fields[1] = Minefield{10, 10, 0, 0, 1, 1, {}};     // open water
  fields[2] = Minefield{11, 11, 0, 0, 1, 150, {}};   // open water: halved
  // An enemy port takes 5 %, so 100 becomes 95. For 19 that is less than one whole point, yet one
  // is still lost, so small fields also run out.
  fields[3] = Minefield{40, 40, 0, 0, 1, 100, {}};   // enemy port
  fields[4] = Minefield{40, 40, 0, 0, 1, 19, {}};
  // A coast without a base takes 10 %: 100 becomes 90, and 9 loses the minimum of one.
  fields[5] = Minefield{50, 50, 0, 0, 1, 100, {}};   // coast without a base
  fields[6] = Minefield{50, 50, 0, 0, 1, 9, {}};
  AdvanceDate();
  EXPECT_EQ(fields[1].strength, 0);
  EXPECT_EQ(fields[2].strength, 75);
  EXPECT_EQ(fields[3].strength, 95);
  EXPECT_EQ(fields[4].strength, 18);
  EXPECT_EQ(fields[5].strength, 90);
  EXPECT_EQ(fields[6].strength, 8);
}

TEST_F(CalendarTest, AMinefieldAtItsOwnPortLosesOnePerCentHalfTheTime) {
  PlaceBase(300, 30, 30, 0, 3);
  gHexMap[30 * MAP_SIZE + 30].sideSummary = 1;
  int lost = 0;
  // Odd seeds from 1 to 199 give 100 separate days. The field is laid anew for each, or the losses
  // would add up and the two allowed strengths would no longer hold.
  for (uint32_t seed = 1; seed <= 200; seed += 2) {
    gMinefields[1] = Minefield{30, 30, 0, 0, 1, 150, {}};
    gRandom2.SeedRandom(seed);
    AdvanceDate();
    // 99 % of 150 is 148.5, kept as 148.
    ASSERT_TRUE(gMinefields[1].strength == 150 || gMinefields[1].strength == 148) << gMinefields[1].strength;
    lost += gMinefields[1].strength == 148 ? 1 : 0;
  }
  // About 50 losses are expected in 100 days. The wide band allows for chance but still catches a
  // loss that comes nearly always or hardly at all.
  EXPECT_GT(lost, 25);
  EXPECT_LT(lost, 75);
}

TEST_F(CalendarTest, AWeakMinefieldAtItsOwnPortDrawsAgainOnlyWhenTheFirstDrawFails) {
  PlaceBase(300, 30, 30, 0, 3);
  gHexMap[30 * MAP_SIZE + 30].sideSummary = 1;
  const struct {
    int16_t strength;
    std::vector<int32_t> draws;
    int16_t after;
  } cases[] = {
      {50, {10}, 49},       // first draw below 50: one off, no second draw
      {50, {70, 10}, 49},   // first fails, second takes 1 %
      {50, {70, 70}, 50},   // both fail
      {150, {10}, 148},     // 100 or more: only the 1 % draw
      {150, {70}, 150},
  };
  // The day's earlier steps (the pilot pools) draw first: count their draws.
  for (int i = 0; i < 100; ++i) ScriptDiceDraws({0});
  // A trial day with 100 zeros queued shows how many draws come before the minefield's. The count
  // is reused below, so it holds only while each day makes the same number of earlier draws.
  AdvanceDate();
  const int32_t earlier = 100 - ScriptedDiceDrawsLeft();
  for (const auto& c : cases) {
    gMinefields[1] = Minefield{30, 30, 0, 0, 1, c.strength, {}};
    // Draws left from the trial day or the case before would shift the queue, and the minefield
    // would then read the wrong number.
    ClearScriptedDiceDraws();
    for (int32_t i = 0; i < earlier; ++i) ScriptDiceDraws({0});
    for (int32_t draw : c.draws) ScriptDiceDraws({draw});
    AdvanceDate();
    EXPECT_EQ(gMinefields[1].strength, c.after) << c.strength << " first draw " << c.draws[0];
    // An empty queue shows that the second draw was really taken in the cases that script two.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0) << c.strength << " first draw " << c.draws[0];
  }
}

TEST_F(CalendarTest, BasesAddTheirDailyStocksUpToTheCap) {
  Location& own = PlaceBase(300, 30, 30, 1);
  own.nationality = 4;
  // 999990 + 50 would be 1000040, so the sum is cut to 999999.
  own.supply = 999990;
  own.daySupply = 50;
  own.dayFuel = 7;
  Location& occupied = PlaceBase(301, 31, 31, 1);
  occupied.nationality = 1;  // a side-0 nationality's base held by side 1
  occupied.daySupply = 500;
  // Already above the cap and with no daily oil set: the cap is applied even at a base that gets
  // no daily stocks.
  occupied.oil = 1500000;
  AdvanceDate();
  EXPECT_EQ(own.supply, 999999);
  EXPECT_EQ(own.fuel, 7);
  EXPECT_EQ(occupied.supply, 0);
  EXPECT_EQ(occupied.oil, 999999);
}

TEST_F(CalendarTest, WellSuppliedBasesRepairOneElementPerSlot) {
  Location& rich = PlaceBase(300, 30, 30, 0);
  // Exactly the least supply that allows repairs. Each repaired slot costs 1000, and the second is
  // still repaired with 9000 left, so the limit is tested once per base and not per slot.
  rich.supply = 10000;
  rich.devices[0] = 5;
  rich.disabledCounts[0] = 3;
  rich.devices[1] = 6;
  rich.disabledCounts[1] = 1;
  rich.devices[2] = 7;
  rich.disabledCounts[2] = 1;
  rich.slotHalted[2] = 1;
  Location& poor = PlaceBase(301, 31, 31, 0);
  poor.supply = 9999;
  poor.devices[0] = 5;
  poor.disabledCounts[0] = 3;
  RepairBaseElementsDaily();
  EXPECT_EQ(rich.supply, 8000);
  EXPECT_EQ(rich.disabledCounts[0], 2);
  // The repaired element moves from the disabled count to the working count.
  EXPECT_EQ(rich.deviceCounts[0], 1);
  EXPECT_EQ(rich.disabledCounts[1], 0);
  // The halted slot is neither repaired nor charged.
  EXPECT_EQ(rich.disabledCounts[2], 1);
  EXPECT_EQ(poor.disabledCounts[0], 3);
  EXPECT_EQ(poor.supply, 9999);
}

TEST_F(CalendarTest, AircraftNotYetInServiceAreRepairedOnlyWhenTheirDrawAllows) {
  gCampaignState.year = 43;
  gCampaignState.month = 1;
  PlaceAircraftType(5, {});
  gAircraftTypes[5].availableYear = 44;  // 365 + 2 x 31 days away
  gAircraftTypes[5].availableMonth = 3;
  PlaceAircraftType(6, {});
  gAircraftTypes[6].availableYear = 42;
  gAircraftTypes[6].availableMonth = 6;
  Location& waiting = PlaceBase(300, 30, 30, 0);
  waiting.supply = 20000;
  // Device numbers from 1000 stand for aircraft here: 1005 is type 5 and 1006 is type 6.
  waiting.devices[0] = 1005;
  waiting.deviceCounts[0] = 2;
  waiting.disabledCounts[0] = 1;
  waiting.devices[1] = 1006;  // in service: no draw
  waiting.disabledCounts[1] = 1;
  Location& lucky = PlaceBase(301, 31, 31, 0);
  lucky.supply = 20000;
  lucky.devices[0] = 1005;
  lucky.deviceCounts[0] = 2;
  lucky.disabledCounts[0] = 1;
  // Bases draw in order of their number, so 300 gets the 4 and 301 the 3.
  ScriptDiceDraws({4, 3});  // above 2 + 1 skips the slot; 3 does not
  RepairBaseElementsDaily();
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(waiting.disabledCounts[0], 1);
  EXPECT_EQ(waiting.disabledCounts[1], 0);
  // Only the slot in service was paid for; a slot skipped by its draw costs nothing.
  EXPECT_EQ(waiting.supply, 19000);
  EXPECT_EQ(lucky.disabledCounts[0], 0);
  EXPECT_EQ(lucky.deviceCounts[0], 3);
}

TEST_F(CalendarTest, DailyCountersPoliticalPointsKamikazeAndPilotPools) {
  gCampaignState.politicalPoints[0] = 10;
  gCampaignState.politicalPointsPerDay[0] = 3;
  gCampaignState.politicalPointsPerDay[1] = 5;
  gCampaignState.kamikazeEnabled = 1;
  gCampaignState.kamikazeConversions = 7;
  // A rate of 30 puts one pilot into the pool in a day.
  gCampaignState.pilotReplacementRate[4] = 30;
  gAirGroups[9].distanceLoad = 40;
  AdvanceDate();
  EXPECT_EQ(gCampaignState.politicalPoints[0], 13);
  EXPECT_EQ(gCampaignState.politicalPoints[1], 5);
  EXPECT_EQ(gCampaignState.kamikazeConversions, 7);
  EXPECT_EQ(gCampaignState.pilotPool[4], 1);
  EXPECT_EQ(gAirGroups[9].distanceLoad, 0);
}

TEST_F(CalendarTest, ScheduledHeadquartersChangeOnTheFirstOfItsMonth) {
  // Only side 0 is played by the computer, so the same order given to the side 1 unit must leave
  // its headquarters alone.
  gComputerSide = AI_PLAYS_JAPANESE;
  Location& due = PlaceGroundUnit(900, 20, 20, 0);
  due.hq = 5;
  due.hqChangeMonth() = 2;  // February 1942
  due.hqChangeTo() = 8;
  Location& human = PlaceGroundUnit(901, 21, 21, 1);
  human.hq = 105;
  human.hqChangeMonth() = 2;
  human.hqChangeTo() = 108;
  SetDate(1, 31, 42);
  AdvanceDate();
  EXPECT_EQ(due.hq, 8);
  // Month and target are cleared once used, so the change is not made again.
  EXPECT_EQ(due.hqChangeMonth(), 0);
  EXPECT_EQ(due.hqChangeTo(), 0);
  EXPECT_EQ(human.hq, 105);
}

}  // namespace
