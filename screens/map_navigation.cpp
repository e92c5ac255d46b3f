#include "screens/map_navigation.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/input_poll.h"
#include "engine/map_grid.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/hover_hints.h"
#include "screens/map_art.h"
#include "screens/map_hit_tests.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "world/map_bounds.h"
#include "world/game_sides.h"
#include "world/map_view_state.h"
#include "world/player_notices.h"
#include "world/reserved_save_blocks.h"
#include "world/strategic_map.h"

namespace {

constexpr int32_t KEY_LEFT = 37;
constexpr int32_t KEY_UP = 38;
constexpr int32_t KEY_RIGHT = 39;
constexpr int32_t KEY_DOWN = 40;
// The combat panels: while one is open or parked the map does not scroll.
constexpr int32_t COMBAT_PANELS[] = {20, 23, 25};
constexpr int32_t FIRST_SCREEN_PANEL = 6;
constexpr int32_t LAST_SCREEN_PANEL = 27;

constexpr uint32_t REGION_POLL_MS = 2000;
uint32_t gLastRegionPoll;
bool gRegionPolled;

int32_t ViewportWidth() { return gMapViewport.right - gMapViewport.left; }
int32_t ViewportHeight() { return gMapViewport.bottom - gMapViewport.top; }

bool UsesGridScroll() { return gMapKind >= 2 && gMapKind < MAP_KIND_COUNT; }

// The view's start on one axis: inside [low, high - span], or centred on the bounds
// when they are narrower than the view. Sent to `low` only when below it and to
// high - span otherwise, a view wider than the bounds would jump between the two at
// every clamp.
int32_t ClampAxis(int32_t value, int32_t low, int32_t high, int32_t span) {
  if (high - low < span) return low - (span - (high - low)) / 2;
  return std::clamp(value, low, high - span);
}

// Kinds 0 and 1: the lower limit first, so the upper one wins.
int32_t ClampOldAxis(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

}  // namespace

int32_t GetZoomScale() { return ZOOM_SCALES[std::clamp(gMapZoomIndex, 0, ZOOM_STEPS - 1)]; }
int32_t GetHalfZoomScale() { return GetZoomScale() / 2; }
int32_t ScaleToZoom(int32_t a) { return ScaleByZoom(a, GetZoomScale()); }

int32_t ViewToMapUnits(int32_t a) {
  if (gMapKind == 0 && gMapZoomIndex > 0) return a / 4;
  if (gMapKind == 1) return a / 2;
  return a;
}

int32_t MapToViewUnits(int32_t a) {
  if (gMapKind == 0 && gMapZoomIndex > 0) return a * 4;
  if (gMapKind == 1) return a * 2;
  return a;
}

void MapPointToScreen(int32_t mapX, int32_t mapY, int32_t& screenX, int32_t& screenY) {
  screenX = gMapViewport.left + ScaleToZoom(mapX - ViewToMapUnits(gMapViewX));
  screenY = gMapViewport.top + ScaleToZoom(mapY - ViewToMapUnits(gMapViewY));
}

void ClampMapViewToMap() {
  if (UsesGridScroll()) {
    GridRect bounds{0, 0, GAME_MAP_WIDTH, GAME_MAP_HEIGHT};
    if (gMapKind != 2 && gMapBounds.right != 0) {
      bounds = gMapBounds;
      bounds.top = std::max(bounds.top, 0);
    }
    const int32_t zoom = gMapGrid.zoom > 0 ? gMapGrid.zoom : ZOOM_100_PERCENT;
    const int32_t vw = UnscaleByZoom(ViewportWidth(), zoom);
    const int32_t vh = UnscaleByZoom(ViewportHeight(), zoom);
    // The grid's scroll and the view origin stay one value, never left of the map.
    const int32_t x = std::max(ClampAxis(gMapGrid.scrollX, bounds.left, bounds.right, vw), 0);
    const int32_t y = std::max(ClampAxis(gMapGrid.scrollY, bounds.top, bounds.bottom, vh), 0);
    SetGridScroll(gMapGrid, x, y);
    gMapViewX = x;
    gMapViewY = y;
    return;
  }
  const int32_t factor = gMapZoomFactor > 0 ? gMapZoomFactor : ZOOM_100_PERCENT;
  const int32_t vw = UnscaleByZoom(ViewportWidth(), factor);
  const int32_t vh = UnscaleByZoom(ViewportHeight(), factor);
  if (gMapKind == 0) {
    // The four sheets lie 2 x 2, so the map is twice the first sheet of the layout (not
    // one of the frames the sheets are cut into).
    const TileSetList sheets = BaseMapTileLayout();
    const int32_t tileWidth = sheets.count > 0 ? sheets.areas[0].right - sheets.areas[0].left : 0;
    const int32_t tileHeight = sheets.count > 0 ? sheets.areas[0].bottom - sheets.areas[0].top : 0;
    gMapViewX = std::min(gMapViewX, 2 * tileWidth - vw - 1);
    gMapViewY = std::min(gMapViewY, 2 * tileHeight - vh - 1);
  } else if (gMapBounds.right != 0) {
    gMapViewX = ClampOldAxis(gMapViewX, 2 * gMapBounds.left, 2 * gMapBounds.right - vw - 1);
    gMapViewY = ClampOldAxis(gMapViewY, 2 * gMapBounds.top, 2 * gMapBounds.bottom - vh - 1);
  } else {
    gMapViewX = ClampOldAxis(gMapViewX, 0, gBlock36 - vw - 1);
    gMapViewY = ClampOldAxis(gMapViewY, 0, gBlock37 - vh - 1);
  }
  gMapViewX = std::max(gMapViewX, 0);
  gMapViewY = std::max(gMapViewY, 0);
}

bool ScrollMapBy(int32_t dx, int32_t dy) {
  const int32_t oldX = gMapViewX;
  const int32_t oldY = gMapViewY;
  if (UsesGridScroll()) {
    SetGridScroll(gMapGrid, gMapGrid.scrollX + dx, gMapGrid.scrollY + dy);
  } else {
    gMapViewX += static_cast<int16_t>(dx);
    gMapViewY += static_cast<int16_t>(dy);
  }
  ClampMapViewToMap();
  return gMapViewX != oldX || gMapViewY != oldY;
}

bool EdgeScrollMap() {
  // Parked under a full-screen screen (a negative state), a combat panel still holds
  // the map where the combat shows it. A panel not made yet has no state.
  for (int32_t panel : COMBAT_PANELS) {
    const int32_t index = FindPanelIndex(panel);
    if (index >= 0 && GetPanelStateAt(index) != 0) return false;
  }
  // A window behind another program stays active, yet a pointer resting at the screen's
  // edge there is not meant for the map.
  if (gAppActive.load() == 0 || !gWindowForeground) return false;
  int32_t dx = 0;
  int32_t dy = 0;
  if (gMouseX == 0) {
    dx = -1;
  } else if (gMouseX == gScreenWidth - 1) {
    dx = 1;
  } else if (gMouseY == gScreenHeight - 1) {
    dy = 1;
  } else if (gMouseY == 0) {
    dy = -1;
  }
  bool screenOpen = false;
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel) {
    screenOpen = screenOpen || GetPanelState(panel) > 0;
  }
  if (!screenOpen) {
    if (gKeyHeld == KEY_LEFT) dx = -1;
    if (gKeyHeld == KEY_RIGHT) dx = 1;
    if (gKeyHeld == KEY_UP) dy = -1;
    if (gKeyHeld == KEY_DOWN) dy = 1;
  }
  if (dx == 0 && dy == 0) return false;
  const int32_t factor = gMapZoomFactor > 0 ? gMapZoomFactor : ZOOM_100_PERCENT;
  const int32_t step = MAP_SCROLL_STEP * ZOOM_100_PERCENT / factor;
  if (!ScrollMapBy(dx * step, dy * step)) return false;
  HideAllTextWindows();
  return true;
}

