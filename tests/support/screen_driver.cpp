#include "tests/support/screen_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/worker.h"
#include "shell/game_systems.h"
#include "world/selection.h"
#include "platform/text_entry_box.h"
#include "tests/support/headless_display.h"
#include "tests/support/input_messages.h"
#include "world/dice.h"

namespace {

Rect Intersect(Rect a, const Rect& b) { return *ClipRect(nullptr, &b, &a); }

// True when a click at the point reaches the button's panel: the panels there from the
// top down, through those that let input through, as the input poll looks for it.
bool ReachesPanel(const Button& b, int32_t x, int32_t y) {
  if (b.panelIndex == 0) return true;
  for (int32_t start = 0;;) {
    const int32_t panel = FindPanelAt(x, y, 3, start);
    if (panel == b.panelIndex) return true;
    if (panel <= 0 || !PanelFlags(panel, PANEL_PASS_THROUGH)) return false;
    start = panel;
  }
}

// A screen left for another may keep its buttons on a panel now covered (the save
// screen's on the map panel under the menus): among buttons that match, the one a
// click at its middle reaches is the one a person sees and clicks.
const Button* FindShown(const std::function<bool(const Button&)>& wanted) {
  if (!gButtons) return nullptr;
  const Button* covered = nullptr;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    const Button& b = gButtons->records[i];
    if (b.id == 0 || !wanted(b)) continue;
    const Rect r = VisibleButtonPart(b);
    if (r.right <= r.left) continue;
    if (ReachesPanel(b, (r.left + r.right) / 2, (r.top + r.bottom) / 2)) return &b;
    if (!covered) covered = &b;
  }
  return covered;
}

bool ClickShown(const Button* b) {
  if (!b) return false;
  const Rect r = VisibleButtonPart(*b);
  ScriptLeftClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return true;
}

// Buttons a message names at most: enough to tell one screen from another.
constexpr size_t MAX_NAMED_BUTTONS = 8;
}  // namespace

std::string DescribeWaitingScreen() {
  if (IsPlatformTextEntryBoxOpen()) return "the text-entry box";
  if (!gPanels || gPanels->zCount <= 0) return "no panel shown";
  // The shown panels from the top down, each with the buttons a person sees on it: the
  // panel numbers and labels say which screen it is.
  std::string text = "panels shown, top first:";
  size_t named = 0;
  for (int32_t k = gPanels->zCount - 1; k >= 0; --k) {
    const int32_t index = gPanels->zOrder[k];
    text += (k == gPanels->zCount - 1 ? " " : "; ") + std::to_string(gPanels->panels[index].id);
    std::string buttons;
    for (int32_t i = 0; gButtons && i < gButtons->used && i < gButtons->capacity; ++i) {
      const Button& b = gButtons->records[i];
      const Rect r = VisibleButtonPart(b);
      if (b.panelIndex != index || r.right <= r.left) continue;
      if (named++ == MAX_NAMED_BUTTONS) buttons += buttons.empty() ? "..." : ", ...";
      if (named > MAX_NAMED_BUTTONS) continue;
      std::string label(b.text, strnlen(b.text, sizeof b.text));
      const size_t first = label.find_first_not_of(' ');
      label = first == std::string::npos ? "#" + std::to_string(b.id)
                                         : "\"" + label.substr(first, label.find_last_not_of(' ') + 1 - first) + "\"";
      buttons += (buttons.empty() ? "" : ", ") + label;
    }
    if (!buttons.empty()) text += " (" + buttons + ")";
  }
  return text;
}

void FailScreenWait(const std::string& why) {
  ADD_FAILURE() << why << " (waiting: " << DescribeWaitingScreen() << ")";
  throw HeadlessInputStarved{};
}

void FailEmptyScript() { FailScreenWait("the screen waited for input but the script is empty"); }

IdleLook ClassifyIdleLook(IdleLookCounts* counts) {
  if (!IsPollTakingInput() && !IsPlatformTextEntryBoxOpen())
    return ++counts->outsidePoll > MAX_IDLE_OUTSIDE_POLL ? IdleLook::StuckOutsidePoll : IdleLook::Busy;
  counts->outsidePoll = 0;
  // A redraw still to come is work the program has yet to do, unless it stays pending
  // under a screen that never draws it.
  if (!gRedrawScreen) {
    counts->redrawPending = 0;
    return IdleLook::WaitsForPlayer;
  }
  return ++counts->redrawPending > MAX_LOOKS_WITH_REDRAW_PENDING ? IdleLook::WaitsForPlayer : IdleLook::Busy;
}

void TidyAfterStoppedProgram() {
  StopWorkerThread();
  ShutdownEngine();
  ReleaseGameSystems();
  ReleaseMemoryPool();
  gCloseCallback = nullptr;
  gActivateCallback = nullptr;
}

Rect VisibleButtonPart(const Button& b) {
  Rect r{b.x, b.y, b.right, b.bottom};
  if (b.id <= 0 || b.x >= PARKED_BUTTON_X) return Rect{};
  if (b.panelIndex > 0 && GetPanelStateAt(b.panelIndex) < 1) return Rect{};
  Rect panel;
  GetPanelClipRect(b.panelIndex, &panel);
  r = Intersect(r, panel);
  if (b.clip) {
    if (b.y < b.clip->top || b.bottom > b.clip->bottom) return Rect{};
    r = Intersect(r, *b.clip);
  }
  if (r.right <= r.left || r.bottom <= r.top) return Rect{};
  return r;
}

