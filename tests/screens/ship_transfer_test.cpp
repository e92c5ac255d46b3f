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
  void SetUp() override {
    NavalScreenTest::SetUp();
    AddShips(3001, 1, DD);
    AddShips(3002, 2, DD);
    tf_ = FormTaskForce(PORT, {3001});
    gLocations[PORT].shipCount = 2;
    gLocations[tf_].mission = TF_MISSION_SURFACE_COMBAT;
    gPanelTaskForce = tf_;
    gSelectedTaskForce = tf_;
  }
  int16_t tf_ = 0;
};

TEST_F(ShipTransferTest, AShipMovesFromThePortIntoTheTaskForceAndBack) {
  const int32_t portShips = gLocations[PORT].shipCount;
  Driver().ThenClickLabel("Ship 3002");
  Driver().Then([this] {
    EXPECT_EQ(gShips[3002].taskForceId, tf_);
    EXPECT_EQ(gLocations[tf_].shipCount, 2);
  });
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

TEST_F(ShipTransferTest, AFullTaskForceRefusesTheShip) {
  struct Case {
    uint8_t mission;
    int16_t ships;
    bool taken;
  };
  for (const Case c : {Case{TF_MISSION_SURFACE_COMBAT, 25, false}, Case{TF_MISSION_SURFACE_COMBAT, 24, true},
                       Case{TF_MISSION_TRANSPORT, 99, true}, Case{TF_MISSION_TRANSPORT, 100, false}}) {
    RemoveShipFromTaskForce(3002, PORT);
    gLocations[tf_].mission = c.mission;
    gLocations[tf_].shipCount = c.ships;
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

// Drawing the screen again leaves every game generator where it was; the picture is
// kept for a reviewer.
// Sorting the lower list by its first column redraws the screen.
constexpr int32_t LOWER_LIST_SORT_BY_TYPE = 70;

TEST_F(ShipTransferTest, RedrawingDrawsNothingFromTheGameGenerators) {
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
