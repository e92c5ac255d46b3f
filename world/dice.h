#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/random.h"

// The dice generator of the game rules: reseeded from the game seed plus the turn
// number every turn and at load, so that a game replays the same from the same seed.
extern RandomGen gRandom2;
// The game's other generator, seeded from the clock at every new and loaded game:
// combat draws from it directly, and generated names are drawn from it.
extern RandomGen gRandom;

// One draw of gRandom2 in 0 … n − 1 (n taken as unsigned; 0 for n of 0 or 1). Every
// call takes exactly one output, whatever n is.
int32_t RollRandom(int32_t n);
// One draw in 1 … n.
int32_t RollRandomOneTo(int32_t n);
// One RollRandom(bounds[i]) for each bound in order, into results (as long as bounds),
// without the per-draw overhead.
void RollRandomSeries(std::span<const int32_t> bounds, std::span<int32_t> results);
// Takes `count` draws of RollRandom or RollRandomOneTo whose results nothing reads.
void SkipRandomDraws(int32_t count);
// Reads the draws ahead of the dice without taking them, for a rule that must take a
// run of draws but reads only some of them: it goes along the run reading or passing
// each draw, then Take() takes every draw gone along in one step. Ready only while no
// scripted draws wait and the generator holds `most` draws ahead; a rule whose reader is
// not ready draws as usual.
class DiceLookahead {
 public:
  explicit DiceLookahead(int32_t most);
  DiceLookahead(const DiceLookahead&) = delete;
  DiceLookahead& operator=(const DiceLookahead&) = delete;

  bool Ready() const { return most_ > 0; }
  // What RollRandom(n) gives at the draw `ahead` from the start of the run (below most).
  int32_t RollAt(int32_t ahead, int32_t n) const;
  // The same at the next draw not gone along, which it goes along.
  int32_t Roll(int32_t n) { return RollAt(passed_++, n); }
  int32_t RollOneTo(int32_t n) { return Roll(n) + 1; }
  // Goes along the next `count` draws unread; the position after them.
  int32_t Pass(int32_t count) { return passed_ += count; }
  // Takes the draws gone along, as many RollRandom calls would.
  void Take();

 private:
  int32_t most_ = 0;
  int32_t passed_ = 0;
};

// A draw below a, then a draw below b, compared: whether the first is above (below)
// the second. The draws are always made in that order, which a comparison of two
// RollRandom calls in one expression would leave to the compiler.
bool RollAbove(int32_t a, int32_t b);
bool RollBelow(int32_t a, int32_t b);

// For tests: the results of the next draws of RollRandom and RollRandomOneTo, in
// order, each kept within the draw's range. The generator still takes its output on
// every draw, so the count and order of draws stay as in play.
void ScriptDiceDraws(std::initializer_list<int32_t> values);
void ClearScriptedDiceDraws();
int32_t ScriptedDiceDrawsLeft();
