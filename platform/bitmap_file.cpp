/*
 * Turns the bytes of a BMP file into a top-down picture, writes a picture as a 24-bit BMP, and
 * stretches part of a picture onto a platform surface. Pixels carry red in the low byte, then
 * green, then blue. Decoding checks the header, the palette and the amount of pixel data before it
 * allocates the picture, so the uncompressed loops need no bounds checks of their own, while RLE8
 * data is checked as it is read. A failed decode leaves an empty picture.
 */
#include "platform/bitmap_file.h"

#include <algorithm>
#include <cstring>

namespace {
uint32_t Read16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A picture of 16384 by 16384 pixels at four bytes each takes one gibibyte, the most a decode can
// allocate for pixels.
constexpr int32_t MAX_SIDE = 16384;
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_BITFIELDS = 3;
// An RLE8 run of two bytes paints at most 255 pixels, so a picture larger than its data
// can cover is refused before anything is allocated for it. The slack admits a tiny
// picture whose last row is left to the background.
constexpr size_t RLE8_MOST_PIXELS_PER_RUN = 255;
constexpr size_t RLE8_PIXEL_SLACK = 256;

// a * b, false when it does not fit.
bool Multiply(size_t a, size_t b, size_t* product) { return !__builtin_mul_overflow(a, b, product); }

uint32_t RgbFromQuad(const uint8_t* q) { return uint32_t(q[2]) | (uint32_t(q[1]) << 8) | (uint32_t(q[0]) << 16); }

// Scales a masked channel to 8 bits.
uint32_t Channel(uint32_t value, uint32_t mask) {
  // Without a set bit, the search for the lowest one would not end.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  // With mask 0x7C00 the shift is 10 and max is 31, so a field of 16 becomes 16 * 255 / 31 = 131.
  uint32_t max = mask >> shift;
  return ((value & mask) >> shift) * 255 / max;
}

// Paints an RLE8 stream onto out's bottom-up picture (already sized). False when the
// data ends before the end-of-picture mark. Positions stop at the picture's edge: what
// lies beyond is not drawn, and a long file of skips cannot count past the integer's range.
bool DecodeRle8(const uint8_t* src, size_t available, const std::vector<uint32_t>& palette, DecodedBitmap& out) {
  const int32_t width = out.width, height = out.height;
  auto row = [&](int32_t fileRow) { return out.pixels.data() + static_cast<size_t>(height - 1 - fileRow) * width; };
  // A position equal to the limit is off the picture. An end-of-line mark brings x back to 0, but
  // nothing lowers fileRow, so past the top row the stream is only read through.
  auto advance = [](int32_t at, int32_t by, int32_t limit) { return std::min(at + by, limit); };
  size_t i = 0;
  int32_t x = 0, fileRow = 0;
  while (true) {
    if (i + 2 > available) return false;
    const uint8_t count = src[i], value = src[i + 1];
    i += 2;
    if (count > 0) {
      // The row test must come first, because row(height) would point before the picture. At x ==
      // width the fill length is 0.
      if (fileRow < height) std::fill_n(row(fileRow) + x, std::min<int32_t>(count, width - x), palette[value]);
      x = advance(x, count, width);
    } else if (value == 0) {
      x = 0;
      fileRow = advance(fileRow, 1, height);
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (i + 2 > available) return false;
      x = advance(x, src[i], width);
      fileRow = advance(fileRow, src[i + 1], height);
      i += 2;
    } else {
      // Literal runs are padded to an even length: 3 pixels take 4 bytes, and the padding byte
      // must be present too.
      const size_t runBytes = value + (value & 1u);
      if (i + runBytes > available) return false;
      if (fileRow < height)
        for (int32_t k = 0; k < value && x + k < width; ++k) row(fileRow)[x + k] = palette[src[i + k]];
      x = advance(x, value, width);
      // The whole run is passed over in the data even when the right edge cut its drawing short.
      i += runBytes;
    }
  }
}
}  // namespace

