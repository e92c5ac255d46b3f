#include "turn/weather.h"

uint8_t gWeatherState[WEATHER_ZONE_COUNT];

void UpdateWeather() {}
