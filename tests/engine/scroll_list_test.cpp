#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "tests/engine/ui_test_fixture.h"

namespace {
constexpr Rect LIST_RECT{100, 100, 400, 200};  // 100 pixels high: a 76-pixel track
constexpr uint32_t LIST_BACKGROUND = 0x202020;

class ScrollListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    AddPanel(1, nullptr, nullptr, nullptr, 110);
    SetPanelPosition(1, 0, 0);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    CreateTextButton(-500, 330, -1, "");
  }

  // Opens list 0 and fills it with `count` rows of 14 pixels.
  void OpenWithLines(int32_t count, const Rect& rect = LIST_RECT) {
    ASSERT_TRUE(OpenScrollList(0, rect, LIST_BACKGROUND));
    for (int32_t n = 0; n < count; ++n) ASSERT_GE(AddScrollListText(0, 4, 14 * n, "Line %d", n), 0);
  }

  // The texts of column x in the order they are shown.
  static std::vector<std::string> ColumnOrder(int32_t list, int32_t x) {
    const ScrollList& l = gScrollLists[list];
    std::vector<std::pair<int32_t, std::string>> cells;
    for (int32_t i = 0; i < l.cellCount; ++i) {
      const ScrollListCell& c = l.cells[i];
      if (c.kind == CELL_TEXT && c.x == x) cells.emplace_back(c.y, c.text);
    }
    std::stable_sort(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& c : cells) out.push_back(c.second);
    return out;
  }
};
}  // namespace

TEST_F(ScrollListTest, WheelScrollsFifteenPixelsANotchAndTheThumbStaysTwelve) {
  OpenWithLines(200);
  const ScrollList& l = gScrollLists[0];
  EXPECT_EQ(l.trackLength, 76);
  EXPECT_EQ(l.thumbHeight, MIN_THUMB_HEIGHT) << "76 x 100 / page would be 2 pixels";
  ScrollListToRow(0, 300);

  ScriptWheel(250, 150, 120);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, 285) << "a notch away from the player moves 15 pixels up";
  ScriptWheel(250, 150, -240);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, 315);
  EXPECT_EQ(gWheelDelta, 0) << "the list used the turn and flushed it";

  ScrollListToRow(0, 1000000);
  EXPECT_EQ(l.scrollOffset, l.pageHeight - l.viewHeight);
  EXPECT_LE(l.thumb.bottom, l.track.bottom) << "the thumb stays inside the track";
  EXPECT_EQ(l.thumb.bottom - l.thumb.top, MIN_THUMB_HEIGHT);
  ScriptWheel(250, 150, -120);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, l.pageHeight - l.viewHeight);
}

TEST_F(ScrollListTest, DrawingShowsOnlyWholeRowsInsideAndTheBar) {
  OpenWithLines(200);
  TextCapture texts;
  ScrollListToRow(0, 14 * 10);
  DrawScrollList(0, false);
  EXPECT_TRUE(texts.Contains("Line 10"));
  EXPECT_FALSE(texts.Contains("Line 9"));
  EXPECT_TRUE(texts.Contains("Line 15"));
  EXPECT_FALSE(texts.Contains("Line 17")) << "a row cut by the bottom edge is not drawn";
  const ScrollList& l = gScrollLists[0];
  EXPECT_EQ(ReadRgb(gWorkSurface, l.upArrow.left + 2, l.upArrow.top + 2), ShownRgb(0x006000));
  EXPECT_EQ(ReadRgb(gWorkSurface, l.thumb.left + 2, l.thumb.top + 2), ShownRgb(0x007070));
  EXPECT_EQ(ReadRgb(gWorkSurface, LIST_RECT.left + 1, LIST_RECT.bottom - 1), ShownRgb(LIST_BACKGROUND));
}

