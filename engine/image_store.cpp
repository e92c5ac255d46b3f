/*
 * Holds the loaded images in one fixed-size array of slots, each with an id, a surface, a colour
 * key and a hot spot. InitImageStore must succeed before slots can be given out. A loader decodes
 * its bitmap, checks with FindImage that an id is not yet held, takes a slot from
 * NextFreeImageSlot, creates and fills the surface, and writes the id last, so a failed load never
 * leaves a slot that can be found under its id. Surfaces are created and released under a
 * WorkerHold.
 */
#include "engine/image_store.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/memory_pool.h"
#include "engine/worker.h"
#include "platform/bitmap_file.h"

ImageEntry* gImage = nullptr;
int32_t gImageCapacity = 0;
// One past the highest slot handed out, and the end of FindImage's scan. TrimImageCount pulls it
// back when slots at the end fall free.
int32_t gImageCount = 0;

namespace {
// Limits the tile positions or frames taken from one sheet, whether or not each becomes an image.
constexpr int32_t MAX_SHEET_IMAGES = 2500;
// Ordered from large to small, so the first size that divides a length is the largest one.
constexpr int32_t TILE_SIZES[] = {100, 80, 50, 40, 25, 20, 10};
constexpr int32_t TILE_SIZE_COUNT = 7;

// The block is freed through this pointer, while gImage is the aligned address used for access.
void* gImageBlock = nullptr;

// A slot is free in two ways: 0 for cleared, FREED_IMAGE_ID for released without clearing.
// NextFreeImageSlot reuses the second kind only when a full array has no cleared slot.
bool IsLiveId(int32_t id) { return id != 0 && id != FREED_IMAGE_ID; }

// Stops at a count of 1, so entry 0 is never examined. Freed markers it passes are turned into 0.
void TrimImageCount() {
  while (gImageCount >= 2 && !IsLiveId(gImage[gImageCount - 1].id)) {
    gImage[gImageCount - 1].id = 0;
    --gImageCount;
  }
}

// Reads a bitmap file of the art folder.
bool LoadArtBitmap(const char* fileName, DecodedBitmap& bitmap) {
  if (!fileName) return false;
  char path[DATA_PATH_SIZE] = {0};
  // The name is an argument, never the format: a "%" in it must not read arguments.
  BuildDataPath(path, DATA_PATH_SIZE, ART_FOLDER, false, "%s", fileName);
  int32_t length = GetFileLength(path);
  if (length <= 0) return false;
  void* data = ReadWholeFile(path, nullptr, true);
  if (!data) return false;
  bool ok = DecodeBitmapFile(static_cast<const uint8_t*>(data), static_cast<size_t>(length), bitmap);
  std::free(data);
  return ok;
}

// A surface holding the whole bitmap in the display's format.
Surface* MakeBitmapSurface(const DecodedBitmap& bitmap) {
  // The caller owns the result and has to release it; null means that no surface could be made.
  Surface* s = CreatePlatformSurface(bitmap.width, bitmap.height, gBitsPerPixel);
  if (s) CopyBitmapToSurface(bitmap, 0, 0, 0, 0, s);
  return s;
}

// Keeps the key in the entry and the one on the surface equal. The surface must exist by now.
void SetEntryKey(ImageEntry* entry, const PixelColour& key) {
  entry->key = key;
  SetPlatformColourKey(entry->surface, GetPixelColourValue(key));
}

// Reports the place of the size found, so a search for the height can start there and never choose
// a larger size than the width got. A 320 by 200 sheet gives 80 for the width and then 50 for the
// height.
int32_t FirstDividingSize(int32_t from, int32_t length, int32_t* place) {
  for (int32_t i = from; i < TILE_SIZE_COUNT; ++i) {
    if (length % TILE_SIZES[i] == 0) {
      *place = i;
      return TILE_SIZES[i];
    }
  }
  *place = TILE_SIZE_COUNT - 1;
  // When no size divides the length, the last tile comes out smaller: 33 is split into 10, 10, 10
  // and 3.
  return 10;
}
}  // namespace

