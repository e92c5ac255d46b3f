#include <benchmark/benchmark.h>

#include "ai/operations/convoys.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/naval_queries.h"
#include "bench/bench_worlds.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_constants.h"

namespace {

// One computer side's naval day on the full-size world: for each of its headquarters
// the fleet operations, minelaying, evacuation and emergency supply, idle forces sent
// home, the final naval operations and the transport runs, as its plans call them.
void BM_FleetOperationsOfOneSideForADay(benchmark::State& state) {
  UseBenchDataFolder();
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFullSizeLaterDay();
    gAiActingSide = SIDE_JAPANESE;
    state.ResumeTiming();
    for (int16_t hq = FIRST_HQ_ID; hq <= LAST_HQ_ID; ++hq) {
      if (gLocations[hq].type != LOC_TYPE_HQ || gLocations[hq].side != SIDE_JAPANESE) continue;
      RunFleetOperations(hq);
      OrderMinelaying(hq);
      OrderEvacuation(hq);
      OrderEmergencySupply(hq);
      ReturnIdleTaskForcesToPort(hq);
      RunFinalNavalOperations(hq);
      RunMinelayingAndTransportReturns(hq);
    }
  }
}
BENCHMARK(BM_FleetOperationsOfOneSideForADay)->Unit(benchmark::kMillisecond);

}  // namespace
