#pragma once

#include <cstdint>

// True for the scenario that plays on the whole map (its map window reaches the last
// cell across or down), which uses fixed lists of bases.
bool IsFullMapScenario();
// True when the map cell lies inside the scenario's map window, edges included.
bool IsCellInMapWindow(int32_t x, int32_t y);
