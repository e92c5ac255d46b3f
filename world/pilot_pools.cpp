/*
 * Tops up the campaign's pilot pools in place, skipping nationality 0.
 */
#include "world/pilot_pools.h"

#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/world_constants.h"

void AdvanceProductionCounters() {
  for (int nationality = 1; nationality < NATIONALITY_COUNT; ++nationality) {
    // The die rounds the remainder by chance: rate 45 adds 1 or 2, about evenly.
    gCampaignState.pilotPool[nationality] +=
        (gCampaignState.pilotReplacementRate[nationality] + RollRandom(30)) / 30;
  }
}
