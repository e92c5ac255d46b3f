#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_worlds.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/record_ids.h"
#include "world/strategic_map.h"
#include "world/world_queries.h"

namespace {

// The coastal bases of the full-size later day.
std::vector<int16_t> CoastalBases() {
  std::vector<int16_t> ports;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    const Location& row = gLocations[id];
    if (row.x < 1 || row.x >= MAP_SIZE || row.y < 0 || row.y >= MAP_SIZE) continue;
    if (gHexMap[row.x * MAP_SIZE + row.y].sideSummary == 1) ports.push_back(id);
  }
  return ports;
}

// Each coastal base to the next few in id order: the route lengths the computer's ship
// moves ask for. Returns the number of searches.
int64_t SearchSeaRoutes(const std::vector<int16_t>& ports) {
  constexpr size_t PAIRS_PER_PORT = 3;
  int64_t searches = 0;
  for (size_t i = 0; i < ports.size(); ++i) {
    for (size_t k = 1; k <= PAIRS_PER_PORT; ++k) {
      const Location& from = gLocations[ports[i]];
      const Location& to = gLocations[ports[(i + k * 7) % ports.size()]];
      gRouteSide = from.side;
      benchmark::DoNotOptimize(RouteLengthBetweenHexes(from.x, from.y, to.x, to.y));
      ++searches;
    }
  }
  return searches;
}

// Sea routes between the coastal bases, each searched afresh.
void BM_FullSizeSeaRoutes(benchmark::State& state) {
  RestoreFullSizeLaterDay();
  const std::vector<int16_t> ports = CoastalBases();
  int64_t searches = 0;
  for (auto _ : state) searches += SearchSeaRoutes(ports);
  state.SetItemsProcessed(searches);
}
BENCHMARK(BM_FullSizeSeaRoutes)->Unit(benchmark::kMillisecond);

// The same routes, each asked once while a memo of searches is open, as the game's days
// ask a route the first time.
void BM_FullSizeFirstSeaRoutesInMemo(benchmark::State& state) {
  RestoreFullSizeLaterDay();
  const std::vector<int16_t> ports = CoastalBases();
  int64_t searches = 0;
  for (auto _ : state) {
    RouteSearchMemoScope remembered;
    searches += SearchSeaRoutes(ports);
  }
  state.SetItemsProcessed(searches);
}
BENCHMARK(BM_FullSizeFirstSeaRoutesInMemo)->Unit(benchmark::kMillisecond);

// The same routes asked again while the days' memo of searches holds them: the cost of
// answering a repeat.
void BM_FullSizeRepeatedSeaRoutes(benchmark::State& state) {
  RestoreFullSizeLaterDay();
  const std::vector<int16_t> ports = CoastalBases();
  RouteSearchMemoScope remembered;
  SearchSeaRoutes(ports);
  int64_t searches = 0;
  for (auto _ : state) searches += SearchSeaRoutes(ports);
  state.SetItemsProcessed(searches);
}
BENCHMARK(BM_FullSizeRepeatedSeaRoutes)->Unit(benchmark::kMillisecond);

}  // namespace
