#include "world/new_game_build.h"

#include "world/campaign_settings.h"
#include "world/map_bounds.h"
#include "world/player_notices.h"
#include "world/scenario_database.h"

namespace {

// Each step of the build moves the loading screen's bar on by this many per cent.
constexpr int32_t PROGRESS_PER_STEP = 5;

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
  SetMapBoundsFromCampaign();
}
