#include "world/flood_fills.h"

#include <cstring>
#include <vector>

#include "engine/map_grid.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/strategic_map.h"

int16_t gHexRangeGrid[MAP_CELL_COUNT];
int8_t gHexArrivalDir[MAP_CELL_COUNT];

namespace {

constexpr int32_t NEVER_ENTER = 9999;

struct Pending {
  int32_t x;
  int32_t y;
  int32_t value;
};

bool IsSideOpen(int32_t hexsideClass) {
  return hexsideClass != HEXSIDE_NONE && hexsideClass != HEXSIDE_OFF_MAP;
}

// Extra cost of leaving a hex by its cover class.
int32_t CoverSurcharge(int32_t cover) {
  static constexpr int32_t COVER_SURCHARGE[6] = {0, 0, 3, 4, 1, 4};
  return (cover >= 0 && cover < 6) ? COVER_SURCHARGE[cover] : 0;
}

// The other side's zone-of-control mark in a hex; none for a side outside 0 and 1.
int16_t EnemyMark(int32_t cell, int32_t side) {
  if (side != 0 && side != 1) return 0;
  return gHexGridC[cell][1 - side];
}

// Cost of the step from (x, y) across its side d into (nx, ny), before the fill's
// extra; -1 when the side is closed.
int32_t StepCost(int32_t x, int32_t y, int32_t d, int32_t nx, int32_t ny, bool withCover) {
  const HexCell& from = gHexMap[x * MAP_SIZE + y];
  if (!IsSideOpen(from.hexside[d])) return -1;
  if (!TestHexsideFlag(x, y, d)) {
    switch (GetHexsideType(nx, ny)) {
      case 1: return 25;
      case 2: return 5;
      case 3: return 2;
      default: break;
    }
  }
  return 50 + (withCover ? CoverSurcharge(from.terrain) : 0);
}

template <typename Extra, typename Expands>
int32_t Flood(int32_t x, int32_t y, int32_t startValue, bool withCover, bool keepDirections,
              Extra extra, Expands expands) {
  std::memset(gHexRangeGrid, 0, sizeof(gHexRangeGrid));
  int32_t start = HexGridIndex(x, y);
  if (start < 0) return 0;
  gHexRangeGrid[start] = static_cast<int16_t>(startValue);
  std::vector<Pending> stack;
  stack.push_back({x, y, startValue});
  int32_t expanded = 0;
  while (!stack.empty()) {
    Pending here = stack.back();
    stack.pop_back();
    if (!expands(HexGridIndex(here.x, here.y))) continue;
    ++expanded;
    for (int32_t d = 0; d < 6; ++d) {
      int32_t nx = 0;
      int32_t ny = 0;
      if (!GetNeighbourCell(gMapGrid, here.x, here.y, d, nx, ny)) continue;
      int32_t cell = HexGridIndex(nx, ny);
      if (cell < 0) continue;
      int32_t cost = StepCost(here.x, here.y, d, nx, ny, withCover);
      if (cost < 0) continue;
      int32_t candidate = here.value - cost - extra(cell);
      if (candidate <= gHexRangeGrid[cell]) continue;
      gHexRangeGrid[cell] = static_cast<int16_t>(candidate);
      if (keepDirections) gHexArrivalDir[cell] = static_cast<int8_t>(d);
      stack.push_back({nx, ny, candidate});
    }
  }
  return expanded;
}

}  // namespace

int32_t FloodFillHexRange(int32_t x, int32_t y, int32_t startValue, int32_t side) {
  return Flood(
      x, y, startValue, false, false, [](int32_t) { return 0; },
      [side](int32_t cell) { return EnemyMark(cell, side) <= 0; });
}

void FloodFillMoveCosts(int32_t x, int32_t y, int32_t startValue, int32_t mode, int32_t side) {
  auto extra = [mode, side](int32_t cell) {
    int16_t mark = EnemyMark(cell, side);
    if (mode == 1) {
      if (mark > 0) return NEVER_ENTER;
      // The side's own ground: word 6 (side 0) or 7 (side 1) of the hex.
      int32_t own = side == 0 ? gHexMap[cell].sideSummary
                              : (side == 1 ? gHexMap[cell].terrain : 0);
      return own > 0 ? -1 : 0;
    }
    if (mode == 2) return mark > 1 ? 50 : (mark == 1 ? 10 : 0);
    return 0;
  };
  Flood(x, y, startValue, true, true, extra, [](int32_t) { return true; });
}
