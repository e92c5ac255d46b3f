#include "world/hex_grid_services.h"

#include <cstring>

#include "world/hex_grids.h"
#include "world/hex_map.h"

Minefield gMinefields[MAX_MINEFIELDS];
int16_t gMinefieldCount = 0;
int16_t gHexMineStrength[MAP_CELL_COUNT];

int32_t GetHexsideType(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0) return 0;
  return gHexMap[cell].roadFlags & ROAD_CLASS_MASK;
}

bool TestHexsideFlag(int32_t x, int32_t y, int32_t direction) {
  int32_t cell = HexGridIndex(x, y);
  if (cell < 0 || direction < 0 || direction > 5) return false;
  return (gHexMap[cell].roadFlags & HexsideCrossingFlag(direction)) != 0;
}

int16_t GetBaseAtHex(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  return cell < 0 ? 0 : gHexBaseId[cell];
}

void RebuildMinefieldGrid() {
  std::memset(gHexMineStrength, 0, sizeof(gHexMineStrength));
  for (int i = 1; i < MAX_MINEFIELDS; ++i) {
    const Minefield& field = gMinefields[i];
    if (field.x < 1 || field.y < 1 || field.strength < 1) continue;
    // A record holding a hex outside the map is not counted anywhere.
    int32_t cell = HexGridIndex(field.x, field.y);
    if (cell < 0) continue;
    gHexMineStrength[cell] = static_cast<int16_t>(gHexMineStrength[cell] + field.strength);
    gMinefieldCount = static_cast<int16_t>(i + 1);
  }
}
