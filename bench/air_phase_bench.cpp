#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/bench_worlds.h"
#include "combat/air_phases.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

// The enemy airfield nearest the group, 0 when none.
int16_t NearestEnemyAirfield(int16_t id) {
  const int16_t home = GetAirGroupLocation(id);
  if (!IsLocationId(home)) return 0;
  int16_t best = 0;
  int32_t bestDistance = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.airfield < 1 || row.side == gLocations[home].side) continue;
    const int32_t distance = LocationDistance(home, base);
    if (best == 0 || distance < bestDistance) {
      best = base;
      bestDistance = distance;
    }
  }
  return best;
}

// Splits the map into two fronts: bases east of the middle change side, every field is
// stocked, and the air groups at a base take its side.
void SplitWorldIntoTwoSides() {
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    Location& row = gLocations[base];
    if (row.x >= 75) row.side = 1;
    // Stocked fields, so that supply shortage grounds no one.
    row.supply = std::max(row.supply, 4 * row.suppliesRequired + 10000);
  }
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const int16_t home = GetAirGroupLocation(id);
    if (IsBaseId(home)) gAirGroups[id].side = gLocations[home].side;
  }
}

// Orders every group to war: bombers attack the nearest enemy airfield,
// fighters escort one group in three and fly patrol over their own field otherwise.
void OrderAirGroupsToWar() {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (type == nullptr || group.readyCount == 0) continue;
    const bool fighter = type->kind == 0 || type->kind == 1 || type->kind == 11;
    group.target = 0;
    if (!fighter) {
      group.mission = AIR_MISSION_AIRFIELD_ATTACK;
      group.target = NearestEnemyAirfield(id);
      group.strikeRange = static_cast<int16_t>(type->range / 2);
    } else if (id % 3 == 0) {
      group.mission = AIR_MISSION_ESCORT;
    } else {
      group.mission = 0;
      group.searchPercent = 50;
    }
  }
}

// The air step of an afternoon pulse (morning, afternoon and transport phases) on the
// full-size world, whose 2,999 air groups sit at bases and aboard ships, split into two
// fronts.
// Every group is ordered to strike, escort or patrol, so the phase plans, fights and
// lands the raids of both sides. Each iteration starts from the same later day;
// putting it back is not timed.
void BM_FullSizeAfternoonAirPhase(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFullSizeLaterDay();
    SplitWorldIntoTwoSides();
    OrderAirGroupsToWar();
    gCampaignState.hour = 12;
    state.ResumeTiming();
    RunAirOperationsPhase();
  }
}
BENCHMARK(BM_FullSizeAfternoonAirPhase)->Unit(benchmark::kMillisecond);

}  // namespace
