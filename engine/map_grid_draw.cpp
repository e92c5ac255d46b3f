/*
 * Draws a tiled map and cuts a sheet bitmap into its cell images. A draw settles the target
 * surface and the zoom, then walks the visible cells once: images are blitted on the way, while
 * outlines and callbacks wait in the grid's sprite list until the walk is over, so that no later
 * cell image covers them. Cells refer to pictures by slot number in the shared image store, and
 * slot 0 means no picture. Both the draw and the slicing change fields of the grid for a while
 * (zoom, origin) and put them back, so a new early return must not skip the restoring lines.
 */
#include <cmath>
#include <cstring>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/sprite.h"
#include "platform/bitmap_file.h"

namespace {
struct Segment {
  int32_t x1, y1, x2, y2;
};

// The six edges of a hex in colour order, for a cell whose top-left pixel is (px, py)
// and whose zoomed size is w × h; odd rows shifted (type 2) or, transposed, odd
// columns (type 3).
void HexEdges(int32_t type, int32_t px, int32_t py, int32_t w, int32_t h, Segment edges[6]) {
  // Odd columns are the odd-row hex mirrored across its diagonal: x and y trade places here and
  // again on the finished edges, so one set of formulas serves both types.
  if (type == GRID_HEX_COLUMNS) {
    std::swap(px, py);
    std::swap(w, h);
  }
  // How far a hex tip reaches beyond the cell rectangle, and how far the straight sides stop short
  // of its corners. For a width of 42, 0.144 × 42 + 0.5 = 6.548, so 6 pixels.
  const int32_t g = static_cast<int32_t>(std::floor(0.144 * w + 0.5));
  // The middle pixels of the top tip. An odd width has one (43 gives p = q = 21), an even width
  // has two side by side (42 gives p = 20, q = 21).
  const int32_t p = (w & 1) ? (w >> 1) : ((w - 1) >> 1);
  const int32_t q = (w & 1) ? (w >> 1) : p + 1;
  edges[0] = {px + w - 1, py + g, px + w - 1, py + h - g - 1};
  edges[1] = {px + p, py + h - 1 + g, px + w - 1, py + h - g - 1};
  edges[2] = {px, py + h - g - 1, px + p, py + h - 1 + g};
  edges[3] = {px, py + g, px, py + h - g - 1};
  edges[4] = {px, py + g, px + p, py - g};
  edges[5] = {px + q, py - g, px + w - 1, py + g};
  if (type == GRID_HEX_COLUMNS)
    for (int i = 0; i < 6; ++i) {
      std::swap(edges[i].x1, edges[i].y1);
      std::swap(edges[i].x2, edges[i].y2);
    }
}

// Must stay the same formula as g in HexEdges: the outline picture is enlarged by this margin, and
// a smaller one would leave the tips outside the picture.
int32_t CornerInset(int32_t size) { return static_cast<int32_t>(std::floor(0.144 * size + 0.5)); }

// The outline picture blitted onto every cell of a draw.
bool MakeOutlineImage(const MapGrid& grid, ImageEntry* outline) {
  const int32_t w = grid.zoomedCellWidth, h = grid.zoomedCellHeight;
  int32_t iw = w, ih = h, hotX = 0, hotY = 0;
  if (grid.type == GRID_HEX_ROWS) {
    // The tips need room above and below the cell. A 42 × 38 cell gives a picture of 42 × 50:
    // drawn from y = 6, the hex reaches from row 0 to row 6 + 37 + 6 = 49, the last one.
    hotY = CornerInset(w);
    ih = h + 2 * hotY;
  } else if (grid.type == GRID_HEX_COLUMNS) {
    // HexEdges swaps width and height for this type, so here the margin comes from the height.
    hotX = CornerInset(h);
    iw = w + 2 * hotX;
  }
  if (!CreateBlankImage(outline, iw, ih)) return false;
  FillRectangle(nullptr, MAGENTA, false, outline->surface);
  const uint32_t colour = static_cast<uint32_t>(grid.outlineColour);
  if (grid.type == GRID_SQUARE) {
    DrawRectOutline(Rect{0, 0, w - 1, h - 1}, colour, nullptr, outline->surface);
  } else {
    Segment edges[6];
    HexEdges(grid.type, hotX, hotY, w, h, edges);
    for (const Segment& e : edges) DrawLine(e.x1, e.y1, e.x2, e.y2, colour, nullptr, outline->surface);
  }
  // The cell's top-left corner lies at this point of the picture, not at (0, 0), because the edges
  // were drawn from there.
  outline->hotX = hotX;
  outline->hotY = hotY;
  return true;
}

// Inserts by kind so that the drawing loop can take sprites off the end. Kinds 40, 30, 20 plus a
// new 30 become 40, 30, 30, 20. Without a sprite list, as in a grid set up on the caller's own
// cells, or with a full one, the sprite is dropped silently.
void QueueSprite(MapGrid& grid, const GridSprite& sprite) {
  if (!grid.sprites || grid.spriteCount >= grid.spriteCapacity) return;
  // Sorted by kind, descending; a new sprite goes after those of its kind.
  int32_t at = grid.spriteCount;
  while (at > 0 && grid.sprites[at - 1].kind < sprite.kind) --at;
  // The two ranges overlap, which memcpy does not allow. The capacity test above leaves room for
  // the one extra entry.
  std::memmove(&grid.sprites[at + 1], &grid.sprites[at],
               static_cast<size_t>(grid.spriteCount - at) * sizeof(GridSprite));
  grid.sprites[at] = sprite;
  ++grid.spriteCount;
}

void DrawVisibleCells(MapGrid& grid, int32_t offsetX, int32_t offsetY, const Rect& clip, Surface* target) {
  // The visible window in map pixels, widened by one cell on each side.
  const int32_t x0 = grid.scrollX, y0 = grid.scrollY;
  const int32_t x1 = x0 + UnscaleByZoom(clip.right - clip.left, grid.zoom);
  const int32_t y1 = y0 + UnscaleByZoom(clip.bottom - clip.top, grid.zoom);
  int32_t c0x = 0, c0y = 0, c1x = 0, c1y = 0, ox, oy;
  // The results are ignored on purpose: a corner of the view may lie outside the grid, and its
  // cell numbers are filled in all the same.
  PixelToCell(grid, x0, y0, c0x, c0y, ox, oy);
  PixelToCell(grid, x1, y1, c1x, c1y, ox, oy);
  grid.visibleCells = GridRect{c0x - 1, c0y - 1, c1x + 1, c1y + 1};

  ImageEntry outline{};
  // The outline is drawn into a picture once and then blitted per cell. Cells of 9 zoomed pixels
  // or narrower get none.
  const bool outlined =
      grid.outlineColour != 0 && grid.zoomedCellWidth > 9 && MakeOutlineImage(grid, &outline);
  grid.spriteCount = 0;
  const int32_t w = grid.zoomedCellWidth, h = grid.zoomedCellHeight;
  // visibleCells keeps the unclamped range, so its left or top can be -1; only the loops clamp it.
  // Its right and bottom are inclusive, unlike those of clipCells.
  for (int32_t y = std::max(grid.visibleCells.top, 0); y <= grid.visibleCells.bottom && y < grid.height; ++y) {
    for (int32_t x = std::max(grid.visibleCells.left, 0); x <= grid.visibleCells.right && x < grid.width; ++x) {
      int32_t px, py;
      // False also for cells outside the clip window, which are thus neither drawn nor queued.
      if (!CellToPixel(grid, x, y, 0, 0, px, py)) continue;
      px += offsetX;
      py += offsetY;
      const int32_t index = x + y * grid.width;
      const GridCell& cell = grid.cells[index];
      if (cell.imageIndex > 0 && cell.imageIndex < gImageCapacity && gImage[cell.imageIndex].surface)
        DrawImageSized(&gImage[cell.imageIndex], px, py, &clip, 0, w, h, false, target);
      GridSprite sprite{x, y, index, px, py, 0};
      if (outlined) {
        sprite.kind = GRID_SPRITE_OUTLINE;
        QueueSprite(grid, sprite);
      }
      if (grid.callbackA && (cell.flags & CELL_FLAG_CALLBACK_A)) {
        sprite.kind = GRID_SPRITE_CALLBACK_A;
        QueueSprite(grid, sprite);
      }
      if (grid.callbackB && (grid.allCells || (cell.flags & CELL_FLAG_CALLBACK_B))) {
        sprite.kind = GRID_SPRITE_CALLBACK_B;
        QueueSprite(grid, sprite);
      }
    }
  }
  // Emptied from the end, where the lowest kind sits: outlines first, then callback A, then
  // callback B. Within one kind the cell queued last comes first.
  while (grid.spriteCount > 0) {
    const GridSprite sprite = grid.sprites[--grid.spriteCount];
    if (sprite.kind == GRID_SPRITE_OUTLINE)
      DrawImage(&outline, sprite.pixelX, sprite.pixelY, &clip, 0, 4000, false, target);
    else if (sprite.kind == GRID_SPRITE_CALLBACK_A)
      grid.callbackA(sprite);
    else
      grid.callbackB(sprite);
  }
  ReleaseImageSurface(&outline);
}
}  // namespace

