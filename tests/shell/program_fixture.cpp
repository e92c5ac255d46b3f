#include "tests/shell/program_fixture.h"

#include <memory>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/memory_pool.h"
#include "engine/worker.h"
#include "platform/text_entry_box.h"
#include "platform/window.h"
#include "shell/front_end.h"
#include "shell/game_systems.h"
#include "shell/orders_phase.h"
#include "shell/program_startup.h"
#include "tests/support/demo_data_copy.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/screen_driver.h"
#include "tools/demo_data_folder.h"
#include "world/map_view_state.h"
#include "world/selection.h"

namespace {
constexpr int64_t IDLE_POLLS_PER_STEP = 2;
constexpr int64_t MAX_IDLE_POLLS_WITHOUT_STEP = 20;
}  // namespace

void ProgramTest::SetUp() {
  // Every program starts on the splash page, as a new process does.
  gFrontEndState = FRONT_END_SPLASH;
  gMapKind = GAME_MAP_KIND;
  // A redraw an earlier test's screen asked for would hold every scripted step back.
  gRedrawScreen = 0;
  // The lists' remembered rows belong to the program an earlier test ran.
  gLastScenarioRow = 0;
  gLastSaveRow = 0;
  // A world built by an earlier test holds a pool of the test size: the program sizes
  // its own.
  ReleaseMemoryPool();
  UseSilentSoundOutput();
  std::string error;
  ASSERT_TRUE(WriteFreshDemoDataFolder(folder_.Path(), &error)) << error;
  workingDirectory_ = std::make_unique<ScopedWorkingDirectory>(folder_.Path());
  clock_ = std::make_unique<ScopedTestClock>();
  SelectPlatformBackend(PlatformBackend::Headless);
  ClearHeadlessMessages();
  SetHeadlessIdleLimit(0);
  SetHeadlessStarvationHandler([this] { OnIdle(); });
}

void ProgramTest::TearDown() {
  // The shell's own button width outlives the program; the next test starts afresh.
  gMinTextButtonWidth = MIN_TEXT_BUTTON_WIDTH;
  SetHeadlessStarvationHandler(nullptr);
  SetHeadlessIdleLimit(200);
  ClearHeadlessMessages();
  SetTextEntryBoxObserver(nullptr);
  clock_.reset();
  workingDirectory_.reset();
}

void ProgramTest::OnIdle() {
  const IdleLook look = ClassifyIdleLook(&idleLooks_);
  if (look == IdleLook::StuckOutsidePoll) FailScreenWait("the program waits for input outside the input poll");
  if (look != IdleLook::WaitsForPlayer) return;
  // The poll after the one that took a step's input is the one that acts on it; only
  // a second idle poll in a row means the program waits for more.
  if (++idlePolls_ < IDLE_POLLS_PER_STEP) return;
  if (steps_.empty()) {
    if (idlePolls_ > MAX_IDLE_POLLS_WITHOUT_STEP) FailScreenWait("the program waited for input but the script is empty");
    return;
  }
  idlePolls_ = 0;
  auto step = std::move(steps_.front());
  steps_.pop_front();
  step();
}

void ProgramTest::Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

void ProgramTest::ListenToEveryPoll(std::function<bool()> listener) {
  SetHeadlessStarvationHandler([this, listener = std::move(listener)] {
    if (listener()) SetHeadlessStarvationHandler([this] { OnIdle(); });
  });
}

void ProgramTest::ThenClick(int32_t buttonId) {
  Then([buttonId] {
    if (!ClickButton(buttonId)) FailScreenWait("no button " + std::to_string(buttonId) + " on screen");
  });
}

void ProgramTest::ThenUntil(std::function<bool()> condition, std::function<void()> action) {
  Then([this, condition, action] {
    if (condition()) return;
    action();
    ThenUntilAgain(condition, action);
  });
}

void ProgramTest::ThenUntilAgain(std::function<bool()> condition, std::function<void()> action) {
  steps_.push_front([this, condition, action] {
    if (condition()) return;
    action();
    ThenUntilAgain(condition, action);
  });
}

void ProgramTest::ThenWaitFor(std::string what, std::function<bool()> condition) {
  auto polls = std::make_shared<int>(0);
  // A wait that is never met stops the program at once: the steps after it were
  // written for a screen that never came, and would only wait on the one that did.
  ThenUntil([condition, polls, what] {
    if (condition()) return true;
    if (++*polls >= MAX_WAIT_POLLS) FailScreenWait("never came: " + what);
    return false;
  }, [] {});
}

void ProgramTest::ThenReachMainMenu() {
  // A click opens the main menu (after the splash's time is up it is the page's second
  // wait that takes it); a click that comes while the page is being left is thrown
  // away, so the clicks go on until the menu is there.
  ThenWaitFor("the main menu", [] {
    if (gFrontEndState == FRONT_END_MAIN_MENU) return true;
    ScriptLeftClick(500, 400);
    return false;
  });
}

std::optional<FatalStop> ProgramTest::RunProgram(const std::string& commandLine) {
  std::optional<FatalStop> stop;
  bool finished = true;
  try {
    stop = CatchFatal([&] { programResult_ = WinMain(commandLine.c_str()); });
  } catch (const HeadlessInputStarved&) {
    finished = false;
  }
  if (!finished || stop.has_value()) {
    // Leave the engine as a finished program would, for the tests that follow.
    TidyAfterStoppedProgram();
  }
  return stop;
}
