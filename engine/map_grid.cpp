/*
 * Converts positions between cells, map pixels, zoomed pixels and view pixels for plain grids and
 * for grids whose odd rows or columns are shifted by half a cell. A view pixel is first turned
 * into a map pixel and then into a cell; the way back uses zoomed cell sizes and a zoomed scroll
 * cached in the grid. Those cached values are refreshed by the zoom and scroll setters, so writing
 * the fields directly leaves them stale. InitMapGrid has to succeed before the conversions are
 * used.
 */
#include "engine/map_grid.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/geometry.h"
#include "engine/memory_pool.h"

namespace {

// The grid's arrays hold wider fields, so they come aligned from the pool.
void* AllocGridArray(int64_t count, int32_t size, void** block) {
  *block = nullptr;
  // The pool takes a 32-bit count, so a larger one is refused here instead of being cut by the
  // cast. Zero is refused too, so an empty grid can only be made with cells from the caller.
  if (count < 1 || count > std::numeric_limits<int32_t>::max()) return nullptr;
  return AllocAlignedHeapBlock(static_cast<int32_t>(count), size, block);
}

// Division rounded down, so that pixels left of or above the origin fall in the cells
// before it. A truncating division less one for every negative dividend would put a
// pixel on the left (or top) edge of a cell before the origin into the cell before that
// one, at an offset of a whole cell.
int32_t FloorDiv(int64_t dividend, int32_t divisor) {
  int64_t quotient = dividend / divisor;
  // With a divisor of 32, -1 gives quotient 0 and a remainder, so it becomes -1; -32 divides
  // evenly and stays -1.
  if (dividend % divisor != 0 && (dividend < 0) != (divisor < 0)) --quotient;
  return static_cast<int32_t>(quotient);
}

bool IsOdd(int32_t value) {
  // Testing the bit also works for rows before the origin: -1 counts as odd, while -1 % 2 is -1
  // and not 1.
  return (value & 1) != 0;
}

// Shift of row y to the right, in map pixels.
int32_t RowShift(const MapGrid& grid, int32_t y) {
  return grid.type == GRID_HEX_ROWS && IsOdd(y) ? grid.halfWidth : 0;
}

// Shift of column x downwards, in map pixels.
int32_t ColumnShift(const MapGrid& grid, int32_t x) {
  return grid.type == GRID_HEX_COLUMNS && IsOdd(x) ? grid.halfHeight : 0;
}

// Sums are formed in 64 bits so the steps between do not overflow; a final result outside 32 bits
// is not reported.
int32_t Narrow(int64_t value) {
  return static_cast<int32_t>(value);
}

// The zoomed cell sizes must be set first, because MapPixelToZoomed reads them to place the scroll
// position. The cached scroll also contains the origin, so a changed origin takes effect there
// only after the next zoom or scroll call.
void RecomputeView(MapGrid& grid) {
  grid.zoomedCellWidth = ScaleByZoom(grid.cellWidth, grid.zoom);
  grid.zoomedCellHeight = ScaleByZoom(grid.cellHeight, grid.zoom);
  int32_t zoomedX = 0;
  int32_t zoomedY = 0;
  MapPixelToZoomed(grid, grid.scrollX, grid.scrollY, zoomedX, zoomedY);
  grid.zoomedScrollX = zoomedX;
  grid.zoomedScrollY = zoomedY;
}

}  // namespace

// With null cells the grid allocates and owns its arrays; otherwise it borrows the caller's cells
// and has no sprites. A failure leaves the grid untouched. A grid that still owns blocks must be
// released first, since success overwrites their pointers.
bool InitMapGrid(MapGrid& grid, GridCell* cells, int32_t width, int32_t height,
                 int32_t cellWidth, int32_t cellHeight, int32_t type) {
  // Every conversion divides by the cell size, and a negative size has no cells.
  if (width < 0 || height < 0 || cellWidth < 1 || cellHeight < 1) return false;

  GridSprite* sprites = nullptr;
  void* cellBlock = nullptr;
  void* spriteBlock = nullptr;
  if (cells == nullptr) {
    // Widened before multiplying: 50000 by 50000 is 2500000000, which exceeds 32 bits and is then
    // refused by AllocGridArray.
    const int64_t cellCount = static_cast<int64_t>(width) * height;
    cells = static_cast<GridCell*>(AllocGridArray(cellCount, sizeof(GridCell), &cellBlock));
    sprites = static_cast<GridSprite*>(AllocGridArray(2 * cellCount, sizeof(GridSprite), &spriteBlock));
    if (cells == nullptr || sprites == nullptr) {
      if (cellBlock != nullptr) FreeHeapBlock(cellBlock);
      if (spriteBlock != nullptr) FreeHeapBlock(spriteBlock);
      return false;
    }
  }

  std::memset(&grid, 0, sizeof(grid));
  grid.type = type;
  grid.width = width;
  grid.height = height;
  grid.cellWidth = cellWidth;
  grid.cellHeight = cellHeight;
  grid.halfWidth = cellWidth >> 1;
  grid.halfHeight = cellHeight >> 1;
  grid.cells = cells;
  grid.sprites = sprites;
  // This cannot overflow, because the allocation of the same count has already passed the 32-bit
  // limit.
  grid.spriteCapacity = sprites != nullptr ? 2 * width * height : 0;
  grid.cellBlock = cellBlock;
  grid.spriteBlock = spriteBlock;
  grid.directionCount = type == GRID_HEX_ROWS || type == GRID_HEX_COLUMNS ? 6 : 8;
  // Comes last, as the recomputation needs the type, width and cell sizes set above.
  SetGridZoom(grid, ZOOM_100_PERCENT);
  return true;
}

