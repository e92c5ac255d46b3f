#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_worlds.h"
#include "world/location.h"
#include "world/map_icon_index.h"

namespace {

// The map icon index rebuilt after one task force has moved, on the full-size world:
// what every task force the computer forms costs within its day. With `cold`, the
// caches are filled with other data before each rebuild, as the day's other steps do.
void MapIconRebuild(benchmark::State& state, bool cold) {
  std::vector<uint8_t> other(cold ? 64u << 20 : 0u);
  RestoreFullSizeLaterDay();
  const MapIconPass pass;
  RebuildMapIconIndex();
  int16_t force = 0;
  for (int16_t id = FIRST_TF_ID + 1; id < MAX_LOCATIONS && force == 0; ++id) {
    if (gLocations[id].type == LOC_TYPE_TASK_FORCE && gLocations[id].slotX > 0) force = id;
  }
  const int16_t home = force > 0 ? gLocations[force].slotX : int16_t{0};
  int32_t step = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      for (size_t at = 0; at < other.size(); at += 64) other[at] = static_cast<uint8_t>(other[at] + 1);
      benchmark::ClobberMemory();
      state.ResumeTiming();
    }
    if (force > 0) {
      gLocations[force].slotX = static_cast<int16_t>(++step % 2 == 0 ? home : home + 300);
      NoteMapIconChanged(force);
    }
    RebuildMapIconIndex();
    benchmark::DoNotOptimize(gMapIconIndex[0]);
  }
  if (force > 0) gLocations[force].slotX = home;
}
void BM_FullSizeMapIconRebuild(benchmark::State& state) { MapIconRebuild(state, false); }
void BM_FullSizeMapIconRebuildCold(benchmark::State& state) { MapIconRebuild(state, true); }
BENCHMARK(BM_FullSizeMapIconRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullSizeMapIconRebuildCold)->Unit(benchmark::kMicrosecond);

}  // namespace
