/*
 * Draws keyed images by their hot spot, zoomed, clipped, turned, shaded or mixed with the ground,
 * and turns tiled map areas into sprite lists. Plain draws run from DrawImage through DefaultClip
 * to KeyedBlit; combined ones pass PrepareCombinedImage, are worked out pixel by pixel in
 * DrawCombined and end in DrawImage as well. Rotation, zoom and blending each have one shared
 * buffer that the next use overwrites, so a result must be drawn before another is made.
 * DrawViewImages and DrawViewTiles both refill gViewSprites from empty, so the list has to reach
 * DrawSpriteList before either runs again.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/surface.h"
#include "platform/surface.h"

SpriteList gViewSprites{};
// The map position shown at the top left corner of the view rectangle; both view functions read
// it, so it must be set before they run.
int32_t gViewX = 0;
int32_t gViewY = 0;

namespace {

// A combined draw can pass through all three in turn, rotated, then zoomed, then blended; separate
// buffers keep a step from reading the surface it is writing.
ImageEntry gRotationBuffer{};
ImageEntry gZoomBuffer{};
ImageEntry gBlendBuffer{};

// Makes a shared buffer of the size, reusing it when the size is unchanged.
bool PrepareBuffer(ImageEntry* buffer, int32_t width, int32_t height) {
  // A change of display depth also forces a new surface. A reused one still holds its last
  // picture, so callers fill it before drawing.
  if (buffer->surface && buffer->width == width && buffer->height == height &&
      buffer->surface->bitsPerPixel == gBitsPerPixel)
    return true;
  return CreateBlankImage(buffer, width, height);
}

// Without a clip the work surface is limited to gScreenRect and another surface to its full size.
// The surface must not be null.
Rect DefaultClip(const Rect* clip, const Surface* surface) {
  Rect r = clip ? *clip : (surface == gWorkSurface ? gScreenRect : Rect{0, 0, surface->width, surface->height});
  // Never reach outside the target, whatever clip the caller gives.
  Rect bounds{0, 0, surface->width, surface->height};
  ClipRect(nullptr, &bounds, &r);
  return r;
}

// Only a blit that is still busy is tried again, up to BLIT_ATTEMPTS times. After a lost surface
// both sides are restored but this draw is given up, so the caller has to draw again.
bool KeyedBlit(const ImageEntry* image, const Rect& src, Surface* target, const Rect& dest) {
  for (int32_t attempt = 0; attempt < BLIT_ATTEMPTS; ++attempt) {
    BlitResult r = BlitPlatformSurface(image->surface, ToPlatformRect(src), target, ToPlatformRect(dest), true);
    if (r == BlitResult::Ok) return true;
    if (r == BlitResult::SurfaceLost) {
      RestorePlatformSurface(target);
      RestorePlatformSurface(image->surface);
      return false;
    }
    if (r != BlitResult::StillDrawing) return false;
  }
  return false;
}

struct Channels {
  // Index 0 is red, 1 green and 2 blue; max is the largest value of the channel once shifted down
  // to bit 0.
  uint32_t mask[3];
  int32_t shift[3];
  uint32_t max[3];
};

// The shift counts the zero bits below the mask: a red mask of 0xF800 gives shift 11 and max 31.
Channels ChannelsOf(int32_t depth) {
  PlatformPixelFormat f = GetPlatformPixelFormat(depth);
  Channels c{};
  uint32_t masks[3] = {f.redMask, f.greenMask, f.blueMask};
  for (int i = 0; i < 3; ++i) {
    c.mask[i] = masks[i];
    int32_t s = 0;
    while (masks[i] && !((masks[i] >> s) & 1)) ++s;
    c.shift[i] = s;
    c.max[i] = masks[i] >> s;
  }
  return c;
}

// Shading of one pixel by factor (128 unchanged).
uint32_t ShadePixel(uint32_t pixel, int32_t factor, int32_t depth, const Channels& ch) {
  uint32_t v[3], max[3];
  if (depth == 24) {
    // The three bytes, red the third stored byte.
    v[0] = pixel & 0xFF;
    v[1] = (pixel >> 8) & 0xFF;
    v[2] = (pixel >> 16) & 0xFF;
    max[0] = max[1] = max[2] = 255;
  } else {
    for (int i = 0; i < 3; ++i) {
      v[i] = (pixel & ch.mask[i]) >> ch.shift[i];
      max[i] = ch.max[i];
    }
  }
  // Darkening is a plain scale: factor 64 halves each channel. Brightening needs a level first,
  // because dark and bright pixels are treated differently.
  if (factor <= 127) {
    for (auto& c : v) c = c * static_cast<uint32_t>(factor) / 128;
  } else {
    uint32_t level = 0;
    if (depth == 24) {
      level = std::max(v[0], std::max(v[1], v[2])) / 2;
      // Multiplying a nearly black pixel would hardly change it, so it is lifted to a dark grey
      // before the gain is applied.
      if (level <= 16)
        for (auto& c : v) c = 32;
    } else {
      // The level puts the strongest channel on a scale of 0 to 128 whatever its bit width, so
      // 5-bit and 8-bit channels share the same thresholds.
      for (int i = 0; i < 3; ++i) level = std::max(level, v[i] * 128 / max[i]);
      if (level <= 16)
        for (int i = 0; i < 3; ++i) v[i] = std::max(v[i], max[i] * 16 / 128);
    }
    // The brighter the pixel, the lower the cap on its gain. With 8-bit masks a strongest channel
    // of 200 has level 100 and cap 156, so factor 200 gives 200 * 156 / 128 = 243, while a channel
    // already at 255 has cap 128 and stays as it is.
    uint32_t f = std::min<uint32_t>(256 - level, static_cast<uint32_t>(factor));
    for (auto& c : v) c = c * f / 128;
  }
  // Rounding can pass the maximum: in 24-bit colour 253 has level 126 and a gain of up to 130,
  // which makes 256. Uncut, that would spill into the neighbouring channel.
  for (int i = 0; i < 3; ++i) v[i] = std::min(v[i], max[i]);
  if (depth == 24) return v[0] | (v[1] << 8) | (v[2] << 16);
  // At 32 bits the top byte belongs to no colour channel and is kept from the original pixel.
  uint32_t out = depth == 32 ? (pixel & 0xFF000000u) : 0;
  for (int i = 0; i < 3; ++i) out |= (v[i] << ch.shift[i]) & ch.mask[i];
  return out;
}

// Weighs the image by u and the ground by 256 - u: with u 128, channels of 200 and 100 give (200 *
// 128 + 100 * 128) >> 8 = 150. The 64-bit sums leave room for weights beyond 256.
uint32_t MixPixel(uint32_t image, uint32_t background, int64_t u, int32_t depth, const Channels& ch) {
  const int64_t v = 256 - u;
  uint32_t out = depth == 32 ? (image & 0xFF000000u) : 0;
  for (int i = 0; i < 3; ++i) {
    const int64_t a = (image & ch.mask[i]) >> ch.shift[i], b = (background & ch.mask[i]) >> ch.shift[i];
    // Past full opacity the ground's weight turns negative and pushes the image's
    // colour further: a channel stops at its maximum, and at 0 where it would go below.
    const int64_t c = std::clamp<int64_t>((a * u + b * v) >> 8, 0, ch.max[i]);
    out |= (static_cast<uint32_t>(c) << ch.shift[i]) & ch.mask[i];
  }
  return out;
}

// The image ready for a combined draw: rotated and zoomed as asked.
const ImageEntry* PrepareCombinedImage(const ImageEntry* image, int32_t angle, int32_t zoom) {
  // Rotation comes before zoom, so the zoom applies to the turned picture with its new size and
  // hot spot. With neither asked for, the caller's own image is returned and no buffer is touched.
  if (angle > 0) image = MakeRotatedImage(image, angle);
  if (!image) return nullptr;
  if (zoom != 4000) {
    int32_t w = ScaleByZoom(image->width, zoom), h = ScaleByZoom(image->height, zoom);
    if (w < 1 || h < 1 || !PrepareBuffer(&gZoomBuffer, w, h)) return nullptr;
    Rect all{0, 0, w, h};
    // The keyed draw below skips transparent pixels, so the buffer needs the transparent colour
    // underneath or its previous picture would show through.
    FillRectangle(&all, MAGENTA, false, gZoomBuffer.surface);
    gZoomBuffer.hotX = ScaleByZoom(image->hotX, zoom);
    gZoomBuffer.hotY = ScaleByZoom(image->hotY, zoom);
    // Placing the image at its own scaled hot spot puts its top left corner at 0, 0 of the buffer.
    // The angle is 0 because any turn has been made already.
    DrawImage(image, gZoomBuffer.hotX, gZoomBuffer.hotY, &all, 0, zoom, false, gZoomBuffer.surface);
    gZoomBuffer.id = image->id;
    gZoomBuffer.alphaMask = nullptr;
    image = &gZoomBuffer;
  }
  return image;
}

// Combines the image with the work surface under it into the blend buffer, pixel by
// pixel, and draws the result.
template <typename Combine>
bool DrawCombined(const ImageEntry* image, int32_t x, int32_t y, const Rect* clip, bool present, Surface* surface,
                  Combine combine) {
  const Rect dest{x - image->hotX, y - image->hotY, x - image->hotX + image->width, y - image->hotY + image->height};
  if (!PrepareBuffer(&gBlendBuffer, image->width, image->height)) return false;
  Rect bufferRect{0, 0, image->width, image->height};
  FillRectangle(&bufferRect, MAGENTA, false, gBlendBuffer.surface);
  Rect from = dest;
  // The ground always comes from the work surface, even when the result is drawn to another
  // surface.
  BlitSurface(gWorkSurface, gBlendBuffer.surface, &from, &bufferRect, 0);
  Surface* img = image->surface;
  Surface* blend = gBlendBuffer.surface;
  const uint32_t key = GetPixelColourValue(image->key);
  for (int32_t row = 0; row < image->height; ++row)
    for (int32_t col = 0; col < image->width; ++col) {
      uint32_t p = GetPlatformPixel(img, col, row);
      // A transparent image pixel keeps the ground copied above, so drawing the whole buffer
      // leaves that spot looking the same.
      if (p == key) continue;
      PutPlatformPixel(blend, col, row, combine(p, GetPlatformPixel(blend, col, row), col, row));
    }
  // dest already has the hot spot taken off; a hot spot left in the buffer would shift the result
  // a second time.
  gBlendBuffer.hotX = 0;
  gBlendBuffer.hotY = 0;
  return DrawImage(&gBlendBuffer, dest.left, dest.top, clip, 0, 4000, present, surface);
}
}  // namespace

// Places the scaled image, then cuts the target rectangle to the clip and the source by the same
// amount converted back to image pixels. At zoom 8000, 20 target pixels cut on the left take 10
// from the source. An image wholly outside the clip returns false and presents nothing.
bool DrawImage(const ImageEntry* image, int32_t x, int32_t y, const Rect* clip, int32_t angle, int32_t zoom,
               bool present, Surface* surface) {
  if (gAppActive.load() == 0 || !image || !image->surface) return false;
  if (angle > 0) {
    image = MakeRotatedImage(image, angle);
    if (!image) return false;
  }
  if (!surface) surface = gWorkSurface;
  if (!surface) return false;
  const int32_t hx = ScaleByZoom(image->hotX, zoom), hy = ScaleByZoom(image->hotY, zoom);
  Rect dest{x - hx, y - hy, 0, 0};
  dest.right = dest.left + ScaleByZoom(image->width, zoom);
  dest.bottom = dest.top + ScaleByZoom(image->height, zoom);
  Rect src{0, 0, image->width, image->height};
  const Rect c = DefaultClip(clip, surface);
  if (dest.left < c.left) {
    int32_t d = c.left - dest.left;
    dest.left += d;
    src.left = UnscaleByZoom(d, zoom);
  }
  if (dest.top < c.top) {
    int32_t d = c.top - dest.top;
    dest.top += d;
    src.top = UnscaleByZoom(d, zoom);
  }
  if (dest.right > c.right) {
    int32_t d = dest.right - c.right;
    dest.right -= d;
    src.right -= UnscaleByZoom(d, zoom);
  }
  if (dest.bottom > c.bottom) {
    int32_t d = dest.bottom - c.bottom;
    dest.bottom -= d;
    src.bottom -= UnscaleByZoom(d, zoom);
  }
  // The source is tested as well as the target, since converting the cuts can use up a small
  // source while some target is left.
  if (dest.left >= dest.right || dest.top >= dest.bottom || src.left >= src.right || src.top >= src.bottom)
    return false;
  if (!KeyedBlit(image, src, surface, dest)) return false;
  if (present) PresentWorkSurface();
  return true;
}

// Works like DrawImage, but with separate scales for width and height in thousandths. With an
// angle the size applies to the whole turned picture, not to the image before turning.
bool DrawImageSized(const ImageEntry* image, int32_t x, int32_t y, const Rect* clip, int32_t angle, int32_t width,
                    int32_t height, bool present, Surface* surface) {
  if (gAppActive.load() == 0 || !image || !image->surface) return false;
  if (angle > 0) {
    image = MakeRotatedImage(image, angle);
    if (!image) return false;
  }
  if (!surface) surface = gWorkSurface;
  // An empty image or a size below a thousandth of it has no scale to divide the cuts by.
  if (!surface || image->width < 1 || image->height < 1) return false;
  // An image 50 wide drawn 75 wide has sx 1500: a hot spot at 20 moves to 30, and a cut of 30
  // target pixels takes 20 from the source.
  const int32_t sx = width * 1000 / image->width, sy = height * 1000 / image->height;
  if (sx < 1 || sy < 1) return false;
  Rect dest{x - sx * image->hotX / 1000, y - sy * image->hotY / 1000, 0, 0};
  dest.right = dest.left + width;
  dest.bottom = dest.top + height;
  Rect src{0, 0, image->width, image->height};
  const Rect c = DefaultClip(clip, surface);
  if (dest.left < c.left) {
    int32_t d = c.left - dest.left;
    dest.left += d;
    src.left = d * 1000 / sx;
  }
  if (dest.top < c.top) {
    int32_t d = c.top - dest.top;
    dest.top += d;
    src.top = d * 1000 / sy;
  }
  if (dest.right > c.right) {
    int32_t d = dest.right - c.right;
    dest.right -= d;
    src.right -= d * 1000 / sx;
  }
  if (dest.bottom > c.bottom) {
    int32_t d = dest.bottom - c.bottom;
    dest.bottom -= d;
    src.bottom -= d * 1000 / sy;
  }
  if (dest.left >= dest.right || dest.top >= dest.bottom || src.left >= src.right || src.top >= src.bottom)
    return false;
  if (!KeyedBlit(image, src, surface, dest)) return false;
  if (present) PresentWorkSurface();
  return true;
}

// The box is two pixels larger each way and the image sits one pixel in, which leaves a one-pixel
// frame: 30 x 20 gets a box of 32 x 22. The box is measured from the image as stored, before angle
// and zoom.
bool DrawImageBoxed(const ImageEntry* image, int32_t x, int32_t y, const Rect* clip, int32_t angle, int32_t zoom,
                    bool present, Surface* surface, uint32_t boxColour) {
  if (!image) return false;
  Rect box{x - image->hotX, y - image->hotY, 0, 0};
  box.right = box.left + image->width + 2;
  box.bottom = box.top + image->height + 2;
  FillRectangle(&box, boxColour, false, surface, clip);
  return DrawImage(image, x + 1, y + 1, clip, angle, zoom, present, surface);
}

// Turns the four corners about the hot spot to find the size needed, then walks the target and
// looks up the source pixel for each position. Going from target to source leaves no holes, which
// pushing source pixels forward would. With y pointing down, a positive angle turns clockwise.
const ImageEntry* MakeRotatedImage(const ImageEntry* image, int32_t angle) {
  if (gAppActive.load() == 0 || !image || !image->surface) return nullptr;
  const float theta = static_cast<float>(angle) * 3.14159265f / 180.0f;
  const float c = std::cos(theta), s = std::sin(theta);
  const int32_t cornersX[4] = {-image->hotX, image->width - 1 - image->hotX, -image->hotX,
                               image->width - 1 - image->hotX};
  const int32_t cornersY[4] = {-image->hotY, -image->hotY, image->height - 1 - image->hotY,
                               image->height - 1 - image->hotY};
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    int32_t rx = RoundToInt(cornersX[i] * c - cornersY[i] * s);
    int32_t ry = RoundToInt(cornersX[i] * s + cornersY[i] * c);
    if (i == 0 || rx < minX) minX = rx;
    if (i == 0 || rx > maxX) maxX = rx;
    if (i == 0 || ry < minY) minY = ry;
    if (i == 0 || ry > maxY) maxY = ry;
  }
  // Both extremes are pixels of the picture, hence the + 1. A 10 x 4 image with hot spot 0, 0
  // turned by 90 spans x -3 to 0 and y 0 to 9: 4 wide, 10 high, with its new hot spot at 3, 0.
  const int32_t width = maxX - minX + 1, height = maxY - minY + 1;
  if (!PrepareBuffer(&gRotationBuffer, width, height)) return nullptr;
  Rect all{0, 0, width, height};
  FillRectangle(&all, MAGENTA, false, gRotationBuffer.surface);
  // The key must match the fill, so that corners no source pixel reaches stay transparent,
  // whatever key the source image has.
  MakePixelColour(MAGENTA, &gRotationBuffer.key);
  SetPlatformColourKey(gRotationBuffer.surface, GetPixelColourValue(gRotationBuffer.key));
  gRotationBuffer.id = image->id;
  gRotationBuffer.hotX = -minX;
  gRotationBuffer.hotY = -minY;
  gRotationBuffer.alphaMask = nullptr;

  // The lookup turns backwards, hence the negated angle. Each row's and column's share is worked
  // out once in the tables, leaving only additions for each pixel.
  const float phi = -theta;
  const float cp = std::cos(phi), sp = std::sin(phi);
  const int32_t cx = (width - 1) / 2, cy = (height - 1) / 2;
  std::vector<int32_t> rx(static_cast<size_t>(height)), ry(static_cast<size_t>(height));
  std::vector<int32_t> qx(static_cast<size_t>(width)), qy(static_cast<size_t>(width));
  for (int32_t k = 0; k < height; ++k) {
    rx[static_cast<size_t>(k)] = RoundToInt((k - cy) * sp);
    ry[static_cast<size_t>(k)] = RoundToInt((k - cy) * cp);
  }
  for (int32_t l = 0; l < width; ++l) {
    qx[static_cast<size_t>(l)] = RoundToInt((l - cx) * cp);
    qy[static_cast<size_t>(l)] = RoundToInt((l - cx) * sp);
  }
  const Surface* src = image->surface;
  Surface* dst = gRotationBuffer.surface;
  const uint32_t key = GetPixelColourValue(image->key);
  for (int32_t k = 0; k < height; ++k)
    for (int32_t l = 0; l < width; ++l) {
      int32_t sx = qx[static_cast<size_t>(l)] - rx[static_cast<size_t>(k)] + image->width / 2;
      int32_t sy = qy[static_cast<size_t>(l)] + ry[static_cast<size_t>(k)] + image->height / 2;
      // Positions that fall outside the source keep the magenta fill.
      if (sx < 0 || sy < 0 || sx >= image->width || sy >= image->height) continue;
      uint32_t p = GetPlatformPixel(src, sx, sy);
      if (p == key) continue;
      // A pixel value of 0 is stored as 1, so no copied pixel of the turned image is 0.
      PutPlatformPixel(dst, l, k, p == 0 ? 1 : p);
    }
  return &gRotationBuffer;
}

// Only the shape of the image counts: its own colours are dropped, and the ground under each
// non-transparent pixel is shaded by the factor.
bool DrawImageRotated(const ImageEntry* image, int32_t x, int32_t y, int32_t factor, const Rect* clip, int32_t angle,
                      int32_t zoom, bool present, Surface* surface) {
  if (gAppActive.load() == 0 || !image || !image->surface || !gWorkSurface) return false;
  image = PrepareCombinedImage(image, angle, zoom);
  if (!image) return false;
  const int32_t depth = gBitsPerPixel;
  const Channels ch = ChannelsOf(depth);
  return DrawCombined(image, x, y, clip, present, surface, [&](uint32_t, uint32_t background, int32_t, int32_t) {
    return ShadePixel(background, factor, depth, ch);
  });
}

bool DrawImageRotatedPixels(const ImageEntry* image, int32_t x, int32_t y, int32_t opacity, const Rect* clip,
                            int32_t angle, int32_t zoom, bool present, Surface* surface, const AlphaMask* mask) {
  if (gAppActive.load() == 0 || !image || !image->surface || !gWorkSurface) return false;
  // The mask has to be fetched before the image is prepared, because the rotation and zoom buffers
  // carry none.
  if (!mask) mask = image->alphaMask;
  const bool rotated = angle > 0;
  image = PrepareCombinedImage(image, angle, zoom);
  if (!image) return false;
  const int32_t depth = gBitsPerPixel;
  const Channels ch = ChannelsOf(depth);
  // A mask is laid out for the unturned image, so a turned one falls back to the opacity. The size
  // test keeps the lookup by column and row inside the mask's data.
  const bool useMask = mask && mask->data && !rotated && mask->width >= image->width && mask->height >= image->height;
  // Doubling brings opacity to the 256 scale of MixPixel: 64 becomes 128, an even mix, and 128
  // becomes 256, the image alone. Mask values are used as such weights directly.
  const int64_t u = 2 * static_cast<int64_t>(opacity);
  return DrawCombined(image, x, y, clip, present, surface,
                      [&](uint32_t pixel, uint32_t background, int32_t col, int32_t row) -> uint32_t {
                        // A 24-bit display leaves the area unchanged.
                        if (depth == 24) return background;
                        const int64_t weight = useMask ? mask->data[col + row * mask->width] : u;
                        return MixPixel(pixel, background, weight, depth, ch);
                      });
}

// With no mask passed, the image's own alpha mask still takes precedence over the opacity when it
// can be used.
bool DrawImageRotatedDefault(const ImageEntry* image, int32_t x, int32_t y, int32_t opacity, const Rect* clip,
                             int32_t angle, int32_t zoom, bool present, Surface* surface) {
  return DrawImageRotatedPixels(image, x, y, opacity, clip, angle, zoom, present, surface, nullptr);
}

void AddSprite(SpriteList* list, const SpriteEntry& entry) {
  // Once the list is full, further sprites are dropped without notice.
  if (!list || list->count < 0 || list->count >= MAX_SPRITES) return;
  list->entries[list->count++] = entry;
}

void DrawSpriteList(SpriteList* list, const Rect* clip, int32_t zoom, bool present, Surface* surface) {
  if (gAppActive.load() == 0 || !list) return;
  // Slightly enlarged so that scaled tiles overlap instead of leaving seams.
  if (zoom > 4000)
    zoom = zoom * 101 / 100;
  else if (zoom < 400)
    zoom = zoom * 5 / 4;
  else if (zoom < 4000)
    zoom = zoom * 41 / 40;
  // Only the size of each sprite is enlarged, its position is not: zoom 8000 draws at 8080, 2000
  // at 2050 and 300 at 375, while 4000 stays exact.
  const int32_t count = std::min(list->count, MAX_SPRITES);
  for (int32_t i = 0; i < count; ++i) {
    SpriteEntry& e = list->entries[i];
    // The index is passed by address so that it can be corrected in the list itself. Sprites whose
    // image is not found are skipped.
    if (!CheckImageIndex(&e.imageIndex, e.imageId)) continue;
    DrawImage(&gImage[e.imageIndex], e.x, e.y, clip, e.angle, zoom, false, surface);
  }
  if (present) PresentWorkSurface();
}

namespace {
// Advances a screen offset by a zoomed tile size, carrying the fractions so that
// tiles stay where their map positions put them.
struct ZoomStepper {
  // A tile of 50 at zoom 4100 is 51 pixels with remainder 1000, so Next gives 51, 51, 51, 52: 205
  // pixels for four tiles, exactly 200 scaled.
  int32_t whole;
  int32_t remainder;
  int32_t sum = 0;
  ZoomStepper(int32_t size, int32_t zoom)
      : whole(static_cast<int32_t>(static_cast<int64_t>(size) * zoom / 4000)),
        remainder(static_cast<int32_t>(static_cast<int64_t>(size) * zoom % 4000)) {}
  int32_t Next() {
    sum += remainder;
    if (sum >= 4000) {
      sum -= 4000;
      return whole + 1;
    }
    return whole;
  }
};

// Finds the last tile edge at or before the view's start, so the pattern stays tied to the area as
// the view moves. An area at 100 with tiles of 64 and a view at 250 starts at 100 + 2 * 64 = 228.
int32_t FirstTileStart(int32_t areaStart, int32_t viewStart, int32_t tile) {
  if (viewStart <= areaStart) return areaStart;
  return areaStart + (viewStart - areaStart) / tile * tile;
}
}  // namespace

void DrawViewImages(int32_t areaCount, const TiledArea* areas, int32_t zoom, const Rect& view) {
  // The list is emptied before the arguments are checked, so a call that returns early leaves
  // nothing old to draw.
  gViewSprites.count = 0;
  // Without a zoom the view has no size in map pixels.
  if (!areas || zoom <= 0) return;
  const int32_t w = UnscaleByZoom(view.right - view.left, zoom), h = UnscaleByZoom(view.bottom - view.top, zoom);
  for (int32_t i = 0; i < areaCount; ++i) {
    const TiledArea& a = areas[i];
    // An area without a tile size or a pattern has nothing to repeat.
    if (a.tileWidth < 1 || a.tileHeight < 1 || a.columns < 1 || a.rows < 1 || !a.tiles) continue;
    if (a.right <= gViewX || a.left >= gViewX + w || a.bottom <= gViewY || a.top >= gViewY + h) continue;
    const int32_t colStart = FirstTileStart(a.left, gViewX, a.tileWidth);
    const int32_t rowStart = FirstTileStart(a.top, gViewY, a.tileHeight);
    ZoomStepper rowStep(a.tileHeight, zoom);
    // Negative when the first tile begins before the view; the draw's clip cuts off the part
    // outside.
    int32_t sy = ScaleByZoom(rowStart - gViewY, zoom);
    for (int32_t row = rowStart; row < gViewY + h + a.tileHeight; row += a.tileHeight) {
      // A fresh stepper for each row makes the carried pixels fall in the same columns, so tiles
      // line up vertically.
      ZoomStepper colStep(a.tileWidth, zoom);
      int32_t sx = ScaleByZoom(colStart - gViewX, zoom);
      for (int32_t col = colStart; col < gViewX + w + a.tileWidth; col += a.tileWidth) {
        if (col < a.right && row < a.bottom) {
          // The pattern repeats in both directions: with 3 columns and 2 rows, the tile 3 down and
          // 4 across is 3 * (3 % 2) + 4 % 3 = 4.
          int32_t tile = a.columns * (((row - a.top) / a.tileHeight) % a.rows) + ((col - a.left) / a.tileWidth) % a.columns;
          AddSprite(&gViewSprites, SpriteEntry{a.tiles[tile], 1, sx + view.left, sy + view.top, a.extra, 0});
        }
        sx += colStep.Next();
      }
      sy += rowStep.Next();
    }
  }
}

// Unlike DrawViewImages, this steps by the scaled tile size without carrying fractions, and takes
// each tile's index and id from the area's own tables.
void DrawViewTiles(const TileSetList& list, int32_t zoom, const Rect& view) {
  gViewSprites.count = 0;
  if (!list.areas || zoom <= 0) return;
  const int32_t w = UnscaleByZoom(view.right - view.left, zoom), h = UnscaleByZoom(view.bottom - view.top, zoom);
  for (int32_t i = 0; i < list.count; ++i) {
    const TileSetArea& a = list.areas[i];
    if (a.tileWidth < 1 || a.tileHeight < 1) continue;  // no tile size, nothing to repeat
    if (a.right <= gViewX || a.left >= gViewX + w || a.bottom <= gViewY || a.top >= gViewY + h) continue;
    const int32_t colStart = FirstTileStart(a.left, gViewX, a.tileWidth);
    const int32_t rowStart = FirstTileStart(a.top, gViewY, a.tileHeight);
    const int32_t stepX = ScaleByZoom(a.tileWidth, zoom), stepY = ScaleByZoom(a.tileHeight, zoom);
    // Stays 0 for an area without columns or rows, which therefore repeats its first image.
    int32_t tile = 0;
    int32_t sy = ScaleByZoom(rowStart - gViewY, zoom);
    for (int32_t row = rowStart; row < gViewY + h; row += a.tileHeight, sy += stepY) {
      int32_t sx = ScaleByZoom(colStart - gViewX, zoom);
      for (int32_t col = colStart; col < gViewX + w; col += a.tileWidth, sx += stepX) {
        if (col >= a.right || row >= a.bottom) continue;
        if (a.columns > 0 && a.rows > 0)
          tile = a.columns * (((row - a.top) / a.tileHeight) % a.rows) + ((col - a.left) / a.tileWidth) % a.columns;
        SpriteEntry e{0, 0, sx + view.left, sy + view.top, a.extra, 0};
        // The tables hold 20 tiles. A tile beyond them, or one without an id, is counted on from
        // the first entry instead: tile 23 uses the first index and id plus 23.
        if (tile < 20 && tile >= 0 && a.imageIds[tile] > 0) {
          e.imageIndex = a.imageIndexes[tile];
          e.imageId = a.imageIds[tile];
        } else {
          e.imageIndex = a.imageIndexes[0] + tile;
          e.imageId = a.imageIds[0] + tile;
        }
        AddSprite(&gViewSprites, e);
      }
    }
  }
}

// A pointer returned by MakeRotatedImage refers to the first of these buffers and must not be
// drawn after this call.
void ReleaseDrawingBuffers() {
  ReleaseImageSurface(&gRotationBuffer);
  ReleaseImageSurface(&gZoomBuffer);
  ReleaseImageSurface(&gBlendBuffer);
}
