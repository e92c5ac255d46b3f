#include "engine/input_poll.h"

#include "engine/button.h"
#include "engine/display.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/ui_window.h"
#include "platform/clock.h"
#include "platform/window.h"

int32_t gHitX = -1;
int32_t gHitY = -1;
int32_t gClickedButtonId = -1;
int32_t gHoverButtonId = -1;
int32_t gLastClickWasRight = 0;
int32_t gPollDepth = 0;
uint32_t gNextPollSleep = 0;

namespace {
// How long an idle poll of a screen waiting for the player sleeps at most when no event
// comes: the timers the screens keep (hover hints, animations) stay on time.
constexpr uint32_t POLL_IDLE_TICK_MS = 20;

// How long a wait for the player's click or key lets the clock run between looks where
// the platform does not wait for events (the headless backend, the test clock).
constexpr uint32_t CLICK_OR_KEY_WAIT_STEP_MS = 10;
bool gTakingInput = false;
int32_t gBusyPollDepth = 0;

bool Contains(const Button& b, int32_t x, int32_t y) {
  if (x < b.x || x >= b.right || y < b.y || y >= b.bottom) return false;
  if (!b.clip) return true;
  const Rect& c = *b.clip;
  if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return false;
  return b.y >= c.top && b.bottom <= c.bottom;
}

// The first live button of the panel (or of the whole screen) under the point.
int32_t FindButtonAt(int32_t x, int32_t y, int32_t panelIndex) {
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    const Button& b = gButtons->records[i];
    if (b.id > 0 && (b.panelIndex == 0 || b.panelIndex == panelIndex) && Contains(b, x, y)) return i;
  }
  return -1;
}

// A poll that drops clicks and keys (a timed wait pumping the window) does not take
// input, so a script never feeds it the player's next step.
void PumpForPoll(bool acceptInput) {
  struct Taking {
    explicit Taking(bool on) { gTakingInput = on; }
    ~Taking() { gTakingInput = false; }
  } taking(acceptInput);
  PumpWindowMessages();
}

// Nothing is left for the caller or the poll to act on, and nothing repeats by itself:
// no press, key or wheel turn not yet taken, no button or key held, and the mouse off
// the screen's border, where resting scrolls the map.
bool IsInputIdle() {
  if (gPressX != -1 || gClickedButtonId > 0 || gInputCode != 0 || gWheelDelta != 0) return false;
  if (gLeftButtonDown != 0 || gRightButtonDown != 0 || gKeyHeld != 0) return false;
  if (gLeftDoubleClicked != 0 || gRightDoubleClicked != 0) return false;
  return gMouseX > 0 && gMouseY > 0 && gMouseX < gScreenWidth - 1 && gMouseY < gScreenHeight - 1;
}

// Highlights the button under the mouse and clears the one that was; true when a
// button was drawn.
bool UpdateHover(int32_t hoverPanel, int32_t* candidate) {
  bool drawn = false;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    Button& b = gButtons->records[i];
    if (b.id <= 0 || (b.panelIndex != 0 && b.panelIndex != hoverPanel) || !Contains(b, gMouseX, gMouseY)) continue;
    *candidate = b.id;
    if (b.id != gHoverButtonId && b.state != BUTTON_INACTIVE) {
      b.state |= BUTTON_HOVER;
      DrawButton(&b, false, nullptr);
      drawn = true;
      break;
    }
  }
  if (*candidate != gHoverButtonId && gHoverButtonId != -1) {
    for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
      Button& b = gButtons->records[i];
      if (b.id == 0 || b.id != gHoverButtonId || (b.panelIndex != 0 && b.panelIndex != hoverPanel) ||
          (b.state & BUTTON_INACTIVE))
        continue;
      b.state &= ~BUTTON_HOVER;
      DrawButton(&b, false, nullptr);
      drawn = true;
      break;
    }
  }
  gHoverButtonId = *candidate;
  if (hoverPanel > 0) gPanels->panels[hoverPanel].hoveredButton = *candidate;
  return drawn;
}

// Shows the pressed state, then runs the callback. Answers the poll's result.
int32_t DeliverButton(int32_t index) {
  Button& b = gButtons->records[index];
  const int32_t id = b.id;
  if (b.state == BUTTON_INACTIVE) return id;
  b.state |= BUTTON_SELECTED;
  if (gWindowEventHook) gWindowEventHook();
  DrawButton(&b, true, nullptr);
  const uint32_t start = GetPlatformTime();
  while (GetPlatformTime() - start < BUTTON_PRESS_FLASH_MS) PlatformSleep(1);
  b.state &= ~BUTTON_SELECTED;
  DrawButton(&b, true, nullptr);
  const ButtonCallback callback = b.callback;
  int32_t result = id;
  if (callback) {
    FlushInput();
    callback(id);
    result = POLL_CALLBACK_RAN;
  }
  // After the callback: a screen it opened may have left a press point of its own.
  gHitX = -1;
  return result;
}
}  // namespace

bool RepeatTimer::Due() {
  const uint32_t now = GetPlatformTime();
  if (used_ && now - last_ < periodMs_) return false;
  used_ = true;
  last_ = now;
  return true;
}

void RepeatTimer::Restart() {
  used_ = true;
  last_ = GetPlatformTime();
}

bool IsPollTakingInput() { return gTakingInput && gBusyPollDepth == 0; }

BusyPolling::BusyPolling() { ++gBusyPollDepth; }
BusyPolling::~BusyPolling() { --gBusyPollDepth; }

