/*
 * Converts Windows RGB values into pixels of the display's depth and reads, writes, clips, blits,
 * fills and tints platform surfaces. A colour passes through MakePixelColour, whose small cache
 * saves repeated conversions, and GetPixelColourValue turns the resulting record into the raw
 * value that pixel writes and fills take. LockSurface records one surface and its description in
 * globals that the pixel routines can reuse until UnlockSurface. PlotPixel, FillRectangle and
 * TintRect fall back to the work surface when given none. Blits and fills repeat a bounded number
 * of times while the platform reports that it is still drawing.
 */
#include "engine/surface.h"

#include <cstring>

#include "engine/display.h"
#include "engine/random.h"
#include "platform/surface.h"

// The engine's own drawing generator: never seeded, so tints with noise repeat from
// run to run.
RandomGen gEngineRandom;

// The last colour converted or found in the cache. Its all-zero start already stands for colour 0
// with pixel value 0, so that colour matches at once without a conversion.
PixelColour gCurrentPixelColour{};
PixelColourCache gPixelColourCache{};
Surface* gLockedSurface = nullptr;
// A snapshot taken when the lock was made. UnlockSurface clears it, and the null pixel pointer
// then makes WriteSurfacePixel refuse to write through it.
SurfaceLockDesc gLockDesc{};

PlatformRect ToPlatformRect(const Rect& rect) { return PlatformRect{rect.left, rect.top, rect.right, rect.bottom}; }

namespace {
constexpr int32_t FILL_ATTEMPTS = 1000;

PixelColour gScratchColour{};

struct ChannelShifts {
  int32_t bitsPerPixel = 0;
  int32_t red = 0, green = 0, blue = 0;
};
// Shift counts for SplitPixelColour, kept between calls; bitsPerPixel 0 means none have been
// worked out yet.
ChannelShifts gShifts;

// Position of the lowest set bit: 0xF800 gives 11. A zero mask has to be answered first, because
// the loop would find no set bit to stop at.
int32_t TrailingZeros(uint32_t mask) {
  if (mask == 0) return 0;
  int32_t n = 0;
  while (!((mask >> n) & 1)) ++n;
  return n;
}

SurfaceLockDesc DescribeSurface(Surface* s) {
  SurfaceLockDesc d;
  d.pixels = s->pixels;
  d.pitch = s->pitch;
  d.width = s->width;
  d.height = s->height;
  d.bitsPerPixel = s->bitsPerPixel;
  return d;
}

// Checks no coordinates, so callers must have bounded x and y. The pitch is in bytes: with pitch
// 2560 and 32 bits, pixel (3, 2) lies at 2 * 2560 + 3 * 4 = 5132.
uint32_t ReadDescPixel(const SurfaceLockDesc& d, int32_t x, int32_t y) {
  const int32_t bytes = d.bitsPerPixel / 8;
  return ReadPixelBytes(d.pixels + static_cast<size_t>(y) * d.pitch + static_cast<size_t>(x) * bytes, bytes);
}

void WriteDescPixel(const SurfaceLockDesc& d, int32_t x, int32_t y, uint32_t value) {
  const int32_t bytes = d.bitsPerPixel / 8;
  WritePixelBytes(d.pixels + static_cast<size_t>(y) * d.pitch + static_cast<size_t>(x) * bytes, bytes, value);
}

// Inverse of GetPixelColourValue. At 24 bits the high byte goes first: 0x123456 is stored as 0x12,
// 0x34, 0x56. Only the field of the current depth is touched.
void StoreDepthValue(PixelColour* c, uint32_t value) {
  switch (gBitsPerPixel) {
    case 16:
      c->pixel16 = static_cast<uint16_t>(value);
      break;
    case 24:
      c->pixel24[0] = static_cast<uint8_t>(value >> 16);
      c->pixel24[1] = static_cast<uint8_t>(value >> 8);
      c->pixel24[2] = static_cast<uint8_t>(value);
      break;
    default:
      c->pixel32 = value;
      break;
  }
}

Surface* DefaultSurface(Surface* surface) { return surface ? surface : gWorkSurface; }
}  // namespace

