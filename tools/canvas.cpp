/*
 * Paints shapes and block lettering into a pixel array and hands the result to the bitmap encoder.
 * The shapes are built from Fill or Set, and Set drops whatever falls outside the picture, so
 * callers need not clip. Boxes exclude their right and bottom edges.
 */
#include "tools/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/bitmap_file.h"
#include "tools/lettering.h"

// The sizes are widened before multiplying, so the product is not limited to 32 bits. Neither may
// be negative.
Canvas::Canvas(int32_t width, int32_t height, uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

// Outside the picture the answer is 0, which is also the value of black.
uint32_t Canvas::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Canvas::Set(int32_t x, int32_t y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = rgb;
}

// The box is cut to the picture before looping: one from -5 to 3 visits columns 0, 1 and 2. An
// empty or reversed box paints nothing.
void Canvas::Fill(const Rect& box, uint32_t rgb) {
  for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, height_); ++y)
    for (int32_t x = std::max(box.left, 0); x < std::min(box.right, width_); ++x) Set(x, y, rgb);
}

// The strips overlap at the corners, harmless in one colour. A thickness beyond the box's width or
// height would paint outside it.
void Canvas::Frame(const Rect& box, int32_t thickness, uint32_t rgb) {
  Fill({box.left, box.top, box.right, box.top + thickness}, rgb);
  Fill({box.left, box.bottom - thickness, box.right, box.bottom}, rgb);
  Fill({box.left, box.top, box.left + thickness, box.bottom}, rgb);
  Fill({box.right - thickness, box.top, box.right, box.bottom}, rgb);
}

// The light strips stop short by the thickness, so the top-right and bottom-left corners stay
// dark.
void Canvas::Bevel(const Rect& box, int32_t thickness, uint32_t light, uint32_t dark) {
  Fill({box.left, box.bottom - thickness, box.right, box.bottom}, dark);
  Fill({box.right - thickness, box.top, box.right, box.bottom}, dark);
  Fill({box.left, box.top, box.right - thickness, box.top + thickness}, light);
  Fill({box.left, box.top, box.left + thickness, box.bottom - thickness}, light);
}

// Compares whole numbers instead of dividing. The products need 64 bits: with both radii at 300
// the limit is already 8.1 billion.
void Canvas::Ellipse(int32_t centreX, int32_t centreY, int32_t radiusX, int32_t radiusY, uint32_t rgb) {
  const int64_t rx2 = static_cast<int64_t>(radiusX) * radiusX;
  const int64_t ry2 = static_cast<int64_t>(radiusY) * radiusY;
  for (int32_t dy = -radiusY; dy <= radiusY; ++dy)
    for (int32_t dx = -radiusX; dx <= radiusX; ++dx)
      if (dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2) Set(centreX + dx, centreY + dy, rgb);
}

void Canvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, uint32_t rgb) {
  // One step per pixel of the longer axis; the minimum of 1 avoids dividing by zero when both ends
  // coincide.
  const int32_t steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  const int32_t half = thickness / 2;
  for (int32_t n = 0; n <= steps; ++n) {
    const int32_t x = x0 + (x1 - x0) * n / steps;
    const int32_t y = y0 + (y1 - y0) * n / steps;
    // A thickness of 3 covers x - 1 to x + 1; an even one reaches a pixel further to the left and
    // top.
    Fill({x - half, y - half, x - half + thickness, y - half + thickness}, rgb);
  }
}

void Canvas::Letters(int32_t x, int32_t y, std::string_view text, int32_t scaleX, int32_t scaleY, uint32_t rgb) {
  for (char c : text) {
    for (int32_t gy = 0; gy < GLYPH_HEIGHT; ++gy)
      for (int32_t gx = 0; gx < GLYPH_WIDTH; ++gx)
        if (GlyphInk(c, gx, gy))
          Fill({x + gx * scaleX, y + gy * scaleY, x + (gx + 1) * scaleX, y + (gy + 1) * scaleY}, rgb);
    // Moves on even if the glyph had no ink, so a blank keeps its width.
    x += GLYPH_ADVANCE * scaleX;
  }
}

// Text wider than the box is not cut: 120 pixels in a box of 100 start 10 to its left.
void Canvas::LettersCentred(const Rect& box, std::string_view text, int32_t scaleX, int32_t scaleY, uint32_t rgb) {
  const int32_t width = LetteringWidth(text, scaleX);
  const int32_t height = GLYPH_HEIGHT * scaleY;
  Letters(box.left + (box.right - box.left - width) / 2, box.top + (box.bottom - box.top - height) / 2, text, scaleX,
          scaleY, rgb);
}

std::string Canvas::Encode() const {
  return EncodeBitmapFile(width_, height_, [this](int32_t x, int32_t y) { return At(x, y); });
}

// Scale 1 is returned without a test, so even then the text may be wider than asked.
int32_t FitLetteringScale(std::string_view text, int32_t width, int32_t maxScale) {
  for (int32_t scale = maxScale; scale > 1; --scale)
    if (LetteringWidth(text, scale) <= width) return scale;
  return 1;
}
