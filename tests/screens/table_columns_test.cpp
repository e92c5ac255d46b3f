/*
 * Checks the two steps that keep a table's texts apart: FitColumns turns the spans of the columns
 * into shifts and end limits, and CutTextToWidth shortens a text to such a width.
 */
#include "screens/table_columns.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "tests/screens/screen_test_kit.h"

namespace {

TEST(TableColumnsTest, AColumnMovesOnlyAsFarAsTheTextsBeforeItReach) {
  struct Case {
    const char* what;
    std::vector<ColumnSpan> columns;
    int32_t right;
    size_t cut;
    std::vector<int32_t> shifts;
    std::vector<int32_t> ends;
  };
  // A column starts at least 4 pixels after the text before it. In the fourth case the 60 pushes
  // column two by 14 and column three by 13, so the table ends at 133, 8 beyond 125; column 0
  // gives up those 8 and ends at 52. A cut index of 9 names no column, so nothing gives way.
  const Case cases[] = {
      {"everything fits as laid out", {{0, 40}, {50, 80}, {90, 120}}, 200, 0, {0, 0, 0}, {46, 86, 200}},
      {"a wide first column pushes the next; the third has room to spare",
       {{0, 60}, {50, 80}, {100, 120}}, 200, 9, {0, 14, 0}, {60, 96, 200}},
      {"a push carries on down the table", {{0, 60}, {50, 95}, {100, 120}}, 200, 9, {0, 14, 13}, {60, 109, 200}},
      {"too wide: the names give up room to end at the right edge",
       {{0, 60}, {50, 95}, {100, 120}}, 125, 0, {0, 6, 5}, {52, 101, 125}},
      {"too wide even as laid out: the last column is cut at the edge",
       {{0, 60}, {50, 95}, {100, 120}}, 110, 0, {0, 1, 0}, {47, 96, 110}},
  };
  for (const Case& c : cases) {
    const FittedColumns fitted = FitColumns(c.columns, c.right, c.cut);
    EXPECT_EQ(fitted.shifts, c.shifts) << c.what;
    EXPECT_EQ(fitted.ends, c.ends) << c.what;
  }
}

TEST(TableColumnsTest, NamesGiveUpNoRoomThatWouldNotBringTheTableIn) {
  // The last column is too wide for the table wherever the names end (their push is
  // taken up by the room before it): cutting them would gain nothing.
  const std::vector<ColumnSpan> columns{{0, 60}, {50, 70}, {100, 180}};
  const FittedColumns fitted = FitColumns(columns, 150, 0);
  EXPECT_EQ(fitted.shifts, (std::vector<int32_t>{0, 14, 0}));
  EXPECT_EQ(fitted.ends, (std::vector<int32_t>{60, 96, 150}));
}

TEST(TableColumnsTest, ATextIsCutToTheLongestBeginningThatFits) {
  const ScreenTestKit kit([](int32_t, int32_t) -> uint32_t { return 0; });
  const std::string name = "Gull B3 Torpedo Bomb";
  const int32_t whole = GetTextWidth(name.c_str());
  EXPECT_EQ(CutTextToWidth(name, whole), name);
  // One pixel less than the whole width is the tightest case that forces a cut. The result must be
  // a true beginning of the name, must fit, and must no longer fit with one more character.
  const std::string cut = CutTextToWidth(name, whole - 1);
  EXPECT_LT(cut.size(), name.size());
  EXPECT_EQ(name.compare(0, cut.size(), cut), 0);
  EXPECT_LE(GetTextWidth(cut.c_str()), whole - 1);
  EXPECT_GT(GetTextWidth(name.substr(0, cut.size() + 1).c_str()), whole - 1) << "no more is cut than needed";
  EXPECT_EQ(CutTextToWidth(name, 0), "");
  EXPECT_EQ(CutTextToWidth(name, -5), "");
}

}  // namespace
