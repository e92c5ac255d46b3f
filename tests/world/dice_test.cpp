#include "world/dice.h"

#include <gtest/gtest.h>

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

}  // namespace
