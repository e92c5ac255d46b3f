/*
 * Plays a script of steps against the real program by running WinMain on the calling thread and
 * acting in its idle moments. Run installs the idle handler and a watchdog thread; each idle
 * moment reaches OnIdle, which checks the deadline, lets the screen settle and then asks the front
 * step. Steps look buttons up in the program's own table, check them against the presented frame
 * and push system input events. Any failure met in an idle moment goes through Fail, whose
 * exception unwinds the whole program back to Run.
 */
#include "tests/window/window_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/memory_pool.h"
#include "engine/panel.h"
#include "engine/worker.h"
#include "platform/surface.h"
#include "platform/text_entry_box.h"
#include "platform/window.h"
#include "shell/game_systems.h"
#include "shell/program_startup.h"
#include "tests/support/headless_display.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"
#include "world/selection.h"

namespace {
// The poll after the one that took a step's input is the one that acts on it: the next
// step looks at the screen only after a second wait in a row.
constexpr int32_t WAITS_TO_SETTLE = 2;
// Compared with settle_, which nothing resets once the script is empty, so the 51st wait for the
// player after the last step fails the run.
constexpr int32_t MAX_WAITS_WITH_NO_STEP = 50;



// Codes from 1 to 255 match without regard to case, so 97 ('a') equals 65 ('A'). The bounds keep
// toupper within its valid range; other codes must be equal exactly.
bool SameKey(int32_t a, int32_t b) {
  if (a == b) return true;
  return a > 0 && a < 256 && b > 0 && b < 256 && std::toupper(a) == std::toupper(b);
}

std::atomic<bool> gRunning{false};
std::mutex gWatchMutex;
std::condition_variable gWatchWake;
std::string gCurrentStep;  // guarded by gWatchMutex

// Copies the name for the watchdog thread, which must not read steps_ while the program's thread
// pops from it.
void SetCurrentStep(const std::string& name) {
  std::lock_guard<std::mutex> lock(gWatchMutex);
  gCurrentStep = name;
}
}  // namespace

bool IsLabelled(const Button& b, const std::string& label) {
  std::string text = b.text;
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  // Text of nothing but spaces becomes empty here; substr from npos would throw.
  text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
  if (text.size() != label.size()) return false;
  // The sizes are equal by now, so label[i] stays in range. The casts matter because toupper is
  // undefined for a negative char.
  for (size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(label[i])))
      return false;
  return true;
}

WindowPlayer::WindowPlayer() = default;
// The installed handler holds a pointer to this player, so it must not outlive it.
WindowPlayer::~WindowPlayer() { SetPlatformIdleHandler(nullptr); }

void WindowPlayer::Then(const std::string& name, std::function<Result()> step, int32_t patience) {
  steps_.push_back(Step{name, std::move(step), patience});
}

void WindowPlayer::ThenPress(const std::string& name, const std::string& what,
                             std::function<bool(const Button&)> wanted, int32_t patience) {
  (void)what;
  // The search is repeated at each ask and the button pressed within the same call, because the
  // pointer leads into the program's own table and is not kept between waits.
  Then(name, [wanted] {
    const Button* b = FindDrawn(wanted);
    if (!b) return Result::NotYet;
    Press(*b);
    return Result::Done;
  }, patience);
  // Lengthened after queueing so that both the failure message and the watchdog say what was being
  // looked for.
  steps_.back().name = name + " (looked for " + what + ")";
}

void WindowPlayer::ThenPressLabel(const std::string& name, const std::string& label, int32_t patience) {
  ThenPress(name, "a button labelled \"" + label + "\"", [label](const Button& b) { return IsLabelled(b, label); },
            patience);
}

void WindowPlayer::ThenPressId(const std::string& name, int32_t id, int32_t patience) {
  ThenPress(name, "button " + std::to_string(id), [id](const Button& b) { return b.id == id; }, patience);
}

void WindowPlayer::ThenKeyOf(const std::string& name, int32_t key, int32_t patience) {
  const bool escape = key == VK_ESCAPE;
  ThenPress(name, escape ? std::string("a close button for Escape") : "a button with the key " + std::to_string(key),
            [key, escape](const Button& b) { return escape ? b.id == CLOSE_BUTTON_ID : SameKey(b.hotkey, key); },
            patience);
  // ThenPress supplied the name and patience; its click is replaced here by a key press. The
  // button must still be drawn first, so a key whose button is not on screen is never sent.
  steps_.back().run = [key, escape] {
    const Button* b =
        FindDrawn([key, escape](const Button& b) { return escape ? b.id == CLOSE_BUTTON_ID : SameKey(b.hotkey, key); });
    if (!b) return Result::NotYet;
    PressKey(key);
    return Result::Done;
  };
}