void CentreMapOn(int16_t side, bool present, int32_t mapX, int32_t mapY, int32_t extraWidth) {
  UpdateMapZoomArt();
  const int32_t w = UnscaleByZoom(ViewportWidth() + extraWidth, GetZoomScale());
  const int32_t h = UnscaleByZoom(ViewportHeight(), GetZoomScale());
  gMapViewX = MapToViewUnits(mapX - w / 2);
  gMapViewY = MapToViewUnits(mapY - h / 2);
  if (UsesGridScroll()) SetGridScroll(gMapGrid, gMapViewX, gMapViewY);
  ClampMapViewToMap();
  HideAllTextWindows();
  // A caller that redraws the screen itself afterwards asks for no present: the moved
  // map is shown once, with what it draws over it.
  ::RedrawMapView(side, present, 0);
}

bool HandleMapPoint(const MapPointArea& area, int32_t x, int32_t y, bool act) {
  const int32_t left = area.x;
  const int32_t top = area.y;
  const int32_t width = area.size.right - area.size.left;
  const int32_t height = area.size.bottom - area.size.top;
  if (x < left || x > left + width - 1 || y < top || y > top + height - 1) return false;
  if (gLayoutMode == 3 && gMapInsetSwitch != 1) return false;
  if (act && area.horizontalScale > 0 && area.verticalScale > 0) {
    FlushInput();
    // The window's event hook is the background sound loop, started again here.
    if (gWindowEventHook) gWindowEventHook();
    CentreMapOn(gViewingSide, false, (x - left) * ZOOM_100_PERCENT / area.horizontalScale,
                (y - top) * ZOOM_100_PERCENT / area.verticalScale, 0);
  }
  return true;
}

