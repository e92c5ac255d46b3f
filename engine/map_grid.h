#pragma once
#include <cstdint>

// A tiled map: a rectangle of square or hex cells, each with an image of the image
// store and a few flags. Converts between cells and pixels at any zoom (4000 = 100 %)
// and scroll position, finds neighbours and measures hex distances. The game's
// strategic map is one of these: 150 × 150 hexes of 42 × 38 pixels, odd rows shifted.
//
// Pixel spaces: map pixels are the unzoomed space of the map art; zoomed pixels are
// map pixels at the grid's zoom; view pixels are zoomed pixels relative to the view's
// top-left corner (the zoomed scroll position).

constexpr int32_t GRID_SQUARE = 1;
constexpr int32_t GRID_HEX_ROWS = 2;     // odd rows shifted right by half a cell
constexpr int32_t GRID_HEX_COLUMNS = 3;  // odd columns shifted down by half a cell

// GridCell.flags bits.
constexpr int32_t CELL_FLAG_GAME = 1;
constexpr int32_t CELL_FLAG_CALLBACK_A = 2;
constexpr int32_t CELL_FLAG_CALLBACK_B = 4;

// SetCellImage kinds.
constexpr int32_t CELL_SET_IMAGE_ID = 0;
constexpr int32_t CELL_SET_GAME_FLAG = 1;
constexpr int32_t CELL_SET_CALLBACK_A_FLAG = 2;
constexpr int32_t CELL_SET_CALLBACK_B_FLAG = 3;
constexpr int32_t CELL_SET_IMAGE_INDEX = 4;

// GridSprite kinds, drawn in this order: outlines, then callback A, then callback B.
constexpr int32_t GRID_SPRITE_OUTLINE = 20;
constexpr int32_t GRID_SPRITE_CALLBACK_A = 30;
constexpr int32_t GRID_SPRITE_CALLBACK_B = 40;

struct GridCell {
  int32_t imageIndex;  // slot in the image store; 0 none
  int32_t imageId;
  int32_t flags;       // CELL_FLAG_*
};
static_assert(sizeof(GridCell) == 12);

// One queued drawing step of a map draw; the game's callbacks receive it.
struct GridSprite {
  int32_t column;
  int32_t row;
  int32_t cellIndex;
  int32_t pixelX;
  int32_t pixelY;
  int32_t kind;  // GRID_SPRITE_*
};
static_assert(sizeof(GridSprite) == 24);

using GridCallback = void (*)(const GridSprite& sprite);

struct GridRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Lives for the run; not part of any saved block.
struct MapGrid {
  int32_t type;  // GRID_SQUARE, GRID_HEX_ROWS or GRID_HEX_COLUMNS
  int32_t width;
  int32_t height;
  int32_t cellWidth;
  int32_t cellHeight;
  int32_t halfWidth;   // the shift of odd rows
  int32_t halfHeight;  // the shift of odd columns
  // Added to a map pixel before it is turned into a cell; since the zoomed scroll goes
  // through the same conversion, the whole drawn map moves left and up by it.
  int32_t originX;
  int32_t originY;
  int32_t scrollX;  // map pixel at the view's top-left corner
  int32_t scrollY;
  int32_t zoom;
  int32_t zoomedCellWidth;
  int32_t zoomedCellHeight;
  int32_t zoomedScrollX;
  int32_t zoomedScrollY;
  int32_t outlineColour;  // 0 for no outlines
  int32_t spriteCount;
  int32_t spriteCapacity;  // 2 × width × height
  int32_t directionCount;  // 6 for hexes, 8 for squares
  GridRect visibleCells;   // cells of the last draw, widened by one on each side
  int32_t allCells;        // non-zero: callback B runs for every drawn cell
  GridSprite* sprites;
  GridCell* cells;         // cell (x, y) at x + y × width
  int32_t userValue;       // for the callbacks' owner
  GridCallback callbackA;
  GridCallback callbackB;
  GridRect clipCells;   // first column, first row, end column, end row (exclusive)
  GridRect clipPixels;  // as given to SetGridClipWindow; right 0 = no clip window
  // Pool blocks behind cells and sprites when the grid took them itself.
  void* cellBlock;
  void* spriteBlock;
};

// Sets the grid up. Without a cell array, takes width × height cells and a sprite list
// of twice that from the memory pool, both zeroed (false, keeping nothing, when either
// fails); with one, uses it and has no sprite list. Scroll (0, 0), zoom 100 %.
bool InitMapGrid(MapGrid& grid, GridCell* cells, int32_t width, int32_t height,
                 int32_t cellWidth, int32_t cellHeight, int32_t type);
