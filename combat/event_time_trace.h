#pragma once
#include <cstdint>

// Platform time at which the turn's resolution started, then that of the last traced
// event; the event-time trace of the operations report counts from it.
extern uint32_t gEventTraceStartTime;

// For a step id of 30000 or more, writes "event <id> - time <seconds>" to the
// operations report with the seconds since the previous traced event. The day and
// pulse drivers pass ids below that, so nothing is written in play.
void TraceEventTime(int32_t step);