bool SetCellImageFromStore(GridCell& cell, int32_t what, int32_t value) {
  if (what == CELL_SET_IMAGE_ID) {
    int32_t index = FindImage(value);
    // An id that is not in the store leaves the cell as it was, and the result is still true.
    if (index > 0) {
      cell.imageIndex = index;
      cell.imageId = value;
    }
    return true;
  }
  if (what == CELL_SET_IMAGE_INDEX) {
    // An index outside the store would make the drawing read past it.
    if (value < 0 || value >= gImageCapacity) return false;
    cell.imageIndex = value;
    cell.imageId = gImage[value].id;
    return true;
  }
  return false;
}

ImageEntry* GetCellImage(const MapGrid& grid, int32_t x, int32_t y) {
  // Tests against the whole cell array and not the clip window, so cells outside the window still
  // give their image.
  if (!grid.cells || x < 0 || y < 0 || x >= grid.width || y >= grid.height) return nullptr;
  const int32_t index = grid.cells[x + y * grid.width].imageIndex;
  if (index <= 0 || index >= gImageCapacity) return nullptr;
  return &gImage[index];
}

void DrawGridCell(const MapGrid& grid, int32_t x, int32_t y, const int32_t colours[6], const Rect* clip,
                  Surface* target, int32_t dx, int32_t dy) {
  if (!colours) return;
  if (!target) target = gWorkSurface;
  if (!target) return;
  int32_t px, py;
  // The result is ignored, so a cell outside the grid is outlined too, at the place it would have.
  CellToPixel(grid, x, y, dx, dy, px, py);
  const int32_t w = grid.zoomedCellWidth, h = grid.zoomedCellHeight;
  if (grid.type == GRID_SQUARE) {
    // Right, bottom, left, top: side i faces direction (2 + 2i) mod 8 of GetNeighbourCell. The
    // last two colours go unused.
    const Segment sides[4] = {{px + w - 1, py, px + w - 1, py + h - 1},
                              {px, py + h - 1, px + w - 1, py + h - 1},
                              {px, py, px, py + h - 1},
                              {px, py, px + w - 1, py}};
    for (int i = 0; i < 4; ++i)
      if (colours[i]) DrawLine(sides[i].x1, sides[i].y1, sides[i].x2, sides[i].y2, colours[i], clip, target);
    return;
  }
  Segment edges[6];
  // With odd rows shifted, edge i faces direction i of GetNeighbourCell. With odd columns the
  // mirroring reverses the order: edge i faces direction (3 - i) mod 6, so edge 0 is the bottom
  // one.
  HexEdges(grid.type, px, py, w, h, edges);
  for (int i = 0; i < 6; ++i)
    if (colours[i]) DrawLine(edges[i].x1, edges[i].y1, edges[i].x2, edges[i].y2, colours[i], clip, target);
}

