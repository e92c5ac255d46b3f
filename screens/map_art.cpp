/*
 * Loads the background art of the map kinds, lays it out and draws the strategic inset.
 * UpdateMapZoomArt drives a zoom change: it loads what is absent, builds the layout, sets the zoom
 * factor and then records the index. Building a layout looks images up and may render the inset,
 * so the art has to be in the image store before it. The inset is placed first, then given
 * surfaces, then rendered; until it has a map surface, rendering does nothing. Loaded art is
 * recognised by image id, while the indexes kept here point into the store.
 */
#include "screens/map_art.h"

#include <algorithm>
#include <cstdio>

#include "engine/display.h"
#include "engine/fatal_error.h"
#include "engine/geometry.h"
#include "engine/map_grid.h"
#include "engine/sprite.h"
#include "screens/screen_layout.h"
#include "world/hex_data.h"
#include "world/hex_map.h"
#include "world/map_view_state.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/strategic_map.h"

int32_t gMapZoomIndex;
int32_t gMapZoomFactor = ZOOM_100_PERCENT;
int32_t gLastArtZoomIndex = -1;
int32_t gMapTileImage[MAP_TILE_COUNT];
StrategicInset gStrategicInset;
uint8_t gInsetEnabled;
int32_t gMapInsetSwitch;

namespace {

constexpr int32_t NO_ART = -1;
constexpr int32_t BASE_SHEETS_SMALL_ID = 20000;
constexpr int32_t BASE_SHEETS_LARGE_ID = 30000;
constexpr int32_t NUMBERED_TILE_ID = MAP_ART_IMAGE_ID;
constexpr int32_t NUMBERED_TILES = 1024;
constexpr int32_t NUMBERED_TILE_SIDE = 32;
constexpr int32_t SUBSTITUTE_TILE = 6;

// 4000 stands for 100 %, so kind 1 at index 2 shows the map at 8000, or 200 %. Kind 0 has 4000
// twice because its art changes after index 0: the small sheets are shown at full size there, and
// index 1 starts the large sheets at half size.
constexpr int32_t ZOOM_FACTORS[MAP_KIND_COUNT][ZOOM_STEPS] = {
    {4000, 2000, 4000, 8000, 16000},
    {2000, 4000, 8000, 16000, 32000},
    {4000, 8000, 16000, 32000, 64000},
    {4000, 8000, 16000, 32000, 64000},
    {4000, 8000, 16000, 32000, 64000},
};
// The image whose presence means that a kind's art for a zoom index is loaded. Kinds
// 3 and 4 have none: their art step always runs.
constexpr int32_t KIND_ART_IDS[MAP_KIND_COUNT][ZOOM_STEPS] = {
    {BASE_SHEETS_SMALL_ID, BASE_SHEETS_LARGE_ID, BASE_SHEETS_LARGE_ID, BASE_SHEETS_LARGE_ID, NO_ART},
    {NUMBERED_TILE_ID, NUMBERED_TILE_ID, NUMBERED_TILE_ID, NUMBERED_TILE_ID, NO_ART},
    {NUMBERED_TILE_ID, NUMBERED_TILE_ID, NUMBERED_TILE_ID, NUMBERED_TILE_ID, NO_ART},
    {NO_ART, NO_ART, NO_ART, NO_ART, NO_ART},
    {NO_ART, NO_ART, NO_ART, NO_ART, NO_ART},
};

// Kind 0: its four sheets, each cut into frames that the view draws as tiles.
TileSetArea gMapTileSet[4];
// BuildMapTileLayout clears this before anything else, so BaseMapTileLayout reports no sheets for
// a kind other than 0 even though gMapTileSet still holds the last ones.
int32_t gMapTileSetCount;
// Kind 1: the image-store index of every numbered tile, and the tiles' size once
// they are loaded (0 before).
int32_t gNumberedTiles[NUMBERED_TILES];
int32_t gNumberedTileWidth;
int32_t gNumberedTileHeight;

// The inset's corner in the 800 x 600 and the 1024 x 768 layouts.
struct InsetAnchor {
  int32_t x;
  int32_t y;
};
InsetAnchor InsetAnchorOfLayout() { return gScreenWidth == 1024 ? InsetAnchor{941, 662} : InsetAnchor{717, 494}; }

bool IsKnownKind(int32_t kind) { return kind >= 0 && kind < MAP_KIND_COUNT; }

// A false result also covers values outside the table and NO_ART entries. The caller then runs the
// loader again, so a loader has to cope with art that is already in the store; index 4 of kinds 0
// and 1 relies on the early returns in LoadSheets and LoadNumberedMapTiles.
bool IsKindArtLoaded(int32_t kind, int32_t zoomIndex) {
  if (!IsKnownKind(kind) || zoomIndex < 0 || zoomIndex >= ZOOM_STEPS) return false;
  const int32_t id = KIND_ART_IDS[kind][zoomIndex];
  return id != NO_ART && FindImage(id) >= 0;
}

// The tile layouts place every tile by its top-left corner.
void PlaceByCorner(int32_t index) {
  if (index >= 0) gImage[index].hotX = gImage[index].hotY = 0;
}

// Sheet i takes the ids from firstId + 1000 * i, one per frame, so a sheet must stay within 1000
// frames or run into the next one's ids. With firstId 30000 the third sheet is file number 03 and
// starts at 32000. A sheet that yields no frame stops the program.
void LoadSheets(const char* pattern, int32_t firstId, int32_t frameWidth, int32_t frameHeight) {
  if (FindImage(firstId) >= 0) return;
  for (int32_t i = 0; i < 4; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, pattern, i + 1);
    const int32_t frames =
        LoadScaledImages(file, firstId + 1000 * i, frameWidth, frameHeight, static_cast<int32_t>(MAGENTA));
    if (frames < 1) FatalError(("Error failed to load " + std::string(file)).c_str());
    for (int32_t frame = 0; frame < frames; ++frame) PlaceByCorner(FindImage(firstId + 1000 * i + frame));
  }
}

