/*
 * Creates pixel buffers in ordinary memory and reads, fills, blits and compares them. A pixel lies
 * at pixels + y * pitch + x * bytes, and fills and single-pixel access share ReadPixelBytes and
 * WritePixelBytes, so they agree on what a value means at each depth. Size and depth are checked
 * at creation, and the later code relies on that. Blits reject rectangles that reach outside a
 * surface, while fills clip them. LastShownFrame compares against its own copy of the bytes, so a
 * frame may be redrawn or released after the call.
 */
#include "platform/surface.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// At 4 bytes a pixel this side gives a pitch of 65536 and 2^30 bytes in all, so row offsets stay
// well within int32_t.
constexpr int32_t MAX_SURFACE_SIDE = 16384;

int32_t BytesPerPixel(int32_t bitsPerPixel) { return bitsPerPixel / 8; }

// Right and bottom may equal the width and height, being exclusive. An empty rectangle passes and
// an inverted one fails.
bool RectInside(const PlatformRect& r, const PlatformSurface* s) {
  return r.left >= 0 && r.top >= 0 && r.right <= s->width && r.bottom <= s->height && r.left <= r.right &&
         r.top <= r.bottom;
}

// Count is in pixels. Each one goes through memcpy because the rows are plain bytes, with no
// promise of the alignment Pixel needs.
template <typename Pixel>
void KeyedRowCopy(const uint8_t* src, uint8_t* dst, int32_t count, uint32_t key) {
  const Pixel k = static_cast<Pixel>(key);
  for (int32_t i = 0; i < count; ++i) {
    Pixel v;
    std::memcpy(&v, src + i * sizeof(Pixel), sizeof(Pixel));
    if (v != k) std::memcpy(dst + i * sizeof(Pixel), &v, sizeof(Pixel));
  }
}
}  // namespace

bool IsSupportedPixelDepth(int32_t bitsPerPixel) {
  return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// An unsupported depth is not an error here: the depth is handed back with all masks left at 0.
PlatformPixelFormat GetPlatformPixelFormat(int32_t bitsPerPixel) {
  PlatformPixelFormat f;
  f.bitsPerPixel = bitsPerPixel;
  if (bitsPerPixel == 16) {
    f.redMask = 0xF800;
    f.greenMask = 0x07E0;
    f.blueMask = 0x001F;
  } else if (bitsPerPixel == 24 || bitsPerPixel == 32) {
    f.redMask = 0xFF0000;
    f.greenMask = 0x00FF00;
    f.blueMask = 0x0000FF;
  }
  return f;
}

// The pitch may exceed the row's own bytes: 5 pixels at 24 bits take 15, and (15 + 3) & ~3 gives
// 16. The caller owns the result and must free it with ReleasePlatformSurface, which pairs free
// with calloc and delete with new.
PlatformSurface* CreatePlatformSurface(int32_t width, int32_t height, int32_t bitsPerPixel) {
  if (width < 1 || height < 1 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE) return nullptr;
  if (!IsSupportedPixelDepth(bitsPerPixel)) return nullptr;
  auto* s = new PlatformSurface;
  s->width = width;
  s->height = height;
  s->bitsPerPixel = bitsPerPixel;
  // Rows are padded to 4 bytes, as device-independent bitmaps are.
  s->pitch = (width * BytesPerPixel(bitsPerPixel) + 3) & ~3;
  s->pixels = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(s->pitch) * static_cast<size_t>(height), 1));
  if (!s->pixels) {
    delete s;
    return nullptr;
  }
  return s;
}

void ReleasePlatformSurface(PlatformSurface* surface) {
  if (!surface) return;
  std::free(surface->pixels);
  delete surface;
}

bool RestorePlatformSurface(PlatformSurface*) { return true; }

void SetPlatformColourKey(PlatformSurface* surface, uint32_t pixel) {
  if (!surface) return;
  // A flag of its own, because 0 is a valid pixel value and so a valid key.
  surface->hasColourKey = true;
  surface->colourKey = pixel;
}

uint32_t GetPlatformPixel(const PlatformSurface* s, int32_t x, int32_t y) {
  int32_t bytes = BytesPerPixel(s->bitsPerPixel);
  return ReadPixelBytes(s->pixels + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * bytes, bytes);
}

void PutPlatformPixel(PlatformSurface* s, int32_t x, int32_t y, uint32_t pixel) {
  int32_t bytes = BytesPerPixel(s->bitsPerPixel);
  WritePixelBytes(s->pixels + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * bytes, bytes, pixel);
}

