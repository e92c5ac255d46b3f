// The ground unit panel over the demo scenario's map, for a reviewer to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/data_paths.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "platform/bitmap_file.h"
#include "engine/panel.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/units/ground_unit_detail.h"
#include "shell/program_startup.h"
#include "tests/support/screen_driver.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data_folder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/selection.h"

namespace {

// Opens the demo map in a temporary folder and lays the detail panel over it, so that a test can
// save the picture. The display and the driver are members, so they outlive TearDown, which
// releases the font's surfaces and the map view while both still exist.
class GroundScreensDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(OpenDemoMapView(folder_.Path(), &error)) << error;
    ASSERT_TRUE(BuildBitmapFont(&font_, "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(&font_);
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    // With x 156 and width 712 the panel ends at 868, which leaves the same 156 pixels free on the
    // right of the 1024 wide display.
    AddPanel(GROUND_UNIT_DETAIL_PANEL, DrawGroundUnitDetailScreen, nullptr, nullptr, 110);
    SetPanelPosition(GROUND_UNIT_DETAIL_PANEL, 156, 184);
    SetPanelSize(GROUND_UNIT_DETAIL_PANEL, 712, 348);
    gCampaignState.politicalPoints[SIDE_ALLIED] = 500;
    // The shared row and close button picture, when the demo art has none.
    if (FindImage(BACK_EXIT_IMAGE) < 0) {
      // The stream is a temporary that closes at the end of this statement, so the picture is
      // complete on disk before LoadImageFile reads it.
      std::ofstream(folder_.Path() / "dat" / "art" / "button.bmp", std::ios::binary)
          << EncodeBitmapFile(14, 14, [](int32_t, int32_t) -> uint32_t { return 0x707070; });
      for (int32_t state = 0; state < 4; ++state) LoadImageFile("button.bmp", BACK_EXIT_IMAGE + state, -1);
    }
  }
  void TearDown() override {
    gPanelUnit = 0;
    // The current font is cleared before its surfaces are released, so that it does not point at a
    // font already let go.
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&font_);
    TearDownDemoMapView();
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  // The viewing side's first ground unit on the map.
  static int16_t FirstUnit() {
    // The lowest id that passes wins, and FIRST_TF_ID itself is left out. The result 0 means that
    // no row passed, which the test asserts against.
    for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
      const Location& row = gLocations[id];
      if (row.side == gAiActingSide && row.x > 0 && row.type >= LOC_TYPE_AA_UNIT && row.name[0] != 0) return id;
    }
    return 0;
  }
  static void Snapshot(const char* file) { EXPECT_TRUE(WriteShownFrame(ArtifactPath(file))); }

  TempFolder folder_;
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
  ScreenDriver driver_;  // the button and panel tables
  BitmapFont font_{};
};

TEST_F(GroundScreensDemoTest, ThePanelOfADemoUnit) {
  const int16_t unit = FirstUnit();
  ASSERT_NE(unit, 0) << "the demo scenario has a ground unit";
  gPanelUnit = unit;
  HandleGroundUnitDetailScreen(0);
  OpenScreenPanel(GROUND_UNIT_DETAIL_PANEL);
  RemoveButtons(0, -1);
  DrawGroundUnitDetailScreen(FindPanelIndex(GROUND_UNIT_DETAIL_PANEL), 1);
  Snapshot("ground_unit_detail_demo.png");
}

}  // namespace
