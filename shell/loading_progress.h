#pragma once

#include <cstdint>

#include "engine/map_grid.h"

// The progress bar of the loading screens: a percentage 0-100 and the bar's rectangle in
// screen pixels, set by the loading screen shown last.
extern int32_t gLoadingProgress;
extern GridRect gProgressBarRect;
// The bar itself advances through AdvanceProgressBar (ScreenNotices).
