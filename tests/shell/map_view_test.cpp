#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/map_grid.h"
#include "engine/panel.h"
#include "engine/surface.h"
#include "combat/flight_on_map.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/map_units.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "shell/map_art.h"
#include "shell/orders_keys.h"
#include "shell/orders_side_panel.h"
#include "shell/program_startup.h"
#include "shell/screen_notices.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/canvas.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/air_group.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/hex_center.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/map_icon_index.h"
#include "world/map_view_state.h"
#include "world/new_game_build.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/save_registry.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_speed_shown.h"
#include "world/world_queries.h"
#include "world/strategic_map.h"
#include "world/strength_markers.h"
#include "world/weather_state.h"

namespace {

// The demo scenario's new game on the 1024 x 768 map layout, seen by the Allies during
// their orders phase, with its art loaded.
class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(OpenDemoMapView(folder_.Path(), &error)) << error;
  }
  void TearDown() override {
    TearDownDemoMapView();
    gSelectedTaskForce = 0;
    gInterfacePhase = 0;
    gHexsideDisplay = 0;
    gMapOverlay = gZocOverlay = gHexCodeOverlay = 0;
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

  // An Allied flight in the slot whose icon is one white pixel, at a map point.
  static void PlaceWhiteFlight(int32_t flight, int32_t mapX, int32_t mapY) {
    const int32_t slot = NextFreeImageSlot();
    ASSERT_TRUE(CreateBlankImage(&gImage[slot], 1, 1));
    FillRectangle(nullptr, 0xffffff, false, gImage[slot].surface);
    gImage[slot].id = 999001 + flight;
    gFlights[flight].inUse = 1;
    gFlightSlotCount = flight + 1;
    gFlightIcons[flight] = MapIcon{mapX, mapY, SIDE_ALLIED, {}, 0, 0, {}};
    gFlightMapIcons[flight] = FlightMapIcon{1, slot, 0, 0, 0};
  }

  // The first base on the map (the demo's id range starts with bases kept off it).
  static int16_t BaseOnTheMap() {
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id)
      if (gLocations[id].x > 2 && gLocations[id].y > 2 && gLocations[id].x < MAP_SIZE - 3) return id;
    return 0;
  }

  // The view centred on the first base on the map, without clouds; the base's id.
  static int16_t CentreOnABase() {
    const int16_t base = BaseOnTheMap();
    if (base > 0) CentreOn(base);
    gPreferences.showClouds = 0;
    return base;
  }

  // A digest of the map viewport's pixels: two pictures differ when their digests do.
  static uint64_t ViewportDigest() {
    uint64_t digest = 1469598103934665603ull;
    for (int32_t y = gMapViewport.top; y < gMapViewport.bottom; ++y)
      for (int32_t x = gMapViewport.left; x < gMapViewport.right; ++x)
        digest = (digest ^ ReadRgb(gWorkSurface, x, y)) * 1099511628211ull;
    return digest;
  }

  // The screen point of a hex's middle.
  static void HexMiddle(int32_t hexX, int32_t hexY, int32_t& x, int32_t& y) {
    int32_t mapX = 0;
    int32_t mapY = 0;
    HexCenterToScreen(hexX, hexY, mapX, mapY);
    MapPointToScreen(mapX, mapY, x, y);
  }

  // The text the overlay wrote at (dx, dy) from a hex's middle; empty when none.
  static std::string TextAtHex(const TextCapture& capture, int32_t hexX, int32_t hexY, int32_t dx, int32_t dy) {
    int32_t x = 0;
    int32_t y = 0;
    HexMiddle(hexX, hexY, x, y);
    for (const CapturedText& text : capture.Texts())
      if (text.x == x + dx && text.y == y + dy) return text.text;
    return "";
  }

  TempFolder folder_;
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
};

