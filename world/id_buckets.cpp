/*
 * Answers id lookups with spans over stored arrays, copying nothing. A key outside the built
 * buckets falls back to a shared ascending sequence, so the reader scans more rows but misses
 * none. Bucket spans last only until the next Build.
 */
#include "world/id_buckets.h"

#include <algorithm>
#include <array>

namespace {

const std::array<int16_t, ID_SEQUENCE_END>& Sequence() {
  static const std::array<int16_t, ID_SEQUENCE_END> sequence = [] {
    std::array<int16_t, ID_SEQUENCE_END> made{};
    for (int32_t id = 0; id < ID_SEQUENCE_END; ++id) made[id] = static_cast<int16_t>(id);
    return made;
  }();
  return sequence;
}

}  // namespace

std::span<const int16_t> IdSequence(int32_t first, int32_t end) {
  first = std::clamp<int32_t>(first, 0, ID_SEQUENCE_END);
  // An end below first is raised to it, so (5, 3) gives an empty span.
  end = std::clamp<int32_t>(end, first, ID_SEQUENCE_END);
  return std::span<const int16_t>(Sequence()).subspan(static_cast<size_t>(first), static_cast<size_t>(end - first));
}

std::span<const int16_t> IdBuckets::Bucket(int32_t key) const {
  // Three buckets have four starts, so key 3 is already outside. Before Build, start_ is empty and
  // so is the range.
  if (key < 0 || key + 1 >= static_cast<int32_t>(start_.size())) return IdSequence(first_, end_);
  return std::span<const int16_t>(ids_).subspan(static_cast<size_t>(start_[key]),
                                                static_cast<size_t>(start_[key + 1] - start_[key]));
}

std::span<const int16_t> SparseIdBuckets::Bucket(int32_t key) const {
  if (key < keyFirst_ || key >= keyEnd_) return IdSequence(first_, end_);
  const auto [low, high] = std::equal_range(keys_.begin(), keys_.end(), key);
  return std::span<const int16_t>(ids_).subspan(static_cast<size_t>(low - keys_.begin()),
                                                static_cast<size_t>(high - low));
}

std::span<const int32_t> IdBuckets::FilledKeys() const {
  if (!filledKeysListed_) {
    for (int32_t key = 0; key + 1 < static_cast<int32_t>(start_.size()); ++key) {
      if (start_[key + 1] > start_[key]) filledKeys_.push_back(key);
    }
    filledKeysListed_ = true;
  }
  return filledKeys_;
}

// For a key outside the buckets this searches the whole range, so such ids count as held.
bool IdBuckets::Holds(int32_t key, int16_t id) const {
  const std::span<const int16_t> bucket = Bucket(key);
  return std::binary_search(bucket.begin(), bucket.end(), id);
}
