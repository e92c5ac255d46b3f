#include "world/leader_rank_index.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "world/index_checks.h"
#include "world/leader.h"

namespace {

// Past this many noted leaders a rebuild from a scan costs less than the reads that
// merge them in.
constexpr size_t NOTED_LIMIT = 512;
constexpr int RANKS = 256;  // every value of Leader.rank

struct Ranks {
  int32_t passDepth = 0;
  bool built = false;
  // Every leader by the rank it held at the build, ascending.
  std::array<std::vector<int32_t>, RANKS> byRank;
  // The leaders noted since the build, perhaps more than once.
  std::vector<int32_t> noted;
  // The answer of the last read.
  std::vector<int32_t> merged;
  // Every leader, for reads outside a pass.
  std::vector<int32_t> all;
};
Ranks gRanks;

void Forget() {
  gRanks.built = false;
  gRanks.noted.clear();
}

void Build() {
  for (auto& ids : gRanks.byRank) ids.clear();
  for (int32_t id = 1; id < MAX_LEADERS; ++id) gRanks.byRank[gLeaders[id].rank].push_back(id);
  gRanks.noted.clear();
  gRanks.built = true;
}

bool InBand(int32_t id, uint8_t low, uint8_t high) { return gLeaders[id].rank >= low && gLeaders[id].rank <= high; }

void CheckHoldsEveryLeader(std::span<const int32_t> ids, uint8_t low, uint8_t high) {
  for (int32_t id = 1; id < MAX_LEADERS; ++id) {
    if (InBand(id, low, high) && !std::binary_search(ids.begin(), ids.end(), id)) {
      FailIndexCheck("LeaderRanks", "LeadersMaybeRanked", id);
    }
  }
}

}  // namespace

LeaderRankPass::LeaderRankPass() {
  if (gRanks.passDepth++ == 0) Forget();
}

LeaderRankPass::~LeaderRankPass() {
  if (--gRanks.passDepth == 0) Forget();
}

void NoteLeaderRankChanged(int32_t leader) {
  if (!gRanks.built || leader < 1 || leader >= MAX_LEADERS) return;
  if (gRanks.noted.size() >= NOTED_LIMIT) {
    Forget();
    return;
  }
  gRanks.noted.push_back(leader);
}

std::span<const int32_t> LeadersMaybeRanked(uint8_t low, uint8_t high) {
  if (gRanks.passDepth == 0) {
    if (gRanks.all.empty()) {
      gRanks.all.resize(MAX_LEADERS - 1);
      std::iota(gRanks.all.begin(), gRanks.all.end(), 1);
    }
    return gRanks.all;
  }
  if (!gRanks.built) Build();
  std::vector<int32_t>& merged = gRanks.merged;
  merged.clear();
  for (int rank = low; rank <= high; ++rank) {
    merged.insert(merged.end(), gRanks.byRank[rank].begin(), gRanks.byRank[rank].end());
  }
  // A leader noted since is listed by the rank it holds now; a later change notes it again.
  for (int32_t id : gRanks.noted) {
    if (InBand(id, low, high)) merged.push_back(id);
  }
  std::sort(merged.begin(), merged.end());
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  if (IndexChecksEnabled()) CheckHoldsEveryLeader(merged, low, high);
  return merged;
}