uint32_t GetPixelColourValue(const PixelColour& c) {
  switch (gBitsPerPixel) {
    case 16:
      return c.pixel16;
    case 24:
      return (uint32_t(c.pixel24[0]) << 16) | (uint32_t(c.pixel24[1]) << 8) | c.pixel24[2];
    default:
      return c.pixel32;
  }
}

PixelColour PixelColourFromValue(uint32_t pixel) {
  PixelColour c{};
  StoreDepthValue(&c, pixel);
  return c;
}

// Looks in the current colour, then in the five cached records, and converts only when both miss.
// A cache hit also becomes the current colour and moves the cache's slot, which steers the next
// replacement.
void MakePixelColour(uint32_t colour, PixelColour* out) {
  if (colour == gCurrentPixelColour.colour) {
    if (out) *out = gCurrentPixelColour;
    return;
  }
  for (int32_t i = 0; i < 5; ++i) {
    if (gPixelColourCache.records[i].colour == colour) {
      gCurrentPixelColour = gPixelColourCache.records[i];
      gPixelColourCache.slot = i;
      if (out) *out = gCurrentPixelColour;
      return;
    }
  }
  int32_t slot = -1;
  // Colour 0 marks a free record, so free records are used up before anything is replaced.
  for (int32_t i = 0; i < 5 && slot < 0; ++i)
    if (gPixelColourCache.records[i].colour == 0) slot = i;
  // With all five in use, the record after the last one used is replaced, wrapping from 4 to 0.
  // After a hit on record 2, record 3 goes and record 2 survives.
  if (slot < 0) slot = (gPixelColourCache.slot + 1) % 5;

  // The conversion goes through the probe surface, as the display itself would
  // convert a colour drawn onto it.
  Surface* probe = gColourProbe.surface;
  if (probe) {
    PutPlatformPixel(probe, 0, 0, RgbToPlatformPixel(probe->bitsPerPixel, colour));
    // Cleared first so that split channels or another depth's field from the previous colour do
    // not linger in the new record.
    gCurrentPixelColour = PixelColour{};
    StoreDepthValue(&gCurrentPixelColour, GetPlatformPixel(probe, 0, 0));
    gCurrentPixelColour.colour = colour;
    gPixelColourCache.records[slot] = gCurrentPixelColour;
    gPixelColourCache.slot = slot;
  }
  if (out) *out = gCurrentPixelColour;
}

// The reference points at one shared record that the next call overwrites; copy the result to keep
// it across another conversion.
const PixelColour& MakePixelColourValue(uint32_t colour) {
  MakePixelColour(colour, &gScratchColour);
  return gScratchColour;
}

// Compares only the current depth's field, so two different RGB values that convert to the same
// pixel count as equal.
bool PixelColoursEqual(const PixelColour& a, const PixelColour& b) {
  switch (gBitsPerPixel) {
    case 16:
      return a.pixel16 == b.pixel16;
    case 24:
      return std::memcmp(a.pixel24, b.pixel24, 3) == 0;
    default:
      return a.pixel32 == b.pixel32;
  }
}

void SplitPixelColour(PixelColour* c) {
  if (gBitsPerPixel == 24) {
    c->red = c->pixel24[2];
    c->green = c->pixel24[1];
    c->blue = c->pixel24[0];
    return;
  }
  const PlatformPixelFormat& f = gWorkPixelFormat;
  // The shifts are worked out again only when the work format's depth differs from the one they
  // were made for.
  if (gShifts.bitsPerPixel != f.bitsPerPixel) {
    gShifts.bitsPerPixel = f.bitsPerPixel;
    gShifts.red = TrailingZeros(f.redMask);
    gShifts.green = TrailingZeros(f.greenMask);
    gShifts.blue = TrailingZeros(f.blueMask);
    uint32_t redMax = f.redMask >> gShifts.red, greenMax = f.greenMask >> gShifts.green,
             blueMax = f.blueMask >> gShifts.blue;
    int32_t red = gShifts.red, green = gShifts.green, blue = gShifts.blue;
    if (greenMax > redMax) ++green;
    if (greenMax > blueMax) ++green;
    if (redMax > blueMax) ++red;
    if (redMax > greenMax) ++red;
    if (blueMax > redMax) blue += 2;
    gShifts.red = red;
    gShifts.green = green;
    gShifts.blue = blue;
  }
  uint32_t pixel = gBitsPerPixel == 16 ? c->pixel16 : c->pixel32;
  c->red = static_cast<int32_t>((pixel & f.redMask) >> gShifts.red);
  c->green = static_cast<int32_t>((pixel & f.greenMask) >> gShifts.green);
  c->blue = static_cast<int32_t>((pixel & f.blueMask) >> gShifts.blue);
}

