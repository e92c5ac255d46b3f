#include "world/cargo_index.h"

#include "world/index_checks.h"
#include "world/location.h"
#include "world/ship.h"

namespace {

// Lambdas, not function pointers, so that the index build and checks inline the key.
constexpr auto CarryingShipOf = [](int16_t id) -> int32_t { return gLocations[id].carryingShip; };
// For the build, which reads the rows in ascending order: a row further on is asked for
// ahead of time, as the rows lie too far apart for the processor to fetch them by itself.
constexpr auto CarryingShipInScan = [](int16_t id) -> int32_t {
  constexpr int32_t AHEAD = 32;
  if (id + AHEAD < MAX_LOCATIONS) __builtin_prefetch(&gLocations[id + AHEAD].carryingShip);
  return gLocations[id].carryingShip;
};

}  // namespace

CargoIndex::CargoIndex() { Rebuild(); }

void CargoIndex::Rebuild() { units_.Build(MAX_SHIPS, 1, FIRST_TF_ID, CarryingShipInScan); }

std::span<const int16_t> CargoIndex::UnitsAboard(int32_t ship) const {
  if (IndexChecksEnabled() && !units_.BucketHoldsEveryId(ship, CarryingShipOf)) {
    FailIndexCheck("CargoIndex", "UnitsAboard", ship);
  }
  return units_.Bucket(ship);
}

bool CargoIndex::HoldsEveryRow() const { return units_.HoldsEveryId(CarryingShipOf); }
