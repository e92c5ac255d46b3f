#pragma once
#include <cstdint>

#include "engine/map_grid.h"

// The progress bar of the loading screens: a percentage 0-100 and the bar's rectangle in
// screen pixels, set by the loading screen shown last.
extern int32_t gLoadingProgress;
extern GridRect gProgressBarRect;

// 0 resets the progress to 0. Otherwise the progress grows by the percent, at most to
// 100, and the filled share of the bar is drawn; the screen is presented when asked.
void AdvanceProgressBar(int32_t percent, bool present);
