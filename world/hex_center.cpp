/*
 * Finds hex centres through the shared map grid, writing both coordinates to the caller's
 * references.
 */
#include "world/hex_center.h"

#include "engine/map_grid.h"
#include "world/strategic_map.h"
#include "world/world_constants.h"

void HexCenterToScreen(int16_t x, int16_t y, int32_t& pixelX, int32_t& pixelY) {
  CellToPixelUnzoomed(gMapGrid, x, y, HEX_CENTRE_DX, HEX_CENTRE_DY, pixelX, pixelY);
}
