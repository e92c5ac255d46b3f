#pragma once

#include <cstdint>

#include "world/campaign_state.h"

// True for the scenario that plays on the whole map (its map window reaches the last
// cell across or down), which uses fixed lists of bases.
bool IsFullMapScenario();
// True when the map cell lies inside the scenario's map window, edges included. Inline:
// every validity test of a location asks it.
inline bool IsCellInMapWindow(int32_t x, int32_t y) {
  return x >= gCampaignState.mapTopLeft[0] && x <= gCampaignState.mapBottomRight[0] &&
         y >= gCampaignState.mapTopLeft[1] && y <= gCampaignState.mapBottomRight[1];
}
