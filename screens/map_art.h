#pragma once

#include <cstdint>
#include <string>

#include "engine/image_store.h"
#include "engine/sprite.h"
#include "engine/surface.h"

// Where the map view's background picture comes from: the five map kinds and their
// art, the zoom index with each kind's zoom factor, the layout of the map tiles and
// the strategic inset (the small overview map of the bottom panel).

constexpr int32_t ZOOM_STEPS = 5;
// The game's map: 20 tiles of 1500 x 1500 map pixels, 5 to a row.
constexpr int32_t MAP_TILE_COUNT = 20;
constexpr int32_t MAP_TILE_COLUMNS = 5;
constexpr int32_t MAP_TILE_SIZE = 1500;
constexpr int32_t FIRST_MAP_TILE_ID = 20000;
// The map's size at 100 % for kinds 2-4.
constexpr int32_t GAME_MAP_WIDTH = 6300;
constexpr int32_t GAME_MAP_HEIGHT = 5714;
constexpr int32_t INSET_PICTURE_ID = 206000;

// The zoom index of the map view (0-4) and the zoom factor it stands for in the
// current map kind (4000 = 100 %).
extern int32_t gMapZoomIndex;
extern int32_t gMapZoomFactor;
// The zoom index the map art was last prepared for; -1 before the first.
extern int32_t gLastArtZoomIndex;
// Image-store index of each tile of the game's map, 0 until the drawing loads it.
extern int32_t gMapTileImage[MAP_TILE_COUNT];

// The zoom factor of a kind at a zoom index; 4000 for values outside the table.
int32_t MapZoomFactor(int32_t kind, int32_t zoomIndex);
// Sets gMapZoomFactor from gMapKind and gMapZoomIndex; kinds 2-4 zoom the map grid too.
void SetMapZoomFactor();
// Prepares the art of the current kind for the current zoom index when the index
// changed since the last time: loads it, lays it out and sets the zoom factor.
void UpdateMapZoomArt();
// Loads the art of a map kind (stopping the program when art it cannot do without is
// missing) and builds its hex data.
void LoadMapArt(int32_t kind);
// Lays the kind's art out on the map: tile positions, the map size, the inset.
void BuildMapTileLayout(int32_t kind);

// The tiles of the older map kinds as the view draws them: kind 0's four sheets as
// laid out for the current zoom index (none before the layout), and kind 1's 32 x 32
// numbered tiles in map pixels (an area without tiles before they are loaded).
TileSetList BaseMapTileLayout();
TiledArea NumberedMapTileArea();

// The file of a tile of the game's map in the map style of the preferences.
std::string MapTileFile(int32_t tile, int32_t mapStyle);
// Loads a tile of the game's map (hot spot at its top-left corner) unless it is
// loaded; its image-store index, or 0 when the file is missing (nothing is drawn
// there then).
int32_t LoadMapTile(int32_t tile);

// The screen rectangle of a small picture of the whole map: the strategic inset or the
// strategic map panel. A point inside stands for the map point scaled by 4000 / scale.
struct MapPointArea {
  int32_t horizontalScale;  // picture size x 4000 / map size
  int32_t verticalScale;
  int32_t x;
  int32_t y;
  Rect size;  // {0, 0, width, height}
};

struct StrategicInset {
  MapPointArea area;
  ImageEntry composite;  // the map surface with the view outlines, made every frame
  ImageEntry map;        // the rendered map
  Rect mapRect;          // the part of the map the inset shows
  int32_t rendered;
};

extern StrategicInset gStrategicInset;
// Set once a map layout with an inset has been built.
extern uint8_t gInsetEnabled;
// Set by the layout switch: the inset answers clicks in the full-screen layout.
extern int32_t gMapInsetSwitch;

// The inset's anchor: its bottom-left corner region of the layout.
void PlaceStrategicInset(int32_t width, int32_t height, bool fromPicture);
// Makes the inset's two surfaces at its size; true when both were made.
bool CreateInsetSurfaces(StrategicInset& inset);
// Draws the map into the inset's map surface.
void RenderStrategicInset(StrategicInset& inset);
// Switches the inset between its small and large forms (full-screen map switch).
void ToggleStrategicInsetSize();