bool InitImageStore(int32_t capacity) {
  if (gImage) {
    // The surfaces go first, since their pointers are stored in the block that is freed next.
    for (int32_t i = 0; i < gImageCapacity; ++i) ReleaseImageSurface(&gImage[i]);
    gImageBlock = FreeHeapBlock(gImageBlock);
    gImage = nullptr;
  }
  // Set before the checks, so a failed start leaves a store with no slots.
  gImageCapacity = 0;
  if (capacity < 1) return false;
  gImage = static_cast<ImageEntry*>(
      AllocAlignedHeapBlock(capacity, static_cast<int32_t>(sizeof(ImageEntry)), &gImageBlock));
  if (!gImage) return false;
  gImageCapacity = capacity;
  return true;
}

// Every loader looks an id up before it adds one, so a live id is held by one slot;
// the slot an id was last found in therefore answers the next look for as long as it
// still holds that id. The map draws look up their sheets thousands of times a frame,
// each a scan of the whole store. Each thread keeps its own hints (the animation
// worker looks images up too).
namespace {
struct FoundImage {
  int32_t id = 0;
  int32_t slot = -1;
};
// Ids that are 1024 apart, such as 5 and 1029, share a hint and replace each other, which costs a
// scan but never gives a wrong slot.
constexpr uint32_t FOUND_IMAGE_HINTS = 1024;
thread_local FoundImage gFoundImage[FOUND_IMAGE_HINTS];
}  // namespace

int32_t FindImage(int32_t id) {
  if (id == 0 || !gImage) return -1;
  const int32_t limit = std::min(gImageCount, gImageCapacity);
  // The unsigned cast keeps the index in range for negative ids.
  FoundImage& hint = gFoundImage[static_cast<uint32_t>(id) % FOUND_IMAGE_HINTS];
  // Many slots can carry FREED_IMAGE_ID at once, so a search for it is answered by scanning and
  // never remembered.
  const bool live = IsLiveId(id);
  // The slot's present id is compared again, so freeing or reusing a slot needs no clearing of
  // hints in any thread.
  if (live && hint.id == id && hint.slot >= 0 && hint.slot < limit && gImage[hint.slot].id == id) return hint.slot;
  for (int32_t i = 0; i < limit; ++i)
    if (gImage[i].id == id) {
      if (live) hint = FoundImage{id, i};
      return i;
    }
  return -1;
}

// Does not reserve the slot: it counts as taken once the caller writes a live id. A second call
// before that returns the same slot, so finish one image before asking for the next.
int32_t NextFreeImageSlot() {
  if (!gImage) return -1;
  TrimImageCount();
  if (gImageCount < gImageCapacity) {
    int32_t answer = gImageCount == 0 ? 1 : gImageCount;
    // A one-entry store has no slot to give (entry 0 is never handed out): answering 1
    // would hand out an entry past the end of the array.
    if (answer >= gImageCapacity) return -1;
    gImageCount = answer + 1;
    return answer;
  }
  if (gImageCapacity < 2) return -1;
  // With the array full, the first cleared slot wins; failing that, the highest one marked freed
  // is used.
  int32_t lastFreed = -1;
  for (int32_t i = 1; i < gImageCapacity; ++i) {
    if (gImage[i].id == 0) {
      if (i >= gImageCount) gImageCount = i + 1;
      return i;
    }
    if (gImage[i].id == FREED_IMAGE_ID) lastFreed = i;
  }
  if (lastFreed >= 0 && lastFreed >= gImageCount) gImageCount = lastFreed + 1;
  return lastFreed;
}

void ReleaseImageSurface(ImageEntry* entry) {
  if (!entry || !entry->surface) return;
  // Callers such as CreateImageSurface already have a hold when they get here, so holds must be
  // able to nest.
  WorkerHold hold;
  ReleasePlatformSurface(entry->surface);
  // Makes a repeated release do nothing. The id stays, and removing it is up to the caller.
  entry->surface = nullptr;
}

void FreeImageSlot(int32_t index, bool clear) {
  // An index past the store names no entry: writing its id would land past the array.
  if (index < 1 || index >= gImageCapacity || !gImage) return;
  // The id goes before the surface does, so a lookup stops finding the slot first.
  gImage[index].id = clear ? 0 : FREED_IMAGE_ID;
  ReleaseImageSurface(&gImage[index]);
  TrimImageCount();
}

