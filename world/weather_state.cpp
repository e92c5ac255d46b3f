/*
 * Stores one weather byte per zone and turns a hex into a zone index held within 0-8.
 */
#include "world/weather_state.h"

uint8_t gWeatherState[WEATHER_ZONE_COUNT];

namespace {

constexpr int32_t ZONE_SPAN = 50;

}  // namespace

int16_t WeatherZoneOfHex(int16_t x, int16_t y) {
  // Hex (60, 120) gives 1 + 3 × 2 = 7.
  int32_t zone = x / ZONE_SPAN + 3 * (y / ZONE_SPAN);
  if (zone < 0) zone = 0;
  if (zone > WEATHER_ZONE_COUNT - 1) zone = WEATHER_ZONE_COUNT - 1;
  return static_cast<int16_t>(zone);
}
