/*
 * Checks how PT boats and barges are raised, merged, withdrawn and sent out with supplies. Craft
 * with base 0 form a pool; a planning call moves them into a task force at a base, or puts them
 * back at base 0. The fixture extends NavalTest with a forward port, a source base 3 hexes away
 * and a home base, and several tests then move one figure across a limit. Results are read from
 * the ship and location tables, which the calls change directly, and from recorded notices.
 */
#include <gtest/gtest.h>

#include "ai/operations/pt_boats_and_barges.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

constexpr int16_t HQ = 10;
constexpr int16_t PORT = 300;     // at (40, 40)
constexpr int16_t SOURCE = 301;   // at (43, 40)
constexpr int16_t HOME = 302;
constexpr int16_t PT_BOAT = 20;
constexpr int16_t LCM = 21;

class PtBoatsAndBargesTest : public NavalTest {
 protected:
  void SetUp() override {
    // The base fixture goes first; the globals, classes and bases below are laid over the world it
    // prepares.
    NavalTest::SetUp();
    gComputerSide = 0;
    gActiveAiModule = 0;
    DefineShipClass(PT_BOAT, SHIP_PT, 30, 40);
    DefineShipClass(LCM, SHIP_LCM, 6, 8);
    PlaceHeadquarters(HQ, 40, 40, 0, 1, 5);
    Location& port = PlaceBase(PORT, 40, 40, 0);
    // A headquarters other than HQ, so that a test can tell which of the two a new force takes.
    port.hq = 101;
    port.fuel = 100;
    // One above the 11000 that the first test finds too little, so the port starts out just fit.
    port.supply = 11001;
    PlaceBase(SOURCE, 43, 40, 0);
    PlaceBase(HOME, 20, 20, 0);
    gLocations[HQ].hqBase = PORT;
    gCampaignState.homeBase[0][0] = HOME;
  }

  // The first task force of side 0 holding a ship of the class, 0 when none.
  static int16_t ForceHolding(int16_t classId) {
    for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
      if (gShips[ship].classId == classId && gShips[ship].taskForceId >= FIRST_TF_ID) return gShips[ship].taskForceId;
    }
    return 0;
  }

  // Forms the force in PORT's own hex, (40, 40), since the merge test needs several PT forces in
  // one hex.
  static int16_t PtForce(int16_t firstShip, int count) {
    const int16_t tf = SeaTaskForce(0, 40, 40, PT_BOAT, firstShip, count);
    gLocations[tf].missionKind = TF_KIND_PT_BOAT;
    return tf;
  }
};

TEST_F(PtBoatsAndBargesTest, OnlyAFitForwardPortRaisesPtBoatsFromThePool) {
  struct Case {
    const char* what;
    int32_t supply;
    int16_t port;
    bool raised;
  };
  // Each refused case misses by one: 11000 supplies against 11001, and a port of 2 against 3.
  const Case cases[] = {
      {"well stocked port", 11001, 3, true},
      {"exactly 11000 supplies", 11000, 3, false},
      {"a port of 2", 11001, 2, false},
  };
  for (const Case& c : cases) {
    SetUp();
    AddShip(1, PT_BOAT, 0);
    gLocations[PORT].supply = c.supply;
    gLocations[PORT].port = c.port;

    ActivatePtBoats(HQ, PORT);

    const int16_t tf = ForceHolding(PT_BOAT);
    ASSERT_EQ(tf != 0, c.raised) << c.what;
    // A refused case has no force, and 0 must not serve as the index in the checks below.
    if (tf == 0) continue;
    // This is the port's headquarters, not the HQ that gave the order.
    EXPECT_EQ(gLocations[tf].hq, 101) << c.what;
    EXPECT_EQ(gLocations[tf].homeBase, PORT) << c.what;
    EXPECT_EQ(gLocations[tf].destination, PORT) << c.what;
    EXPECT_EQ(gLocations[tf].retirement, 1) << c.what;
  }
}

TEST_F(PtBoatsAndBargesTest, SevenBoatsAtOrBoundForThePortRaiseNoMore) {
  for (int16_t ship = 1; ship <= 4; ++ship) AddShip(ship, PT_BOAT, PORT);
  // These three boats lie at (50, 50) and count because they are bound for PORT: 4 + 3 = 7.
  const int16_t bound = SeaTaskForce(0, 50, 50, PT_BOAT, 5, 3);
  gLocations[bound].missionKind = TF_KIND_PT_BOAT;
  gLocations[bound].destination = PORT;
  AddShip(9, PT_BOAT, 0);

  EXPECT_EQ(CountPtBoatsAt(PORT), 7);
  // The port's own field holds just the four boats in harbour, so it cannot stand in for the
  // returned total.
  EXPECT_EQ(gLocations[PORT].ptBoatCount, 4);
  ActivatePtBoats(HQ, PORT);

  EXPECT_EQ(gShips[9].taskForceId, 0) << "no boat comes from the pool";
}

