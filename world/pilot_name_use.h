#pragma once
#include <cstdint>

#include "world/world_constants.h"

// How often each surname (nationality x 100 + k) has been given out; saved.
extern int16_t gPilotNameUse[NATIONALITY_COUNT * 100];
