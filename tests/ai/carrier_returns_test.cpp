/*
 * Tests the yearly-turn-independent choices a headquarters makes for its carrier task forces: keep
 * sailing, turn back, or go and refuel. Each test places forces on the row y = 40, so distances
 * are differences in x, then runs ReturnCarriersToBase or one of the sums and choices behind it.
 * The outcome is read from the force's own record. Turning back and refuelling can both end with
 * the home port as destination, so the 999 marker in replenishTarget is what tells them apart.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ai/operations/carrier_cover.h"
#include "ai/operations/carrier_returns.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/task_force_missions.h"

namespace {

constexpr int16_t HQ = 10;
constexpr int16_t HOME = 300;     // at (40, 40)
constexpr int16_t TARGET = 301;   // at (60, 40)

// A Japanese headquarters whose carrier task forces sail between its home port and a
// target on open sea.
class CarrierReturnsTest : public NavalTest {
 protected:
  // The table test also calls this directly, so that each of its cases starts from the same world.
  void SetUp() override {
    NavalTest::SetUp();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    PlaceHeadquarters(HQ, 40, 40, 0, 1, 5);
    Location& home = PlaceBase(HOME, 40, 40, 0, 5);
    home.fuel = 50000;
    home.supply = 50000;
    PlaceBase(TARGET, 60, 40, 1);
    gLocations[HQ].hqBase = HOME;
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  // A carrier task force at sea with the planes and fighters aboard, fuelled for far
  // more than the trip.
  static int16_t Carrier(int16_t side, int x, int16_t firstShip, int16_t planes, int16_t fighters) {
    const int16_t tf = SeaTaskForce(side, static_cast<int16_t>(x), 40, CARRIER, firstShip, 1);
    Location& force = gLocations[tf];
    force.mission = TF_MISSION_AIR_COMBAT;
    force.missionKind = 1;
    // Nonzero so that the force counts as having sailed; with 0 the return order leaves it alone.
    force.stepsMoved = 3;
    force.homeBase = HOME;
    force.destination = TARGET;
    force.target = TARGET;
    force.tfEndurance = 100000;
    force.planeCount = planes;
    // The fighters are part of planeCount, not an addition to it: a case may have 49 planes of
    // which 49 are fighters.
    force.planesByKind[0] = fighters;
    return tf;
  }
  static bool TurnedBack(int16_t tf) {
    const Location& force = gLocations[tf];
    return force.replenishTarget == 999 && force.destination == HOME && force.disbandBase == HOME;
  }
};

// The weak group stays the same for both calls, so the turn number alone changes the result:
// nothing happens on turn 2, and on turn 3 it goes home.
TEST_F(CarrierReturnsTest, NoCarrierTurnsBackBeforeTheThirdTurn) {
  const int16_t weak = Carrier(0, 50, 1, 10, 0);
  gCampaignState.turn = 2;
  NoticeRecorder notices;
  ReturnCarriersToBase(HQ);
  EXPECT_FALSE(TurnedBack(weak));
  EXPECT_EQ(gLocations[weak].destination, TARGET);
  EXPECT_TRUE(notices.Notices().empty());

  gCampaignState.turn = 3;
  ReturnCarriersToBase(HQ);
  EXPECT_TRUE(TurnedBack(weak));
  EXPECT_TRUE(notices.Has("event 300 9: CARRIERS RETURN TO BASE"));
  EXPECT_TRUE(notices.Has("carrier TF " + std::to_string(weak % 7000) + " RETURNING to"));
  EXPECT_EQ(gLocations[weak].hasOrderedDestination, 0);
}

TEST_F(CarrierReturnsTest, TheGroupsStrengthAgainstTheDrawsDecidesTheReturn) {
  struct Case {
    const char* what;
    int16_t planes;
    int16_t fighters;
    std::initializer_list<int32_t> draws;  // RollRandom (25), then RollRandom (10)
    bool back;
  };
  // The rows fit a bar of 50 plus the first draw: 49 is under 50, 75 is over 74, and 60 is under
  // 70. The second and third rows differ only in fighters, so 30 against 25 decides between them.
  const Case cases[] = {
      {"49 planes lose to the lowest draw", 49, 49, {0}, true},
      {"75 planes beat the highest draw; fighters enough", 75, 30, {24, 9}, false},
      {"75 planes, but too few fighters", 75, 25, {24, 9}, true},
      {"60 planes lose to a high draw", 60, 60, {20}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t tf = Carrier(0, 50, 1, c.planes, c.fighters);
    ScriptDiceDraws(c.draws);
    ReturnCarriersToBase(HQ);
    EXPECT_EQ(TurnedBack(tf), c.back) << c.what;
    ClearScriptedDiceDraws();
  }
}

TEST_F(CarrierReturnsTest, ACarrierThatHasNotSailedIsLeftAloneEvenOutOfFuel) {
  const int16_t tf = Carrier(0, 50, 1, 10, 0);
  // Both conditions are set together to show that not having sailed outweighs an empty tank: no
  // refuelling port is picked.
  gLocations[tf].stepsMoved = 0;
  gLocations[tf].tfEndurance = 0;
  ReturnCarriersToBase(HQ);
  EXPECT_FALSE(TurnedBack(tf));
  EXPECT_EQ(gLocations[tf].refuelAt, 0);
  EXPECT_EQ(gLocations[tf].homeBase, HOME);
}

TEST_F(CarrierReturnsTest, ACarrierShortOfAirStoresIsSentToRefuelInsteadOfFighting) {
  const int16_t tf = Carrier(0, 50, 1, 100, 50);
  // With a capacity of 40, a load of 10 counts as short and a load of 40 does not. The device and
  // its ammunition must share slot 19.
  gShipClasses[CARRIER].capacity = 40;
  gShips[1].devices[19] = DEVICE_AVIATION_ORDNANCE;
  gShips[1].ammoLarge[19] = 10;
  ASSERT_TRUE(TaskForceNeedsAirStores(tf));

  ReturnCarriersToBase(HQ);

  const Location& force = gLocations[tf];
  EXPECT_EQ(force.needsFuel, 1);
  EXPECT_EQ(force.refuelAt, HOME);
  EXPECT_EQ(force.destination, HOME);
  EXPECT_NE(force.replenishTarget, 999) << "sent to refuel, not turned back";

  gShips[1].ammoLarge[19] = 40;
  EXPECT_FALSE(TaskForceNeedsAirStores(tf));
}

TEST_F(CarrierReturnsTest, StrengthSumsReachTwentyFiveHexesFromATaskForceAndFiftyFromAHeadquarters) {
  // From the task force the friendly sum is 30 + 20 = 50, since the 7 planes at exactly 25 hexes
  // fall outside. Fighters have no such limit: 12 + 8 + 3 = 23.
  const int16_t own = Carrier(0, 40, 1, 30, 12);
  const int16_t follower = Carrier(0, 64, 2, 20, 8);   // 24 hexes off
  const int16_t farFollower = Carrier(0, 65, 3, 7, 3);  // 25 hexes off
  gLocations[follower].moveGroup = own;
  gLocations[farFollower].moveGroup = own;
  const int16_t enemyNear = Carrier(1, 64, 3001, 40, 0);
  const int16_t enemyRefuelling = Carrier(1, 53, 3002, 50, 0);  // 13 hexes, counted as 26
  const int16_t enemyFar = Carrier(1, 80, 3003, 60, 0);         // 40 hexes
  // Needing fuel doubles the distance, so this force drops out of the 25-hex sum at 26 but stays
  // within the headquarters' 50, where the total is 40 + 50 + 60 = 150.
  gLocations[enemyRefuelling].needsFuel = 1;
  (void)enemyNear;
  (void)enemyFar;

  EXPECT_EQ(SumFriendlyCarrierStrengthNear(own), 50);
  EXPECT_EQ(SumCarrierFightersWith(own), 23) << "fighters count wherever the group is";
  EXPECT_EQ(SumEnemyCarrierStrengthNear(own), 40);

  // The headquarters stands on the same hex as the force and takes its group, so only the longer
  // reach differs: 30 + 20 + 7 = 57.
  gLocations[HQ].moveGroup = own;
  EXPECT_EQ(SumFriendlyCarrierStrengthNear(HQ), 57);
  EXPECT_EQ(SumEnemyCarrierStrengthNear(HQ), 150);

  gLocations[follower].replenishTarget = 999;
  EXPECT_EQ(SumFriendlyCarrierStrengthNear(own), 30) << "a returning carrier is not counted";
}

TEST_F(CarrierReturnsTest, ACarrierOutOfFuelRefuelsAtTheCheapestFuelledPort) {
  const int16_t tf = Carrier(0, 50, 1, 100, 50);
  gLocations[tf].tfEndurance = 0;
  // Low fuel triples the distance, so 2 hexes cost 6 and lose to the full port's 4. The small port
  // is nearest of all, at 1 hex, and must be refused for its size.
  Location& nearLowFuel = PlaceBase(302, 52, 40, 0, 5);   // 2 hexes, fuel x3
  nearLowFuel.fuel = 6000;
  nearLowFuel.supply = 1;
  Location& fartherFull = PlaceBase(303, 46, 40, 0, 5);   // 4 hexes
  fartherFull.fuel = 30000;
  fartherFull.supply = 1;
  Location& smallPort = PlaceBase(304, 50, 41, 0, 2);     // port too small
  smallPort.fuel = 30000;
  smallPort.supply = 1;
  gLocations[tf].orderedDestination = 0;
  gLocations[tf].target = 0;

  EXPECT_EQ(ChooseCarrierRefuelBase(tf), 303);
  EXPECT_EQ(ChooseReplenishBase(tf), 304) << "a cover force's stop takes any port";
  gLocations[tf].homeBase = 0;
  EXPECT_EQ(ChooseCarrierRefuelBase(tf), 0) << "no way home to measure: only its own hex is near";
  gLocations[tf].homeBase = HOME;
  ReturnCarriersToBase(HQ);
  EXPECT_EQ(gLocations[tf].homeBase, 303);
  EXPECT_EQ(gLocations[tf].refuelAt, 303);
}

}  // namespace
