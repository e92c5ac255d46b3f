#pragma once

#include <cstdint>

// Codes shared by every table of the world model.

constexpr int16_t SIDE_JAPANESE = 0;
constexpr int16_t SIDE_ALLIED = 1;

// Who the computer plays (gComputerSide).
constexpr int16_t AI_PLAYS_JAPANESE = 0;
constexpr int16_t AI_PLAYS_ALLIED = 1;
constexpr int16_t AI_PLAYS_NONE = 2;
constexpr int16_t AI_PLAYS_BOTH = 3;

// Arrival countdown of a record that never enters play.
constexpr int32_t NO_ARRIVAL = 9999;
// Arrival countdown of a record that has left play.
constexpr int32_t LEFT_PLAY = 19999;

// The strategic map is MAP_SIZE x MAP_SIZE hexes; per-hex grids index x * MAP_SIZE + y.
constexpr int MAP_SIZE = 151;
constexpr int MAP_CELL_COUNT = MAP_SIZE * MAP_SIZE;
// A hex's centre lies this far (half a cell) from its map pixel; icons sit there.
constexpr int32_t HEX_CENTRE_DX = 21;
constexpr int32_t HEX_CENTRE_DY = 19;

// The location whose event messages head each phase of the day with its title.
constexpr int16_t BANNER_LOCATION = 342;

// An air group whose location is SHIP_ID_BASE + n is aboard ship n.
constexpr int16_t SHIP_ID_BASE = 9000;

// Nationality codes 0-3 belong to side 0, 4 and above to side 1.
constexpr int NATIONALITY_COUNT = 19;
constexpr uint8_t NATIONALITY_IJ_ARMY = 1;
constexpr uint8_t NATIONALITY_IJ_NAVY = 2;
constexpr uint8_t NATIONALITY_US_NAVY = 4;
constexpr uint8_t NATIONALITY_US_ARMY = 5;
constexpr uint8_t NATIONALITY_US_MARINES = 6;
constexpr uint8_t NATIONALITY_AUSTRALIAN = 7;
constexpr uint8_t NATIONALITY_BRITISH = 9;
constexpr uint8_t NATIONALITY_DUTCH = 11;
constexpr uint8_t NATIONALITY_CHINESE = 12;
constexpr uint8_t NATIONALITY_SOVIET = 13;
constexpr uint8_t NATIONALITY_INDIAN = 14;
