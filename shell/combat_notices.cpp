// The combat display as the rules reach it: the summary of an action, shown until the
// player closes it.
#include "engine/display.h"
#include "engine/panel.h"
#include "shell/screen_notices.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"

// The page is already built and written; the panel only shows it. The UI ticks until
// the panel's Done closes it (or the window goes).
void ScreenNotices::ShowCombatDisplay() {
  OpenScreenPanel(COMBAT_DISPLAY_PANEL);
  RedrawPanels(1, true);
  while (gMainWindow && GetPanelState(COMBAT_DISPLAY_PANEL) > 0) {
    gRedrawScreen = 0;
    TickUserInterface();
  }
}
