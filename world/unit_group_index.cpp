#include "world/unit_group_index.h"

#include <algorithm>
#include <vector>

#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location.h"

namespace {

// Past this many noted rows a rebuild from a scan costs less than the reads that merge
// them in.
constexpr size_t JOINED_LIMIT = 256;

struct Groups {
  int32_t passDepth = 0;
  bool built = false;
  // The rows naming unit k by either link are ids[start[k]] .. ids[start[k + 1] - 1].
  std::vector<int32_t> start;
  std::vector<int16_t> ids;
  // The rows noted since the build (repeats kept).
  std::vector<int16_t> joined;
  // The last read's answer when noted rows were merged in.
  std::vector<int16_t> merged;
};
Groups gGroups;

void ForgetGroups() {
  gGroups.joined.clear();
  gGroups.built = false;
}

int32_t LinkKey(int16_t link) { return link >= 1 && link < MAX_LOCATIONS ? link : -1; }

bool NamesUnit(int16_t id, int16_t unit) {
  return gLocations[id].fragmentOf == unit || gLocations[id].parentUnit == unit;
}

// The rows lie 1136 bytes apart, too far for the processor to fetch ahead by itself;
// asking this many rows ahead keeps the scan off its misses.
constexpr int16_t PREFETCH_ROWS = 32;

// One pass over the rows: both links of a row are read together.
void BuildGroups() {
  std::vector<int32_t> fragmentKey(FIRST_TF_ID, -1);
  std::vector<int32_t> parentKey(FIRST_TF_ID, -1);
  std::vector<int32_t>& start = gGroups.start;
  start.assign(MAX_LOCATIONS + 1, 0);
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (id + PREFETCH_ROWS < FIRST_TF_ID) {
      __builtin_prefetch(&gLocations[id + PREFETCH_ROWS].fragmentOf);
      __builtin_prefetch(&gLocations[id + PREFETCH_ROWS].parentUnit);
    }
    const int32_t f = LinkKey(gLocations[id].fragmentOf);
    int32_t p = LinkKey(gLocations[id].parentUnit);
    if (p == f) p = -1;  // listed once under a unit both links name
    fragmentKey[id] = f;
    parentKey[id] = p;
    if (f >= 0) ++start[f];
    if (p >= 0) ++start[p];
  }
  int32_t total = 0;
  for (int32_t& count : start) {
    total += count;
    count = total;
  }
  // Filled from the end, highest id first, each unit's rows end up ascending.
  gGroups.ids.resize(static_cast<size_t>(total));
  for (int16_t id = FIRST_TF_ID - 1; id >= 1; --id) {
    if (fragmentKey[id] >= 0) gGroups.ids[--start[fragmentKey[id]]] = id;
    if (parentKey[id] >= 0) gGroups.ids[--start[parentKey[id]]] = id;
  }
  gGroups.built = true;
}

std::span<const int16_t> PiecesOf(int16_t unit) {
  if (!gGroups.built) BuildGroups();
  const std::span<const int16_t> filed(gGroups.ids.data() + gGroups.start[unit],
                                       static_cast<size_t>(gGroups.start[unit + 1] - gGroups.start[unit]));
  auto joinedHere = [unit](int16_t id) { return NamesUnit(id, unit); };
  if (std::none_of(gGroups.joined.begin(), gGroups.joined.end(), joinedHere)) return filed;
  std::vector<int16_t>& merged = gGroups.merged;
  merged.assign(filed.begin(), filed.end());
  for (int16_t id : gGroups.joined) {
    if (joinedHere(id)) merged.push_back(id);
  }
  std::sort(merged.begin(), merged.end());
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  return merged;
}

bool HoldsEveryPiece(int16_t unit, std::span<const int16_t> pieces) {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (NamesUnit(id, unit) && !std::binary_search(pieces.begin(), pieces.end(), id)) return false;
  }
  return true;
}

}  // namespace

UnitGroupPass::UnitGroupPass() {
  if (gGroups.passDepth++ == 0) ForgetGroups();
}

UnitGroupPass::~UnitGroupPass() {
  if (--gGroups.passDepth == 0) ForgetGroups();
}

void NoteUnitGroupJoined(int16_t id) {
  if (!gGroups.built || id < 1 || id >= FIRST_TF_ID) return;
  if (gGroups.joined.size() >= JOINED_LIMIT) {
    ForgetGroups();
    return;
  }
  gGroups.joined.push_back(id);
}

std::span<const int16_t> UnitGroupPiecesMaybeOf(int16_t unit) {
  if (gGroups.passDepth == 0 || unit < 1 || unit >= MAX_LOCATIONS) return IdSequence(1, FIRST_TF_ID);
  const std::span<const int16_t> pieces = PiecesOf(unit);
  if (IndexChecksEnabled() && !HoldsEveryPiece(unit, pieces)) FailIndexCheck("UnitGroupIndex", "PiecesOf", unit);
  return pieces;
}
