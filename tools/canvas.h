#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/surface.h"

// A picture painted in memory for the demo data folder: Windows RGB pixels (red in the
// low byte), top row first, written out as a bitmap file. Everything drawn is clipped
// to the picture.

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | green << 8 | blue << 16; }
// Transparent wherever the game loads a picture with the magenta key.
constexpr uint32_t KEY_COLOUR = Rgb(255, 0, 255);

class Canvas {
 public:
  Canvas(int32_t width, int32_t height, uint32_t fill);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint32_t At(int32_t x, int32_t y) const;
  void Set(int32_t x, int32_t y, uint32_t rgb);

  void Fill(const Rect& box, uint32_t rgb);
  // A frame of the thickness inside the box.
  void Frame(const Rect& box, int32_t thickness, uint32_t rgb);
  // A light top-left and a dark bottom-right edge of the thickness: a raised plate.
  void Bevel(const Rect& box, int32_t thickness, uint32_t light, uint32_t dark);
  void Ellipse(int32_t centreX, int32_t centreY, int32_t radiusX, int32_t radiusY, uint32_t rgb);
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, uint32_t rgb);

  // Block capitals with the top-left corner at (x, y), each glyph pixel scaleX by
  // scaleY pixels.
  void Letters(int32_t x, int32_t y, std::string_view text, int32_t scaleX, int32_t scaleY, uint32_t rgb);
  void LettersCentred(const Rect& box, std::string_view text, int32_t scaleX, int32_t scaleY, uint32_t rgb);

  // The bytes of the picture as a 24-bit bitmap file.
  std::string Encode() const;

 private:
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
};

// The largest horizontal scale (at most maxScale, at least 1) at which the text fits
// the width.
int32_t FitLetteringScale(std::string_view text, int32_t width, int32_t maxScale);
