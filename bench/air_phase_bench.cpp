#include <benchmark/benchmark.h>

#include "bench/bench_worlds.h"
#include "combat/air_phases.h"
#include "world/campaign_state.h"

namespace {

// The air step of an afternoon pulse (morning, afternoon and transport phases) on the
// full-size world, whose 2,999 air groups sit at bases and aboard ships on both sides.
// Each iteration starts from the same later day; putting it back is not timed.
void BM_FullSizeAfternoonAirPhase(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFullSizeLaterDay();
    gCampaignState.hour = 12;
    state.ResumeTiming();
    RunAirOperationsPhase();
  }
}
BENCHMARK(BM_FullSizeAfternoonAirPhase)->Unit(benchmark::kMillisecond);

}  // namespace