TEST_F(ScrollListTest, ShortPageHasNoBarAndDoesNotScroll) {
  OpenWithLines(3);
  ScrollListToRow(0, 50);
  EXPECT_EQ(gScrollLists[0].scrollOffset, 0);
  DrawScrollList(0, false);
  EXPECT_EQ(ReadRgb(gWorkSurface, LIST_RECT.right - 5, LIST_RECT.top + 5), ShownRgb(LIST_BACKGROUND));
}

TEST_F(ScrollListTest, ThumbDragTrackClickAndArrowRepeat) {
  OpenWithLines(200);
  const ScrollList& l = gScrollLists[0];
  const int32_t barX = LIST_RECT.right - 6;

  // A press in the track centres the thumb there and starts a drag.
  ScriptLeftPress(barX, l.track.top + 50);
  PollInput(true, true, 0);
  EXPECT_EQ(gScrollThumbDrag, 1);
  EXPECT_EQ(l.scrollOffset, (50 - l.thumbHeight / 2) * l.pageHeight / l.trackLength);
  ScriptMouseMove(barX, l.track.top + 20);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, 20 * l.pageHeight / l.trackLength) << "the drag follows the mouse";
  ScriptLeftRelease(barX, l.track.top + 20);
  PollInput(true, true, 0);
  EXPECT_EQ(gScrollThumbDrag, 0);

  // Holding the up arrow: one line at once, another after 125 ms.
  AdvanceTestClock(1000);
  const int32_t start = l.scrollOffset;
  const int32_t line = Font()->height + 1;
  ScriptLeftPress(barX, LIST_RECT.top + 3);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, start - line);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, start - line);
  AdvanceTestClock(125);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, start - 2 * line);
  ScriptLeftRelease(barX, LIST_RECT.top + 3);
  PollInput(true, true, 0);
}

// A screen that closes its list while the thumb is held (a key, a timer) ends the drag
// with it: a drag left on would keep every button from taking a press.
TEST_F(ScrollListTest, ClosingAListEndsItsThumbDrag) {
  OpenWithLines(200);
  const ScrollList& l = gScrollLists[0];
  ScriptLeftPress(LIST_RECT.right - 6, l.track.top + 50);
  PollInput(true, true, 0);
  ASSERT_EQ(gScrollThumbDrag, 1);
  ASSERT_TRUE(CloseScrollList(0));
  EXPECT_EQ(gScrollThumbDrag, 0);
  EXPECT_EQ(gScrollDragList, -1);
}

// A person's quick click presses and releases in one pump: each click on an arrow moves
// one line at once, however soon it follows the last, and a click in the track still
// brings the thumb there.
TEST_F(ScrollListTest, QuickClicksOnTheBarMoveTheListEachTime) {
  OpenWithLines(200);
  const ScrollList& l = gScrollLists[0];
  const int32_t barX = LIST_RECT.right - 6;
  const int32_t line = Font()->height + 1;

  ScriptLeftClick(barX, LIST_RECT.bottom - 3);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, line) << "a click on the down arrow";
  ScriptLeftClick(barX, LIST_RECT.bottom - 3);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, 2 * line) << "a second click at once";
  ScriptLeftClick(barX, LIST_RECT.top + 3);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, line) << "a click on the up arrow";
  PollInput(true, true, 0);
  AdvanceTestClock(500);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, line) << "a released arrow does not repeat";
  EXPECT_EQ(gScrollThumbDrag, 0);

  ScriptLeftClick(barX, l.track.top + 50);
  PollInput(true, true, 0);
  EXPECT_EQ(l.scrollOffset, (50 - l.thumbHeight / 2) * l.pageHeight / l.trackLength) << "a click in the track";
  PollInput(true, true, 0);
  EXPECT_EQ(gScrollThumbDrag, 0) << "the released button drags nothing";
}