void DrawMapGrid(MapGrid& grid, int32_t offsetX, int32_t offsetY, const Rect* clip, Surface* target, bool present) {
  if (grid.width < 1 || !grid.cells) return;
  if (!target) target = gWorkSurface;
  if (!target) return;
  Rect area = clip ? *clip : (target == gWorkSurface ? gScreenRect : Rect{0, 0, target->width, target->height});
  // The zoom at which a cell is about 2 pixels wide: 8000 / 42 = 190, and 42 × 190 / 4000 is just
  // under 2.
  const int32_t minimumZoom = grid.cellWidth > 0 ? 8000 / grid.cellWidth : 0;
  // A zoom of 0 or below would size the scaled-down surface by a division by it.
  if (grid.zoom < minimumZoom && grid.zoom > 0) {
    // Below the minimum the map is drawn once at the minimum and scaled down, which
    // keeps the per-cell blits at a sensible size.
    const int32_t zoom = grid.zoom;
    // Enlarged by the factor the later blit shrinks it: at zoom 95 with a minimum of 190, a target
    // 800 wide needs 1600. The product is taken in 64 bits so that it cannot overflow.
    const int32_t w = static_cast<int32_t>(static_cast<int64_t>(target->width) * minimumZoom / zoom);
    const int32_t h = static_cast<int32_t>(static_cast<int64_t>(target->height) * minimumZoom / zoom);
    Surface* temp = CreatePlatformSurface(w, h, target->bitsPerPixel);
    if (!temp) return;
    SetGridZoom(grid, minimumZoom);
    DrawVisibleCells(grid, 0, 0, Rect{0, 0, w, h}, temp);
    SetGridZoom(grid, zoom);
    BlitSurface(temp, target, nullptr, nullptr, 0);
    ReleasePlatformSurface(temp);
  } else {
    DrawVisibleCells(grid, offsetX, offsetY, area, target);
  }
  if (present) PresentWorkSurface();
}

