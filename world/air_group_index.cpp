/*
 * Answers which air groups stand at a place or belong to it from two bucket tables keyed by fields
 * of gAirGroups. Each rebuild fills the location table, while the home table waits for the first
 * home query. With the checks on, a read tests its bucket against the live records before
 * returning it.
 */
#include "world/air_group_index.h"

#include "world/air_group.h"
#include "world/index_checks.h"
#include "world/ship.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t PLACE_COUNT = SHIP_ID_BASE + MAX_SHIPS;

// Lambdas, not functions, so that the bucket builds inline the key.
constexpr auto PlaceOf = [](int16_t group) -> int32_t { return gAirGroups[group].locationId; };
constexpr auto HomeOf = [](int16_t group) -> int32_t { return gAirGroups[group].homeLocation; };

}  // namespace

AirGroupIndex::AirGroupIndex() { Rebuild(); }

void AirGroupIndex::Rebuild() {
  places_.Build(PLACE_COUNT, 1, MAX_AIR_GROUPS, PlaceOf);
  homesListed_ = false;
}

const IdBuckets& AirGroupIndex::Homes() const {
  if (!homesListed_) {
    // Takes the homes as they are at this first read, not at Rebuild(), so a group rehomed in
    // between is listed under its new home.
    homes_.Build(PLACE_COUNT, 1, MAX_AIR_GROUPS, HomeOf);
    homesListed_ = true;
  }
  return homes_;
}

std::span<const int16_t> AirGroupIndex::At(int32_t place) const {
  if (IndexChecksEnabled() && !places_.BucketHoldsEveryId(place, PlaceOf)) {
    FailIndexCheck("AirGroupIndex", "At", place);
  }
  return places_.Bucket(place);
}

std::span<const int16_t> AirGroupIndex::HomedAt(int32_t place) const {
  if (IndexChecksEnabled() && !Homes().BucketHoldsEveryId(place, HomeOf)) {
    FailIndexCheck("AirGroupIndex", "HomedAt", place);
  }
  return Homes().Bucket(place);
}

bool AirGroupIndex::HoldsEveryGroup() const {
  return places_.HoldsEveryId(PlaceOf) && Homes().HoldsEveryId(HomeOf);
}
