#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <optional>

#include "bench/bench_worlds.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/memory_pool.h"
#include "engine/worker.h"
#include "platform/window.h"
#include "shell/front_end.h"
#include "shell/program_startup.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "world/pilot_plane.h"
#include "world/save_registry.h"
#include "world/selection.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Plays the player at the headless window: whenever the program waits for input with
// nothing queued, it clicks its way from the splash to the main menu, notes when each
// page first waited, and quits from the menu once it stands complete.
class StartUpPlayer {
 public:
  void OnIdle() {
    if (!IsPollTakingInput() || CountHeadlessMessages() > 0) return;
    const Clock::time_point now = Clock::now();
    switch (gFrontEndState) {
      case FRONT_END_SPLASH:
        if (!splashShown_) splashShown_ = now;
        ScriptLeftClick(500, 400);
        break;
      case FRONT_END_SPLASH_SHOWN:
        if (!splashLeft_) splashLeft_ = now;
        ScriptLeftClick(500, 400);
        break;
      case FRONT_END_MAIN_MENU:
        if (gRedrawScreen || !FindShownButton(CLOSE_BUTTON_ID)) return;
        if (!menuShown_) menuShown_ = now;
        // A press the menu has not taken yet is flushed by the idle pump together with
        // any click queued behind it.
        if (gPressX == -1) ClickButton(CLOSE_BUTTON_ID);
        break;
      default:
        break;
    }
  }

  bool ReachedMenu() const { return splashShown_ && splashLeft_ && menuShown_; }
  // From launch to the splash waiting for the player.
  double ToSplashMs(Clock::time_point launch) const { return MillisecondsBetween(launch, *splashShown_); }
  // How long the splash stood, up to the click that left it.
  double SplashWaitMs() const { return MillisecondsBetween(*splashShown_, *splashLeft_); }
  // From the splash left to the main menu waiting for the player.
  double AfterSplashMs() const { return MillisecondsBetween(*splashLeft_, *menuShown_); }

 private:
  std::optional<Clock::time_point> splashShown_;
  std::optional<Clock::time_point> splashLeft_;
  std::optional<Clock::time_point> menuShown_;
};

// The program's run leaves the engine torn down and the memory pool freed. The tables
// that other benchmarks keep in the pool are made again, and the save-block registry
// is put back as it was, so the benchmarks that follow find what they left.
class OtherBenchmarksState {
 public:
  OtherBenchmarksState() : hadPoolTables_(gPilot != nullptr && gPlane != nullptr) {
    std::memcpy(blocks_, gSaveBlocks, sizeof blocks_);
    // The program makes its own pool, as a new process does.
    FreeHeap();
    gPilot = nullptr;
    gPlane = nullptr;
  }
  ~OtherBenchmarksState() {
    std::memcpy(gSaveBlocks, blocks_, sizeof blocks_);
    if (hadPoolTables_ && InitHeap(GAME_POOL_BYTES)) {
      AllocatePilotTable();
      AllocatePlaneTable();
    }
    AttachHeapSaveBlocks();
  }
  OtherBenchmarksState(const OtherBenchmarksState&) = delete;
  OtherBenchmarksState& operator=(const OtherBenchmarksState&) = delete;

 private:
  bool hadPoolTables_;
  SaveBlock blocks_[SAVE_BLOCK_SLOTS];
};

// The game started headless on the demo data, from launch to its main menu looking for
// the player's input (the menu's loop looks every 50 ms). The splash page's wait (up to
// 4 s, left early on a click) is the player's time, not start-up: the player here
// clicks at once, and the few milliseconds the splash still stands are taken out of the
// time and shown as splash_ms.
void BM_StartToMainMenu(benchmark::State& state) {
  UseBenchDataFolder();
  UseSilentSoundOutput();
  ScopedWorkingDirectory inDataFolder(BenchDataFolder());
  OtherBenchmarksState others;
  SelectPlatformBackend(PlatformBackend::Headless);
  double toSplash = 0, splash = 0, afterSplash = 0;
  for (auto _ : state) {
    StartUpPlayer player;
    gFrontEndState = FRONT_END_SPLASH;
    ClearHeadlessMessages();
    SetHeadlessIdleLimit(0);
    SetHeadlessStarvationHandler([&player] { player.OnIdle(); });
    const Clock::time_point launch = Clock::now();
    const auto stop = CatchFatal([] { WinMain(""); });
    SetHeadlessStarvationHandler(nullptr);
    SetHeadlessIdleLimit(200);
    ClearHeadlessMessages();
    if (stop || !player.ReachedMenu()) {
      state.SkipWithError(stop ? stop->text.c_str() : "the main menu was never reached");
      break;
    }
    toSplash += player.ToSplashMs(launch);
    splash += player.SplashWaitMs();
    afterSplash += player.AfterSplashMs();
    state.SetIterationTime((player.ToSplashMs(launch) + player.AfterSplashMs()) / 1000.0);
  }
  const double runs = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
  state.counters["to_splash_ms"] = toSplash / runs;
  state.counters["splash_ms"] = splash / runs;
  state.counters["after_splash_ms"] = afterSplash / runs;
}
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One hold of the running worker and its release: what every image made or freed
// outside a batch pays.
void BM_WorkerHoldAndResume(benchmark::State& state) {
  const int32_t wasActive = gAppActive.exchange(1);
  StartWorkerThread();
  for (auto _ : state) {
    HoldWorker();
    ResumeWorker();
  }
  StopWorkerThread();
  gAppActive.store(wasActive);
}
BENCHMARK(BM_WorkerHoldAndResume)->Unit(benchmark::kMicrosecond);

}  // namespace
