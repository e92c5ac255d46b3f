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
  WaitDelay(gPreferences.messageDelay);
}

void ScreenNotices::WaitBombardmentDelay() {
  PumpWindowMessages();
  WaitDelay(gPreferences.combatDelays[BOMBARDMENT_DELAY_SLOT]);
}

void ScreenNotices::ShowBombardmentDisplay(int32_t /*x*/, int32_t /*y*/) {
  // The map has been centred on the hex; what lies under the bombardment panel is
  // drawn again before its lines are shown.
  const int32_t index = FindPanelIndex(GROUND_COMBAT_PANEL);
  if (index >= 0) GetPanelClipRect(index, nullptr);
  RedrawPanelsUnder(1, false, GROUND_COMBAT_PANEL);
}

void ScreenNotices::WaitDelay(int32_t hundredths) {
  const uint32_t wait = static_cast<uint32_t>(std::max(hundredths, 0)) * 10;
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
