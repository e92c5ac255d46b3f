#include "world/location_places.h"

#include <algorithm>
#include <array>
#include <vector>

#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location.h"

namespace {

// Past this many moved rows a rebuild from a scan costs less than the reads that merge
// them in.
constexpr size_t MOVED_LIMIT = 256;
constexpr int32_t NOT_MOVED = -2;

// Lambdas, not function pointers, so that the index build and checks inline the key.
constexpr auto HexOfRow = [](int16_t id) { return HexOnMapOfRow(id); };
constexpr auto HexOfRowInScan = [](int16_t id) { return HexOnMapOfRowInScan(id); };

struct Places {
  Places() { movedTo.fill(NOT_MOVED); }

  int32_t passDepth = 0;
  bool built = false;
  // Every row by the hex it stood in at the build.
  IdBuckets rows;
  // The rows noted since the build, and the hex each was noted into (NOT_MOVED for the
  // rest).
  std::vector<int16_t> moved;
  std::array<int32_t, MAX_LOCATIONS> movedTo;
  // A hex's rows merged with the rows moved into it, for the last read.
  std::vector<int16_t> merged;
};
Places gPlaces;

void ForgetPlaces() {
  for (int16_t id : gPlaces.moved) gPlaces.movedTo[id] = NOT_MOVED;
  gPlaces.moved.clear();
  gPlaces.built = false;
}

bool HoldsEveryRowAt(int32_t cell, std::span<const int16_t> rows) {
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    if (HexOfRow(id) == cell && !std::binary_search(rows.begin(), rows.end(), id)) return false;
  }
  return true;
}

std::span<const int16_t> RowsAtCell(int32_t cell) {
  if (!gPlaces.built) {
    gPlaces.rows.Build(MAP_CELL_COUNT, 1, MAX_LOCATIONS, HexOfRowInScan);
    gPlaces.built = true;
  }
  const std::span<const int16_t> filed = gPlaces.rows.Bucket(cell);
  if (cell < 0) return filed;
  auto movedHere = [cell](int16_t id) { return gPlaces.movedTo[id] == cell; };
  if (std::none_of(gPlaces.moved.begin(), gPlaces.moved.end(), movedHere)) return filed;
  std::vector<int16_t>& merged = gPlaces.merged;
  merged.assign(filed.begin(), filed.end());
  for (int16_t id : gPlaces.moved) {
    if (movedHere(id)) merged.push_back(id);
  }
  std::sort(merged.begin(), merged.end());
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  return merged;
}

}  // namespace

LocationPlacesPass::LocationPlacesPass() {
  if (gPlaces.passDepth++ == 0) ForgetPlaces();
}

LocationPlacesPass::~LocationPlacesPass() {
  if (--gPlaces.passDepth == 0) ForgetPlaces();
}

void NoteLocationMoved(int16_t id) {
  if (!gPlaces.built || id < 1 || id >= MAX_LOCATIONS) return;
  if (gPlaces.movedTo[id] == NOT_MOVED) {
    if (gPlaces.moved.size() >= MOVED_LIMIT) {
      ForgetPlaces();
      return;
    }
    gPlaces.moved.push_back(id);
  }
  gPlaces.movedTo[id] = HexOfRow(id);
}

std::span<const int16_t> LocationsMaybeAt(int32_t x, int32_t y) {
  if (gPlaces.passDepth == 0) return IdSequence(1, MAX_LOCATIONS);
  const int32_t cell = HexOnMap(x, y);
  const std::span<const int16_t> rows = RowsAtCell(cell);
  if (IndexChecksEnabled() && cell >= 0 && !HoldsEveryRowAt(cell, rows)) {
    FailIndexCheck("LocationPlaces", "At", cell);
  }
  return rows;
}

std::span<const int16_t> LandLocationsMaybeAt(int32_t x, int32_t y) {
  const std::span<const int16_t> rows = LocationsMaybeAt(x, y);
  const auto end = std::lower_bound(rows.begin(), rows.end(), FIRST_TF_ID);
  return rows.first(static_cast<size_t>(end - rows.begin()));
}
