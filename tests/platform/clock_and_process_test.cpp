/*
 * Checks the hooks that let tests run platform code without real time, a real exit or a real
 * message box.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "tests/support/platform_sinks.h"

TEST(PlatformClock, TestClockIsSetAdvancedAndSleepMovesIt) {
  ScopedTestClock clock(500);
  EXPECT_EQ(GetPlatformTime(), 500u);
  AdvanceTestClock(25);
  EXPECT_EQ(GetPlatformTime(), 525u);
  // Sleeping on the test clock moves it on at once: 525 + 100 = 625.
  PlatformSleep(100);
  EXPECT_EQ(GetPlatformTime(), 625u);
}

TEST(PlatformProcess, ExitHookTakesTheExitAndSeesTheLastBox) {
  // CatchFatal runs the function and returns the exit code with the last box's texts, or an empty
  // optional when no exit was asked for.
  auto stop = CatchFatal([] {
    ShowSystemMessageBox("ERROR", "disk on fire", MessageBoxButtons::Ok, MessageBoxIcon::Error);
    ExitPlatformProcess(1);
  });
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->exitCode, 1);
  EXPECT_EQ(stop->caption, "ERROR");
  EXPECT_EQ(stop->text, "disk on fire");
  EXPECT_FALSE(CatchFatal([] {}).has_value());
}

TEST(PlatformMessageBox, RecorderAnswersFromItsScript) {
  MessageBoxRecorder boxes;
  boxes.QueueAnswer(MessageBoxAnswer::No);
  EXPECT_EQ(ShowSystemMessageBox("Q", "Save?", MessageBoxButtons::YesNo), MessageBoxAnswer::No);
  // The one queued answer is used up, so this question gets Yes.
  EXPECT_EQ(ShowSystemMessageBox("Q", "Again?", MessageBoxButtons::YesNo), MessageBoxAnswer::Yes);
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[1].text, "Again?");
}
