#pragma once

#include <cstdint>

#include "world/weather_state.h"

// The daily change of the weather: two dice per zone while the weather preference is
// on, else every zone stays partly cloudy.
void UpdateWeather();
