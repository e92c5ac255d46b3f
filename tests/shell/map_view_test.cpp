#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/map_units.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "shell/map_art.h"
#include "shell/program_startup.h"
#include "shell/screen_notices.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_center.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/map_icon_index.h"
#include "world/map_view_state.h"
#include "world/new_game_build.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/save_registry.h"
#include "world/selection.h"
#include "world/strategic_map.h"

namespace {

// The demo scenario's new game on the 1024 x 768 map layout, seen by the Allies during
// their orders phase, with its art loaded.
class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteDemoDataFolder(folder_.Path(), &error)) << error;
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder_.Str().c_str(), nullptr);
    SetUpDemoMapView();
  }
  void TearDown() override {
    ReleaseMapViewPicture();
    gSelectedTaskForce = 0;
    gInterfacePhase = 0;
    gHexsideDisplay = 0;
    InstallPlayerNotices(nullptr);
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  // The first Allied task force on the map, with a goal a few hexes off that a route
  // reaches.
  static int16_t SendAlliedTaskForce() {
    for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
      Location& row = gLocations[id];
      if (row.side != SIDE_ALLIED || row.x < 1 || row.arrivalTurn != 0 || row.type < 0) continue;
      for (int16_t dx : {6, -6, 4, -4}) {
        gRouteSide = SIDE_ALLIED;
        if (FindHexRoute(row.x, row.y, row.x + dx, row.y + 2, 0, 0, 0) > 2) {
          row.startX = static_cast<int16_t>(row.x + dx);
          row.startY = static_cast<int16_t>(row.y + 2);
          return id;
        }
      }
    }
    return 0;
  }

  static void CentreOn(int16_t id) {
    int32_t x = 0;
    int32_t y = 0;
    HexCenterToScreen(gLocations[id].x, gLocations[id].y, x, y);
    const int32_t width = gMapViewport.right - gMapViewport.left;
    const int32_t height = gMapViewport.bottom - gMapViewport.top;
    SetGridScroll(gMapGrid, x - width / 2, y - height / 2);
    ClampMapViewToMap();
  }

  static uint32_t ScreenAtMapPoint(int32_t mapX, int32_t mapY) {
    int32_t x = 0;
    int32_t y = 0;
    MapPointToScreen(mapX, mapY, x, y);
    return ReadRgb(gWorkSurface, x, y);
  }

  TempFolder folder_;
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
};

TEST_F(MapViewTest, TheDemoMapShowsItsSeaLandIconsPathAndClouds) {
  const int16_t taskForce = SendAlliedTaskForce();
  ASSERT_GT(taskForce, 0) << "the demo scenario has an Allied task force at sea";
  gSelectedTaskForce = taskForce;
  gHexsideDisplay = 1;
  CentreOn(taskForce);
  // Weather over every base in view brings its clouds.
  int32_t clouded = 0;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    if (gLocations[id].x > 0 && gLocations[id].port + gLocations[id].airfield > 0) {
      gLocations[id].localWeather = 12;
      ++clouded;
    }
  }
  ASSERT_GT(clouded, 0);

  RedrawMapView(gViewingSide, true, 0);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("map_view_demo.png")));

  EXPECT_GT(GetTaskForcePathLength(), 2);
  // The icon stands over the sea at the task force's place.
  const MapIcon& icon = gMapIcons[taskForce];
  ASSERT_GT(icon.slotX, 0);
  const ImageEntry& tile = gImage[gMapTileImage[0]];
  (void)tile;
  const uint32_t atIcon = ScreenAtMapPoint(icon.slotX, icon.slotY);
  gPreferences.showClouds = 0;
  gSelectedTaskForce = 0;
  gHexsideDisplay = 0;
  gLocations[taskForce].arrivalTurn = 5;  // not on the map
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, true, 0);
  EXPECT_NE(ScreenAtMapPoint(icon.slotX, icon.slotY), atIcon) << "the icon was drawn";
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("map_view_demo_plain.png")));
}

