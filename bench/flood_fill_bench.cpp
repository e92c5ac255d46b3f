#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_worlds.h"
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

// The orders map's fill from the map's centre: 900 points go far on roads.
void BM_FloodFillOrdersRangeFromTheCentre(benchmark::State& state) {
  BuildRoadMap(state.range(0) == 1);
  for (auto _ : state) FloodFillOrdersRange(75, 75);
}
BENCHMARK(BM_FloodFillOrdersRangeFromTheCentre)->ArgName("goodRoads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The open sea hex nearest to a corner of the map.
void SeaHexNear(int cornerX, int cornerY, int32_t& x, int32_t& y) {
  int best = MAP_SIZE * 3;
  for (int cx = 1; cx < MAP_SIZE - 1; ++cx) {
    for (int cy = 1; cy < MAP_SIZE - 1; ++cy) {
      const int distance = std::abs(cx - cornerX) + std::abs(cy - cornerY);
      if (gHexMap[cx * MAP_SIZE + cy].sideSummary != 0 || distance >= best) continue;
      best = distance;
      x = cx;
      y = cy;
    }
  }
}

// A sea route from the west edge to the east edge (corner to corner would not fit a
// route's 200 points): over open sea, and over the demo map's sea around its islands.
void BM_FindHexRouteAcrossTheMap(benchmark::State& state) {
  ResetWorld();
  if (state.range(0) == 1) {
    UseBenchDataFolder();
    ReadHexData();
  } else {
    HexMapBuilder().BuildInto(gHexMap);
  }
  int32_t x1 = 1, y1 = 75, x2 = 148, y2 = 75;
  SeaHexNear(1, 75, x1, y1);
  SeaHexNear(148, 75, x2, y2);
  int32_t points = 0;
  for (auto _ : state) benchmark::DoNotOptimize(points = FindHexRoute(x1, y1, x2, y2, 0, 0, 0));
  state.counters["points"] = points;
}
BENCHMARK(BM_FindHexRouteAcrossTheMap)->ArgName("demoMap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
