/*
 * Runs ReadTypedEntry over a table of texts and ranges, comparing the kind and number it returns,
 * then checks one complete refusal sentence from RefusedEntryText.
 */
#include <string>

#include <gtest/gtest.h>

#include "scenedit/typed_entry.h"

namespace {

TEST(TypedEntryTest, ReadsStrictlyAndTellsAStartFromARefusal) {
  struct Case {
    std::string text;
    EntryRange range;
    TypedEntryKind kind;
    int64_t number;
  };
  using K = TypedEntryKind;
  // An empty text reads as 0 where the range holds 0, as {0, 99} does, and is INCOMPLETE where it
  // does not, as with {1, 12}. Twenty nines do not fit in int64_t; the expected number is then 1
  // << 40, or 1099511627776.
  const Case cases[] = {
      {"  42 ", {0, 99}, K::NUMBER, 42},
      {"-32768", {-32768, 32767}, K::NUMBER, -32768},
      {"+7", {1, 31}, K::NUMBER, 7},
      {"", {0, 99}, K::NUMBER, 0},
      {"", {1, 12}, K::INCOMPLETE, 0},
      {"-", {-5, 5}, K::INCOMPLETE, 0},
      // A leading zero on the way to "05".
      {"0", {1, 31}, K::INCOMPLETE, 0},
      {"32", {1, 31}, K::OUT_OF_RANGE, 32},
      {"-1", {0, 65535}, K::OUT_OF_RANGE, -1},
      {"99999999999999999999", {0, 65535}, K::OUT_OF_RANGE, int64_t{1} << 40},
      {"12abc", {0, 99}, K::NOT_A_NUMBER, 0},
      {"1 2", {0, 99}, K::NOT_A_NUMBER, 0},
      {"--1", {-5, 5}, K::NOT_A_NUMBER, 0},
  };
  for (const Case& c : cases) {
    const TypedEntry entry = ReadTypedEntry(c.text, c.range);
    EXPECT_EQ(entry.kind, c.kind) << '"' << c.text << '"';
    EXPECT_EQ(entry.number, c.number) << '"' << c.text << '"';
  }
  EXPECT_EQ(RefusedEntryText("Zone", {0, 7}, ReadTypedEntry("x", {0, 7}), "x"),
            "Zone takes a number from 0 to 7: \"x\" is not a number.");
}

}  // namespace
