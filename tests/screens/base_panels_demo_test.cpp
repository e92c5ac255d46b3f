/*
 * Draws the base, base list, ground unit list and port ship panels on the demo game and writes
 * each as a picture, with a few checks on the buttons. SetUp loads the demo map and builds the
 * font and panels; Picture then opens one panel, draws it and saves the frame. The panels take
 * their subject from gPanelBase, so a test sets it before its first picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"
#include "screens/list_panel_state.h"
#include "screens/units/base_detail.h"
#include "screens/units/base_list.h"
#include "screens/units/ground_unit_list.h"
#include "screens/airnaval/ship_lists.h"
#include "shell/program_startup.h"
#include "shell/screen_notices.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/selection.h"

namespace {

// The demo game's Allied side with its first base in the base, base list and ground
// unit list panels, each written out for a reviewer.
class BasePanelsDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(OpenDemoMapView(folder_.Path(), &error)) << error;
    BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0);
    SetCurrentFont(&gFont1);
    // Panel 1 fills the whole 1024 by 768 display; the panels added after it take up 712 by 348 of
    // it.
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    for (int32_t panel : {7, 8, 10, 18}) {
      AddPanel(panel, nullptr, nullptr, nullptr, 110);
      SetPanelPosition(panel, DesignX(44), DesignY(100));
      SetPanelSize(panel, 712, 348);
    }
    ResetListFilters();
    gUnitListAll = 0;
  }
  void TearDown() override {
    // Lists and panels are closed while the font and the demo map still exist. The font is
    // deselected before its surfaces are released, so the current font does not point at released
    // ones.
    CloseScrollLists();
    GetScreenNotices().CloseAllScreenPanels();
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&gFont1);
    TearDownDemoMapView();
    gPanelBase = 0;
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
  // Closes open panels first so that the picture shows the requested one, and removes old buttons
  // so that checks made afterwards concern this panel. A failed write is reported but does not
  // stop the test.
  static void Picture(int32_t panel, void (*draw)(int32_t, int32_t), const std::string& file) {
    GetScreenNotices().CloseAllScreenPanels();
    GetScreenNotices().OpenScreenPanel(panel);
    RemoveButtons(0, -1);
    draw(FindPanelIndex(panel), 1);
    EXPECT_TRUE(WriteShownFrame(ArtifactPath(file)));
  }

  TempFolder folder_;
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
  ScreenDriver driver_;
};

TEST_F(BasePanelsDemoTest, TheThreePanelsOnTheDemoGameForAReviewer) {
  // gPanelBase is both the result and the loop's stop condition, so the first match wins. It has
  // to be 0 on entry, which TearDown sees to between tests.
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID && gPanelBase == 0; ++id)
    if (gLocations[id].side == SIDE_ALLIED && gLocations[id].x > 0) gPanelBase = id;
  ASSERT_GT(gPanelBase, 0) << "the demo game has an Allied base";
  Picture(7, DrawBaseDetailScreen, "base_detail_demo.png");
  EXPECT_NE(FindShownButton(1), nullptr) << "the headquarters button";
  Picture(8, DrawBaseListScreen, "base_list_demo.png");
  EXPECT_NE(FindShownButton(100), nullptr) << "the list shows the side's bases";
  Picture(10, DrawGroundUnitListScreen, "ground_unit_list_demo.png");
  EXPECT_NE(FindShownButton(63), nullptr) << "the kind filters";
}

// The base panel counts the Allied freighter and oiler lying at Port Halyard; the list of
// ships in port opened from it shows the same two.
TEST_F(BasePanelsDemoTest, ThePortListShowsTheShipsTheBaseHasInPort) {
  gPanelBase = demo::PORT_HALYARD;
  Picture(18, DrawPortShipsScreen, "port_ships_demo.png");
  std::vector<std::string> rows;
  // Row buttons have codes from 100 to 9999, and the range leaves out buttons with other codes.
  // The labels are sorted so that the check does not depend on the list's order, while a missing
  // or extra ship still fails it.
  for (const ShownButton& b : ListButtons())
    if (b.id >= 100 && b.id < 10000) rows.push_back(b.label);
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"Cascade", "Coral Trader"}));
}

}  // namespace
