#pragma once
#include <cstddef>
#include <cstdint>

#include "world/world_constants.h"

// Radio-intercept standing of one nationality.
struct SigintEntry {
  int16_t exposure;
  int16_t dailyIntercepts;
};
static_assert(sizeof(SigintEntry) == 4);
static_assert(offsetof(SigintEntry, dailyIntercepts) == 2);

// One entry per nationality code.
extern SigintEntry gSigintTable[NATIONALITY_COUNT];

// The daily radio intercepts of both sides.
void RunSigintReports();
