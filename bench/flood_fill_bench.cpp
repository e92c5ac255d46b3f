#include <benchmark/benchmark.h>

#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/flood_fills.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"

namespace {

constexpr int ROUTE_MODE_LAND = 1;

// Land everywhere and a road in every hex: of the best class only (goodRoads), or
// of mixed classes with one hex in four off the road. Some crossings are closed.
// Roads are where a fill finds the most routes to compare.
void BuildRoadMap(bool goodRoads) {
  ResetWorld();
  HexMapBuilder map;
  map.LandRect(0, 0, MAP_SIZE - 2, MAP_SIZE - 2, 0);
  for (int x = 0; x < MAP_SIZE - 1; ++x) {
    for (int y = 0; y < MAP_SIZE - 1; ++y) {
      const int roadClass = goodRoads ? 3 : (x * 7 + y * 3) % 4;
      if (roadClass > 0) map.Road(x, y, roadClass);
      if ((x + 2 * y) % 11 == 0) map.Crossing(x, y, (x + y) % 6);
    }
  }
  map.BuildInto(gHexMap);
}

void BM_FloodFillMoveCostsOnRoads(benchmark::State& state) {
  BuildRoadMap(state.range(1) == 1);
  const int32_t startValue = static_cast<int32_t>(state.range(0));
  for (auto _ : state) FloodFillMoveCosts(75, 75, startValue, 0, 0);
}
BENCHMARK(BM_FloodFillMoveCostsOnRoads)
    ->ArgNames({"start", "goodRoads"})
    ->ArgsProduct({{300, 12390}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_FloodFillHexRangeOnRoads(benchmark::State& state) {
  BuildRoadMap(state.range(1) == 1);
  const int32_t startValue = static_cast<int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FloodFillHexRange(75, 75, startValue, 0));
}
BENCHMARK(BM_FloodFillHexRangeOnRoads)
    ->ArgNames({"start", "goodRoads"})
    ->ArgsProduct({{300, 12390}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A land route across the map, the search that ground movement runs beside the fills.
void BM_FindHexRouteOnRoads(benchmark::State& state) {
  BuildRoadMap(state.range(0) == 1);
  for (auto _ : state) benchmark::DoNotOptimize(FindHexRoute(10, 10, 140, 130, 0, 0, ROUTE_MODE_LAND));
}
BENCHMARK(BM_FindHexRouteOnRoads)->ArgName("goodRoads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
