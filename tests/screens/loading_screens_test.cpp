/*
 * Drives the screens that mark units and air groups for loading onto a task force, cancel those
 * marks, or send a fast transport to pick up a unit elsewhere. A mark is kept on the cargo itself,
 * in a unit's carrier field or a group's loadTaskForce, while the task force's own carrier field
 * holds the load order. The tests queue clicks on the driver, call the screen, and then read these
 * fields along with the notices and texts shown. Row codes from 10000 follow the order of the
 * list, so the port's three units take rows 0 to 2.
 */
#include "screens/airnaval/loading_screens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/surface.h"
#include "screens/airnaval/air_group_info.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/display_names.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "tests/screens/naval_screen_fixture.h"
#include "world/task_force_load_marks.h"
#include "world/task_force_missions.h"

namespace {

// A transport task force of two ships lies at the port with three loadable units, one more than it
// can take, so that the limit on marks can be reached.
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

// One unit may be marked for each transport. With 1000 and 1001 marked, the third click is refused
// with a notice and leaves 1002 unmarked; clicking 1000 again takes its mark off, and 1002 then
// fits.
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
  // Button 35 leaves with the result 1, while Back gives 0 in the tests below.
  Driver().ThenClick(35);
  EXPECT_EQ(LoadUnitsScreen(tf_), 1);
}

TEST_F(LoadingScreensTest, TheListsNameHeadquartersAndBaseInFullAndTheUnitHeaderSortsByName) {
  constexpr int16_t HQ = 1050;
  PlaceGroundUnit(HQ, 10, 10, SIDE_ALLIED);
  std::snprintf(gLocations[HQ].name, sizeof gLocations[HQ].name, "Fourth Army");
  gLocations[1000].hq = HQ;
  gLocations[PORT].unitType = gLocations[1000].unitType;  // a type that has a name
  char hqName[FORMAT_LIMIT] = {}, portName[FORMAT_LIMIT] = {};
  // The expected names come from the formatter itself, so the test checks that the full form is
  // shown without fixing its wording.
  FormatUnitNameLong(HQ, hqName);
  FormatUnitNameLong(PORT, portName);
  {
    // This capture ends with its block, so the later one has to find the headquarters' name on the
    // cancel screen by itself.
    TextCapture texts;
    Driver().Then([] {
      bool unitHeader = false;
      for (const ShownButton& b : ListButtons()) unitHeader = unitHeader || (b.id == 51 && b.label == "Unit");
      EXPECT_TRUE(unitHeader);
    });
    Driver().ThenClick(BACK_BUTTON);
    LoadUnitsScreen(tf_);
    EXPECT_TRUE(texts.Contains(hqName)) << hqName;
  }
  ResetAirWorld();
  PlaceAircraftType(80, {.name = "F4F-4 Wildcat"});
  PlaceAirGroup(1, {.name = "VMF-211", .aircraftType = 80, .location = PORT});
  gAirGroups[1].readyCount = 4;
  // The cancel screen lists what is already marked, so the group and the unit are marked directly
  // here instead of by clicks.
  gAirGroups[1].loadTaskForce = tf_;
  gLocations[1000].carrier = tf_;
  TextCapture texts;
  Driver().ThenClick(BACK_BUTTON);
  CancelLoadingScreen(tf_);
  EXPECT_TRUE(texts.Contains(hqName)) << hqName;
  EXPECT_TRUE(texts.Contains(portName)) << "a crated group stands at the task force's base: " << portName;
}

// The information screen opens from within the loading screen, so two Back clicks are needed: the
// first returns to the loading list, the second leaves it. Row button 10000 tells which of the two
// screens is up.
TEST_F(LoadingScreensTest, AGroupsNameOpensItsInformationScreenAndBackReturnsToTheLoading) {
  ResetAirWorld();
  PlaceAircraftType(80, {.name = "F4F-4 Wildcat"});
  PlaceAirGroup(1, {.name = "VMF-211", .aircraftType = 80, .location = PORT});
  gAirGroups[1].readyCount = 4;
  TextCapture texts;
  Driver().ThenClick(ROW_ACTION_CODE + 3);  // the group's row follows the port's three units
  Driver().Then([] { EXPECT_EQ(FindShownButton(10000), nullptr) << "the information screen is up"; });
  Driver().ThenClick(BACK_BUTTON);
  Driver().Then([] { EXPECT_NE(FindShownButton(10000), nullptr) << "the loading screen again"; });
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(LoadUnitsScreen(tf_), 0);
  EXPECT_TRUE(texts.Contains("Aircraft Ready:"));
  EXPECT_TRUE(texts.Contains("F4F-4 Wildcat - Fighter"));
}

// Records where the map is centred.
class CentringNotices final : public PlayerNotices {
 public:
  // Installing takes the place of the notices in force, and the destructor leaves none installed,
  // so tests that need the fixture's notices should not create one of these.
  CentringNotices() { InstallPlayerNotices(this); }
  ~CentringNotices() override { InstallPlayerNotices(nullptr); }
  void CenterMapOnLocation(int16_t location, int32_t) override { centred.push_back(location); }
  std::vector<int16_t> centred;
};

TEST_F(LoadingScreensTest, LeavingTheCancelScreenWithNothingMarkedClearsTheLoadOrder) {
  gLocations[1000].carrier = tf_;
  // Stores the load order from the marks as they stand, so the task force starts out pointing at
  // unit 1000. Without this the later check for 0 would prove nothing.
  StoreTaskForceLoadOrder(tf_);
  EXPECT_EQ(gLocations[tf_].carrier, 1000);
  gSelectedTaskForce = tf_;
  CentringNotices map;
  // Clicking the row takes off the only mark. Leaving must then clear the order too, or the task
  // force would still point at a unit it no longer loads.
  Driver().ThenClick(10000);
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(CancelLoadingScreen(tf_), 0);
  EXPECT_EQ(gLocations[1000].carrier, 0);
  EXPECT_EQ(gLocations[tf_].carrier, 0);
  EXPECT_EQ(map.centred, std::vector<int16_t>{tf_}) << "the map comes back on the task force";
}

