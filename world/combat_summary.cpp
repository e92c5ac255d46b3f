#include "world/combat_summary.h"

#include "world/hex_grids.h"
#include "world/hex_map.h"

bool TestHexRecordFlag(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  return cell >= 0 && gHexMap[cell].sideSummary != 0;
}
