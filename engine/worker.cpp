#include "engine/worker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/display.h"

std::atomic<bool> gWorkerRunning{false};
std::atomic<int32_t> gWorkerStop{0};
std::atomic<int32_t> gWorkerHoldCount{0};
std::atomic<int32_t> gWorkerPaused{0};

namespace {
// The pause between two passes of the tick.
constexpr auto TICK_PAUSE = std::chrono::milliseconds(1);

std::thread gWorkerThread;
std::atomic<std::thread::id> gWorkerThreadId{};
std::atomic<void (*)()> gTickRoutine{nullptr};
std::atomic<bool (*)()> gIdleTest{nullptr};

// The handshake. The hold count and the stop flag change only under the lock, and the
// worker tests them under it before every tick, so a hold has only to wait while the
// worker is inside the tick: the worker wakes the holders as it leaves it, and a
// release or the stop request wakes the worker. Neither side polls.
std::mutex gHandshake;
std::condition_variable gWorkerWake;
std::condition_variable gHolderWake;
bool gInTick = false;
// The worker waits for the last release; only then does a release need to wake it.
bool gWaitingForRelease = false;
// Releases of the last hold so far. A worker with nothing to animate rests until the
// next one: whatever starts an animation does it under a hold.
uint64_t gReleases = 0;
bool gResting = false;

void WorkerThreadMain() {
  // Published here, before the first tick: a tick that holds the worker must already
  // be recognised as the worker, or it would wait for itself.
  gWorkerThreadId.store(std::this_thread::get_id());
  std::unique_lock<std::mutex> lock(gHandshake);
  while (gWorkerRunning.load()) {
    const bool held = gWorkerHoldCount.load() > 0;
    gWorkerPaused.store(held ? 1 : 0);
    auto tick = gTickRoutine.load();
    bool idle = false;
    const uint64_t releasesSeen = gReleases;
    if (!held && tick && gAppActive.load() != 0) {
      gInTick = true;
      lock.unlock();
      tick();
      // Asked inside the tick, where no holder changes what it looks at.
      const auto idleTest = gIdleTest.load();
      idle = idleTest && idleTest();
      lock.lock();
      gInTick = false;
      gHolderWake.notify_all();
    }
    if (gWorkerStop.load() != 0) break;
    if (held) {
      gWaitingForRelease = true;
      gWorkerWake.wait(lock, [] { return gWorkerHoldCount.load() == 0 || gWorkerStop.load() != 0; });
      gWaitingForRelease = false;
    } else if (idle) {
      // Passes with nothing to animate draw nothing: the worker sleeps through them
      // instead of waking a thousand times a second.
      gResting = true;
      gWorkerWake.wait(lock, [releasesSeen] {
        return gReleases != releasesSeen || gWorkerHoldCount.load() > 0 || gWorkerStop.load() != 0;
      });
      gResting = false;
    } else {
      gWorkerWake.wait_for(lock, TICK_PAUSE,
                           [] { return gWorkerHoldCount.load() > 0 || gWorkerStop.load() != 0; });
    }
  }
  gWorkerRunning.store(false);
  gHolderWake.notify_all();
}

bool MayHold() { return gWorkerRunning.load() && !IsWorkerThread(); }

// Sets the hold count with the lock taken; a count above 0 returns once the worker is
// outside the tick, from where it cannot enter it again before the count is 0.
void ChangeHoldCount(std::unique_lock<std::mutex>& lock, int32_t count, bool wait) {
  gWorkerHoldCount.store(count < 0 ? 0 : count);
  // A count of 0 is a release, even through SetWorkerHold: waiting for the worker to
  // acknowledge a hold that does not exist would never end.
  if (count <= 0) {
    ++gReleases;
    if (gWaitingForRelease || gResting) gWorkerWake.notify_one();
    return;
  }
  if (!wait) return;
  gHolderWake.wait(lock, [] { return !gInTick || !gWorkerRunning.load(); });
  gWorkerPaused.store(1);
}
}  // namespace

void SetWorkerTickRoutine(void (*routine)()) { gTickRoutine.store(routine); }
void SetWorkerIdleTest(bool (*test)()) { gIdleTest.store(test); }

bool IsWorkerThread() { return std::this_thread::get_id() == gWorkerThreadId.load(); }

bool StartWorkerThread() {
  // A second start would overwrite the handle of a running thread, which ends the
  // program; the worker already running is the one wanted.
  if (gWorkerRunning.load()) return true;
  gWorkerStop.store(0);
  gWorkerRunning.store(true);
  try {
    gWorkerThread = std::thread(WorkerThreadMain);
  } catch (...) {
    gWorkerRunning.store(false);
    return false;
  }
  gWorkerThreadId.store(gWorkerThread.get_id());
  return true;
}

void HoldWorker() {
  if (!MayHold()) return;
  std::unique_lock<std::mutex> lock(gHandshake);
  ChangeHoldCount(lock, gWorkerHoldCount.load() + 1, true);
}

void ResumeWorker() {
  if (!MayHold()) return;
  std::unique_lock<std::mutex> lock(gHandshake);
  ChangeHoldCount(lock, gWorkerHoldCount.load() - 1, false);
}

void SetWorkerHold(int32_t count) {
  if (!MayHold()) return;
  std::unique_lock<std::mutex> lock(gHandshake);
  ChangeHoldCount(lock, count, true);
}

void SetWorkerHoldNoWait(int32_t count) {
  if (!MayHold()) return;
  std::unique_lock<std::mutex> lock(gHandshake);
  ChangeHoldCount(lock, count, false);
}

void StopWorkerThread() {
  // The worker cannot wait for its own end.
  if (IsWorkerThread()) return;
  {
    std::unique_lock<std::mutex> lock(gHandshake);
    if (gWorkerRunning.load()) {
      gWorkerStop.store(1);
      gWorkerWake.notify_one();
      gHolderWake.wait(lock, [] { return !gWorkerRunning.load(); });
    }
  }
  if (gWorkerThread.joinable()) gWorkerThread.join();
  gWorkerThreadId.store(std::thread::id{});
  gWorkerHoldCount.store(0);
  gWorkerPaused.store(0);
}
