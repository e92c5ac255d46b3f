#pragma once
#include <cstdint>
#include <span>

#include "world/id_buckets.h"

// Which ship carries which ground units: the rows 1-6999 of gLocations by
// Location.carryingShip, each ship's list in ascending id order. It stands in for the
// scans of the table that look for the units aboard one ship. (The air groups aboard a
// ship are in AirGroupIndex, under the place SHIP_ID_BASE + ship.)
//
// Who builds it and when it is current:
// - A pass that asks about many ships builds one at its start (the constructor scans
//   the table) and hands it to the queries it makes; it lives on the pass's stack and
//   is gone when the pass ends.
// - UnitsAboard() gives every row that was aboard at the build, so a unit put ashore
//   since is still listed: readers test each row's carryingShip as the scan did, and
//   that change needs nothing. A unit taken aboard is not listed: a pass that loads
//   units calls Rebuild() after loading, before it asks again.
// - With the index checks on (index_checks.h) every read is compared with a full scan.
class CargoIndex {
 public:
  // Builds the index from a full scan of the table.
  CargoIndex();
  CargoIndex(const CargoIndex&) = delete;
  CargoIndex& operator=(const CargoIndex&) = delete;

  void Rebuild();

  // The rows 1-6999 that may be carried by the ship (carryingShip == ship), ascending;
  // for a value outside 0-9999, every row 1-6999.
  std::span<const int16_t> UnitsAboard(int32_t ship) const;

  // True when every row is listed under the ship it is aboard now (0 for none): the
  // index holds everything a rebuild from a full scan would.
  bool HoldsEveryRow() const;

 private:
  IdBuckets units_;
};
