#include <benchmark/benchmark.h>

#include "ai/operations/air_power_map.h"
#include "ai/operations/computer_air_mission.h"
#include "bench/bench_worlds.h"
#include "world/world_constants.h"

namespace {

// The air power grid of both sides and every base's and task force's air balance, as
// each day and each turn rebuild them, on the full-size world.
void BM_RebuildAirPowerMap(benchmark::State& state) {
  UseBenchDataFolder();
  RestoreFullSizeLaterDay();
  for (auto _ : state) RebuildAirPowerMap();
}
BENCHMARK(BM_RebuildAirPowerMap)->Unit(benchmark::kMillisecond);

// One computer side's air mission set-up at the start of its day: every group of the
// side gets its mission, target and altitude.
void BM_SetupAirMissionsOfOneSide(benchmark::State& state) {
  UseBenchDataFolder();
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFullSizeLaterDay();
    RebuildAirPowerMap();
    state.ResumeTiming();
    SetupAirMissionsForHeadquarters(SIDE_JAPANESE);
  }
}
BENCHMARK(BM_SetupAirMissionsOfOneSide)->Unit(benchmark::kMillisecond);

}  // namespace