TEST_F(PtBoatsAndBargesTest, ABoatWithdrawnFromARearPortComesBackRepairedAfterItsDamageAndAWeek) {
  Location& port = gLocations[PORT];
  port.rearDepth = 20;  // above airfield + 9 and not fit
  ShipClass& shipClass = gShipClasses[PT_BOAT];
  shipClass.mounts[0] = 4;
  Ship& boat = AddShip(1, PT_BOAT, PORT);
  boat.damage = 20;
  boat.fires = 3;
  boat.flooding = 5;
  boat.otherDamage = 4;
  // One gun in service and three damaged make up the mount of 4 set on the class above; the
  // withdrawal has to restore the count and clear the damage.
  boat.deviceCounts[0] = 1;
  boat.slotDamaged[0] = 3;
  boat.slotTurrets[0] = 2;

  ActivatePtBoats(HQ, PORT);

  EXPECT_EQ(boat.baseId, 0);
  // Damage of 20 plus 7 days gives 27; fires, flooding and otherDamage add nothing to the wait.
  EXPECT_EQ(boat.arrivalTurn, 27);
  EXPECT_EQ(boat.damage, 0);
  EXPECT_EQ(boat.fires, 0);
  EXPECT_EQ(boat.otherDamage, 0);
  EXPECT_EQ(boat.flooding, 5) << "flooding is not repaired";
  EXPECT_EQ(boat.deviceCounts[0], 4) << "guns come back a mount at a time";
  EXPECT_EQ(boat.slotDamaged[0], 0);
}

TEST_F(PtBoatsAndBargesTest, TheNextSmallPtForceInTheHexTakesTheHealthyBoatsOfTheFirst) {
  const int16_t first = PtForce(1, 3);
  const int16_t second = PtForce(4, 2);
  // This damage holds ship 3 back, so two of the three boats move: the second force grows from 2
  // to 4 and the first keeps 1.
  gShips[3].damage = 15;

  MergePtBoatTaskForces(PORT);

  EXPECT_EQ(gShips[1].taskForceId, second);
  EXPECT_EQ(gShips[2].taskForceId, second);
  EXPECT_EQ(gShips[3].taskForceId, first) << "a damaged boat stays";
  EXPECT_EQ(gLocations[second].shipCount, 4);
  EXPECT_EQ(gLocations[first].shipCount, 1);
}

TEST_F(PtBoatsAndBargesTest, WithoutASourceBaseNoBargesAreSent) {
  gLocations[PORT].supply = 0;
  // PORT has 0 of the 1000 supplies it needs and a barge waits in the pool, so need and craft are
  // both present and the lack of a source is what stops the run.
  gLocations[PORT].suppliesRequired = 1000;
  gLocations[SOURCE].supply = 20000;
  gLocations[SOURCE].fuel = 99;  // too little fuel to serve as the source
  AddShip(1, LCM, 0);

  OrderBargeSupply(PORT);

  EXPECT_EQ(gShips[1].taskForceId, 0);
  EXPECT_EQ(gLocations[SOURCE].supply, 20000);
}

TEST_F(PtBoatsAndBargesTest, ASourceRaisesAtMostTenBargesAndAnnouncesThemWhenTheComputerPlaysBoth) {
  // At 3 the computer plays both sides and the notice is expected once; at 0 it must stay silent.
  // The force itself has to come out the same.
  for (int16_t computer : {int16_t{0}, int16_t{3}}) {
    SetUp();
    gComputerSide = computer;
    // Two more craft than one call may raise, so the limit and not the pool decides the number.
    for (int16_t ship = 1; ship <= 12; ++ship) AddShip(ship, LCM, 0);
    gLocations[SOURCE].supply = 5000;
    NoticeRecorder notices;

    ActivateBargesAtSource(SOURCE, PORT);

    const int16_t tf = ForceHolding(LCM);
    ASSERT_NE(tf, 0);
    const Location& force = gLocations[tf];
    EXPECT_EQ(force.shipCount, 10);
    // Each barge costs the source 25 supplies, so ten take 250 and leave 4750.
    EXPECT_EQ(gLocations[SOURCE].supply, 5000 - 10 * 25);
    EXPECT_EQ(force.missionKind, TF_KIND_BARGE);
    EXPECT_EQ(force.homeBase, SOURCE);
    EXPECT_EQ(force.convoyStation, PORT);
    EXPECT_EQ(force.destination, PORT);
    EXPECT_EQ(force.carrier, LOAD_ORDER_SUPPLIES);
    EXPECT_EQ(force.autoConvoy, 1);
    int shown = 0;
    // Adds 1 for each matching line, so a notice shown twice fails the test just as a missing one
    // does.
    for (const std::string& line : notices.Notices()) shown += line.find("barges ACTIVATED at") != std::string::npos;
    EXPECT_EQ(shown, computer == 3 ? 1 : 0);
  }
}

