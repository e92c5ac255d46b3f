#pragma once

#include <cstdint>

// The air group detail panel (11) and its orders.
void DrawAirGroupDetailScreen(int32_t panel, int32_t redraw);
// The first ground unit of the side in hex (x, y) that an air transport can carry; 0
// when there is none.
int16_t FindTransportableUnitInHex(int16_t x, int16_t y, int32_t side);

// Echelon names of air groups by AirGroup.type (1 Sentai ... 9 Section).
constexpr int32_t AIR_UNIT_TYPE_NAME_COUNT = 10;
extern const char* const gAirUnitTypeNames[AIR_UNIT_TYPE_NAME_COUNT];