// Both sizes are loaded whatever the zoom index, so a later zoom step within kind 0 needs a new
// layout but no file.
void LoadBaseMapTiles() {
  LoadSheets("bmapa%2.2d.bmp", BASE_SHEETS_SMALL_ID, 75, 101);
  LoadSheets("bmapb%2.2d.bmp", BASE_SHEETS_LARGE_ID, 100, 202);
}

// Missing files are tolerated as long as tile 6 loads, because it then fills in for them. With
// every entry valid, the drawing can use gNumberedTiles without a test per tile.
void LoadNumberedMapTiles() {
  if (FindImage(NUMBERED_TILE_ID) >= 0) return;
  for (int32_t n = 0; n < NUMBERED_TILES; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "4qix%4.4d.bmp", n);
    gNumberedTiles[n] = LoadImageFile(file, NUMBERED_TILE_ID + n, static_cast<int32_t>(MAGENTA));
    PlaceByCorner(gNumberedTiles[n]);
    if (n % 20 == 0) AdvanceProgressBar(1, true);
  }
  if (gNumberedTiles[SUBSTITUTE_TILE] < 0) FatalError("Fatal Error : Unable to load QIX map.");
  for (int32_t& tile : gNumberedTiles) {
    if (tile < 0) tile = gNumberedTiles[SUBSTITUTE_TILE];
  }
  // Tile 0 may be the substitute, so its size is read after the substitution.
  gNumberedTileWidth = gImage[gNumberedTiles[0]].width;
  gNumberedTileHeight = gImage[gNumberedTiles[0]].height;
}

// The numbered tiles as one area of 32 x 32 tiles; no tiles before they are loaded.
TiledArea NumberedTileArea() {
  if (gNumberedTileWidth < 1 || gNumberedTileHeight < 1) return TiledArea{};
  return TiledArea{0,
                   0,
                   NUMBERED_TILE_SIDE * gNumberedTileWidth,
                   NUMBERED_TILE_SIDE * gNumberedTileHeight,
                   gNumberedTileWidth,
                   gNumberedTileHeight,
                   NUMBERED_TILE_SIDE,
                   NUMBERED_TILE_SIDE,
                   0,
                   gNumberedTiles};
}

void SetMapSize(int32_t width, int32_t height) {
  gBlock36 = width;
  gBlock37 = height;
}