// An unknown id gives index -1, which FreeImageSlot ignores.
void FreeImage(int32_t id, bool clear) { FreeImageSlot(FindImage(id), clear); }

// Replaces any surface the entry had but leaves its id alone. On failure the entry keeps the new
// size with a null surface.
bool CreateImageSurface(ImageEntry* entry, const Rect& rect, uint32_t keyColour, bool clip) {
  if (!entry) return false;
  WorkerHold hold;
  ReleaseImageSurface(entry);
  Rect r = rect;
  if (clip) {
    Rect bounds{0, 0, gScreenWidth, gScreenHeight};
    ClipRect(nullptr, &bounds, &r);
  }
  entry->hotX = 0;
  entry->hotY = 0;
  entry->width = r.right - r.left;
  entry->height = r.bottom - r.top;
  entry->surface = CreatePlatformSurface(entry->width, entry->height, gBitsPerPixel);
  if (!entry->surface) return false;
  PixelColour key;
  MakePixelColour(keyColour, &key);
  SetEntryKey(entry, key);
  return true;
}

// The magenta key is provisional; the loaders set their own once they know it.
bool CreateBlankImage(ImageEntry* entry, int32_t width, int32_t height) {
  return CreateImageSurface(entry, Rect{0, 0, width, height}, MAGENTA, false);
}

int32_t LoadImageFile(const char* fileName, int32_t id, int32_t keyColour) {
  int32_t found = FindImage(id);
  // An id already held is answered from the store without opening the file.
  if (found >= 0) return found;
  int32_t slot = NextFreeImageSlot();
  DecodedBitmap bitmap;
  if (slot < 0 || !LoadArtBitmap(fileName, bitmap)) return -1;
  ImageEntry* entry = &gImage[slot];
  if (!CreateBlankImage(entry, bitmap.width, bitmap.height)) return -1;
  CopyBitmapToSurface(bitmap, 0, 0, 0, 0, entry->surface);
  PixelColour key;
  // With -1 the top left pixel becomes the key. It is read from the finished surface, so it is
  // already in the display's format.
  if (keyColour == -1)
    key = PixelColourFromValue(GetPlatformPixel(entry->surface, 0, 0));
  else
    MakePixelColour(static_cast<uint32_t>(keyColour), &key);
  SetEntryKey(entry, key);
  // Written after the last step that can fail.
  entry->id = id;
  entry->hotX = bitmap.width / 2;
  entry->hotY = bitmap.height / 2;
  return slot;
}

int32_t LoadScaledImages(const char* fileName, int32_t firstId, int32_t tileWidth, int32_t tileHeight,
                         int32_t keyColour, const Rect* sourceRect) {
  DecodedBitmap bitmap;
  if (!LoadArtBitmap(fileName, bitmap)) return 0;
  // This temporary surface serves only to read the key pixel in the display's format; the tiles
  // are copied from the decoded bitmap.
  Surface* temp = MakeBitmapSurface(bitmap);
  if (!temp) return 0;
  PixelColour key;
  int32_t startRow = 0;
  if (keyColour < 0) {
    key = PixelColourFromValue(GetPlatformPixel(temp, 0, 0));
    // A key below -1 also skips rows at the top: -5 starts at row 4. A source rectangle, when
    // given, overrides this.
    if (keyColour < -1) startRow = -keyColour - 1;
  } else {
    MakePixelColour(static_cast<uint32_t>(keyColour), &key);
  }
  ReleasePlatformSurface(temp);

  Rect region = sourceRect ? *sourceRect : Rect{0, startRow, bitmap.width, bitmap.height};
  // Without a tile width both sizes are derived, the width from the whole bitmap and the height
  // from the region being cut.
  if (tileWidth < 1) {
    int32_t place = 0;
    tileWidth = FirstDividingSize(0, bitmap.width, &place);
    int32_t ignored = 0;
    tileHeight = FirstDividingSize(place, region.bottom - region.top, &ignored);
  }
  // No image can be made for a tile height below 1 (given with a tile width): the sheet
  // yields nothing, without taking 2,500 slots in vain.
  if (tileHeight < 1) return 0;

  // One hold for the whole sheet, not one per image made.
  WorkerHold hold;
  int32_t made = 0, n = 0;
  for (int32_t top = region.top; top < region.bottom && n < MAX_SHEET_IMAGES; top += tileHeight) {
    int32_t h = std::min(tileHeight, region.bottom - top);
    for (int32_t left = region.left; left < region.right && n < MAX_SHEET_IMAGES; left += tileWidth, ++n) {
      int32_t w = std::min(tileWidth, region.right - left);
      // The id follows the tile's position, with skipped tiles counted: the third tile is firstId
      // + 2 even if the second could not be made.
      int32_t id = firstId + n;
      if (FindImage(id) >= 0) continue;
      int32_t slot = NextFreeImageSlot();
      if (slot < 0) continue;
      ImageEntry* entry = &gImage[slot];
      if (!CreateBlankImage(entry, w, h)) continue;
      CopyBitmapToSurface(bitmap, left, top, w, h, entry->surface);
      SetEntryKey(entry, key);
      entry->id = id;
      ++made;
    }
  }
  return made;
}

