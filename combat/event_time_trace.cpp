#include "combat/event_time_trace.h"

uint32_t gEventTraceStartTime;
