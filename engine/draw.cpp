/*
 * Draws lines, rectangle outlines and circles pixel by pixel, on the work surface unless another
 * is given. Rectangles and filled circles are made of DrawLine calls, while a circle's outline
 * plots the points of BuildCirclePoints under one lock. Nothing is drawn while gAppActive is 0.
 */
#include "engine/draw.h"

#include <cmath>
#include <cstdlib>

#include "engine/display.h"
#include "platform/surface.h"

namespace {
constexpr int32_t MAX_DRAWN_LINE_POINTS = 10000;

int32_t RoundHalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }
}  // namespace

// Steps along the longer axis and adds the shorter distance to error; when error reaches the
// longer distance, the other axis moves one pixel. From (0,0) to (4,2) this gives (0,0), (1,0),
// (2,1), (3,1), (4,2). A line whose ends coincide draws nothing, and one of more than 10000 points
// is dropped whole.
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, const Rect* clip, Surface* surface) {
  if (gAppActive.load() == 0) return;
  const int32_t dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
  if (dx == 0 && dy == 0) return;
  const int32_t n = (dx > dy ? dx : dy) + 1;
  if (n > MAX_DRAWN_LINE_POINTS) return;
  if (!surface) surface = gWorkSurface;
  if (!surface) return;
  Rect whole{0, 0, surface->width, surface->height};
  if (!clip) clip = &whole;
  const PixelColour c = MakePixelColourValue(colour);
  // A caller that already holds this surface's lock keeps it: the line draws under that lock and
  // does not release it.
  const bool ownLock = gLockedSurface != surface;
  if (ownLock && !LockSurface(surface)) return;
  const SurfaceLockDesc desc = gLockDesc;
  const int32_t sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
  int32_t x = x1, y = y1, error = 0;
  const bool xMajor = dx >= dy;
  for (int32_t i = 0; i < n; ++i) {
    // The caller's clip may reach past the surface, so the surface's own bounds are tested too.
    if (IsPointInRect(x, y, *clip) && x >= 0 && y >= 0 && x < surface->width && y < surface->height)
      WriteSurfacePixel(surface, x, y, c, false, &desc);
    if (xMajor) {
      error += dy;
      if (error >= dx) {
        error -= dx;
        y += sy;
      }
      x += sx;
    } else {
      error += dx;
      if (error >= dy) {
        error -= dy;
        x += sx;
      }
      y += sy;
    }
  }
  if (ownLock) UnlockSurface();
}

void DrawRectOutline(const Rect& r, uint32_t colour, const Rect* clip, Surface* surface) {
  DrawLine(r.left, r.top, r.right, r.top, colour, clip, surface);
  DrawLine(r.left, r.top, r.left, r.bottom, colour, clip, surface);
  DrawLine(r.right, r.top, r.right, r.bottom, colour, clip, surface);
  DrawLine(r.left, r.bottom, r.right, r.bottom, colour, clip, surface);
}

// Halving rounds down, so sizes 4 and 5 both span x - 2 to x + 2, five pixels a side.
void DrawCentredSquare(int32_t x, int32_t y, int32_t size, uint32_t colour, const Rect* clip) {
  const int32_t half = size >> 1;
  DrawRectOutline(Rect{x - half, y - half, x + half, y + half}, colour, clip, nullptr);
}

// Walks a quarter circle from the top to the right-hand side, by x where it is flat and by y where
// it is steep, so no row is skipped. Radius 5 gives 8 arc points, (0,5) to (5,0), and so 15 pairs.
std::vector<CirclePointPair> BuildCirclePoints(int32_t cx, int32_t cy, int32_t radius) {
  std::vector<CirclePointPair> pairs;
  const double k = radius * std::sqrt(2.0) / 2.0;
  if (4.0 * k >= 3000.0) return pairs;
  struct Point {
    int32_t x, y;
  };
  std::vector<Point> arc;
  const double r2 = static_cast<double>(radius) * radius;
  for (int32_t x = 0; x <= k; ++x) arc.push_back({x, RoundHalfUp(std::sqrt(r2 - static_cast<double>(x) * x))});
  for (int32_t y = static_cast<int32_t>(std::floor(k)); y >= 0; --y)
    arc.push_back({RoundHalfUp(std::sqrt(r2 - static_cast<double>(y) * y)), y});
  const int32_t m = static_cast<int32_t>(arc.size());
  for (int32_t i = 0; i < m; ++i) pairs.push_back({cx - arc[i].x, cy - arc[i].y, cx + arc[i].x, cy - arc[i].y});
  // Mirrors the arc downwards, starting at m - 2 because the last arc point is the middle row,
  // already listed.
  for (int32_t i = m - 2; i >= 0; --i)
    pairs.push_back({cx - arc[i].x, cy + arc[i].y, cx + arc[i].x, cy + arc[i].y});
  return pairs;
}

void DrawCircle(int32_t centreX, int32_t centreY, int32_t radius, uint32_t colour, const Rect* clip,
                Surface* surface, bool filled) {
  if (gAppActive.load() == 0) return;
  if (!surface) surface = gWorkSurface;
  if (!surface) return;
  std::vector<CirclePointPair> pairs = BuildCirclePoints(centreX, centreY, radius);
  if (filled) {
    for (const auto& p : pairs) DrawLine(p.leftX, p.leftY, p.rightX, p.rightY, colour, clip, surface);
    return;
  }
  if (!LockSurface(surface)) return;
  for (const auto& p : pairs) {
    PlotPixel(p.leftX, p.leftY, colour, clip, surface);
    PlotPixel(p.rightX, p.rightY, colour, clip, surface);
  }
  UnlockSurface();
}