// Four sheets laid 2 x 2.
void LayBaseSheets(int32_t sheetWidth, int32_t sheetHeight, int32_t frameWidth, int32_t frameHeight, int32_t firstId) {
  // i % 2 picks the column and i / 2 the row. With large sheets of 1500 x 1616, sheet 1 starts at
  // (1500, 0), sheet 2 at (0, 1616) and sheet 3 at (1500, 1616).
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t left = (i % 2) * sheetWidth;
    const int32_t top = (i / 2) * sheetHeight;
    TileSetArea& sheet = gMapTileSet[i];
    sheet = TileSetArea{};
    sheet.left = left;
    sheet.top = top;
    sheet.right = left + sheetWidth;
    sheet.bottom = top + sheetHeight;
    sheet.tileWidth = frameWidth;
    sheet.tileHeight = frameHeight;
    sheet.columns = sheetWidth / frameWidth;
    sheet.rows = sheetHeight / frameHeight;
    // The frames follow the sheet's first image in the store; the drawing finds them
    // again by id when the store has moved.
    sheet.imageIds[0] = firstId + 1000 * i;
    sheet.imageIndexes[0] = FindImage(sheet.imageIds[0]);
  }
  gMapTileSetCount = 4;
}

void FillInset(StrategicInset& inset) {
  Rect all = inset.area.size;
  FillRectangle(&all, 0, false, inset.map.surface);
}

// Draws a picture over the whole inset.
void DrawInsetPicture(StrategicInset& inset, const ImageEntry& picture) {
  DrawImageSized(&picture, 0, 0, nullptr, 0, inset.area.size.right, inset.area.size.bottom, false, inset.map.surface);
}

}  // namespace

TileSetList BaseMapTileLayout() { return TileSetList{gMapTileSetCount, gMapTileSet}; }

TiledArea NumberedMapTileArea() { return NumberedTileArea(); }

int32_t MapZoomFactor(int32_t kind, int32_t zoomIndex) {
  if (!IsKnownKind(kind) || zoomIndex < 0 || zoomIndex >= ZOOM_STEPS) return ZOOM_100_PERCENT;
  return ZOOM_FACTORS[kind][zoomIndex];
}

void SetMapZoomFactor() {
  gMapZoomFactor = MapZoomFactor(gMapKind, gMapZoomIndex);
  if (gMapKind >= 2) SetGridZoom(gMapGrid, gMapZoomFactor);
}

// Loading comes before the layout because the layout looks up image indexes and tile sizes, and
// the index is recorded last. Only the index is compared, so a change of gMapKind at the same
// index takes effect here once gLastArtZoomIndex has been set to another value such as -1.
void UpdateMapZoomArt() {
  if (gMapZoomIndex == gLastArtZoomIndex) return;
  if (!IsKindArtLoaded(gMapKind, gMapZoomIndex)) LoadMapArt(gMapKind);
  BuildMapTileLayout(gMapKind);
  SetMapZoomFactor();
  gLastArtZoomIndex = gMapZoomIndex;
}

void LoadMapArt(int32_t kind) {
  if (IsKindArtLoaded(kind, gMapZoomIndex)) return;
  switch (kind) {
    case 0:
      LoadBaseMapTiles();
      break;
    case 1:
      LoadNumberedMapTiles();
      break;
    case 2: {
      const char* file = gPreferences.mapStyle == 1 ? "vornmap.bmp" : "vornmap2.bmp";
      if (!LoadGridFromBitmap(gMapGrid, file, -47, -12, 0xa00000, MAP_ART_IMAGE_ID)) {
        ReleaseMapGrid(gMapGrid);
        FatalError((std::string("Error: Can't load ") + file).c_str());
      }
      BuildHexData();
      // Each hex then shows the tile picture the hex image file names for it.
      ReadHexGridValues();
      break;
    }
    case 3: {
      const int32_t index = LoadImageFile("mapcolor.bmp", MAP_ART_IMAGE_ID, static_cast<int32_t>(MAGENTA));
      if (index < 0) FatalError("Error: Can't load vq map");
      gImage[index].hotX = gImage[index].hotY = 0;
      gMapArtImage = index;
      BuildHexData();
      break;
    }
    case 4:
      // A game in play keeps the hex map it has when the folder's cannot be read; a
      // game being started has had its map checked already.
      BuildHexData();
      break;
    default:
      break;
  }
}

