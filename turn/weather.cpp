/*
 * Moves each zone's weather one step per call, first pulling it toward its region's usual level
 * and then adding a random change, within 0 to 4.
 */
#include "turn/weather.h"

#include "world/dice.h"
#include "world/preferences.h"

namespace {

constexpr int32_t MAX_WEATHER = 4;
constexpr uint8_t FIXED_WEATHER = 1;
// Zones 0-2 (the northern row) drift toward cloud, the others toward clear skies.
constexpr int32_t FIRST_SOUTHERN_ZONE = 3;

}  // namespace

void UpdateWeather() {
  for (int32_t zone = 0; zone < WEATHER_ZONE_COUNT; ++zone) {
    if (gPreferences.advancedWeather == 0) {
      gWeatherState[zone] = FIXED_WEATHER;
      continue;
    }
    int32_t value = gWeatherState[zone];
    if (zone >= FIRST_SOUTHERN_ZONE) {
      // Only 3 and 4 are pulled down; at 2 or below the dice alone decide.
      if (value >= 3) --value;
    } else if (value <= 2) {
      ++value;
    }
    int32_t rise = RollRandom(3);
    int32_t fall = RollRandom(3);
    value += rise - fall;
    // Must come before the store, since a negative value would wrap in the unsigned byte.
    if (value < 0) value = 0;
    if (value > MAX_WEATHER) value = MAX_WEATHER;
    gWeatherState[zone] = static_cast<uint8_t>(value);
  }
}
