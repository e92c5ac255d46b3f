#pragma once

#include <cstdint>

// The control zone screen and the weather forecast screen of the orders map.

// Hands the player's control zones to the computer or takes them back; 1 when closed.
int32_t ControlZoneScreen();
// The weather of the nine map regions; 1 when closed.
int32_t WeatherForecastScreen();
