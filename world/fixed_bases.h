#pragma once
#include <cstdint>

// Bases of the whole-map campaign that the rules name by id: each side's home and fleet
// ports and the forward bases the opening moves and the computer's plans turn on.
constexpr int16_t JAPANESE_HOME_BASE = 342;
constexpr int16_t JAPANESE_FLEET_BASE = 344;
constexpr int16_t ALLIED_WESTERN_HOME_BASE = 473;
constexpr int16_t ALLIED_EASTERN_HOME_BASE = 852;
constexpr int16_t ALLIED_EASTERN_FORWARD_BASE = 839;
