/*
 * Gives milliseconds since the program's start-up, or a settable counter while the test flag is
 * on. Reads and sleeps both check the flag at each call.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<bool> gTestClockOn{false};
std::atomic<uint32_t> gTestClockValue{0};
const auto gClockOrigin = std::chrono::steady_clock::now();
}  // namespace

uint32_t GetPlatformTime() {
  if (gTestClockOn.load()) return gTestClockValue.load();
  auto elapsed = std::chrono::steady_clock::now() - gClockOrigin;
  // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void PlatformSleep(uint32_t milliseconds) {
  if (gTestClockOn.load()) {
    gTestClockValue.fetch_add(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void UseTestClock(uint32_t startMilliseconds) {
  // Stored before the flag, so a thread that sees the flag turn on reads this start value.
  gTestClockValue.store(startMilliseconds);
  gTestClockOn.store(true);
}

void SetTestClock(uint32_t milliseconds) { gTestClockValue.store(milliseconds); }
void AdvanceTestClock(uint32_t milliseconds) { gTestClockValue.fetch_add(milliseconds); }
void UseRealClock() { gTestClockOn.store(false); }
bool IsTestClockOn() { return gTestClockOn.load(); }
