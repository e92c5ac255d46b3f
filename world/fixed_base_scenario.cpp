#include "world/fixed_base_scenario.h"

#include "world/campaign_state.h"

namespace {
// The last map cell: a scenario whose map window reaches it plays on the whole map.
constexpr int16_t LAST_MAP_CELL = 149;
}  // namespace

bool IsFullMapScenario() {
  return gCampaignState.mapBottomRight[0] == LAST_MAP_CELL || gCampaignState.mapBottomRight[1] == LAST_MAP_CELL;
}