// Pure red, 0x0000FF as rgb, becomes 0xF800 at 16 bits, 0x0000FF at 24 and 0xFF0000 at 32. A value
// made for one depth is therefore wrong at another.
uint32_t RgbToPlatformPixel(int32_t bitsPerPixel, uint32_t rgb) {
  uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  switch (bitsPerPixel) {
    case 16:
      return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case 24:
      // Memory order blue, green, red, assembled first byte first.
      return (b << 16) | (g << 8) | r;
    default:
      return (r << 16) | (g << 8) | b;
  }
}

uint32_t PlatformPixelToRgb(int32_t bitsPerPixel, uint32_t pixel) {
  uint32_t r, g, b;
  switch (bitsPerPixel) {
    case 16:
      r = (pixel >> 11) & 0x1F;
      g = (pixel >> 5) & 0x3F;
      b = pixel & 0x1F;
      // Repeating the top bits makes full intensity reach 255: 31 gives 248 | 7 = 255, where a
      // bare shift would stop at 248. A middle value of 16 gives 128 | 4 = 132.
      r = (r << 3) | (r >> 2);
      g = (g << 2) | (g >> 4);
      b = (b << 3) | (b >> 2);
      break;
    case 24:
      b = (pixel >> 16) & 0xFF;
      g = (pixel >> 8) & 0xFF;
      r = pixel & 0xFF;
      break;
    default:
      r = (pixel >> 16) & 0xFF;
      g = (pixel >> 8) & 0xFF;
      b = pixel & 0xFF;
      break;
  }
  return r | (g << 8) | (b << 16);
}

// The checks come first, so a failed blit leaves the destination untouched. Equal sizes are then
// copied row by row, and other sizes are sampled pixel by pixel. Neither path converts pixels,
// hence the demand for equal depths.
BlitResult BlitPlatformSurface(const PlatformSurface* source, const PlatformRect& sourceRect,
                               PlatformSurface* destination, const PlatformRect& destinationRect,
                               bool useSourceKey) {
  if (!source || !destination || source->bitsPerPixel != destination->bitsPerPixel) return BlitResult::Failed;
  if (!RectInside(sourceRect, source) || !RectInside(destinationRect, destination)) return BlitResult::Failed;
  const int32_t sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
  const int32_t dw = destinationRect.right - destinationRect.left, dh = destinationRect.bottom - destinationRect.top;
  // Nothing to copy counts as success. Leaving here also keeps the stretch below from dividing by
  // a zero width or height.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return BlitResult::Ok;
  const int32_t bytes = BytesPerPixel(source->bitsPerPixel);
  const bool keyed = useSourceKey && source->hasColourKey;
  const uint32_t key = source->colourKey;

  // A blit within one surface reads from a copy so that overlapping areas come out right.
  std::vector<uint8_t> copy;
  const uint8_t* srcBase = source->pixels;
  int32_t srcPitch = source->pitch;
  int32_t srcLeft = sourceRect.left, srcTop = sourceRect.top;
  if (source == destination) {
    srcPitch = sw * bytes;
    copy.resize(static_cast<size_t>(srcPitch) * sh);
    for (int32_t y = 0; y < sh; ++y)
      std::memcpy(copy.data() + static_cast<size_t>(y) * srcPitch,
                  source->pixels + static_cast<size_t>(sourceRect.top + y) * source->pitch +
                      static_cast<size_t>(sourceRect.left) * bytes,
                  static_cast<size_t>(srcPitch));
    // The copy holds just the source rectangle, packed without row padding, so reading restarts at
    // its column 0 and row 0 with the narrower pitch.
    srcBase = copy.data();
    srcLeft = 0;
    srcTop = 0;
  }

  auto srcRow = [&](int32_t y) {
    return srcBase + static_cast<size_t>(srcTop + y) * srcPitch + static_cast<size_t>(srcLeft) * bytes;
  };
  auto dstRow = [&](int32_t y) {
    return destination->pixels + static_cast<size_t>(destinationRect.top + y) * destination->pitch +
           static_cast<size_t>(destinationRect.left) * bytes;
  };

  if (sw == dw && sh == dh) {
    for (int32_t y = 0; y < dh; ++y) {
      const uint8_t* s = srcRow(y);
      uint8_t* d = dstRow(y);
      if (!keyed) {
        std::memcpy(d, s, static_cast<size_t>(dw) * bytes);
      } else if (bytes == 2) {
        KeyedRowCopy<uint16_t>(s, d, dw, key);
      } else if (bytes == 4) {
        KeyedRowCopy<uint32_t>(s, d, dw, key);
      } else {
        // No integer type is 3 bytes wide, so 24-bit pixels are compared through ReadPixelBytes,
        // in the byte order that colour keys use.
        for (int32_t x = 0; x < dw; ++x)
          if (ReadPixelBytes(s + x * 3, 3) != key) std::memcpy(d + x * 3, s + x * 3, 3);
      }
    }
    return BlitResult::Ok;
  }

  // Stretching: nearest source pixel.
  std::vector<int32_t> columns(static_cast<size_t>(dw));
  // The source column for each destination column is worked out once and reused for every row.
  // Widening 2 columns to 5 gives 0, 0, 0, 1, 1; narrowing 5 to 2 gives 0, 2. Rounding down keeps
  // each index below sw, and the 64-bit product cannot overflow.
  for (int32_t x = 0; x < dw; ++x)
    columns[static_cast<size_t>(x)] = static_cast<int32_t>((static_cast<int64_t>(x) * sw) / dw);
  for (int32_t y = 0; y < dh; ++y) {
    const uint8_t* s = srcRow(static_cast<int32_t>((static_cast<int64_t>(y) * sh) / dh));
    uint8_t* d = dstRow(y);
    for (int32_t x = 0; x < dw; ++x) {
      const uint8_t* sp = s + static_cast<size_t>(columns[static_cast<size_t>(x)]) * bytes;
      if (keyed && ReadPixelBytes(sp, bytes) == key) continue;
      std::memcpy(d + static_cast<size_t>(x) * bytes, sp, static_cast<size_t>(bytes));
    }
  }
  return BlitResult::Ok;
}