ScreenDriver::ScreenDriver(int32_t buttonCapacity, int32_t panelCapacity, int32_t listCells) {
  EXPECT_TRUE(CreateButtonTable(&buttons, buttonCapacity));
  EXPECT_TRUE(CreatePanelTable(panelCapacity, &panels));
  for (int32_t list = 0; list < 5; ++list) EXPECT_TRUE(SetScrollListRows(list, listCells));
  gHoverButtonId = gClickedButtonId = -1;
  gHitX = gHitY = -1;
  gPollDepth = 0;
  gNextPollSleep = 0;
  gCurrentPanel = 0;
  // Asked after two empty looks in a row: a pump that has just taken a step's input
  // ends with one empty look, so the next step waits until the screen has used it.
  SetHeadlessIdleLimit(1);
  SetHeadlessStarvationHandler([this] { OnIdle(); });
}

ScreenDriver::~ScreenDriver() {
  SetHeadlessStarvationHandler(FailEmptyScript);
  SetHeadlessIdleLimit(200);
  ReleaseScrollLists();
  FreeButtonTable(&buttons);
  FreePanelTable(&panels);
  gScreenChangeHook = nullptr;
  gHoverButtonId = gClickedButtonId = -1;
  SetTextEntryBoxObserver(nullptr);
}

void ScreenDriver::OnIdle() {
  if (!scripted_) {
    // The test scripted its input itself: a poll may look a while past its end, but a
    // screen that goes on asking has nothing more to come.
    if (!IsPollTakingInput() && !IsPlatformTextEntryBoxOpen()) return;
    const uint64_t taken = CountHeadlessMessagesTaken();
    if (taken != takenAtLastWait_) {
      takenAtLastWait_ = taken;
      unscriptedWaits_ = 0;
    }
    if (++unscriptedWaits_ > MAX_UNSCRIPTED_WAITS) FailEmptyScript();
    return;
  }
  if (!IsPollTakingInput() && !IsPlatformTextEntryBoxOpen()) {
    if (++idleOutsidePoll_ > MAX_IDLE_OUTSIDE_POLL) FailScreenWait("the screen waits for input outside the input poll");
    return;
  }
  idleOutsidePoll_ = 0;
  if (steps_.empty()) FailScreenWait("the screen waited for input but the script is empty");
  auto step = std::move(steps_.front());
  steps_.pop_front();
  step();
}

void ScreenDriver::Then(std::function<void()> step) {
  scripted_ = true;
  steps_.push_back(std::move(step));
}

void ScreenDriver::ThenClick(int32_t id) {
  Then([id] {
    if (!ClickButton(id)) FailScreenWait("no button " + std::to_string(id) + " on screen");
  });
}

void ScreenDriver::ThenClickLabel(const std::string& label) {
  Then([label] {
    if (!ClickButtonLabel(label)) FailScreenWait("no button \"" + label + "\" on screen");
  });
}

void ScreenDriver::ThenKey(int32_t virtualKey) {
  Then([virtualKey] { ScriptKey(virtualKey); });
}

void ScreenDriver::ThenAnswerText(const std::string& text) {
  Then([text] {
    if (!IsPlatformTextEntryBoxOpen()) FailScreenWait("the text-entry box is not open");
    ScriptType(text);
    ScriptKey(VK_RETURN);
  });
}

void ScreenDriver::ThenCancelText() {
  Then([] {
    if (!IsPlatformTextEntryBoxOpen()) FailScreenWait("the text-entry box is not open");
    ScriptKey(VK_ESCAPE);
  });
}

std::vector<ShownButton> ListButtons() {
  std::vector<ShownButton> out;
  if (!gButtons) return out;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    const Button& b = gButtons->records[i];
    if (b.id == 0) continue;
    out.push_back(ShownButton{b.id, b.text, Rect{b.x, b.y, b.right, b.bottom}, b.state, b.panelIndex, b.hotkey});
  }
  return out;
}

const Button* FindShownButton(int32_t id) {
  return FindShown([id](const Button& b) { return b.id == id; });
}

const Button* FindShownButtonByLabel(const std::string& label) {
  return FindShown([&label](const Button& b) { return label == b.text; });
}

bool ClickButton(int32_t id) { return ClickShown(FindShownButton(id)); }
bool ClickButtonLabel(const std::string& label) { return ClickShown(FindShownButtonByLabel(label)); }

void ScriptWheel(int32_t x, int32_t y, int32_t delta) {
  ScriptMouseMove(x, y);
  PlatformMessage m = MakeInputMessage(PlatformMessageType::MouseWheel, x, y, delta);
  ScriptMessage(m);
}

void ScriptLeftPress(int32_t x, int32_t y) {
  ScriptMouseMove(x, y);
  ScriptMessage(MakeInputMessage(PlatformMessageType::LeftButtonDown, x, y));
}

void ScriptLeftRelease(int32_t x, int32_t y) {
  ScriptMessage(MakeInputMessage(PlatformMessageType::LeftButtonUp, x, y));
}

void ScriptRightPress(int32_t x, int32_t y) {
  ScriptMouseMove(x, y);
  ScriptMessage(MakeInputMessage(PlatformMessageType::RightButtonDown, x, y));
}

void ScriptRightRelease(int32_t x, int32_t y) {
  ScriptMessage(MakeInputMessage(PlatformMessageType::RightButtonUp, x, y));
}

RandomDrawCounter::RandomDrawCounter() : combat_(gRandom.GetDrawCount()), dice_(gRandom2.GetDrawCount()) {}
uint64_t RandomDrawCounter::CombatDraws() const { return gRandom.GetDrawCount() - combat_; }
uint64_t RandomDrawCounter::DiceDraws() const { return gRandom2.GetDrawCount() - dice_; }
