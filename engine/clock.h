#pragma once
#include <cstdint>

// The millisecond clock the game times itself by, and the wait that goes with it.
// Tests run both on a clock they set, so timed behaviour repeats exactly.
uint32_t GetClockTime();
void SleepMilliseconds(uint32_t milliseconds);
