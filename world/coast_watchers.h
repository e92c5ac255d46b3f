#pragma once

#include <cstdint>

// True when the location is enemy-held and lies where the viewing side's coast watchers
// report.
bool IsCoastWatcherArea(int16_t location);
// True when the base's hex lies on a shore where coast watchers report.
bool IsCoastWatcherBaseArea(int16_t base);
