#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_worlds.h"
#include "engine/map_grid.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "shell/map_art.h"
#include "shell/orders_phase.h"
#include "shell/program_startup.h"
#include "shell/screen_notices.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_scenario.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_center.h"
#include "world/hex_map.h"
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

// The demo game's map on a 1024 x 768 headless display, centred on its first base,
// with the art a new game loads, clouds on and the Allies viewing.
struct MapViewScene {
  HeadlessDisplay display{1024, 768, 16, GAME_IMAGE_ENTRIES};
  MapViewScene() {
    UseBenchDataFolder();
    SetUpDemoMapView();
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) gLocations[id].localWeather = 12;
    int32_t x = 0;
    int32_t y = 0;
    HexCenterToScreen(gLocations[FIRST_BASE_ID].x, gLocations[FIRST_BASE_ID].y, x, y);
    SetGridScroll(gMapGrid, x - 512, y - 320);
    ClampMapViewToMap();
  }
  ~MapViewScene() { TearDownDemoMapView(); }
};

// Every layer drawn afresh: tiles, hexsides, icons, clouds, then the overlays.
void BM_RedrawMapViewFull(benchmark::State& state) {
  MapViewScene scene;
  const int32_t before = GetMapPictureDrawCount();
  for (auto _ : state) {
    InvalidateMapPicture();
    RedrawMapView(gViewingSide, false, 0);
  }
  if (GetMapPictureDrawCount() - before != state.iterations()) state.SkipWithError("the picture was not drawn");
  if (std::getenv("QV_BENCH_FRAME") != nullptr) WriteShownFrame(std::getenv("QV_BENCH_FRAME"));
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawMapViewFull)->Unit(benchmark::kMillisecond);

// A redraw that finds the view unchanged: the cached picture and the overlays.
void BM_RedrawMapViewCached(benchmark::State& state) {
  MapViewScene scene;
  RedrawMapView(gViewingSide, false, 0);
  for (auto _ : state) RedrawMapView(gViewingSide, false, 0);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawMapViewCached)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The orders map of the Allied player at 1024 x 768 on the demo game: the frame, the
// hex info side panel with the command buttons, and the map with its icons, built
// afresh as a pass of the orders loop does after every command.
struct OrdersFrameScene : MapViewScene {
  ScreenDriver driver;
  OrdersFrameScene() {
    BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0);
    SetCurrentFont(&gFont1);
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    gMapPickMode = 4;
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id)
      if (gLocations[id].side == SIDE_ALLIED && gLocations[id].x > 0) {
        gSelectedBase = id;
        gPanelBase = id;
        break;
      }
  }
  ~OrdersFrameScene() {
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&gFont1);
  }
};

void BM_OrdersPhaseFrame(benchmark::State& state) {
  OrdersFrameScene scene;
  for (auto _ : state) RebuildOrdersScreen();
  bool endButton = false;
  for (const ShownButton& button : ListButtons()) endButton = endButton || button.id == 100097;
  if (!endButton) state.SkipWithError("the command buttons were not made");
  if (std::getenv("QV_BENCH_FRAME") != nullptr) WriteShownFrame(std::getenv("QV_BENCH_FRAME"));
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OrdersPhaseFrame)->Unit(benchmark::kMillisecond);

}  // namespace
