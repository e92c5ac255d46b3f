#pragma once
#include <cstdint>

#include "engine/surface.h"

// The image store: every bitmap the game shows is an entry here, known by a numeric
// id the caller chooses. Entries come from the memory pool; freed ones are reused.

struct AlphaMask {
  int32_t width;
  int32_t height;
  uint8_t* data;  // width × height bytes, row by row
};

struct ImageEntry {
  int32_t id;  // 0 never used (or cleared), FREED_IMAGE_ID freed, else a live image
  int32_t width;
  int32_t height;
  int32_t hotX;  // the pixel placed on the drawing position
  int32_t hotY;
  AlphaMask* alphaMask;  // optional, owned by whoever attached it
  Surface* surface;      // its source colour key is set
  PixelColour key;       // the transparent colour as converted for the display
};
// 56 bytes with 32-bit pointers; the store is never written to a file.
static_assert(sizeof(ImageEntry) == 72);

constexpr int32_t FREED_IMAGE_ID = 99999999;
constexpr int32_t ART_FOLDER = 1;

extern ImageEntry* gImage;
extern int32_t gImageCapacity;
extern int32_t gImageCount;

bool InitImageStore(int32_t capacity);
int32_t FindImage(int32_t id);
int32_t NextFreeImageSlot();
void FreeImageSlot(int32_t index, bool clear);
void FreeImage(int32_t id, bool clear);
// Gives the entry a new surface of the rectangle's size (clipped to the work
// surface's size when asked), with the key colour (a Windows RGB value) as its
// colour key and hot spot (0, 0). The content is not initialised.
bool CreateImageSurface(ImageEntry* entry, const Rect& rect, uint32_t keyColour, bool clip);
// CreateImageSurface with {0, 0, width, height}, magenta and no clipping.
bool CreateBlankImage(ImageEntry* entry, int32_t width, int32_t height);
// Releases the entry's surface (hold taken) and forgets it.
void ReleaseImageSurface(ImageEntry* entry);
int32_t LoadImageFile(const char* fileName, int32_t id, int32_t keyColour);
int32_t LoadScaledImages(const char* fileName, int32_t firstId, int32_t tileWidth, int32_t tileHeight,
                         int32_t keyColour, const Rect* sourceRect = nullptr);
int32_t LoadBitmapImage(const char* fileName, int32_t firstId);
bool CopyImagePixels(const ImageEntry* entry, AlphaMask* mask);
bool CheckImageIndex(int32_t* cachedIndex, int32_t id);
// Frees every entry that holds a surface, clearing its id (engine shutdown).
void FreeAllImages();
// Returns the store's array to the memory pool; the store then has no capacity.
void DropImageStore();
