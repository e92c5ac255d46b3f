#include "world/dice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DiceTest, SkippedDrawsTakeScriptedResultsAndOutputsAsDrawsDo) {
  RandomGen saved = gRandom2;
  gRandom2.SeedRandom(17);
  RandomGen twin = gRandom2;
  ScriptDiceDraws({5, 6, 7});
  SkipRandomDraws(2);
  // The third scripted result is next, and the generator moved on by two outputs.
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 1);
  EXPECT_EQ(RollRandom(100), 7);
  twin.SkipRandomWords(3);
  EXPECT_EQ(RollRandom(1000), static_cast<int32_t>(twin.GetRandomBelow(1000)));
  SkipRandomDraws(0);
  SkipRandomDraws(-3);
  EXPECT_EQ(RollRandom(1000), static_cast<int32_t>(twin.GetRandomBelow(1000)));
  ClearScriptedDiceDraws();
  gRandom2 = saved;
}

TEST(DiceTest, ALookaheadReadsTheDrawsItThenTakesAsTheDrawsWould) {
  RandomGen saved = gRandom2;
  gRandom2.SeedRandom(23);
  // A fresh seed holds no output until the state is first regenerated.
  EXPECT_FALSE(DiceLookahead(1).Ready());
  RollRandom(10);
  EXPECT_FALSE(DiceLookahead(624).Ready());
  RandomGen twin = gRandom2;

  DiceLookahead dice(623);
  ASSERT_TRUE(dice.Ready());
  EXPECT_EQ(dice.RollAt(2, 90), static_cast<int32_t>([&] {
              RandomGen ahead = twin;
              ahead.SkipRandomWords(2);
              return ahead.GetRandomBelow(90);
            }()));
  dice.Pass(3);
  EXPECT_EQ(dice.Roll(1000), static_cast<int32_t>([&] {
              RandomGen ahead = twin;
              ahead.SkipRandomWords(3);
              return ahead.GetRandomBelow(1000);
            }()));
  EXPECT_EQ(dice.RollOneTo(6), static_cast<int32_t>([&] {
              RandomGen ahead = twin;
              ahead.SkipRandomWords(4);
              return ahead.GetRandomOneTo(6);
            }()));
  dice.Take();
  // Five draws taken: the stream and the draw count are where five draws leave them.
  twin.SkipRandomWords(5);
  EXPECT_EQ(gRandom2.GetDrawCount(), twin.GetDrawCount());
  EXPECT_EQ(RollRandom(1000), static_cast<int32_t>(twin.GetRandomBelow(1000)));

  // Scripted results come first, so a lookahead cannot read past them.
  ScriptDiceDraws({4});
  EXPECT_FALSE(DiceLookahead(1).Ready());
  ClearScriptedDiceDraws();
  gRandom2 = saved;
}

TEST(DiceTest, ASeriesOfDrawsGivesWhatDrawsOneByOneGive) {
  RandomGen saved = gRandom2;
  // More bounds than one chunk of the series, with 0, 1 and a negative bound among them.
  std::vector<int32_t> bounds;
  for (int32_t i = 0; i < 150; ++i) bounds.push_back(i % 7 == 0 ? i - 70 : i);
  for (const bool scripted : {false, true}) {
    gRandom2.SeedRandom(23);
    if (scripted) ScriptDiceDraws({3, 4});
    std::vector<int32_t> series(bounds.size());
    const uint64_t start = gRandom2.GetDrawCount();
    RollRandomSeries(bounds, series);
    EXPECT_EQ(gRandom2.GetDrawCount() - start, bounds.size()) << scripted;
    const int32_t after = RollRandom(1000);
    gRandom2.SeedRandom(23);
    if (scripted) ScriptDiceDraws({3, 4});
    std::vector<int32_t> single;
    for (const int32_t bound : bounds) single.push_back(RollRandom(bound));
    EXPECT_EQ(series, single) << scripted;
    EXPECT_EQ(RollRandom(1000), after) << scripted;
  }
  ClearScriptedDiceDraws();
  gRandom2 = saved;
}

}  // namespace
