#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/surface.h"
#include "tests/support/headless_display.h"

namespace {
constexpr uint32_t SEA = 0x804000;
constexpr uint32_t OUTLINE = 0xFFFFFF;
constexpr uint32_t MARK = 0x0000FF;

// Each callback call: kind, column, row, pixel x, pixel y.
using Call = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;
std::vector<Call> gCalls;

void Record(const GridSprite& s) { gCalls.emplace_back(s.kind, s.column, s.row, s.pixelX, s.pixelY); }

// Marks the cell's rectangle, so that what it covers shows what came after it.
void MarkCell(const GridSprite& s) {
  Record(s);
  Rect r{s.pixelX, s.pixelY, s.pixelX + 42, s.pixelY + 38};
  FillRectangle(&r, MARK);
}

// A small hex map of one sea image, odd rows shifted, at 100 % with no scroll.
class MapGridDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    ASSERT_TRUE(InitMapGrid(grid_, nullptr, 4, 3, 42, 38, GRID_HEX_ROWS));
    sea_ = NextFreeImageSlot();
    ASSERT_GT(sea_, 0);
    ASSERT_TRUE(CreateBlankImage(&gImage[sea_], 42, 38));
    gImage[sea_].id = 7001;
    FillRectangle(nullptr, SEA, false, gImage[sea_].surface);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 4; ++x) ASSERT_TRUE(SetCellImage(grid_, x, y, CELL_SET_IMAGE_INDEX, sea_));
    FillRectangle(nullptr, 0);
  }
  void TearDown() override {
    FreeImageSlot(sea_, false);
    ReleaseMapGrid(grid_);
  }

  HeadlessDisplay display_;
  MapGrid grid_{};
  int32_t sea_ = 0;
};
}  // namespace

// Outlines go over every cell image, callback A over the outlines, callback B last;
// within a kind the cell queued last comes first.
TEST_F(MapGridDrawTest, OutlinesThenCallbackAThenCallbackBEachNewestCellFirst) {
  grid_.outlineColour = static_cast<int32_t>(OUTLINE);
  SetGridCallbacks(grid_, 0, MarkCell, Record);
  SetCellImage(grid_, 1, 1, CELL_SET_CALLBACK_A_FLAG, 1);
  SetCellImage(grid_, 2, 1, CELL_SET_CALLBACK_A_FLAG, 1);
  SetCellImage(grid_, 0, 2, CELL_SET_CALLBACK_B_FLAG, 1);
  SetCellImage(grid_, 3, 0, CELL_SET_CALLBACK_B_FLAG, 1);
  DrawMapGrid(grid_, 0, 0, nullptr, nullptr, false);

  const std::vector<Call> expected = {
      {GRID_SPRITE_CALLBACK_A, 2, 1, 105, 38},
      {GRID_SPRITE_CALLBACK_A, 1, 1, 63, 38},
      {GRID_SPRITE_CALLBACK_B, 0, 2, 0, 76},
      {GRID_SPRITE_CALLBACK_B, 3, 0, 126, 0},
  };
  EXPECT_EQ(gCalls, expected);
  // Cell (1, 0)'s left side lies over its own image and its neighbour's.
  EXPECT_EQ(ReadRgb(gWorkSurface, 42, 15), ShownRgb(OUTLINE));
  EXPECT_EQ(ReadRgb(gWorkSurface, 60, 15), ShownRgb(SEA));
  // Cell (1, 1)'s left side is covered by callback A's mark.
  EXPECT_EQ(ReadRgb(gWorkSurface, 63, 50), ShownRgb(MARK));

  gCalls.clear();
  grid_.outlineColour = 0;  // the sprite list holds two sprites a cell
  grid_.allCells = 1;
  DrawMapGrid(grid_, 0, 0, nullptr, nullptr, false);
  ASSERT_EQ(gCalls.size(), 2u + 12u) << "with the all-cells flag callback B runs for every cell";
  EXPECT_EQ(gCalls[2], (Call{GRID_SPRITE_CALLBACK_B, 3, 2, 126, 76}));
  EXPECT_EQ(gCalls.back(), (Call{GRID_SPRITE_CALLBACK_B, 0, 0, 0, 0}));
}

// Below 8000 / cell width the map is drawn at that zoom on a larger surface, without
// the caller's offset, and scaled down onto the target; the zoom is kept.
TEST_F(MapGridDrawTest, BelowTheMinimumZoomTheMapIsDrawnLargerAndScaledDown) {
  SetGridCallbacks(grid_, 0, nullptr, Record);
  grid_.allCells = 1;
  SetGridZoom(grid_, 100);
  ASSERT_LT(grid_.zoom, 8000 / 42);
  DrawMapGrid(grid_, 50, 50, nullptr, nullptr, false);
  EXPECT_EQ(grid_.zoom, 100);
  EXPECT_EQ(grid_.zoomedCellWidth, ScaleByZoom(42, 100));
  ASSERT_EQ(gCalls.size(), 12u);
  // The cells were laid out at the minimum zoom (2 pixels a cell, not 1) and without
  // the offset.
  EXPECT_EQ(gCalls.front(), (Call{GRID_SPRITE_CALLBACK_B, 3, 2, 3 * 2, 2 * 2}));
  EXPECT_EQ(gCalls[4], (Call{GRID_SPRITE_CALLBACK_B, 3, 1, 3 * 2 + 1, 2}));
  EXPECT_EQ(gCalls.back(), (Call{GRID_SPRITE_CALLBACK_B, 0, 0, 0, 0}));
  // The map, scaled down, begins at the target's corner.
  EXPECT_EQ(ReadRgb(gWorkSurface, 0, 0), ShownRgb(SEA));
}
