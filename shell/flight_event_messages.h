#pragma once
#include <cstdint>

// An event line placed at the flight's map icon and centred on the flight, as
// ShowEventMessage does for a location.
void ShowFlightEventMessage(int32_t flight, int32_t level, const char* format, ...);