bool DecodeBitmapFile(const uint8_t* data, size_t size, DecodedBitmap& out) {
  out = DecodedBitmap{};
  // 26 bytes hold the file header and the smallest info header, which covers every read in the
  // 12-byte branch below.
  if (!data || size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixelOffset = Read32(data + 10);
  const uint8_t* info = data + 14;
  const uint32_t infoSize = Read32(info);
  int32_t width, height;
  uint32_t bitCount, compression = BI_RGB, coloursUsed = 0;
  uint32_t paletteEntryBytes = 4;
  uint32_t masks[3] = {0, 0, 0};
  if (infoSize == 12) {
    width = static_cast<int16_t>(Read16(info + 4));
    height = static_cast<int16_t>(Read16(info + 6));
    bitCount = Read16(info + 10);
    paletteEntryBytes = 3;
  } else if (infoSize >= 40 && 14 + static_cast<size_t>(infoSize) <= size) {
    width = static_cast<int32_t>(Read32(info + 4));
    height = static_cast<int32_t>(Read32(info + 8));
    bitCount = Read16(info + 14);
    compression = Read32(info + 16);
    coloursUsed = Read32(info + 32);
    if (compression == BI_BITFIELDS) {
      // The masks follow a plain info header, or sit inside a larger one.
      size_t at = 14 + 40;
      // A 40-byte header proves only 54 bytes, and the masks end at byte 66.
      if (at + 12 > size) return false;
      masks[0] = Read32(data + at);
      masks[1] = Read32(data + at + 4);
      masks[2] = Read32(data + at + 8);
    }
  } else {
    return false;
  }
  // Widened first: the most negative height has no positive twin.
  const bool topDown = height < 0;
  const int64_t rows = topDown ? -static_cast<int64_t>(height) : height;
  if (width < 1 || rows < 1 || width > MAX_SIDE || rows > MAX_SIDE) return false;
  height = static_cast<int32_t>(rows);
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return false;
  if (compression == BI_RLE8 && (bitCount != 8 || topDown)) return false;
  if (compression == BI_BITFIELDS && bitCount != 16 && bitCount != 32) return false;
  if (compression != BI_RGB && compression != BI_RLE8 && compression != BI_BITFIELDS) return false;
  // 16-bit pixels without masks hold five bits each of red, green and blue, with the top bit
  // unused.
  if (compression == BI_RGB && bitCount == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }

  std::vector<uint32_t> palette;
  if (bitCount <= 8) {
    // A count of 0 means the full palette for the depth, such as 16 colours at 4 bits.
    uint32_t entries = coloursUsed ? coloursUsed : (1u << bitCount);
    if (entries > 256) return false;
    size_t paletteStart = 14 + static_cast<size_t>(infoSize) + (compression == BI_BITFIELDS ? 12 : 0);
    if (paletteStart + static_cast<size_t>(entries) * paletteEntryBytes > size) return false;
    for (uint32_t i = 0; i < entries; ++i) palette.push_back(RgbFromQuad(data + paletteStart + i * paletteEntryBytes));
    // Filled up with black to 256 entries, so that each possible pixel byte is a valid index even
    // when the file lists fewer colours.
    palette.resize(256, 0);
  }
  if (pixelOffset >= size) return false;

  // The picture must be one the file's data can hold, checked before its pixels are
  // allocated: a few forged header bytes must not cost a gigabyte.
  const uint8_t* src = data + pixelOffset;
  const size_t available = size - pixelOffset;
  size_t pixelCount = 0, pixelBytes = 0, stride = 0, dataBytes = 0;
  if (!Multiply(static_cast<size_t>(width), static_cast<size_t>(height), &pixelCount) ||
      !Multiply(pixelCount, sizeof(uint32_t), &pixelBytes))
    return false;
  if (compression == BI_RLE8) {
    // With 10 bytes of data, 5 runs cover at most 1275 pixels, so with the slack a picture of up
    // to 1531 pixels passes.
    size_t coverable = 0;
    if (!Multiply(available / 2, RLE8_MOST_PIXELS_PER_RUN, &coverable) || pixelCount > coverable + RLE8_PIXEL_SLACK)
      return false;
  } else {
    size_t rowBits = 0;
    if (!Multiply(static_cast<size_t>(width), bitCount, &rowBits)) return false;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes. The last row must have its padding too, or the data counts as too short.
    stride = (rowBits + 31) / 32 * 4;
    if (!Multiply(stride, static_cast<size_t>(height), &dataBytes) || dataBytes > available) return false;
  }

  out.width = width;
  out.height = height;
  // Pixels that an RLE8 stream skips keep this black, whatever the palette's first colour is.
  out.pixels.assign(pixelCount, 0);
  auto row = [&](int32_t fileRow) -> uint32_t* {
    int32_t y = topDown ? fileRow : height - 1 - fileRow;
    return out.pixels.data() + static_cast<size_t>(y) * width;
  };

  if (compression == BI_RLE8) {
    if (DecodeRle8(src, available, palette, out)) return true;
    out = DecodedBitmap{};
    return false;
  }

  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* p = src + stride * static_cast<size_t>(r);
    uint32_t* dst = row(r);
    for (int32_t x = 0; x < width; ++x) {
      switch (bitCount) {
        case 1:
          // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
          dst[x] = palette[(p[x >> 3] >> (7 - (x & 7))) & 1];
          break;
        case 4:
          dst[x] = palette[(p[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
          break;
        case 8:
          dst[x] = palette[p[x]];
          break;
        case 16: {
          uint32_t v = Read16(p + x * 2);
          dst[x] = Channel(v, masks[0]) | (Channel(v, masks[1]) << 8) | (Channel(v, masks[2]) << 16);
          break;
        }
        case 24:
          dst[x] = RgbFromQuad(p + x * 3);
          break;
        case 32:
          if (compression == BI_BITFIELDS) {
            uint32_t v = Read32(p + x * 4);
            dst[x] = Channel(v, masks[0]) | (Channel(v, masks[1]) << 8) | (Channel(v, masks[2]) << 16);
          } else {
            dst[x] = RgbFromQuad(p + x * 4);
          }
          break;
      }
    }
  }
  return true;
}

// Asks rgbAt once for each pixel, from the bottom row up and left to right, so a callback must not
// count on top-down order. DecodeBitmapFile can read the result back when the sides are within its
// limits.
std::string EncodeBitmapFile(int32_t width, int32_t height, const std::function<uint32_t(int32_t x, int32_t y)>& rgbAt) {
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
  constexpr uint32_t HEADER_BYTES = 14 + 40;
  constexpr uint32_t PIXELS_PER_METRE = 2835;  // 72 dots per inch
  std::string out;
  out.reserve(HEADER_BYTES + imageBytes);
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  out += "BM";
  put(HEADER_BYTES + imageBytes, 4);
  put(0, 4);
  put(HEADER_BYTES, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);  // positive: rows stored bottom up
  put(1, 2);
  put(24, 2);
  put(BI_RGB, 4);
  put(imageBytes, 4);
  put(PIXELS_PER_METRE, 4);
  put(PIXELS_PER_METRE, 4);
  put(0, 4);
  put(0, 4);
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t c = rgbAt(x, y);
      out.push_back(static_cast<char>((c >> 16) & 0xFF));
      out.push_back(static_cast<char>((c >> 8) & 0xFF));
      out.push_back(static_cast<char>(c & 0xFF));
    }
    // Fills the row to its four-byte boundary: 5 pixels take 15 bytes and get one zero.
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

// Takes one source pixel for each surface pixel, without blending. A source width or height of 0
// stands for the bitmap's whole side, still counted from sourceLeft or sourceTop.
void CopyBitmapToSurface(const DecodedBitmap& bitmap, int32_t sourceLeft, int32_t sourceTop, int32_t sourceWidth,
                         int32_t sourceHeight, PlatformSurface* surface) {
  if (!surface || bitmap.width < 1 || bitmap.height < 1) return;
  if (sourceWidth == 0) sourceWidth = bitmap.width;
  if (sourceHeight == 0) sourceHeight = bitmap.height;
  if (sourceWidth < 1 || sourceHeight < 1) return;
  for (int32_t y = 0; y < surface->height; ++y) {
    // The product is widened because it can exceed 32 bits. Rounding down keeps the last row
    // inside the source: with 50 source rows on 100 surface rows, y = 99 gives 49.
    int32_t by = sourceTop + static_cast<int32_t>(static_cast<int64_t>(y) * sourceHeight / surface->height);
    for (int32_t x = 0; x < surface->width; ++x) {
      int32_t bx = sourceLeft + static_cast<int32_t>(static_cast<int64_t>(x) * sourceWidth / surface->width);
      // Parts outside the bitmap come out black, as a stretch from a bitmap edge does.
      uint32_t rgb = 0;
      if (bx >= 0 && by >= 0 && bx < bitmap.width && by < bitmap.height)
        rgb = bitmap.pixels[static_cast<size_t>(by) * bitmap.width + bx];
      PutPlatformPixel(surface, x, y, RgbToPlatformPixel(surface->bitsPerPixel, rgb));
    }
  }
}
