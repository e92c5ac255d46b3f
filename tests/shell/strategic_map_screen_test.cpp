/*
 * Drives the strategic map panel over a fresh demo data folder on a headless 1024 by 768 display.
 * The tests call ToggleStrategicMap and pass keys to HandleStrategicMapScreen, where key 1 is a
 * click at gMouseX, gMouseY, then check the panel state, filter bytes, buttons or pixels of
 * gWorkSurface. The pixel checks follow a RedrawPanels call. Filters, cursor, phase and layout are
 * globals that outlive a test, so the fixture resets the filters and the picture handle at both
 * ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/ui_window.h"
#include "platform/bitmap_file.h"
#include "screens/screen_layout.h"
#include "shell/game_systems.h"
#include "shell/in_game_options.h"
#include "shell/program_startup.h"
#include "shell/strategic_map_screen.h"
#include "tests/support/demo_data_copy.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data_folder.h"
#include "world/ai_module.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/map_view_state.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace fs = std::filesystem;

namespace {

// The whole picture is filled with this one colour, so a pixel that reads as SEA has no dot on it.
constexpr uint32_t SEA = 0x804020;
constexpr uint32_t ALLIED_DOT = 0x00f000;
constexpr uint32_t JAPANESE_DOT = 0x0000f0;

// The demo game's orders phase with the strategic map registered as start-up does it,
// its picture in the art folder, and every filter on.
class StrategicMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteFreshDemoDataFolder(folder_.Path(), &error)) << error;
    // An ofstream creates no folders, so the art folder has to exist by now. The temporary stream
    // closes at the end of this statement, which puts the whole picture on disk before the panel
    // opens.
    std::ofstream(folder_.Path() / "art" / "pickmap1024.bmp", std::ios::binary)
        << EncodeBitmapFile(1024, 768, [](int32_t, int32_t) { return SEA; });
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder_.Str().c_str(), nullptr);
    driver_ = std::make_unique<ScreenDriver>();
    SetUpDemoMapView();
    ASSERT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(&gFont1);
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    AddPanel(STRATEGIC_MAP_PANEL, DrawStrategicMapScreen, nullptr, FlushStrategicMapInput, 120);
    SetPanelSize(STRATEGIC_MAP_PANEL, 1024, 768);
    SetPanelCallbacks(STRATEGIC_MAP_PANEL, OpenStrategicMapScreen, CloseStrategicMapScreen, 0, 0, 0);
    SelectPanel(1);
    std::memset(gStratMapFilters, 1, sizeof gStratMapFilters);
    gStratMapImage = 0;
    gMapPickMode = 0;
  }
  void TearDown() override {
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&gFont1);
    TearDownDemoMapView();
    // The game's art makes the combat summary list anew for every fresh image store.
    if (gComSumList != nullptr) {
      // The window is destroyed while its object still exists, and the cleared pointer keeps the
      // next teardown from deleting it again.
      DestroyUiWindow(gComSumList);
      delete gComSumList;
      gComSumList = nullptr;
    }
    driver_.reset();
    gStratMapImage = 0;
    std::memset(gStratMapFilters, 1, sizeof gStratMapFilters);
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  // Each key has two neighbouring bytes, one for each side: FILTER_ALL_KEY uses 0 and 1, the next
  // key 2 and 3. A key below FILTER_ALL_KEY would index before the array.
  static uint8_t FilterOf(int32_t key, int32_t side) { return gStratMapFilters[2 * (key - FILTER_ALL_KEY) + side]; }
  // The dot of a location on the picture.
  static uint32_t DotOf(int16_t id) {
    // Both scales truncate to 537 before the slot is multiplied, and the order of the divisions
    // matters to the pixel. A slot of 10, 10 gives 10 * 537 / 4000 = 1, so its dot is read at x
    // 89, y 1. The 88 is the left edge of the wide layout's picture, so this does not fit the
    // narrow one.
    const int32_t x = 88 + gMapIcons[id].slotX * ((935 - 88) * 4000 / 6300) / 4000;
    const int32_t y = gMapIcons[id].slotY * (768 * 4000 / 5714) / 4000;
    return ReadRgb(gWorkSurface, x, y);
  }
  // Finds the lowest base id of the side that has both a map position and an icon slot above 0,
  // which DotOf needs to find a dot. A result of 0 means none was found.
  static int16_t FirstPlaced(int32_t side) {
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
      const Location& row = gLocations[id];
      if (row.side == side && row.x > 0 && gMapIcons[id].slotX > 0 && gMapIcons[id].slotY > 0 && row.type >= 0)
        return id;
    }
    return 0;
  }

  TempFolder folder_;
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
  std::unique_ptr<ScreenDriver> driver_;
};

TEST_F(StrategicMapTest, TheHotKeyShowsThePictureWithFiltersAndAClickCentresTheMap) {
  ASSERT_EQ(GetPanelState(STRATEGIC_MAP_PANEL), 0);
  ToggleStrategicMap();
  ASSERT_GT(GetPanelState(STRATEGIC_MAP_PANEL), 0);
  ASSERT_GT(gStratMapImage, 0);
  for (const char* label : {"Show All Units", "Enemy Units", "Task Forces"})
    EXPECT_NE(FindShownButtonByLabel(label), nullptr) << label;

  const int16_t allied = FirstPlaced(SIDE_ALLIED);
  const int16_t japanese = FirstPlaced(SIDE_JAPANESE);
  ASSERT_GT(allied, 0);
  ASSERT_GT(japanese, 0);
  RedrawPanels(1, true);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("strategic_map.png")));
  EXPECT_EQ(DotOf(allied), ShownRgb(ALLIED_DOT));
  EXPECT_EQ(DotOf(japanese), ShownRgb(JAPANESE_DOT));

  // With the enemy filter off, the Japanese bases leave the Allied player's picture.
  HandleStrategicMapScreen(FILTER_ENEMY_KEY);
  // Switching one filter off also clears "all", and switching it back on below restores "all"
  // without its own key being pressed.
  EXPECT_EQ(FilterOf(FILTER_ENEMY_KEY, 1), 0);
  EXPECT_EQ(FilterOf(FILTER_ALL_KEY, 1), 0);
  RedrawPanels(1, true);
  EXPECT_EQ(DotOf(japanese), ShownRgb(SEA));
  HandleStrategicMapScreen(FILTER_ENEMY_KEY);
  EXPECT_EQ(FilterOf(FILTER_ALL_KEY, 1), 1);

  // A click on the picture centres the main map there and closes the panel.
  const int32_t viewX = gMapViewX, viewY = gMapViewY;
  gMouseX = 900;
  gMouseY = 700;
  HandleStrategicMapScreen(1);
  EXPECT_EQ(GetPanelState(STRATEGIC_MAP_PANEL), 0);
  EXPECT_TRUE(gMapViewX != viewX || gMapViewY != viewY);

  // The hot key hides a shown panel again.
  ToggleStrategicMap();
  ASSERT_GT(GetPanelState(STRATEGIC_MAP_PANEL), 0);
  ToggleStrategicMap();
  EXPECT_EQ(GetPanelState(STRATEGIC_MAP_PANEL), 0);
}

TEST_F(StrategicMapTest, ModulesSharingAHeadquartersGetOneButtonAndAllFollowsTheOthers) {
  const int16_t hqA = FirstPlaced(SIDE_ALLIED);
  int16_t hqB = 0;
  for (int16_t id = static_cast<int16_t>(hqA + 1); id < FIRST_UNIT_ID && hqB == 0; ++id)
    if (gLocations[id].side == SIDE_ALLIED && gLocations[id].name[0] != 0) hqB = id;
  ASSERT_GT(hqB, 0);
  // With the table cleared first, modules 4 to 6 are the only ones with a headquarters, so the
  // demo game's own modules cannot add to the two buttons expected.
  for (int32_t m = 0; m < AI_MODULE_COUNT; ++m) gAiModules[m].primaryHq = 0;
  gAiModules[4].primaryHq = hqA;
  gAiModules[5].primaryHq = hqA;
  gAiModules[6].primaryHq = hqB;
  EXPECT_FALSE(SharesCommandHq(4));
  EXPECT_TRUE(SharesCommandHq(5));
  EXPECT_FALSE(SharesCommandHq(6));

  ToggleStrategicMap();
  int32_t commands = 0;
  for (const ShownButton& b : ListButtons()) commands += b.id >= FILTER_FIRST_COMMAND_KEY && b.id <= FILTER_LAST_KEY;
  EXPECT_EQ(commands, 2);
  // A command key is the module's offset from 4. Module 5 repeats the headquarters of module 4 and
  // gets no button, but its key stays reserved: module 6 keeps offset 2 instead of moving up to 1.
  EXPECT_NE(FindShownButton(FILTER_FIRST_COMMAND_KEY), nullptr);
  EXPECT_EQ(FindShownButton(FILTER_FIRST_COMMAND_KEY + 1), nullptr);
  EXPECT_NE(FindShownButton(FILTER_FIRST_COMMAND_KEY + 2), nullptr);

  // With only the first command on, an own location under it shows and one under the
  // second command does not; the task-force and enemy filters decide for the rest.
  // "All" sets the side's seven filters: all, enemy, task forces and four commands.
  HandleStrategicMapScreen(FILTER_ALL_KEY);
  for (int32_t k = FILTER_ALL_KEY; k < FILTER_ALL_KEY + 7; ++k) EXPECT_EQ(FilterOf(k, 1), 0) << k;
  HandleStrategicMapScreen(FILTER_FIRST_COMMAND_KEY);
  EXPECT_TRUE(StrategicFilterShows(1, hqA, false));
  EXPECT_FALSE(StrategicFilterShows(1, hqB, false));
  EXPECT_FALSE(StrategicFilterShows(0, hqA, false));
  EXPECT_FALSE(StrategicFilterShows(1, 0, true));
  HandleStrategicMapScreen(FILTER_TASK_FORCE_KEY);
  EXPECT_TRUE(StrategicFilterShows(1, 0, true));
  EXPECT_EQ(FilterOf(FILTER_ALL_KEY, 1), 0);
  // Turning every other filter on turns "all" on again.
  for (int32_t k : {FILTER_ENEMY_KEY, FILTER_FIRST_COMMAND_KEY + 1, FILTER_FIRST_COMMAND_KEY + 2,
                    FILTER_FIRST_COMMAND_KEY + 3})
    HandleStrategicMapScreen(k);
  // All six other filters are now on, each switched on by its own key. Offsets 1 and 3 were
  // pressed too, although no button is shown for them.
  EXPECT_EQ(FilterOf(FILTER_ALL_KEY, 1), 1);
  // The other side's filters are its own.
  EXPECT_EQ(FilterOf(FILTER_ALL_KEY, 0), 1);
}

// The picture is loaded when the panel opens, not in SetUp, so removing the file here is early
// enough. The failed opening must leave both the panel state and the handle at 0.
TEST_F(StrategicMapTest, WithoutItsPictureThePanelClosesAgain) {
  fs::remove(folder_.Path() / "art" / "pickmap1024.bmp");
  ToggleStrategicMap();
  EXPECT_EQ(GetPanelState(STRATEGIC_MAP_PANEL), 0);
  EXPECT_EQ(gStratMapImage, 0);
}

TEST_F(StrategicMapTest, OutsideAnOrdersPhaseTheKeyDoesNothing) {
  gInterfacePhase = 0;
  ToggleStrategicMap();
  EXPECT_EQ(GetPanelState(STRATEGIC_MAP_PANEL), 0);
}

TEST_F(StrategicMapTest, TheNarrowLayoutPlacesThePictureAndAClickBesideItOnlyCloses) {
  // A 1024-wide window still in the narrow layout: the picture starts at x 139.
  gLayout1024 = 0;
  ToggleStrategicMap();
  ASSERT_GT(GetPanelState(STRATEGIC_MAP_PANEL), 0);
  gMouseX = 700;
  gMouseY = 500;
  HandleStrategicMapScreen(1);
  // Taken after the first click has centred the map, so the second click is compared with that
  // view.
  const int32_t viewX = gMapViewX, viewY = gMapViewY;
  ToggleStrategicMap();
  ASSERT_GT(GetPanelState(STRATEGIC_MAP_PANEL), 0);
  // x 100 is left of the narrow picture, which starts at 139, but inside the wide one, which
  // starts at 88. A hit test with the wide edge would take this for a click on the picture.
  gMouseX = 100;
  gMouseY = 100;
  HandleStrategicMapScreen(1);
  gLayout1024 = 1;
  EXPECT_EQ(GetPanelState(STRATEGIC_MAP_PANEL), 0);
  EXPECT_EQ(gMapViewX, viewX);
  EXPECT_EQ(gMapViewY, viewY);
}

TEST_F(StrategicMapTest, PastTheHotSeatHandOverAnOwnUnseenUnitLeavesThePicture) {
  int16_t unit = 0;
  for (int16_t id = FIRST_UNIT_ID; id < MAX_LOCATIONS && unit == 0; ++id) {
    const Location& row = gLocations[id];
    if (row.side == SIDE_ALLIED && row.type > 0 && row.type != 12 && row.x > 0 && gMapIcons[id].side == SIDE_ALLIED)
      unit = id;
  }
  ASSERT_GT(unit, 0);
  // An undetected unit still shows to its own player. The level stays 0 for both redraws, so only
  // the two globals changed between them account for the dot going away.
  gLocations[unit].detectionLevel = 0;
  // Alone in a corner of the picture, so no other dot covers it.
  gMapIcons[unit].slotX = 10;
  gMapIcons[unit].slotY = 10;
  ToggleStrategicMap();
  RedrawPanels(1, true);
  EXPECT_EQ(DotOf(unit), ShownRgb(ALLIED_DOT)) << "the player's own unit";
  // The panel is not reopened after these changes, so the redraw itself has to judge again which
  // units show.
  gComputerSide = AI_PLAYS_NONE;
  gCampaignState.emailPhase = 3;
  RedrawPanels(1, true);
  EXPECT_EQ(DotOf(unit), ShownRgb(SEA)) << "hidden as on the main map";
  gComputerSide = AI_PLAYS_JAPANESE;
  gCampaignState.emailPhase = 0;
}

TEST_F(StrategicMapTest, TheFullMapScenarioListsEachSidesTheatreCommands) {
  const int16_t lastCell = gCampaignState.mapBottomRight[0];
  gCampaignState.mapBottomRight[0] = 149;  // the last map cell: the whole map
  struct Case {
    int16_t side;
    int32_t commands;
    const char* first;
    const char* last;
  };
  for (const Case& c : {Case{SIDE_ALLIED, 13, "West Coast", "Canadian Com"},
                        Case{SIDE_JAPANESE, 8, "Home Defense", "Southeast Fleet"}}) {
    // The acting side decides which commands are listed and whose filters the keys change, so it
    // is set before the panel opens and its buttons are listed.
    gAiActingSide = c.side;
    ToggleStrategicMap();
    ASSERT_GT(GetPanelState(STRATEGIC_MAP_PANEL), 0);
    int32_t commands = 0;
    for (const ShownButton& b : ListButtons()) commands += b.id >= FILTER_FIRST_COMMAND_KEY && b.id <= FILTER_LAST_KEY;
    EXPECT_EQ(commands, c.commands) << c.side;
    const Button* first = FindShownButtonByLabel(c.first);
    const Button* last = FindShownButtonByLabel(c.last);
    ASSERT_NE(first, nullptr) << c.first;
    ASSERT_NE(last, nullptr) << c.last;
    EXPECT_EQ(first->id, FILTER_FIRST_COMMAND_KEY);
    EXPECT_EQ(last->id, FILTER_FIRST_COMMAND_KEY + c.commands - 1);
    // "All" off clears every filter of the side; one command then shows its own headquarters only.
    HandleStrategicMapScreen(FILTER_ALL_KEY);
    for (int32_t k = FILTER_ALL_KEY; k < FILTER_FIRST_COMMAND_KEY + c.commands; ++k)
      EXPECT_EQ(FilterOf(k, c.side), 0) << k;
    HandleStrategicMapScreen(FILTER_FIRST_COMMAND_KEY + c.commands - 1);
    // Headquarters of the side's last and first command. Only the last command's filter is on, so
    // for the Allies 134 shows and 100 does not.
    const int16_t lastHq = c.side == SIDE_ALLIED ? 134 : 27;
    const int16_t firstHq = c.side == SIDE_ALLIED ? 100 : 2;
    EXPECT_TRUE(StrategicFilterShows(c.side, lastHq, false));
    EXPECT_FALSE(StrategicFilterShows(c.side, firstHq, false));
    HandleStrategicMapScreen(FILTER_ALL_KEY);
    // Key 0 has to leave the panel closed, because the next round's toggle would hide a panel that
    // is still shown.
    HandleStrategicMapScreen(0);
  }
  gAiActingSide = SIDE_ALLIED;
  gCampaignState.mapBottomRight[0] = lastCell;
}

}  // namespace
