#pragma once

#include <cstdint>

// The pixel of a hex's centre on the strategic map at 100 %, whatever the zoom and
// scroll: its cell's corner plus (21, 19).
void HexCenterToScreen(int16_t x, int16_t y, int32_t& pixelX, int32_t& pixelY);
