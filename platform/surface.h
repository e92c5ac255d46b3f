#pragma once
#include <cstdint>
#include <cstring>
#include <string>

// Rectangles are {left, top, right, bottom}; right and bottom are exclusive for
// surfaces and blits.
struct PlatformRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The pixel layouts the display works in. 16 bits: 5-6-5; 24 bits: blue, green, red
// bytes in memory; 32 bits: x8r8g8b8 words.
struct PlatformPixelFormat {
  int32_t bitsPerPixel = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
  uint32_t alphaMask = 0;
};

// A plain pixel buffer. Surfaces are never lost; the lock count only documents use.
// A 24-bit pixel value (for fills and colour keys) is first stored byte × 65536 +
// second × 256 + third, the order in which the display code assembles it.
struct PlatformSurface {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t pitch = 0;
  uint8_t* pixels = nullptr;
  bool hasColourKey = false;
  uint32_t colourKey = 0;
  int32_t lockCount = 0;
};

// One pixel value of a row in memory, 2, 3 or 4 bytes wide (3 bytes in the order of
// the 24-bit value above).
inline uint32_t ReadPixelBytes(const uint8_t* p, int32_t bytes) {
  switch (bytes) {
    case 2: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 3:
      return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

inline void WritePixelBytes(uint8_t* p, int32_t bytes, uint32_t value) {
  switch (bytes) {
    case 2: {
      uint16_t v = static_cast<uint16_t>(value);
      std::memcpy(p, &v, 2);
      break;
    }
    case 3:
      p[0] = static_cast<uint8_t>(value >> 16);
      p[1] = static_cast<uint8_t>(value >> 8);
      p[2] = static_cast<uint8_t>(value);
      break;
    default:
      std::memcpy(p, &value, 4);
      break;
  }
}

enum class BlitResult { Ok, SurfaceLost, StillDrawing, Failed };

bool IsSupportedPixelDepth(int32_t bitsPerPixel);
PlatformPixelFormat GetPlatformPixelFormat(int32_t bitsPerPixel);

// Null for a size below 1, a size beyond 16384 or an unsupported depth. Content is
// zeroed.
PlatformSurface* CreatePlatformSurface(int32_t width, int32_t height, int32_t bitsPerPixel);
void ReleasePlatformSurface(PlatformSurface* surface);

// Always true: a CPU surface cannot be lost. Kept for the callers' restore paths.
bool RestorePlatformSurface(PlatformSurface* surface);

void SetPlatformColourKey(PlatformSurface* surface, uint32_t pixel);

// Raw pixel access; coordinates must lie inside the surface.
uint32_t GetPlatformPixel(const PlatformSurface* surface, int32_t x, int32_t y);
void PutPlatformPixel(PlatformSurface* surface, int32_t x, int32_t y, uint32_t pixel);

// Conversions between Windows RGB values (red in the low byte) and pixel values,
// the way the system's drawing context converts them: channels are cut to the
// format's width, and widened back by repeating their top bits.
uint32_t RgbToPlatformPixel(int32_t bitsPerPixel, uint32_t rgb);
uint32_t PlatformPixelToRgb(int32_t bitsPerPixel, uint32_t pixel);

// Copies (stretching when the sizes differ) the source rectangle to the destination
// rectangle, skipping source pixels equal to the source colour key when asked. Both
// rectangles must lie inside their surfaces (Failed otherwise).
BlitResult BlitPlatformSurface(const PlatformSurface* source, const PlatformRect& sourceRect,
                               PlatformSurface* destination, const PlatformRect& destinationRect,
                               bool useSourceKey);
// Fills the rectangle (clipped to the surface) with a pixel value.
BlitResult FillPlatformSurface(PlatformSurface* surface, const PlatformRect& rect, uint32_t pixel);

// Writes the surface as a picture file (24-bit colour) so that a person can look at
// it. False when the file cannot be written.
bool WriteSurfacePng(const PlatformSurface* surface, const std::string& path);
bool WriteSurfaceBmp(const PlatformSurface* surface, const std::string& path);

// Remembers the last frame handed to the window, so a frame that is the same picture
// again is not uploaded and rendered again: most frames of a day are repeats, and each
// upload costs a whole-frame copy and render.
class LastShownFrame {
 public:
  // True (and the frame remembered) when frame differs from the last one remembered.
  bool Changed(const PlatformSurface& frame);
  // After the window lost its picture (a new texture, a reset renderer).
  void Forget() { pixels_.clear(); }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bitsPerPixel_ = 0;
  int32_t pitch_ = 0;
  std::string pixels_;
};

