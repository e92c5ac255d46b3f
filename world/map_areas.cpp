#include "world/map_areas.h"

#include <iterator>

#include "engine/map_grid.h"
#include "world/map_bounds.h"
#include "world/map_view_state.h"

namespace {

// The map kind whose map is divided into the fixed boxes.
constexpr int16_t BOXED_MAP_KIND = 998;
constexpr int32_t NO_BOX = 9;
// Boxes 6-8 are unused: their bounds are all 0, and the inclusive test finds the
// pixel (0, 0) in box 6.
constexpr GridRect AREA_BOXES[] = {
    {1, 1, 500, 600},       {500, 1, 1100, 490},     {1100, 1, 1900, 450},
    {1, 600, 500, 1800},    {500, 490, 1100, 1800},  {1100, 450, 1900, 1800},
    {0, 0, 0, 0},           {0, 0, 0, 0},            {0, 0, 0, 0},
};

}  // namespace

int32_t FindAreaBoxOfHex(int32_t x, int32_t y) {
  if (gMapKind != BOXED_MAP_KIND) return 0;
  for (int32_t box = 0; box < static_cast<int32_t>(std::size(AREA_BOXES)); ++box) {
    const GridRect& r = AREA_BOXES[box];
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return box;
  }
  return NO_BOX;
}

bool IsHexInAreaBounds(int32_t x, int32_t y) {
  if (x < 1 || y < 1) return false;
  if (gMapBounds.right < 1) return true;
  return x >= gMapBounds.left && x < gMapBounds.right && y >= gMapBounds.top && y < gMapBounds.bottom;
}
