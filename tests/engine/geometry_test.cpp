/*
 * Checks the integer geometry helpers against fixed results: zoom scaling, angles, rounding, line
 * points and hex directions. The tests share no state and compare exact values, several of them
 * from a table of cases. Ordinary lines go through LineOf, which turns the output arrays into a
 * vector that can be compared whole. Scaling rounds while unscaling truncates, so the two are not
 * exact inverses.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

TEST(GeometryTest, ZoomScalingRoundsHalvesAwayFromZero) {
  struct Case {
    int32_t value, zoom, scaled;
  };
  // A zoom of 4000 is 100 %, so 3 at 2000 is 1.5 and becomes 2, and -3 becomes -2. In the last
  // case value times zoom is 12,800,000,000, which does not fit in 32 bits.
  const Case cases[] = {
      {3, 2000, 2},  {-3, 2000, -2}, {0, 3000, 0},   {1, 2000, 1},         {-1, 2000, -1},
      {5, 3000, 4},  {42, 8000, 84}, {42, 4000, 42}, {6300, 64000, 100800}, {200000, 64000, 3200000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleByZoom(c.value, c.zoom), c.scaled) << c.value << " at " << c.zoom;
  }
}

TEST(GeometryTest, ZoomUnscalingTruncates) {
  // 10 * 4000 / 3000 is 13.33 and is cut to 13; the negative value is cut towards zero too, to -13
  // and not -14.
  EXPECT_EQ(UnscaleByZoom(10, 3000), 13);
  EXPECT_EQ(UnscaleByZoom(-10, 3000), -13);
  EXPECT_EQ(UnscaleByZoom(84, 8000), 42);
  EXPECT_EQ(UnscaleByZoom(1024, 4000), 1024);
  // Here 1000000 * 4000 already exceeds INT32_MAX before the division by 190.
  EXPECT_EQ(UnscaleByZoom(1000000, 190), 21052631);
  // A zero zoom has no inverse; the value comes back rather than a crash.
  EXPECT_EQ(UnscaleByZoom(7, 0), 7);
}

TEST(GeometryTest, PointAngles) {
  struct Case {
    int32_t x1, y1, x2, y2, degrees;
  };
  // Angles grow from +x towards +y, so (0, 10) lies at 90. The last case is about 359.94 degrees
  // and rounds to 360 without wrapping to 0, so callers can see both values.
  const Case cases[] = {
      {0, 0, 10, 0, 0},   {0, 0, 0, 10, 90},    {0, 0, -10, 0, 180}, {0, 0, 0, -10, 270},
      {0, 0, 10, 10, 45}, {5, 5, 5, 5, 0},      {3, 4, -7, -6, 225},
      // Within half a degree below a full turn.
      {0, 0, 1000, -1, 360},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPointAngle(c.x1, c.y1, c.x2, c.y2), c.degrees)
        << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
  }
}

TEST(GeometryTest, NormaliseAngleTurnsOnceOnly) {
  // One turn at most is added or taken off, so 725 gives 365 and -400 gives -40, both still
  // outside 0 to 359.
  EXPECT_EQ(NormaliseAngle(725), 365);
  EXPECT_EQ(NormaliseAngle(360), 0);
  EXPECT_EQ(NormaliseAngle(359), 359);
  EXPECT_EQ(NormaliseAngle(-10), 350);
  EXPECT_EQ(NormaliseAngle(-400), -40);
}

TEST(GeometryTest, RoundToIntRoundsHalvesAwayFromZero) {
  EXPECT_EQ(RoundToInt(2.5), 3);
  EXPECT_EQ(RoundToInt(2.49), 2);
  EXPECT_EQ(RoundToInt(-2.5), -3);
  EXPECT_EQ(RoundToInt(-2.49), -2);
  EXPECT_EQ(RoundToInt(0.0), 0);
}

std::vector<std::pair<int32_t, int32_t>> LineOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Zeroed so that the count check below also holds for coinciding points, where BuildLinePoints
  // returns 0 and writes nothing.
  LinePoints line{};
  const int32_t count = BuildLinePoints(&line, x1, y1, x2, y2);
  EXPECT_EQ(count, line.count);
  std::vector<std::pair<int32_t, int32_t>> points;
  for (int32_t i = 0; i < count; ++i) points.emplace_back(line.x[i], line.y[i]);
  return points;
}

TEST(GeometryTest, LinePointsChangeTheMinorCoordinateLate) {
  using Points = std::vector<std::pair<int32_t, int32_t>>;
  // At x = 3 the exact y is 0.75, yet it stays 0: the minor coordinate moves only once a whole
  // step is due.
  EXPECT_EQ(LineOf(0, 0, 4, 1), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}));
  EXPECT_EQ(LineOf(0, 0, 1, 4), (Points{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}}));
  EXPECT_EQ(LineOf(4, 1, 0, 0), (Points{{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}));
  EXPECT_EQ(LineOf(0, 0, 3, -3), (Points{{0, 0}, {1, -1}, {2, -2}, {3, -3}}));
  EXPECT_EQ(LineOf(7, 7, 7, 9), (Points{{7, 7}, {7, 8}, {7, 9}}));
}

TEST(GeometryTest, LineOfCoincidingPointsLeavesOutputUntouched) {
  LinePoints line{};
  line.count = 77;
  line.x[0] = 5;
  EXPECT_EQ(BuildLinePoints(&line, 3, 3, 3, 3), 0);
  EXPECT_EQ(line.count, 77);
  EXPECT_EQ(line.x[0], 5);
}

TEST(GeometryTest, LongLineKeepsItsFirstThousandPoints) {
  LinePoints line{};
  EXPECT_EQ(BuildLinePoints(&line, 0, 0, 1999, 10), MAX_LINE_POINTS);
  EXPECT_EQ(line.count, MAX_LINE_POINTS);
  EXPECT_EQ(line.x[0], 0);
  EXPECT_EQ(line.x[999], 999);
  // The slope comes from the full line, not from the part kept: 999 * 10 / 1999 is 4.997, which
  // gives 4.
  EXPECT_EQ(line.y[999], 4);
}

TEST(GeometryTest, CellDirections) {
  struct Case {
    int32_t x1, y1, x2, y2, direction;
  };
  const Case cases[] = {
      {5, 4, 5, 5, 1},   // odd row below an even one
      {5, 5, 5, 4, 4},   // and back
      {5, 5, 6, 5, 0},   {5, 5, 4, 5, 3}, {5, 4, 4, 5, 2}, {5, 5, 6, 4, 5},
      {0, 0, 10, 2, 0},  // far and shallow: straight along the row
      {10, 10, 10, 30, 1},
      {10, 10, 9, -20, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetCellDirection(nullptr, c.x1, c.y1, c.x2, c.y2), c.direction)
        << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
  }
}

TEST(GeometryTest, CellDirectionFlags) {
  std::array<int16_t, 6> flags{};
  EXPECT_EQ(GetCellDirection(flags.data(), 3, 3, 3, 3), 0);
  EXPECT_EQ(flags, (std::array<int16_t, 6>{1, 1, 0, 0, 0, 0}));

  // On the boundary between the row and the diagonal both are offered.
  EXPECT_EQ(GetCellDirection(flags.data(), 0, 0, 1, 1), 0);
  EXPECT_EQ(flags, (std::array<int16_t, 6>{1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(GetCellDirection(flags.data(), 1, 1, 0, 0), 3);
  // Both 3 and 4 fit here and the lower one is returned; the flags set by the call before are
  // cleared.
  EXPECT_EQ(flags, (std::array<int16_t, 6>{0, 0, 0, 1, 1, 0}));

  EXPECT_EQ(GetCellDirection(flags.data(), 2, 2, 1, 4), 2);
  EXPECT_EQ(flags, (std::array<int16_t, 6>{0, 0, 1, 0, 0, 0}));
}

}  // namespace
