#include "screens/airnaval/loading_screens.h"

#include <gtest/gtest.h>

#include "screens/airnaval/screen_conventions.h"
#include "tests/support/headless_display.h"
#include "tests/screens/naval_screen_fixture.h"
#include "world/task_force_load_marks.h"
#include "world/task_force_missions.h"

namespace {

class LoadingScreensTest : public NavalScreenTest {
 protected:
  void SetUp() override {
    NavalScreenTest::SetUp();
    AddShips(3001, 2, AP);
    tf_ = FormTaskForce(PORT, {3001, 3002});
    gLocations[tf_].mission = TF_MISSION_TRANSPORT;
    DefineDevice(60, 23, 5);
    for (int16_t unit = 1000; unit < 1003; ++unit) {
      PlaceGroundUnit(unit, 40, 40, SIDE_ALLIED).hq = 0;
      SetUnitElements(unit, 0, 60, 10);
    }
  }
  int16_t tf_ = 0;
};

TEST_F(LoadingScreensTest, MarksAreBoundedByTheTransportsAndUnmarkingFreesAPlace) {
  EXPECT_EQ(CountTaskForceTransports(tf_), 2);
  Driver().ThenClick(10000);
  Driver().ThenClick(10001);
  Driver().Then([this] { EXPECT_EQ(gLocations[1001].carrier, tf_); });
  Driver().ThenClick(10002);
  Driver().Then([this] {
    EXPECT_TRUE(notices_.Has("may not exceed"));
    EXPECT_EQ(gLocations[1002].carrier, 0);
  });
  Driver().ThenClick(10000);
  Driver().ThenClick(10002);
  Driver().Then([this] {
    EXPECT_EQ(gLocations[1000].carrier, 0);
    EXPECT_EQ(gLocations[1002].carrier, tf_);
    EXPECT_EQ(gLocations[tf_].carrier, 1002) << "the last marked unit is the load order";
  });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("loading_screen.png"))); });
  Driver().ThenClick(35);
  EXPECT_EQ(LoadUnitsScreen(tf_), 1);
}

TEST_F(LoadingScreensTest, LeavingTheCancelScreenWithNothingMarkedClearsTheLoadOrder) {
  gLocations[1000].carrier = tf_;
  StoreTaskForceLoadOrder(tf_);
  EXPECT_EQ(gLocations[tf_].carrier, 1000);
  Driver().ThenClick(10000);
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(CancelLoadingScreen(tf_), 0);
  EXPECT_EQ(gLocations[1000].carrier, 0);
  EXPECT_EQ(gLocations[tf_].carrier, 0);
}

TEST_F(LoadingScreensTest, TransportCountsFollowTheMission) {
  AddShips(3010, 1, DD);
  AddShips(3011, 1, AK);
  const int16_t mixed = FormTaskForce(PORT, {3010, 3011});
  struct Case {
    uint8_t mission;
    int32_t transports;
    int32_t cargoShips;
  };
  for (const Case c : {Case{TF_MISSION_TRANSPORT, 1, 1}, Case{TF_MISSION_FAST_TRANSPORT, 2, 1},
                       Case{TF_MISSION_SUB_TRANSPORT, 1, 0}}) {
    gLocations[mixed].mission = c.mission;
    EXPECT_EQ(CountTaskForceTransports(mixed), c.transports) << int(c.mission);
    EXPECT_EQ(CountTaskForceCargoShips(mixed), c.cargoShips) << int(c.mission);
  }
}

}  // namespace
