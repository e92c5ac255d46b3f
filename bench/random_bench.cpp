#include <benchmark/benchmark.h>

#include "engine/random.h"

// Dice draws dominate the turn resolution's use of the generator.
static void BM_RandomGenDraws(benchmark::State& state) {
  RandomGen gen;
  gen.SeedRandom(4357);
  for (auto _ : state) {
    benchmark::DoNotOptimize(gen.GetRandomBelow(100));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomGenDraws);
