#include "engine/image_turn.h"

#include "engine/display.h"
#include "engine/memory_pool.h"
#include "engine/surface.h"

void MakeTurnedImage(int32_t id, const ImageEntry& frame, const ImageEntry* alpha, bool quarter) {
  const int32_t slot = NextFreeImageSlot();
  if (slot < 1) return;
  ImageEntry& image = gImage[slot];
  if (!CreateImageSurface(&image, Rect{0, 0, frame.height, frame.width}, MAGENTA, false)) return;
  image.id = id;
  image.width = frame.height;
  image.height = frame.width;
  image.hotX = image.hotY = 0;
  auto turned = [&](int32_t x, int32_t y, int32_t* tx, int32_t* ty) {
    *tx = quarter ? frame.height - 1 - y : y;
    *ty = quarter ? x : frame.width - 1 - x;
  };
  for (int32_t y = 0; y < frame.height; ++y) {
    for (int32_t x = 0; x < frame.width; ++x) {
      PixelColour pixel{};
      if (!ReadSurfacePixel(frame.surface, x, y, &pixel, true)) continue;
      int32_t tx = 0, ty = 0;
      turned(x, y, &tx, &ty);
      WriteSurfacePixel(image.surface, tx, ty, pixel, true, nullptr);
    }
  }
  if (!alpha) return;
  AlphaMask source{};
  if (!CopyImagePixels(alpha, &source)) return;
  void* maskBlock = nullptr;
  auto* mask = static_cast<AlphaMask*>(AllocAlignedHeapBlock(1, sizeof(AlphaMask), &maskBlock));
  auto* data = static_cast<uint8_t*>(AllocHeapBlock(source.width * source.height, 1));
  if (mask && data) {
    mask->width = source.height;
    mask->height = source.width;
    mask->data = data;
    for (int32_t y = 0; y < source.height; ++y)
      for (int32_t x = 0; x < source.width; ++x) {
        int32_t tx = 0, ty = 0;
        turned(x, y, &tx, &ty);
        data[ty * mask->width + tx] = source.data[y * source.width + x];
      }
    image.alphaMask = mask;
  }
  FreeHeapBlock(source.data);
}

