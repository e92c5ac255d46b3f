#pragma once

#include <cstdint>

// The air group detail panel (11) and its orders.
void DrawAirGroupDetailScreen(int32_t panel, int32_t redraw);
// The first ground unit of the side in hex (x, y) that an air transport can carry; 0
// when there is none.
int16_t FindTransportableUnitInHex(int16_t x, int16_t y, int32_t side);
