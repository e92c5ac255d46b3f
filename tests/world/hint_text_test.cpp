/*
 * Checks that AppendHintText puts one blank between the old text and the new, none in an empty
 * buffer, and changes nothing when the result would not fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "world/hint_text.h"

namespace {

TEST(HintTextTest, ATextIsAppendedAfterOneBlankOnlyWhenBothFitTheBuffer) {
  struct Case {
    std::string before;
    std::string text;
    std::string after;
  };
  const std::string full2036(2036, 'a'), full2040(2040, 'a');
  const Case cases[] = {
      {"", "Rabaul", "Rabaul"},
      {"Rabaul", "5 ships", "Rabaul 5 ships"},
      {full2036, "0123456789", full2036 + " 0123456789"},  // 2047 characters: still fits
      {full2040, "0123456789", full2040},                  // would be 2051: unchanged
      {"", std::string(HINT_TEXT_SIZE, 'b'), ""},          // longer than the buffer itself
  };
  for (const Case& c : cases) {
    char buffer[HINT_TEXT_SIZE] = {};
    // std::string::copy writes no terminating zero; the zero-filled buffer supplies it.
    c.before.copy(buffer, c.before.size());
    AppendHintText(buffer, c.text.c_str());
    EXPECT_EQ(std::string(buffer), c.after) << c.before.size() << " + " << c.text.size();
  }
}

}  // namespace
