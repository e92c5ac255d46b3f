#include "combat/base_support.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "turn/base_industry.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t GARRISON_PER_FACILITY_SIZE = 20;
constexpr int32_t NO_DISTANCE = 9999;
constexpr int16_t MAX_CONDITION_DAMAGE = 100;
// An enemy airbase counts from this airfield size and this many planes on it.
constexpr int16_t COUNTED_AIRFIELD = 1;
constexpr int16_t COUNTED_PLANES = 9;

// The requirement and the element counts are 16-bit: a sum beyond them holds at the
// limit, where a wrapped value would turn a base needing a vast garrison into one
// needing none (or a negative one).
int16_t Saturate16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

bool CountsAsThreat(const Location& enemy, const Location& base) {
  return (enemy.airfield > COUNTED_AIRFIELD && enemy.planeCount > COUNTED_PLANES) ||
         enemy.garrisonValue > base.garrisonValue / 4;
}

}  // namespace

int16_t RequiredGarrison(int16_t base) {
  if (base < 1 || !IsLocationRow(base)) return 0;
  const Location& row = gLocations[base];
  int32_t need = (row.port + row.airfield) * GARRISON_PER_FACILITY_SIZE;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (row.devices[slot] != DEVICE_MANPOWER) need += row.deviceCounts[slot];
  }
  return Saturate16(need / 2);
}

void DamageUndergarrisonedBase(int16_t base, int16_t need) {
  // A base that needs no garrison cannot fall short of it.
  if (need < 1 || base < 1 || !IsLocationRow(base)) return;
  Location& row = gLocations[base];
  int32_t shortfall = need - row.garrisonValue;
  int32_t r = RollRandomOneTo(RollRandomOneTo(shortfall));
  if (RollRandom(need) < r && row.airfield > 0) {
    row.rDamage = static_cast<int16_t>(std::min<int32_t>(MAX_CONDITION_DAMAGE, row.rDamage + r));
  }
  if (RollRandom(need) < r && row.port > 0) {
    row.pDamage = static_cast<int16_t>(std::min<int32_t>(MAX_CONDITION_DAMAGE, row.pDamage + r));
  }
  if (RollRandom(need) < r) row.supply = 0;
  if (RollRandom(need) < r) row.fuel = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (row.devices[slot] == DEVICE_MANPOWER) continue;
    if (RollRandom(need) >= r) continue;
    int32_t ready = row.deviceCounts[slot];
    if (ready < 1) continue;
    int32_t lost = std::min(ready, ready * r / 100);
    row.deviceCounts[slot] = Saturate16(ready - lost);
    row.disabledCounts[slot] = Saturate16(row.disabledCounts[slot] + lost);
  }
}

void CheckOccupiedBaseGarrisons() {
  // Only a human Japanese player holds Chinese bases against the country's resistance.
  if (gComputerSide == AI_PLAYS_JAPANESE || gComputerSide == AI_PLAYS_BOTH) return;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.side != SIDE_JAPANESE || row.nationality != NATIONALITY_CHINESE) continue;
    int16_t need = RequiredGarrison(base);
    if (row.garrisonValue < need) DamageUndergarrisonedBase(base, need);
  }
}

void ComputeNearestEnemyBases() {
  std::array<bool, FIRST_UNIT_ID> valid{};
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) valid[base] = IsLocationValid(base);
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    if (!valid[base]) continue;
    Location& row = gLocations[base];
    int32_t best = NO_DISTANCE;
    int16_t nearest = 0;
    for (int16_t enemy = FIRST_BASE_ID; enemy < FIRST_UNIT_ID; ++enemy) {
      if (!valid[enemy] || IsSameSide(base, enemy) != SIDE_DIFFERENT) continue;
      const Location& other = gLocations[enemy];
      if (!CountsAsThreat(other, row)) continue;
      int32_t distance = HexDistanceXY(row.x, row.y, other.x, other.y);
      if (distance < best) {
        best = distance;
        nearest = enemy;
      }
    }
    if (best < NO_DISTANCE) {
      row.rearDepth = static_cast<int16_t>(best);
      row.nearestEnemyBase = nearest;
    }
  }
}
