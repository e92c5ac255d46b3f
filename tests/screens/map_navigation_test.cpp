#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/display.h"
#include "engine/map_grid.h"
#include "engine/panel.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/platform_sinks.h"
#include "world/hex_data.h"
#include "world/hex_map.h"
#include "world/map_bounds.h"
#include "world/map_view_state.h"
#include "world/preferences.h"
#include "world/reserved_save_blocks.h"
#include "world/scenario_database.h"
#include "world/selection.h"
#include "world/strategic_map.h"

namespace {

GridCell gCells[150 * 150];

class MapNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitMapGrid(gMapGrid, gCells, 150, 150, 42, 38, GRID_HEX_ROWS);
    gMapKind = GAME_MAP_KIND;
    gMapZoomIndex = 0;
    SetMapZoomFactor();
    gMapBounds = GridRect{};
    gMapViewport = {0, 20, 1024, 660};  // 1024 x 640 pixels
    gMapViewX = gMapViewY = 0;
    gAppActive = 1;
    gMouseX = gMouseY = 400;
    gKeyHeld = 0;
  }
  void TearDown() override {
    gMapZoomIndex = 0;
    SetMapZoomFactor();
    gMapBounds = GridRect{};
    gKeyHeld = 0;
  }
  static void ViewAt(int32_t x, int32_t y) {
    SetGridScroll(gMapGrid, x, y);
    ClampMapViewToMap();
  }
  HeadlessDisplay display_;
};

TEST_F(MapNavigationTest, EachZoomStepDoublesTheScaleOfTheGameMap) {
  for (int32_t step = 0; step < ZOOM_STEPS; ++step) {
    gMapZoomIndex = step;
    SetMapZoomFactor();
    EXPECT_EQ(gMapZoomFactor, 4000 << step);
    EXPECT_EQ(gMapGrid.zoom, gMapZoomFactor) << "the grid zooms with the game map";
    EXPECT_EQ(ScaleToZoom(3), 3 << step);
    // A map point 10 pixels right of the view's origin lies 10 zoomed pixels into it.
    gMapViewX = 100;
    gMapViewY = 50;
    int32_t x = 0;
    int32_t y = 0;
    MapPointToScreen(110, 55, x, y);
    EXPECT_EQ(x, 10 << step);
    EXPECT_EQ(y, 20 + (5 << step));
  }
  // The older kinds keep their own tables and leave the grid's zoom alone.
  EXPECT_EQ(MapZoomFactor(0, 1), 2000);
  EXPECT_EQ(MapZoomFactor(1, 0), 2000);
  EXPECT_EQ(MapZoomFactor(1, 4), 32000);
  EXPECT_EQ(MapZoomFactor(7, 2), 4000) << "a kind outside the table";
  gMapZoomIndex = 0;
  EXPECT_EQ(GetHalfZoomScale(), 2000) << "the numbered tiles' factor";
}

TEST_F(MapNavigationTest, TheViewStaysOnTheMapOrInsideTheScenariosBounds) {
  struct Case {
    const char* what;
    GridRect bounds;
    int32_t zoomIndex;
    int32_t askX, askY;
    int32_t viewX, viewY;
  };
  // At 100 % the view is 1024 x 640 map pixels; at zoom index 1, 512 x 320.
  const Case cases[] = {
      {"inside the map", {}, 0, 2000, 3000, 2000, 3000},
      {"left of and above the map", {}, 0, -500, -40, 0, 0},
      {"beyond the map's far corner", {}, 0, 9000, 9000, 6300 - 1024, 5714 - 640},
      {"zoomed in, the far corner moves out", {}, 1, 9000, 9000, 6300 - 512, 5714 - 320},
      {"inside wide bounds", {1000, 1000, 4000, 3000}, 0, 2000, 1500, 2000, 1500},
      {"left of wide bounds", {1000, 1000, 4000, 3000}, 0, 10, 10, 1000, 1000},
      {"beyond wide bounds", {1000, 1000, 4000, 3000}, 0, 5000, 5000, 4000 - 1024, 3000 - 640},
      // Bounds narrower than the view are centred in it, wherever the view was asked to be.
      {"narrow bounds, asked left", {2000, 2000, 2600, 2400}, 0, 0, 0, 2000 - 212, 2000 - 120},
      {"narrow bounds, asked right", {2000, 2000, 2600, 2400}, 0, 5000, 5000, 2000 - 212, 2000 - 120},
  };
  for (const Case& c : cases) {
    gMapBounds = c.bounds;
    gMapZoomIndex = c.zoomIndex;
    SetMapZoomFactor();
    ViewAt(c.askX, c.askY);
    EXPECT_EQ(gMapViewX, c.viewX) << c.what;
    EXPECT_EQ(gMapViewY, c.viewY) << c.what;
    EXPECT_EQ(gMapGrid.scrollX, gMapViewX) << c.what;
    // A second clamp leaves the view where it is: narrow bounds never alternate.
    ClampMapViewToMap();
    EXPECT_EQ(gMapViewX, c.viewX) << c.what << ", clamped again";
    EXPECT_EQ(gMapViewY, c.viewY) << c.what << ", clamped again";
  }
}