// Only blocks the grid allocated are freed; borrowed cells are just forgotten. Cleared pointers
// make a second call harmless, and the zero width makes PixelToCell answer false.
void ReleaseMapGrid(MapGrid& grid) {
  if (grid.cellBlock != nullptr) FreeHeapBlock(grid.cellBlock);
  if (grid.spriteBlock != nullptr) FreeHeapBlock(grid.spriteBlock);
  grid.cellBlock = nullptr;
  grid.spriteBlock = nullptr;
  grid.cells = nullptr;
  grid.sprites = nullptr;
  grid.width = 0;
  grid.height = 0;
  grid.spriteCount = 0;
  grid.spriteCapacity = 0;
}

// Must follow InitMapGrid, which zeroes these fields.
void SetGridCallbacks(MapGrid& grid, int32_t userValue, GridCallback callbackA,
                      GridCallback callbackB) {
  grid.userValue = userValue;
  grid.callbackA = callbackA;
  grid.callbackB = callbackB;
}

void SetGridZoom(MapGrid& grid, int32_t zoom) {
  grid.zoom = zoom;
  RecomputeView(grid);
}

void SetGridScroll(MapGrid& grid, int32_t x, int32_t y) {
  grid.scrollX = x;
  grid.scrollY = y;
  RecomputeView(grid);
}

void SetGridClipWindow(MapGrid& grid, const GridRect& mapPixels) {
  grid.clipPixels = mapPixels;
  grid.clipCells = GridRect{0, 0, 0, 0};
  // A right edge of 0 means no clip window, and the cell rectangle stays all zero.
  if (mapPixels.right == 0) return;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  GridRect cells{0, 0, 0, 0};
  // The corners may lie outside the grid, as the results of both calls are ignored. The cells are
  // not updated by later changes to the origin.
  PixelToCell(grid, mapPixels.left, mapPixels.top, cells.left, cells.top, offsetX, offsetY);
  PixelToCell(grid, mapPixels.right, mapPixels.bottom, cells.right, cells.bottom, offsetX, offsetY);
  grid.clipCells = cells;
}

bool SetCellImage(MapGrid& grid, int32_t x, int32_t y, int32_t what, int32_t value) {
  if (!IsCellInGrid(grid, x, y) || grid.cells == nullptr) return false;
  GridCell& cell = grid.cells[x + y * grid.width];
  switch (what) {
    case CELL_SET_GAME_FLAG:
    case CELL_SET_CALLBACK_A_FLAG:
    case CELL_SET_CALLBACK_B_FLAG: {
      // The bit number is the distance from CELL_SET_GAME_FLAG, so the values of these constants
      // decide which flag is changed.
      const int32_t bit = 1 << (what - CELL_SET_GAME_FLAG);
      // Only the lowest bit of value counts: 3 sets the flag and 2 clears it.
      cell.flags = (value & 1) != 0 ? (cell.flags | bit) : (cell.flags & ~bit);
      return true;
    }
    case CELL_SET_IMAGE_ID:
    case CELL_SET_IMAGE_INDEX:
      return SetCellImageFromStore(cell, what, value);
    default:
      return false;
  }
}

// dx and dy are added after scaling, so they are in view pixels. The position is filled in even
// for a cell outside the grid, when the answer is false.
bool CellToPixel(const MapGrid& grid, int32_t x, int32_t y, int32_t dx, int32_t dy,
                 int32_t& px, int32_t& py) {
  px = Narrow(static_cast<int64_t>(x) * grid.zoomedCellWidth + dx +
              ScaleByZoom(RowShift(grid, y), grid.zoom) - grid.zoomedScrollX);
  py = Narrow(static_cast<int64_t>(y) * grid.zoomedCellHeight + dy +
              ScaleByZoom(ColumnShift(grid, x), grid.zoom) - grid.zoomedScrollY);
  return IsCellInGrid(grid, x, y);
}

bool CellToPixelUnzoomed(const MapGrid& grid, int32_t x, int32_t y, int32_t dx, int32_t dy,
                         int32_t& px, int32_t& py) {
  // At 100 % the zoomed scroll is the scroll plus the origin offset, so the scroll
  // cancels out.
  px = Narrow(static_cast<int64_t>(x) * grid.cellWidth + RowShift(grid, y) + dx - grid.originX);
  // The inverse of PixelToCell: given a cell and the offsets inside it, this yields the map pixel
  // again.
  py = Narrow(static_cast<int64_t>(y) * grid.cellHeight + ColumnShift(grid, x) + dy - grid.originY);
  return IsCellInGrid(grid, x, y);
}

