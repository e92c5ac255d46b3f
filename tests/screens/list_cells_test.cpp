/*
 * Checks the helper that lays out the cells of a scroll list, and the line of filter buttons. The
 * helper works in two ways: built on an array of widths it measures what a row would show and adds
 * nothing, and built on a list with column positions it adds the cells. A screen can thus run the
 * same row code twice, first to find the widths and then to draw. The filter test makes its own
 * kit and needs no list.
 */
#include "screens/list_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/screen_driver.h"

namespace {

uint32_t GreyButton(int32_t, int32_t) { return 0x808080; }

class ListCellsTest : public ::testing::Test {
 protected:
  // The list's left edge at 100 is what column offsets are added to in the tests below.
  void SetUp() override { OpenScrollList(0, Rect{100, 100, 500, 300}, -1); }
  void TearDown() override { CloseScrollLists(); }

  // The text and screen x of each cell of the list, in the order added.
  static std::vector<std::pair<std::string, int32_t>> Cells() {
    std::vector<std::pair<std::string, int32_t>> cells;
    const ScrollList& list = gScrollLists[0];
    for (int32_t i = 0; i < list.cellCount; ++i) {
      const ScrollListCell& c = list.cells[i];
      if (c.kind == CELL_TEXT) cells.emplace_back(c.text, c.x);
      // A button cell keeps only an index, so its text is read from the shared button records.
      if (c.kind == CELL_BUTTON) cells.emplace_back(gButtons->records[c.buttonIndex].text, c.x);
    }
    return cells;
  }

  ScreenTestKit kit_{GreyButton};
};

TEST_F(ListCellsTest, MeasuringTakesEachColumnsWidestTextAndAddsNothing) {
  SelectTextColor(4);
  const uint32_t ink = gFont1.colours[0];
  std::array<int32_t, 3> widest{};
  {
    // The block ends this object's life before the checks, which expect the font's colour to be
    // back although the row picked another one.
    ListCells measuring(widest);
    measuring.Text(0, 0, "%d", 7);
    measuring.Text(0, 14, "%d", 12345);
    SelectTextColor(1);  // a row picks its cells' colours as it goes
    // The format is applied before measuring, so the width is that of "Long" and not of the whole
    // argument.
    measuring.Button(2, 100, 0, "%.4s", "Longer than four");
    measuring.Text(5, 0, "no such column");
  }
  EXPECT_EQ(widest[0], GetTextWidth("12345"));
  EXPECT_EQ(widest[1], 0);
  EXPECT_EQ(widest[2], GetTextWidth("Long"));
  EXPECT_EQ(gScrollLists[0].cellCount, 0);
  EXPECT_EQ(gFont1.colours[0], ink) << "the text colour it found";
}

TEST_F(ListCellsTest, AddedCellsStandAtTheirColumnAndTheCutColumnEndsByItsEdge) {
  const std::array<int32_t, 2> x{10, 60};
  ListCells cells(0, 100, x, nullptr);
  const std::string name = "A name far too long for its column";
  // Column 1 starts at 60 and is cut at 120, leaving 60 pixels for its text.
  cells.CutColumn(1, 120);
  cells.Text(0, 0, "%d", 42);
  cells.Button(1, 300, 0, "%s", name);
  cells.Text(1, 14, "%s", "Short");
  const auto added = Cells();
  ASSERT_EQ(added.size(), 3U);
  EXPECT_EQ(added[0], std::make_pair(std::string("42"), 110)) << "from the list's left edge";
  EXPECT_EQ(added[1].second, 160) << "a button at the screen x of its column";
  // Finding the shown text at position 0 means it is an unbroken start of the full name.
  EXPECT_EQ(name.rfind(added[1].first, 0), 0U) << added[1].first;
  EXPECT_LT(added[1].first.size(), name.size());
  EXPECT_LE(GetTextWidth(added[1].first.c_str()), 120 - 60);
  EXPECT_EQ(added[2].first, "Short") << "a text that fits is kept whole";
}

// A filter line after a title keeps a gap past it and between its buttons; without a
// title the buttons keep the x they were laid out at.
TEST(FilterLineTest, AFilterLineStartsPastTheTextBeforeIt) {
  ScreenTestKit kit(GreyButton);
  const KindFilter filters[] = {{"All", "Show all", 0}, {"Wide filter", "Show wide", 10}, {"Next", "Show next", 200}};
  uint8_t flags[2 * 3] = {1, 1, 1, 1, 1, 1};
  auto lefts = [] {
    std::vector<int32_t> x;
    for (int32_t code = 66; code <= 68; ++code) x.push_back(FindShownButton(code)->x);
    return x;
  };
  DrawKindFilters(filters, 2, flags, 0, 66, 100, 20, nullptr);
  EXPECT_EQ(lefts(), (std::vector<int32_t>{100, 110, 300}));
  // The second drawing reuses codes 66 to 68, so the first buttons must go or the lookup could
  // find them instead.
  RemoveButtons(0, -1);
  // The title ends at 150, beyond the places 100 and 110, so the first two buttons move right,
  // while the third at 100 + 200 = 300 stays put.
  const int32_t end = DrawKindFilters(filters, 2, flags, 0, 66, 100, 20, nullptr, 150);
  const std::vector<int32_t> x = lefts();
  EXPECT_GT(x[0], 150);
  EXPECT_GE(x[1], x[0] + GetTextWidth("All") + 3) << "clear of the label before";
  EXPECT_EQ(x[2], 300) << "room enough as laid out";
  EXPECT_EQ(end, 300 + GetTextWidth("Next"));
}

}  // namespace
