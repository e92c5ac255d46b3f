/*
 * Draws the land list and then the list of one base over the demo scenario's map, and writes a
 * picture of each. SetUp opens the map on a temporary data folder, then installs the notices and
 * the font and adds both lists above panel 1. The second draw takes its base from the first row of
 * the first draw, so the two can't be swapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data_paths.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/list_panel_state.h"
#include "screens/screen_layout.h"
#include "screens/units/air_unit_lists.h"
#include "shell/program_startup.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data_folder.h"
#include "world/air_group.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t LAND_PANEL = 12;
constexpr int32_t BASE_PANEL = 14;

class TopPanel final : public PlayerNotices {
 public:
  // One panel at a time counts as topmost, so a test sets top before it draws that panel.
  bool IsTopScreenPanel(int32_t panel) override { return panel == top; }
  int32_t top = LAND_PANEL;
};

// The demo scenario's new game, seen by the Allies, with the lists over the map.
class AirUnitListsDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failure here leaves SetUp at once and skips the test body, but TearDown still runs, then
    // on a half-built setup.
    ASSERT_TRUE(OpenDemoMapView(folder_.Path(), &error)) << error;
    InstallPlayerNotices(&notices_);
    ASSERT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(&gFont1);
    gPreferences.hintsOn = 1;
    ResetListFilters();
    gListSameHqFilter[AIR_LIST_SAME_HQ] = 0;
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    for (int32_t panel : {LAND_PANEL, BASE_PANEL}) {
      AddPanel(panel, panel == BASE_PANEL ? DrawBaseAirUnitsScreen : DrawAirUnitListScreen, nullptr, nullptr, 110);
      SetPanelPosition(panel, DesignX(44), DesignY(100));
      SetPanelSize(panel, 712, 348);
      ShowPanel(panel);
    }
  }
  void TearDown() override {
    CloseScrollLists();
    SetCurrentFont(nullptr);
    InstallPlayerNotices(nullptr);
    TearDownDemoMapView();
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  // Members are destroyed in reverse order after TearDown, so the folder goes last, once the base
  // folders are unset.
  TempFolder folder_;
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
  ScreenDriver driver_;  // the panel and button tables
  TopPanel notices_;
};

TEST_F(AirUnitListsDemoTest, TheAlliedLandBasedGroupsAndThoseOfOneBase) {
  notices_.top = LAND_PANEL;
  DrawAirUnitListScreen(FindPanelIndex(LAND_PANEL), 1);
  const int32_t rows = AirUnitListRowCount();
  EXPECT_GT(rows, 0) << "the demo scenario has Allied air groups ashore";
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("air_unit_list_demo.png")));

  // The expectation above lets the picture be written even for an empty list; this one stops
  // before row 0 is read.
  ASSERT_GT(rows, 0);
  gPanelBase = gAirGroups[AirUnitListRow(0)].locationId;
  notices_.top = BASE_PANEL;
  DrawBaseAirUnitsScreen(FindPanelIndex(BASE_PANEL), 1);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("base_air_units_demo.png")));
}

}  // namespace
