#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// The storage of the indexes in hex_occupancy.h, cargo_index.h and air_group_index.h
// (IdBuckets) and of the cargo look-up of ship_cargo.h (SparseIdBuckets): the ids of a
// range of table rows sorted into buckets by a key read from each row, every bucket in
// ascending id order (the order a scan of the table meets them).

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

// The same for a window of keys that few rows hold: only the ids whose key falls in the
// window are kept, so that a build costs little more than the scan of the range,
// however wide the window.
class SparseIdBuckets {
 public:
  // Keeps the ids first..end-1 whose keyOf(id) lies in keyFirst..keyEnd-1.
  template <typename KeyOf>
  void Build(int32_t keyFirst, int32_t keyEnd, int32_t first, int32_t end, KeyOf keyOf);

  // The ids of the bucket; for a key outside the window, every id of the range.
  std::span<const int16_t> Bucket(int32_t key) const;
  // The key of every id kept, ascending (a key once for each of its ids).
  std::span<const int32_t> Keys() const { return keys_; }

  // True when every id of the range whose keyOf is `key` is in Bucket(key).
  template <typename KeyOf>
  bool BucketHoldsEveryId(int32_t key, KeyOf keyOf) const;

 private:
  int32_t keyFirst_ = 0;
  int32_t keyEnd_ = 0;
  int32_t first_ = 0;
  int32_t end_ = 0;
  // ids_[i] is kept under keys_[i]; ascending by key, then by id.
  std::vector<int32_t> keys_;
  std::vector<int16_t> ids_;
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

template <typename KeyOf>
void SparseIdBuckets::Build(int32_t keyFirst, int32_t keyEnd, int32_t first, int32_t end, KeyOf keyOf) {
  keyFirst_ = keyFirst;
  keyEnd_ = keyEnd;
  first_ = first;
  end_ = end;
  // Key and id packed in one value: sorting them orders by key, then by id.
  std::vector<int64_t> kept;
  kept.reserve(256);  // few rows are kept: no regrowth for the usual few hundred
  for (int32_t id = first; id < end; ++id) {
    const int32_t key = keyOf(static_cast<int16_t>(id));
    if (key >= keyFirst && key < keyEnd) kept.push_back(int64_t{key} << 16 | id);
  }
  std::sort(kept.begin(), kept.end());
  keys_.resize(kept.size());
  ids_.resize(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    keys_[i] = static_cast<int32_t>(kept[i] >> 16);
    ids_[i] = static_cast<int16_t>(kept[i] & 0xFFFF);
  }
}

template <typename KeyOf>
bool SparseIdBuckets::BucketHoldsEveryId(int32_t key, KeyOf keyOf) const {
  const std::span<const int16_t> bucket = Bucket(key);
  for (int32_t id = first_; id < end_; ++id) {
    if (keyOf(static_cast<int16_t>(id)) == key &&
        !std::binary_search(bucket.begin(), bucket.end(), static_cast<int16_t>(id))) {
      return false;
    }
  }
  return true;
}