void WindowPlayer::ThenWait(const std::string& name, std::function<bool()> condition, int32_t patience) {
  Then(name, [condition] { return condition() ? Result::Done : Result::NotYet; }, patience);
}

const Button* WindowPlayer::FindShownAsDrawn(const std::function<bool(const Button&)>& wanted) {
  const PlatformSurface* frame = GetPresentedPlatformFrame();
  return FindDrawn([&wanted, frame](const Button& b) {
    // The same x and y are read from both surfaces, so size and depth must agree before pixels are
    // compared. One differing pixel rejects the button.
    if (!wanted(b) || !gWorkSurface || !frame || gWorkSurface->width != frame->width ||
        gWorkSurface->height != frame->height || gWorkSurface->bitsPerPixel != frame->bitsPerPixel)
      return false;
    const Rect r = VisibleButtonPart(b);
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        if (GetPlatformPixel(frame, x, y) != GetPlatformPixel(gWorkSurface, x, y)) return false;
    return true;
  });
}


bool WindowPlayer::IsDrawnOnFrame(const Rect& r) {
  const PlatformSurface* frame = GetPresentedPlatformFrame();
  // Right and bottom are exclusive: on a frame 640 wide, right may be 640 and the last column read
  // is 639. A rectangle partly off the frame counts as not drawn.
  if (!frame || r.left < 0 || r.top < 0 || r.right > frame->width || r.bottom > frame->height) return false;
  const uint32_t first = GetPlatformPixel(frame, r.left, r.top);
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x)
      if (GetPlatformPixel(frame, x, y) != first) return true;
  return false;
}

// Drawn: a label, an edge or a picture in the button's visible part, so it is not a
// blank patch or an invisible hot area.
const Button* WindowPlayer::FindDrawn(const std::function<bool(const Button&)>& wanted) {
  if (!gButtons) return nullptr;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    const Button& b = gButtons->records[i];
    // Ids of 0 or less are dropped before the caller's test sees them. The first match in table
    // order wins.
    if (b.id <= 0 || !wanted(b)) continue;
    const Rect r = VisibleButtonPart(b);
    if (r.right > r.left && IsDrawnOnFrame(r)) return &b;
  }
  return nullptr;
}

void WindowPlayer::Click(int32_t x, int32_t y, bool left) {
  EXPECT_TRUE(PushSystemMouseMove(x, y));
  EXPECT_TRUE(PushSystemMouseButton(left, true, x, y));
  EXPECT_TRUE(PushSystemMouseButton(left, false, x, y));
}

void WindowPlayer::Press(const Button& button) {
  const Rect r = VisibleButtonPart(button);
  // Aims at the middle of the visible part, since the middle of the whole button may lie outside
  // it. Edges 10 and 31 give x 20.
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A printable key types its character too, as a keyboard does.
void WindowPlayer::PressKey(int32_t key) {
  // For 'Q' this sends key 'Q' down, the text "q", then key 'Q' up. Space and Escape fall outside
  // the text range and send the key alone.
  EXPECT_TRUE(PushSystemKey(std::toupper(key), true)) << key;
  if (key > ' ' && key < 127) {
    EXPECT_TRUE(PushSystemText(std::string(1, static_cast<char>(std::tolower(key)))));
  }
  EXPECT_TRUE(PushSystemKey(std::toupper(key), false)) << key;
}

void WindowPlayer::Type(const std::string& text) {
  // Sends text events only, one for each character, with no key going down or up.
  for (char c : text) EXPECT_TRUE(PushSystemText(std::string(1, c)));
}

bool WindowPlayer::Screenshot(const std::string& fileName) {
  const PlatformSurface* frame = GetPresentedPlatformFrame();
  return frame && WriteSurfacePng(frame, ArtifactPath(fileName));
}

std::string WindowPlayer::DescribeDrawn() {
  std::string text;
  if (!gButtons) return text;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    const Button& b = gButtons->records[i];
    const Rect r = VisibleButtonPart(b);
    // Unlike FindDrawn this keeps ids of 0 or less, so the list can show entries that no step can
    // press.
    if (r.right <= r.left || !IsDrawnOnFrame(r)) continue;
    text += "  " + std::to_string(b.id) + " \"" + b.text + "\" key " + std::to_string(b.hotkey) + " panel " +
            std::to_string(b.panelIndex) + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
            std::to_string(r.right) + "," + std::to_string(r.bottom) + "\n";
  }
  return text;
}