// Returns the cells and sprite list the grid took to the pool; the grid is then empty.
void ReleaseMapGrid(MapGrid& grid);

void SetGridCallbacks(MapGrid& grid, int32_t userValue, GridCallback callbackA,
                      GridCallback callbackB);
void SetGridZoom(MapGrid& grid, int32_t zoom);
void SetGridScroll(MapGrid& grid, int32_t x, int32_t y);
// Limits the grid to the cells from the one under the rectangle's top-left corner to
// the one under its bottom-right corner (exclusive); a right edge of 0 removes it.
void SetGridClipWindow(MapGrid& grid, const GridRect& mapPixels);

// Inside the grid and, when one is set, inside the clip window. Inline, with the
// neighbour and distance helpers below: route searches call them for every hex they
// look at.
inline bool IsCellInGrid(const MapGrid& grid, int32_t x, int32_t y) {
  // The clip window narrows the grid; it never reaches beyond the cell array.
  if (x < 0 || y < 0 || x >= grid.width || y >= grid.height) return false;
  if (grid.clipPixels.right == 0) return true;
  const GridRect& clip = grid.clipCells;
  return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
}

// Sets a cell's flag bits (kinds 1–3) from the lowest bit of value. False when the
// cell is outside. The image kinds (0 and 4) need the image store.
bool SetCellImage(MapGrid& grid, int32_t x, int32_t y, int32_t what, int32_t value);

// Conversions fill their outputs even for cells outside; the result tells whether the
// cell is inside (IsCellInGrid).
// The view pixel of cell (x, y)'s top-left corner, plus (dx, dy).
bool CellToPixel(const MapGrid& grid, int32_t x, int32_t y, int32_t dx, int32_t dy,
                 int32_t& px, int32_t& py);
// The map pixel of cell (x, y)'s top-left corner, plus (dx, dy), at 100 % whatever the
// zoom and scroll.
bool CellToPixelUnzoomed(const MapGrid& grid, int32_t x, int32_t y, int32_t dx, int32_t dy,
                         int32_t& px, int32_t& py);
// The cell under a map pixel and the pixel's offset inside it. Hexes are picked by
// the rectangles of their rows or columns. False, with no outputs, for a grid of
// width 0.
bool PixelToCell(const MapGrid& grid, int32_t mapX, int32_t mapY, int32_t& cellX,
                 int32_t& cellY, int32_t& offsetX, int32_t& offsetY);
void ViewPixelToMapPixel(const MapGrid& grid, int32_t viewX, int32_t viewY, int32_t& mapX,
                         int32_t& mapY);
bool ScreenToCell(const MapGrid& grid, int32_t viewX, int32_t viewY, int32_t& cellX,
                  int32_t& cellY, int32_t& offsetX, int32_t& offsetY, int32_t& mapX,
                  int32_t& mapY);
// A map pixel in zoomed pixels, keeping zoomed cells aligned.
bool MapPixelToZoomed(const MapGrid& grid, int32_t mapX, int32_t mapY, int32_t& zoomedX,
                      int32_t& zoomedY);
bool MapPixelToView(const MapGrid& grid, int32_t mapX, int32_t mapY, int32_t& viewX,
                    int32_t& viewY);

