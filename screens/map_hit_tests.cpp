/*
 * Translates a screen point through the map viewport into a map pixel and asks the icon index what
 * lies there.
 */
#include "screens/map_hit_tests.h"

#include "screens/screen_layout.h"
#include "world/map_icon_index.h"
#include "world/strategic_map.h"

void ScreenToMapPixel(int32_t screenX, int32_t screenY, int32_t& mapX, int32_t& mapY) {
  const LayoutViewport& view = gMapViewport;
  if (view.left < 0 || screenX < view.left || screenX >= view.right || screenY < view.top ||
      screenY >= view.bottom) {
    mapX = mapY = -1;
    return;
  }
  ViewPixelToMapPixel(gMapGrid, screenX - view.left, screenY - view.top, mapX, mapY);
}

int16_t HitTestMapLocations(int32_t side, int32_t screenX, int32_t screenY, int32_t& count) {
  int32_t mapX = -1;
  int32_t mapY = -1;
  ScreenToMapPixel(screenX, screenY, mapX, mapY);
  // Outside the view the point is (-1, -1) and the icon index is still asked, so count is left to
  // it.
  return HitTestMapIcons(side, mapX, mapY, count);
}

// Reads what the last location test stored, so ask before another point is tested.
int32_t GetClickedIconPart() { return gMapHitPart; }

int32_t HitTestFlights(int32_t side, int32_t screenX, int32_t screenY, int32_t& count) {
  int32_t mapX = -1;
  int32_t mapY = -1;
  ScreenToMapPixel(screenX, screenY, mapX, mapY);
  return HitTestFlightIcons(side, mapX, mapY, count);
}