BlitResult FillPlatformSurface(PlatformSurface* s, const PlatformRect& rect, uint32_t pixel) {
  if (!s) return BlitResult::Failed;
  // Clipping works on a copy, as the caller's rectangle is const. One that misses the surface
  // altogether ends up empty or inverted and returns Ok with nothing drawn.
  PlatformRect r = rect;
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > s->width) r.right = s->width;
  if (r.bottom > s->height) r.bottom = s->height;
  if (r.left >= r.right || r.top >= r.bottom) return BlitResult::Ok;
  const int32_t bytes = BytesPerPixel(s->bitsPerPixel);
  uint8_t* row0 = s->pixels + static_cast<size_t>(r.top) * s->pitch + static_cast<size_t>(r.left) * bytes;
  const int32_t w = r.right - r.left;
  // Only the first row is written pixel by pixel; the rows below are block copies of it, so it
  // must be complete before they start.
  for (int32_t x = 0; x < w; ++x) WritePixelBytes(row0 + static_cast<size_t>(x) * bytes, bytes, pixel);
  for (int32_t y = r.top + 1; y < r.bottom; ++y)
    std::memcpy(s->pixels + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(r.left) * bytes, row0,
                static_cast<size_t>(w) * bytes);
  return BlitResult::Ok;
}

// The layout is compared before the bytes, since equal bytes under another width or depth are
// another picture. The whole pitch is compared, row padding included. With nothing remembered, as
// at first or after Forget, the answer is true.
bool LastShownFrame::Changed(const PlatformSurface& frame) {
  const size_t bytes = frame.pixels && frame.pitch > 0 && frame.height > 0
                           ? static_cast<size_t>(frame.pitch) * static_cast<size_t>(frame.height)
                           : 0;
  const char* pixels = reinterpret_cast<const char*>(frame.pixels);
  if (bytes > 0 && !pixels_.empty() && frame.width == width_ && frame.height == height_ &&
      frame.bitsPerPixel == bitsPerPixel_ && frame.pitch == pitch_ && pixels_.size() == bytes &&
      std::memcmp(pixels_.data(), pixels, bytes) == 0)
    return false;
  width_ = frame.width;
  height_ = frame.height;
  bitsPerPixel_ = frame.bitsPerPixel;
  pitch_ = frame.pitch;
  // A frame without pixels clears the memory, so the next frame also counts as changed.
  if (bytes > 0)
    pixels_.assign(pixels, bytes);
  else
    pixels_.clear();
  return true;
}

