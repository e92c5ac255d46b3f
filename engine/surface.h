#pragma once

#include <cstdint>

// Surfaces, colours and the primitive operations on them. Colours passed in are
// Windows RGB values (red in the low byte); a PixelColour is one converted for the
// display's depth. Operations that draw return at once while the application is
// inactive.

// {left, top, right, bottom}; right and bottom are exclusive.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// A plain pixel buffer of the platform layer; only the engine looks inside.
struct PlatformSurface;
using Surface = PlatformSurface;

// The same rectangle in the platform layer's terms, for the engine's blits and fills.
struct PlatformRect;
PlatformRect ToPlatformRect(const Rect& rect);

struct PixelColour {
  uint32_t pixel32;  // the pixel on a 32-bit display
  uint32_t colour;   // the Windows RGB value converted
  int32_t red;       // channels filled by SplitPixelColour
  int32_t green;
  int32_t blue;
  uint16_t pixel16;  // the pixel on a 16-bit display
  uint8_t pixel8;    // never filled: 8-bit displays are refused
  uint8_t pixel24[3];  // the pixel's bytes in memory order on a 24-bit display
};
static_assert(sizeof(PixelColour) == 28);

// A locked surface's pixels.
struct SurfaceLockDesc {
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
};

struct PixelColourCache {
  PixelColour records[5];
  int32_t slot;
};

// Random spread of a tint: with chance percent, the pixel's values are scaled by a
// factor drawn from 100 − amount … 100 + amount percent.
struct TintNoise {
  int32_t chance;
  int32_t amount;
};

constexpr uint32_t BLIT_SOURCE_KEY = 1;
// How often a blit is tried again while its surface is busy or being restored.
constexpr int32_t BLIT_ATTEMPTS = 10000;

extern PixelColour gCurrentPixelColour;
extern PixelColourCache gPixelColourCache;
extern Surface* gLockedSurface;
extern SurfaceLockDesc gLockDesc;

void MakePixelColour(uint32_t colour, PixelColour* out);
// Converts into a scratch record and returns it.
const PixelColour& MakePixelColourValue(uint32_t colour);
bool PixelColoursEqual(const PixelColour& a, const PixelColour& b);
void SplitPixelColour(PixelColour* colour);
// The pixel value of the display's depth (24 bits: first byte × 65536 + second ×
// 256 + third).
uint32_t GetPixelColourValue(const PixelColour& colour);
// The PixelColour whose depth field holds a pixel value (the rest zeroed).
PixelColour PixelColourFromValue(uint32_t pixel);

bool LockSurface(Surface* surface);
void UnlockSurface();
bool ReadSurfacePixel(Surface* surface, int32_t x, int32_t y, PixelColour* out, bool lock);
bool ReadPixel(Surface* surface, int32_t x, int32_t y, PixelColour* out);
bool WriteSurfacePixel(Surface* surface, int32_t x, int32_t y, const PixelColour& colour, bool lock,
                       const SurfaceLockDesc* desc);
void PlotPixel(int32_t x, int32_t y, uint32_t colour, const Rect* clip, Surface* surface);
bool GetSurfaceRect(const Surface* surface, Rect* out);
bool IsPointInRect(int32_t x, int32_t y, const Rect& rect);
// Clips rect to bounds in place; every amount cut from an edge moves the same edge
// of the paired rectangle (left and top up, right and bottom down).
Rect* ClipRect(Rect* paired, const Rect* bounds, Rect* rect);
bool BlitSurface(Surface* source, Surface* destination, const Rect* sourceRect, const Rect* destinationRect,
                 uint32_t flags = 0);
void FillRectangle(Rect* rect, uint32_t colour, bool present = false, Surface* surface = nullptr,
                   const Rect* clip = nullptr);
void TintRect(Rect* rect, int32_t factor, bool present = false, Surface* surface = nullptr, uint32_t tintColour = 0,
              const PixelColour* skip = nullptr, const TintNoise* noise = nullptr);