// The inset is rendered by gMapKind, not by the argument, so both should name the same kind. An
// unknown kind stops the program.
void BuildMapTileLayout(int32_t kind) {
  gMapTileSetCount = 0;
  if (!IsKnownKind(kind)) {
    char text[96];
    std::snprintf(text, sizeof text, "Error: No CASE for map %d, zoom %d", kind, gMapZoomIndex);
    FatalError(text);
  }
  switch (kind) {
    case 0:
      if (gMapZoomIndex > 0) {
        LayBaseSheets(1500, 1616, 100, 202, BASE_SHEETS_LARGE_ID);
        return;
      }
      LayBaseSheets(375, 404, 75, 101, BASE_SHEETS_SMALL_ID);
      SetMapSize(750, 808);
      break;
    case 1:
      // Without a tile size the map would become 0 x 0, so the size and the inset stay as they
      // were until the tiles are loaded.
      if (FindImage(NUMBERED_TILE_ID) < 0 || gNumberedTileWidth < 1) return;
      SetMapSize(NUMBERED_TILE_SIDE * gNumberedTileWidth, NUMBERED_TILE_SIDE * gNumberedTileHeight);
      break;
    default:
      SetMapSize(GAME_MAP_WIDTH, GAME_MAP_HEIGHT);
      break;
  }
  gStrategicInset.mapRect = Rect{0, 0, gBlock36, gBlock37};
  RenderStrategicInset(gStrategicInset);
  gInsetEnabled = 1;
}

// Tile 7 gives tlvp07.bmp for a style other than 0 and tlvn07.bmp for style 0.
std::string MapTileFile(int32_t tile, int32_t mapStyle) {
  char file[32];
  std::snprintf(file, sizeof file, mapStyle != 0 ? "tlvp%2.2d.bmp" : "tlvn%2.2d.bmp", tile);
  return file;
}

int32_t LoadMapTile(int32_t tile) {
  if (tile < 0 || tile >= MAP_TILE_COUNT) return 0;
  const int32_t found = FindImage(FIRST_MAP_TILE_ID + tile);
  if (found >= 0) return gMapTileImage[tile] = found;
  const int32_t index =
      LoadImageFile(MapTileFile(tile, gPreferences.mapStyle).c_str(), FIRST_MAP_TILE_ID + tile, static_cast<int32_t>(MAGENTA));
  if (index < 0) return gMapTileImage[tile] = 0;
  gImage[index].hotX = gImage[index].hotY = 0;
  return gMapTileImage[tile] = index;
}

// A picture is set against the right edge with one pixel column left free: on a 1024 wide screen a
// width of 100 gives x 923. The surfaces keep their old size until CreateInsetSurfaces runs.
void PlaceStrategicInset(int32_t width, int32_t height, bool fromPicture) {
  const InsetAnchor anchor = InsetAnchorOfLayout();
  MapPointArea& area = gStrategicInset.area;
  area.x = fromPicture ? gScreenWidth - width - 1 : anchor.x;
  area.y = anchor.y;
  area.size = Rect{0, 0, width, height};
}

bool CreateInsetSurfaces(StrategicInset& inset) {
  ReleaseImageSurface(&inset.composite);
  ReleaseImageSurface(&inset.map);
  const int32_t width = inset.area.size.right;
  const int32_t height = inset.area.size.bottom;
  // New surfaces are blank: the kinds that render their inset only once must render it
  // again, or a resized inset would stay empty.
  inset.rendered = 0;
  return CreateBlankImage(&inset.composite, width, height) && CreateBlankImage(&inset.map, width, height);
}

