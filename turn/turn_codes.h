#pragma once

#include <cstdint>

// Codes and limits that several steps of the turn share.

// The scroll list that logs the day's resolution, and the colour of its lines.
constexpr int32_t RESOLUTION_LIST = 3;
constexpr uint32_t LOG_TEXT_COLOUR = 0xF0F0F0;

// The most aviation support a base asks for.
constexpr int32_t AVIATION_SUPPORT_CAP = 250;

// Losses and the end-of-day sides count aircraft types up to this one as side 0's;
// the pools split one type earlier (FIRST_ALLIED_AIRCRAFT_TYPE).
constexpr int32_t LAST_JAPANESE_AIRCRAFT_TYPE = 76;
