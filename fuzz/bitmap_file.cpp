// Arbitrary bytes as a BMP file: the bitmap reader must refuse what it cannot read,
// allocate no more than the file can fill, and hand back a picture that the copy onto
// a display surface reads within bounds.
#include <cstdint>

#include "platform/bitmap_file.h"
#include "platform/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Smaller and larger than most pictures, in the two depths the display uses most.
  static PlatformSurface* const small = CreatePlatformSurface(24, 16, 16);
  static PlatformSurface* const large = CreatePlatformSurface(130, 70, 32);
  DecodedBitmap bitmap;
  if (!DecodeBitmapFile(data, size, bitmap)) return 0;
  CopyBitmapToSurface(bitmap, 0, 0, 0, 0, small);
  CopyBitmapToSurface(bitmap, 0, 0, 0, 0, large);
  return 0;
}
