/*
 * Checks that the map's pictures, tiles, inset and view behave on a freshly written demo data
 * folder, drawn on a headless display. The fixture points the engine's folder table at that
 * temporary folder, and the tests then call the loaders and read the outcome from globals such as
 * gImage, gStrategicInset and gMapViewX. Since those globals carry the state, a test that needs
 * art, scales or a viewport sets them up itself before it draws or clicks. Most checks compare
 * pixels or positions with values worked out from hex and screen sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/image_store.h"
#include "engine/sprite.h"
#include "engine/ui_window.h"
#include "screens/map_art.h"
#include "screens/map_inset.h"
#include "screens/map_units.h"
#include "screens/screen_layout.h"
#include "shell/loading_progress.h"
#include "shell/map_art.h"
#include "shell/map_view_services.h"
#include "shell/game_systems.h"
#include "shell/program_startup.h"
#include "shell/screen_art.h"
#include "shell/screen_notices.h"
#include "tests/support/demo_data_copy.h"
#include "tests/support/headless_display.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tools/demo_data_folder.h"
#include "world/campaign_state.h"
#include "engine/geometry.h"
#include "world/hex_center.h"
#include "world/selection.h"
#include "world/map_bounds.h"
#include "world/map_view_state.h"
#include "world/preferences.h"

namespace {

class GameArtTest : public ::testing::Test {
 protected:
  // The data must be on disk before the base folders point at it. If writing fails, the fatal
  // assertion skips the test body, but TearDown still runs and clears the global folder settings.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteFreshDemoDataFolder(folder_.Path(), &error)) << error;
    ResetWorld();
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder_.Str().c_str(), nullptr);
    SetDefaultPreferences();
    InstallPlayerNotices(&GetScreenNotices());
  }
  void TearDown() override {
    InstallPlayerNotices(nullptr);
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
  // An id that is not loaded gives a shared empty entry, so a missing picture shows up as a failed
  // expectation instead of a negative index into gImage.
  static const ImageEntry& Image(int32_t id) {
    static const ImageEntry none{};
    const int32_t index = FindImage(id);
    return index >= 0 ? gImage[index] : none;
  }

  TempFolder folder_;
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
};

TEST_F(GameArtTest, TheFirstGameLoadsEveryPictureOfTheDemoFolderAndALaterOneOnlyMovesTheBar) {
  ShowLoadingScreen(false);
  LoadGameArt();
  for (const IconSheet& sheet : MAP_ICON_SHEETS) {
    const ImageEntry& icon = Image(sheet.firstId);
    EXPECT_EQ(icon.width, MAP_ICON_WIDTH) << sheet.file;
    EXPECT_EQ(icon.hotX, MAP_ICON_WIDTH / 2) << sheet.file;
    EXPECT_EQ(icon.hotY, MAP_ICON_HEIGHT / 2) << sheet.file;
  }
  for (const BaseSizeIcons& icons : BASE_SIZE_ICONS) {
    EXPECT_EQ(Image(icons.firstId).width, icons.frameSize) << icons.number;
    EXPECT_EQ(Image(icons.firstId).hotX, icons.frameSize / 2) << icons.number;
  }
  EXPECT_EQ(Image(TOOL_BUTTONS_ID).width, 25);
  EXPECT_EQ(Image(PREFERENCE_BUTTONS_ID).width, 25);
  EXPECT_GT(gCloudFrameCount, 0);
  EXPECT_NE(Image(CLOUD_ID).alphaMask, nullptr) << "each cloud carries its alpha frame";
  EXPECT_EQ(Image(JAPANESE_COMBAT_SUMMARY_ID).hotX, 0);
  EXPECT_GT(Image(ALLIED_COMBAT_SUMMARY_ID).width, 0);
  ASSERT_NE(gComSumList, nullptr);
  for (int32_t state = 0; state < UI_ITEM_STATES; ++state) {
    EXPECT_EQ(gComSumList->textColours[state], 0xb0b0b0u) << "the summary list's lines are one grey";
    EXPECT_EQ(gComSumList->boxColours[state], 0u);
  }
  // The inset takes the size of its picture at the bottom right.
  const ImageEntry& inset = Image(INSET_PICTURE_ID);
  ASSERT_GT(inset.width, 0);
  EXPECT_EQ(gStrategicInset.area.size.right, inset.width);
  // One column stays free at the right edge: on the 1024 pixel screen a picture 200 wide would
  // start at x 823 and end at 1022.
  EXPECT_EQ(gStrategicInset.area.x, gScreenWidth - inset.width - 1);
  EXPECT_NE(gStrategicInset.map.surface, nullptr);
  EXPECT_EQ(gLoadingProgress, 41);

  // A flight drawn in the last game keeps no icon into the next one.
  gFlightMapIcons[MAX_FLIGHTS - 1] = FlightMapIcon{1, 5, 0, 0, 0};
  // The next game of the run finds its art loaded.
  LoadGameArt();
  // This is lower than the 41 reached by the first load, so the second call does not simply add to
  // the old count.
  EXPECT_EQ(gLoadingProgress, 22);
  // The stale icon was planted in the last slot, so a clearing loop that stopped one short would
  // be caught here.
  EXPECT_EQ(gFlightMapIcons[MAX_FLIGHTS - 1].marker, -1);
  EXPECT_EQ(gFlightMapIcons[MAX_FLIGHTS - 1].valid, -1);
}

TEST_F(GameArtTest, TheMapTilesShowTheDemoHexMapsLandAndSea) {
  // Kessen island covers hexes 28-42 x 20-33; hex (5, 5) is open sea. Both lie in tile 0.
  ASSERT_GT(LoadMapTile(0), 0);
  const ImageEntry& tile = gImage[gMapTileImage[0]];
  EXPECT_EQ(tile.width, MAP_TILE_SIZE);
  EXPECT_EQ(tile.hotX, 0);
  // A hex takes 42 by 38 pixels here, and adding 21 and 19 samples its middle: hex (35, 26) is
  // read at pixel (1491, 1007).
  const uint32_t land = ReadRgb(tile.surface, 35 * 42 + 21, 26 * 38 + 19);
  const uint32_t sea = ReadRgb(tile.surface, 5 * 42 + 21, 5 * 38 + 19);
  const uint32_t farSea = ReadRgb(tile.surface, 10 * 42 + 21, 5 * 38 + 19);
  EXPECT_NE(land, sea);
  EXPECT_EQ(sea, farSea);

  // The whole map as the reviewer sees it: the tiles shrunk onto the screen, the inset
  // picture at its place.
  for (int32_t n = 0; n < MAP_TILE_COUNT; ++n) {
    ASSERT_GT(LoadMapTile(n), 0) << MapTileFile(n, gPreferences.mapStyle);
    const int32_t size = 136;
    // Tiles are numbered row by row, so the remainder gives the column and the quotient the row:
    // tile MAP_TILE_COLUMNS is the first of the second row, at x 0 and y 136.
    DrawImageSized(&gImage[gMapTileImage[n]], (n % MAP_TILE_COLUMNS) * size, (n / MAP_TILE_COLUMNS) * size, nullptr, 0,
                   size, size);
  }
  LoadGameArt();
  PlaceStrategicInset(Image(INSET_PICTURE_ID).width, Image(INSET_PICTURE_ID).height, true);
  // Drawn after the tiles, so that the inset lies on top of them.
  DrawImage(&Image(INSET_PICTURE_ID), gStrategicInset.area.x, gStrategicInset.area.y);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("demo_map_tiles.png")));
}

TEST_F(GameArtTest, AClickOnTheInsetCentresTheMapOnThePointItShows) {
  LoadGameArt();
  BuildMapTileLayout(GAME_MAP_KIND);  // the inset's scales
  // The map runs from y 20 to y 660, so the view is 1024 by 640 and its middle lies 512 and 320
  // from its corner. The checks below add those offsets.
  gMapViewport = {0, 20, 1024, 660};
  gLayoutMode = 0;
  const MapPointArea& inset = gStrategicInset.area;
  // The inset's middle stands for the map's middle.
  const int32_t x = inset.x + inset.size.right / 2;
  const int32_t y = inset.y + inset.size.bottom / 2;
  // One pixel left of the inset is already outside and must be refused.
  EXPECT_FALSE(HandleMapPoint(inset, inset.x - 1, y, true));
  ASSERT_TRUE(HandleMapPoint(inset, x, y, true));
  EXPECT_NEAR(gMapViewX + 512, GAME_MAP_WIDTH / 2, 80);
  EXPECT_NEAR(gMapViewY + 320, GAME_MAP_HEIGHT / 2, 80);
  // In the full-screen layout the inset answers only while its switch is on.
  gLayoutMode = 3;
  gMapInsetSwitch = 0;
  EXPECT_FALSE(HandleMapPoint(inset, x, y, false));
  gMapInsetSwitch = 1;
  EXPECT_TRUE(HandleMapPoint(inset, x, y, false));
  // Both settings are globals that outlive the test, so they are put back.
  gMapInsetSwitch = 0;
  gLayoutMode = 0;
}

TEST_F(GameArtTest, TheInsetMarksAPlaceWithACross) {
  LoadGameArt();
  BuildMapTileLayout(GAME_MAP_KIND);
  gMapViewport = {0, 20, 1024, 660};
  gLayoutMode = 0;
  constexpr int16_t PLACE = 300;
  PlaceBase(PLACE, 60, 60, 0);
  const Surface* composite = gStrategicInset.composite.surface;
  ASSERT_NE(composite, nullptr);
  const int32_t width = gStrategicInset.area.size.right, height = gStrategicInset.area.size.bottom;
  // The inset without a mark is the baseline; the second drawing is compared with it, so only
  // pixels changed by the mark count.
  DrawMapInset(0);
  std::vector<uint32_t> plain;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) plain.push_back(ReadRgb(composite, x, y));
  DrawMapInset(PLACE);
  // The marked pixels lie on one row and one column through the place: a cross.
  std::vector<std::pair<int32_t, int32_t>> marked;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (ReadRgb(composite, x, y) != plain[static_cast<size_t>(y * width + x)]) marked.emplace_back(x, y);
  // Five pixels make a cross with arms of one pixel, and 13 make one with arms of three (1 + 4 *
  // 3).
  ASSERT_GE(marked.size(), 5u);
  EXPECT_LE(marked.size(), 13u);
  // The limits start inverted so that the first marked pixel replaces all four.
  int32_t minX = width, maxX = -1, minY = height, maxY = -1;
  for (const auto& [x, y] : marked) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // The arms are taken to be equally long, so the middle of the bounding box is the crossing
  // point: columns 100 to 106 give 103.
  const int32_t centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
  for (const auto& [x, y] : marked) EXPECT_TRUE(x == centreX || y == centreY) << x << "," << y;
  // It stands on the place's hex, scaled to the inset.
  int32_t hexX = 0, hexY = 0;
  HexCenterToScreen(60, 60, hexX, hexY);
  // The scale counts ZOOM_100_PERCENT as full size, so a tenth of it would bring map x 2000 to
  // inset x 200. One pixel is allowed for rounding.
  EXPECT_NEAR(centreX, hexX * gStrategicInset.area.horizontalScale / ZOOM_100_PERCENT, 1);
  EXPECT_NEAR(centreY, hexY * gStrategicInset.area.verticalScale / ZOOM_100_PERCENT, 1);
  gLocations[PLACE] = Location{};
}

TEST_F(GameArtTest, AnEventCentresTheMapOnItsLocationsHex) {
  gMapViewport = {0, 20, 1024, 660};
  PlaceBase(300, 70, 60, 0);
  CenterMapOnLocation(300, 0);
  EXPECT_EQ(gCursorHexX, 70);
  EXPECT_EQ(gCursorHexY, 60);
  int32_t mapX = 0;
  int32_t mapY = 0;
  HexCenterToScreen(70, 60, mapX, mapY);
  // The view holds its top left corner, so the hex's centre less half the 1024 by 640 viewport is
  // expected exactly.
  EXPECT_EQ(gMapViewX, mapX - 512);
  EXPECT_EQ(gMapViewY, mapY - 320);
  // A location out of play (off the map, or not yet arrived) moves neither the cursor
  // nor the view.
  PlaceBase(301, 0, 0, 0);
  CenterMapOnLocation(301, 0);
  // Hex (20, 20) is on the map, so only the arrival turn can keep this location from moving the
  // view.
  PlaceBase(302, 20, 20, 0).arrivalTurn = 5;
  CenterMapOnLocation(302, 0);
  EXPECT_EQ(gCursorHexX, 70);
  EXPECT_EQ(gCursorHexY, 60);
  EXPECT_EQ(gMapViewX, mapX - 512);
  EXPECT_EQ(gMapViewY, mapY - 320);
}

}  // namespace