// There is a single lock record, so pair each successful call with UnlockSurface before locking
// another surface. False means that nothing was recorded and no lock count was raised.
bool LockSurface(Surface* surface) {
  if (gAppActive.load() == 0 || !surface) return false;
  gLockedSurface = surface;
  gLockDesc = DescribeSurface(surface);
  ++surface->lockCount;
  return true;
}

void UnlockSurface() {
  if (!gLockedSurface) return;
  --gLockedSurface->lockCount;
  gLockedSurface = nullptr;
  gLockDesc = SurfaceLockDesc{};
}

// Clears the output first, so a failed read leaves a zero record. With lock false the held lock's
// description is used if there is one; otherwise a fresh description is taken from the surface.
bool ReadSurfacePixel(Surface* surface, int32_t x, int32_t y, PixelColour* out, bool lock) {
  *out = PixelColour{};
  SurfaceLockDesc desc;
  if (lock || !gLockedSurface) {
    if (!surface) return false;
    desc = DescribeSurface(surface);
  } else {
    desc = gLockDesc;
  }
  if (!surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height) return false;
  // The description in use may belong to another surface: never read outside it.
  if (x >= desc.width || y >= desc.height || desc.bitsPerPixel != gBitsPerPixel) return false;
  StoreDepthValue(out, ReadDescPixel(desc, x, y));
  return true;
}

bool ReadPixel(Surface* surface, int32_t x, int32_t y, PixelColour* out) {
  return ReadSurfacePixel(surface, x, y, out, true);
}

bool WriteSurfacePixel(Surface* surface, int32_t x, int32_t y, const PixelColour& colour, bool lock,
                       const SurfaceLockDesc* desc) {
  SurfaceLockDesc d;
  // A fresh description wins when lock is set, even if the caller also passes one. Without lock,
  // the caller's description comes first and the held lock's is the last resort.
  if (lock) {
    if (!surface) return false;
    d = DescribeSurface(surface);
  } else if (desc) {
    d = *desc;
  } else {
    d = gLockDesc;
  }
  // A surface of another depth (made before the display's depth changed) cannot take
  // this depth's pixel value: written in a layout the surface does not use, it would
  // show as a wrong colour.
  if (!d.pixels || x < 0 || y < 0 || x >= d.width || y >= d.height || d.bitsPerPixel != gBitsPerPixel) return false;
  WriteDescPixel(d, x, y, GetPixelColourValue(colour));
  return true;
}

void PlotPixel(int32_t x, int32_t y, uint32_t colour, const Rect* clip, Surface* surface) {
  if (gAppActive.load() == 0) return;
  surface = DefaultSurface(surface);
  if (!surface) return;
  // Converted before the clip tests, so even a pixel that is then clipped away changes the current
  // colour and may fill a cache record.
  const PixelColour& c = MakePixelColourValue(colour);
  if (clip && !IsPointInRect(x, y, *clip)) return;
  if (x < 0 || y < 0 || x >= surface->width || y >= surface->height) return;
  // The held lock serves only when it is this surface's: another surface's description
  // would put the pixel into that surface, at an offset measured for this one.
  if (gLockedSurface == surface)
    WriteSurfacePixel(surface, x, y, c, false, &gLockDesc);
  else
    WriteSurfacePixel(surface, x, y, c, true, nullptr);
}

bool GetSurfaceRect(const Surface* surface, Rect* out) {
  if (!surface || !out) return false;
  *out = Rect{0, 0, surface->width, surface->height};
  return true;
}