TEST_F(MapViewTest, AnUnchangedViewReusesThePictureAndAOnePixelScrollDoesNot) {
  CentreOn(FIRST_BASE_ID);
  RedrawMapView(gViewingSide, false, 0);
  const int32_t first = GetMapPictureDrawCount();
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(GetMapPictureDrawCount(), first) << "same view: the cached picture";
  ASSERT_TRUE(ScrollMapBy(1, 0));
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(GetMapPictureDrawCount(), first + 1) << "one pixel of scroll";
  gCampaignState.pulseMark = 0;
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(GetMapPictureDrawCount(), first + 2) << "the light changed";
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(GetMapPictureDrawCount(), first + 2) << "same light: the tinted picture is kept";
  gMapZoomIndex = 1;
  SetMapZoomFactor();
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(GetMapPictureDrawCount(), first + 3) << "another zoom";
}

TEST_F(MapViewTest, AViewportWithoutMapGetsOnlyTheRightEdgeLine) {
  for (const LayoutViewport& none : {LayoutViewport{-1, -1, -1, -1}, LayoutViewport{0, 20, 1024, 20}}) {
    gMapViewport = none;
    const int32_t before = GetMapPictureDrawCount();
    RedrawMapView(gViewingSide, false, 0);
    EXPECT_EQ(GetMapPictureDrawCount(), before);
  }
}

TEST_F(MapViewTest, DrawingTakesNoGameDrawAndWritesNoRecord) {
  const int16_t taskForce = SendAlliedTaskForce();
  ASSERT_GT(taskForce, 0);
  gSelectedTaskForce = taskForce;
  CentreOn(taskForce);
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) gLocations[id].localWeather = 12;
  std::vector<Location> before(gLocations, gLocations + MAX_LOCATIONS);
  const uint64_t draws = gRandom.GetDrawCount();
  const uint64_t draws2 = gRandom2.GetDrawCount();
  const uint64_t looks = gRandom3.GetDrawCount();
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(gRandom.GetDrawCount(), draws);
  EXPECT_EQ(gRandom2.GetDrawCount(), draws2);
  EXPECT_GT(gRandom3.GetDrawCount(), looks) << "the clouds' looks come from the screens' generator";
  EXPECT_EQ(std::memcmp(before.data(), gLocations, sizeof gLocations), 0);
}

TEST_F(MapViewTest, TheOverlayListsHoldAThousandEntriesAndClearingFreesThem) {
  ClearMapLines();
  ClearMapSquares();
  for (int32_t n = 0; n < MAP_OVERLAY_ENTRIES; ++n) {
    ASSERT_TRUE(AddMapLine(100 + n, 100, 200, 200, 0xffffff));
    ASSERT_TRUE(AddMapSquare(100 + n, 100, 0xffffff, 4));
  }
  EXPECT_FALSE(AddMapLine(5, 5, 6, 6, 0xffffff)) << "the list is full";
  EXPECT_FALSE(AddMapSquare(5, 5, 0xffffff, 4));
  ClearMapLines();
  ClearMapSquares();
  EXPECT_TRUE(AddMapLine(5, 5, 6, 6, 0xffffff));
  EXPECT_TRUE(AddMapSquare(5, 5, 0xffffff, 4));
  ClearMapLines();
  ClearMapSquares();

  // A line drawn over the map between two map points of the view.
  CentreOn(FIRST_BASE_ID);
  const int32_t x = gMapViewX + 300;
  const int32_t y = gMapViewY + 200;
  RedrawMapView(gViewingSide, false, 0);
  ASSERT_TRUE(AddMapLine(x - 100, y, x + 100, y, 0xffffff));
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(ScreenAtMapPoint(x, y), ShownRgb(0xffffff));
  ClearMapLines();
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_NE(ScreenAtMapPoint(x, y), ShownRgb(0xffffff)) << "the cleared line is gone";
}

}  // namespace