TEST_F(MapViewTest, EachOverlaySwitchChangesTheNextDrawAndWritesItsCodes) {
  const int16_t base = CentreOnABase();
  ASSERT_GT(base, 0);
  gInterfacePhase = 1;
  const int16_t hexX = gLocations[base].x;
  const int16_t hexY = gLocations[base].y;
  const int32_t index = hexX * MAP_SIZE + hexY;
  HexCell& cell = gHexMap[index];
  cell.sideSummary = 2;  // inland
  cell.terrain = 6;
  gWeatherState[WeatherZoneOfHex(hexX, hexY)] = 1;
  gHexGridC[index][SIDE_JAPANESE] = 1;
  gHexGridC[index][SIDE_ALLIED] = 2;
  RedrawMapView(gViewingSide, false, 0);
  const uint64_t plain = ViewportDigest();

  static constexpr const char* REGIONS[8] = {"", "NE", "E", "SE", "S", "SW", "W", "NW"};
  struct Case {
    const char* what;
    int32_t mapOverlay, zoc;
    // The codes written left and right of the hex's middle (3 pixels left of it and
    // 9 pixels further apart), empty for none.
    std::string left, middle;
  };
  const Case cases[] = {
      {"terrain codes", 1, 0, "", "Lu"},
      {"region codes", 2, 0, "", REGIONS[HexOverlayRegion(hexX, hexY)]},
      {"weather codes", 3, 0, "", "P"},
      {"the zones of control", 0, 1, "A", ""},
      {"the codes before the zones", 1, 1, "", "Lu"},
  };
  // The game's text font, which the codes are written in.
  ASSERT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
  for (const Case& c : cases) {
    gMapOverlay = c.mapOverlay;
    gZocOverlay = c.zoc;
    TextCapture capture;
    RedrawMapView(gViewingSide, false, 0);
    EXPECT_EQ(TextAtHex(capture, hexX, hexY, -10, 5), c.left) << c.what;
    EXPECT_EQ(TextAtHex(capture, hexX, hexY, -3, 5), c.middle) << c.what;
    EXPECT_EQ(TextAtHex(capture, hexX, hexY, -1, 5), c.zoc != 0 && c.mapOverlay == 0 ? "J" : "") << c.what;
    EXPECT_NE(ViewportDigest(), plain) << c.what << " changes the picture";
    if (c.mapOverlay == 1) {
      EXPECT_TRUE(WriteShownFrame(ArtifactPath("map_overlay_terrain.png")));
    }
  }
  // Outside the orders phase the codes stay off; switched off, the plain picture returns.
  gMapOverlay = 1;
  gInterfacePhase = 0;
  {
    TextCapture capture;
    RedrawMapView(gViewingSide, false, 0);
    EXPECT_EQ(TextAtHex(capture, hexX, hexY, -3, 5), "");
  }
  gInterfacePhase = 1;
  gMapOverlay = gZocOverlay = 0;
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(ViewportDigest(), plain);
  ReleaseFontSurfaces(&gFont1);
}

TEST_F(MapViewTest, TheHexCodeOverlayJoinsNeighbouringRoadsWhereTheCrossingKeepsTheRoad) {
  const int16_t base = CentreOnABase();
  ASSERT_GT(base, 0);
  const int16_t hexX = gLocations[base].x;
  const int16_t hexY = gLocations[base].y;
  for (int32_t x = hexX - 2; x <= hexX + 2; ++x) gHexMap[x * MAP_SIZE + hexY].roadFlags = 0;
  SetHexsideType(hexX, hexY, 1);
  SetHexsideType(hexX + 1, hexY, 2);
  MarkHexsideFlags();
  gHexCodeOverlay = 1;
  RedrawMapView(gViewingSide, false, 0);
  int32_t x = 0;
  int32_t y = 0;
  HexMiddle(hexX, hexY, x, y);
  // Halfway to the eastern neighbour: the road's colour, black two pixels off the line.
  EXPECT_EQ(ReadRgb(gWorkSurface, x + 20, y), ShownRgb(0x0000f0));
  EXPECT_EQ(ReadRgb(gWorkSurface, x + 20, y + 1), ShownRgb(0x0000f0));
  EXPECT_EQ(ReadRgb(gWorkSurface, x + 20, y - 2), ShownRgb(0));
  EXPECT_EQ(ReadRgb(gWorkSurface, x + 20, y + 2), ShownRgb(0));
  // A crossing flagged against the road leaves the two hexes apart.
  SetHexsideFlag(hexX, hexY, 0, 1);
  SetHexsideFlag(hexX + 1, hexY, 3, 1);
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_NE(ReadRgb(gWorkSurface, x + 20, y), ShownRgb(0x0000f0));
}

TEST(HexOverlayRegionTest, TheMapFallsIntoSevenCompassRegions) {
  struct Case {
    int32_t x, y, region;
  };
  for (const Case& c : {Case{72, 37, 1}, Case{71, 37, 7}, Case{62, 38, 2}, Case{90, 107, 2}, Case{70, 95, 3},
                        Case{90, 108, 3}, Case{10, 95, 3}, Case{36, 50, 5}, Case{40, 41, 6}, Case{40, 60, 4},
                        Case{60, 20, 7}}) {
    EXPECT_EQ(HexOverlayRegion(c.x, c.y), c.region) << c.x << ", " << c.y;
  }
}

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

