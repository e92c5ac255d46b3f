#pragma once
#include <cstddef>
#include <cstdint>

// A Mersenne-twister (MT19937) stream with the original linear-congruential seeding.
// Every game draw comes from one of these, so the order of draws is part of the game:
// the same seed gives the same game. Main thread only.
class RandomGen {
 public:
  RandomGen();

  // Restarts the sequence. The lowest bit of the seed is forced on, so seeds 2k and
  // 2k + 1 give the same sequence.
  void SeedRandom(uint32_t seed);

  // The next raw 32-bit output. A generator never seeded starts as if seeded with 4357.
  uint32_t GetRandomWord();
  // A draw in 0 … n − 1, by multiplication so that no part of the range is favoured;
  // 0 for n = 0 (the draw is still taken, keeping the stream aligned).
  uint32_t GetRandomBelow(uint32_t n);
  // What GetRandomBelow(n) makes of the output `word`.
  static uint32_t ScaleWordBelow(uint32_t word, uint32_t n) {
    return static_cast<uint32_t>((static_cast<uint64_t>(word) * n) >> 32);
  }
  // A draw in 1 … n.
  uint32_t GetRandomOneTo(uint32_t n);
  // Takes the next `count` outputs without looking at them: the stream moves on as
  // that many draws would move it.
  void SkipRandomWords(uint64_t count);
  // The next `count` raw outputs into `out`, exactly as that many GetRandomWord calls
  // would give them, without the per-call overhead.
  void FillRandomWords(uint32_t* out, size_t count);
  // How many outputs can be read ahead without taking them: those the state holds
  // before it must be regenerated.
  int32_t WordsReadyAhead() const { return left_ > 0 ? left_ : 0; }
  // The output `ahead` draws from now (0 the next), left in the stream; ahead must be
  // below WordsReadyAhead().
  uint32_t PeekRandomWord(int32_t ahead) const;

  // Number of outputs taken since construction; lets tests check that a step takes
  // the draws it should.
  uint64_t GetDrawCount() const { return drawCount_; }

 private:
  static constexpr int32_t STATE_WORDS = 624;

  uint32_t ReloadState();

  uint32_t state_[STATE_WORDS];
  int32_t next_;  // index of the next word to temper
  int32_t left_;  // words left before the state is regenerated; −1 when never seeded
  uint64_t drawCount_;
};

// The engine's trace recorder: a list of 32-bit values sized by a start-up switch, with
// a mode the turn loop advances and a setting it stores. One per process.
void AllocIntRecorder(int32_t capacity);
void SetIntRecorderMode(int32_t mode);
int32_t GetIntRecorderMode();
void SetIntRecorderValue(int32_t value);
int32_t GetIntRecorderValue();
int32_t GetIntRecorderCapacity();
int32_t GetIntRecorderCount();
// Frees the list (engine shutdown); capacity and count become 0.
void ReleaseIntRecorder();
