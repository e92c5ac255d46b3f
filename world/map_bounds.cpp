/*
 * Converts the campaign's corner hexes into a pixel window and clips the map grid to it.
 */
#include "world/map_bounds.h"

#include "world/campaign_state.h"
#include "world/hex_center.h"
#include "world/strategic_map.h"

GridRect gMapBounds;

void SetMapBoundsFromCampaign() {
  gMapBounds = GridRect{};
  if (gCampaignState.mapBottomRight[0] > 0 || gCampaignState.mapBottomRight[1] > 0) {
    HexCenterToScreen(gCampaignState.mapTopLeft[0], gCampaignState.mapTopLeft[1], gMapBounds.left, gMapBounds.top);
    HexCenterToScreen(gCampaignState.mapBottomRight[0], gCampaignState.mapBottomRight[1], gMapBounds.right,
                      gMapBounds.bottom);
  }
  // Runs without a window too, so an empty rectangle replaces the clip of an earlier scenario.
  SetGridClipWindow(gMapGrid, gMapBounds);
}
