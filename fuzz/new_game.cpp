/*
 * Clears the world, then sets the slot number and the seeds before the build, which takes no
 * arguments, runs.
 */
#include "fuzz/new_game.h"

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/new_game_build.h"
#include "world/preferences.h"

void BuildNewGame(int16_t slot) {
  ResetWorld();
  ResetAirWorld();
  gPreferences = Preferences{};
  gCampaignState.scenario = slot;
  gRandom.SeedRandom(1);
  gRandom2.SeedRandom(1);
  BuildWorldFromDatabase();
}