TEST_F(PtBoatsAndBargesTest, ASourceShortOfSuppliesRaisesNoBarges) {
  AddShip(1, LCM, 0);
  gLocations[SOURCE].supply = 999;

  ActivateBargesAtSource(SOURCE, PORT);

  EXPECT_EQ(gShips[1].taskForceId, 0);
  // A refused call must not charge the source anything.
  EXPECT_EQ(gLocations[SOURCE].supply, 999);
  EXPECT_EQ(gLocations[7001].type, 0) << "the empty task force is purged";
}

TEST_F(PtBoatsAndBargesTest, BargesAtAStockedBaseCarryToAShortPortAndOthersGoToLoad) {
  struct Case {
    const char* what;
    int32_t sourceSupply;
    int32_t portSupply, portNeed;
    int16_t portSize;
    int16_t home;
    int16_t order;
  };
  // In the first two cases SOURCE has 5000 against a need of 100 and PORT has 0 against 1000, so
  // supplies go to PORT. Port size changes the home base: 3 makes it PORT, 2 leaves it at SOURCE.
  // In the third case the stock lies at PORT, and order 0 sends the barges there without a supply
  // load.
  const Case cases[] = {
      {"a stocked base sends them to the short port", 5000, 0, 1000, 3, PORT, LOAD_ORDER_SUPPLIES},
      {"from a small landing they come back to where they loaded", 5000, 0, 1000, 2, SOURCE, LOAD_ORDER_SUPPLIES},
      {"a bare base sends them to load at a stocked port", 100, 11001, 0, 3, PORT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Location& source = gLocations[SOURCE];
    source.supply = c.sourceSupply;
    source.suppliesRequired = 100;
    Location& port = gLocations[PORT];
    port.supply = c.portSupply;
    port.suppliesRequired = c.portNeed;
    port.port = c.portSize;
    const int16_t tf = SeaTaskForce(0, 43, 40, LCM, 1, 2);

    SendBargeTaskForce(HQ, tf, SOURCE);

    const Location& force = gLocations[tf];
    EXPECT_EQ(force.destination, PORT);
    EXPECT_EQ(force.homeBase, c.home);
    // The disband base follows the home base, so a force from a small landing ends its trip where
    // it loaded.
    EXPECT_EQ(force.disbandBase, c.home);
    EXPECT_EQ(force.carrier, c.order);
    EXPECT_EQ(force.hq, HQ);
    EXPECT_EQ(force.aiAssignment, HQ);
    EXPECT_EQ(force.missionKind, TF_KIND_BARGE);
    EXPECT_EQ(force.retirement, 1);
    // Column 40 is PORT's; the force itself was placed in column 43.
    EXPECT_EQ(force.startX, 40);
  }
}

TEST_F(PtBoatsAndBargesTest, RelocationAnnouncesItselfAndWithdrawsTheHomeBasesBarges) {
  gLocations[HOME].hq = HQ;
  gLocations[HOME].landingCraftCount = 1;
  AddShip(1, LCM, HOME);
  NoticeRecorder notices;

  RelocateBarges(HQ);

  // The notices carry 300, the id of PORT, because that is the base HQ holds in hqBase, while the
  // barge withdrawn belongs to HOME.
  EXPECT_TRUE(notices.Has("event 300 9: RELOCATING BARGES"));
  EXPECT_TRUE(notices.Has("event 300 9: BARGE RELOCATION COMPLETE"));
  // Base 0 together with no task force shows that the barge went back to the pool and did not
  // sail.
  EXPECT_EQ(gShips[1].baseId, 0);
  EXPECT_EQ(ForceHolding(LCM), 0);
}

}  // namespace
