#include "world/cargo_index.h"

#include "world/index_checks.h"
#include "world/location.h"
#include "world/ship.h"

namespace {

int32_t CarryingShipOf(int16_t id) { return gLocations[id].carryingShip; }

}  // namespace

CargoIndex::CargoIndex() { Rebuild(); }

void CargoIndex::Rebuild() { units_.Build(MAX_SHIPS, 1, FIRST_TF_ID, CarryingShipOf); }

std::span<const int16_t> CargoIndex::UnitsAboard(int32_t ship) const {
  if (IndexChecksEnabled() && !units_.BucketHoldsEveryId(ship, CarryingShipOf)) {
    FailIndexCheck("CargoIndex", "UnitsAboard", ship);
  }
  return units_.Bucket(ship);
}

bool CargoIndex::HoldsEveryRow() const { return units_.HoldsEveryId(CarryingShipOf); }
