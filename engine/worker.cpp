#include "engine/worker.h"

#include <thread>

#include "engine/display.h"
#include "platform/clock.h"

std::atomic<bool> gWorkerRunning{false};
std::atomic<int32_t> gWorkerStop{0};
std::atomic<int32_t> gWorkerHoldCount{0};
std::atomic<int32_t> gWorkerPaused{0};

namespace {
std::thread gWorkerThread;
std::atomic<std::thread::id> gWorkerThreadId{};
std::atomic<void (*)()> gTickRoutine{nullptr};
// Every hold gets a number; the worker acknowledges the highest number it has seen
// while the count was above 0. A flag alone could still read 1 from an earlier hold.
std::atomic<uint64_t> gHoldRequest{0};
std::atomic<uint64_t> gHoldAcknowledged{0};

void WorkerThreadMain() {
  // Published here, before the first tick: a tick that holds the worker must already
  // be recognised as the worker, or it would wait for its own acknowledgement.
  gWorkerThreadId.store(std::this_thread::get_id());
  while (gWorkerRunning.load()) {
    const uint64_t request = gHoldRequest.load();
    const bool held = gWorkerHoldCount.load() > 0;
    const bool active = gAppActive.load() != 0;
    if (held) {
      gWorkerPaused.store(1);
      gHoldAcknowledged.store(request);
    } else {
      gWorkerPaused.store(0);
      if (active) {
        if (auto tick = gTickRoutine.load()) tick();
      }
    }
    if (gWorkerStop.load() != 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(held && active ? 0 : 1));
    if (held && active) std::this_thread::yield();
  }
  gWorkerRunning.store(false);
}

bool MayHold() { return gWorkerRunning.load() && !IsWorkerThread(); }

void WaitForAcknowledgement(uint64_t request) {
  while (gWorkerRunning.load() && gHoldAcknowledged.load() < request) std::this_thread::yield();
}
}  // namespace

void SetWorkerTickRoutine(void (*routine)()) { gTickRoutine.store(routine); }

bool IsWorkerThread() { return std::this_thread::get_id() == gWorkerThreadId.load(); }

bool StartWorkerThread() {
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
  gWorkerHoldCount.store(gWorkerHoldCount.load() + 1);
  const uint64_t request = gHoldRequest.fetch_add(1) + 1;
  WaitForAcknowledgement(request);
}

void ResumeWorker() {
  if (!MayHold()) return;
  int32_t count = gWorkerHoldCount.load() - 1;
  gWorkerHoldCount.store(count < 0 ? 0 : count);
}

void SetWorkerHold(int32_t count) {
  if (!MayHold()) return;
  gWorkerHoldCount.store(count);
  const uint64_t request = gHoldRequest.fetch_add(1) + 1;
  if (count > 0) WaitForAcknowledgement(request);
}

void SetWorkerHoldNoWait(int32_t count) {
  if (!MayHold()) return;
  gWorkerHoldCount.store(count);
}

void StopWorkerThread() {
  if (IsWorkerThread()) return;
  if (gWorkerRunning.load()) {
    gWorkerStop.store(1);
    while (gWorkerRunning.load()) std::this_thread::yield();
  }
  if (gWorkerThread.joinable()) gWorkerThread.join();
  gWorkerThreadId.store(std::thread::id{});
  gWorkerHoldCount.store(0);
  gWorkerPaused.store(0);
}