// A press taken by a button is the latest press: dragging off the button with the
// button held does not repeat an earlier press on an arrow, whether that one was a
// quick click or was held and let go over the button.
TEST_F(ScrollListTest, AHeldButtonPressDoesNotRepeatAnEarlierArrowPress) {
  OpenWithLines(200);
  const ScrollList& l = gScrollLists[0];
  CreateTextButton(500, 500, 77, "Other");
  const int32_t arrowX = LIST_RECT.right - 6, arrowY = LIST_RECT.bottom - 3;
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held arrow" : "clicked arrow");
    if (held) {
      ScriptLeftPress(arrowX, arrowY);
      PollInput(true, true, 0);
      ScriptMouseMove(510, 505);
      PollInput(true, true, 0);
      ScriptLeftRelease(510, 505);
    } else {
      ScriptLeftClick(arrowX, arrowY);
    }
    PollInput(true, true, 0);
    const int32_t after = l.scrollOffset;
    ScriptLeftPress(510, 505);
    EXPECT_EQ(PollInput(true, true, 0), 77);
    ScriptMouseMove(700, 700);
    for (int32_t k = 0; k < 4; ++k) {
      AdvanceTestClock(200);
      PollInput(true, true, 0);
    }
    ScriptLeftRelease(700, 700);
    PollInput(true, true, 0);
    EXPECT_EQ(l.scrollOffset, after);
  }
}

TEST_F(ScrollListTest, BarsWithoutATrackNeverDivideByZero) {
  OpenWithLines(50, Rect{100, 100, 300, 118});  // 18 pixels: the arrows overlap, no track
  const ScrollList& l = gScrollLists[0];
  EXPECT_LE(l.trackLength, 0);
  for (int32_t y = 100; y < 118; y += 4) {
    ScriptLeftPress(295, y);
    PollInput(true, true, 0);
    ScriptMouseMove(295, y + 30);
    PollInput(true, true, 0);
    ScriptLeftRelease(295, y + 30);
    PollInput(true, true, 0);
  }
  EXPECT_GE(l.scrollOffset, 0);
  EXPECT_LE(l.scrollOffset, l.pageHeight - l.viewHeight);
}

TEST_F(ScrollListTest, SortsByIntegerTextAndTime) {
  ASSERT_TRUE(OpenScrollList(0, Rect{0, 0, 600, 400}, LIST_BACKGROUND));
  struct Row {
    const char* name;
    const char* count;
    const char* time;
  };
  const Row rows[] = {{"carrier Beta", "10", "10:00"}, {"Carrie", "9", "9:05"},
                      {"Carrier Alpha", "100", "0:30"}, {"CARRIER", "-3", "12"}};
  for (int32_t r = 0; r < 4; ++r) {
    AddScrollListText(0, 0, 14 * r, "%s", rows[r].name);
    AddScrollListText(0, 200, 14 * r, "%s", rows[r].count);
    AddScrollListText(0, 300, 14 * r, "%s", rows[r].time);
  }
  ASSERT_TRUE(SortScrollList(0, 200, SORT_BY_INTEGER, false, 14, 0));
  EXPECT_EQ(ColumnOrder(0, 200), (std::vector<std::string>{"-3", "9", "10", "100"}));
  EXPECT_EQ(ColumnOrder(0, 0), (std::vector<std::string>{"CARRIER", "Carrie", "carrier Beta", "Carrier Alpha"}))
      << "whole rows move with their sort cell";
  ASSERT_TRUE(SortScrollList(0, 200, SORT_BY_INTEGER, true, 14, 0));
  EXPECT_EQ(ColumnOrder(0, 200), (std::vector<std::string>{"100", "10", "9", "-3"}));

  ASSERT_TRUE(SortScrollList(0, 0, SORT_BY_TEXT, false, 14, 0));
  EXPECT_EQ(ColumnOrder(0, 0), (std::vector<std::string>{"Carrie", "CARRIER", "Carrier Alpha", "carrier Beta"}))
      << "shorter texts first; equal first seven letters by the whole text, ignoring case";

  ASSERT_TRUE(SortScrollList(0, 300, SORT_BY_TIME, false, 14, 0));
  EXPECT_EQ(ColumnOrder(0, 300), (std::vector<std::string>{"0:30", "9:05", "10:00", "12"}));
  EXPECT_FALSE(SortScrollList(0, 300, SORT_BY_TIME, false, 0, 0));
}

