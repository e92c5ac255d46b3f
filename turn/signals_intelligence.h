#pragma once

#include <cstddef>
#include <cstdint>

#include "world/sigint_table.h"
#include "world/world_constants.h"

// The daily radio intercepts: each listening nationality picks enemy locations at
// random, raises their peak detection level and writes to its side's report.
void RunSigintReports();

// One intercept of a base, of a headquarters or ground unit, and of a task force,
// reported to the listener nationality's side.
void ReportBaseIntercept(int16_t base, int16_t listener);
void ReportUnitIntercept(int16_t location, int16_t listener);
void ReportTaskForceIntercept(int16_t taskForce, int16_t listener);

// Summed strength of the locations 1-6999 of the base's side in the base's hex.
int32_t BaseTroopCount(int16_t base);
