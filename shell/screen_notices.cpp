#include "shell/screen_notices.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "world/preferences.h"

namespace {

// The panel of the combat display.
constexpr int32_t COMBAT_DISPLAY_PANEL = 24;

}  // namespace

ScreenNotices& GetScreenNotices() {
  static ScreenNotices notices;
  return notices;
}

void ScreenNotices::WaitMessageDelay() {
  uint32_t wait = static_cast<uint32_t>(std::max(gPreferences.messageDelay, 0)) * 10;
  uint32_t start = GetClockTime();
  // A key the player has pressed ends the wait at once.
  while (gInputCode == 0 && GetClockTime() - start < wait) {
    TickUserInterface();
    SleepMilliseconds(1);
  }
}

void ScreenNotices::ShowCombatDisplay() {
  OpenScreenPanel(COMBAT_DISPLAY_PANEL);
  RedrawPanels(0, true);
  while (GetPanelState(COMBAT_DISPLAY_PANEL) > 0) TickUserInterface();
}

bool ScreenNotices::IsCombatDisplayOpen() { return GetPanelStateAt(COMBAT_DISPLAY_PANEL) > 0; }
