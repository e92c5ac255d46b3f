#include <benchmark/benchmark.h>

#include "bench/bench_worlds.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_scenario.h"
#include "turn/game_day.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/new_game_build.h"
#include "world/preferences.h"
#include "world/ship_type_codes.h"

namespace {

// A world filled directly in the tables, of about the size of a campaign: bases of
// both sides along a front, ground units at them, ships in port and task forces at sea.
void FillBenchWorld() {
  ResetWorld();
  gComputerSide = AI_PLAYS_BOTH;
  DefineShipClass(20, SHIP_DD, 30, 35).durability = 10;
  DefineShipClass(21, SHIP_CV, 25, 30, 6000, 1000, 60).durability = 30;
  DefineShipClass(22, SHIP_AK, 10, 12, 6000, 1000, 500).durability = 5;
  int16_t ship = 1;
  for (int16_t i = 0; i < 300; ++i) {
    const int16_t side = i < 150 ? 0 : 1;
    const int16_t base = static_cast<int16_t>(FIRST_BASE_ID + i);
    const int16_t x = static_cast<int16_t>(10 + (i % 30) * 4);
    const int16_t y = static_cast<int16_t>(10 + (i / 30) * 12 + side * 6);
    Location& row = PlaceBase(base, x, y, side, 3, 3);
    row.supply = 20000;
    row.daySupply = 100;
    row.vpJapanese = 5;
    row.vpAllied = 5;
    for (int16_t u = 0; u < 4; ++u) {
      PlaceGroundUnit(static_cast<int16_t>(FIRST_UNIT_ID + i * 4 + u), x, y, side);
    }
    for (int16_t s = 0; s < 3; ++s, ++ship) {
      const int16_t id = side == 0 ? ship : static_cast<int16_t>(3000 + ship);
      AddShip(id, static_cast<int16_t>(20 + s), base);
    }
  }
}

void PrepareDay() {
  CampaignState& cs = gCampaignState;
  cs.turn = 2;
  cs.lastTurn = 1000;
  cs.day = 8;
  cs.month = 12;
  cs.year = 41;
  cs.hour = 0;
  gTurnsRunning = 1;
  gRandom2.SeedRandom(4357);
}

}  // namespace

// One game day with the computer on both sides: day-start steps, both pulses, ground
// movement, supply, the change of date and the end-of-day steps. It grows as the later
// steps are filled in.
static void BM_OneGameDay(benchmark::State& state) {
  UseBenchDataFolder();
  gPreferences = Preferences{};
  gPreferences.fogOfWar = 1;
  gPreferences.turnCycle = 1;
  gPreferences.combatReport = 1;
  FillBenchWorld();
  for (auto _ : state) {
    PrepareDay();
    benchmark::DoNotOptimize(ExecuteDays(1));
  }
}
BENCHMARK(BM_OneGameDay)->Unit(benchmark::kMillisecond);

// The same day on a new game of the demo scenario.
static void BM_OneGameDayDemo(benchmark::State& state) {
  UseBenchDataFolder();
  gPreferences = Preferences{};
  gPreferences.fogOfWar = 1;
  gPreferences.turnCycle = 1;
  gPreferences.combatReport = 1;
  ResetWorld();
  ResetAirWorld();
  ReadHexData();
  gCampaignState.scenario = DEMO_SCENARIO_SLOT;
  gRandom.SeedRandom(4357);
  gRandom2.SeedRandom(4357);
  BuildWorldFromDatabase();
  gComputerSide = AI_PLAYS_BOTH;
  for (auto _ : state) {
    PrepareDay();
    benchmark::DoNotOptimize(ExecuteDays(1));
  }
}
BENCHMARK(BM_OneGameDayDemo)->Unit(benchmark::kMillisecond);
