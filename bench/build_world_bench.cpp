#include <benchmark/benchmark.h>

#include "bench/bench_worlds.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/new_game_build.h"
#include "world/preferences.h"

namespace {

// A new game from a full-size slot: every record of every database file in use, ships
// in task forces and at bases, carrier groups to equip, pilots for every group.
void BM_BuildWorldFromFullSlot(benchmark::State& state) {
  UseBenchDataFolder();
  for (auto _ : state) {
    state.PauseTiming();
    ResetWorld();
    ResetAirWorld();
    gPreferences = Preferences{};
    gCampaignState.scenario = FULL_SIZE_SLOT;
    gRandom.SeedRandom(1);
    gRandom2.SeedRandom(1);
    state.ResumeTiming();
    BuildWorldFromDatabase();
  }
}
BENCHMARK(BM_BuildWorldFromFullSlot)->Unit(benchmark::kMillisecond);

}  // namespace
