/*
 * Saves a surface as a PNG or BMP file. For PNG the pixels become RGB rows, each row gets a filter
 * byte, zlib packs the result and PutChunk wraps it; for BMP, EncodeBitmapFile fetches pixels
 * through a callback. Both build the whole file in memory before WriteBytes opens the path, so a
 * failed compression leaves an existing file untouched.
 */
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "platform/bitmap_file.h"
#include "platform/surface.h"

namespace {
// Rows of red, green, blue bytes, top row first.
std::vector<uint8_t> SurfaceRgbRows(const PlatformSurface* s) {
  std::vector<uint8_t> rgb(static_cast<size_t>(s->width) * s->height * 3);
  size_t i = 0;
  for (int32_t y = 0; y < s->height; ++y)
    for (int32_t x = 0; x < s->width; ++x) {
      uint32_t c = PlatformPixelToRgb(s->bitsPerPixel, GetPlatformPixel(s, x, y));
      // The low byte is red, so 0x0000FF is stored as 255, 0, 0.
      rgb[i++] = static_cast<uint8_t>(c);
      rgb[i++] = static_cast<uint8_t>(c >> 8);
      rgb[i++] = static_cast<uint8_t>(c >> 16);
    }
  return rgb;
}

// PNG stores numbers with the highest byte first: 640 becomes 0, 0, 2, 128.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // The length counts the data alone, while the checksum covers type and data but not the length,
  // so its range starts here.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBig32(out, static_cast<uint32_t>(crc));
}

bool WriteBytes(const std::string& path, const void* bytes, size_t count) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes, 1, count, f) == count;
  // Closing flushes the last buffered bytes, so a full disk may show only here. The file is closed
  // even after a failed write.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}
}  // namespace

bool WriteSurfacePng(const PlatformSurface* s, const std::string& path) {
  if (!s) return false;
  std::vector<uint8_t> rgb = SurfaceRgbRows(s);
  const size_t rowBytes = static_cast<size_t>(s->width) * 3;
  std::vector<uint8_t> raw;
  // Each row is one byte longer for its filter type: a 2 by 2 picture takes (6 + 1) * 2 = 14
  // bytes.
  raw.reserve((rowBytes + 1) * s->height);
  for (int32_t y = 0; y < s->height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgb.begin() + static_cast<long>(y * rowBytes),
               rgb.begin() + static_cast<long>((y + 1) * rowBytes));
  }
  // The worst-case size goes in; compress2 replaces it with the real one, and the buffer is then
  // cut to that so the chunk carries no spare bytes.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(s->width));
  PutBig32(header, static_cast<uint32_t>(s->height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter method, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return WriteBytes(path, out.data(), out.size());
}

bool WriteSurfaceBmp(const PlatformSurface* s, const std::string& path) {
  if (!s) return false;
  const std::string bytes = EncodeBitmapFile(s->width, s->height, [s](int32_t x, int32_t y) {
    return PlatformPixelToRgb(s->bitsPerPixel, GetPlatformPixel(s, x, y));
  });
  return WriteBytes(path, bytes.data(), bytes.size());
}
