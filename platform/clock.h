#pragma once
#include <cstdint>

// The millisecond clock every timed behaviour reads. Real by default; a test can
// switch it to a settable clock so that waits and animations run on its time.
uint32_t GetPlatformTime();
void PlatformSleep(uint32_t milliseconds);

// Test control: while the test clock is on, GetPlatformTime returns the set value
// and PlatformSleep advances it instead of sleeping.
void UseTestClock(uint32_t startMilliseconds);
void SetTestClock(uint32_t milliseconds);
void AdvanceTestClock(uint32_t milliseconds);
void UseRealClock();
bool IsTestClockOn();
