#pragma once

#include <cstdint>

// The orders phase of a side a person plays is ScreenNotices::RunOrdersPhase.

// The mouse routine of panel 1, the main map.
int32_t HoverMainMap(int32_t panel, int32_t x, int32_t y, int32_t arg);
