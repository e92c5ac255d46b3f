#include <benchmark/benchmark.h>

#include "bench/bench_worlds.h"
#include "turn/bulk_cargo.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship_cargo.h"
#include "world/ship_place_index.h"

namespace {

// A base of the side on the full-size world, 0 when it holds none.
int16_t FirstBaseOfSide(int16_t side) {
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    if (IsBaseId(base) && gLocations[base].side == side) return base;
  }
  return 0;
}

// Side-wide deliveries of the ships in port, each side in turn: what every disbanding
// of idle task forces ends with. After the first two calls nothing is left to unload,
// as in most of the day's calls.
void DeliverEachSideInTurn(benchmark::State& state) {
  const int16_t bases[2] = {FirstBaseOfSide(0), FirstBaseOfSide(1)};
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DeliverShipCargoAndReport(bases[turn]));
    turn ^= 1;
  }
}

// On a later day of the full-size world, outside the computer's day.
void BM_FullSizeCargoDelivery(benchmark::State& state) {
  RestoreFullSizeLaterDay();
  DeliverEachSideInTurn(state);
}
BENCHMARK(BM_FullSizeCargoDelivery)->Unit(benchmark::kMicrosecond);

// The same within the computer's day, where the ship place index is kept.
void BM_FullSizeCargoDeliveryInAiDay(benchmark::State& state) {
  RestoreFullSizeLaterDay();
  const ShipPlacePass shipPlaces;
  DeliverEachSideInTurn(state);
}
BENCHMARK(BM_FullSizeCargoDeliveryInAiDay)->Unit(benchmark::kMicrosecond);

// Opening the look-up of what each ship carries on the same world.
void BM_FullSizeCargoLookupOpen(benchmark::State& state) {
  RestoreFullSizeLaterDay();
  for (auto _ : state) {
    const ShipCargoLookupScope lookup;
    benchmark::DoNotOptimize(MayHaveUnitAboard(1));
  }
}
BENCHMARK(BM_FullSizeCargoLookupOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
