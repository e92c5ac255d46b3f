/*
 * Produces the game's pseudo-random words from a block of state words and, apart from that, holds
 * one process-wide recorder of integers. A draw tempers the next state word, and ReloadState
 * twists the whole block anew once none is left. The bulk skip and fill walk the same block in
 * runs, so next_, left_ and drawCount_ end up as single draws would leave them. Seeding first is
 * optional, because left_ tells ReloadState whether it ever happened.
 */
#include "engine/random.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int32_t MIDDLE_WORD = 397;
constexpr uint32_t TWIST_CONSTANT = 0x9908B0DFu;
constexpr uint32_t UPPER_BIT = 0x80000000u;
constexpr uint32_t LOWER_BITS = 0x7FFFFFFFu;
constexpr uint32_t SEED_MULTIPLIER = 69069u;
constexpr uint32_t DEFAULT_SEED = 4357u;

uint32_t Temper(uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  return y ^ (y >> 18);
}

uint32_t TwistWord(uint32_t current, uint32_t following, uint32_t middle) {
  const uint32_t mixed = (current & UPPER_BIT) | (following & LOWER_BITS);
  // The low bit of mixed is that of following, so this tests the very bit that the shift drops.
  return middle ^ (mixed >> 1) ^ ((following & 1u) != 0 ? TWIST_CONSTANT : 0u);
}

}  // namespace

RandomGen::RandomGen() : next_(0), left_(-1), drawCount_(0) {
  std::memset(state_, 0, sizeof(state_));
}

void RandomGen::SeedRandom(uint32_t seed) {
  // Every state word comes out odd, since odd times odd is odd, so the state is never all zero;
  // such a state would twist into zeros for ever. drawCount_ runs on across a reseed.
  uint32_t x = seed | 1u;
  state_[0] = x;
  for (int32_t i = 1; i < STATE_WORDS; ++i) {
    x *= SEED_MULTIPLIER;
    state_[i] = x;
  }
  left_ = 0;
  next_ = 0;
}

uint32_t RandomGen::ReloadState() {
  // left_ is −2 here only when the generator was never seeded.
  if (left_ < -1) SeedRandom(DEFAULT_SEED);
  // Word i twists with words i + 1 and i + 397 taken round the end of the state, in
  // place and in order; the three loops only spare the remainders.
  int32_t i = 0;
  for (; i < STATE_WORDS - MIDDLE_WORD; ++i) {
    state_[i] = TwistWord(state_[i], state_[i + 1], state_[i + MIDDLE_WORD]);
  }
  for (; i < STATE_WORDS - 1; ++i) {
    state_[i] = TwistWord(state_[i], state_[i + 1], state_[i + MIDDLE_WORD - STATE_WORDS]);
  }
  state_[i] = TwistWord(state_[i], state_[0], state_[i + MIDDLE_WORD - STATE_WORDS]);
  // Word 0 goes out with this call, which leaves 623. Between draws next_ + left_ then stays 624,
  // the bound PeekRandomWord relies on.
  left_ = STATE_WORDS - 1;
  next_ = 1;
  return Temper(state_[0]);
}

uint32_t RandomGen::GetRandomWord() {
  ++drawCount_;
  if (--left_ < 0) return ReloadState();
  return Temper(state_[next_++]);
}

void RandomGen::SkipRandomWords(uint64_t count) {
  while (count > 0) {
    // One output as GetRandomWord takes it, then as many more as the state holds.
    ++drawCount_;
    --count;
    if (--left_ < 0) {
      ReloadState();
      continue;
    }
    ++next_;
    const int32_t more = static_cast<int32_t>(std::min<uint64_t>(count, static_cast<uint64_t>(left_)));
    next_ += more;
    left_ -= more;
    drawCount_ += static_cast<uint64_t>(more);
    count -= static_cast<uint64_t>(more);
  }
}

void RandomGen::FillRandomWords(uint32_t* out, size_t count) {
  while (count > 0) {
    // A regeneration (or the first seeding) goes through the single-word path.
    if (left_ <= 0) {
      *out++ = GetRandomWord();
      --count;
      continue;
    }
    // Right after seeding, a request for 1000 words takes 1 by reload, 623 from the state, 1 by
    // reload and 375 from the state.
    const size_t run = std::min<size_t>(count, static_cast<size_t>(left_));
    const uint32_t* words = state_ + next_;
    for (size_t i = 0; i < run; ++i) out[i] = Temper(words[i]);
    next_ += static_cast<int32_t>(run);
    left_ -= static_cast<int32_t>(run);
    drawCount_ += run;
    out += run;
    count -= run;
  }
}

uint32_t RandomGen::PeekRandomWord(int32_t ahead) const { return Temper(state_[next_ + ahead]); }

uint32_t RandomGen::GetRandomBelow(uint32_t n) {
  return ScaleWordBelow(GetRandomWord(), n);
}

uint32_t RandomGen::GetRandomOneTo(uint32_t n) {
  return GetRandomBelow(n) + 1;
}

namespace {

struct IntRecorder {
  std::unique_ptr<int32_t[]> list;
  int32_t capacity = 0;
  int32_t count = 0;
  int32_t mode = 0;
  int32_t cursor = 0;
  int32_t setting = 0;
};

IntRecorder gIntRecorder;

}  // namespace

void AllocIntRecorder(int32_t capacity) {
  // A second call keeps the first list until ReleaseIntRecorder. When the allocation fails,
  // capacity stays 0.
  if (gIntRecorder.list || capacity <= 0) return;
  gIntRecorder.list.reset(new (std::nothrow) int32_t[capacity]());
  if (gIntRecorder.list) gIntRecorder.capacity = capacity;
}

void SetIntRecorderMode(int32_t mode) {
  gIntRecorder.mode = mode;
  gIntRecorder.cursor = 0;
}

int32_t GetIntRecorderMode() {
  return gIntRecorder.mode;
}

void SetIntRecorderValue(int32_t value) {
  gIntRecorder.setting = value;
}

int32_t GetIntRecorderValue() {
  return gIntRecorder.setting;
}

int32_t GetIntRecorderCapacity() {
  return gIntRecorder.capacity;
}

int32_t GetIntRecorderCount() {
  return gIntRecorder.count;
}

void ReleaseIntRecorder() {
  gIntRecorder.list.reset();
  gIntRecorder.capacity = 0;
  gIntRecorder.count = 0;
}
