#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"

// A bitmap file's picture: Windows RGB values (red in the low byte), top row first.
struct DecodedBitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Reads a BMP file image (1, 4, 8, 16, 24 and 32 bits; bottom-up or top-down;
// uncompressed, RLE8 or bit fields). A malformed or truncated image is refused.
bool DecodeBitmapFile(const uint8_t* data, size_t size, DecodedBitmap& out);

// The bytes of a 24-bit bottom-up BMP file whose pixel (x, y) is rgbAt(x, y), a
// Windows RGB value. The one writer of bitmap files: screen dumps, generated art and
// test pictures all come out byte for byte alike.
std::string EncodeBitmapFile(int32_t width, int32_t height, const std::function<uint32_t(int32_t x, int32_t y)>& rgbAt);

// Copies the source rectangle of the bitmap onto the whole surface, stretched when
// the sizes differ; a source size of 0 means the bitmap's own width or height.
void CopyBitmapToSurface(const DecodedBitmap& bitmap, int32_t sourceLeft, int32_t sourceTop, int32_t sourceWidth,
                         int32_t sourceHeight, PlatformSurface* surface);
