/*
 * Files location rows under the grid index of their hex; At, and SameHexAs for a row on the map,
 * both go through AtCell, which decides what counts as on the map.
 */
#include "world/hex_occupancy.h"

#include "world/hex_grids.h"
#include "world/index_checks.h"
#include "world/location.h"

namespace {

// Lambdas, not function pointers, so that the index build and checks inline the key.
constexpr auto HexOfRow = [](int16_t id) { return HexOnMapOfRow(id); };
constexpr auto HexOfRowInScan = [](int16_t id) { return HexOnMapOfRowInScan(id); };

}  // namespace

HexOccupancy::HexOccupancy() { Rebuild(); }

void HexOccupancy::Rebuild() { rows_.Build(MAP_CELL_COUNT, 1, FIRST_TF_ID, HexOfRowInScan); }

std::span<const int16_t> HexOccupancy::At(int32_t x, int32_t y) const { return AtCell(HexOnMap(x, y)); }

std::span<const int16_t> HexOccupancy::SameHexAs(int16_t location) const {
  if (location < 0 || location >= MAX_LOCATIONS) return {};
  const Location& row = gLocations[location];
  // An off-map row must not reach At, which would answer with every listed row instead of just
  // this one.
  if (row.x >= 1 && row.y >= 1) return At(row.x, row.y);
  const bool listedRow = location >= 1 && location < FIRST_TF_ID;
  return listedRow ? IdSequence(location, location + 1) : std::span<const int16_t>();
}

std::span<const int16_t> HexOccupancy::AtCell(int32_t cell) const {
  // The quotient is x and the remainder y: index MAP_SIZE is (1, 0), inside the grid yet off the
  // map, so it becomes -1.
  const bool onMap = cell >= 0 && cell < MAP_CELL_COUNT && cell / MAP_SIZE >= 1 && cell % MAP_SIZE >= 1;
  if (!onMap) cell = -1;
  if (IndexChecksEnabled() && !rows_.BucketHoldsEveryId(cell, HexOfRow)) {
    FailIndexCheck("HexOccupancy", "At", cell);
  }
  return rows_.Bucket(cell);
}

std::span<const int32_t> HexOccupancy::OccupiedCells() const {
  // The whole index is checked, so no single hex can be named and -1 is reported.
  if (IndexChecksEnabled() && !HoldsEveryRow()) FailIndexCheck("HexOccupancy", "OccupiedCells", -1);
  return rows_.FilledKeys();
}

bool HexOccupancy::HoldsEveryRow() const { return rows_.HoldsEveryId(HexOfRow); }