bool LoadGridFromBitmap(MapGrid& grid, const char* fileName, int32_t sourceX, int32_t sourceY, uint32_t fillColour,
                        int32_t firstImageId) {
  if (!grid.cells || !fileName) return false;
  char path[DATA_PATH_SIZE] = {0};
  BuildDataPath(path, sizeof(path), ART_FOLDER, false, "%s", fileName);
  const int32_t length = GetFileLength(path);
  void* data = length > 0 ? ReadWholeFile(path, nullptr, true) : nullptr;
  if (!data) return false;
  DecodedBitmap bitmap;
  const bool decoded = DecodeBitmapFile(static_cast<const uint8_t*>(data), static_cast<size_t>(length), bitmap);
  std::free(data);
  if (!decoded) return false;
  Surface* sheet = CreatePlatformSurface(bitmap.width, bitmap.height, gBitsPerPixel);
  if (!sheet) return false;
  CopyBitmapToSurface(bitmap, 0, 0, 0, 0, sheet);

  const int32_t originX = grid.originX, originY = grid.originY;
  // With the origin at 0, cell (0, 0) is cut exactly at (sourceX, sourceY); the grid's own origin
  // returns at the end, after success and failure alike.
  grid.originX = grid.originY = 0;
  bool ok = true;
  // Counts finished cells: a break skips the increment, so after a failure n is also the index of
  // the cell that failed.
  int32_t n = 0;
  for (int32_t y = 0; y < grid.height && ok; ++y) {
    for (int32_t x = 0; x < grid.width && ok; ++x, ++n) {
      const int32_t slot = NextFreeImageSlot();
      if (slot < 0) {
        ok = false;
        break;
      }
      ImageEntry* entry = &gImage[slot];
      if (!CreateBlankImage(entry, grid.cellWidth, grid.cellHeight)) {
        ok = false;
        break;
      }
      FillRectangle(nullptr, fillColour, false, entry->surface);
      int32_t px, py;
      CellToPixelUnzoomed(grid, x, y, 0, 0, px, py);
      // Follows the grid's layout, so the sheet must have the same shift: in a 42-wide grid of odd
      // rows, row 1 is cut 21 pixels further right.
      Rect from{px + sourceX, py + sourceY, px + sourceX + grid.cellWidth, py + sourceY + grid.cellHeight};
      Rect to{0, 0, grid.cellWidth, grid.cellHeight};
      BlitSurface(sheet, entry->surface, &from, &to, 0);
      entry->id = firstImageId + n;
      grid.cells[x + y * grid.width].imageIndex = slot;
      grid.cells[x + y * grid.width].imageId = entry->id;
    }
  }
  // Undoes only the cells filled by this call. In a grid 3 wide, a failure at cell (1, 1) leaves n
  // = 4, so cells 0 to 3 give up their slots and the rest keep what they had.
  if (!ok) {
    for (int32_t i = 0; i < grid.width * grid.height; ++i) {
      GridCell& cell = grid.cells[i];
      if (i < n && cell.imageIndex > 0) FreeImageSlot(cell.imageIndex, false);
      if (i < n) cell.imageIndex = 0;
    }
  }
  ReleasePlatformSurface(sheet);
  grid.originX = originX;
  grid.originY = originY;
  return ok;
}