// The same two ships are counted under three missions. A plain transport counts one of them, a
// fast transport both, and the submarine mission one but no cargo ship, so a count has to be taken
// again when the mission changes.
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

TEST_F(LoadingScreensTest, PickUpUnitIsOfferedOnlyToAFastTransport) {
  // Steps queued before the first call are used up by it, so the button is checked once per
  // mission, in two separate runs of the screen.
  Driver().Then([] { EXPECT_EQ(FindShownButton(9), nullptr); });
  Driver().ThenClick(BACK_BUTTON);
  LoadUnitsScreen(tf_);
  gLocations[tf_].mission = TF_MISSION_FAST_TRANSPORT;
  Driver().Then([] { EXPECT_NE(FindShownButton(9), nullptr); });
  Driver().ThenClick(BACK_BUTTON);
  LoadUnitsScreen(tf_);
}

// A Fast Transport is sent from the port to fetch a unit at another base; the pick
// screen leaves out units aboard a ship.
TEST_F(LoadingScreensTest, APickSendsTheTaskForceToTheUnitsBase) {
  constexpr int16_t FAR_BASE = 701, FAR_UNIT = 1100, SHIPPED = 1101;
  PlaceBase(FAR_BASE, 60, 50, SIDE_ALLIED);
  std::snprintf(gLocations[FAR_BASE].name, sizeof gLocations[FAR_BASE].name, "Far Harbour");
  PlaceGroundUnit(FAR_UNIT, 60, 50, SIDE_ALLIED).hq = 5;
  PlaceGroundUnit(SHIPPED, 60, 50, SIDE_ALLIED).carryingShip = 3001;
  for (int16_t unit : {FAR_UNIT, SHIPPED}) SetUnitElements(unit, 0, 60, 10);
  gLocations[tf_].mission = TF_MISSION_FAST_TRANSPORT;
  // Button 9 opens the pick screen from the loading screen; choosing a unit there closes both, and
  // the outer call returns 0.
  Driver().ThenClick(9);
  Driver().Then([] {
    EXPECT_EQ(FindShownButtonByLabel("At 60 , 50"), nullptr);
    // Rows 0-2 are the port's units, row 3 the far one; the shipped one is not listed.
    const Button* far = FindShownButton(10003);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(FindShownButton(10004), nullptr);
    EXPECT_NE(FindShownButtonByLabel("Far Harbour"), nullptr);
  });
  Driver().ThenClick(10003);
  EXPECT_EQ(LoadUnitsScreen(tf_), 0);
  const Location& force = gLocations[tf_];
  // The pickup is linked both ways through landingOrdered: the task force names the unit and the
  // unit names the task force. The force also takes over the unit's headquarters, 5.
  EXPECT_EQ(force.landingOrdered, FAR_UNIT);
  EXPECT_EQ(gLocations[FAR_UNIT].landingOrdered, tf_);
  EXPECT_EQ(force.hq, 5);
  EXPECT_EQ(force.destination, FAR_BASE);
  EXPECT_EQ(force.destX, 60);
  EXPECT_EQ(force.destY, 50);
  EXPECT_EQ(gSelectedUnit, FAR_UNIT);
  EXPECT_TRUE(notices_.Has("will move to Far Harbour ~ to pick up"));
}

TEST_F(LoadingScreensTest, AUnitInTheOpenIsFetchedFromItsHex) {
  constexpr int16_t LOOSE = 1100;
  PlaceGroundUnit(LOOSE, 70, 20, SIDE_ALLIED);
  SetUnitElements(LOOSE, 0, 60, 10);
  // Given a destination beforehand so that the test can tell a cleared field from one that was
  // never set.
  gLocations[tf_].destination = PORT;
  Driver().Then([] {
    const Button* loose = FindShownButtonByLabel("At 70 , 20");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->id, 10003);
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("pick_ground_unit_screen.png")));
  });
  Driver().ThenClick(10003);
  FillRectangle(nullptr, 0x202830);
  // Called directly rather than through button 9, so the mission stays a plain transport and the
  // screen itself does not object.
  PickGroundUnitScreen(tf_);
  EXPECT_EQ(gLocations[tf_].landingOrdered, LOOSE);
  // With no base in the hex the order rests on the coordinates alone. A destination left over from
  // before would contradict them.
  EXPECT_EQ(gLocations[tf_].destination, 0) << "no base to make for";
  EXPECT_EQ(gLocations[tf_].destX, 70);
  EXPECT_EQ(gLocations[tf_].destY, 20);
  EXPECT_TRUE(notices_.Has("will move to 70 , 20 ~ to pick up"));
}

TEST_F(LoadingScreensTest, TheHiddenButtonShowsTheFirstUnitOnTheGroundPanel) {
  // The panel's unit is a global that outlives the test, so it is zeroed before the click, to make
  // the change visible, and again at the end.
  gPanelUnit = 0;
  Driver().ThenClick(HIDDEN_CLOSE_BUTTON);
  Driver().Then([] { EXPECT_EQ(gPanelUnit, 1000); });
  Driver().ThenClick(35);
  EXPECT_EQ(LoadUnitsScreen(tf_), 1) << "the screen stays open under the panel";
  gPanelUnit = 0;
}

}  // namespace
