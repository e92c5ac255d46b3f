#pragma once
#include <cstdint>

constexpr int32_t WEATHER_ZONE_COUNT = 9;

// Weather of each zone, 0 clear ... 4 thunderstorms.
extern uint8_t gWeatherState[WEATHER_ZONE_COUNT];

// The daily change of the weather.
void UpdateWeather();
