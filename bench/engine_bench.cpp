#include <benchmark/benchmark.h>

#include <vector>

#include "engine/formatter.h"
#include "engine/memory_pool.h"

namespace {

// Start-up allocation pattern: tables of mixed sizes taken one after another, then
// all given back, with the free list growing as blocks return.
void BM_PoolAllocAndFree(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  // The pool other benchmarks keep their tables in is used as it stands, never freed.
  InitHeap(34000000);
  std::vector<void*> taken(static_cast<size_t>(blocks));
  for (auto _ : state) {
    for (int i = 0; i < blocks; ++i) taken[static_cast<size_t>(i)] = AllocHeapBlock(1 + (i * 37) % 500, 8);
    // Every other block first, so that frees meet both lone and mergeable neighbours.
    for (int i = 0; i < blocks; i += 2) taken[static_cast<size_t>(i)] = FreeHeapBlock(taken[static_cast<size_t>(i)]);
    for (int i = 1; i < blocks; i += 2) taken[static_cast<size_t>(i)] = FreeHeapBlock(taken[static_cast<size_t>(i)]);
  }
  state.SetItemsProcessed(state.iterations() * blocks);
}
BENCHMARK(BM_PoolAllocAndFree)->Arg(16)->Arg(128)->Arg(512);

void BM_FormatReportLine(benchmark::State& state) {
  char out[FORMAT_LIMIT];
  const char name[20] = "Yamato";
  for (auto _ : state) {
    FormatString(out, "TF %d: %.20s hit by %d bombs at %3d,%3d (%s) %.1f%% ~ %2878@", 7042 % 7000, name, 3, 117, 45,
                 "AIRCRAFT%2878@", 12.5);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_FormatReportLine);

void BM_FormatLiteralText(benchmark::State& state) {
  char out[FORMAT_LIMIT];
  for (auto _ : state) {
    FormatString(out, "Japanese and Allied forces meet in the Coral Sea");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_FormatLiteralText);

}  // namespace
