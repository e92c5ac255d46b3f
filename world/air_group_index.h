#pragma once
#include <cstdint>
#include <span>

#include "world/id_buckets.h"

// Where each air group stands and where it belongs: the air groups 1-2999 by
// AirGroup.locationId and by AirGroup.homeLocation (a base or task force id, or
// SHIP_ID_BASE + n for ship n), each list in ascending id order. It stands in for the
// scans of the table that look for the groups of one place.
//
// Who builds it and when it is current:
// - A pass that asks about many places builds one at its start (the constructor scans
//   the table) and hands it to the queries it makes; it lives on the pass's stack and
//   is gone when the pass ends.
// - The lists give every group that stood or belonged at the place at the build, so a
//   group that has left since is still listed: readers test each group's locationId or
//   homeLocation as the scan did, and those changes need nothing. A group that arrives
//   or is given a new home is not listed: a pass that moves groups so calls Rebuild()
//   after its moves, before it asks again.
// - With the index checks on (index_checks.h) every read is compared with a full scan.
class AirGroupIndex {
 public:
  // Builds the index from a full scan of the table.
  AirGroupIndex();
  AirGroupIndex(const AirGroupIndex&) = delete;
  AirGroupIndex& operator=(const AirGroupIndex&) = delete;

  void Rebuild();

  // The groups that may stand at the place (locationId == place), ascending; for a
  // place outside 0 to SHIP_ID_BASE + 9999, every group 1-2999.
  std::span<const int16_t> At(int32_t place) const;
  // The groups that may belong to the place (homeLocation == place), ascending; for a
  // place outside 0 to SHIP_ID_BASE + 9999, every group 1-2999.
  std::span<const int16_t> HomedAt(int32_t place) const;

  // True when every group is listed at the place it stands at and the home it belongs
  // to now: the index holds everything a rebuild from a full scan would.
  bool HoldsEveryGroup() const;

 private:
  // The homes are listed at their first read after a build: most passes ask only where
  // groups stand.
  const IdBuckets& Homes() const;

  IdBuckets places_;
  mutable IdBuckets homes_;
  mutable bool homesListed_ = false;
};