TEST_F(MapNavigationTest, EdgeAndArrowScrollingMovesAStepOfEightyMapPixelsAtFullSize) {
  gWindowForeground = true;
  ViewAt(2000, 2000);
  gMouseX = 0;
  gMouseY = gScreenHeight - 1;  // the corner scrolls sideways only
  EXPECT_TRUE(EdgeScrollMap());
  EXPECT_EQ(gMapViewX, 2000 - MAP_SCROLL_STEP);
  EXPECT_EQ(gMapViewY, 2000);

  gMouseX = gMouseY = 400;
  gMapZoomIndex = 2;  // zoomed in, a step covers fewer map pixels
  SetMapZoomFactor();
  gKeyHeld = 40;  // down arrow
  EXPECT_TRUE(EdgeScrollMap());
  EXPECT_EQ(gMapViewY, 2000 + MAP_SCROLL_STEP / 4);

  // A scroll the clamp cancels is no move.
  gKeyHeld = 0;
  ViewAt(0, 0);
  gMouseX = 0;
  EXPECT_FALSE(EdgeScrollMap());
  EXPECT_FALSE(ScrollMapBy(-5, -5));
  // Nothing scrolls while the game's window is in the background, nor while a combat
  // display is open or parked under a full-screen screen.
  gMouseX = gScreenWidth - 1;
  gAppActive = 0;
  EXPECT_FALSE(EdgeScrollMap());
  gAppActive = 1;
  gWindowForeground = false;  // a window stays active behind another program
  EXPECT_FALSE(EdgeScrollMap());
  gWindowForeground = true;
  PanelTable panels{};
  ASSERT_TRUE(CreatePanelTable(30, &panels));
  AddPanel(20, nullptr, nullptr, nullptr, 110);
  for (int32_t state : {1, 1 - 10000}) {
    SetPanelState(20, state);
    EXPECT_FALSE(EdgeScrollMap()) << state;
  }
  SetPanelState(20, 0);
  EXPECT_TRUE(EdgeScrollMap());
  FreePanelTable(&panels);
}

TEST_F(MapNavigationTest, CentringPutsTheMapPointInTheMiddleOfTheView) {
  CentreMapOn(0, false, 3000, 2500, 0);
  EXPECT_EQ(gMapViewX, 3000 - 512);
  EXPECT_EQ(gMapViewY, 2500 - 320);
  CentreMapOn(0, false, 50, 50, 0);
  EXPECT_EQ(gMapViewX, 0) << "kept on the map";
  EXPECT_EQ(gMapViewY, 0);
}

// The map is drawn afresh either way; it reaches the screen only when the caller asks,
// since a caller that redraws its screen afterwards would show it twice.
TEST_F(MapNavigationTest, CentringPresentsTheMapOnlyWhenAsked) {
  gMapViewport = gLayoutViewports[0];
  for (const bool present : {false, true}) {
    const uint32_t presents = GetHeadlessPresentCount();
    const int32_t drawn = GetMapPictureDrawCount();
    CentreMapOn(0, present, 3000, present ? 2500 : 2000, 0);
    EXPECT_EQ(GetMapPictureDrawCount(), drawn + 1) << present;
    EXPECT_EQ(GetHeadlessPresentCount(), presents + (present ? 1u : 0u)) << present;
  }
}

TEST_F(MapNavigationTest, TheRegionUnderTheViewIsPolledAtMostEveryTwoSeconds) {
  ScopedTestClock clock(50000);
  gBlock41 = 3;  // a region of an older map kind, from a saved game
  EXPECT_TRUE(PollViewRegion()) << "the game's map is region 0";
  gBlock41 = 3;
  SetTestClock(51999);
  EXPECT_FALSE(PollViewRegion()) << "too soon: the view is not looked at";
  EXPECT_EQ(gBlock41, 3);
  SetTestClock(52000);
  EXPECT_TRUE(PollViewRegion());
  EXPECT_FALSE(PollViewRegion());
  gBlock41 = 0;
}