bool PixelToCell(const MapGrid& grid, int32_t mapX, int32_t mapY, int32_t& cellX,
                 int32_t& cellY, int32_t& offsetX, int32_t& offsetY) {
  // The outputs are left unwritten here, so callers that use them regardless must initialise them,
  // as MapPixelToZoomed does.
  if (grid.width == 0) return false;
  int64_t a = static_cast<int64_t>(mapX) + grid.originX;
  int64_t b = static_cast<int64_t>(mapY) + grid.originY;
  if (grid.type == GRID_HEX_ROWS) {
    cellY = FloorDiv(b, grid.cellHeight);
    // The row has to be known before the column, since its parity decides the shift. With cells 64
    // wide and origin 0, x 224 in row 1 becomes 192, which is column 3. Cells are treated as
    // shifted rectangles; slanted hexagon edges play no part.
    if (IsOdd(cellY)) a -= grid.halfWidth;
    cellX = FloorDiv(a, grid.cellWidth);
  } else if (grid.type == GRID_HEX_COLUMNS) {
    cellX = FloorDiv(a, grid.cellWidth);
    if (IsOdd(cellX)) b -= grid.halfHeight;
    cellY = FloorDiv(b, grid.cellHeight);
  } else {
    cellX = FloorDiv(a, grid.cellWidth);
    cellY = FloorDiv(b, grid.cellHeight);
  }
  // Rounding down keeps offsets from 0 to one less than the cell size: on a plain grid with
  // 32-pixel cells and origin 0, pixel -1 is cell -1 at offset 31.
  offsetX = Narrow(a - static_cast<int64_t>(cellX) * grid.cellWidth);
  offsetY = Narrow(b - static_cast<int64_t>(cellY) * grid.cellHeight);
  return IsCellInGrid(grid, cellX, cellY);
}

void ViewPixelToMapPixel(const MapGrid& grid, int32_t viewX, int32_t viewY, int32_t& mapX,
                         int32_t& mapY) {
  // Whole zoomed cells count as whole cells; only the remainder is unscaled.
  const auto convert = [&](int32_t view, int32_t zoomedCell, int32_t cell, int32_t scroll) {
    // A zoom so small that a cell shrinks to nothing has no whole cells to count: the
    // pixel is only unscaled, rather than divided by zero.
    if (zoomedCell < 1) return Narrow(static_cast<int64_t>(UnscaleByZoom(view, grid.zoom)) + scroll);
    // Counting whole cells keeps rounding from adding up. If 33-pixel cells are shown 16 wide,
    // view pixel 160 is ten cells or 330 map pixels, where doubling would give 320.
    return Narrow(static_cast<int64_t>(UnscaleByZoom(view % zoomedCell, grid.zoom)) +
                  static_cast<int64_t>(view / zoomedCell) * cell + scroll);
  };
  mapX = convert(viewX, grid.zoomedCellWidth, grid.cellWidth, grid.scrollX);
  mapY = convert(viewY, grid.zoomedCellHeight, grid.cellHeight, grid.scrollY);
}

bool ScreenToCell(const MapGrid& grid, int32_t viewX, int32_t viewY, int32_t& cellX,
                  int32_t& cellY, int32_t& offsetX, int32_t& offsetY, int32_t& mapX,
                  int32_t& mapY) {
  // The origin is not part of this step; PixelToCell adds it.
  ViewPixelToMapPixel(grid, viewX, viewY, mapX, mapY);
  return PixelToCell(grid, mapX, mapY, cellX, cellY, offsetX, offsetY);
}

bool MapPixelToZoomed(const MapGrid& grid, int32_t mapX, int32_t mapY, int32_t& zoomedX,
                      int32_t& zoomedY) {
  int32_t cellX = 0;
  int32_t cellY = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  const bool inside = PixelToCell(grid, mapX, mapY, cellX, cellY, offsetX, offsetY);
  // PixelToCell took the row shift out of the offset, so it is put back before scaling. Stepping
  // by the rounded zoomed cell width matches CellToPixel, so a pixel stays on its cell at every
  // zoom.
  zoomedX = Narrow(ScaleByZoom(RowShift(grid, cellY) + offsetX, grid.zoom) +
                   static_cast<int64_t>(grid.zoomedCellWidth) * cellX);
  zoomedY = Narrow(ScaleByZoom(ColumnShift(grid, cellX) + offsetY, grid.zoom) +
                   static_cast<int64_t>(grid.zoomedCellHeight) * cellY);
  return inside;
}

bool MapPixelToView(const MapGrid& grid, int32_t mapX, int32_t mapY, int32_t& viewX,
                    int32_t& viewY) {
  const bool inside = MapPixelToZoomed(grid, mapX, mapY, viewX, viewY);
  // The cached scroll went through the same conversion, so the map pixel at the scroll position
  // lands exactly on view pixel (0, 0).
  viewX -= grid.zoomedScrollX;
  viewY -= grid.zoomedScrollY;
  return inside;
}