void WindowPlayer::Fail(const std::string& why) {
  // Only the first reason is kept. The button list and the picture are taken before the throw,
  // while the program's screen still stands.
  if (failed_.empty()) failed_ = why;
  ADD_FAILURE() << why << "\nthe buttons drawn:\n" << DescribeDrawn();
  Screenshot("window_play_failed.png");
  throw HeadlessInputStarved{};
}

void WindowPlayer::OnIdle() {
  // Checked ahead of the look, so time also runs out when the program idles without waiting for
  // the player.
  if (std::chrono::steady_clock::now() > deadline_)
    Fail("out of time at step: " + (steps_.empty() ? std::string("(script done)") : steps_.front().name));
  const IdleLook look = ClassifyIdleLook(&idleLooks_);
  if (look == IdleLook::StuckOutsidePoll) Fail("the program waits for input outside the input poll");
  if (look != IdleLook::WaitsForPlayer) return;
  // A finished step sets settle_ to 0, so the next wait only counts to 1 and the one after asks
  // the next step. After NotYet, settle_ stays high and the step is asked again at the very next
  // wait.
  if (++settle_ < WAITS_TO_SETTLE) return;
  if (steps_.empty()) {
    if (settle_ > MAX_WAITS_WITH_NO_STEP) Fail("the program waits for input but the script is done");
    return;
  }
  Step& step = steps_.front();
  // Set before the step runs, so a hang during or after it is reported under this name.
  SetCurrentStep(step.name);
  if (step.run() == Result::Done) {
    // This destroys the step that the reference names; it must not be used afterwards.
    steps_.pop_front();
    waits_ = 0;
    settle_ = 0;
    return;
  }
  // With a patience of 400, the 401st NotYet ends the run.
  if (++waits_ > step.patience) Fail("step found nothing to do: " + step.name);
}

bool WindowPlayer::Run(const std::string& commandLine, std::chrono::seconds limit) {
  deadline_ = std::chrono::steady_clock::now() + limit;
  // A program busy without ever waiting would never reach the idle check: the watchdog
  // ends the process, naming the step, a minute after the limit.
  gRunning = true;
  std::thread watchdog([limit] {
    std::unique_lock<std::mutex> lock(gWatchMutex);
    // The predicate covers spurious wakes and a run that ended before this wait began. False means
    // time ran out with the program still running.
    if (!gWatchWake.wait_for(lock, limit + std::chrono::seconds(60), [] { return !gRunning.load(); })) {
      std::fprintf(stderr, "window play hung at step: %s\n", gCurrentStep.c_str());
      std::fflush(stderr);
      // The other thread is stuck and cannot be unwound, so the process ends without destructors
      // or exit handlers.
      std::_Exit(3);
    }
  });
  SetPlatformIdleHandler([this] { OnIdle(); });
  bool finished = true;
  std::optional<FatalStop> stop;
  try {
    // A fatal stop comes back as a value, while Fail's exception passes through to the catch
    // below.
    stop = CatchFatal([&] { WinMain(commandLine.c_str()); });
  } catch (const HeadlessInputStarved&) {
    finished = false;
  }
  SetPlatformIdleHandler(nullptr);
  {
    // Cleared under the lock so the change cannot fall between the watchdog's check and its sleep;
    // the wake would be lost and join would block until the watchdog's time ran out.
    std::lock_guard<std::mutex> lock(gWatchMutex);
    gRunning = false;
  }
  gWatchWake.notify_all();
  watchdog.join();
  if (stop.has_value()) ADD_FAILURE() << "the program stopped: " << stop->caption << ": " << stop->text;
  if (!finished || stop.has_value()) TidyAfterStoppedProgram();
  // Steps still queued when the program returns do not make this false; a caller who needs the
  // whole script played must check StepsLeft too.
  return finished && !stop.has_value() && failed_.empty();
}
