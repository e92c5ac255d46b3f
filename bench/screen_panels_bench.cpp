/*
 * Times the drawing of two panels, the base detail page and the air unit list, on the full-size
 * world. A scene built before the timed loop restores a new game, sets up the font and panels,
 * picks a base and opens the panel under test; its destructor takes the font, panel and notices
 * down again. The scenes work on the game's global state and one shared display, so one must end
 * before the next is built.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_worlds.h"
#include "engine/button.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"
#include "screens/units/air_unit_lists.h"
#include "screens/units/base_detail.h"
#include "shell/program_startup.h"
#include "shell/screen_notices.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "world/air_group.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"

namespace {

constexpr int32_t BASE_DETAIL_PANEL = 7;
constexpr int32_t AIR_UNIT_LIST_PANEL = 12;

// The full-size world on a 1024 x 768 headless display, seen by the side of the base
// with the most planes, which the base panel shows; the panel a benchmark draws is open.
// The full-size world keeps tables in the memory pool, which a display frees when it
// goes, so the panel benchmarks share one display that lasts the whole run.
HeadlessDisplay& PanelDisplay() {
  static auto* display = new HeadlessDisplay(1024, 768, 16, GAME_IMAGE_ENTRIES);
  return *display;
}

struct PanelScene {
  // Members are initialised in declaration order, so the display exists before the driver and
  // before the constructor body restores the world.
  HeadlessDisplay& display = PanelDisplay();
  ScreenDriver driver;
  explicit PanelScene(int32_t panel) {
    UseBenchDataFolder();
    RestoreFullSizeNewGame();
    InstallPlayerNotices(&GetScreenNotices());
    BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0);
    SetCurrentFont(&gFont1);
    ApplyScreenLayoutSize(true);
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    AddPanel(panel, nullptr, nullptr, nullptr, 110);
    SetPanelPosition(panel, DesignX(44), DesignY(100));
    SetPanelSize(panel, 712, 348);
    ResetListFilters();
    // The choice reads the restored locations and air groups, so it follows the restore.
    gPanelBase = BusiestBase();
    gViewingSide = gLocations[gPanelBase].side;
    gAiActingSide = gLocations[gPanelBase].side;
    GetScreenNotices().OpenScreenPanel(panel);
    index = FindPanelIndex(panel);
  }
  ~PanelScene() {
    CloseScrollLists();
    GetScreenNotices().CloseAllScreenPanels();
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&gFont1);
    InstallPlayerNotices(nullptr);
  }
  static int16_t BusiestBase() {
    static int32_t planes[MAX_LOCATIONS];
    // The array is static and keeps its sums between calls, so they are cleared first.
    for (int32_t& p : planes) p = 0;
    for (int16_t g = 1; g < MAX_AIR_GROUPS; ++g)
      if (IsLocationId(gAirGroups[g].locationId)) planes[gAirGroups[g].locationId] += gAirGroups[g].readyCount;
    int16_t best = 0;
    // A best of 0 means no base yet. The first base of side 0 or 1 is taken even without planes,
    // and a later one needs strictly more: counts of 0, 12 and 12 pick the second.
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id)
      if (gLocations[id].side >= 0 && gLocations[id].side <= 1 && (best == 0 || planes[id] > planes[best])) best = id;
    return best;
  }
  int32_t index = -1;
};

void BM_DrawBaseDetailPanel(benchmark::State& state) {
  PanelScene scene(BASE_DETAIL_PANEL);
  // An error set before the loop makes the library run no iterations, so nothing is drawn with a
  // negative index.
  if (scene.index < 0 || gPanelBase == 0) state.SkipWithError("no base in the full-size world");
  for (auto _ : state) {
    RemoveButtons(0, -1);
    DrawBaseDetailScreen(scene.index, 1);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawBaseDetailPanel)->Unit(benchmark::kMillisecond);

void BM_DrawAirUnitList(benchmark::State& state) {
  PanelScene scene(AIR_UNIT_LIST_PANEL);
  for (auto _ : state) {
    RemoveButtons(0, -1);
    DrawAirUnitListScreen(scene.index, 1);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawAirUnitList)->Unit(benchmark::kMillisecond);

}  // namespace