int32_t PollRubberBand() { return -1; }

int32_t FlushInput() {
  gPressX = gPressY = gHitX = -1;
  PumpWindowMessages();
  gWheelKeys = gRightClicked = gLeftClicked = 0;
  gLeftPressTime = 0;
  gInputCode = gLeftDoubleClicked = gRightDoubleClicked = 0;
  gWheelDelta = gWheelX = gWheelY = 0;
  gDragRect.left = -1;
  return 0;
}

void WaitForClickOrKey() {
  FlushInput();
  // The screen's buttons take nothing while the box stands: only whether a key or a
  // finished click came is looked at.
  for (;;) {
    PumpForPoll(true);
    if (gInputCode != 0 || gLeftClicked != 0 || gRightClicked != 0) break;
    // Asleep until the player's event (or a refresh) comes, as an idle screen poll sleeps.
    if (!WaitPlatformMessage(POLL_IDLE_TICK_MS)) PlatformSleep(CLICK_OR_KEY_WAIT_STEP_MS);
  }
  FlushInput();
}

int32_t PollInput(bool acceptInput, bool pumpMessages, uint32_t sleepMs) {
  ++gPollDepth;
  // A button up since the last poll ended the press the lists' arrows repeat. Checked
  // here, not in the lists' step, which does not run while a button is hovered.
  if (!gLeftButtonDown) ForgetScrollListPress();
  // A screen waiting for the player with nothing to act on sleeps until the system has
  // an event or the next tick is due, instead of spinning on an empty queue.
  if (sleepMs > 0 && acceptInput && pumpMessages && gBusyPollDepth == 0 && IsInputIdle())
    WaitPlatformMessage(POLL_IDLE_TICK_MS);
  if (pumpMessages) PumpForPoll(acceptInput);
  // Without a button table (before start-up made it) there is nothing to hit or hover.
  if (gAppActive.load() == 0 || !gButtons) {
    --gPollDepth;
    PlatformSleep(1);
    return POLL_NOTHING;
  }
  if (gPressX != -1 && !gScrollThumbDrag) {
    gHitX = gPressX;
    gHitY = gPressY;
  }

  // The press: the first button under it in the topmost panel there, passing through
  // panels that let input through.
  int32_t clickPanel = 0;
  bool hit = false;
  for (int32_t start = 0;;) {
    clickPanel = FindPanelUnder(gHitX, gHitY, 3, start, &gHoverButtonId);
    if (gHitX == -1 || !(gLeftClicked || gRightClicked)) break;
    const int32_t index = FindButtonAt(gHitX, gHitY, clickPanel);
    if (index >= 0) {
      gClickedButtonId = gButtons->records[index].id;
      gPressX = -1;
      hit = true;
      break;
    }
    if (clickPanel == 0 || !PanelFlags(clickPanel, PANEL_PASS_THROUGH)) break;
    start = clickPanel;
  }

  int32_t result = POLL_NOTHING;
  bool delivered = false;
  if (!hit && gPressX != -1 && (gLeftClicked || gRightClicked)) {
    const int32_t code = UiWindowHitTest(gPressX, gPressY);
    if ((code == POLL_UI_VERTICAL_BAR || code == POLL_UI_HORIZONTAL_BAR) && gUiWindows) {
      UiWindowPress(code);
      result = code;
      delivered = true;
    }
  }

  bool presentNeeded = false;
  if (!delivered) {
    int32_t candidate = -1;
    for (int32_t start = 0;;) {
      const int32_t hoverPanel = FindPanelUnder(gMouseX, gMouseY, 3, start, &gHoverButtonId);
      presentNeeded = UpdateHover(hoverPanel, &candidate) || presentNeeded;
      if (gHoverButtonId == -1) PollScrollLists();

      int32_t resultPanel = 0;
      if (gClickedButtonId > 0) {
        if (acceptInput) {
          result = gClickedButtonId;
          resultPanel = clickPanel;
        } else {
          FlushInput();
        }
        gClickedButtonId = -1;
      }
      if (result == POLL_NOTHING && acceptInput && gInputCode != 0) {
        // The visible panels from the top down, ending with the whole screen.
        for (int32_t panel = FindPanelAt(-1, -1, 3, 0);; panel = FindPanelAt(-1, -1, 3, panel)) {
          const int32_t id = FindButtonByHotkey(gInputCode, panel);
          if (id != -1) {
            result = id;
            resultPanel = panel;
            gInputCode = 0;
            break;
          }
          if (panel == 0) break;
        }
      }
      if (result != POLL_NOTHING) {
        gLastClickWasRight = gRightClicked;
        const int32_t index = GetButtonIndex(result, resultPanel);
        if (index >= 0) {
          result = DeliverButton(index);
          delivered = true;
        }
        break;
      }
      if (hoverPanel == 0 || !PanelFlags(hoverPanel, PANEL_PASS_THROUGH)) break;
      start = hoverPanel;
    }
    if (presentNeeded) PresentWorkSurface();
  }

  --gPollDepth;
  if (sleepMs > 0) {
    const uint32_t now = GetPlatformTime();
    if (static_cast<int32_t>(now - gNextPollSleep) >= 0) {
      PlatformSleep(sleepMs);
      gNextPollSleep = now + 50;
    }
  }
  if (delivered || result == POLL_NOTHING || result >= POLL_RESERVED_CODES) return result;
  return POLL_NOTHING;
}
