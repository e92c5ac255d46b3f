#pragma once
#include <cstdint>
#include <vector>

// A copy of every saved block of the game state, as a save writes it: taken and put
// back in memory, so tests and benchmarks can start again from one state, and compared,
// so they can tell two states apart.
class SavedStateCopy {
 public:
  // Copies every block out of the game's memory.
  void Take();
  // Puts every block back, counts included.
  void Restore() const;
  // The bytes the copy holds.
  int64_t Bytes() const;
  // The id of the first block (or block count) that differs from the other copy's, 0
  // when they hold the same state. The slot description holds the real time and is not
  // compared. When `byte` is given it receives the offset of the first differing byte in
  // that block.
  int32_t FirstDifferentBlock(const SavedStateCopy& other, int64_t* byte = nullptr) const;

 private:
  std::vector<std::vector<uint8_t>> blocks_;
  std::vector<int32_t> counts_;
};

// A digest of every saved block as the game holds it now (the slot description, which
// holds the real time, left out), one per block slot: two states alike give equal lists.
std::vector<uint64_t> DigestSavedBlocks();
// The id of the first block whose digests differ, 0 when none does.
int32_t FirstDifferentDigest(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b);
