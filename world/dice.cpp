/*
 * Draws the rule dice from one generator and keeps a queue of scripted results that tests can put
 * in front of it. A draw takes its output from the generator whether or not a script waits, so the
 * generator's position depends on the number of draws alone. The bulk, skip and lookahead paths
 * have to use up as many outputs as single draws would. While scripted values wait, the series
 * falls back to single draws and a new lookahead is not ready.
 */
#include "world/dice.h"
#include "world/dice_preview.h"

#include <algorithm>
#include <deque>

#include "engine/fatal_error.h"

RandomGen gRandom2;
RandomGen gRandom;

namespace {

// Draw results a test has scripted, taken in order before the generator's own.
std::deque<int32_t> gScriptedDraws;

// The generator's output is taken either way, so a script changes results only.
int32_t TakeScripted(int32_t drawn, int32_t low, int32_t high) {
  if (gScriptedDraws.empty()) return drawn;
  int32_t value = gScriptedDraws.front();
  gScriptedDraws.pop_front();
  // An n of 0 makes high -1; raising it to low gives 0 instead of a result below the range.
  if (high < low) high = low;
  return value < low ? low : value > high ? high : value;
}

}  // namespace

int32_t RollRandom(int32_t n) {
  int32_t drawn = static_cast<int32_t>(gRandom2.GetRandomBelow(static_cast<uint32_t>(n)));
  return TakeScripted(drawn, 0, n - 1);
}

int32_t PeekRollRandom(int32_t n) {
  int32_t drawn = 0;
  // With a word ready, peeking and scaling it gives the next result without touching the
  // generator's state.
  if (gRandom2.WordsReadyAhead() > 0) {
    drawn = static_cast<int32_t>(RandomGen::ScaleWordBelow(gRandom2.PeekRandomWord(0), static_cast<uint32_t>(n)));
  } else {
    // The next output needs a fresh state: make it on a copy.
    RandomGen copy = gRandom2;
    drawn = static_cast<int32_t>(copy.GetRandomBelow(static_cast<uint32_t>(n)));
  }
  if (gScriptedDraws.empty()) return drawn;
  // std::clamp needs its upper bound at or above the lower one, which n of 0 would break.
  const int32_t high = std::max(n - 1, 0);
  return std::clamp(gScriptedDraws.front(), 0, high);
}

int32_t RollRandomOneTo(int32_t n) {
  int32_t drawn = static_cast<int32_t>(gRandom2.GetRandomOneTo(static_cast<uint32_t>(n)));
  return TakeScripted(drawn, 1, n);
}

void RollRandomSeries(std::span<const int32_t> bounds, std::span<int32_t> results) {
  const size_t count = std::min(bounds.size(), results.size());
  if (!gScriptedDraws.empty()) {
    // Scripted values are matched to draws one by one, which the bulk path cannot do.
    for (size_t i = 0; i < count; ++i) results[i] = RollRandom(bounds[i]);
    return;
  }
  constexpr size_t CHUNK = 64;
  uint32_t words[CHUNK];
  // Works in runs of at most 64 words: 150 draws take 64, 64 and 22.
  for (size_t done = 0; done < count; done += CHUNK) {
    const size_t run = std::min(CHUNK, count - done);
    gRandom2.FillRandomWords(words, run);
    for (size_t i = 0; i < run; ++i) {
      results[done + i] = static_cast<int32_t>(RandomGen::ScaleWordBelow(words[i], static_cast<uint32_t>(bounds[done + i])));
    }
  }
}

void SkipRandomDraws(int32_t count) {
  if (count <= 0) return;
  // Scripted values go with the draws they would have answered: with 3 queued and a count of 5,
  // all 3 are dropped and the generator moves on 5.
  const int32_t scripted = std::min<int32_t>(count, static_cast<int32_t>(gScriptedDraws.size()));
  gScriptedDraws.erase(gScriptedDraws.begin(), gScriptedDraws.begin() + scripted);
  gRandom2.SkipRandomWords(static_cast<uint64_t>(count));
}

DiceLookahead::DiceLookahead(int32_t most) {
  // Otherwise most_ stays 0, Ready() is false and any RollAt is a fatal error.
  if (gScriptedDraws.empty() && most > 0 && gRandom2.WordsReadyAhead() >= most) most_ = most;
}

int32_t DiceLookahead::RollAt(int32_t ahead, int32_t n) const {
  if (ahead < 0 || ahead >= most_) FatalError("A dice lookahead read past the draws it holds");
  return static_cast<int32_t>(RandomGen::ScaleWordBelow(gRandom2.PeekRandomWord(ahead), static_cast<uint32_t>(n)));
}

void DiceLookahead::Take() {
  // Pass moves the position without a check, so the bound is tested here before anything is taken.
  if (passed_ > most_) FatalError("A dice lookahead went past the draws it holds");
  SkipRandomDraws(passed_);
  passed_ = 0;
  // The peeked words are now behind the generator, so this reader is finished and a further run
  // needs a new one.
  most_ = 0;
}

bool RollAbove(int32_t a, int32_t b) {
  int32_t first = RollRandom(a);
  return first > RollRandom(b);
}

bool RollBelow(int32_t a, int32_t b) {
  int32_t first = RollRandom(a);
  return first < RollRandom(b);
}

void ScriptDiceDraws(std::initializer_list<int32_t> values) {
  gScriptedDraws.insert(gScriptedDraws.end(), values.begin(), values.end());
}

void ClearScriptedDiceDraws() { gScriptedDraws.clear(); }

int32_t ScriptedDiceDrawsLeft() { return static_cast<int32_t>(gScriptedDraws.size()); }