// Kinds 2 and 3 draw once per pair of surfaces and then keep the result through inset.rendered;
// kinds 0, 1 and 4 draw on every call. For kind 4 that lets the inset take in tiles loaded since
// the last call.
void RenderStrategicInset(StrategicInset& inset) {
  if (inset.map.surface == nullptr) return;
  const int32_t width = inset.area.size.right;
  const int32_t height = inset.area.size.bottom;
  switch (gMapKind) {
    case 0: {
      const int32_t index = LoadImageFile("strate.bmp", INSET_PICTURE_ID, static_cast<int32_t>(MAGENTA));
      if (index >= 0) DrawInsetPicture(inset, gImage[index]);
      break;
    }
    case 2: {
      inset.area.horizontalScale = inset.area.verticalScale = 181;
      if (inset.rendered != 0) break;
      const int32_t index = LoadImageFile("strategicmap.bmp", INSET_PICTURE_ID, static_cast<int32_t>(MAGENTA));
      if (index >= 0) {
        DrawInsetPicture(inset, gImage[index]);
        FreeImage(INSET_PICTURE_ID, false);
      }
      inset.rendered = 1;
      break;
    }
    case 3:
    case 4: {
      // For a 135 x 122 inset this gives 135 * 4000 / 6300 = 85 and 122 * 4000 / 5714 = 85, both
      // rounded down.
      inset.area.horizontalScale = width * ZOOM_100_PERCENT / GAME_MAP_WIDTH;
      inset.area.verticalScale = height * ZOOM_100_PERCENT / GAME_MAP_HEIGHT;
      if (gMapKind == 3) {
        if (inset.rendered != 0 || gMapArtImage <= 0) break;
        // The colour map is drawn at 200 %.
        DrawImageSized(&gImage[gMapArtImage], 0, 0, nullptr, 0, width, height, false, inset.map.surface);
        inset.rendered = 1;
        break;
      }
      const int32_t picture = FindImage(INSET_PICTURE_ID);
      if (picture >= 0) {
        DrawInsetPicture(inset, gImage[picture]);
        break;
      }
      FillInset(inset);
      for (int32_t tile = 0; tile < MAP_TILE_COUNT; ++tile) {
        if (gMapTileImage[tile] <= 0) continue;
        const int32_t left = (tile % MAP_TILE_COLUMNS) * MAP_TILE_SIZE;
        const int32_t top = (tile / MAP_TILE_COLUMNS) * MAP_TILE_SIZE;
        const int32_t x = left * inset.area.horizontalScale / ZOOM_100_PERCENT;
        const int32_t y = top * inset.area.verticalScale / ZOOM_100_PERCENT;
        // The far edge is scaled like the next tile's near edge, rather than the size on its own,
        // so neighbours meet despite rounding: at scale 85 the edges 0, 1500 and 3000 become 0, 31
        // and 63, and the tiles are 31 and 32 wide.
        const int32_t right = (left + MAP_TILE_SIZE) * inset.area.horizontalScale / ZOOM_100_PERCENT;
        const int32_t bottom = (top + MAP_TILE_SIZE) * inset.area.verticalScale / ZOOM_100_PERCENT;
        DrawImageSized(&gImage[gMapTileImage[tile]], x, y, nullptr, 0, right - x, bottom - y, false, inset.map.surface);
      }
      break;
    }
    case 1: {
      const TiledArea tiles = NumberedTileArea();
      if (tiles.columns == 0) break;
      // The large form shows the tiles at 1/30, the small one at 1/44; the view
      // outline follows the same scale.
      const int32_t scale = width >= 135 ? ZOOM_100_PERCENT / 30 : ZOOM_100_PERCENT / 44;
      inset.area.horizontalScale = inset.area.verticalScale = scale;
      FillInset(inset);
      // The inset shows the map from its corner, so the view origin is set to 0 while the tiles
      // are drawn and put back afterwards; the main view would jump otherwise.
      const int32_t viewX = gViewX;
      const int32_t viewY = gViewY;
      gViewX = gViewY = 0;
      DrawViewImages(1, &tiles, scale, inset.area.size);
      DrawSpriteList(&gViewSprites, &inset.area.size, scale, false, inset.map.surface);
      // Emptied so that the inset's sprites do not stay behind for the next user of the shared
      // list.
      gViewSprites.count = 0;
      gViewX = viewX;
      gViewY = viewY;
      break;
    }
    default:
      break;
  }
}

// Outside layout mode 3 a large inset can only shrink. An INSET_PICTURE_ID image in the store
// overrides both forms: the inset then takes the picture's own size.
void ToggleStrategicInsetSize() {
  StrategicInset& inset = gStrategicInset;
  const bool large = inset.area.size.right > 90 && FindImage(INSET_PICTURE_ID) < 0;
  if (gLayoutMode != 3 && !large) return;
  const InsetAnchor anchor = InsetAnchorOfLayout();
  const int32_t picture = FindImage(INSET_PICTURE_ID);
  if (picture < 0) {
    const int32_t width = large ? 90 : 135;
    const int32_t height = large ? 81 : 122;
    inset.area.size = Rect{0, 0, width, height};
    inset.area.x = large ? anchor.x : gScreenWidth - 136;
    // In layout mode 3 both forms end 15 pixels above the bottom: 81 + 15 = 96 and 122 + 15 = 137.
    inset.area.y = gLayoutMode == 3 ? gScreenHeight - (large ? 96 : 137) : anchor.y;
  } else {
    const int32_t width = gImage[picture].width;
    const int32_t height = gImage[picture].height;
    inset.area.size = Rect{0, 0, width, height};
    inset.area.x = gScreenWidth - width - 1;
    inset.area.y = gLayoutMode == 3 ? gScreenHeight - height - 15 : anchor.y;
  }
  if (!CreateInsetSurfaces(inset)) FatalError("Error: can't init strat map");
  RenderStrategicInset(inset);
}