// The neighbour in a direction: on hex grids of odd rows 0 east, 1 south-east,
// 2 south-west, 3 west, 4 north-west, 5 north-east; the opposite of d is (d + 3) mod 6.
// A direction outside the grid's directions gives the cell itself.
inline bool GetNeighbourCell(const MapGrid& grid, int32_t x, int32_t y, int32_t direction,
                             int32_t& neighbourX, int32_t& neighbourY) {
  int32_t nx = x;
  int32_t ny = y;
  if (direction < 0 || direction >= grid.directionCount) direction = -1;
  if (grid.type == GRID_HEX_ROWS) {
    const bool odd = (y & 1) != 0;
    switch (direction) {
      case 0: nx = x + 1; break;
      case 1: nx = odd ? x + 1 : x; ny = y + 1; break;
      case 2: nx = odd ? x : x - 1; ny = y + 1; break;
      case 3: nx = x - 1; break;
      case 4: nx = odd ? x : x - 1; ny = y - 1; break;
      case 5: nx = odd ? x + 1 : x; ny = y - 1; break;
      default: break;
    }
  } else if (grid.type == GRID_HEX_COLUMNS) {
    const bool odd = (x & 1) != 0;
    switch (direction) {
      case 0: ny = y - 1; break;
      case 1: nx = x + 1; ny = odd ? y : y - 1; break;
      case 2: nx = x + 1; ny = odd ? y + 1 : y; break;
      case 3: ny = y + 1; break;
      case 4: nx = x - 1; ny = odd ? y + 1 : y; break;
      case 5: nx = x - 1; ny = odd ? y : y - 1; break;
      default: break;
    }
  } else {
    switch (direction) {
      case 0: ny = y - 1; break;
      case 1: nx = x + 1; ny = y - 1; break;
      case 2: nx = x + 1; break;
      case 3: nx = x + 1; ny = y + 1; break;
      case 4: ny = y + 1; break;
      case 5: nx = x - 1; ny = y + 1; break;
      case 6: nx = x - 1; break;
      case 7: nx = x - 1; ny = y - 1; break;
      default: break;
    }
  }
  neighbourX = nx;
  neighbourY = ny;
  return IsCellInGrid(grid, nx, ny);
}

// Offsets between two cells in doubled hex coordinates (plain cells on square grids).
struct HexDeltaResult {
  int32_t absDu;
  int32_t absDv;
  int32_t du;
  int32_t dv;
};
inline HexDeltaResult HexDelta(const MapGrid& grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // Doubled coordinates make the half-cell shift of odd rows (or columns) whole.
  int64_t u0 = x0, v0 = y0, u1 = x1, v1 = y1;
  if (grid.type == GRID_HEX_ROWS) {
    u0 = 2 * u0 + (y0 & 1);
    u1 = 2 * u1 + (y1 & 1);
    v0 *= 2;
    v1 *= 2;
  } else if (grid.type == GRID_HEX_COLUMNS) {
    v0 = 2 * v0 + (x0 & 1);
    v1 = 2 * v1 + (x1 & 1);
    u0 *= 2;
    u1 *= 2;
  }
  const int64_t du = u1 - u0;
  const int64_t dv = v1 - v0;
  return HexDeltaResult{static_cast<int32_t>(du < 0 ? -du : du), static_cast<int32_t>(dv < 0 ? -dv : dv),
                        static_cast<int32_t>(du), static_cast<int32_t>(dv)};
}
// Steps between two hexes; 0 on square grids.
inline int32_t HexDistance(const MapGrid& grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (grid.type != GRID_HEX_ROWS && grid.type != GRID_HEX_COLUMNS) return 0;
  const HexDeltaResult delta = HexDelta(grid, x0, y0, x1, y1);
  // a runs along the shifted lines, b across them; each step across covers one half
  // cell along.
  const int64_t a = grid.type == GRID_HEX_ROWS ? delta.absDu : delta.absDv;
  const int64_t b = grid.type == GRID_HEX_ROWS ? delta.absDv : delta.absDu;
  const int64_t rows = b / 2;
  if (2 * a < b) return static_cast<int32_t>(rows);
  return static_cast<int32_t>(rows + (a - rows) / 2);
}

// Drawing half (map_grid_draw.cpp): needs the image store and the display.
struct ImageEntry;
struct PlatformSurface;
struct Rect;
// Kinds 0 (image id looked up in the store) and 4 (image store index) of SetCellImage.
bool SetCellImageFromStore(GridCell& cell, int32_t what, int32_t value);
// The cell's image store entry, or null when it has none (index 0).
ImageEntry* GetCellImage(const MapGrid& grid, int32_t x, int32_t y);
// The outline of one cell, each of its six edges in its own colour (0 skips the edge),
// at the cell's pixel plus (dx, dy). Target and clip default to the work surface.
void DrawGridCell(const MapGrid& grid, int32_t x, int32_t y, const int32_t colours[6], const Rect* clip,
                  PlatformSurface* target, int32_t dx, int32_t dy);
// Draws the visible part of the map: cell images, outlines and the callbacks.
void DrawMapGrid(MapGrid& grid, int32_t offsetX, int32_t offsetY, const Rect* clip, PlatformSurface* target,
                 bool present);
// Slices a bitmap of the art folder into one image per cell, ids firstImageId + n in
// row order. False (and no cell image kept) when the file or an image slot is missing.
bool LoadGridFromBitmap(MapGrid& grid, const char* fileName, int32_t sourceX, int32_t sourceY, uint32_t fillColour,
                        int32_t firstImageId);
