#pragma once
#include <cstdint>
#include <span>

// Which leaders may hold a rank, kept through the game's days so that the choice of a
// task force's commander reads the few flag officers instead of every leader row.
//
// Who keeps it and when it is current:
// - It is kept while a LeaderRankPass is open (the days open one). Outside a pass it
//   holds nothing and a read gives every leader 1 to MAX_LEADERS - 1, as a scan visits
//   them.
// - Within a pass the first read files every leader by rank; after that, whatever
//   writes a leader's rank (or clears the record) calls NoteLeaderRankChanged. A leader
//   that leaves a rank is still listed there: readers test each leader's rank as the
//   scan did. The tables are loaded or built outside any pass.
// - With the index checks on (index_checks.h) every read is compared with a full scan.
class LeaderRankPass {
 public:
  LeaderRankPass();
  ~LeaderRankPass();
  LeaderRankPass(const LeaderRankPass&) = delete;
  LeaderRankPass& operator=(const LeaderRankPass&) = delete;
};

// After the leader's rank is written.
void NoteLeaderRankChanged(int32_t leader);

// The leaders 1 to MAX_LEADERS - 1 that may hold a rank from `low` to `high`, ascending:
// a superset of those that hold one now. Outside a pass, every leader. The span stays
// valid until the next read.
std::span<const int32_t> LeadersMaybeRanked(uint8_t low, uint8_t high);
