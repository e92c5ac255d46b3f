#include "shell/screen_notices.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "world/preferences.h"
#include "world/screen_panel_ids.h"

namespace {

// How often a message wait looks at the window.
constexpr uint32_t WAIT_STEP_MS = 10;

}  // namespace

ScreenNotices& GetScreenNotices() {
  static ScreenNotices notices;
  return notices;
}

void ScreenNotices::WaitMessageDelay() {
  // What was pressed before the wait does not end it.
  FlushInput();
  const uint32_t wait = static_cast<uint32_t>(std::max(gPreferences.messageDelay, 0)) * 10;
  const uint32_t start = GetClockTime();
  // The window keeps answering while the message stands; a key or a finished click ends
  // the wait early, and a held button keeps the interface ticking. The wait takes no
  // input of its own, so it never eats a click meant for the screen below.
  while (GetClockTime() - start < wait) {
    PumpWindowMessages();
    if (gInputCode != 0 || gLeftClicked != 0 || gRightClicked != 0) break;
    if (gLeftButtonDown != 0 || gRightButtonDown != 0) TickUserInterface();
    SleepMilliseconds(WAIT_STEP_MS);
  }
}

bool ScreenNotices::IsCombatDisplayOpen() { return GetPanelState(COMBAT_DISPLAY_PANEL) > 0; }
