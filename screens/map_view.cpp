#include "screens/map_view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/button.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/map_grid.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "screens/map_art.h"
#include "screens/map_inset.h"
#include "screens/map_navigation.h"
#include "screens/map_units.h"
#include "screens/screen_layout.h"
#include "world/campaign_state.h"
#include "world/command_range.h"
#include "world/game_sides.h"
#include "world/hex_data.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_center.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/map_bounds.h"
#include "world/map_view_state.h"
#include "world/options.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/strategic_map.h"
#include "world/weather_state.h"

int32_t gHexCodeOverlay;
int32_t gZocOverlay;
int32_t gMapOverlay;

namespace {

constexpr int32_t NO_PICTURE = -1;
constexpr int32_t FULL_DAYLIGHT = 100;
constexpr int32_t HEXSIDE_DISPLAY_VALUE = 0xf00000;
constexpr int32_t HIGHLIGHT_COLOUR = 0xf0f0f0;
constexpr int32_t PATH_COLOUR = 0x00f0f0;
constexpr int32_t SIGHT_IMAGE_SET_ID = 288000;
constexpr int32_t SIGHT_PLAIN_ID = 289000;
constexpr int32_t SIGHT_ZOOM = 2666;

// The picture of the background, icons and clouds, and the view it shows.
struct MapPictureCache {
  ImageEntry picture{};
  int32_t viewX = NO_PICTURE;
  int32_t viewY = 0;
  int32_t zoomIndex = 0;
  LayoutViewport viewport{};
  int32_t overlays = 0;  // OverlayState() of the picture
};
MapPictureCache gMapPicture;
int32_t gMapPictureDraws;
// The daylight of the last tinted background; -1 before any.
int32_t gLastTintLight = -1;

struct MapLine {
  int32_t x1, y1, x2, y2;
  uint32_t colour;
};
struct MapSquare {
  int32_t x, y;
  uint32_t colour;
  int32_t size;
};
MapLine gMapLines[MAP_OVERLAY_ENTRIES];
int32_t gMapLineCount;
MapSquare gMapSquares[MAP_OVERLAY_ENTRIES];
int32_t gMapSquareCount;

bool IsFree(const MapLine& line) { return line.x1 < 1; }
bool IsFree(const MapSquare& square) { return square.x < 1; }

// The first free entry takes the overlay; the high-water count rises to cover it.
template <typename Entry>
bool AddOverlay(Entry (&list)[MAP_OVERLAY_ENTRIES], int32_t& count, const Entry& entry) {
  for (int32_t at = 0; at < MAP_OVERLAY_ENTRIES; ++at) {
    if (!IsFree(list[at])) continue;
    list[at] = entry;
    count = std::max(count, at + 1);
    return true;
  }
  return false;
}

struct TaskForcePath {
  int32_t taskForce = 0;
  int32_t startX = 0, startY = 0;
  int32_t goalX = 0, goalY = 0;
  int32_t length = 0;
  RoutePoint points[MAX_ROUTE_POINTS];
};
TaskForcePath gTaskForcePath;

struct TargetSight {
  int32_t image = 0;  // image id; 0 none
  int32_t x = 0;
  int32_t y = 0;
};
TargetSight gTargetSight;

Rect ViewportRect() { return Rect{gMapViewport.left, gMapViewport.top, gMapViewport.right, gMapViewport.bottom}; }

bool ViewportHasMap() {
  return gMapViewport.left >= 0 && gMapViewport.left < gMapViewport.right && gMapViewport.top < gMapViewport.bottom;
}

bool IsStandardLayout() { return gMapViewport.bottom == gLayoutViewports[0].bottom; }

bool SameViewport(const LayoutViewport& a, const LayoutViewport& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Hexsides drawn in the colour of their class when the hexside display is on.
void DrawHexBordersCallback(const GridSprite& sprite) {
  if (gMapGrid.userValue == 0) return;
  if (sprite.column < 0 || sprite.column >= MAP_SIZE || sprite.row < 0 || sprite.row >= MAP_SIZE) return;
  static constexpr int32_t CLASS_COLOURS[4] = {0xe00000, 0x00a000, 0xf0f0f0, 0x0000c0};
  const HexCell& cell = gHexMap[sprite.column * MAP_SIZE + sprite.row];
  int32_t colours[6];
  for (int32_t side = 0; side < 6; ++side) {
    const int32_t kind = cell.hexside[side];
    colours[side] = kind >= 0 && kind < 4 ? CLASS_COLOURS[kind] : 0;
  }
  const Rect clip = ViewportRect();
  DrawGridCell(gMapGrid, sprite.column, sprite.row, colours, &clip, nullptr, gMapViewport.left, gMapViewport.top);
}

// The overlay switches that change the picture: the codes and letters only show in
// the orders phase, the road lines always.
int32_t OverlayState() {
  const int32_t texts = gInterfacePhase == 1 ? gMapOverlay * 4 + (gZocOverlay != 0 ? 2 : 0) : 0;
  return texts + (gHexCodeOverlay != 0 ? 1 : 0);
}

bool ShowsCellTexts() {
  return gInterfacePhase == 1 && ((gMapOverlay >= 1 && gMapOverlay <= 3) || gZocOverlay != 0);
}

const char* TerrainCode(const HexCell& cell) {
  static constexpr const char* BASE_CODES[5] = {"W", "O", "C", "L", "P"};
  static constexpr const char* COVER_CODES[7] = {"a", "c", "w", "m", "d", "s", "u"};
  static char code[3];
  const int32_t base = cell.sideSummary + 1;
  code[0] = 0;
  if (base >= 0 && base < 5) std::strcat(code, BASE_CODES[base]);
  if (cell.terrain >= 0 && cell.terrain < 7) std::strcat(code, COVER_CODES[cell.terrain]);
  return code;
}

const char* WeatherCode(int32_t x, int32_t y) {
  static constexpr const char* WEATHER_CODES[5] = {"C", "P", "O", "R", "T"};
  const int32_t weather = gWeatherState[WeatherZoneOfHex(static_cast<int16_t>(x), static_cast<int16_t>(y))];
  if (IsBaseInColdZone(x, y, 0)) {
    if (weather == 3) return "S";
    if (weather == 4) return "B";
  }
  return weather >= 0 && weather < 5 ? WEATHER_CODES[weather] : "";
}

// The road from the hex's centre to each neighbour with a road whose crossing keeps its
// road rate, three pixels wide between two black edges, in the colour of the hex's road.
void DrawRoadLines(const GridSprite& sprite, int32_t centreX, int32_t centreY, const Rect& clip) {
  static constexpr uint32_t ROAD_COLOURS[4] = {0, 0x0000f0, 0x000090, 0x000030};
  const int32_t road = GetHexsideType(sprite.column, sprite.row);
  if (road <= 0) return;
  for (int32_t direction = 0; direction < 6; ++direction) {
    int32_t nx = 0, ny = 0;
    if (!GetNeighbourCell(gMapGrid, sprite.column, sprite.row, direction, nx, ny)) continue;
    if (GetHexsideType(nx, ny) <= 0 || TestHexsideFlag(sprite.column, sprite.row, direction)) continue;
    int32_t px = 0, py = 0;
    CellToPixel(gMapGrid, nx, ny, gMapGrid.zoomedCellWidth / 2, gMapGrid.zoomedCellHeight / 2, px, py);
    const int32_t toX = px + gMapViewport.left;
    const int32_t toY = py + gMapViewport.top;
    // Widened across the line: up and down for a flat line, sideways for a steep one.
    const bool flat = std::abs(toX - centreX) >= std::abs(toY - centreY);
    for (int32_t across = -2; across <= 2; ++across) {
      const uint32_t colour = across == -2 || across == 2 ? 0 : ROAD_COLOURS[road & 3];
      const int32_t dx = flat ? 0 : across;
      const int32_t dy = flat ? across : 0;
      DrawLine(centreX + dx, centreY + dy, toX + dx, toY + dy, colour, &clip);
    }
  }
}

// The developer overlays of one visible cell: terrain, region or weather codes or the
// zone-of-control letters, then the road lines.
void DrawHexOverlayCallback(const GridSprite& sprite) {
  if (sprite.column < 0 || sprite.column >= MAP_SIZE || sprite.row < 0 || sprite.row >= MAP_SIZE) return;
  const Rect clip = ViewportRect();
  const int32_t centreX = sprite.pixelX + gMapGrid.zoomedCellWidth / 2;
  const int32_t centreY = sprite.pixelY + gMapGrid.zoomedCellHeight / 2;
  if (ShowsCellTexts()) {
    static constexpr const char* REGION_NAMES[8] = {"", "NE", "E", "SE", "S", "SW", "W", "NW"};
    const int32_t index = sprite.column * MAP_SIZE + sprite.row;
    const int32_t x = centreX - 3;
    const int32_t y = centreY + 5;
    BitmapFont* const font = gCurrentFont;
    gCurrentFont = &gFont1;
    SelectTextColor(4);
    if (gMapOverlay == 1) {
      DrawTextAt(x, y, TerrainCode(gHexMap[index]), nullptr, &clip);
    } else if (gMapOverlay == 2) {
      DrawTextAt(x, y, REGION_NAMES[HexOverlayRegion(sprite.column, sprite.row)], nullptr, &clip);
    } else if (gMapOverlay == 3) {
      DrawTextAt(x, y, WeatherCode(sprite.column, sprite.row), nullptr, &clip);
    } else {
      if (gHexGridC[index][SIDE_JAPANESE] > 0) DrawTextAt(x + 2, y, "J", nullptr, &clip);
      if (gHexGridC[index][SIDE_ALLIED] > 0) DrawTextAt(x - 7, y, "A", nullptr, &clip);
    }
    gCurrentFont = font;
  }
  if (gHexCodeOverlay != 0) DrawRoadLines(sprite, centreX, centreY, clip);
}

void DrawHighlightedCell(const Rect& clip) {
  if (gCursorHexX < 0 || gCursorHexY < 0) return;
  static constexpr int32_t HIGHLIGHT[6] = {HIGHLIGHT_COLOUR, HIGHLIGHT_COLOUR, HIGHLIGHT_COLOUR,
                                           HIGHLIGHT_COLOUR, HIGHLIGHT_COLOUR, HIGHLIGHT_COLOUR};
  DrawGridCell(gMapGrid, gCursorHexX, gCursorHexY, HIGHLIGHT, &clip, nullptr, gMapViewport.left, gMapViewport.top);
}

void DrawGridLayers(const Rect& clip) {
  // The codes go on every visible cell; the roads only on the cells flagged for them.
  gMapGrid.allCells = ShowsCellTexts() ? 1 : 0;
  SetGridCallbacks(gMapGrid, gMapGrid.userValue, DrawHexBordersCallback, DrawHexOverlayCallback);
  DrawMapGrid(gMapGrid, gMapViewport.left, gMapViewport.top, &clip, nullptr, false);
}

// The tiles of the game's map under the viewport's four corners, each drawn once and
// loaded on first use; they follow the grid's zoom so that hexes and art agree.
void DrawMapTiles(const Rect& clip) {
  const int32_t zoom = gMapGrid.zoom > 0 ? gMapGrid.zoom : ZOOM_100_PERCENT;
  const int32_t width = gMapViewport.right - gMapViewport.left - 1;
  const int32_t height = gMapViewport.bottom - gMapViewport.top - 1;
  const int32_t corners[4][2] = {{0, 0}, {width, 0}, {0, height}, {width, height}};
  bool drawn[MAP_TILE_COUNT] = {};
  for (const auto& corner : corners) {
    const int32_t mapX = UnscaleByZoom(corner[0] + gMapGrid.zoomedScrollX, zoom);
    const int32_t mapY = UnscaleByZoom(corner[1] + gMapGrid.zoomedScrollY, zoom);
    if (mapX < 0 || mapY < 0) continue;
    const int32_t column = mapX / MAP_TILE_SIZE;
    const int32_t row = mapY / MAP_TILE_SIZE;
    if (column >= MAP_TILE_COLUMNS) continue;
    const int32_t tile = column + MAP_TILE_COLUMNS * row;
    if (tile >= MAP_TILE_COUNT || drawn[tile]) continue;
    drawn[tile] = true;
    // A store made anew (a new display) no longer holds the tile at its old index.
    const int32_t held = gMapTileImage[tile];
    if (held <= 0 || held >= gImageCapacity || gImage[held].id != FIRST_MAP_TILE_ID + tile) {
      gMapTileImage[tile] = 0;
      if (LoadMapTile(tile) <= 0) continue;
      RenderStrategicInset(gStrategicInset);
    }
    const int32_t x = ScaleByZoom(column * MAP_TILE_SIZE, zoom) + gMapViewport.left - gMapGrid.zoomedScrollX;
    const int32_t y = ScaleByZoom(row * MAP_TILE_SIZE, zoom) + gMapViewport.top - gMapGrid.zoomedScrollY;
    DrawImage(&gImage[gMapTileImage[tile]], x, y, &clip, 0, zoom);
  }
}

// The older map kinds: kind 0's sheets cut into frames and kind 1's numbered tiles,
// collected into the view's sprite list and drawn at the kind's zoom factor.
void DrawOlderKindTiles(const Rect& clip) {
  UpdateMapZoomArt();
  gMapZoom = gMapZoomFactor;
  // Kind 0's sheets lie in view units; the numbered tiles lie in map pixels.
  gViewX = gMapKind == 0 ? gMapViewX : ViewToMapUnits(gMapViewX);
  gViewY = gMapKind == 0 ? gMapViewY : ViewToMapUnits(gMapViewY);
  if (gMapKind == 0) {
    DrawViewTiles(BaseMapTileLayout(), gMapZoomFactor, clip);
  } else {
    const TiledArea tiles = NumberedMapTileArea();
    DrawViewImages(1, &tiles, gMapZoomFactor, clip);
  }
  DrawSpriteList(&gViewSprites, &clip, gMapZoomFactor);
}

void TintForDaylight() {
  const int32_t light = gCampaignState.pulseMark;
  // Remembered by every background, tinted or not, so that a picture drawn in full
  // daylight is kept too: remembered only when tinted, every hover and button redraw
  // of the day would draw the whole map again and wait out the scroll delay, which is
  // what the picture is kept to avoid.
  gLastTintLight = light;
  if (gPreferences.mapTextLayer == 0 || light >= FULL_DAYLIGHT) return;
  Rect area = ViewportRect();
  TintRect(&area, (light + (FULL_DAYLIGHT - light) / 2) * 128 / FULL_DAYLIGHT);
}

// Polls input once, then until the time has passed, giving the processor away between
// polls (the poll itself sleeps only once every 50 ms).
void WaitPumpingInput(int32_t milliseconds) {
  const uint32_t start = GetClockTime();
  PollInput(false, true, 1);
  while (GetClockTime() - start < static_cast<uint32_t>(milliseconds)) {
    SleepMilliseconds(1);
    PollInput(false, true, 1);
  }
}

void DrawCachedLayers(int16_t side) {
  DrawMapBackground(false);
  DrawMapUnits(side);
  DrawMapClouds(side);
  ++gMapPictureDraws;
}

Rect PictureRect() {
  return Rect{0, 0, gMapViewport.right - gMapViewport.left, gMapViewport.bottom - gMapViewport.top};
}

// True when the picture is there (made at the viewport's size when missing).
bool MakePicture() {
  const Rect size = PictureRect();
  ImageEntry& picture = gMapPicture.picture;
  if (picture.surface != nullptr && picture.width == size.right && picture.height == size.bottom) return true;
  ReleaseImageSurface(&picture);
  gMapPicture.viewX = NO_PICTURE;
  return CreateBlankImage(&picture, size.right, size.bottom);
}

bool IsPictureValid() {
  return gMapPicture.viewX != NO_PICTURE && gMapPicture.zoomIndex == gMapZoomIndex &&
         SameViewport(gMapPicture.viewport, gMapViewport) && gCampaignState.pulseMark == gLastTintLight &&
         gMapPicture.viewX == gMapViewX && gMapPicture.viewY == gMapViewY && gMapPicture.overlays == OverlayState();
}

void DrawTargetSightAtPlace() {
  if (gTargetSight.image == 0) return;
  const int32_t index = FindImage(gTargetSight.image);
  if (index < 0) return;
  int32_t px = 0;
  int32_t py = 0;
  CellToPixel(gMapGrid, gTargetSight.x, gTargetSight.y, gMapGrid.zoomedCellWidth / 2, gMapGrid.zoomedCellHeight / 2,
              px, py);
  const Rect clip = ViewportRect();
  DrawImage(&gImage[index], px + gMapViewport.left, py + gMapViewport.top, &clip, 0, SIGHT_ZOOM);
}

void DrawInsetFrame(int16_t marked) {
  StrategicInset& inset = gStrategicInset;
  if (inset.map.surface == nullptr || inset.composite.surface == nullptr) return;
  BlitSurface(inset.map.surface, inset.composite.surface, nullptr, nullptr);
  const MapPointArea& area = inset.area;
  auto scaleX = [&](int32_t x) { return x * area.horizontalScale / ZOOM_100_PERCENT; };
  auto scaleY = [&](int32_t y) { return y * area.verticalScale / ZOOM_100_PERCENT; };
  if (gMapBounds.right > 0) {
    DrawRectOutline(Rect{scaleX(gMapBounds.left), scaleY(gMapBounds.top), scaleX(gMapBounds.right),
                         scaleY(gMapBounds.bottom)},
                    0xe0, nullptr, inset.composite.surface);
  }
  const int32_t halfWidth = UnscaleByZoom((gMapViewport.right - gMapViewport.left) / 2, GetZoomScale());
  const int32_t halfHeight = UnscaleByZoom((gMapViewport.bottom - gMapViewport.top) / 2, GetZoomScale());
  const int32_t viewX = ViewToMapUnits(gMapViewX);
  const int32_t viewY = ViewToMapUnits(gMapViewY);
  DrawRectOutline(Rect{scaleX(viewX), scaleY(viewY), scaleX(viewX + 2 * halfWidth), scaleY(viewY + 2 * halfHeight)},
                  0x00e0e0, nullptr, inset.composite.surface);
  if (marked > 0 && marked < MAX_LOCATIONS) {
    // At the place's map icon; a place whose icon is not laid out, at its hex's centre.
    int32_t px = gMapIcons[marked].slotX, py = gMapIcons[marked].slotY;
    if (px <= 0) HexCenterToScreen(gLocations[marked].x, gLocations[marked].y, px, py);
    const int32_t x = scaleX(px), y = scaleY(py);
    DrawLine(x - 3, y, x + 3, y, 0xf0f0f0, nullptr, inset.composite.surface);
    DrawLine(x, y - 3, x, y + 3, 0xf0f0f0, nullptr, inset.composite.surface);
  }
  if (gLayoutMode == 3 && gMapInsetSwitch == 0) return;
  DrawImage(&inset.composite, area.x, area.y);
}

}  // namespace

void DrawMapInset(int16_t markedLocation) { DrawInsetFrame(markedLocation); }

int32_t HexOverlayRegion(int32_t x, int32_t y) {
  if (x >= 72 && y <= 37) return 1;
  if (x >= 62 && y > 37 && y < 90) return 2;
  if (x > 85 && y > 37 && y <= 107) return 2;
  if (x >= 62 && x <= 85 && y >= 90) return 3;
  if ((x > 85 && y > 107) || (x > 50 && y > 80) || (x < 50 && y >= 90)) return 3;
  if (x < 37 && y <= 50) return 5;
  if (x >= 37 && x < 56 && y < 42) return 6;
  if (x < 56 || x >= 72 || y > 37) return 4;
  return 7;
}

int32_t GetMapPictureDrawCount() { return gMapPictureDraws; }

void InvalidateMapPicture() { gMapPicture.viewX = NO_PICTURE; }

bool IsMapPictureOfView() {
  return IsStandardLayout() && gMapPicture.picture.surface != nullptr && gMapPicture.viewX != NO_PICTURE &&
         gMapPicture.zoomIndex == gMapZoomIndex && gMapPicture.viewX == gMapViewX && gMapPicture.viewY == gMapViewY;
}

void PutBackMapPicture() {
  if (!IsMapPictureOfView() || gWorkSurface == nullptr) return;
  Rect picture = PictureRect();
  const Rect viewport = ViewportRect();
  BlitSurface(gMapPicture.picture.surface, gWorkSurface, &picture, &viewport);
}

void ReleaseMapViewPicture() {
  ReleaseImageSurface(&gMapPicture.picture);
  gMapPicture.viewX = NO_PICTURE;
}

void DrawMapBackground(bool present) {
  const Rect clip = ViewportRect();
  switch (gMapKind) {
    case 2:
      ClampMapViewToMap();
      DrawGridLayers(clip);
      TintForDaylight();
      DrawHighlightedCell(clip);
      break;
    case 3:
      if (gMapArtImage > 0 && gMapArtImage < gImageCapacity) {
        DrawImage(&gImage[gMapArtImage], gMapViewport.left - gMapGrid.zoomedScrollX,
                  gMapViewport.top - gMapGrid.zoomedScrollY, &clip, 0, 2 * ZOOM_100_PERCENT);
      }
      DrawGridLayers(clip);
      TintForDaylight();
      DrawHighlightedCell(clip);
      break;
    case 4:
      DrawMapTiles(clip);
      DrawGridLayers(clip);
      DrawHighlightedCell(clip);
      TintForDaylight();
      break;
    default:
      DrawOlderKindTiles(clip);
      TintForDaylight();
      break;
  }
  SetGridCallbacks(gMapGrid, gMapGrid.userValue, DrawHexBordersCallback, DrawHexOverlayCallback);
  if (present) PresentWorkSurface();
  if (gPreferences.mapScrollDelay > 0) WaitPumpingInput(gPreferences.mapScrollDelay);
}

void RedrawMapView(int16_t side, bool present, int32_t animationFlight) {
  if (gWorkSurface == nullptr) return;
  DrawLine(gScreenWidth - 1, 0, gScreenWidth - 1, gScreenHeight, 0);
  // The cell routine draws hexside colours only while the grid's user value is set;
  // it must be in place for the grid drawn below.
  gMapGrid.userValue = gHexsideDisplay != 0 ? HEXSIDE_DISPLAY_VALUE : 0;
  SetGridCallbacks(gMapGrid, gMapGrid.userValue, DrawHexBordersCallback, DrawHexOverlayCallback);
  if (!ViewportHasMap()) return;
  const Rect viewport = ViewportRect();
  if (IsStandardLayout()) {
    if (!MakePicture()) return;
    Rect picture = PictureRect();
    if (IsPictureValid()) {
      BlitSurface(gMapPicture.picture.surface, gWorkSurface, &picture, &viewport);
    } else {
      DrawCachedLayers(side);
      BlitSurface(gWorkSurface, gMapPicture.picture.surface, &viewport, &picture);
    }
    gMapPicture.viewX = gMapViewX;
    gMapPicture.viewY = gMapViewY;
    gMapPicture.zoomIndex = gMapZoomIndex;
    gMapPicture.viewport = gMapViewport;
    gMapPicture.overlays = OverlayState();
  } else {
    ReleaseImageSurface(&gMapPicture.picture);
    DrawCachedLayers(side);
    gMapPicture.viewX = NO_PICTURE;
  }
  DrawMapFlights(side, animationFlight);
  DrawMapLines();
  DrawMapSquares();
  DrawTaskForcePath();
  DrawTargetSightAtPlace();
  if (gInsetEnabled != 0) DrawInsetFrame(0);
  RedrawButtonsInRect(&gScreenRect);
  RedrawPanels(0, false);
  if (present) PresentWorkSurface();
}

bool AddMapLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  return AddOverlay(gMapLines, gMapLineCount, MapLine{x1, y1, x2, y2, colour});
}

