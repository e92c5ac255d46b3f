/*
 * Checks with a table of texts that number parsing skips leading blanks, takes a sign and digits,
 * stops at the first other character and clamps to the 32-bit range.
 */
#include <string>

#include <gtest/gtest.h>

#include "edcommon/typed_number.h"

namespace {

TEST(TypedNumberTest, ReadsLikeAThirtyTwoBitStringToLong) {
  struct Case {
    std::string text;
    int32_t number;
  };
  // With 38 blanks the 7 is character 39 and still counts; with 39 it falls outside.
  const Case cases[] = {
      {"42", 42},
      {"042", 42},
      {"  \t-17xyz", -17},
      {"+8", 8},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"- 5", 0},
      {"2147483647", 2147483647},
      {"99999999999999999999", 2147483647},
      {"-99999999999999999999", -2147483647 - 1},
      // Only the first 39 characters count.
      {std::string(38, ' ') + "7", 7},
      {std::string(39, ' ') + "7", 0},
  };
  for (const Case& test : cases) EXPECT_EQ(ParseTypedNumber(test.text), test.number) << '"' << test.text << '"';
}

}  // namespace