// A task force picked on the side panel's row shows its path at once, before its panel
// opens: with the panel open the orders loop leaves the map as it stands.
TEST_F(MapViewTest, ATaskForcePickedOnItsRowShowsItsPathAtOnce) {
  const int16_t taskForce = SendAlliedTaskForce();
  ASSERT_GT(taskForce, 0);
  CentreOn(taskForce);
  gPreferences.showClouds = 0;
  gAiActingSide = SIDE_ALLIED;
  gSelectedTaskForce = taskForce;
  DrawOrdersSidePanel();
  int32_t row = 0;
  while (row < ORDERS_SIDE_PANEL_ROWS && GetOrdersSidePanelRowId(TASK_FORCE_ROW_LIST, row) != taskForce) ++row;
  ASSERT_LT(row, ORDERS_SIDE_PANEL_ROWS);
  gSelectedTaskForce = 0;
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, false, 0);
  const uint64_t withoutPath = ViewportDigest();
  gLastClickWasRight = 1;
  ASSERT_TRUE(DispatchOrdersKey(1400 + row));
  EXPECT_EQ(gSelectedTaskForce, taskForce);
  EXPECT_GT(GetTaskForcePathLength(), 2);
  EXPECT_NE(ViewportDigest(), withoutPath) << "the path is on the map before the next pass";
  gLastClickWasRight = 0;
}

// The held path belongs to the task force it was searched for: selecting one of the other
// side keeps that path but does not draw it under the new selection.
TEST_F(MapViewTest, APathIsDrawnOnlyUnderTheTaskForceItWasSearchedFor) {
  const int16_t own = SendAlliedTaskForce();
  ASSERT_GT(own, 0);
  int16_t other = 0;
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS && other == 0; ++id) {
    if (id != own && gLocations[id].side == SIDE_ALLIED && gLocations[id].x > 1 && gLocations[id].type >= 0) other = id;
  }
  ASSERT_GT(other, 0) << "the demo has a second Allied task force";
  Location& enemy = gLocations[other];
  enemy.side = SIDE_JAPANESE;
  enemy.startX = static_cast<int16_t>(enemy.x + 1);
  enemy.startY = enemy.y;
  CentreOn(own);
  gPreferences.showClouds = 0;
  gPreferences.taskForceMoveRadius = 0;
  gPreferences.airGroupMoveRadius = 0;
  gInterfacePhase = 1;
  const uint32_t path = ShownRgb(0x00f0f0);
  auto pathPixels = [&](int16_t selected) {
    gSelectedTaskForce = selected;
    RedrawMapView(gViewingSide, false, 0);
    int32_t count = 0;
    for (int32_t y = gMapViewport.top; y < gMapViewport.bottom; ++y)
      for (int32_t x = gMapViewport.left; x < gMapViewport.right; ++x) count += ReadRgb(gWorkSurface, x, y) == path;
    return count;
  };
  const int32_t none = pathPixels(0);
  EXPECT_GT(pathPixels(own), none) << "the own task force's path is drawn";
  const int32_t held = GetTaskForcePathLength();
  ASSERT_GT(held, 2);
  EXPECT_EQ(pathPixels(other), none) << "no path under the other side's task force";
  EXPECT_EQ(GetTaskForcePathLength(), held) << "the own path is kept, not searched for the other side";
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

// The cursor hex stays outlined whatever the phase: the days' map shows it too.
TEST_F(MapViewTest, TheCursorHexIsOutlinedInEveryPhase) {
  constexpr int16_t HALYARD = 300;
  CentreOn(HALYARD);
  gPreferences.showClouds = 0;
  auto picture = [] {
    std::vector<uint32_t> pixels;
    for (int32_t y = gMapViewport.top; y < gMapViewport.bottom; ++y)
      for (int32_t x = gMapViewport.left; x < gMapViewport.right; ++x) pixels.push_back(ReadRgb(gWorkSurface, x, y));
    return pixels;
  };
  for (uint8_t phase : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int{phase});
    gInterfacePhase = phase;
    gCursorHexX = -1;
    InvalidateMapPicture();
    RedrawMapView(gViewingSide, false, 0);
    const std::vector<uint32_t> without = picture();
    gCursorHexX = gLocations[HALYARD].x;
    gCursorHexY = gLocations[HALYARD].y;
    InvalidateMapPicture();
    RedrawMapView(gViewingSide, false, 0);
    const std::vector<uint32_t> with = picture();
    int32_t changed = 0;
    for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
    EXPECT_GT(changed, 20) << "the outline";
  }
  gInterfacePhase = 0;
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