void ClearMapLineList() {
  for (MapLine& line : gMapLines) line.x1 = 0;
}

void DrawMapLines() {
  const Rect clip = ViewportRect();
  for (int32_t at = 0; at < gMapLineCount; ++at) {
    const MapLine& line = gMapLines[at];
    if (IsFree(line)) continue;
    int32_t x1, y1, x2, y2;
    MapPointToScreen(line.x1, line.y1, x1, y1);
    MapPointToScreen(line.x2, line.y2, x2, y2);
    DrawLine(x1, y1, x2, y2, line.colour, &clip);
  }
}

bool AddMapSquare(int32_t x, int32_t y, uint32_t colour, int32_t size) {
  return AddOverlay(gMapSquares, gMapSquareCount, MapSquare{x, y, colour, size});
}

void ClearMapSquareList() {
  for (MapSquare& square : gMapSquares) square.x = 0;
}

void DrawMapSquares() {
  const Rect clip = ViewportRect();
  for (int32_t at = 0; at < gMapSquareCount; ++at) {
    const MapSquare& square = gMapSquares[at];
    if (IsFree(square)) continue;
    int32_t x, y;
    MapPointToScreen(square.x, square.y, x, y);
    DrawCentredSquare(x, y, square.size, square.colour, &clip);
  }
}