TEST_F(MapNavigationTest, TheArtStepRunsOncePerZoomChange) {
  gLastArtZoomIndex = -1;
  gMapZoomIndex = 2;
  gMapZoomFactor = 0;
  UpdateMapZoomArt();
  EXPECT_EQ(gLastArtZoomIndex, 2);
  EXPECT_EQ(gMapZoomFactor, 16000);
  EXPECT_EQ(gBlock36, GAME_MAP_WIDTH);
  EXPECT_EQ(gBlock37, GAME_MAP_HEIGHT);
  gMapZoomFactor = 0;
  UpdateMapZoomArt();
  EXPECT_EQ(gMapZoomFactor, 0) << "the same zoom index: nothing to prepare";
  gLastArtZoomIndex = -1;
}

TEST_F(MapNavigationTest, WithoutItsPictureTheInsetSwitchesBetweenItsSmallAndLargeForms) {
  gLayoutMode = 3;
  PlaceStrategicInset(90, 81, false);
  ToggleStrategicInsetSize();
  const MapPointArea& inset = gStrategicInset.area;
  EXPECT_EQ(inset.size.right, 135);
  EXPECT_EQ(inset.size.bottom, 122);
  EXPECT_EQ(inset.x, gScreenWidth - 136);
  EXPECT_EQ(inset.y, gScreenHeight - 137);
  ToggleStrategicInsetSize();
  EXPECT_EQ(inset.size.right, 90);
  EXPECT_EQ(inset.size.bottom, 81);
  EXPECT_EQ(inset.x, 941);
  EXPECT_EQ(inset.y, gScreenHeight - 96);
  EXPECT_NE(gStrategicInset.map.surface, nullptr);
  // Outside the full-screen layout the small form stays.
  gLayoutMode = 0;
  ToggleStrategicInsetSize();
  EXPECT_EQ(inset.size.right, 90);

  // Leaving the full-screen map takes the large form back to the small one.
  gLayoutMode = 3;
  ToggleStrategicInsetSize();
  ASSERT_EQ(inset.size.right, 135);
  gMapViewport = gLayoutViewports[0];
  RedrawMapView(0, false, 0);
  const int32_t drawn = GetMapPictureDrawCount();
  gMapViewport = gLayoutViewports[3];
  gMapInsetSwitch = 1;
  LeaveStrategicMapMode();
  EXPECT_EQ(gLayoutMode, 0);
  EXPECT_EQ(inset.size.right, 90);
  EXPECT_EQ(gMapInsetSwitch, 0) << "the full-screen map's inset waits to be asked for";
  EXPECT_EQ(gMapViewport.bottom, gLayoutViewports[0].bottom) << "the view ends above the side panel again";
  RedrawMapView(0, false, 0);
  EXPECT_EQ(GetMapPictureDrawCount(), drawn + 1) << "the cached picture was forgotten";
  LeaveStrategicMapMode();
  EXPECT_EQ(inset.size.right, 90) << "the small form stays";
}

TEST_F(MapNavigationTest, AZoomStepKeepsTheMiddleOfTheViewAndStopsAtEitherEnd) {
  gPreferences.hintsOn = 1;
  ClearHints();
  CentreMapOn(0, false, 3000, 2500, 0);
  ZoomMapIn(0);
  EXPECT_EQ(gMapZoomIndex, 1);
  EXPECT_EQ(gMapZoomFactor, 8000);
  // The view is 512 x 320 map pixels now, still centred on (3000, 2500).
  EXPECT_EQ(gMapViewX, 3000 - 256);
  EXPECT_EQ(gMapViewY, 2500 - 160);
  EXPECT_STREQ(gHints[0].text, "Zoom in the map currently at 1. (Z)");
  EXPECT_STREQ(gHints[1].text, "Unzoom in the map currently at 1. (X)");
  for (int32_t step = 0; step < 5; ++step) ZoomMapIn(0);
  EXPECT_EQ(gMapZoomIndex, 4) << "no step past the last";
  const int32_t viewX = gMapViewX;
  ZoomMapIn(0);
  EXPECT_EQ(gMapViewX, viewX) << "at the last step nothing moves";
  EXPECT_STREQ(gHints[0].text, "Zoom in the map currently at 4. (Z)");

  ZoomMapOut(0);
  EXPECT_EQ(gMapZoomIndex, 3);
  EXPECT_STREQ(gHints[0].text, "Zoom in the map currently at 3.");
  EXPECT_STREQ(gHints[1].text, "Unzoom in the map currently at 3.");
  for (int32_t step = 0; step < 5; ++step) ZoomMapOut(0);
  EXPECT_EQ(gMapZoomIndex, 0);
  EXPECT_EQ(gMapViewX, 3000 - 512) << "back at 100 %, centred where it started";
  EXPECT_EQ(gMapViewY, 2500 - 320);
  ClearHints();
}

}  // namespace

