/*
 * Checks a 32-bit Mersenne Twister against reference outputs, and its bulk operations against
 * plain single draws. The comparisons mostly use twin generators brought to the same point: one
 * performs the operation under test, the other draws words one by one, and then their draw counts
 * or following words must agree. Many lengths are chosen around 624, the number of words in one
 * state, where position errors would show. The last tests cover the integer recorder, whose state
 * is global and therefore released after each of them.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Advances the generator by count words; a count of zero returns an empty list and leaves it
// untouched.
std::vector<uint32_t> TakeWords(RandomGen& gen, int count) {
  std::vector<uint32_t> words;
  for (int i = 0; i < count; ++i) words.push_back(gen.GetRandomWord());
  return words;
}

// Outputs of the 1998 reference generator (sgenrand with multiplier 69069) for seed
// 4357, taken from an independent build of it. They span the first three state
// regenerations.
struct ReferenceOutput {
  int index;
  uint32_t value;
};
// Indices count from zero, so 623 and 624 lie on either side of the first 624-word block's end,
// and 1247 and 1248 on either side of the second's.
constexpr ReferenceOutput REFERENCE_4357[] = {
    {0, 3510405877u},    {1, 4290933890u},    {2, 2191955339u},  {3, 564929546u},
    {4, 152112058u},     {5, 4262624192u},    {6, 2687398418u},  {7, 268830360u},
    {8, 1763988213u},    {9, 578848526u},     {10, 4212814465u}, {11, 3596577449u},
    {623, 730882493u},   {624, 2222118351u},  {625, 4107301035u},
    {1247, 3705639611u}, {1248, 1244107692u}, {1999, 842677508u},
};

// Needs a generator that has drawn nothing since it was seeded or created, because index 0 is
// compared with its first word. Drawing 2000 words just reaches the last index, 1999.
void ExpectReferenceOutputs(RandomGen& gen) {
  const std::vector<uint32_t> words = TakeWords(gen, 2000);
  for (const ReferenceOutput& ref : REFERENCE_4357) {
    EXPECT_EQ(words[ref.index], ref.value) << "output " << ref.index;
  }
}

// Two generators at the same point: unseeded, or seeded and `taken` words in.
void StartTwins(RandomGen& a, RandomGen& b, int taken) {
  // With taken at zero neither generator is seeded, which leaves the unseeded start itself to be
  // exercised.
  if (taken > 0) {
    a.SeedRandom(99);
    b.SeedRandom(99);
  }
  TakeWords(a, taken);
  TakeWords(b, taken);
}

TEST(RandomGenTest, SkippedWordsMoveTheStreamAsDrawnOnesDo) {
  // Skips that end before, on and across the regenerations of the state, from an
  // unseeded and a seeded start.
  for (const uint64_t skip : {0ull, 1ull, 622ull, 623ull, 624ull, 625ull, 1300ull, 5000ull}) {
    // After 7 words the first block has 617 left, so the same skips end at different places within
    // a state.
    for (const int taken : {0, 7}) {
      RandomGen drawn;
      RandomGen skipped;
      StartTwins(drawn, skipped, taken);
      TakeWords(drawn, static_cast<int>(skip));
      skipped.SkipRandomWords(skip);
      EXPECT_EQ(skipped.GetDrawCount(), drawn.GetDrawCount()) << "skip " << skip;
      // 700 words are more than a whole state, so this comparison crosses a regeneration and would
      // reveal damaged state as well as a wrong position.
      EXPECT_EQ(TakeWords(skipped, 700), TakeWords(drawn, 700)) << "skip " << skip;
    }
  }
}

TEST(RandomGenTest, FilledWordsAreTheWordsDrawnOneByOne) {
  // Fills that end before, on and across the regenerations, from an unseeded start and
  // part-way through a seeded state.
  for (const size_t fill : {size_t{1}, size_t{623}, size_t{624}, size_t{625}, size_t{2000}}) {
    for (const int taken : {0, 7}) {
      RandomGen drawn;
      RandomGen filled;
      StartTwins(drawn, filled, taken);
      std::vector<uint32_t> words(fill);
      filled.FillRandomWords(words.data(), fill);
      // The twin's draws advance it by the same amount, which the count and the following words
      // below rely on.
      EXPECT_EQ(words, TakeWords(drawn, static_cast<int>(fill))) << "fill " << fill;
      EXPECT_EQ(filled.GetDrawCount(), drawn.GetDrawCount()) << "fill " << fill;
      EXPECT_EQ(TakeWords(filled, 700), TakeWords(drawn, 700)) << "fill " << fill;
    }
  }
}

TEST(RandomGenTest, SeededWith4357MatchesReferenceGenerator) {
  RandomGen gen;
  gen.SeedRandom(4357);
  ExpectReferenceOutputs(gen);
}

TEST(RandomGenTest, UnseededRunsTheDefaultSeedsSequence) {
  RandomGen gen;
  ExpectReferenceOutputs(gen);
}

TEST(RandomGenTest, SeedsDifferingOnlyInLowestBitGiveOneSequence) {
  RandomGen unseeded;
  RandomGen even;
  even.SeedRandom(4356);
  EXPECT_EQ(TakeWords(unseeded, 1300), TakeWords(even, 1300));

  // k = 0 pairs seeds 0 and 1; the largest k pairs 0xFFFFFFFE and 0xFFFFFFFF, the top of the range
  // without overflow.
  for (uint32_t k : {0u, 1u, 12345u, 0x7FFFFFFFu}) {
    RandomGen a;
    RandomGen b;
    a.SeedRandom(2 * k);
    b.SeedRandom(2 * k + 1);
    EXPECT_EQ(TakeWords(a, 700), TakeWords(b, 700)) << "k = " << k;
  }

  // 4359 differs from 4357 in the second bit, so this shows that no more than the lowest bit is
  // ignored.
  RandomGen other;
  other.SeedRandom(4359);
  RandomGen base;
  base.SeedRandom(4357);
  EXPECT_NE(TakeWords(other, 10), TakeWords(base, 10));
}

TEST(RandomGenTest, ReseedingRestartsTheSequence) {
  RandomGen gen;
  gen.SeedRandom(20011);
  // 900 words end inside the second state, so reseeding must reset the position as well as the
  // state words.
  const std::vector<uint32_t> first = TakeWords(gen, 900);
  gen.SeedRandom(20011);
  EXPECT_EQ(TakeWords(gen, 900), first);
}

TEST(RandomGenTest, RangeDrawsTakeTheHighPartOfTheProduct) {
  // A remainder would give 77, 90, 39, 46, 58, 92 for these outputs.
  RandomGen gen;
  // The result is word * range / 2^32, rounded down. The first word, 3510405877, is about 0.817 of
  // 2^32, giving 81 for a range of 100; for a die it gives 4, plus 1, which is 5.
  std::vector<uint32_t> below100;
  for (int i = 0; i < 6; ++i) below100.push_back(gen.GetRandomBelow(100));
  EXPECT_EQ(below100, (std::vector<uint32_t>{81, 99, 51, 13, 3, 99}));

  // Returns to the start of the sequence the unseeded generator ran, so the dice use the same six
  // words.
  gen.SeedRandom(4357);
  std::vector<uint32_t> dice;
  for (int i = 0; i < 6; ++i) dice.push_back(gen.GetRandomOneTo(6));
  EXPECT_EQ(dice, (std::vector<uint32_t>{5, 6, 4, 1, 1, 6}));
}

TEST(RandomGenTest, DegenerateRangesStillTakeTheirDraw) {
  RandomGen gen;
  RandomGen twin;
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(gen.GetRandomBelow(0), 0u);
    EXPECT_EQ(gen.GetRandomBelow(1), 0u);
    EXPECT_EQ(gen.GetRandomOneTo(1), 1u);
  }
  // Three draws in each of 50 passes, including those whose result could not vary. Skipping a draw
  // there would shift every later number in the stream.
  EXPECT_EQ(gen.GetDrawCount(), 150u);
  TakeWords(twin, 150);
  EXPECT_EQ(gen.GetRandomWord(), twin.GetRandomWord());
}

TEST(RandomGenTest, DrawsStayInRangeForLargeBounds) {
  RandomGen gen;
  gen.SeedRandom(99);
  for (int i = 0; i < 5000; ++i) {
    // The product needs 64 bits here: even the largest word, 0xFFFFFFFF, then yields 0xFFFFFFFE,
    // still below the bound.
    ASSERT_LT(gen.GetRandomBelow(0xFFFFFFFFu), 0xFFFFFFFFu);
    const uint32_t roll = gen.GetRandomOneTo(3);
    ASSERT_GE(roll, 1u);
    ASSERT_LE(roll, 3u);
  }
}

class IntRecorderTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseIntRecorder(); }
};

TEST_F(IntRecorderTest, SecondAllocationKeepsTheFirstList) {
  EXPECT_EQ(GetIntRecorderCapacity(), 0);
  AllocIntRecorder(100000);
  // While a list is held, a further request changes nothing, even its capacity; the smaller size
  // takes effect only after the release below.
  AllocIntRecorder(50);
  EXPECT_EQ(GetIntRecorderCapacity(), 100000);
  EXPECT_EQ(GetIntRecorderCount(), 0);

  ReleaseIntRecorder();
  EXPECT_EQ(GetIntRecorderCapacity(), 0);
  AllocIntRecorder(50);
  EXPECT_EQ(GetIntRecorderCapacity(), 50);
}

TEST_F(IntRecorderTest, ModeAndSettingAreKept) {
  SetIntRecorderMode(3);
  SetIntRecorderMode(GetIntRecorderMode() + 1);
  EXPECT_EQ(GetIntRecorderMode(), 4);
  SetIntRecorderValue(28);
  EXPECT_EQ(GetIntRecorderValue(), 28);
}

}  // namespace