void ComputeTaskForcePath(int32_t taskForce) {
  if (gInterfacePhase != 1) return;
  if (taskForce <= 0 || taskForce >= MAX_LOCATIONS) {
    gTaskForcePath.taskForce = 0;
    gTaskForcePath.length = 0;
    return;
  }
  const Location& row = gLocations[taskForce];
  TaskForcePath& held = gTaskForcePath;
  if (held.taskForce == taskForce && held.startX == row.x && held.startY == row.y && held.goalX == row.startX &&
      held.goalY == row.startY) {
    return;
  }
  if (row.side != gViewingSide) return;
  // The search's coast rule follows the task force drawn, not the panel's selection.
  const int16_t routed = gRouteTaskForce;
  gRouteTaskForce = static_cast<int16_t>(taskForce);
  const int32_t length = FindHexRoute(row.x, row.y, row.startX, row.startY, 0, 0, 0);
  gRouteTaskForce = routed;
  if (length < 1) {
    held.taskForce = 0;
    held.length = 0;
    return;
  }
  held.taskForce = taskForce;
  held.startX = row.x;
  held.startY = row.y;
  held.goalX = row.startX;
  held.goalY = row.startY;
  held.length = std::min(length, MAX_ROUTE_POINTS);
  std::copy(gHexRoute, gHexRoute + held.length, held.points);
}

