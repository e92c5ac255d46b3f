/*
 * Checks a text window attached to a panel: when it has a bar, which items it draws, how wheel,
 * bar and arrows scroll it, and how item states choose parts and colours. The fixture's panel
 * callback draws the window and counts its calls, so a test can see whether a scroll led to a
 * redraw. Input is scripted first and takes effect when messages are pumped or input is polled;
 * the tests then read the window's scroll and drag fields.
 */
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/ui_window.h"
#include "tests/engine/ui_test_fixture.h"

namespace {
constexpr Rect WINDOW_RECT{200, 100, 500, 300};

int32_t gPanelDraws = 0;
UiWindow* gDrawnWindow = nullptr;
void DrawWindowPanel(int32_t, int32_t) {
  ++gPanelDraws;
  // The panel can be drawn while no window is set, before SetUp is done or during TearDown.
  if (gDrawnWindow) DrawUiWindow(gDrawnWindow, false);
}

class UiWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    panel_ = AddPanel(9, DrawWindowPanel, nullptr, nullptr, 120);
    SetPanelPosition(9, 150, 50);
    SetPanelSize(9, 500, 400);
    ShowPanel(9);
    CreateTextButton(-500, 330, -1, "");
    InitUiWindowWithValue(&window_, 100, panel_);
    SetUiWindowRect(&window_, WINDOW_RECT);
    gDrawnWindow = &window_;
    // Set back last, so that draws made while setting up are not counted.
    gPanelDraws = 0;
  }
  void TearDown() override {
    // Cleared before the window is destroyed, so that a panel draw cannot reach it afterwards.
    gDrawnWindow = nullptr;
    DestroyUiWindow(&window_);
    UiTest::TearDown();
  }

  // Items of one line each, 20 pixels apart.
  void FillLines(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      SetUiItemText(&window_, i, "Strike %d: 12 hits", i);
      SetUiItemPosition(&window_, i, 4, 20 * i);
    }
    // The flag only asks for a bar. In the 200 pixel window 5 lines, the last starting at 80,
    // leave activeBars at 0, while 40 lines, the last starting at 780, switch it on.
    SetUiWindowFlags(&window_, UI_VERTICAL_BAR);
  }

  int32_t panel_ = 0;
  UiWindow window_{};
};
}  // namespace

TEST_F(UiWindowTest, ShortContentHasNoBarAndDoesNotScroll) {
  FillLines(5);
  EXPECT_EQ(window_.activeBars, 0);
  ScrollUiWindow(&window_, 0, 50);
  EXPECT_EQ(window_.scrollY, 0);
  // The point is where the bar would be; without an active bar there is nothing to hit.
  EXPECT_EQ(UiWindowHitTest(WINDOW_RECT.right - 3, WINDOW_RECT.top + 50), -1);
}

TEST_F(UiWindowTest, ItemsOutsideTheViewAreNotDrawnUntilScrolledIn) {
  FillLines(40);
  EXPECT_EQ(window_.activeBars, UI_VERTICAL_BAR);
  // 200 pixels are ten lines of 20, so Strike 10 becomes the first line in view and Strike 0 lies
  // above it.
  ScrollUiWindow(&window_, 0, 200);
  TextCapture texts;
  DrawUiWindow(&window_, false);
  EXPECT_FALSE(texts.Contains("Strike 0: 12 hits"));
  EXPECT_TRUE(texts.Contains("Strike 10: 12 hits"));
  EXPECT_EQ(ReadRgb(gWorkSurface, WINDOW_RECT.right - 5, WINDOW_RECT.top + 5), ShownRgb(0x006000)) << "up arrow";
  ScrollUiWindow(&window_, 0, -200);
  DrawUiWindow(&window_, false);
  EXPECT_TRUE(texts.Contains("Strike 0: 12 hits"));
  EXPECT_EQ(TruncateUiItems(&window_, 0), 0);
  EXPECT_EQ(window_.scrollY, 0);
  EXPECT_EQ(window_.contentHeight, 0);
}

TEST_F(UiWindowTest, TruncatingAScrolledWindowShowsTheKeptTopItemsAgain) {
  FillLines(40);
  ScrollUiWindow(&window_, 0, 200);
  DrawUiWindow(&window_, false);
  EXPECT_EQ(TruncateUiItems(&window_, 20), 20);
  // The view goes back to the top and is not just limited to the shorter content: 20 lines are
  // about 400 pixels, so an offset of 200 would still have been possible.
  EXPECT_EQ(window_.scrollY, 0);
  TextCapture texts;
  DrawUiWindow(&window_, false);
  EXPECT_TRUE(texts.Contains("Strike 0: 12 hits"));
  EXPECT_FALSE(texts.Contains("Strike 19: 12 hits"));
}

TEST_F(UiWindowTest, WheelTowardsThePlayerMovesTheViewDownTenPixels) {
  FillLines(40);
  ScriptWheel(300, 200, -120);
  PumpWindowMessages();
  // The hover step turns the stored wheel movement into a scroll and clears it, so that a second
  // call does not scroll again.
  EXPECT_TRUE(UiWindowHover(&window_));
  EXPECT_EQ(window_.scrollY, 10);
  EXPECT_EQ(gWheelDelta, 0) << "the turn is used once";

  gPanelDraws = 0;
  ScriptWheel(300, 200, 120);
  PollPanelHover(0, 0);
  EXPECT_EQ(window_.scrollY, 0);
  EXPECT_GT(gPanelDraws, 0) << "the hover pass redraws after a scroll";
}

