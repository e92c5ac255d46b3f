#pragma once

#include <cstddef>
#include <cstdint>

#include "world/world_constants.h"

// Radio-intercept standing of one nationality.
struct SigintEntry {
  int16_t exposure;          // how readily its own traffic is intercepted
  int16_t dailyIntercepts;   // intercepts it makes each day as a listener
};
static_assert(sizeof(SigintEntry) == 4);
static_assert(offsetof(SigintEntry, dailyIntercepts) == 2);

// One entry per nationality code.
extern SigintEntry gSigintTable[NATIONALITY_COUNT];