// The selected task force's two move circles and its carrier group's two range circles,
// each at its own radius around the task force's icon, and drawing them fills no
// ship's speed cache.
TEST_F(MapViewTest, TheRadiusCirclesOfTheSelectedTaskForceAndAirGroupStandAtTheirRadii) {
  int16_t group = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS && group == 0; ++id) {
    const AirGroup& g = gAirGroups[id];
    if (g.side == SIDE_ALLIED && g.locationId > SHIP_ID_BASE && g.aircraftType > 0 && g.arrivalTurn == 0) group = id;
  }
  ASSERT_GT(group, 0) << "the demo has an Allied carrier group";
  const int16_t taskForce = gShips[gAirGroups[group].locationId - SHIP_ID_BASE].taskForceId;
  ASSERT_TRUE(IsTaskForceId(taskForce));
  ForEachShipOf(taskForce, [](int16_t ship) { ResetShipSpeedCache(ship); });
  const std::vector<Ship> shipsBefore(gShips, gShips + MAX_SHIPS);
  const int32_t cruise = ShownTaskForceCruiseMoveAllowance(taskForce) / 60 * 45 + 15;
  const int32_t full = ShownTaskForceFullMoveAllowance(taskForce) / 60 * 45 + 15;
  const int32_t range = gAircraftTypes[gAirGroups[group].aircraftType].range;
  const int32_t near = range * 45 / 4 + 15, far = range * 45 / 3 + 15;
  ASSERT_LT(cruise, full);
  ASSERT_LT(near, far);

  CentreOn(taskForce);
  gPreferences.showClouds = 0;
  gPreferences.taskForceMoveRadius = 1;
  gPreferences.airGroupMoveRadius = 1;
  gSelectedTaskForce = taskForce;
  gSelectedAirGroup = group;
  gInterfacePhase = 1;
  RedrawMapView(gViewingSide, false, 0);
  int32_t x = 0, y = 0;
  MapPointToScreen(gMapIcons[taskForce].slotX, gMapIcons[taskForce].slotY, x, y);
  struct Circle {
    const char* what;
    int32_t radius;
    uint32_t colour;
  };
  // In drawing order; a circle of the radius of a later one lies under it.
  const Circle circles[] = {{"cruise", cruise, 0x00ffff}, {"full", full, 0x00ff00}, {"range / 4", near, 0x000000},
                            {"range / 3", far, 0x1111ff}};
  for (size_t i = 0; i < std::size(circles); ++i) {
    const Circle& c = circles[i];
    bool covered = false;
    for (size_t j = i + 1; j < std::size(circles); ++j) covered = covered || circles[j].radius == c.radius;
    if (covered || x + c.radius >= gMapViewport.right || x - c.radius < gMapViewport.left) continue;
    EXPECT_EQ(ReadRgb(gWorkSurface, x + c.radius, y), ShownRgb(c.colour)) << c.what;
    EXPECT_EQ(ReadRgb(gWorkSurface, x - c.radius, y), ShownRgb(c.colour)) << c.what;
  }
  EXPECT_EQ(std::memcmp(shipsBefore.data(), gShips, sizeof gShips), 0) << "drawing filled a ship's speed cache";

  // While the map picks a target for the group, its circles still stand round its ship.
  for (const int16_t mode : {3, 4}) {
    gMapPickMode = mode;
    RedrawMapView(gViewingSide, false, 0);
    const int32_t edge = x + far < gMapViewport.right ? x + far : x - far;
    ASSERT_GE(edge, gMapViewport.left);
    EXPECT_EQ(ReadRgb(gWorkSurface, edge, y), ShownRgb(0x1111ff)) << "pick mode " << mode;
  }
  gMapPickMode = 0;

  // Switched off, no circle is drawn.
  gPreferences.taskForceMoveRadius = 0;
  gPreferences.airGroupMoveRadius = 0;
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_NE(ReadRgb(gWorkSurface, x + cruise, y), ShownRgb(0x00ffff));
  EXPECT_NE(ReadRgb(gWorkSurface, x + far, y), ShownRgb(0x1111ff));
  gSelectedAirGroup = 0;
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

TEST_F(MapViewTest, AFlightsShadowFallsByItsHeightAndTheHour) {
  CentreOn(FIRST_BASE_ID);
  gPreferences.showClouds = 0;
  gSelectedTaskForce = 0;
  gPreferences.mapDisplaySwitches[1] = 1;  // shadows on
  gPreferences.mapDisplayFlags[1] = 0;     // no role boxes for Allied flights
  const int32_t mapX = gMapViewX + 200;
  const int32_t mapY = gMapViewY + 150;
  PlaceWhiteFlight(0, mapX, mapY);
  int32_t x = 0;
  int32_t y = 0;
  MapPointToScreen(mapX, mapY, x, y);

  struct Case {
    int16_t hour;
    uint16_t altitude;
    int32_t dx, dy;  // where the shadow falls; (0, 0) none
  };
  for (const Case& c : {Case{6, 9000, -4, 1}, Case{12, 9000, 0, 1}, Case{6, 1000, -1, 0}, Case{5, 9000, 0, 0},
                        Case{19, 9000, 0, 0}}) {
    gCampaignState.hour = c.hour;
    gFlights[0].altitude = c.altitude;
    gFlights[0].inUse = 0;
    RedrawMapView(gViewingSide, false, 0);
    std::vector<uint32_t> plain;
    for (int32_t dy = -2; dy <= 2; ++dy)
      for (int32_t dx = -5; dx <= 5; ++dx) plain.push_back(ReadRgb(gWorkSurface, x + dx, y + dy));
    gFlights[0].inUse = 1;
    RedrawMapView(gViewingSide, false, 0);
    EXPECT_EQ(ReadRgb(gWorkSurface, x, y), ShownRgb(0xffffff)) << c.hour;
    size_t at = 0;
    for (int32_t dy = -2; dy <= 2; ++dy) {
      for (int32_t dx = -5; dx <= 5; ++dx, ++at) {
        if (dx == 0 && dy == 0) continue;
        const bool shadow = (c.dx != 0 || c.dy != 0) && dx == c.dx && dy == c.dy;
        EXPECT_EQ(ReadRgb(gWorkSurface, x + dx, y + dy) != plain[at], shadow)
            << "hour " << c.hour << " at " << c.altitude << " ft, offset " << dx << ", " << dy;
      }
    }
  }
  gFlights[0].inUse = 0;
  gFlightSlotCount = 0;
}

