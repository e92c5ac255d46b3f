#pragma once

#include <array>
#include <cstdint>

#include "world/ship.h"

// The ship detail panel's orders and the tests that decide which it offers; the draw
// routine and the click handler share them.

constexpr int32_t CAPTAIN_CODE = 1;
constexpr int32_t RETURN_CODE = 4;
constexpr int32_t SCUTTLE_CODE = 5;
constexpr int32_t PREV_IN_TF_CODE = 22;
constexpr int32_t NEXT_IN_TF_CODE = 23;
constexpr int32_t PREV_IN_PORT_CODE = 24;
constexpr int32_t NEXT_IN_PORT_CODE = 25;
constexpr int32_t CONVOY_CODE = 30;
constexpr int32_t FIRST_CONVERSION_CODE = 32;
constexpr int32_t LAST_CONVERSION_CODE = 37;
constexpr int32_t UPGRADE_CODE = 39;

// The captain may be changed only in a task force docked at a base and run by the player.
bool CanExchangeCaptain(const Ship& ship);
// Ship types that may join the automatic convoy pool (a PC only on side 0).
bool OffersAutomaticConvoy(int32_t shipType);
bool CanScuttle(const Ship& ship);

// The return-for-refit line: its texts (the enabled one takes the days) and whether the
// ship may go; no texts when the ship's navy has no such line.
struct ReturnOffer {
  const char* enabledText;
  const char* disabledText;
  bool enabled;
};
ReturnOffer FindReturnOffer(const Ship& ship);

// The conversions a large cargo ship may undergo at a conversion yard; code 0 where an
// offer is missing.
struct ConversionOffer {
  int32_t code;
  int32_t y;
  const char* text;
  int16_t newClass;
};
std::array<ConversionOffer, 6> FindConversionOffers(const Ship& ship);
int32_t ConversionDays(const Ship& ship);

// A table of ships the panel steps through, with its cursor.
struct ShipTable {
  int16_t* ids;
  int32_t* count;
  int32_t* cursor;
};
ShipTable TaskForceTable();
ShipTable PortTable();
