#include <benchmark/benchmark.h>

#include "bench/bench_worlds.h"
#include "turn/twelve_hour_pulse.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_constants.h"

namespace {

// The bases east of the middle of the map change side, so that the task forces at sea
// on both fronts meet enemies, minefields and shore guns.
void SplitBasesIntoTwoSides() {
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    if (gLocations[base].x >= 75) gLocations[base].side = 1;
  }
}

// One afternoon pulse of the full-size world, whose task forces are at sea and in
// port on two fronts: naval reaction, cargo, movement with its submarine ambushes and
// minefields, submarine attacks, the air step, fires, surface battles and
// bombardments, then the fuel check and the returns to port. Each iteration starts
// from the same later day; putting it back is not timed.
void BM_FullSizeAfternoonPulse(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFullSizeLaterDay();
    SplitBasesIntoTwoSides();
    gCampaignState.hour = 12;
    state.ResumeTiming();
    RunTwelveHourPulse();
  }
}
BENCHMARK(BM_FullSizeAfternoonPulse)->Unit(benchmark::kMillisecond);

}  // namespace
