#pragma once

#include <cstdint>

// The control zone screen and the weather forecast screen of the orders map, and the
// zone hand-overs the first one orders.

// Zones 1-7 are side 0's, 8-14 side 1's: k = 1-7 of a side's zones run NE, E, SE, S,
// SW, W, NW.
constexpr int32_t ZONES_PER_SIDE = 7;
constexpr int32_t CONTROL_ZONE_COUNT = 2 * ZONES_PER_SIDE;

// Hands the player's control zones to the computer or takes them back; 1 when closed.
int32_t ControlZoneScreen();
// The weather of the nine map regions; 1 when closed.
int32_t WeatherForecastScreen();

// Puts everything of the side in the zone under computer control: its air groups,
// bases and ground units, and its task forces but submarines, automatic convoys and
// convoys of the convoy system.
void SetZoneComputerControl(int32_t zone, int16_t side);
// Gives all of it back to the player.
void SetZoneHumanControl(int32_t zone, int16_t side);

// True when at least one of the six hexsides of the hex is 0; false too for a hex
// off the map.
bool HexHasZeroSide(int32_t x, int32_t y);
// Text colour 4 with the screens' label colours.
void ResetTextStyle();

// The name of a weather value (0-4) as the forecast shows it; empty for another value.
const char* WeatherName(int32_t weather);
