#pragma once

#include <cstdint>

// The weather of the map's zones, as the daily weather step leaves it.
constexpr int32_t WEATHER_ZONE_COUNT = 9;

// Weather of each zone, 0 clear ... 4 thunderstorms.
extern uint8_t gWeatherState[WEATHER_ZONE_COUNT];

// The zone of a hex: a 3 x 3 grid of 50-hex squares, zones 0-2 along the top rows.
int16_t WeatherZoneOfHex(int16_t x, int16_t y);