TEST_F(MapViewTest, AFlightMovesAlongItsLastLegStepByStepAndEndsAtItsTarget) {
  CentreOn(FIRST_BASE_ID);
  gPreferences.showClouds = 0;
  gPreferences.mapDisplaySwitches[1] = 0;  // no shadows
  gPreferences.mapDisplayFlags[1] = 0;     // no role boxes
  gPreferences.mapDisplayFlags[15] = 1;    // flights move
  const int32_t fromX = gMapViewX + 200;
  const int32_t toX = fromX + 40;
  const int32_t mapY = gMapViewY + 150;
  PlaceWhiteFlight(1, fromX, mapY);
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(ScreenAtMapPoint(fromX, mapY), ShownRgb(0xffffff)) << "shown where it stands";

  gFlightIcons[1].slotX = toX;
  const std::vector<Flight> flights(gFlights, gFlights + MAX_FLIGHTS);
  const std::vector<Location> places(gLocations, gLocations + MAX_LOCATIONS);
  const std::vector<MapIcon> icons(gFlightIcons, gFlightIcons + MAX_FLIGHTS);
  NoticeRecorder notices;
  RedrawMapView(gViewingSide, false, 1);
  // One shown step per point of the leg, and the last at rest on its target.
  EXPECT_GE(std::count(notices.Lines().begin(), notices.Lines().end(), "tick"), 40);
  EXPECT_EQ(ScreenAtMapPoint(toX, mapY), ShownRgb(0xffffff));
  EXPECT_NE(ScreenAtMapPoint(fromX, mapY), ShownRgb(0xffffff));
  EXPECT_EQ(gFlightPreviousPoints[1].x, toX);
  EXPECT_EQ(std::memcmp(flights.data(), gFlights, sizeof gFlights), 0) << "no flight record changes";
  EXPECT_EQ(std::memcmp(places.data(), gLocations, sizeof gLocations), 0);
  EXPECT_EQ(std::memcmp(icons.data(), gFlightIcons, sizeof gFlightIcons), 0);

  // At rest, a later redraw shows no steps.
  const size_t lines = notices.Lines().size();
  RedrawMapView(gViewingSide, false, 1);
  EXPECT_EQ(notices.Lines().size(), lines);
  gFlights[1].inUse = 0;
  gFlightSlotCount = 0;
  gPreferences.mapDisplayFlags[15] = 0;
}

TEST_F(MapViewTest, AFlightsMoveStopsWhenTheMapMovesUnderIt) {
  CentreOn(FIRST_BASE_ID);
  gPreferences.showClouds = 0;
  gPreferences.mapDisplaySwitches[1] = 0;
  gPreferences.mapDisplayFlags[1] = 0;
  gPreferences.mapDisplayFlags[15] = 1;
  const int32_t fromX = gMapViewX + 200;
  const int32_t mapY = gMapViewY + 150;
  PlaceWhiteFlight(1, fromX, mapY);
  RedrawMapView(gViewingSide, false, 0);
  gFlightIcons[1].slotX = fromX + 40;
  NoticeRecorder notices;
  notices.SetTickResult(TICK_MAP_MOVED);
  RedrawMapView(gViewingSide, false, 1);
  EXPECT_EQ(std::count(notices.Lines().begin(), notices.Lines().end(), "tick"), 1) << "one step, then no more";
  gFlights[1].inUse = 0;
  gFlightSlotCount = 0;
  gPreferences.mapDisplayFlags[15] = 0;
}

