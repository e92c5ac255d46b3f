/*
 * Writes a fresh demo data folder, looks up an air group that is already on the map, opens its
 * screen and saves the shown frame as a picture. The queued driver step does the checking while
 * AirGroupScreen runs, then sets the exit flag so that the call can return. Shared globals are put
 * back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data_paths.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "screens/airnaval/air_group_screen.h"
#include "tests/support/demo_data_copy.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/game_folders.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data_folder.h"
#include "world/air_group.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {

// The air group screen over the demo scenario's new game, for a reviewer.
TEST(AirGroupScreenDemoTest, TheFirstAlliedGroupOfTheDemoGameOnItsScreen) {
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(WriteFreshDemoDataFolder(folder.Path(), &error)) << error;
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(folder.Str().c_str(), nullptr);
  {
    HeadlessDisplay display{1024, 768, 16, GAME_IMAGE_ENTRIES};
    ScreenDriver driver;
    SetUpDemoMapView();
    BitmapFont font{};
    ASSERT_TRUE(BuildBitmapFont(&font, "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(&font);
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    int16_t group = 0;
    // Ids start at 1, so 0 can mean "none found"; the loop stops at the first match.
    for (int16_t id = 1; id < MAX_AIR_GROUPS && group == 0; ++id) {
      const AirGroup& row = gAirGroups[id];
      if (row.aircraftType != 0 && row.side == SIDE_ALLIED && row.arrivalTurn == 0 && row.locationId > 0) group = id;
    }
    ASSERT_GT(group, 0) << "the demo game has an Allied air group on the map";
    TextCapture texts;
    // Queue this before AirGroupScreen is called: the step runs inside that call, and StepsLeft
    // afterwards proves that it did.
    driver.Then([&] {
      EXPECT_TRUE(texts.Contains("Set Primary Target"));
      EXPECT_TRUE(WriteShownFrame(ArtifactPath("air_group_screen_demo.png")));
      gExitAllWindows = 1;
    });
    AirGroupScreen(group);
    EXPECT_EQ(driver.StepsLeft(), 0u);
    gExitAllWindows = 0;
    // The current font points at the local one, so it is unset before the surfaces go.
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&font);
    TearDownDemoMapView();
    FreeAllImages();
  }
  SetBaseFolders(nullptr, nullptr);
  SetFolderTable(nullptr);
}

}  // namespace