namespace {

TEST_F(MapNavigationTest, ThePointerOnTheInsetCentresTheMainMapAndAnywhereElseIsLeftAlone) {
  MapPointArea& inset = gStrategicInset.area;
  const MapPointArea saved = inset;
  inset = MapPointArea{90 * 4000 / 6300, 81 * 4000 / 5714, 900, 600, Rect{0, 0, 90, 81}};
  struct Case {
    const char* what;
    int32_t layoutMode;
    int32_t x, y;
    int32_t result;
    bool moves;
  };
  for (const Case& c : {Case{"on the inset", 0, 945, 640, 0, true}, Case{"beside the inset", 0, 899, 640, 1, false},
                        Case{"in the full-screen layout", 3, 945, 640, 1, false}}) {
    gLayoutMode = c.layoutMode;
    ViewAt(0, 0);
    EXPECT_EQ(HoverMainMap(1, c.x, c.y, 0), c.result) << c.what;
    EXPECT_EQ(gMapViewX != 0 || gMapViewY != 0, c.moves) << c.what;
  }
  // The inset's middle stands for the map's middle.
  gLayoutMode = 0;
  HoverMainMap(1, 945, 640, 0);
  const int32_t middleX = gMapViewX + (gMapViewport.right - gMapViewport.left) / 2;
  const int32_t middleY = gMapViewY + (gMapViewport.bottom - gMapViewport.top) / 2;
  EXPECT_NEAR(middleX, 6300 / 2, 80);
  EXPECT_NEAR(middleY, 5714 / 2, 80);

  // A modal screen stands beside the map: a click on the inset centres the map and
  // redraws the screen, a click elsewhere does neither.
  for (const Case& c : {Case{"a click on the inset", 0, 945, 640, 1, true},
                        Case{"a click beside the inset", 0, 899, 640, 0, false}}) {
    gLayoutMode = c.layoutMode;
    ViewAt(0, 0);
    ModalScreenState screen = BeginModalScreen(0);
    gRedrawScreen = 0;
    gMouseX = c.x;
    gMouseY = c.y;
    gLeftClicked = 1;
    EXPECT_FALSE(HandleModalCode(screen, -1, 1)) << c.what;
    EXPECT_EQ(gRedrawScreen, c.result) << c.what;
    EXPECT_EQ(gMapViewX != 0 || gMapViewY != 0, c.moves) << c.what;
    gLeftClicked = 0;
    EndModalScreen(screen);
  }
  inset = saved;
}

// The grid-bitmap map (kind 2, which only a saved game brings back) gives each hex the
// tile picture the hex image file names for it, once the bitmap is cut into the grid.
TEST(GridBitmapMapTest, EachHexTakesTheTilePictureTheHexImageFileNames) {
  ScreenTestKit kit([](int32_t, int32_t) -> uint32_t { return 0x808080; });
  const MapGrid savedGrid = gMapGrid;
  const int16_t savedKind = gMapKind;
  static GridCell cells[2 * 2];
  InitMapGrid(gMapGrid, cells, 2, 2, 42, 38, GRID_HEX_ROWS);
  kit.WriteArt("vornmap.bmp", 160, 120, [](int32_t, int32_t) -> uint32_t { return 0x2060A0; });
  gPreferences.mapStyle = 1;
  std::vector<int32_t> ids(151 * 151, 0);
  ids[1 * 151 + 1] = MAP_ART_IMAGE_ID;  // hex (1, 1) shows the first cut cell's picture
  std::ofstream(DataFolderPath("sopachim.dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(ids.data()), static_cast<std::streamsize>(ids.size() * sizeof(int32_t)));
  gMapKind = 2;
  gMapZoomIndex = 0;
  LoadMapArt(2);
  EXPECT_EQ(gMapGrid.cells[0].imageId, MAP_ART_IMAGE_ID) << "the bitmap was cut";
  EXPECT_EQ(gHexCellImages[1 * 151 + 1], MAP_ART_IMAGE_ID);
  EXPECT_EQ(gMapGrid.cells[1 + 1 * 2].imageId, MAP_ART_IMAGE_ID);
  std::fill(std::begin(gHexCellImages), std::end(gHexCellImages), 0);
  gMapKind = savedKind;
  gMapGrid = savedGrid;
}

}  // namespace
