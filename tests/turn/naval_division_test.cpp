/*
 * Checks how one task force becomes two, either because part of a transport force is sent to a
 * landing target or because crippled ships are detached from the rest. The ship chains and
 * gLocations rows are changed in place, so a test finds the new force through the taskForceId of a
 * ship that should have moved. SplitTaskForce works on the force it is given, while
 * DivideCrippledTaskForces takes no argument and picks out the forces itself. The second may also
 * turn the remaining force towards home and mark that in its condition.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "turn/task_force_division.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship_chains.h"

namespace {

// Lists the ships in the order the chain is walked. The split goes by position in the chain, so
// tests index into this list instead of assuming that ship numbers follow chain order.
std::vector<int16_t> ShipsOf(int16_t tf) {
  std::vector<int16_t> ships;
  ForEachShipOf(tf, [&](int16_t ship) { ships.push_back(ship); });
  return ships;
}

class NavalDivisionTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    gComputerSide = AI_PLAYS_BOTH;
    PlaceBase(300, 60, 50, 0);  // the landing target / home
    PlaceBase(301, 80, 50, 0);  // the transport force's destination
  }
};

TEST_F(NavalDivisionTest, SplitSendsEverySecondUnladenShipAndItsCoverToTheTarget) {
  int16_t transports = SeaTaskForce(0, 50, 50, TRANSPORT, 1, 5);
  Location& old = gLocations[transports];
  old.mission = 5;
  old.homeBase = 217;
  old.landingTarget = 300;
  old.destination = 301;
  int16_t cover = SeaTaskForce(0, 50, 50, DESTROYER, 20, 4);
  gLocations[cover].mission = 3;
  // Ties the destroyers to the transports. This link is how the cover is recognised, and after the
  // split the detached half must point to the new transport force instead.
  gLocations[cover].moveGroup = transports;
  // Both chains are copied before the split, because the split relinks them and the old positions
  // could no longer be read.
  std::vector<int16_t> chain = ShipsOf(transports);
  std::vector<int16_t> coverChain = ShipsOf(cover);

  SplitTaskForce(transports);
  int16_t split = gShips[chain[1]].taskForceId;
  ASSERT_NE(split, transports);
  // Positions 1 and 3 of the five leave, and 0, 2 and 4 stay. The moved ships come out in reverse
  // because each is put at the head of the new chain.
  EXPECT_EQ(ShipsOf(split), (std::vector<int16_t>{chain[3], chain[1]}));
  EXPECT_EQ(old.shipCount, 3);
  EXPECT_EQ(gLocations[split].shipCount, 2);
  // The landing target is used up by the split: it becomes the destination of the new force, and
  // the old one carries on towards base 301.
  EXPECT_EQ(old.landingTarget, 0);
  const Location& half = gLocations[split];
  EXPECT_EQ(half.destination, 300);
  EXPECT_EQ(half.orderedDestination, 300);
  EXPECT_EQ(half.destX, 60);
  EXPECT_EQ(half.mission, 5);
  EXPECT_EQ(half.homeBase, 217);
  EXPECT_EQ(half.retirement, 1);

  // The bombardment force covering the transports divides with them.
  int16_t splitCover = gShips[coverChain[1]].taskForceId;
  ASSERT_NE(splitCover, cover);
  EXPECT_EQ(gShips[coverChain[3]].taskForceId, splitCover);
  EXPECT_EQ(gShips[coverChain[0]].taskForceId, cover);
  EXPECT_EQ(gLocations[splitCover].moveGroup, split);
  EXPECT_EQ(gLocations[splitCover].destination, 300);
  EXPECT_EQ(gLocations[splitCover].mission, 3);
}

TEST_F(NavalDivisionTest, SplitTakesTheShipsCarryingTroopsForTheTarget) {
  int16_t tf = SeaTaskForce(0, 50, 50, TRANSPORT, 1, 3);
  gLocations[tf].landingTarget = 300;
  gLocations[tf].destination = 300;
  PlaceGroundUnit(900, 50, 50, 0).landingTarget = 300;
  PlaceGroundUnit(901, 50, 50, 0).landingTarget = 301;
  // Ship 1 carries troops for the target, ship 2 carries troops for another base, and ship 3 is
  // empty. This separates choosing by cargo from choosing every second ship.
  gShips[1].cargoUnit = 900;
  gShips[2].cargoUnit = 901;

  SplitTaskForce(tf);
  int16_t split = gShips[1].taskForceId;
  ASSERT_NE(split, tf);
  EXPECT_EQ(ShipsOf(split), std::vector<int16_t>{1});
  // The unit's own target is cleared once its ship is on the way there, while the unit that stayed
  // behind keeps its target.
  EXPECT_EQ(gLocations[900].landingTarget, 0);
  EXPECT_EQ(gLocations[901].landingTarget, 301);
  EXPECT_EQ(gShips[3].taskForceId, tf) << "the only unladen ship is the first, not the second";
}

class CrippledCarrierTest : public NavalDivisionTest {
 protected:
  int16_t CarrierForce() {
    int16_t tf = SeaTaskForce(0, 50, 50, CARRIER, 1, 2);
    AddShip(3, DESTROYER, tf);
    AddShip(4, DESTROYER, tf);
    Location& row = gLocations[tf];
    // Set by hand so that the count covers the two added destroyers as well as the two carriers.
    row.shipCount = 4;
    row.mission = 1;
    row.homeBase = 300;
    row.destination = 301;
    row.orderedDestination = 301;
    row.tfCondition() = 5;
    return tf;
  }
};

TEST_F(CrippledCarrierTest, ForceThatLosesACarrierTurnsHome) {
  int16_t tf = CarrierForce();
  // Damage and flooding count together: 20 + 10 makes 30, which is crippled. Damage of 20 alone
  // would not be enough, since a carrier at 25 stays with its force in the next test.
  gShips[1].damage = 20;
  gShips[1].flooding = 10;
  DivideCrippledTaskForces();

  int16_t detached = gShips[1].taskForceId;
  ASSERT_NE(detached, tf);
  EXPECT_EQ(ShipsOf(detached), std::vector<int16_t>{1});
  EXPECT_EQ(gLocations[detached].destination, 300);
  const Location& row = gLocations[tf];
  EXPECT_EQ(row.shipCount, 3);
  // The value 999 marks a force that has been turned home. It replaces the condition of 5 that the
  // fixture set.
  EXPECT_EQ(row.tfCondition(), 999);
  EXPECT_EQ(row.destination, 300);
  EXPECT_EQ(row.orderedDestination, 300);
  EXPECT_EQ(row.destX, 60);
}

TEST_F(CrippledCarrierTest, UndamagedForceStaysWhole) {
  int16_t tf = CarrierForce();
  gShips[1].damage = 25;  // not yet crippled
  DivideCrippledTaskForces();
  EXPECT_EQ(ShipsOf(tf).size(), 4u);
  EXPECT_EQ(gLocations[tf].tfCondition(), 5);
  EXPECT_EQ(gLocations[tf].destination, 301);
}

TEST_F(CrippledCarrierTest, ASlowForceTurnsHomeUnlessItsOrdersHoldIt) {
  struct Case {
    const char* what;
    bool carrierCrippled;
    uint8_t retirement, missionKind;
    // The last two cases fix the limit: with 10 fighters it is 10 + 9 = 19, which a condition of
    // 20 exceeds, and with 11 it is 20, which the same condition only equals.
    int16_t condition, fighters;
    bool turnsHome;
  };
  const Case cases[] = {
      {"lost half its weight", true, 0, 0, 5, 0, true},
      {"retiring in good condition", true, 1, 0, 5, 0, false},
      {"barges", true, 0, 12, 5, 0, false},
      {"condition beyond its fighters + 9", false, 0, 0, 20, 10, true},
      {"condition within its fighters + 9", false, 0, 0, 20, 11, false},
  };
  for (const Case& c : cases) {
    SetUp();
    int16_t tf = CarrierForce();
    Location& row = gLocations[tf];
    // Damage of 30 cripples the carrier without any flooding. The cases that skip this line test
    // the condition rule on a force that is still whole.
    if (c.carrierCrippled) gShips[1].damage = 30;
    row.retirement = c.retirement;
    row.missionKind = c.missionKind;
    row.tfCondition() = c.condition;
    row.planesByKind[0] = c.fighters;
    DivideCrippledTaskForces();
    EXPECT_EQ(row.tfCondition(), c.turnsHome ? 999 : c.condition) << c.what;
    EXPECT_EQ(row.destination, c.turnsHome ? 300 : 301) << c.what;
  }
}

TEST_F(NavalDivisionTest, SlowLoneShipFarFromItsGoalIsSentToPort) {
  struct Case {
    int16_t destinationX;
    bool sent;
  } cases[] = {{80, true}, {55, false}};
  for (const Case& c : cases) {
    SetUp();
    // The test gives the force no home base of its own, so this entry supplies the port it is sent
    // to.
    gCampaignState.homeBase[0][0] = 300;
    PlaceBase(302, c.destinationX, 70, 0);
    int16_t tf = SeaTaskForce(0, 50, 70, CARRIER, 1, 1);
    Location& row = gLocations[tf];
    row.computerControl = 1;
    // The goals are about thirty and five hexes away, with the same poor condition of 100 in both
    // cases, so only the distance decides.
    row.destination = 302;
    row.tfCondition() = 100;
    DivideCrippledTaskForces();
    EXPECT_EQ(row.destination, c.sent ? 300 : 302) << "goal at x " << c.destinationX;
    // A lone ship sent to port is marked 19999, not the 999 given to a force turned home in the
    // tests above.
    EXPECT_EQ(row.tfCondition(), c.sent ? 19999 : 100);
  }
}

}  // namespace
