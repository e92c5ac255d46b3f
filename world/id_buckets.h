#pragma once
#include <cstdint>
#include <span>
#include <vector>

// The storage of the indexes in hex_occupancy.h, cargo_index.h and air_group_index.h:
// the ids of a range of table rows sorted into buckets by a key read from each row,
// every bucket in ascending id order (the order a scan of the table meets them).

// The ids first, first + 1, ..., end - 1 (0 <= first <= end <= ID_SEQUENCE_END): what a
// scan of the whole range visits.
constexpr int32_t ID_SEQUENCE_END = 10000;
std::span<const int16_t> IdSequence(int32_t first, int32_t end);

class IdBuckets {
 public:
  // Sorts the ids first..end-1 into buckets 0..keyCount-1 by keyOf(id); an id whose key
  // falls outside those buckets is in none.
  template <typename KeyOf>
  void Build(int32_t keyCount, int32_t first, int32_t end, KeyOf keyOf);

  // The ids of the bucket; for a key outside the buckets, every id of the range, so that
  // a reader that tests each row as a scan does still finds every row.
  std::span<const int16_t> Bucket(int32_t key) const;
  // The keys whose buckets hold an id, ascending (listed on the first call).
  std::span<const int32_t> FilledKeys() const;

  // True when every id of the range whose keyOf is `key` is in Bucket(key).
  template <typename KeyOf>
  bool BucketHoldsEveryId(int32_t key, KeyOf keyOf) const;
  // True when every id of the range is in the bucket keyOf gives it now: what a rebuild
  // from a full scan would hold is held (a bucket may also hold ids that have left).
  template <typename KeyOf>
  bool HoldsEveryId(KeyOf keyOf) const;

 private:
  bool Holds(int32_t key, int16_t id) const;

  int32_t first_ = 0;
  int32_t end_ = 0;
  // Bucket k is ids_[start_[k]] .. ids_[start_[k + 1] - 1].
  std::vector<int32_t> start_;
  std::vector<int16_t> ids_;
  mutable std::vector<int32_t> filledKeys_;
  mutable bool filledKeysListed_ = false;
};

template <typename KeyOf>
void IdBuckets::Build(int32_t keyCount, int32_t first, int32_t end, KeyOf keyOf) {
  first_ = first;
  end_ = end;
  start_.assign(static_cast<size_t>(keyCount) + 1, 0);
  std::vector<int32_t> keys(static_cast<size_t>(end - first));
  for (int32_t id = first; id < end; ++id) {
    const int32_t key = keyOf(static_cast<int16_t>(id));
    const bool kept = key >= 0 && key < keyCount;
    keys[id - first] = kept ? key : -1;
    if (kept) ++start_[key];
  }
  // start_[k] becomes the end of bucket k; filling each bucket from its end, highest id
  // first, leaves it at the bucket's start with the ids in ascending order.
  int32_t total = 0;
  for (int32_t& count : start_) {
    total += count;
    count = total;
  }
  ids_.resize(static_cast<size_t>(total));
  for (int32_t id = end - 1; id >= first; --id) {
    const int32_t key = keys[id - first];
    if (key >= 0) ids_[--start_[key]] = static_cast<int16_t>(id);
  }
  filledKeys_.clear();
  filledKeysListed_ = false;
}

template <typename KeyOf>
bool IdBuckets::BucketHoldsEveryId(int32_t key, KeyOf keyOf) const {
  for (int32_t id = first_; id < end_; ++id) {
    if (keyOf(static_cast<int16_t>(id)) == key && !Holds(key, static_cast<int16_t>(id))) return false;
  }
  return true;
}

template <typename KeyOf>
bool IdBuckets::HoldsEveryId(KeyOf keyOf) const {
  for (int32_t id = first_; id < end_; ++id) {
    if (!Holds(keyOf(static_cast<int16_t>(id)), static_cast<int16_t>(id))) return false;
  }
  return true;
}
