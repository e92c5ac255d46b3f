#pragma once
#include <cstdint>
#include <span>

#include "world/hex_grids.h"
#include "world/id_buckets.h"
#include "world/location.h"

// Who stands in which hex: the rows 1-6999 of gLocations (headquarters, bases, ground
// units and their fragments) that stand on the map (x and y at least 1), by hex, each
// hex's rows in ascending id order. It stands in for the scans of those rows that look
// for one hex.
//
// Who builds it and when it is current:
// - A pass that asks about hexes many times builds one at its start (the constructor
//   scans the table) and hands it to the queries it makes; it lives on the pass's
//   stack and is gone when the pass ends.
// - At() gives every row that stood in the hex at the build, so a row that has left
//   the hex or the map since is still listed: readers test each row's x and y as the
//   scan did, and those moves need nothing. A row that comes onto the map or into
//   another hex is not listed: a pass that moves rows so calls Rebuild() after its
//   moves, before it asks again.
// - With the index checks on (index_checks.h) every read is compared with a full scan.
class HexOccupancy {
 public:
  // Builds the index from a full scan of the table.
  HexOccupancy();
  HexOccupancy(const HexOccupancy&) = delete;
  HexOccupancy& operator=(const HexOccupancy&) = delete;

  void Rebuild();

  // The rows 1-6999 that may stand at (x, y), ascending: a superset of those whose x and
  // y are these now. For a place off the map, every row 1-6999.
  std::span<const int16_t> At(int32_t x, int32_t y) const;
  // The rows 1-6999 that may be in the same hex as the location by IsSameHex, ascending:
  // those At() its hex when it stands on the map; off the map, none but the location
  // itself (when it is such a row).
  std::span<const int16_t> SameHexAs(int16_t location) const;
  // The hexes on the map (grid indexes of hex_grids.h, ascending) where a row stood at
  // the build, and the rows of a hex given by its grid index as At() gives them.
  std::span<const int32_t> OccupiedCells() const;
  std::span<const int16_t> AtCell(int32_t cell) const;

  // True when every row 1-6999 on the map is listed at the hex it stands in now: the
  // index holds everything a rebuild from a full scan would.
  bool HoldsEveryRow() const;

 private:
  IdBuckets rows_;
};

// The grid index of (x, y) when it is a hex on the map (x and y at least 1, within the
// grids), else -1: the key HexOccupancy files a row under.
inline int32_t HexOnMap(int32_t x, int32_t y) { return x >= 1 && y >= 1 ? HexGridIndex(x, y) : -1; }
// HexOnMap of the row's x and y. Inline: index builds ask it of every row.
inline int32_t HexOnMapOfRow(int16_t id) { return HexOnMap(gLocations[id].x, gLocations[id].y); }
// The same for a scan that reads the rows in ascending order: it asks for a row further
// on ahead of time, as the rows lie too far apart for the processor to fetch them ahead
// by itself.
inline int32_t HexOnMapOfRowInScan(int16_t id) {
  constexpr int32_t AHEAD = 32;
  if (id + AHEAD < MAX_LOCATIONS) __builtin_prefetch(&gLocations[id + AHEAD].x);
  return HexOnMapOfRow(id);
}