TEST_F(UiWindowTest, BarPressJumpsAndDragsTheView) {
  FillLines(40);  // content 800 + line height
  const int32_t barX = WINDOW_RECT.right - 4;
  // The track is the part of the bar between the two arrows; with arrows of 12 pixels it is 200 -
  // 24 = 176.
  const int32_t track = (WINDOW_RECT.bottom - WINDOW_RECT.top) - 2 * window_.arrowLength;
  ScriptLeftPress(barX, WINDOW_RECT.top + 12 + 50);
  EXPECT_EQ(PollInput(true, true, 0), POLL_UI_VERTICAL_BAR);
  // A press 50 pixels into the track moves the view to the same share of the content. For a
  // content of 800 that would be 50 * 800 / 176 = 227, rounded down.
  EXPECT_EQ(window_.scrollY, 50 * window_.contentHeight / track);
  EXPECT_GT(gPanelDraws, 0);
  EXPECT_EQ(gPressX, -1) << "the press is used";

  const int32_t before = window_.scrollY;
  ScriptMouseMove(barX, WINDOW_RECT.top + 12 + 60);
  PumpWindowMessages();
  UiWindowHover(&window_);
  // A drag adds to the offset held when it began: 10 pixels of mouse movement are scaled and
  // rounded by themselves, not worked out anew from the pointer's place.
  EXPECT_EQ(window_.scrollY, before + 10 * window_.contentHeight / track);
  ScriptLeftRelease(barX, WINDOW_RECT.top + 12 + 60);
  PumpWindowMessages();
  UiWindowHover(&window_);
  // -1 means that no drag is going on; the hover step after the release sets it.
  EXPECT_EQ(window_.dragX, -1);
  EXPECT_EQ(PollInput(true, true, 0), -1);
}

// A quick click, pressed and released in one pump, on an arrow steps once, however
// soon it follows the last; holding an arrow goes on repeating from the hover step.
TEST_F(UiWindowTest, QuickClicksOnTheArrowsStepEachTime) {
  FillLines(40);
  const int32_t barX = WINDOW_RECT.right - 4;
  ScriptLeftClick(barX, WINDOW_RECT.bottom - 3);
  EXPECT_EQ(PollInput(true, true, 0), POLL_UI_VERTICAL_BAR);
  // One click moves the view by exactly one stepY, and no time is let pass before the next click,
  // which must count as well.
  EXPECT_EQ(window_.scrollY, window_.stepY);
  ScriptLeftClick(barX, WINDOW_RECT.bottom - 3);
  PollInput(true, true, 0);
  EXPECT_EQ(window_.scrollY, 2 * window_.stepY);
  ScriptLeftClick(barX, WINDOW_RECT.top + 3);
  PollInput(true, true, 0);
  EXPECT_EQ(window_.scrollY, window_.stepY);
  EXPECT_EQ(window_.dragY, -1) << "an arrow starts no drag";
}

TEST_F(UiWindowTest, BarsTooShortForATrackNeverDivideByZero) {
  SetUiWindowRect(&window_, Rect{200, 100, 500, 120});  // 20 pixels: the arrows fill the bar
  FillLines(40);
  ASSERT_EQ(window_.activeBars, UI_VERTICAL_BAR);
  // Presses at seven heights, 100 to 118, and drags each one 40 pixels down, beyond the window's
  // lower edge, so both arrows and the space between them are tried.
  for (int32_t y = 100; y < 120; y += 3) {
    ScriptLeftPress(497, y);
    PollInput(true, true, 0);
    ScriptMouseMove(497, y + 40);
    PumpWindowMessages();
    UiWindowHover(&window_);
    ScriptLeftRelease(497, y + 40);
    PumpWindowMessages();
    UiWindowHover(&window_);
  }
  DrawUiWindow(&window_, false);
  EXPECT_GE(window_.scrollY, 0);
  // The largest offset puts the end of the content at the window's lower edge.
  EXPECT_LE(window_.scrollY, window_.contentHeight - window_.height);
}

TEST_F(UiWindowTest, PerStatePartsAndColours) {
  SetUiItemText(&window_, 0, "Hit");
  SetUiItemPosition(&window_, 0, 10, 10);
  // One bit for each state: 1 << 2 is 4, so this part is drawn in state 2 and in no other.
  window_.items[0].parts[0].stateBits = 1 << 2;
  SetUiItemColour(&window_, 0, 2, 0x0000C0);
  SetUiItemTextColour(&window_, 0, 2, 0xFFFFFF);
  SetUiItemColour(&window_, 0, 7, 0x00FF00);  // no such state: ignored
  // The colour given for state 2 is stored in the part that has this state's bit, and the refused
  // state 7 has not overwritten it.
  EXPECT_EQ(window_.items[0].parts[0].boxColour, 0x0000C0u);
  TextCapture texts;
  DrawUiWindow(&window_, false);
  EXPECT_FALSE(texts.Contains("Hit")) << "a part of state 2 is hidden in state 0";
  window_.items[0].state = 2;
  DrawUiWindow(&window_, false);
  ASSERT_TRUE(texts.Contains("Hit"));
  EXPECT_EQ(texts.Texts().back().colour, 0xFFFFFFu);
  const Rect& box = window_.items[0].rect;
  int32_t boxPixels = 0;
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x)
      if (ReadRgb(gWorkSurface, WINDOW_RECT.left + x, WINDOW_RECT.top + y) == ShownRgb(0x0000C0)) ++boxPixels;
  // A third is enough, because the letters of the text cover part of the box.
  EXPECT_GT(boxPixels, (box.right - box.left) * (box.bottom - box.top) / 3) << "the item's box is filled";
}