TEST_F(MapViewTest, ClosingACombatDisplayDrawsTheMapAfresh) {
  CentreOn(FIRST_BASE_ID);
  RedrawMapView(gViewingSide, false, 0);
  for (int32_t panel : {21, 20}) {
    const int32_t before = GetMapPictureDrawCount();
    SetPanelState(panel, 51);
    GetScreenNotices().CloseScreenPanel(panel);
    RedrawMapView(gViewingSide, false, 0);
    // A list leaves the picture as it was; a combat display drew over a changed map.
    EXPECT_EQ(GetMapPictureDrawCount(), before + (panel == 20 ? 1 : 0)) << "panel " << panel;
  }
}

TEST_F(MapViewTest, AFlightShownOnTheMapIsJoinedToItsGroupsBaseAndTheViewCentresOnIt) {
  const int16_t base = BaseOnTheMap();
  ASSERT_GT(base, 0);
  gAirGroups[5] = AirGroup{};
  gAirGroups[5].locationId = base;
  int32_t baseX = 0;
  int32_t baseY = 0;
  HexCenterToScreen(gLocations[base].x, gLocations[base].y, baseX, baseY);
  // The flight is out over the map, 120 map pixels east of its base.
  PlaceWhiteFlight(3, baseX + 120, baseY);
  gFlights[3].airGroup = 5;
  gFlights[3].planeCount = 9;
  gFlights[3].destX = 44;
  gFlights[3].destY = 55;
  ClearMapLines();
  ShowFlightOnMap(3, true);
  EXPECT_EQ(gCursorHexX, 44);
  EXPECT_EQ(gCursorHexY, 55);
  int32_t x = 0;
  int32_t y = 0;
  MapPointToScreen(baseX + 120, baseY, x, y);
  EXPECT_NEAR(x, (gMapViewport.left + gMapViewport.right) / 2, 2) << "the view is centred on the flight";
  EXPECT_NEAR(y, (gMapViewport.top + gMapViewport.bottom) / 2, 2);
  // The line from the flight to its base, in the flights' blue.
  MapPointToScreen(baseX + 60, baseY, x, y);
  EXPECT_EQ(ReadRgb(gWorkSurface, x, y), ShownRgb(255));
  EXPECT_EQ(gFlights[3].planeCount, 9);

  // A flight whose group has no place on the map is over.
  gAirGroups[5].locationId = -1;
  ShowFlightOnMap(3, false);
  EXPECT_EQ(gFlights[3].planeCount, 0);
  ClearMapLines();
  gFlights[3] = Flight{};
  gAirGroups[5] = AirGroup{};
  gFlightSlotCount = 0;
}

TEST_F(MapViewTest, TheStrengthDisplayShowsTheMarkersAndEachLocationsLoadInPlaceOfItsIcons) {
  const int16_t base = CentreOnABase();
  ASSERT_GT(base, 0);
  gStrengthDisplay = 1;
  const int32_t mapX = gMapViewX + 300;
  const int32_t mapY = gMapViewY + 200;
  int32_t x = 0;
  int32_t y = 0;
  MapPointToScreen(mapX, mapY, x, y);
  struct Case {
    const char* what;
    int16_t strength, core, cover;
    uint32_t colour;
  };
  for (const Case& c : {Case{"a shade by strength", 50, 0, 0, (50 * 120 / 100 + 100) * 257u},
                        Case{"a bright core", 50, 12, 0, 0xe0}, Case{"a dark core", 50, 0, 95, 0}}) {
    gBlock51 = 1;
    gStrengthMarkers[0] = StrengthMarker{mapX, mapY, 1, c.strength, c.core, c.cover, {}};
    InvalidateMapPicture();
    RedrawMapView(gViewingSide, false, 0);
    EXPECT_EQ(ReadRgb(gWorkSurface, x, y), ShownRgb(c.colour)) << c.what;
  }
  // A base's load of 300 shows as a circle of 3 pixels at full size.
  gLocations[base].airfieldTarget = 300;
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, false, 0);
  MapPointToScreen(gMapIcons[base].slotX, gMapIcons[base].slotY, x, y);
  EXPECT_EQ(ReadRgb(gWorkSurface, x + 3, y), ShownRgb(0x0000ff));
  gStrengthDisplay = 0;
  gBlock51 = 0;
  gStrengthMarkers[0] = StrengthMarker{};
}

TEST_F(MapViewTest, CloudsSwitchedOffStayOffUntilSwitchedOnAgain) {
  CentreOn(FIRST_BASE_ID);
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) gLocations[id].localWeather = 12;
  gPreferences.showClouds = 1;
  const uint64_t looks = gRandom3.GetDrawCount();
  DrawMapClouds(-1);
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(gRandom3.GetDrawCount(), looks) << "no cloud drawn";
  DrawMapClouds(-2);
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, false, 0);
  const uint64_t drawn = gRandom3.GetDrawCount();
  EXPECT_GT(drawn, looks);
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(gRandom3.GetDrawCount(), drawn) << "hexes in sight keep their clouds";
}

