#pragma once
#include <cstdint>

// Platform time at which the turn's resolution started; the event-time trace of the
// operations report counts from it.
extern uint32_t gEventTraceStartTime;