bool IsPointInRect(int32_t x, int32_t y, const Rect& r) {
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

// Does not test for overlap: clipping 120..150 to bounds 0..100 leaves left 120 and right 100, an
// inverted rectangle. Callers that need a usable result check for overlap first. Amounts move to
// the paired rectangle unscaled.
Rect* ClipRect(Rect* paired, const Rect* bounds, Rect* rect) {
  if (!bounds || !rect) return rect;
  if (rect->left < bounds->left) {
    if (paired) paired->left += bounds->left - rect->left;
    rect->left = bounds->left;
  }
  if (rect->top < bounds->top) {
    if (paired) paired->top += bounds->top - rect->top;
    rect->top = bounds->top;
  }
  if (rect->right > bounds->right) {
    if (paired) paired->right -= rect->right - bounds->right;
    rect->right = bounds->right;
  }
  if (rect->bottom > bounds->bottom) {
    if (paired) paired->bottom -= rect->bottom - bounds->bottom;
    rect->bottom = bounds->bottom;
  }
  return rect;
}

bool BlitSurface(Surface* source, Surface* destination, const Rect* sourceRect, const Rect* destinationRect,
                 uint32_t flags) {
  if (!source || !destination) return false;
  // Only blits that touch the primary surface are refused while inactive; those between other
  // surfaces go on.
  if (gAppActive.load() == 0 && (source == gPrimarySurface || destination == gPrimarySurface)) return false;
  Rect src = sourceRect ? *sourceRect : Rect{0, 0, source->width, source->height};
  Rect dst = destinationRect ? *destinationRect : Rect{0, 0, destination->width, destination->height};
  Rect dstBounds{0, 0, destination->width, destination->height};
  Rect srcBounds{0, 0, source->width, source->height};
  // Clips the destination first and trims the source to match, then the reverse. A destination
  // starting at -10 is moved to 0 and the source's left edge goes up by 10, so the picture keeps
  // its place. Both are copies; the caller's rectangles stay unchanged.
  ClipRect(&src, &dstBounds, &dst);
  ClipRect(&dst, &srcBounds, &src);
  for (int32_t attempt = 0; attempt < BLIT_ATTEMPTS; ++attempt) {
    BlitResult r = BlitPlatformSurface(source, ToPlatformRect(src), destination, ToPlatformRect(dst),
                                       (flags & BLIT_SOURCE_KEY) != 0);
    if (r == BlitResult::Ok) return true;
    if (r == BlitResult::SurfaceLost) {
      RestorePlatformSurface(destination);
      return false;
    }
    if (r != BlitResult::StillDrawing) return false;
  }
  return false;
}

void FillRectangle(Rect* rect, uint32_t colour, bool present, Surface* surface, const Rect* clip) {
  if (gAppActive.load() == 0) return;
  surface = DefaultSurface(surface);
  if (!surface) return;
  Rect whole{0, 0, surface->width, surface->height};
  if (!rect) rect = &whole;
  // Clips the caller's own rectangle in place, so a rectangle reused for several fills shrinks
  // with each clip.
  if (clip) ClipRect(nullptr, clip, rect);
  if (rect->right < 0 || rect->bottom < 0 || rect->left >= surface->width || rect->top >= surface->height) return;
  uint32_t value = GetPixelColourValue(MakePixelColourValue(colour));
  for (int32_t attempt = 0; attempt < FILL_ATTEMPTS; ++attempt) {
    BlitResult r = FillPlatformSurface(surface, ToPlatformRect(*rect), value);
    if (r == BlitResult::SurfaceLost) {
      // After a successful restore the fill is tried again, which uses up one of the attempts; a
      // failed restore ends the loop.
      if (!RestorePlatformSurface(surface)) break;
      continue;
    }
    if (r != BlitResult::StillDrawing) break;
  }
  if (present) PresentWorkSurface();
}

// Scales each channel by factor / 128: 128 keeps a pixel, 64 halves it and 256 doubles it up to
// the channel's maximum. A negative factor is weighted by the tint colour: -128 with 0x0080FF
// gives 128 for red, 64 for green and 0 for blue.
void TintRect(Rect* rect, int32_t factor, bool present, Surface* surface, uint32_t tintColour,
              const PixelColour* skip, const TintNoise* noise) {
  if (gAppActive.load() == 0) return;
  surface = DefaultSurface(surface);
  if (!surface) return;
  int32_t factors[3];  // red, green, blue
  if (factor >= 0) {
    factors[0] = factors[1] = factors[2] = factor;
  } else {
    int32_t f = -factor;
    factors[0] = f * static_cast<int32_t>(tintColour & 0xFF) / 255;
    factors[1] = f * static_cast<int32_t>((tintColour >> 8) & 0xFF) / 255;
    factors[2] = f * static_cast<int32_t>((tintColour >> 16) & 0xFF) / 255;
  }
  Rect whole{0, 0, surface->width, surface->height};
  if (!rect) rect = &whole;
  if (rect->right <= 0 || rect->bottom <= 0 || rect->left >= surface->width || rect->top >= surface->height) return;
  // The overlap test above keeps this from inverting the rectangle. The caller's rectangle is
  // changed in place.
  ClipRect(nullptr, &whole, rect);

  const int32_t depth = surface->bitsPerPixel;
  uint32_t masks[3];
  if (depth == 24) {
    masks[0] = masks[1] = masks[2] = 0xFF;
  } else {
    PlatformPixelFormat f = GetPlatformPixelFormat(depth);
    masks[0] = f.redMask;
    masks[1] = f.greenMask;
    masks[2] = f.blueMask;
  }
  uint32_t floors[3];
  // When brightening, a channel is raised to at least its lowest step, since zero times any factor
  // would stay zero. For mask 0x07E0 that step is 0x0020.
  for (int i = 0; i < 3; ++i) floors[i] = factors[i] > 128 ? (masks[i] & (~masks[i] + 1)) : 0;
  const uint32_t skipValue = skip ? GetPixelColourValue(*skip) : 0;

  if (!LockSurface(surface)) return;
  const SurfaceLockDesc d = gLockDesc;
  for (int32_t y = rect->top; y < rect->bottom; ++y) {
    for (int32_t x = rect->left; x < rect->right; ++x) {
      uint32_t pixel = ReadDescPixel(d, x, y);
      if (skip && pixel == skipValue) continue;
      uint32_t values[3];
      if (depth == 24) {
        // The value is assembled as blue, green, red bytes.
        values[0] = pixel & 0xFF;
        values[1] = (pixel >> 8) & 0xFF;
        values[2] = (pixel >> 16) & 0xFF;
      } else {
        for (int i = 0; i < 3; ++i) values[i] = pixel & masks[i];
      }
      for (int i = 0; i < 3; ++i) {
        uint32_t v = values[i] < floors[i] ? floors[i] : values[i];
        // Channels are scaled where they stand in the pixel, without shifting down. The product
        // needs 64 bits: 0xFF0000 times 300 no longer fits in 32.
        values[i] = static_cast<uint32_t>(static_cast<uint64_t>(v) * static_cast<uint32_t>(factors[i]) / 128);
      }
      if (noise && gEngineRandom.GetRandomBelow(100) < static_cast<uint32_t>(noise->chance)) {
        // One scale serves all three channels. With amount 20, a draw of 0 gives 80 percent and a
        // draw of 39 gives 119.
        uint32_t scale = gEngineRandom.GetRandomBelow(static_cast<uint32_t>(2 * noise->amount)) + 100 -
                         static_cast<uint32_t>(noise->amount);
        for (auto& v : values) v = static_cast<uint32_t>(static_cast<uint64_t>(v) * scale / 100);
      }
      uint32_t out;
      if (depth == 24) {
        for (auto& v : values) v = v > 0xFF ? 0xFF : v;
        out = values[0] | (values[1] << 8) | (values[2] << 16);
      } else {
        // At 32 bits the top byte is carried over untouched.
        out = depth == 32 ? (pixel & 0xFF000000u) : 0;
        // Limiting to the mask stops a bright channel from spilling into its neighbour: 0x07E0
        // doubled is 0x0FC0 and goes back to 0x07E0. The final mask drops fractions that fell
        // below the channel's lowest bit.
        for (int i = 0; i < 3; ++i) out |= (values[i] > masks[i] ? masks[i] : values[i]) & masks[i];
      }
      WriteDescPixel(d, x, y, out);
    }
  }
  UnlockSurface();
  if (present) PresentWorkSurface();
}