int32_t GetTaskForcePathLength() { return gTaskForcePath.taskForce > 0 ? gTaskForcePath.length : 0; }

void DrawTaskForcePath() {
  const int16_t taskForce = gSelectedTaskForce;
  if (taskForce < FIRST_TF_ID || taskForce >= MAX_LOCATIONS || gInterfacePhase != 1) return;
  const Location& row = gLocations[taskForce];
  if (row.startX < 1 || row.startY < 1) return;
  // The search settings go back as they were: the rules' next search is not the
  // drawing's business.
  const uint8_t avoidAirPower = gRouteAvoidAirPower;
  const int16_t routeSide = gRouteSide;
  gRouteAvoidAirPower = 1;
  gRouteSide = row.side;
  ComputeTaskForcePath(taskForce);
  gRouteAvoidAirPower = avoidAirPower;
  gRouteSide = routeSide;
  // The path held may be another task force's (the search skips the other side's), and
  // must not be drawn as this one's.
  if (gTaskForcePath.taskForce != taskForce) return;
  static constexpr int32_t PATH[6] = {PATH_COLOUR, PATH_COLOUR, PATH_COLOUR, PATH_COLOUR, PATH_COLOUR, PATH_COLOUR};
  const Rect clip = ViewportRect();
  for (int32_t at = 0; at < gTaskForcePath.length; ++at) {
    const RoutePoint& point = gTaskForcePath.points[at];
    DrawGridCell(gMapGrid, point.x, point.y, PATH, &clip, nullptr, gMapViewport.left, gMapViewport.top);
  }
}

void DrawMapWithTaskForcePath() {
  DrawMapBackground(false);
  DrawMapUnits(gViewingSide);
  DrawMapClouds(gViewingSide);
  DrawTaskForcePath();
}

void PlaceTargetSight(int32_t n, int32_t imageSet, int32_t x, int32_t y) {
  if (n < -998) {
    gTargetSight = TargetSight{};
    return;
  }
  if (n >= 0) {
    if (x < 0) {
      int32_t cellX = 0, cellY = 0, offsetX = 0, offsetY = 0;
      if (!PixelToCell(gMapGrid, -x, -y, cellX, cellY, offsetX, offsetY)) return;
      x = cellX;
      y = cellY;
    }
    gTargetSight = TargetSight{(imageSet != 0 ? SIGHT_IMAGE_SET_ID : SIGHT_PLAIN_ID) + n, x, y};
  }
  DrawTargetSightAtPlace();
}
