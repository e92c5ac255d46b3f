#include <gtest/gtest.h>

#include "engine/display.h"
#include "engine/fatal_error.h"
#include "engine/worker.h"
#include "tests/support/headless_display.h"
#include "tests/support/input_messages.h"
#include "tests/support/platform_sinks.h"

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

TEST(DisplayWindow, ActivationRunsTheCallbackAndStopsDrawing) {
  HeadlessDisplay display;
  gActivations.clear();
  SetActivateCallback(RecordActivation);
  ScriptMessage(MakeInputMessage(PlatformMessageType::Activate, 0, 0, 7));  // not an activation value
  ScriptMessage(MakeInputMessage(PlatformMessageType::Activate, 0, 0, 0));
  PumpWindowMessages();
  EXPECT_EQ(gAppActive.load(), 0);
  EXPECT_EQ(gActivations, std::vector<int32_t>{0});
  Rect r{0, 0, 10, 10};
  FillRectangle(&r, 0xFFFFFF);  // inactive: nothing drawn
  EXPECT_EQ(ReadRgb(gWorkSurface, 1, 1), 0u);
  ScriptMessage(MakeInputMessage(PlatformMessageType::Activate, 0, 0, 2));
  PumpWindowMessages();
  EXPECT_EQ(gAppActive.load(), 1);
  EXPECT_EQ((gActivations), (std::vector<int32_t>{0, 1}));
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
