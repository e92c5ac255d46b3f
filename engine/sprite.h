#pragma once
#include <cstdint>

#include "engine/image_store.h"

// Drawing images of the image store: the keyed, zoomed and clipped blit, a stretch
// to an exact size, a boxed variant, shaded and translucent variants that combine
// the image with the work surface, rotation through a shared buffer, and the sprite
// lists built from tiled areas. Images are placed by their hot spot; zoom 4000 is
// 100 %; an angle of 0 or below means no rotation.

constexpr int32_t MAX_SPRITES = 4000;

struct SpriteEntry {
  int32_t imageIndex;  // cached index into the store
  int32_t imageId;     // finds the image again when the cached index is out of range
  int32_t x;
  int32_t y;
  int32_t extra;  // carried along, not drawn
  int32_t angle;
};
static_assert(sizeof(SpriteEntry) == 24);

struct SpriteList {
  int32_t count;
  SpriteEntry entries[MAX_SPRITES];
};

// An area of map pixels covered by a repeating pattern of tiles.
struct TiledArea {
  int32_t left, top, right, bottom;
  int32_t tileWidth, tileHeight;
  int32_t columns, rows;
  int32_t extra;
  const int32_t* tiles;  // rows × columns image indexes, row by row
};
// 40 bytes with 32-bit pointers.
static_assert(sizeof(TiledArea) == 48);

struct TileSetArea {
  int32_t left, top, right, bottom;
  int32_t extra;
  int32_t tileWidth, tileHeight;
  int32_t columns, rows;
  int32_t imageIndexes[20];
  int32_t imageIds[20];
};
static_assert(sizeof(TileSetArea) == 49 * 4);

struct TileSetList {
  int32_t count;
  const TileSetArea* areas;
};

extern SpriteList gViewSprites;
extern int32_t gViewX;
extern int32_t gViewY;

bool DrawImage(const ImageEntry* image, int32_t x, int32_t y, const Rect* clip = nullptr, int32_t angle = 0,
               int32_t zoom = 4000, bool present = false, Surface* surface = nullptr);
bool DrawImageSized(const ImageEntry* image, int32_t x, int32_t y, const Rect* clip, int32_t angle, int32_t width,
                    int32_t height, bool present = false, Surface* surface = nullptr);
bool DrawImageBoxed(const ImageEntry* image, int32_t x, int32_t y, const Rect* clip, int32_t angle, int32_t zoom,
                    bool present, Surface* surface, uint32_t boxColour);
// Shaded draw: the work surface under the image's pixels is darkened (factor below
// 128) or brightened (above), 128 leaving it unchanged.
bool DrawImageRotated(const ImageEntry* image, int32_t x, int32_t y, int32_t factor, const Rect* clip = nullptr,
                      int32_t angle = 0, int32_t zoom = 4000, bool present = false, Surface* surface = nullptr);
// Translucent draw: the image mixed into the work surface, opacity 0 … 128 (or the
// image's alpha mask, or the caller's).
bool DrawImageRotatedPixels(const ImageEntry* image, int32_t x, int32_t y, int32_t opacity, const Rect* clip,
                            int32_t angle, int32_t zoom, bool present, Surface* surface, const AlphaMask* mask);
bool DrawImageRotatedDefault(const ImageEntry* image, int32_t x, int32_t y, int32_t opacity, const Rect* clip = nullptr,
                             int32_t angle = 0, int32_t zoom = 4000, bool present = false, Surface* surface = nullptr);
// The image turned by the angle about its hot spot, in the shared rotation buffer
// (reused by the next call); null while inactive or when the buffer cannot be made.
const ImageEntry* MakeRotatedImage(const ImageEntry* image, int32_t angle);
void DrawSpriteList(SpriteList* list, const Rect* clip, int32_t zoom, bool present = false, Surface* surface = nullptr);
void DrawViewImages(int32_t areaCount, const TiledArea* areas, int32_t zoom, const Rect& view);
void DrawViewTiles(const TileSetList& list, int32_t zoom, const Rect& view);
void AddSprite(SpriteList* list, const SpriteEntry& entry);
// Releases the shared rotation, zoom and blend buffers (engine shutdown).
void ReleaseDrawingBuffers();
