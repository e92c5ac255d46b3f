#pragma once
#include <cstdint>
#include <vector>

#include "engine/surface.h"

// Lines, outlines and circles drawn pixel by pixel. The target defaults to the work
// surface, the clip to the whole target; outline rectangles are inclusive.
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, const Rect* clip = nullptr,
              Surface* surface = nullptr);
void DrawRectOutline(const Rect& rect, uint32_t colour, const Rect* clip = nullptr, Surface* surface = nullptr);
void DrawCentredSquare(int32_t x, int32_t y, int32_t size, uint32_t colour, const Rect* clip = nullptr);
void DrawCircle(int32_t centreX, int32_t centreY, int32_t radius, uint32_t colour, const Rect* clip = nullptr,
                Surface* surface = nullptr, bool filled = false);

// The circle's left and right points, row pair by row pair (2m − 1 pairs for m arc
// points); empty when the radius is too large to draw.
struct CirclePointPair {
  int32_t leftX, leftY, rightX, rightY;
};
std::vector<CirclePointPair> BuildCirclePoints(int32_t centreX, int32_t centreY, int32_t radius);
