/*
 * Scales by integer zoom factors, measures angles, steps along straight lines and picks hex
 * directions, all without shared state. Integer work that could outgrow 32 bits is done in 64
 * bits, and the line and hex code compares whole numbers, so neither depends on floating-point
 * rounding.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Products are taken in 64 bits: map pixels at the largest zoom would overflow 32.
int32_t ScaleByZoom(int32_t value, int32_t zoom) {
  if (zoom == ZOOM_100_PERCENT) return value;
  const int64_t product = static_cast<int64_t>(value) * zoom;
  const int64_t half = ZOOM_100_PERCENT / 2;
  // Half a unit is added away from zero before the truncating division: 3 at zoom 2000 gives (6000
  // + 2000) / 4000 = 2, and -3 gives -2.
  return static_cast<int32_t>((value > 0 ? product + half : product - half) / ZOOM_100_PERCENT);
}

int32_t UnscaleByZoom(int32_t value, int32_t zoom) {
  if (zoom == ZOOM_100_PERCENT) return value;
  // A zero zoom has no inverse; leave the value as it is rather than divide by zero.
  if (zoom == 0) return value;
  return static_cast<int32_t>(static_cast<int64_t>(value) * ZOOM_100_PERCENT / zoom);
}

int32_t GetPointAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Equal points have no direction, and the division below would be 0 / 0.
  if (x1 == x2 && y1 == y2) return 0;
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double cosine = std::clamp(dx / std::hypot(dx, dy), -1.0, 1.0);
  double angle = std::acos(cosine) * 180.0 / 3.14159;
  // acos covers only 0 to 180, so the side with negative y is mirrored: straight up gives 90 and
  // then 270. A bearing just short of a full turn can round to 360.
  if (dy < 0) angle = 360.0 - angle;
  return static_cast<int32_t>(angle + 0.5);
}

int32_t NormaliseAngle(int32_t angle) {
  if (angle < 0) return angle + 360;
  if (angle >= 360) return angle - 360;
  return angle;
}

int32_t BuildLinePoints(LinePoints* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 == x2 && y1 == y2) return 0;
  const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x2);
  const int64_t dy = std::llabs(static_cast<int64_t>(y1) - y2);
  const int32_t count = static_cast<int32_t>(std::min<int64_t>(std::max(dx, dy) + 1, MAX_LINE_POINTS));
  const int32_t sx = x2 < x1 ? -1 : 1;
  const int32_t sy = y2 < y1 ? -1 : 1;

  // The error sum starts at 0, so the minor coordinate changes late.
  int32_t x = x1;
  int32_t y = y1;
  int64_t error = 0;
  for (int32_t i = 0; i < count; ++i) {
    out->x[i] = x;
    out->y[i] = y;
    if (i + 1 == count) break;
    // The longer axis moves one cell per step, and the other follows when the error sum reaches
    // the longer length. (0,0) to (4,2) gives (0,0), (1,0), (2,1), (3,1), (4,2).
    if (dx < dy) {
      error += dx;
      while (error >= dy) {
        error -= dy;
        x += sx;
      }
      y += sy;
    } else {
      error += dy;
      while (error >= dx) {
        error -= dx;
        y += sy;
      }
      x += sx;
    }
  }
  out->count = count;
  return count;
}

int32_t RoundToInt(double value) {
  return static_cast<int32_t>(value >= 0 ? value + 0.5 : value - 0.5);
}

int32_t GetCellDirection(int16_t* flags, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Offsets in half cells, so the shift of odd rows is exact.
  const int64_t dxHalf = 2 * (static_cast<int64_t>(x2) - x1) + (y2 & 1) - (y1 & 1);
  const int64_t dyHalf = 2 * (static_cast<int64_t>(y2) - y1);
  int32_t diagonal;
  if (dyHalf >= 0) {
    diagonal = dxHalf >= 0 ? 1 : 2;
  } else {
    diagonal = dxHalf >= 0 ? 5 : 4;
  }

  int16_t set[6] = {0, 0, 0, 0, 0, 0};
  // Going from (0,0) to (1,1) has offsets 3 and 2, so 6 equals 6: flags 0 and 1 are both set and 0
  // is returned. Equal cells tie in the same way.
  const int64_t across = 2 * std::llabs(dxHalf);
  const int64_t down = 3 * std::llabs(dyHalf);
  if (across < down) {
    set[diagonal] = 1;
  } else {
    set[dxHalf < 0 ? 3 : 0] = 1;
    if (across == down) set[diagonal] = 1;
  }

  if (flags != nullptr) std::copy(set, set + 6, flags);
  for (int32_t d = 0; d < 6; ++d) {
    if (set[d] != 0) return d;
  }
  return HEX_DIRECTION_NONE;
}
