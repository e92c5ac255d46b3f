#include "shell/idle_pump.h"

#include <cstdint>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "shell/orders_phase.h"
#include "shell/screen_panels.h"
#include "world/player_notices.h"
#include "world/selection.h"

namespace {
constexpr uint32_t POLL_PERIOD_MS = 50;
uint32_t gLastIdlePoll;
bool gIdlePolled;
}  // namespace

void IdlePump() {
  if (gAppActive.load() != 0)
    PlayAmbientSound();
  else
    SleepMilliseconds(1);
  const uint32_t now = GetClockTime();
  if (!gIdlePolled || now - gLastIdlePoll >= POLL_PERIOD_MS) {
    gIdlePolled = true;
    gLastIdlePoll = now;
    PollPanelHover(0, 0);
    PollInput(true, true, 0);
    PollPanelDrag(0, 0);
    gSoundTrackPlayer.ServiceTracks();
    gLoopTrackPlayer.ServiceTracks();
  } else {
    SleepMilliseconds(1);
  }
  // The interface tick runs this too, and it takes the redraw request with only the
  // panels drawn again. A screen loop that asks for its own rebuild must not tick the
  // interface before its next look at the request: the screen would stay unbuilt, the
  // window showing the old picture until a click asks again.
  if (gRedrawScreen) {
    gRedrawScreen = 0;
    RedrawPanels(1, true);
  }
}
