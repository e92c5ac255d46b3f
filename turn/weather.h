#pragma once
#include <cstdint>

constexpr int32_t WEATHER_ZONE_COUNT = 9;

// Weather of each zone, 0 clear ... 4 thunderstorms.
extern uint8_t gWeatherState[WEATHER_ZONE_COUNT];

// The zone of a hex: a 3 x 3 grid of 50-hex squares, zones 0-2 along the top rows.
int16_t WeatherZoneOfHex(int16_t x, int16_t y);

// The daily change of the weather: two dice per zone while the weather preference is
// on, else every zone stays partly cloudy.
void UpdateWeather();
