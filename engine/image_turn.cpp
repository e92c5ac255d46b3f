/*
 * Builds a new store image by sending each source pixel through one coordinate mapping. The alpha
 * bytes then go through the same mapping, which keeps picture and mask aligned. The mask comes
 * last, so when the alpha copy fails the picture still stays in the store.
 */
#include "engine/image_turn.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/memory_pool.h"
#include "engine/surface.h"

void MakeTurnedImage(int32_t id, const ImageEntry& frame, const ImageEntry* alpha, bool quarter, int32_t canvas) {
  const int32_t slot = NextFreeImageSlot();
  if (slot < 1) return;
  ImageEntry& image = gImage[slot];
  const int32_t width = canvas > 0 ? canvas : frame.height;
  const int32_t height = canvas > 0 ? canvas : frame.width;
  if (!CreateImageSurface(&image, Rect{0, 0, width, height}, MAGENTA, false)) return;
  // Set only once the surface exists, so a failed creation does not register the slot under this
  // id.
  image.id = id;
  image.width = width;
  image.height = height;
  image.hotX = canvas > 0 ? canvas / 2 : 0;
  image.hotY = canvas > 0 ? canvas / 2 : 0;
  if (canvas > 0) FillRectangle(nullptr, MAGENTA, false, image.surface);
  // On a canvas the turned frame sits at its centre; what falls outside is cut.
  const int32_t offsetX = (width - frame.height) / 2;
  // A canvas of 10 and a frame 4 wide give 3; a frame 16 wide gives -3, which cuts both ends.
  const int32_t offsetY = (height - frame.width) / 2;
  // For a frame 4 wide and 2 high without a canvas, pixel (0, 0) goes to (1, 0) on a quarter turn
  // and to (0, 3) on three quarters.
  auto turned = [&](int32_t x, int32_t y, int32_t* tx, int32_t* ty) {
    *tx = (quarter ? frame.height - 1 - y : y) + offsetX;
    *ty = (quarter ? x : frame.width - 1 - x) + offsetY;
    return *tx >= 0 && *tx < width && *ty >= 0 && *ty < height;
  };
  for (int32_t y = 0; y < frame.height; ++y) {
    for (int32_t x = 0; x < frame.width; ++x) {
      PixelColour pixel{};
      if (!ReadSurfacePixel(frame.surface, x, y, &pixel, true)) continue;
      int32_t tx = 0, ty = 0;
      if (!turned(x, y, &tx, &ty)) continue;
      WriteSurfacePixel(image.surface, tx, ty, pixel, true, nullptr);
    }
  }
  if (!alpha) return;
  AlphaMask source{};
  if (!CopyImagePixels(alpha, &source)) return;
  void* maskBlock = nullptr;
  auto* mask = static_cast<AlphaMask*>(AllocAlignedHeapBlock(1, sizeof(AlphaMask), &maskBlock));
  auto* data = static_cast<uint8_t*>(AllocHeapBlock(width * height, 1));
  if (mask && data) {
    mask->width = width;
    mask->height = height;
    mask->data = data;
    std::fill(data, data + width * height, uint8_t{0});
    // The alpha image may differ in size from the frame; the mapping uses the frame's size, so
    // only the shared area is copied and the rest stays 0.
    for (int32_t y = 0; y < source.height && y < frame.height; ++y)
      for (int32_t x = 0; x < source.width && x < frame.width; ++x) {
        int32_t tx = 0, ty = 0;
        if (turned(x, y, &tx, &ty)) data[ty * mask->width + tx] = source.data[y * source.width + x];
      }
    image.alphaMask = mask;
  }
  FreeHeapBlock(source.data);
}

