/*
 * Reports the seconds between traced steps; each line written resets the start time, so the next
 * one counts from there, while skipped steps leave it alone.
 */
#include "combat/event_time_trace.h"

#include <cstdio>

#include "engine/clock.h"
#include "world/report_files.h"

uint32_t gEventTraceStartTime;

namespace {
constexpr int32_t FIRST_TRACED_STEP = 30000;
}

void TraceEventTime(int32_t step) {
  if (step < FIRST_TRACED_STEP) return;
  uint32_t now = GetClockTime();
  char line[64];
  std::snprintf(line, sizeof(line), "event %d - time %.1f", step, (now - gEventTraceStartTime) / 1000.0);
  AddOperationsReportLine(line);
  gEventTraceStartTime = now;
}
