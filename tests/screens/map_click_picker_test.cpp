/*
 * Checks how a mouse click on the map becomes a choice of location, depending on the pick mode, on
 * who is in the hex and on whether another screen covers the spot. The fixture leaves one left
 * click pending on hex (10, 10), and a test places locations and icons there and calls the picker.
 * When a hex holds several candidates the picker may open a list over the map, which the queued
 * driver steps answer. Mouse, viewport, mode and panels are shared globals, so they are set before
 * the pick and put back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display.h"
#include "engine/panel.h"
#include "screens/map_click_picker.h"
#include "screens/screen_layout.h"
#include "shell/screen_notices.h"
#include "world/player_notices.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/flood_fills.h"
#include "world/location.h"
#include "world/map_click.h"
#include "world/map_icon_index.h"
#include "world/selection.h"
#include "world/strategic_map.h"

namespace {

// A click on hex (10, 10), whose middle lies at the screen point (121, 69).
class MapClickPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>();
    saved_ = gMapViewport;
    gMapViewport = {100, 50, 900, 650};
    // With this scroll the mouse at (121, 69) falls on map point (441, 399): 121 - 100 + 420 and
    // 69 - 50 + 380. IconInHex places its icons on that same point, so a change here must be
    // carried over there.
    SetGridScroll(gMapGrid, 420, 380);
    gMapHitTestsOn = 1;
    gMapPickMode = 3;
    gMouseX = 121;
    gMouseY = 69;
    gLeftClicked = 1;
  }
  void TearDown() override {
    gMapViewport = saved_;
    SetGridScroll(gMapGrid, 0, 0);
    gMapPickMode = 0;
    gLeftClicked = gRightClicked = 0;
    // The driver goes before the display, the reverse of the order in which they were made.
    driver_.reset();
    display_.reset();
  }
  // Puts the location's icon in the middle of hex (10, 10).
  static void IconInHex(int16_t id) {
    gMapIcons[id].slotX = gLocations[id].slotX = 441;
    gMapIcons[id].slotY = gLocations[id].slotY = 399;
    gMapIcons[id].side = gLocations[id].side;
  }
  static bool Pick(MapClick& click) {
    // The picker looks icons up through an index, so it is rebuilt after a test has moved or
    // cleared icons; otherwise the click would be matched against old positions.
    RebuildMapIconIndex();
    return PickMapClick(0, click);
  }

  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<ScreenDriver> driver_;
  LayoutViewport saved_{};
};

TEST_F(MapClickPickerTest, AClickOnOneLocationPicksItAndListsTheHexForBothSides) {
  PlaceBase(300, 10, 10, 0);
  PlaceGroundUnit(950, 10, 10, 1);
  IconInHex(300);
  MapClick click{};
  ASSERT_TRUE(Pick(click));
  EXPECT_EQ(click.location, 300);
  EXPECT_EQ(click.screenX, 121);
  EXPECT_EQ(click.mapX, 441);
  EXPECT_EQ(click.flight, -1);
  EXPECT_EQ(gMapClickContents[0].baseCount, 1);
  EXPECT_EQ(gMapClickContents[1].groundUnitCount, 1) << "the other side's unit, not hit, is listed";
  EXPECT_EQ(gSelectedBase, 300) << "the own side's list selects";
  EXPECT_EQ(gLeftClicked, 0) << "the click is used up";
  // Called without the helper on purpose: the first pick has used up the click, and nothing has
  // set it again.
  EXPECT_FALSE(PickMapClick(0, click)) << "no click pending";
}

TEST_F(MapClickPickerTest, ClicksOutsideTheViewOrThePlayableMapAreNotTaken) {
  PlaceBase(300, 10, 10, 0);
  IconInHex(300);
  MapClick click{};
  // One pixel left of the viewport, whose left edge is 100.
  gMouseX = 99;
  EXPECT_FALSE(Pick(click));
  gMouseX = 121;
  // A screen over the map at the mouse takes the click, wherever else its panels lie.
  AddPanel(6, nullptr, nullptr, nullptr, 60);
  // The panel spans 100 to 300 across and 50 to 250 down, which covers the mouse.
  SetPanelPosition(6, 100, 50);
  SetPanelSize(6, 200, 200);
  ShowPanel(6);
  EXPECT_FALSE(Pick(click));
  EXPECT_EQ(gLeftClicked, 1) << "left for the screen";
  SetPanelState(6, 0);
  ASSERT_TRUE(Pick(click)) << "with the screen gone the map takes it";
  // The pick before this succeeded and used up the click, so a new one is needed.
  gLeftClicked = 1;
  gCampaignState.mapTopLeft[0] = 10;  // hex 10 lies on the map's edge
  EXPECT_FALSE(Pick(click));
  // Unlike a click that belongs to a covering panel, one on the map's edge is thrown away, so it
  // cannot be taken up again later.
  EXPECT_EQ(gLeftClicked, 0) << "the input is flushed";
}

// The icon under the mouse belongs to the player's own unit 950, yet in mode 5 the enemy base in
// the hex is chosen, although it has no icon there.
TEST_F(MapClickPickerTest, AnAirGroupsTargetIsTheHexsEnemyBaseBeforeAnythingElse) {
  PlaceBase(301, 10, 10, 1);
  PlaceGroundUnit(950, 10, 10, 0);
  IconInHex(950);
  gMapPickMode = 5;
  MapClick click{};
  ASSERT_TRUE(Pick(click));
  EXPECT_EQ(click.location, 301);
}

// The hex holds an enemy base and three enemy task forces. The list opens for the torpedo bomber
// at range 150; at range 99, or with fighters, the pick falls back to the base, 301.
TEST_F(MapClickPickerTest, AStrikeOnACrowdedSeaHexInRangeLetsThePlayerChooseTheTaskForce) {
  InstallPlayerNotices(&GetScreenNotices());
  AddPanel(16, nullptr, nullptr, nullptr, 0);
  PlaceBase(301, 10, 10, 1);
  for (int16_t id = 7001; id <= 7004; ++id) {
    gLocations[id].x = gLocations[id].y = 10;
    gLocations[id].side = id == 7001 ? 0 : 1;
    gLocations[id].type = LOC_TYPE_TASK_FORCE;
  }
  IconInHex(7003);
  gAircraftTypes[4].kind = KIND_TORPEDO_BOMBER;
  gAircraftTypes[5].kind = KIND_FIGHTER;
  gAirGroups[8] = AirGroup{};
  gAirGroups[8].aircraftType = 4;
  gPanelAirGroup = 8;
  gMapPickMode = 5;
  const int32_t hex = 10 * MAP_SIZE + 10;
  struct Case {
    const char* what;
    int16_t range;
    int32_t aircraftType;
    bool chooses;
  };
  for (const Case& c : {Case{"torpedo planes well in range", 150, 4, true}, Case{"at the edge of range", 99, 4, false},
                        Case{"fighters", 150, 5, false}}) {
    gHexRangeGrid[hex] = c.range;
    // The grid is written directly here, so the change has to be announced before the picker reads
    // it.
    NoteHexRangeGridWritten();
    gAirGroups[8].aircraftType = static_cast<uint8_t>(c.aircraftType);
    // A step is queued only where the list should open. If it stayed closed the step would be left
    // over, and the count after the loop would show it.
    if (c.chooses) driver_->Then([] { gPanelTaskForce = 7004; });
    gLeftClicked = 1;
    MapClick click{};
    Pick(click);
    EXPECT_EQ(click.location, c.chooses ? 7004 : 301) << c.what;
  }
  EXPECT_EQ(driver_->StepsLeft(), 0u);
  // These tables are cleared by hand so that later tests do not inherit the range, the aircraft
  // kinds or the group.
  gHexRangeGrid[hex] = 0;
  gAircraftTypes[4] = AircraftType{};
  gAircraftTypes[5] = AircraftType{};
  gAirGroups[8] = AirGroup{};
  InstallPlayerNotices(nullptr);
}

TEST_F(MapClickPickerTest, ACrowdedHexOfUnitsGivesAScreenItsFirstOwnUnit) {
  PlaceGroundUnit(950, 10, 10, 0);
  PlaceGroundUnit(951, 10, 10, 0);
  for (int16_t id : {950, 951}) {
    SetUnitElements(id, 0, 10, 5);
    IconInHex(id);
  }
  gMapPickMode = 6;
  gPanelUnit = 0;
  MapClick click{};
  ASSERT_TRUE(Pick(click));
  EXPECT_EQ(gPanelUnit, 950);

  // In a task force screen's pick that cancels, a crowded hex of task forces gives none.
  const int16_t a = 7001;
  const int16_t b = 7002;
  for (int16_t id : {a, b}) {
    gLocations[id].x = gLocations[id].y = 10;
    gLocations[id].side = 0;
    gLocations[id].type = LOC_TYPE_TASK_FORCE;
    gLocations[id].arrivalTurn = 0;
  }
  // Moves both units out of the hex and then clears their icons, so that the second half meets
  // nothing there but the two task forces.
  gLocations[950].x = gLocations[951].x = 30;
  for (int16_t id : {950, 951}) gMapIcons[id] = MapIcon{};
  IconInHex(a);
  IconInHex(b);
  gMapPickMode = 8;
  gLeftClicked = 1;
  ASSERT_TRUE(Pick(click));
  // The click counts as taken, but location 0 tells the caller that nothing was chosen.
  EXPECT_EQ(click.location, 0);
}

TEST_F(MapClickPickerTest, TheTaskForceListGivesItsChoiceButNotTheTaskForceItShowedInModeNine) {
  InstallPlayerNotices(&GetScreenNotices());
  AddPanel(16, nullptr, nullptr, nullptr, 0);
  MapClick click{};
  // The list's screen stores the player's choice as the task force it shows.
  driver_->Then([] {
    EXPECT_GT(GetPanelState(16), 0) << "the list is open over the map";
    gPanelTaskForce = 7002;
  });
  // The result is false when a task force was chosen and true when the list closed without a
  // choice, so callers have to read the location together with it.
  EXPECT_FALSE(PickTaskForceFromList(0, click));
  EXPECT_EQ(click.location, 7002);
  EXPECT_EQ(GetPanelState(16), 0) << "and closed again";

  gMapPickMode = 9;
  gPanelTaskForce = 7002;
  gSelectedTaskForce = 7002;
  // Mode 9 compares the answer with the task force shown before the list opened. Both are 7002, so
  // closing the list cannot be mistaken for picking it.
  driver_->Then([] { gPanelTaskForce = 7002; });
  EXPECT_TRUE(PickTaskForceFromList(0, click)) << "the task force the screen showed is no choice";
  EXPECT_EQ(click.location, 0);
  EXPECT_EQ(gPanelTaskForce, 7002) << "a screen's pick keeps its selection";

  driver_->ThenKey(27);  // Escape leaves a list that shows no way out
  EXPECT_TRUE(PickTaskForceFromList(0, click));
  EXPECT_EQ(click.location, 0);
  EXPECT_EQ(driver_->StepsLeft(), 0u);
  InstallPlayerNotices(nullptr);
}

}  // namespace