TEST_F(ScrollListTest, SortingByTextReadsNoFurtherThanAShortCellsEnd) {
  // A one-letter cell holds five bytes: under the address checker a read past them fails.
  ASSERT_TRUE(OpenScrollList(0, Rect{0, 0, 600, 400}, LIST_BACKGROUND));
  const char* const names[] = {"b", "c", "a"};
  for (int32_t r = 0; r < 3; ++r) AddScrollListText(0, 0, 14 * r, "%s", names[r]);
  ASSERT_TRUE(SortScrollList(0, 0, SORT_BY_TEXT, false, 14, 0));
  EXPECT_EQ(ColumnOrder(0, 0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ScrollListTest, ButtonRowsAreHitOnlyWhileShown) {
  ASSERT_TRUE(OpenScrollList(0, LIST_RECT, LIST_BACKGROUND));
  for (int32_t n = 0; n < 40; ++n) ASSERT_TRUE(AddScrollListButton(0, 100 + n, 0, 14 * n, 0, "Slot %3.3d", n));
  ASSERT_TRUE(SortScrollList(0, 0, SORT_BY_TEXT, true, 14, 0));  // button labels sort too
  ScrollListToRow(0, 0);
  DrawScrollList(0, false);
  EXPECT_NE(FindShownButton(139), nullptr) << "descending: slot 39 comes first";
  EXPECT_EQ(FindShownButton(100), nullptr);
  ASSERT_TRUE(ClickButton(139));
  int32_t result = -1;
  for (int32_t i = 0; i < 3 && result == -1; ++i) result = PollInput(true, true, 0);
  EXPECT_EQ(result, 139);

  const ScrollList& l = gScrollLists[0];
  EXPECT_EQ(ScrollListToButton(0, 100), std::min(14 * 39 - l.viewHeight / 2, l.pageHeight - l.viewHeight));
  DrawScrollList(0, false);
  EXPECT_NE(FindShownButton(100), nullptr);
  EXPECT_EQ(FindShownButton(139), nullptr);
}

TEST_F(ScrollListTest, KeptLogDropsItsOldestLine) {
  SetScrollListKeep(3, 1);
  SetScrollListMaxLines(3, 200);
  ASSERT_TRUE(OpenScrollList(3, Rect{0, 600, 600, 760}, 0));
  for (int32_t n = 0; n < 201; ++n) AppendScrollListLine(3, 2, false, 0x00FF00, "Message %d", n);
  const ScrollList& log = gScrollLists[3];
  const std::vector<std::string> lines = ColumnOrder(3, 2);
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines.front(), "Message 1");
  EXPECT_EQ(lines.back(), "Message 200");
  EXPECT_EQ(log.cellCount, 200) << "dropped lines give their storage back";
  EXPECT_EQ(log.scrollOffset, log.pageHeight - log.viewHeight) << "the log shows its end";
  EXPECT_EQ(log.cells[log.cellCount - 1].colour, 0x00FF00u);

  OpenWithLines(5);
  CloseScrollLists();
  EXPECT_TRUE(log.open);
  EXPECT_FALSE(gScrollLists[0].open);
}

// The day's message list takes its lines in whatever font the screens left current: a
// line in a taller font than its header or the line before stands below them.
TEST_F(ScrollListTest, ALogLineInATallerFontStandsBelowTheLineBefore) {
  BitmapFont tall{};
  ASSERT_TRUE(BuildBitmapFont(&tall, "MS Sans Serif", 22, 700, 0));
  ASSERT_GT(tall.height, Font()->height + 2);
  ASSERT_TRUE(OpenScrollList(3, Rect{0, 600, 600, 760}, 0));
  AppendScrollListLine(3, 0, false, 0xF0F0F0, "Combat Events:");
  SetCurrentFont(&tall);
  AppendScrollListLine(3, 0, false, 0xF0F090, "MORNING AIR PHASE");
  RestoreFont();
  AppendScrollListLine(3, 0, false, 0xF0F090, "AFTERNOON AIR PHASE");
  const ScrollList& log = gScrollLists[3];
  ASSERT_EQ(log.cellCount, 3);
  for (int32_t i = 1; i < log.cellCount; ++i)
    EXPECT_GE(log.cells[i].y, log.cells[i - 1].y + log.cells[i - 1].font->height) << log.cells[i].text;
  CloseScrollList(3);
  ReleaseFontSurfaces(&tall);
}

TEST_F(ScrollListTest, PositionsComeBackForTheSameContent) {
  int32_t stored = -1;
  SetScrollListPositionStore(0, &stored);
  OpenWithLines(100);
  RestoreScrollListPosition(0, 7);
  ScrollListToRow(0, 420);
  ScriptWheel(200, 150, -120);  // the poll records the new offset for record 7
  PollInput(true, true, 0);
  EXPECT_EQ(gScrollLists[0].scrollOffset, 435);
  CloseScrollList(0);
  EXPECT_EQ(stored, 435);
  EXPECT_EQ(gScrollLists[0].selectedCell, 435 / 14 + 1) << "the first row wholly shown";

  OpenWithLines(100);
  ResetScrollListView(0);
  RestoreScrollListPosition(0, 7);
  EXPECT_EQ(gScrollLists[0].scrollOffset, 435);
  CloseScrollList(0);
  OpenWithLines(101);
  RestoreScrollListPosition(0, 7);
  EXPECT_EQ(gScrollLists[0].scrollOffset, 0) << "other content starts at the top";
}

TEST_F(ScrollListTest, ListOfNoPanelIsNeverDrawn) {
  SelectPanelAt(0);
  OpenWithLines(10);
  Rect area = LIST_RECT;
  FillRectangle(&area, 0x0000FF);
  DrawScrollList(0, false);
  EXPECT_EQ(ReadRgb(gWorkSurface, LIST_RECT.left + 1, LIST_RECT.top + 1), ShownRgb(0x0000FF));
}

// No cell is chosen before a screen chooses one: a list's first showing starts at the
// top, not at the row of the first cell added.
TEST_F(ScrollListTest, AListsFirstShowingStartsAtTheTopWhereverItsFirstCellLies) {
  ASSERT_TRUE(SetScrollListRows(5, 100));
  ASSERT_TRUE(OpenScrollList(5, LIST_RECT, LIST_BACKGROUND));
  // Filled from the bottom row up, as a screen that writes its totals first may.
  for (int32_t n = 29; n >= 0; --n) ASSERT_GE(AddScrollListText(5, 4, 14 * n, "%d", n), 0);
  ShowScrollListSelection(5, false);
  EXPECT_EQ(gScrollLists[5].scrollOffset, 0);

  // Closed further down, then reopened with fewer rows than the cell it remembered.
  ScrollListToRow(5, 300);
  ASSERT_TRUE(CloseScrollList(5));
  ASSERT_GT(gScrollLists[5].selectedCell, 3);
  ASSERT_TRUE(OpenScrollList(5, LIST_RECT, LIST_BACKGROUND));
  for (int32_t n = 0; n < 3; ++n) ASSERT_GE(AddScrollListText(5, 4, 14 * n, "%d", n), 0);
  ShowScrollListSelection(5, false);
  EXPECT_EQ(gScrollLists[5].scrollOffset, 0);
  EXPECT_EQ(gScrollLists[5].selectedCell, -1);
}
