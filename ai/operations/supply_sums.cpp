#include "ai/operations/supply_sums.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship_place_index.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {

// A load counts as cargo bound for a base only above this (a token load is left over).
constexpr int32_t LOAD_FLOOR = 99;
// A Replenishment force counts for its home base with this much fuel aboard, while it
// lies fewer route hexes away than ROUTE_NEAR.
constexpr int32_t REPLENISHMENT_FUEL = 5000;
constexpr int16_t ROUTE_NEAR = 20;
constexpr int16_t SHIPPING_NEAR = 10;

bool OnSameSide(int16_t base, int16_t taskForce) { return IsSameSide(base, taskForce) != SIDE_DIFFERENT; }

bool IsTransportBoundFor(const Location& force, int16_t base, int16_t taskForce) {
  return force.orderedDestination == base && OnSameSide(base, taskForce) && force.mission == TF_MISSION_TRANSPORT;
}

bool IsTransportLoadingAt(const Location& force, uint8_t order, int16_t base, int16_t taskForce) {
  return order != 0 && force.destination == base && force.orderedDestination != base &&
         OnSameSide(base, taskForce) && force.mission == TF_MISSION_TRANSPORT;
}

bool IsReplenishmentNear(const Location& force, int16_t base, int16_t taskForce) {
  return force.homeBase == base && OnSameSide(base, taskForce) && force.mission == TF_MISSION_REPLENISHMENT &&
         force.fuelAboard >= REPLENISHMENT_FUEL && LocationRouteLength(base, taskForce) < ROUTE_NEAR;
}

// Calls add(task force) for every task-force row in id order; add returns the change.
// The rows come from the kept list: add writes no row's type, and reading only the
// rows that hold a task force spares a read of every empty one.
template <typename Add>
int32_t SumOverTaskForces(Add add) {
  std::vector<int16_t> rows;
  ListTaskForceRows(rows);
  int64_t sum = 0;
  for (const int16_t tf : rows) {
    if (gLocations[tf].type != LOC_TYPE_TASK_FORCE) continue;
    sum += add(tf, gLocations[tf]);
  }
  // Two thousand large loads could pass the 32-bit range: the sum saturates.
  sum = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(sum);
}

}  // namespace

int32_t SumSupplyEnRoute(int16_t base) {
  return SumOverTaskForces([base](int16_t tf, const Location& force) -> int64_t {
    if (IsTransportBoundFor(force, base, tf) && force.suppliesAboard > LOAD_FLOOR) return force.suppliesAboard;
    if (IsTransportLoadingAt(force, force.cargoRun, base, tf)) return -int64_t{force.suppliesAboard};
    return 0;
  });
}

int32_t SumFuelEnRoute(int16_t base) {
  return SumOverTaskForces([base](int16_t tf, const Location& force) -> int64_t {
    if (IsTransportBoundFor(force, base, tf) && force.fuelAboard > LOAD_FLOOR) return force.fuelAboard;
    if (IsReplenishmentNear(force, base, tf)) return force.fuelAboard;
    if (IsTransportLoadingAt(force, force.tankerRun, base, tf)) return -int64_t{force.fuelAboard};
    return 0;
  });
}

int32_t SumFuelShippingNear(int16_t base) {
  return SumOverTaskForces([base](int16_t tf, const Location& force) -> int64_t {
    const bool counts = (IsTransportBoundFor(force, base, tf) && force.fuelAboard > LOAD_FLOOR) ||
                        IsReplenishmentNear(force, base, tf);
    if (counts && LocationRouteLength(tf, base) <= SHIPPING_NEAR) return force.fuelAboard;
    return 0;
  });
}

int32_t SumOilEnRoute(int16_t base) {
  return SumOverTaskForces([base](int16_t tf, const Location& force) -> int64_t {
    return IsTransportBoundFor(force, base, tf) ? force.oilAboard : 0;
  });
}
