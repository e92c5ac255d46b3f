/*
 * Moves ships between a port and its task forces on the transfer screen and checks the ships, the
 * counts, the flagships and the commanders afterwards. A click on a ship's name sends it to the
 * gaining force, code 30000 plus a place in that force sends a ship back, and code 20000 plus a
 * force's id makes that force the gaining one. The steps are queued before ShipTransferScreen() is
 * called and run while it is open. Checks on a force that may end up empty belong in a queued
 * step, because closing the screen purges an empty force.
 */
#include "screens/airnaval/ship_transfer_screen.h"

#include <gtest/gtest.h>

#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/naval_screen_fixture.h"
#include "engine/engine_startup.h"
#include "tests/support/headless_display.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/ship_chains.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"

namespace {

class ShipTransferTest : public NavalScreenTest {
 protected:
  // Ship 3001 forms the force while 3002 and 3003 stay in the port. The port's count is set to 2
  // by hand to match, since the tests compare it after each move.
  void SetUp() override {
    NavalScreenTest::SetUp();
    AddShips(3001, 1, DD);
    AddShips(3002, 2, DD);
    tf_ = FormTaskForce(PORT, {3001});
    gLocations[PORT].shipCount = 2;
    gLocations[tf_].mission = TF_MISSION_SURFACE_COMBAT;
    // The first test expects both selections to name this force again once the screen has closed.
    gPanelTaskForce = tf_;
    gSelectedTaskForce = tf_;
  }
  int16_t tf_ = 0;
};

// The force goes from 1 ship to 2, back to 1 when ship 3002 returns, and to 2 again with ship
// 3003. The port is back at its starting count in between.
TEST_F(ShipTransferTest, AShipMovesFromThePortIntoTheTaskForceAndBack) {
  const int32_t portShips = gLocations[PORT].shipCount;
  Driver().ThenClickLabel("Ship 3002");
  Driver().Then([this] {
    EXPECT_EQ(gShips[3002].taskForceId, tf_);
    EXPECT_EQ(gLocations[tf_].shipCount, 2);
  });
  // Places count from 0 in the order of the force. A ship that was a member when the screen opened
  // cannot be sent back from here.
  Driver().ThenClick(30000 + 0);  // ship 3001 was there from the start: it stays
  Driver().ThenClick(30000 + 1);  // ship 3002 goes back to the port
  Driver().Then([this, portShips] {
    EXPECT_EQ(gShips[3001].taskForceId, tf_);
    EXPECT_EQ(gShips[3002].taskForceId, 0);
    EXPECT_EQ(gShips[3002].baseId, PORT);
    EXPECT_EQ(gLocations[PORT].shipCount, portShips);
  });
  Driver().ThenClickLabel("Ship 3003");
  Driver().ThenClick(BACK_BUTTON);
  ShipTransferScreen(tf_);
  EXPECT_EQ(gShips[3003].taskForceId, tf_);
  EXPECT_EQ(gLocations[tf_].shipCount, 2);
  EXPECT_EQ(gSelectedTaskForce, tf_);
  EXPECT_EQ(gPanelTaskForce, tf_);
}

// The limit is tested before the ship is added: a surface combat force with 24 ships takes one
// more and one with 25 refuses, and a transport force behaves the same at 99 and 100.
TEST_F(ShipTransferTest, AFullTaskForceRefusesTheShip) {
  struct Case {
    uint8_t mission;
    int16_t ships;
    bool taken;
  };
  for (const Case c : {Case{TF_MISSION_SURFACE_COMBAT, 25, false}, Case{TF_MISSION_SURFACE_COMBAT, 24, true},
                       Case{TF_MISSION_TRANSPORT, 99, true}, Case{TF_MISSION_TRANSPORT, 100, false}}) {
    // A case that took the ship leaves it in the force, so every case begins by putting it back in
    // the port.
    RemoveShipFromTaskForce(3002, PORT);
    gLocations[tf_].mission = c.mission;
    // The count alone is set, which spares the test from building up to a hundred ships.
    gLocations[tf_].shipCount = c.ships;
    // Notices pile up over the cases. Only a line added after this point may count as the refusal
    // of the current one.
    const size_t before = notices_.Lines().size();
    Driver().ThenClickLabel("Ship 3002");
    Driver().ThenClick(BACK_BUTTON);
    ShipTransferScreen(tf_);
    EXPECT_EQ(gShips[3002].taskForceId == tf_, c.taken) << c.ships;
    const std::string limit = c.mission == TF_MISSION_TRANSPORT ? "100" : "25";
    const bool refused = notices_.Lines().size() > before &&
                         notices_.Lines().back().find("is at the " + limit + " ship limit") != std::string::npos;
    EXPECT_EQ(refused, !c.taken) << c.ships;
  }
}

TEST_F(ShipTransferTest, TheCommanderFollowsTheFlagshipOrIsReleased) {
  // A second force whose flagship's captain commands it.
  AddShips(3004, 2, CA);
  const int16_t other = FormTaskForce(PORT, {3004, 3005});
  gLocations[other].mission = TF_MISSION_SURFACE_COMBAT;
  // Leader, flagship and captain have to agree: leader 5 is aboard ship 3004, is its captain and
  // commands the force. That makes him leave with the ship, so that the command passes to captain
  // 6 of ship 3005.
  gLeaders[5].locationId = other;
  gLeaders[5].shipId = 3004;
  gShips[3004].captain = 5;
  gShips[3005].captain = 6;
  gLocations[other].leader = 5;
  gLocations[other].flagship = 3004;
  Driver().ThenClickLabel("Ship 3004");
  Driver().Then([other] {
    EXPECT_EQ(gLocations[other].flagship, 3005);
    EXPECT_EQ(gLocations[other].leader, 6) << "the new flagship's captain commands";
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipTransferScreen(tf_);
  EXPECT_EQ(gLocations[other].shipCount, 1);
}

// Force fresh has no ships and no home base, so its first ship brings along 701 from the old
// force. That force is left empty, and its leader 7, who was no ship's captain, is released with
// location and ship both 0.
TEST_F(ShipTransferTest, AnEmptyForceTakesTheHomeBaseOfTheForceItsFirstShipLeaves) {
  AddShips(3004, 1, DD);
  const int16_t old = FormTaskForce(PORT, {3004});
  gLocations[old].mission = TF_MISSION_SURFACE_COMBAT;
  gLocations[old].homeBase = 701;
  gLeaders[7].locationId = old;
  gLeaders[7].shipId = 3004;
  gLocations[old].leader = 7;  // not the captain of the flagship: he goes free
  const int16_t fresh = FormTaskForce(PORT, {});
  gLocations[fresh].mission = TF_MISSION_SURFACE_COMBAT;
  gLocations[fresh].homeBase = 0;
  Driver().ThenClickLabel("Ship 3004");
  Driver().Then([old, fresh] {
    EXPECT_EQ(gShips[3004].taskForceId, fresh);
    EXPECT_EQ(gLocations[fresh].homeBase, 701);
    EXPECT_EQ(gLocations[old].shipCount, 0);
    EXPECT_EQ(gLeaders[7].locationId, 0);
    EXPECT_EQ(gLeaders[7].shipId, 0);
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipTransferScreen(fresh);
}

// Counts must stop at 0. The port starts at 0 and loses a ship, then the force is set to 0 and
// loses one too; neither may become -1.
TEST_F(ShipTransferTest, ReturningAShipLeavesNoStaleFlagshipOrNegativeCount) {
  gLocations[PORT].shipCount = 0;  // already stale before the screen opens
  Driver().ThenClickLabel("Ship 3002");
  Driver().Then([this] {
    EXPECT_EQ(gLocations[PORT].shipCount, 0);
    // Makes the ship that is about to leave the flagship, to see that the force drops it.
    gLocations[tf_].flagship = 3002;
    gLocations[tf_].shipCount = 0;
  });
  Driver().ThenClick(30000 + 1);
  Driver().Then([this] {
    EXPECT_EQ(gShips[3002].baseId, PORT);
    EXPECT_EQ(gLocations[tf_].flagship, 0) << "the force keeps no flagship that left it";
    EXPECT_EQ(gLocations[tf_].shipCount, 0);
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipTransferScreen(tf_);
}

// The brackets hold the speed in hexes: 31 gives 12 and 25 gives 10. The class of ship 3011 has a
// cruise speed of 30 but a maximum of 25, so both of its lines show 25.
TEST_F(ShipTransferTest, TheGainingBlockShowsTheSlowestSpeedsInHexes) {
  DefineShipClass(20, SHIP_DD, 25, 31);
  DefineShipClass(21, SHIP_DD, 30, 25);  // its cruise speed above its maximum counts as the maximum
  AddShips(3010, 1, 20);
  AddShips(3011, 1, 21);
  const int16_t fast = FormTaskForce(PORT, {3010});
  const int16_t slow = FormTaskForce(PORT, {3011});
  const int16_t empty = FormTaskForce(PORT, {});
  struct Case {
    int16_t force;
    const char* maximum;
    const char* cruise;
  };
  // The empty force first: closing the screen purges it.
  for (const Case c : {Case{empty, "Max Speed: 0 (0)", "Cruise Speed: 0 (0)"},
                       Case{fast, "Max Speed: 31 (12)", "Cruise Speed: 25 (10)"},
                       Case{slow, "Max Speed: 25 (10)", "Cruise Speed: 25 (10)"}}) {
    gLocations[c.force].mission = TF_MISSION_SURFACE_COMBAT;
    TextCapture texts;
    Driver().ThenClick(BACK_BUTTON);
    ShipTransferScreen(c.force);
    EXPECT_TRUE(texts.Contains(c.maximum)) << c.maximum;
    EXPECT_TRUE(texts.Contains(c.cruise)) << c.cruise;
  }
}

// A ship can be sent back only if it joined after the gaining force was last chosen. Choosing
// another force and returning records ships 3001 and 3002 as members from the start, so the clicks
// on places 0 and 1 move neither.
TEST_F(ShipTransferTest, AfterAChangeOfGainingForceNoTransferCanBeCancelled) {
  AddShips(3004, 1, DD);
  const int16_t other = FormTaskForce(PORT, {3004});
  gLocations[other].mission = TF_MISSION_SURFACE_COMBAT;
  Driver().ThenClickLabel("Ship 3002");
  Driver().ThenClick(20000 + other);  // the row of ship 3004 names its force
  Driver().ThenClick(20000 + tf_);    // and back: the places are taken afresh
  Driver().Then([this] { EXPECT_EQ(gShips[3002].taskForceId, tf_); });
  Driver().ThenClick(30000 + 0);
  Driver().ThenClick(30000 + 1);
  Driver().ThenClick(BACK_BUTTON);
  ShipTransferScreen(tf_);
  EXPECT_EQ(gShips[3001].taskForceId, tf_);
  EXPECT_EQ(gShips[3002].taskForceId, tf_);
}

// Drawing the screen again leaves every game generator where it was; the picture is
// kept for a reviewer.
// Sorting the lower list by its first column redraws the screen.
constexpr int32_t LOWER_LIST_SORT_BY_TYPE = 70;

TEST_F(ShipTransferTest, RedrawingDrawsNothingFromTheGameGenerators) {
  // Compared after the screen has closed: showing it must not use up random numbers that the
  // game's results depend on.
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount(), third = gRandom3.GetDrawCount();
  Driver().ThenClick(LOWER_LIST_SORT_BY_TYPE);
  Driver().ThenClick(LOWER_LIST_SORT_BY_TYPE);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("ship_transfer_screen.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  ShipTransferScreen(tf_);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
}

}  // namespace