TEST_F(MapViewTest, ABaseShowsToBothSidesButNotBeforeItArrivesNorWhileTaskForcesArePicked) {
  int16_t base = FIRST_BASE_ID;
  while (base < FIRST_UNIT_ID && (gMapIcons[base].slotX <= 0 || gLocations[base].type != LOC_TYPE_BASE)) ++base;
  ASSERT_LT(base, FIRST_UNIT_ID) << "the demo scenario has a base on the map";
  CentreOn(base);
  gPreferences.showClouds = 0;
  Location& row = gLocations[base];
  const MapIcon& icon = gMapIcons[base];
  ASSERT_GT(icon.slotX, 0);
  auto shown = [&] {
    InvalidateMapPicture();
    RedrawMapView(gViewingSide, false, 0);
    return ScreenAtMapPoint(icon.slotX, icon.slotY);
  };
  const int16_t type = row.type;
  row.type = -1;
  const uint32_t without = shown();
  row.type = type;
  const uint32_t with = shown();
  ASSERT_NE(with, without) << "the base's icon covers its point";

  struct Case {
    const char* what;
    int16_t viewer;
    uint8_t detection;
    int32_t arrivalTurn;
    int32_t pickMode;
    bool drawn;
  };
  const int16_t own = row.side;
  const int16_t enemy = static_cast<int16_t>(1 - own);
  for (const Case& c : {Case{"its own side", own, 0, 0, 0, true}, Case{"unspotted by the enemy", enemy, 0, 0, 0, true},
                        Case{"not arrived", own, 5, 3, 0, false}, Case{"task forces picked", own, 0, 0, 9, false},
                        Case{"bases and task forces picked", enemy, 0, 0, 8, true}}) {
    gViewingSide = c.viewer;
    row.detectionLevel = c.detection;
    row.arrivalTurn = c.arrivalTurn;
    gMapPickMode = c.pickMode;
    EXPECT_EQ(shown() == with, c.drawn) << c.what;
  }
  gMapPickMode = 0;
  row.arrivalTurn = 0;
}

TEST_F(MapViewTest, TheTargetSightStaysOnItsHexUntilItIsForgotten) {
  const int16_t taskForce = SendAlliedTaskForce();
  ASSERT_GT(taskForce, 0);
  CentreOn(taskForce);
  gPreferences.showClouds = 0;
  const int32_t slot = NextFreeImageSlot();
  ASSERT_TRUE(CreateBlankImage(&gImage[slot], 1, 1));
  FillRectangle(nullptr, 0xffffff, false, gImage[slot].surface);
  gImage[slot].id = 289000 + 3;  // sight 3 of the plain set
  const int16_t hexX = gLocations[taskForce].x;
  const int16_t hexY = static_cast<int16_t>(gLocations[taskForce].y - 2);
  int32_t centreX = 0;
  int32_t centreY = 0;
  HexCenterToScreen(hexX, hexY, centreX, centreY);

  DrawTargetSight(3, 0, hexX, hexY);
  EXPECT_EQ(ScreenAtMapPoint(centreX, centreY), ShownRgb(0xffffff));
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_EQ(ScreenAtMapPoint(centreX, centreY), ShownRgb(0xffffff)) << "every redraw shows it";
  DrawTargetSight(-999, 0, 0, 0);
  RedrawMapView(gViewingSide, false, 0);
  EXPECT_NE(ScreenAtMapPoint(centreX, centreY), ShownRgb(0xffffff)) << "forgotten";
  // A negative x names the map pixel the sight goes on.
  DrawTargetSight(3, 0, -centreX, -centreY);
  EXPECT_EQ(ScreenAtMapPoint(centreX, centreY), ShownRgb(0xffffff));
  DrawTargetSight(-999, 0, 0, 0);
}

// A mined port with ships in it: the mines' mark lies under its port marker,
// so the part of the marker that the hover and the click answer to shows the marker.
TEST_F(MapViewTest, APortsMinesLieUnderItsPortMarker) {
  const int16_t port = demo::PORT_HALYARD;
  const Location& place = gLocations[port];
  ASSERT_NE(place.portMarkerStyle[1], 0) << "ships lie in the port";
  const int16_t field = std::max<int16_t>(gMinefieldCount, 1);
  gMinefields[field] = Minefield{place.x, place.y, SIDE_ALLIED, 0, 1, 50, {}};
  gMinefieldCount = static_cast<int16_t>(field + 1);
  CentreOn(port);
  gPreferences.showClouds = 0;
  // The pixels round the marker's point that a hover or a click hits (3 map pixels
  // either way at 100 %), and those of the whole hex.
  auto pixels = [&](int32_t reach) {
    std::vector<uint32_t> out;
    for (int32_t dy = -reach; dy <= reach; ++dy)
      for (int32_t dx = -reach; dx <= reach; ++dx) 
        out.push_back(ScreenAtMapPoint(place.iconPixelX + dx, place.iconPixelY + dy));
    return out;
  };
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, true, 0);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("map_view_mined_port.png")));
  const std::vector<uint32_t> markerMined = pixels(3), hexMined = pixels(16);
  gMinefields[field].strength = 0;
  InvalidateMapPicture();
  RedrawMapView(gViewingSide, true, 0);
  EXPECT_EQ(pixels(3), markerMined) << "the mines' mark covers the port marker";
  EXPECT_NE(pixels(16), hexMined) << "the mines are shown in the hex";
  gMinefields[field] = Minefield{};
}

