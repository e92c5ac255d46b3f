/*
 * Checks the weather of the nine map zones: which zone a hex belongs to, the fixed weather when
 * the option is off, and the daily change when it is on. That change first drifts a zone by its
 * position and then moves it by two dice, within 0 to 4.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/turn_fixture.h"
#include "turn/weather.h"
#include "world/dice.h"
#include "world/preferences.h"

namespace {

using WeatherTest = TurnTest;

TEST_F(WeatherTest, HexesFallIntoTheirZoneAndTheEdgesAreHeldInRange) {
  struct Case {
    int16_t x, y, zone;
  };
  // The zone is x / 50 + 3 * (y / 50), and just the result is held to 0 to 8. So 150,0 gives 3,
  // the first zone of the next row, and 150,150 gives 12, held to 8.
  const Case cases[] = {{0, 0, 0},    {49, 49, 0},   {50, 0, 1},   {120, 10, 2}, {150, 0, 3},
                        {10, 60, 3},  {60, 99, 4},   {10, 100, 6}, {140, 140, 8}, {150, 150, 8},
                        {-60, -60, 0}};
  for (const Case& c : cases) EXPECT_EQ(WeatherZoneOfHex(c.x, c.y), c.zone) << c.x << "," << c.y;
}

TEST_F(WeatherTest, WithWeatherOffEveryZoneIsPartlyCloudyAndNoDiceAreTaken) {
  gPreferences.advancedWeather = 0;
  for (int zone = 0; zone < WEATHER_ZONE_COUNT; ++zone) gWeatherState[zone] = static_cast<uint8_t>(zone % 5);
  uint64_t before = gRandom2.GetDrawCount();
  UpdateWeather();
  EXPECT_EQ(gRandom2.GetDrawCount(), before);
  for (int zone = 0; zone < WEATHER_ZONE_COUNT; ++zone) EXPECT_EQ(gWeatherState[zone], 1) << zone;
}

TEST_F(WeatherTest, NorthernZonesDriftCloudySouthernZonesClearThenTwoDiceMoveThem) {
  gPreferences.advancedWeather = 1;
  gRandom2.SeedRandom(77);
  const uint8_t start[WEATHER_ZONE_COUNT] = {2, 0, 4, 4, 0, 3, 2, 1, 4};
  // Values after the drift, before the dice.
  const int drifted[WEATHER_ZONE_COUNT] = {3, 1, 4, 3, 0, 2, 2, 1, 3};
  for (int zone = 0; zone < WEATHER_ZONE_COUNT; ++zone) gWeatherState[zone] = start[zone];

  // Copied before the update, the twin repeats the same draws. They must be taken in the same
  // order, rise before fall, zone by zone: two for nine zones, 18 in all.
  RandomGen twin = gRandom2;
  uint64_t before = gRandom2.GetDrawCount();
  UpdateWeather();
  EXPECT_EQ(gRandom2.GetDrawCount() - before, 18u);
  for (int zone = 0; zone < WEATHER_ZONE_COUNT; ++zone) {
    int rise = static_cast<int>(twin.GetRandomBelow(3));
    int fall = static_cast<int>(twin.GetRandomBelow(3));
    int expected = std::clamp(drifted[zone] + rise - fall, 0, 4);
    EXPECT_EQ(gWeatherState[zone], expected) << "zone " << zone;
  }
}

}  // namespace
