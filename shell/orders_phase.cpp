#include "shell/orders_phase.h"

#include "screens/screen_layout.h"
#include "shell/screen_notices.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/world_constants.h"

// The map's input loop is not here yet: the turn loop gives every phase the way out a
// side the computer plays takes, and the screens only return to the map layout.
void ScreenNotices::RunOrdersPhase() {
  if (gAiActingSide == SIDE_ALLIED && gCampaignState.emailGame == 0) gLayoutMode = 0;
}

int32_t HoverMainMap(int32_t, int32_t, int32_t, int32_t) { return 0; }
