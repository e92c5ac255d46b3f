#include <gtest/gtest.h>

#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/fatal_error.h"
#include "engine/input_poll.h"
#include "engine/worker.h"
#include "tests/support/headless_display.h"
#include "tests/support/input_messages.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"

namespace {
int gCloseCalls = 0;
void CountClose() { ++gCloseCalls; }
std::vector<int32_t> gActivations;
void RecordActivation(int32_t active) { gActivations.push_back(active); }

}  // namespace

TEST(DisplayWindow, PressIsRecordedAtTheLastMovePositionAndPositionsKeepTheirSign) {
  HeadlessDisplay display;
  ScriptMouseMove(-5, 40);
  ScriptMessage(MakeInputMessage(PlatformMessageType::LeftButtonDown, 300, 300));
  PumpWindowMessages();
  EXPECT_EQ(gPressX, -5);  // left of the picture stays negative
  EXPECT_EQ(gPressY, 40);
  EXPECT_EQ(gLeftClicked, 1);
  EXPECT_EQ(gLeftButtonDown, 1);
  EXPECT_EQ(gDragRect.left, -1);
  ScriptMouseMove(12, 13);
  ScriptMessage(MakeInputMessage(PlatformMessageType::RightButtonDown, 0, 0));
  ScriptMessage(MakeInputMessage(PlatformMessageType::LeftButtonUp));
  PumpWindowMessages();
  EXPECT_EQ(gPressX, 12);
  EXPECT_EQ(gRightClicked, 1);
  EXPECT_EQ(gLeftButtonDown, 0);
}

TEST(DisplayWindow, FunctionKeysAndCloseCommand) {
  HeadlessDisplay display;
  gCloseCalls = 0;
  ScriptMessage(MakeInputMessage(PlatformMessageType::Close));
  PumpWindowMessages();  // no close routine: nothing at all happens
  EXPECT_TRUE(gDisplayReady);
  EXPECT_EQ(gMainWindow, 1);

  gCloseCallback = CountClose;
  ScriptKey(VK_F12);
  PumpWindowMessages();
  EXPECT_EQ(gCloseCalls, 1);
  EXPECT_EQ(gInputCode, 0x7B00);
  EXPECT_EQ(gKeyHeld, 0);  // released again
  ScriptMessage(MakeInputMessage(PlatformMessageType::KeyDown, 0, 0, VK_F1 + 4));
  PumpWindowMessages();
  EXPECT_EQ(gInputCode, 0x7400);
  EXPECT_EQ(gKeyHeld, VK_F1 + 4);
  ScriptMessage(MakeInputMessage(PlatformMessageType::Close));
  PumpWindowMessages();
  EXPECT_EQ(gCloseCalls, 2);
}

TEST(DisplayWindow, CharactersAndTheMovieSkip) {
  HeadlessDisplay display;
  ScriptType("a");
  PumpWindowMessages();
  EXPECT_EQ(gInputCode, 'a');
  gMovieSkipArmed = true;
  ScriptType("b");
  PumpWindowMessages();
  EXPECT_EQ(gInputCode, 0);
  EXPECT_FALSE(gMovieSkipArmed);
  gLeftClicked = 0;
  gMovieSkipArmed = true;
  ScriptLeftClick(5, 5);
  PumpWindowMessages();
  EXPECT_EQ(gLeftClicked, 0);
}

// A window keeps taking clicks and drawing while another window has the focus; full
// screen pauses both until the focus comes back, and only it runs the activate routine.
TEST(DisplayWindow, FocusLossPausesOnlyFullScreen) {
  ScopedTestClock clock;  // the pressed button's flash runs on it
  for (const bool fullScreen : {false, true}) {
    SCOPED_TRACE(fullScreen ? "full screen" : "window");
    HeadlessDisplay display(640, 480, 16, 2000, fullScreen);
    ScreenDriver driver;
    gActivations.clear();
    SetActivateCallback(RecordActivation);
    CreateHotArea(7, 10, 10, 60, 60, 0, nullptr);

    ScriptMessage(MakeInputMessage(PlatformMessageType::Activate, 0, 0, 7));  // not an activation value
    QueueHeadlessWindowEvent(HeadlessWindowEvent::FocusLost);
    ScriptLeftClick(20, 20);
    EXPECT_EQ(PollInput(true, true, 0), fullScreen ? POLL_NOTHING : 7);
    Rect r{100, 100, 110, 110};
    FillRectangle(&r, 0xFFFFFF);
    EXPECT_EQ(ReadRgb(gWorkSurface, 105, 105), fullScreen ? 0u : ShownRgb(0xFFFFFF));

    QueueHeadlessWindowEvent(HeadlessWindowEvent::FocusGained);
    ScriptLeftClick(30, 30);
    EXPECT_EQ(PollInput(true, true, 0), 7);
    EXPECT_EQ(gActivations, fullScreen ? (std::vector<int32_t>{0, 1}) : std::vector<int32_t>{});
  }
}

