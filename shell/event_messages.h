#pragma once
#include <cstdint>

// Shows an event line for a location (formatted, recorded for the replay, centred on
// the map); level 0 or 9 for phase banners.
void ShowEventMessage(int16_t location, int32_t level, const char* format, ...);
