#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "engine/display.h"
#include "engine/worker.h"

namespace {
std::atomic<int> gTicks{0};
std::atomic<bool> gInsideTick{false};
void CountingTick() {
  gInsideTick.store(true);
  std::this_thread::sleep_for(std::chrono::microseconds(200));
  ++gTicks;
  gInsideTick.store(false);
}

struct WorkerRun {
  explicit WorkerRun(int32_t active) {
    gAppActive.store(active);
    gTicks.store(0);
    // Animation layers of earlier tests leave their idle test, under which the worker
    // rests after a tick until the next release.
    SetWorkerIdleTest(nullptr);
    SetWorkerTickRoutine(CountingTick);
    EXPECT_TRUE(StartWorkerThread());
  }
  ~WorkerRun() {
    StopWorkerThread();
    SetWorkerTickRoutine(nullptr);
    gAppActive.store(0);
  }
};
}  // namespace

TEST(DisplayWorker, HoldsBeforeTheStartReturnAtOnceAndChangeNothing) {
  HoldWorker();
  EXPECT_EQ(gWorkerHoldCount.load(), 0);
  ResumeWorker();
  EXPECT_EQ(gWorkerHoldCount.load(), 0);
}

TEST(DisplayWorker, AHoldKeepsTheTickOutUntilEveryHoldIsReleased) {
  WorkerRun run(1);
  for (int round = 0; round < 50; ++round) {
    HoldWorker();
    // Acknowledged: the worker is outside the tick and stays there.
    EXPECT_FALSE(gInsideTick.load());
    const int ticks = gTicks.load();
    HoldWorker();
    ResumeWorker();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    EXPECT_EQ(gTicks.load(), ticks);
    EXPECT_EQ(gWorkerHoldCount.load(), 1);
    ResumeWorker();
  }
  ResumeWorker();  // one too many: the count stays at 0
  EXPECT_EQ(gWorkerHoldCount.load(), 0);
  const int before = gTicks.load();
  while (gTicks.load() == before) std::this_thread::yield();
}

TEST(DisplayWorker, AHoldOnTheWorkerItselfDoesNothing) {
  static std::atomic<int32_t> countSeen{-1};
  gAppActive.store(1);
  SetWorkerTickRoutine([] {
    HoldWorker();
    countSeen.store(gWorkerHoldCount.load());
    ResumeWorker();
  });
  ASSERT_TRUE(StartWorkerThread());
  while (countSeen.load() < 0) std::this_thread::yield();
  EXPECT_EQ(countSeen.load(), 0);
  StopWorkerThread();
  SetWorkerTickRoutine(nullptr);
  gAppActive.store(0);
}

TEST(DisplayWorker, InactiveWorkerAcknowledgesHoldsAndStops) {
  WorkerRun run(0);
  HoldWorker();  // returns: the inactive worker still acknowledges
  EXPECT_EQ(gWorkerPaused.load(), 1);
  ResumeWorker();
  StopWorkerThread();
  EXPECT_FALSE(gWorkerRunning.load());
  EXPECT_EQ(gTicks.load(), 0);
}

// A hold that comes while the tick runs returns only once the tick is over: whether it
// opens a stretch of holds, or follows a hold set without waiting for the worker.
TEST(DisplayWorker, AHoldThatComesDuringTheTickReturnsOnlyAfterIt) {
  static std::atomic<bool> inside{false};
  gAppActive.store(1);
  SetWorkerIdleTest(nullptr);  // the worker must keep ticking between the holds
  SetWorkerTickRoutine([] {
    inside.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    inside.store(false);
  });
  ASSERT_TRUE(StartWorkerThread());
  for (const bool afterNoWait : {false, true, false, true}) {
    SCOPED_TRACE(afterNoWait ? "after a hold without waiting" : "opening a stretch");
    while (!inside.load()) std::this_thread::yield();
    if (afterNoWait) SetWorkerHoldNoWait(1);
    HoldWorker();
    EXPECT_FALSE(inside.load());
    HoldWorker();  // nested in an acknowledged stretch
    EXPECT_FALSE(inside.load());
    SetWorkerHoldNoWait(0);
  }
  StopWorkerThread();
  SetWorkerTickRoutine(nullptr);
  gAppActive.store(0);
}

TEST(DisplayWorker, AHeldWorkerStillStops) {
  for (const int32_t active : {1, 0}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    WorkerRun run(active);
    HoldWorker();
    HoldWorker();
    StopWorkerThread();
    EXPECT_FALSE(gWorkerRunning.load());
    EXPECT_EQ(gWorkerHoldCount.load(), 0);
  }
}

// A hold set to 0 is a release that returns at once, and starting the running worker
// again keeps it (and its holds) as it is.
TEST(DisplayWorker, AHoldOfZeroReleasesAndASecondStartKeepsTheWorker) {
  WorkerRun run(1);
  SetWorkerHold(1);
  EXPECT_EQ(gWorkerHoldCount.load(), 1);
  EXPECT_TRUE(StartWorkerThread());
  EXPECT_EQ(gWorkerHoldCount.load(), 1);
  SetWorkerHold(0);
  EXPECT_EQ(gWorkerHoldCount.load(), 0);
  const int before = gTicks.load();
  while (gTicks.load() == before) std::this_thread::yield();
}

namespace {
// Waits, up to two seconds, for the condition.
bool Eventually(const std::function<bool()>& condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::yield();
  }
  return true;
}
}  // namespace

// With nothing to animate the worker sleeps instead of ticking every millisecond, and a
// released hold (under which an animation is started) wakes it; with something running
// it keeps its rhythm.
TEST(DisplayWorker, AWorkerWithNothingToAnimateRestsUntilAHoldIsReleased) {
  static std::atomic<bool> idle{true};
  WorkerRun run(1);
  SetWorkerIdleTest([] { return idle.load(); });
  // Settled: no tick in a whole window of 50 ms (the rhythm would make about fifty).
  bool settled = false;
  int rested = 0;
  for (int tries = 0; tries < 20 && !settled; ++tries) {
    rested = gTicks.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    settled = gTicks.load() == rested;
  }
  EXPECT_TRUE(settled) << "the worker kept ticking with nothing to animate";
  HoldWorker();
  idle.store(false);
  ResumeWorker();
  EXPECT_TRUE(Eventually([rested] { return gTicks.load() >= rested + 20; })) << "the released worker did not tick on";
  SetWorkerIdleTest(nullptr);
  idle.store(true);
}
