/*
 * Forwards the engine's clock reading and its wait to the platform layer.
 */
#include "engine/clock.h"

#include "platform/clock.h"

uint32_t GetClockTime() { return GetPlatformTime(); }

void SleepMilliseconds(uint32_t milliseconds) { PlatformSleep(milliseconds); }
