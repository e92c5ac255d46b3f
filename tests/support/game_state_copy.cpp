/*
 * Copies, restores, compares and digests the game state by walking the save registry slot by slot.
 * Slot i of a copy or a digest list belongs to gSaveBlocks[i], so the registry must keep its order
 * between taking a copy and using it. Results are reported as block ids, with -1 for a difference
 * that has no usable id.
 */
#include "tests/support/game_state_copy.h"

#include <cstring>

#include "world/save_registry.h"

void SavedStateCopy::Take() {
  // Buffers are kept between copies, so a repeated copy measures the copying alone.
  blocks_.resize(SAVE_BLOCK_SLOTS);
  counts_.resize(SAVE_BLOCK_SLOTS);
  for (int32_t i = 0; i < SAVE_BLOCK_SLOTS; ++i) {
    const SaveBlock& block = gSaveBlocks[i];
    const int32_t size = GetSaveBlockSize(block);
    const auto* bytes = static_cast<const uint8_t*>(block.data);
    // A slot that is unused, has no memory or has no size gets an empty buffer, which Restore
    // takes as nothing to write.
    if (block.id == 0 || bytes == nullptr || size < 1) {
      blocks_[i].clear();
    } else {
      blocks_[i].assign(bytes, bytes + size);
    }
    counts_[i] = block.count != nullptr ? *block.count : 0;
  }
}

void SavedStateCopy::Restore() const {
  // Before the first Take there are no buffers, so this loop does nothing.
  for (size_t i = 0; i < blocks_.size(); ++i) {
    SaveBlock& block = gSaveBlocks[i];
    if (block.count != nullptr) *block.count = counts_[i];
    // Writes as many bytes as were taken to wherever the block lies now, so the block must still
    // be at least that large.
    if (!blocks_[i].empty()) std::memcpy(block.data, blocks_[i].data(), blocks_[i].size());
  }
}

int64_t SavedStateCopy::Bytes() const {
  int64_t total = 0;
  for (const auto& block : blocks_) total += static_cast<int64_t>(block.size());
  return total;
}

int32_t SavedStateCopy::FirstDifferentBlock(const SavedStateCopy& other, int64_t* byte) const {
  for (size_t i = 0; i < blocks_.size() && i < other.blocks_.size(); ++i) {
    const int32_t id = gSaveBlocks[i].id;
    if (id == SAVE_BLOCK_DESCRIPTION) continue;
    // When only the counts differ, the scan below runs to the end: 40 equal bytes give the offset
    // 40.
    if (blocks_[i] != other.blocks_[i] || counts_[i] != other.counts_[i]) {
      if (byte != nullptr) {
        const auto& mine = blocks_[i];
        const auto& theirs = other.blocks_[i];
        size_t at = 0;
        while (at < mine.size() && at < theirs.size() && mine[at] == theirs[at]) ++at;
        *byte = static_cast<int64_t>(at);
      }
      // Id 0 would read as "no difference", so an unnamed slot answers -1.
      return id != 0 ? id : -1;
    }
  }
  return blocks_.size() == other.blocks_.size() ? 0 : -1;
}

namespace {

// Word-wise mixing: quick enough to digest the whole state once a game day.
uint64_t DigestBytes(const uint8_t* bytes, size_t size) {
  // The size is part of the start value, so the length counts as well as the contents.
  uint64_t hash = 0x9e3779b97f4a7c15ull ^ size;
  size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    hash = (hash ^ word) * 0x100000001b3ull;
    hash ^= hash >> 29;
  }
  // Takes the bytes left after the whole words: of 19 bytes, the last three.
  for (; at < size; ++at) hash = (hash ^ bytes[at]) * 0x100000001b3ull;
  return hash;
}

}  // namespace

std::vector<uint64_t> DigestSavedBlocks() {
  std::vector<uint64_t> digests(SAVE_BLOCK_SLOTS, 0);
  for (int32_t i = 0; i < SAVE_BLOCK_SLOTS; ++i) {
    const SaveBlock& block = gSaveBlocks[i];
    const int32_t size = GetSaveBlockSize(block);
    if (block.id == 0 || block.id == SAVE_BLOCK_DESCRIPTION || block.data == nullptr || size < 1) continue;
    const uint64_t count = block.count != nullptr ? static_cast<uint64_t>(*block.count) : 0;
    // The count is mixed in too, so a changed count alone changes the digest. Skipped slots keep
    // 0.
    digests[i] = DigestBytes(static_cast<const uint8_t*>(block.data), static_cast<size_t>(size)) ^ (count << 1);
  }
  return digests;
}

int32_t FirstDifferentDigest(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return gSaveBlocks[i].id != 0 ? gSaveBlocks[i].id : -1;
  }
  return a.size() == b.size() ? 0 : -1;
}