// Cuts out images surrounded by drawn frames. Pixel (0,0) gives the colour key and pixel (1,0) the
// frame colour. Frames are numbered row by row from the top, then from left to right, and the
// result is the number of images made.
int32_t LoadBitmapImage(const char* fileName, int32_t firstId) {
  DecodedBitmap bitmap;
  if (!LoadArtBitmap(fileName, bitmap)) return 0;
  Surface* temp = MakeBitmapSurface(bitmap);
  if (!temp) return 0;
  const int32_t width = temp->width, height = temp->height;
  // The frame colour is read at x = 1, so a narrower sheet has none.
  if (width < 2) {
    ReleasePlatformSurface(temp);
    return 0;
  }
  const uint32_t keyValue = GetPlatformPixel(temp, 0, 0);
  const uint32_t frame = GetPlatformPixel(temp, 1, 0);
  auto isFrame = [&](int32_t x, int32_t y) { return GetPlatformPixel(temp, x, y) == frame; };

  struct Frame {
    int32_t left, top, width, height;
  };
  std::vector<Frame> frames;
  for (int32_t y = 0; y <= height - 4 && frames.size() < MAX_SHEET_IMAGES; ++y) {
    for (int32_t x = 0; x <= width - 4 && frames.size() < MAX_SHEET_IMAGES; ++x) {
      // A top left corner needs frame colour at the pixel itself, to its right and below it. The
      // sheet's first pixel is excused because it carries the key colour.
      if (!((x == 0 && y == 0) || isFrame(x, y)) || !isFrame(x + 1, y) || !isFrame(x, y + 1)) continue;
      // The edge searches stop at the sheet's border: a frame left open there is no frame.
      int32_t right = -1, bottom = -1;
      // The right edge is sought along the first inner row and the bottom edge down the first
      // inner column. A corner at (0,0) with edges at x = 11 and y = 9 encloses 10 by 8 pixels
      // starting at (1,1).
      for (int32_t xr = x + 1; xr < width; ++xr)
        if (isFrame(xr, y + 1)) {
          right = xr;
          break;
        }
      for (int32_t yb = y + 1; yb < height; ++yb)
        if (isFrame(x + 1, yb)) {
          bottom = yb;
          break;
        }
      // Edges less than two pixels from the corner enclose nothing.
      if (right < 0 || bottom < 0 || right - x < 2 || bottom - y < 2) continue;
      frames.push_back({x + 1, y + 1, right - x - 1, bottom - y - 1});
    }
  }
  ReleasePlatformSurface(temp);

  const PixelColour key = PixelColourFromValue(keyValue);
  WorkerHold hold;
  int32_t made = 0;
  for (size_t n = 0; n < frames.size(); ++n) {
    const Frame& f = frames[n];
    int32_t id = firstId + static_cast<int32_t>(n);
    if (FindImage(id) >= 0) continue;
    int32_t slot = NextFreeImageSlot();
    if (slot < 0) continue;
    ImageEntry* entry = &gImage[slot];
    if (!CreateBlankImage(entry, f.width, f.height)) continue;
    SetEntryKey(entry, key);
    CopyBitmapToSurface(bitmap, f.left, f.top, f.width, f.height, entry->surface);
    entry->id = id;
    entry->hotX = f.width / 2;
    entry->hotY = f.height / 2;
    ++made;
  }
  return made;
}

