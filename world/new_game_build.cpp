#include "world/new_game_build.h"

#include "engine/map_grid.h"
#include "world/campaign_settings.h"
#include "world/campaign_state.h"
#include "world/hex_center.h"
#include "world/map_bounds.h"
#include "world/player_notices.h"
#include "world/scenario_database.h"
#include "world/strategic_map.h"

namespace {

// Each step of the build moves the loading screen's bar on by this many per cent.
constexpr int32_t PROGRESS_PER_STEP = 5;

// The map view keeps to the scenario's map window: the centres of its corner hexes, or
// the whole map when the campaign names no window.
void SetMapViewExtents() {
  gMapBounds = GridRect{};
  if (gCampaignState.mapBottomRight[0] > 0 || gCampaignState.mapBottomRight[1] > 0) {
    HexCenterToScreen(gCampaignState.mapTopLeft[0], gCampaignState.mapTopLeft[1], gMapBounds.left, gMapBounds.top);
    HexCenterToScreen(gCampaignState.mapBottomRight[0], gCampaignState.mapBottomRight[1], gMapBounds.right,
                      gMapBounds.bottom);
  }
  SetGridClipWindow(gMapGrid, gMapBounds);
}

}  // namespace

void BuildWorldFromDatabase() {
  LoadScenarioDatabase();
  AdvanceProgressBar(PROGRESS_PER_STEP, true);
  void (*const steps[])() = {ApplyCampaignSettings, BuildLeaders, BuildPilots,        BuildDevices, BuildLocations,
                             BuildShipClasses,      BuildShips,   BuildAircraftTypes, BuildAirGroups};
  for (void (*step)() : steps) {
    step();
    AdvanceProgressBar(PROGRESS_PER_STEP, true);
  }
  SetMapViewExtents();
}
