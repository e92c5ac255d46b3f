/*
 * Pins down the engine's own printf-like formatter, whose results differ from the C library's in
 * many cases. The helpers format into buffers prefilled with 'X' and return the text up to its
 * terminator. The tests go from single conversions to the length limits, null arguments, appending
 * with a separator, and the growing StringBuffer.
 */
#include "engine/formatter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Arguments are taken by reference so that a char array keeps its type and size; this lets an
// unterminated field of 4 characters end at its bound.
template <typename... Args>
std::string Format(const char* format, const Args&... args) {
  char out[FORMAT_LIMIT];
  std::memset(out, 'X', sizeof out);
  FormatString(out, format, args...);
  return out;
}

template <typename... Args>
std::string FormatWithLimit(int32_t limit, const char* format, const Args&... args) {
  std::vector<char> out(static_cast<size_t>(limit), 'X');
  FormatStringN(limit, out.data(), format, args...);
  return out.data();
}

struct Case {
  std::string got;
  std::string expected;
};

// Precision cuts the finished text, for numbers as well: 123 with %.2d gives 12, and 12.5 with
// %.1f gives 1. Width pads with spaces, but with zeros when a precision follows.
TEST(Formatter, ConversionsWidthsPrecisionsAndFlags) {
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  const char unterminated[4] = {'Y', 'A', 'M', 'A'};  // a full name field has no terminator
  // A missing argument prints nothing, while an unsupported conversion such as %x stops the
  // formatting and the rest of the format is copied as it stands. Floating point values keep 8
  // significant digits and a bare point, so 2.0 becomes "2.". The argument's real type counts:
  // 9.75 under %d gives 9.
  const Case cases[] = {
      {Format("100%%"), "100%"},
      {Format("%d%% done", 50), "50% done"},
      {Format("Flight %d: ~ %10@", 3), "Flight 3: ~ "},
      {Format("%d, %i, %u", -12, 7, -5), "-12, 7, -5"},
      {Format("%d", 3000000000u), "-1294967296"},  // the low 32 bits, signed
      {Format("%c%C", 'A' + 256, 'z'), "Az"},
      {Format("%3d x %.20s - %s ~", 7, "abc", "def"), "  7 x abc - def ~"},
      {Format("%5.1d", 42), "0"},           // padded with zeros to 00042, then cut to one
      {Format("%05d|%+d|%-5d|", 42, 5, 42), "   42|5|   42|"},
      {Format("%-6s|%6s|", "ab", "ab"), "ab    |    ab|"},
      {Format("%.20s", thirty), thirty.substr(0, 20)},
      {Format("%.20s", unterminated), "YAMA"},
      {Format("event %d - time %.1f", 4, 12.5), "event 4 - time 1"},
      {Format("OPERATIONAL REPORT FOR %.2d/%.2d/%d\n\n", 3, 7, 1942), "OPERATIONAL REPORT FOR 3/7/1942\n\n"},
      {Format("%.2d", 123), "12"},
      {Format("%s", "AIRCRAFT%2878@"), "AIRCRAFT"},
      {Format("%s|", "50%"), "50%|"},
      {Format("[%s][%5s]", nullptr, static_cast<const char*>(nullptr)), "[][]"},
      {Format("%d and %s"), " and "},
      {Format("%x and %d", 5), "%x and %d"},
      {Format("%ld items, %d", 5, 6), "%ld items, %d"},
      {Format("50%"), "50%"},
      {Format("%f %f %f %f", 2.0, 0.25, 0.1, -3.5), "2. 0.25 0.1 -3.5"},
      {Format("%f|%f|%g", 1234567.891, 12345678.9, 1.0 / 3.0), "1234567.9|12345679.|0.33333333"},
      {Format("%f|%e", 123456789.0, 0.01), "1.2345679e+08|1.e-02"},
      {Format("%f %d", 7, 9.75), "7. 9"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Formatter, TextThatReachesTheLimitIsDroppedPieceByPiece) {
  // "abc" and "12345" make 8 characters; "def" would make 11, so that whole piece is left out.
  EXPECT_EQ(FormatWithLimit(10, "abc%sdef", "12345"), "abc12345");
  // Nine characters and the terminator fill the limit of 10 exactly.
  EXPECT_EQ(FormatWithLimit(10, "%s", "123456789"), "123456789");
  // A piece that is too long is skipped, yet later pieces are still added.
  EXPECT_EQ(FormatWithLimit(10, "%s!", "1234567890"), "!");
  EXPECT_EQ(FormatWithLimit(10, "%20d", 5), "");
  EXPECT_EQ(FormatWithLimit(10, "%20.3d", 5), "000");
  EXPECT_EQ(Format(std::string(511, 'a').c_str()), std::string(511, 'a'));
  // Here the format itself is 513 characters long, and nothing of it comes out, not even the
  // leading letters.
  EXPECT_EQ(Format((std::string(511, 'a') + "%d").c_str(), 5), "");
  // The formatter's own buffers keep up with a caller's larger limit.
  EXPECT_EQ(FormatWithLimit(2000, "%s%s", std::string(900, 'x'), std::string(900, 'y')),
            std::string(900, 'x') + std::string(900, 'y'));
}

TEST(Formatter, NullOutputOrFormatLeavesTheOutputAlone) {
  char out[FORMAT_LIMIT] = "kept";
  FormatString(out, nullptr, 5);
  EXPECT_STREQ(out, "kept");
  FormatString(static_cast<char*>(nullptr), "%d", 5);
  // With a null format the list version empties the output, where FormatString keeps it.
  FormatStringV(out, nullptr, {});
  EXPECT_STREQ(out, "");
}

TEST(Formatter, AppendedTextTakesTheSeparatorOnlyAfterExistingText) {
  char text[FORMAT_LIMIT] = "";
  AppendFormattedText(text, ", ", "%d planes", 12);
  EXPECT_STREQ(text, "12 planes");
  AppendFormattedText(text, ", ", "%s", "3 ships");
  EXPECT_STREQ(text, "12 planes, 3 ships");
  AppendFormattedText(text, nullptr, "!");
  EXPECT_STREQ(text, "12 planes, 3 ships!");
  // 19 + 2 + 490 reaches 511: nothing changes.
  AppendFormattedText(text, ", ", "%s", std::string(490, 'z'));
  EXPECT_STREQ(text, "12 planes, 3 ships!");
  // 19 + 2 + 489 = 510 characters, one below the length refused above.
  AppendFormattedText(text, ", ", "%s", std::string(489, 'z'));
  EXPECT_EQ(std::strlen(text), 510u);
}

TEST(Formatter, AppendedStringGrowsPastTheShortLimit) {
  std::vector<char> text(1000, '\0');
  for (int i = 0; i < 3; ++i) AppendFormattedString(1000, text.data(), "\n", "%s %d", std::string(300, 'r'), i);
  // Each part is 300 letters, a space and a digit; three parts and two separators make 908.
  EXPECT_EQ(std::strlen(text.data()), 3 * 302u + 2);
  const std::string before = text.data();
  // 908 + 1 + 100 = 1009 does not fit, so neither the separator nor the text is added.
  AppendFormattedString(1000, text.data(), "\n", "%s", std::string(100, 'r'));  // would reach 1000
  EXPECT_EQ(before, text.data());
}

TEST(StringBufferTest, GrowsZeroFilledKeepsItsTextAndNeverShrinks) {
  StringBuffer buffer;
  ASSERT_TRUE(GrowStringBuffer(&buffer, 8));
  // Seven bytes: the six letters and the terminator.
  std::memcpy(buffer.text, "convoy", 7);
  ASSERT_TRUE(GrowStringBuffer(&buffer, 64));
  EXPECT_EQ(buffer.capacity, 64);
  EXPECT_STREQ(buffer.text, "convoy");
  EXPECT_EQ(buffer.text[63], '\0');
  // Asking for less than the present capacity succeeds and changes nothing.
  ASSERT_TRUE(GrowStringBuffer(&buffer, 16));
  EXPECT_EQ(buffer.capacity, 64);
}

}  // namespace