// Converts the pixels to one byte each. Without data in the mask, memory is allocated and left to
// the caller; a mask that brings its own must be at least as large as the image.
bool CopyImagePixels(const ImageEntry* entry, AlphaMask* mask) {
  if (!entry || !entry->surface || !mask) return false;
  bool madeHere = false;
  if (!mask->data) {
    mask->data = static_cast<uint8_t*>(AllocHeapBlock(entry->width * entry->height, 1));
    if (!mask->data) return false;
    mask->width = entry->width;
    mask->height = entry->height;
    madeHere = true;
  }
  auto fail = [&]() {
    // Frees only memory allocated by this call, never the caller's.
    if (madeHere) mask->data = static_cast<uint8_t*>(FreeHeapBlock(mask->data));
    return false;
  };
  if (mask->width < entry->width || mask->height < entry->height) return fail();
  PixelColour white;
  MakePixelColour(0xFFFFFF, &white);
  uint64_t whiteValue = 0;
  if (gBitsPerPixel == 16) whiteValue = white.pixel16;
  if (gBitsPerPixel == 32) whiteValue = white.pixel32;
  if (gBitsPerPixel == 24) whiteValue = uint64_t(white.pixel24[0]) + white.pixel24[1] + white.pixel24[2];
  // Also stops depths other than 16, 24 and 32, for which the value stays 0, and so prevents a
  // division by zero below.
  if (whiteValue == 0) return fail();
  const Surface* s = entry->surface;
  for (int32_t y = 0; y < entry->height; ++y) {
    for (int32_t x = 0; x < entry->width; ++x) {
      uint32_t v = GetPlatformPixel(s, x, y);
      // At 24 bits one byte of the pixel is taken directly. At other depths the value is scaled
      // against white, so white gives 255 and 0 gives 0; the product needs 64 bits.
      uint8_t byte = gBitsPerPixel == 24 ? static_cast<uint8_t>(v >> 16)
                                         : static_cast<uint8_t>(uint64_t(v) * 255 / whiteValue);
      // Rows are mask->width apart, so in a larger mask the bytes outside the image keep their
      // values.
      mask->data[x + y * mask->width] = byte;
    }
  }
  return true;
}

bool CheckImageIndex(int32_t* cachedIndex, int32_t id) {
  if (id <= 0 || !cachedIndex) return false;
  int32_t index = *cachedIndex;
  // The id is looked up only when the cached index is out of range; -1 therefore asks for a
  // search.
  if (index < 0 || index >= gImageCapacity) index = FindImage(id);
  // An entry without a surface cannot be drawn, so its id is cleared and the cache reset to -1,
  // which makes the next call search again.
  if (index >= 0 && gImage && !gImage[index].surface) {
    gImage[index].id = 0;
    index = -1;
  }
  *cachedIndex = index;
  return index >= 0;
}

void FreeAllImages() {
  if (!gImage) return;
  WorkerHold hold;
  // Runs to the capacity rather than to gImageCount, because each FreeImageSlot may lower the
  // count during the loop.
  for (int32_t i = 1; i < gImageCapacity; ++i)
    if (gImage[i].surface) FreeImageSlot(i, true);
  // FreeImageSlot refuses index 0, so this entry is released directly.
  ReleaseImageSurface(&gImage[0]);
}

// Surfaces are released while the array still exists. With the pointer cleared, later lookups
// return -1 until InitImageStore builds a new store.
void DropImageStore() {
  FreeAllImages();
  gImageBlock = FreeHeapBlock(gImageBlock);
  gImage = nullptr;
  gImageCapacity = 0;
  gImageCount = 0;
}