// The older map kinds draw their own art under the grid: kind 0 its sheets, kind 1 its
// numbered tiles, which also fill the strategic inset.
class OlderMapKindTest : public MapViewTest {
 protected:
  void WriteArt(const char* file, int32_t width, int32_t height, uint32_t rgb) {
    std::ofstream((folder_.Path() / "art" / file).string(), std::ios::binary) << Canvas(width, height, rgb).Encode();
  }
  // The viewport's top-left corner after a full redraw of the kind at zoom index 0.
  uint32_t DrawKind(int16_t kind) {
    gMapKind = kind;
    gMapZoomIndex = 0;
    gLastArtZoomIndex = -1;
    gMapViewX = gMapViewY = 0;
    gPreferences.showClouds = 0;
    InvalidateMapPicture();
    RedrawMapView(gViewingSide, true, 0);
    // The map's very corner: tiles placed by their centres would leave it bare.
    return ReadRgb(gWorkSurface, gMapViewport.left, gMapViewport.top);
  }
  void TearDown() override {
    gMapKind = GAME_MAP_KIND;
    gMapZoomIndex = 0;
    gLastArtZoomIndex = -1;
    MapViewTest::TearDown();
  }
  static constexpr uint32_t FIRST_TILE = Rgb(200, 30, 30);
  static constexpr uint32_t OTHER_TILES = Rgb(30, 160, 30);
};

TEST_F(OlderMapKindTest, KindZeroDrawsItsSheets) {
  for (int32_t sheet = 1; sheet <= 4; ++sheet) {
    char file[32];
    std::snprintf(file, sizeof file, "bmapa%2.2d.bmp", sheet);
    WriteArt(file, 375, 404, sheet == 1 ? FIRST_TILE : OTHER_TILES);
    // The larger sheets are only loaded here, not drawn: one frame is enough.
    std::snprintf(file, sizeof file, "bmapb%2.2d.bmp", sheet);
    WriteArt(file, 100, 202, OTHER_TILES);
  }
  EXPECT_EQ(DrawKind(0), ShownRgb(FIRST_TILE));
  EXPECT_EQ(gMapZoom, 4000);
  EXPECT_EQ(gBlock36, 750);
  EXPECT_EQ(gBlock37, 808);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("map_view_kind0.png")));

  // Zoomed in, the view scrolls over the large sheets laid 2 x 2 and stops at their far
  // edge (view units, the view's size unscaled by the zoom factor).
  gMapZoomIndex = 1;
  UpdateMapZoomArt();
  ASSERT_EQ(gMapZoomFactor, 2000);
  ASSERT_TRUE(ScrollMapBy(30000, 30000));
  const int32_t vw = UnscaleByZoom(gMapViewport.right - gMapViewport.left, 2000);
  const int32_t vh = UnscaleByZoom(gMapViewport.bottom - gMapViewport.top, 2000);
  EXPECT_EQ(gMapViewX, 2 * 1500 - vw - 1);
  EXPECT_EQ(gMapViewY, 2 * 1616 - vh - 1);
}

TEST_F(OlderMapKindTest, KindOneDrawsItsNumberedTilesOnTheMapAndTheInset) {
  for (int32_t n = 0; n < 1024; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "4qix%4.4d.bmp", n);
    WriteArt(file, 64, 64, n == 0 ? FIRST_TILE : OTHER_TILES);
  }
  EXPECT_EQ(DrawKind(1), ShownRgb(FIRST_TILE));
  EXPECT_EQ(gBlock36, 32 * 64);
  EXPECT_EQ(gMapZoom, 2000);
  // The inset shows the tiles too, at its own small scale.
  EXPECT_EQ(gStrategicInset.area.horizontalScale, 4000 / 44);
  EXPECT_EQ(ReadRgb(gStrategicInset.map.surface, 0, 0), ShownRgb(FIRST_TILE));
  EXPECT_EQ(ReadRgb(gStrategicInset.map.surface, 20, 20), ShownRgb(OTHER_TILES));
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("map_view_kind1.png")));
}

}  // namespace