bool HandleMapPoint(int32_t x, int32_t y, bool act) { return HandleMapPoint(gStrategicInset.area, x, y, act); }

int32_t HoverMainMap(int32_t, int32_t x, int32_t y, int32_t) {
  constexpr int32_t AIR_COMBAT_SUMMARY_PANEL = 24;
  if (gLayoutMode == 3) return 1;
  if (!HandleMapPoint(gStrategicInset.area, x, y, true)) return 1;
  // The summary's own screen stands over the map; it shows the moved view when it closes.
  if (GetPanelState(AIR_COMBAT_SUMMARY_PANEL) > 0) return 1;
  ::RedrawMapView(gViewingSide, true, 0);
  FlushInput();
  return 0;
}

namespace {

constexpr int32_t ZOOM_IN_BUTTON = 1;
constexpr int32_t ZOOM_OUT_BUTTON = 2;

// Steps the zoom index by `step` and re-centres on the map point that stood in the
// middle of the view; false at the last step.
bool StepMapZoom(int32_t step, int32_t present) {
  HideAllTextWindows();
  const int32_t next = gMapZoomIndex + step;
  if (next < 0 || next >= ZOOM_STEPS) return false;
  int32_t mapX = -1;
  int32_t mapY = -1;
  ScreenToMapPixel((gMapViewport.left + gMapViewport.right) / 2, (gMapViewport.top + gMapViewport.bottom) / 2, mapX,
                   mapY);
  gMapZoomIndex = next;
  CentreMapOn(gViewingSide, present != 0, mapX, mapY, 0);
  return true;
}

}  // namespace

void LeaveStrategicMapMode() {
  constexpr int32_t FULL_SCREEN_MAP_LIST = 2;
  CloseScrollList(FULL_SCREEN_MAP_LIST);
  gLayoutMode = 0;
  // The full-screen map shows its inset again only when the player asks for it.
  gMapInsetSwitch = 0;
  // The view ends where the map layout's viewport ends, no longer at the screen's foot.
  gMapViewport = gLayoutViewports[0];
  ToggleStrategicInsetSize();
  InvalidateMapPicture();
}

void ZoomMapIn(int32_t present) {
  if (!StepMapZoom(1, present)) return;
  AddHint(ZOOM_IN_BUTTON, "Zoom in the map currently at %d. (Z)%4199@", gMapZoomIndex);
  AddHint(ZOOM_OUT_BUTTON, "Unzoom in the map currently at %d. (X)%4200@", gMapZoomIndex);
}

void ZoomMapOut(int32_t present) {
  if (!StepMapZoom(-1, present)) return;
  AddHint(ZOOM_IN_BUTTON, "Zoom in the map currently at %d.%4201@", gMapZoomIndex);
  AddHint(ZOOM_OUT_BUTTON, "Unzoom in the map currently at %d.%4202@", gMapZoomIndex);
}

bool PollViewRegion() {
  const uint32_t now = GetClockTime();
  if (gRegionPolled && now - gLastRegionPoll < REGION_POLL_MS) return false;
  gRegionPolled = true;
  gLastRegionPoll = now;
  // Only a map kind of coordinate boxes has regions; every map kind the game knows is one
  // region, index 0, wherever the view stands.
  constexpr int16_t region = 0;
  const bool changed = region != gBlock41;
  gBlock41 = region;
  return changed;
}

int32_t GetHeadingBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return NormaliseAngle(GetPointAngle(x1, y1, x2, y2) + 90);
}
