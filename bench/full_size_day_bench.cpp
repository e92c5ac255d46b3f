#include <benchmark/benchmark.h>

#include "ai/planning/ai_day.h"
#include "bench/bench_worlds.h"
#include "turn/game_day.h"

namespace {

// A later game day of the full-size world, computer on both sides. Each iteration
// starts from the same state; putting it back is not timed.
void BM_FullSizeLaterDay(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFullSizeLaterDay();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ExecuteDays(1));
  }
}
BENCHMARK(BM_FullSizeLaterDay)->Unit(benchmark::kMillisecond);

// The first day after a new game of the full-size world: the day that gives every air
// group its pilots and leaders.
void BM_FullSizeFirstDay(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFullSizeNewGame();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ExecuteDays(1));
  }
}
BENCHMARK(BM_FullSizeFirstDay)->Unit(benchmark::kMillisecond);

// One computer side's planning on a later day of the full-size world: the Japanese
// day, which runs every theatre headquarters of its side.
void BM_FullSizeJapaneseAiDay(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFullSizeLaterDay();
    state.ResumeTiming();
    RunJapaneseAiDay();
  }
}
BENCHMARK(BM_FullSizeJapaneseAiDay)->Unit(benchmark::kMillisecond);

// The yardstick for the ones above: one copy of every saved block of the same world.
void BM_FullSizeCopyOfSavedState(benchmark::State& state) {
  RestoreFullSizeLaterDay();
  SavedStateCopy copy;
  for (auto _ : state) {
    copy.Take();
    benchmark::DoNotOptimize(copy.Bytes());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * copy.Bytes());
}
BENCHMARK(BM_FullSizeCopyOfSavedState)->Unit(benchmark::kMillisecond);

}  // namespace
