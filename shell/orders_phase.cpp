#include "shell/orders_phase.h"

#include "shell/frame_art.h"
#include "shell/game_sides.h"
#include "shell/screen_layout.h"
#include "shell/selection.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/world_constants.h"

uint8_t gRedrawScreen;

// The map's input loop is not here yet: every phase takes the way out that a phase of
// a side the computer plays takes, so that the turn goes on to its days.
void RunOrdersPhase() {
  gViewingSide = GetResolutionViewSide();
  if (gAiActingSide == SIDE_ALLIED && gCampaignState.emailGame == 0) {
    gLayoutMode = 0;
    gInterfacePhase = 0;
    gMapPickMode = 0;
    SelectFrameArtByDate();
    gSelectedTaskForce = 0;
    gTurnsRunning = 1;
  }
}

int32_t HoverMainMap(int32_t, int32_t, int32_t, int32_t) { return 0; }
