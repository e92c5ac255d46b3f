#include "ai/planning/supplied_bases.h"

#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

// Shipping is drawn only from bases this close, and only beyond the need plus a reserve
// the base keeps for itself.
constexpr int16_t SUPPLIED_BASE_RANGE = 60;
constexpr int32_t SUPPLIED_BASE_RESERVE = 2999;

}  // namespace

int16_t FindNearestSuppliedFriendlyBase(int16_t sideRef, int16_t need, int16_t near) {
  if (!IsLocationId(sideRef) || !IsLocationId(near)) return 0;
  const int16_t side = gLocations[sideRef].side;
  int16_t best = 0;
  int16_t bestDistance = SUPPLIED_BASE_RANGE;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.side != side || row.hasOrderedDestination != 0 || !IsLocationValid(base)) continue;
    if (row.portCargoCapacity <= static_cast<int32_t>(need) + SUPPLIED_BASE_RESERVE) continue;
    const int16_t distance = LocationDistance(base, near);
    // Ascending ids and a strict test keep the lowest id among equally near bases.
    if (distance < bestDistance) {
      best = base;
      bestDistance = distance;
    }
  }
  return best;
}