// An uncovered window shows the last presented frame again from within the message
// pump, so even a loop that only takes messages (a turn at work) keeps it painted; the
// game neither presents nor hears of it.
TEST(DisplayWindow, AnUncoveredWindowShowsTheLastFrameAgainAtOnce) {
  HeadlessDisplay display(320, 200);
  Rect r{10, 10, 20, 20};
  FillRectangle(&r, 0x00FF00, true);
  FillRectangle(&r, 0xFF0000);  // drawn since, not presented
  const uint32_t presents = GetHeadlessPresentCount(), repaints = GetHeadlessRepaintCount();
  QueueHeadlessWindowEvent(HeadlessWindowEvent::Exposed);
  ScriptMouseMove(1, 2);
  PlatformMessage m;
  ASSERT_TRUE(PeekPlatformMessage(&m));
  EXPECT_EQ(m.type, PlatformMessageType::MouseMove);
  EXPECT_EQ(GetHeadlessRepaintCount(), repaints + 1);
  EXPECT_EQ(GetHeadlessPresentCount(), presents);
  EXPECT_EQ(ReadRgb(GetPresentedPlatformFrame(), 15, 15), ShownRgb(0x00FF00));
}

TEST(DisplayWindow, WindowedResizeMakesANewWorkSurfaceButNotForAZeroHeight) {
  HeadlessDisplay display(640, 480);
  Surface* before = gWorkSurface;
  ScriptResize(800, 0);
  PumpWindowMessages();
  EXPECT_EQ(gWorkSurface, before);
  EXPECT_EQ(gScreenWidth, 640);
  ScriptResize(800, 600);
  PumpWindowMessages();
  ASSERT_NE(gWorkSurface, nullptr);
  EXPECT_EQ(gWorkSurface->width, 800);
  EXPECT_EQ(gWorkSurface->height, 600);
  EXPECT_EQ(gScreenRect.right, 800);
  EXPECT_EQ(gClipRect.bottom, 600);
  PresentWorkSurface();
  ASSERT_NE(GetPresentedPlatformFrame(), nullptr);
  EXPECT_EQ(GetPresentedPlatformFrame()->width, 800);
}

TEST(DisplayWindow, PresentShowsTheWorkSurfaceAndTrackEventsArePassedOn) {
  HeadlessDisplay display(320, 200);
  Rect r{10, 10, 20, 20};
  FillRectangle(&r, 0x00FF00, true);
  ASSERT_NE(GetPresentedPlatformFrame(), nullptr);
  EXPECT_EQ(ReadRgb(GetPresentedPlatformFrame(), 15, 15), ShownRgb(0x00FF00));
  static int64_t seen = 0;
  gTrackEventHandler = [](int64_t lParam) { seen = lParam; };
  PlatformMessage m = MakeInputMessage(PlatformMessageType::Application);
  m.code = TRACK_EVENT_MESSAGE;
  m.lParam = (3 << 16) | 5;
  PostPlatformMessage(m);
  PumpWindowMessages();
  EXPECT_EQ(seen, (3 << 16) | 5);
  gTrackEventHandler = nullptr;
}

TEST(DisplayWindow, FatalErrorShowsItsBoxAndEndsWithExitCodeOne) {
  auto stop = CatchFatal([] {
    HeadlessDisplay display;
    FatalError("Unable to start timer thread");
  });
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->exitCode, 1);
  EXPECT_EQ(stop->caption, "ERROR");
  EXPECT_EQ(stop->text, "Unable to start timer thread");
  EXPECT_EQ(gMainWindow, 0);
  EXPECT_EQ(gWorkSurface, nullptr);
}

TEST(DisplayWindow, AWaitOnAnEmptyScriptFailsInsteadOfHanging) {
  HeadlessDisplay display;
  SetHeadlessIdleLimit(3);
  bool starved = false;
  SetHeadlessStarvationHandler([&] { starved = true; });
  for (int i = 0; i < 10 && !starved; ++i) PumpWindowMessages();
  EXPECT_TRUE(starved);
}

// A window shows its picture on the desktop and so takes the desktop's depth, whatever
// depth is asked for; only full screen sets a mode of the depth asked for. A desktop
// of a depth the engine cannot draw on stops the program.
TEST(DisplayWindow, AWindowTakesTheDesktopsDepthAndFullScreenTheOneAskedFor) {
  struct Case {
    int32_t mode, asked, desktop, expected;
  };
  for (const Case c : {Case{0, 16, 32, 32}, Case{0, 32, 16, 16}, Case{0, 8, 24, 24}, Case{1, 32, 16, 32},
                       Case{1, 16, 32, 16}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " asked " << c.asked << " desktop " << c.desktop);
    HeadlessDisplay display(64, 64);
    ShutdownEngine();
    SetHeadlessDesktopDepth(c.desktop);
    ASSERT_TRUE(InitDisplay(64, 64, c.mode, c.asked));
    EXPECT_EQ(gBitsPerPixel, c.expected);
    ASSERT_NE(gWorkSurface, nullptr);
    EXPECT_EQ(gWorkSurface->bitsPerPixel, c.expected);
  }
  auto stop = CatchFatal([] {
    HeadlessDisplay display(64, 64);
    ShutdownEngine();
    SetHeadlessDesktopDepth(8);
    InitDisplay(64, 64, 0, 16);
  });
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->text, "Error : Engine requires 16, 24 or 32 bits screen mode");
  SetHeadlessDesktopDepth(16);
}
