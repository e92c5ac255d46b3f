#include "world/hex_center.h"

#include "engine/map_grid.h"
#include "world/strategic_map.h"

namespace {
constexpr int32_t HEX_CENTRE_DX = 21;
constexpr int32_t HEX_CENTRE_DY = 19;
}  // namespace

void HexCenterToScreen(int16_t x, int16_t y, int32_t& pixelX, int32_t& pixelY) {
  CellToPixelUnzoomed(gMapGrid, x, y, HEX_CENTRE_DX, HEX_CENTRE_DY, pixelX, pixelY);
}
