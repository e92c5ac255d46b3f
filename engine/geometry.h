#pragma once
#include <cstdint>

// Small integer geometry shared by drawing and the game. Zoom factors are integers
// with 4000 standing for 100 %; angles are whole degrees from +x towards +y
// (clockwise on screen).

constexpr int32_t ZOOM_100_PERCENT = 4000;
constexpr int32_t MAX_LINE_POINTS = 1000;

// Hex direction codes between cells of a map whose odd rows are shifted half a cell
// towards +x.
constexpr int32_t HEX_DIRECTION_NONE = 6;

// The cells of a straight line: the count, then the x values, then the y values.
struct LinePoints {
  int32_t count;
  int32_t x[MAX_LINE_POINTS];
  int32_t y[MAX_LINE_POINTS];
};
static_assert(sizeof(LinePoints) == 8004);

// value × zoom / 4000, halves rounded away from zero.
int32_t ScaleByZoom(int32_t value, int32_t zoom);
// value × 4000 / zoom, truncated towards zero.
int32_t UnscaleByZoom(int32_t value, int32_t zoom);

// Bearing from the first point to the second, 0 … 360 (0 when they coincide).
int32_t GetPointAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Brings an angle one turn towards 0 … 359 (once only).
int32_t NormaliseAngle(int32_t angle);

// Fills the cells from (x1, y1) to (x2, y2), both ends included, at most
// MAX_LINE_POINTS of them, and returns their number; 0 (output untouched) when the
// points coincide.
int32_t BuildLinePoints(LinePoints* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Rounds half away from zero.
int32_t RoundToInt(double value);

// Direction code 0 … 5 that leads from hex (x1, y1) towards hex (x2, y2), or
// HEX_DIRECTION_NONE. With flags given, the six candidate flags (0 or 1) are copied
// there; the result is the lowest one set.
int32_t GetCellDirection(int16_t* flags, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
