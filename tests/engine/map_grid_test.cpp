/*
 * Tests the map grid's arithmetic and cell storage without drawing anything: cell to pixel and
 * back, zoom, scroll, origin, neighbours, distances, clipping and cell flags. The fixture sets up
 * a fresh memory pool for each test, and InitGameGrid takes the cells and sprite list of a 150 ×
 * 150 grid from it; smaller grids borrow cell arrays owned by the test. Conversions depend on
 * state stored in the grid, so zoom, scroll and clip window must be set before the call they
 * should affect. Two tests check the functions against each other over many cells instead of
 * against fixed numbers.
 */
#include "engine/map_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/memory_pool.h"

namespace {

// Owns the pool and one grid for each test. The order in TearDown matters: the grid gives its
// blocks back while the pool they came from still exists.
class MapGridTest : public ::testing::Test {
 protected:
  void SetUp() override { UsePool(4'000'000); }
  void TearDown() override {
    ReleaseMapGrid(grid_);
    FreeHeap();
  }

  static void UsePool(int32_t size) {
    // InitHeap keeps an existing pool and still reports success, so without this call a test
    // asking for a smaller pool would go on with the 4,000,000 bytes from SetUp.
    FreeHeap();
    // A fatal assertion leaves only this helper. googletest skips the test body if that happens
    // during SetUp, but a test calling UsePool itself would carry on.
    ASSERT_TRUE(InitHeap(size));
  }

  // The game's strategic map: 150 × 150 hexes of 42 × 38 pixels, odd rows shifted.
  void InitGameGrid(int32_t originX = 0, int32_t originY = 0) {
    ASSERT_TRUE(InitMapGrid(grid_, nullptr, 150, 150, 42, 38, GRID_HEX_ROWS));
    grid_.originX = originX;
    grid_.originY = originY;
    // The origin is folded into the zoomed scroll, so the scroll has to be set again after the
    // origin fields change.
    SetGridScroll(grid_, 0, 0);
  }

  // Zeroed because some tests use only local grids, and TearDown passes this one to ReleaseMapGrid
  // regardless.
  MapGrid grid_{};
};

struct Point {
  int32_t x;
  int32_t y;
  bool operator==(const Point&) const = default;
};

// Lets googletest print coordinates when a comparison of two points fails.
std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.x << ", " << p.y << ")";
}

// Gives the top left corner of the cell's rectangle, since the offset passed is (0, 0). The pixel
// is returned for cells outside the grid too; pass inside to learn which case it was.
Point PixelOf(const MapGrid& grid, int32_t x, int32_t y, bool* inside = nullptr) {
  Point p{};
  const bool in = CellToPixel(grid, x, y, 0, 0, p.x, p.y);
  if (inside != nullptr) *inside = in;
  return p;
}

// Drops the inside result, so a neighbour beyond the edge comes back as plain coordinates, such as
// (150, 5).
Point NeighbourOf(const MapGrid& grid, int32_t x, int32_t y, int32_t direction) {
  Point p{};
  GetNeighbourCell(grid, x, y, direction, p.x, p.y);
  return p;
}

TEST_F(MapGridTest, InitTakesZeroedCellsAndSpritesFromThePool) {
  const int32_t freeBefore = gMemoryPool.freeBytes;
  InitGameGrid();
  EXPECT_EQ(grid_.halfWidth, 21);
  EXPECT_EQ(grid_.halfHeight, 19);
  EXPECT_EQ(grid_.directionCount, 6);
  EXPECT_EQ(grid_.zoom, ZOOM_100_PERCENT);
  EXPECT_EQ(grid_.zoomedCellWidth, 42);
  EXPECT_EQ(grid_.zoomedCellHeight, 38);
  // Two sprites for each of the 22,500 cells.
  EXPECT_EQ(grid_.spriteCapacity, 45000);
  ASSERT_NE(grid_.cells, nullptr);
  ASSERT_NE(grid_.sprites, nullptr);
  // 22,500 cells of 12 bytes and 45,000 sprites of 24 bytes make 1,350,000 bytes. The comparison
  // is strict because the pool's own block overhead comes on top.
  EXPECT_LT(gMemoryPool.freeBytes, freeBefore - 150 * 150 * 12 - 45000 * 24);
  int32_t nonZero = 0;
  for (int32_t i = 0; i < 150 * 150; ++i) {
    // OR-ing the three fields makes the sum change if any one of them is not zero.
    nonZero += grid_.cells[i].imageIndex | grid_.cells[i].imageId | grid_.cells[i].flags;
  }
  EXPECT_EQ(nonZero, 0);
  grid_.sprites[44999].kind = GRID_SPRITE_CALLBACK_B;  // the whole list is usable

  // TearDown releases the same grid again, so a second release has to be harmless.
  ReleaseMapGrid(grid_);
  EXPECT_EQ(gMemoryPool.freeBytes, freeBefore);
}

TEST_F(MapGridTest, InitKeepsNothingWhenThePoolIsShort) {
  // Room for the cells but not for the sprite list.
  UsePool(600'000);
  const int32_t freeBefore = gMemoryPool.freeBytes;
  EXPECT_FALSE(InitMapGrid(grid_, nullptr, 150, 150, 42, 38, GRID_HEX_ROWS));
  EXPECT_EQ(gMemoryPool.freeBytes, freeBefore);
}

TEST_F(MapGridTest, InitWithGivenCellsHasNoSpriteList) {
  std::array<GridCell, 12> cells{};
  ASSERT_TRUE(InitMapGrid(grid_, cells.data(), 4, 3, 10, 10, GRID_SQUARE));
  EXPECT_EQ(grid_.cells, cells.data());
  EXPECT_EQ(grid_.sprites, nullptr);
  EXPECT_EQ(grid_.spriteCapacity, 0);
  EXPECT_EQ(grid_.directionCount, 8);

  MapGrid bad{};
  // A cell width of 0 and a negative column count are refused. Zero columns and rows are accepted,
  // as EmptyGridGivesNoCell relies on.
  EXPECT_FALSE(InitMapGrid(bad, cells.data(), 4, 3, 0, 10, GRID_SQUARE));
  EXPECT_FALSE(InitMapGrid(bad, cells.data(), -4, 3, 10, 10, GRID_SQUARE));
}

TEST_F(MapGridTest, CellsToPixelsAt100Percent) {
  InitGameGrid();
  EXPECT_EQ(PixelOf(grid_, 0, 0), (Point{0, 0}));
  EXPECT_EQ(PixelOf(grid_, 0, 1), (Point{21, 38}));
  EXPECT_EQ(PixelOf(grid_, 3, 2), (Point{126, 76}));
  // Row 3 is odd and shifts by half a cell: 3 * 42 + 21 = 147, and 3 * 38 = 114.
  EXPECT_EQ(PixelOf(grid_, 3, 3), (Point{147, 114}));

  bool inside = true;
  EXPECT_EQ(PixelOf(grid_, 150, 1, &inside), (Point{6321, 38}));
  EXPECT_FALSE(inside);

  std::array<GridCell, 16> cells{};
  MapGrid columns{};
  ASSERT_TRUE(InitMapGrid(columns, cells.data(), 4, 4, 42, 38, GRID_HEX_COLUMNS));
  // With shifted columns the half cell goes to y instead: column 1 starts 19 pixels lower, column
  // 2 does not.
  EXPECT_EQ(PixelOf(columns, 1, 0), (Point{42, 19}));
  EXPECT_EQ(PixelOf(columns, 2, 1), (Point{84, 38}));
  MapGrid squares{};
  ASSERT_TRUE(InitMapGrid(squares, cells.data(), 4, 4, 42, 38, GRID_SQUARE));
  EXPECT_EQ(PixelOf(squares, 3, 1), (Point{126, 38}));
}

TEST_F(MapGridTest, UnzoomedPixelIgnoresZoomAndScroll) {
  InitGameGrid(21, 32);
  SetGridZoom(grid_, 8000);
  SetGridScroll(grid_, 500, 300);
  Point p{};
  EXPECT_TRUE(CellToPixelUnzoomed(grid_, 10, 5, 0, 0, p.x, p.y));
  // The origin still counts even though zoom and scroll do not: 10 * 42 + 21 - 21 = 420 and 5 * 38
  // - 32 = 158.
  EXPECT_EQ(p, (Point{420, 158}));
  EXPECT_TRUE(CellToPixelUnzoomed(grid_, 10, 4, 21, 19, p.x, p.y));
  EXPECT_EQ(p, (Point{420, 139}));
  EXPECT_EQ(grid_.zoom, 8000);
}

TEST_F(MapGridTest, ZoomAndScrollMoveTheView) {
  InitGameGrid();
  SetGridZoom(grid_, 8000);
  EXPECT_EQ(grid_.zoomedCellWidth, 84);
  EXPECT_EQ(grid_.zoomedCellHeight, 76);
  EXPECT_EQ(PixelOf(grid_, 0, 1), (Point{42, 76}));

  SetGridScroll(grid_, 100, 50);
  EXPECT_EQ(grid_.zoomedScrollX, 200);
  EXPECT_EQ(grid_.zoomedScrollY, 100);

  // 150 %: cells of 63 × 57, and the zoomed scroll stays aligned to them.
  SetGridZoom(grid_, 6000);
  // Changing the zoom recomputes the zoomed scroll from the unzoomed one: 100 and 50 at 150 % give
  // 150 and 75, with no new SetGridScroll call.
  EXPECT_EQ(grid_.zoomedScrollX, 150);
  EXPECT_EQ(grid_.zoomedScrollY, 75);
  // The half cell is scaled and rounded by itself: 21 at 150 % is 31.5, so 32, and 2 * 63 + 32 -
  // 150 = 8. Halving the zoomed width in integers would give 31 and be a pixel off.
  EXPECT_EQ(PixelOf(grid_, 2, 1), (Point{8, -18}));

  Point view{};
  SetGridZoom(grid_, 8000);
  SetGridScroll(grid_, 10, 20);
  ViewPixelToMapPixel(grid_, 100, 100, view.x, view.y);
  // At 200 % a view pixel counts half a map pixel: 100 / 2 + 10 = 60 and 100 / 2 + 20 = 70.
  EXPECT_EQ(view, (Point{60, 70}));
}

TEST_F(MapGridTest, OriginOffsetShiftsTheWholeMap) {
  InitGameGrid(21, 32);
  SetGridScroll(grid_, 500, 300);
  EXPECT_EQ(grid_.zoomedScrollX, 521);
  EXPECT_EQ(grid_.zoomedScrollY, 332);

  Point cell{}, offset{}, map{};
  EXPECT_TRUE(ScreenToCell(grid_, 10, 10, cell.x, cell.y, offset.x, offset.y, map.x, map.y));
  // View y 10 + 332 = 342 is row 9 with nothing left over. That row is odd, so x is 10 + 521 - 21
  // = 510, which is column 12 and 6 pixels over.
  EXPECT_EQ(cell, (Point{12, 9}));
  EXPECT_EQ(offset, (Point{6, 0}));
  // The map pixel adds the scroll but not the origin: 10 + 500 and 10 + 300.
  EXPECT_EQ(map, (Point{510, 310}));
  EXPECT_EQ(PixelOf(grid_, 12, 9), (Point{4, 10}));

  Point view{};
  EXPECT_TRUE(MapPixelToView(grid_, 510, 310, view.x, view.y));
  EXPECT_EQ(view, (Point{10, 10}));
}

// At 100 % a view pixel turned into a cell and offset comes back from the cell.
TEST_F(MapGridTest, ScreenToCellAndBackAgreeForEveryGridType) {
  std::vector<GridCell> cells(30 * 30);
  for (int32_t type : {GRID_SQUARE, GRID_HEX_ROWS, GRID_HEX_COLUMNS}) {
    MapGrid grid{};
    ASSERT_TRUE(InitMapGrid(grid, cells.data(), 30, 30, 42, 38, type));
    grid.originX = 21;
    grid.originY = 32;
    SetGridScroll(grid, 97, 61);
    // Steps of 7 and 5 share no factor with 38 and 42, and both loops run for more steps than a
    // cell has pixels, so every offset within a cell comes up.
    for (int32_t vy = 0; vy < 300; vy += 7) {
      for (int32_t vx = 0; vx < 400; vx += 5) {
        Point cell{}, offset{}, map{}, back{};
        ScreenToCell(grid, vx, vy, cell.x, cell.y, offset.x, offset.y, map.x, map.y);
        ASSERT_GE(offset.x, 0);
        ASSERT_LT(offset.x, 42);
        ASSERT_GE(offset.y, 0);
        ASSERT_LT(offset.y, 38);
        CellToPixel(grid, cell.x, cell.y, offset.x, offset.y, back.x, back.y);
        ASSERT_EQ(back, (Point{vx, vy})) << "type " << type;
      }
    }
  }
}

TEST_F(MapGridTest, PixelToCellPicksHexesByTheirRowRectangles) {
  InitGameGrid();
  struct Case {
    Point pixel, cell, offset;
    bool inside;
  };
  // Division has to round down, not towards zero. For pixel (10, 40) the shifted x is 10 - 21 =
  // -11, which is column -1 with offset 31; truncation would give column 0 and a negative offset.
  // Row -1 counts as odd, hence offset 20 for pixel (-1, -1).
  const Case cases[] = {
      {{146, 40}, {2, 1}, {41, 2}, true},  // just left of cell 3 of an odd row
      {{147, 40}, {3, 1}, {0, 2}, true},
      {{146, 0}, {3, 0}, {20, 0}, true},
      {{10, 40}, {-1, 1}, {31, 2}, false},  // the shifted row's first half cell
      {{-42, 0}, {-1, 0}, {0, 0}, false},
      {{-1, -1}, {-1, -1}, {20, 37}, false},
      {{6299, 5699}, {149, 149}, {20, 37}, true},
  };
  for (const Case& c : cases) {
    Point cell{}, offset{};
    EXPECT_EQ(PixelToCell(grid_, c.pixel.x, c.pixel.y, cell.x, cell.y, offset.x, offset.y),
              c.inside)
        << c.pixel;
    EXPECT_EQ(cell, c.cell) << c.pixel;
    EXPECT_EQ(offset, c.offset) << c.pixel;
  }

  std::array<GridCell, 16> cells{};
  MapGrid columns{};
  ASSERT_TRUE(InitMapGrid(columns, cells.data(), 4, 4, 42, 38, GRID_HEX_COLUMNS));
  Point cell{}, offset{};
  EXPECT_FALSE(PixelToCell(columns, 50, 10, cell.x, cell.y, offset.x, offset.y));
  // Column 1 starts 19 pixels down, so y = 10 becomes -9 and falls into row -1.
  EXPECT_EQ(cell, (Point{1, -1}));
  EXPECT_TRUE(PixelToCell(columns, 50, 20, cell.x, cell.y, offset.x, offset.y));
  EXPECT_EQ(cell, (Point{1, 0}));
  EXPECT_EQ(offset, (Point{8, 1}));
}

TEST_F(MapGridTest, EmptyGridGivesNoCell) {
  GridCell cell{};
  ASSERT_TRUE(InitMapGrid(grid_, &cell, 0, 0, 42, 38, GRID_HEX_ROWS));
  Point found{7, 7}, offset{7, 7};
  EXPECT_FALSE(PixelToCell(grid_, 10, 10, found.x, found.y, offset.x, offset.y));
  // Unlike a pixel outside a normal grid, which still fills the outputs, an empty grid leaves them
  // as they were.
  EXPECT_EQ(found, (Point{7, 7}));
  EXPECT_EQ(offset, (Point{7, 7}));
}

TEST_F(MapGridTest, HexNeighboursOfEvenAndOddRows) {
  InitGameGrid();
  // Direction 0 is one column to the right, and the numbers go on clockwise with y pointing down.
  // Odd rows sit half a cell to the right, so their diagonal neighbours have a column number one
  // higher than those of even rows.
  const Point fromEven[6] = {{11, 4}, {10, 5}, {9, 5}, {9, 4}, {9, 3}, {10, 3}};
  const Point fromOdd[6] = {{11, 5}, {11, 6}, {10, 6}, {9, 5}, {10, 4}, {11, 4}};
  for (int32_t d = 0; d < 6; ++d) {
    EXPECT_EQ(NeighbourOf(grid_, 10, 4, d), fromEven[d]) << "direction " << d;
    EXPECT_EQ(NeighbourOf(grid_, 10, 5, d), fromOdd[d]) << "direction " << d;
  }
  // A direction outside 0 to 5 returns the starting cell.
  EXPECT_EQ(NeighbourOf(grid_, 10, 5, 6), (Point{10, 5}));
  EXPECT_EQ(NeighbourOf(grid_, 10, 5, -1), (Point{10, 5}));

  Point p{};
  EXPECT_FALSE(GetNeighbourCell(grid_, 149, 5, 0, p.x, p.y));
  EXPECT_EQ(p, (Point{150, 5}));
  // From even row 0, direction 4 leads to (-1, -1). From odd row 1 it leads to (0, 0), which is
  // still on the grid.
  EXPECT_FALSE(GetNeighbourCell(grid_, 0, 0, 4, p.x, p.y));
  EXPECT_TRUE(GetNeighbourCell(grid_, 0, 1, 4, p.x, p.y));
}

TEST_F(MapGridTest, SquareAndColumnNeighbours) {
  std::vector<GridCell> cells(100);
  MapGrid squares{};
  ASSERT_TRUE(InitMapGrid(squares, cells.data(), 10, 10, 42, 42, GRID_SQUARE));
  // Squares have eight directions, starting straight up and going clockwise, so the diagonals are
  // the odd numbers.
  const Point square[8] = {{5, 4}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}, {4, 5}, {4, 4}};
  for (int32_t d = 0; d < 8; ++d) EXPECT_EQ(NeighbourOf(squares, 5, 5, d), square[d]);
  EXPECT_EQ(NeighbourOf(squares, 5, 5, 8), (Point{5, 5}));

  MapGrid columns{};
  ASSERT_TRUE(InitMapGrid(columns, cells.data(), 10, 10, 42, 38, GRID_HEX_COLUMNS));
  const Point fromEven[6] = {{4, 3}, {5, 3}, {5, 4}, {4, 5}, {3, 4}, {3, 3}};
  const Point fromOdd[6] = {{5, 3}, {6, 4}, {6, 5}, {5, 5}, {4, 5}, {4, 4}};
  for (int32_t d = 0; d < 6; ++d) {
    EXPECT_EQ(NeighbourOf(columns, 4, 4, d), fromEven[d]) << "direction " << d;
    EXPECT_EQ(NeighbourOf(columns, 5, 4, d), fromOdd[d]) << "direction " << d;
  }
}

// Every hex neighbour leads back through the opposite direction, and the direction
// finder names the step that produced it.
TEST_F(MapGridTest, NeighbourDirectionsAreConsistent) {
  InitGameGrid();
  std::vector<GridCell> cells(20 * 20);
  MapGrid columns{};
  ASSERT_TRUE(InitMapGrid(columns, cells.data(), 20, 20, 42, 38, GRID_HEX_COLUMNS));
  for (const MapGrid* grid : {&grid_, &columns}) {
    // Staying one cell away from the edge of the 20 × 20 grid keeps the neighbours on it.
    for (int32_t y = 1; y < 19; ++y) {
      for (int32_t x = 1; x < 19; ++x) {
        for (int32_t d = 0; d < 6; ++d) {
          const Point n = NeighbourOf(*grid, x, y, d);
          // Opposite directions are three apart: the way back from 4 is (4 + 3) % 6 = 1.
          ASSERT_EQ(NeighbourOf(*grid, n.x, n.y, (d + 3) % 6), (Point{x, y}));
          ASSERT_EQ(HexDistance(*grid, x, y, n.x, n.y), 1);
          // GetCellDirection numbers its directions for shifted rows, so the column grid is left
          // out here.
          if (grid->type == GRID_HEX_ROWS) {
            ASSERT_EQ(GetCellDirection(nullptr, x, y, n.x, n.y), d) << Point{x, y};
          }
        }
      }
    }
  }
}

TEST_F(MapGridTest, HexDistanceExamples) {
  InitGameGrid();
  EXPECT_EQ(HexDistance(grid_, 0, 0, 3, 0), 3);
  EXPECT_EQ(HexDistance(grid_, 0, 0, 0, 2), 2);
  // Two diagonal steps already move one full column sideways, so (1, 2) is as near as (0, 2),
  // while (2, 2) needs one step more.
  EXPECT_EQ(HexDistance(grid_, 0, 0, 1, 2), 2);
  EXPECT_EQ(HexDistance(grid_, 0, 0, 2, 2), 3);
  EXPECT_EQ(HexDistance(grid_, 7, 7, 7, 7), 0);
  EXPECT_EQ(HexDistance(grid_, 2, 2, 0, 0), 3);
  EXPECT_EQ(HexDistance(grid_, 1, 1, 149, 148), HexDistance(grid_, 149, 148, 1, 1));

  const HexDeltaResult delta = HexDelta(grid_, 1, 1, 0, 0);
  // The deltas are in half cells: column 1 of a shifted row is 2 * 1 + 1 = 3 halves from column 0,
  // and one row counts as 2.
  EXPECT_EQ(delta.du, -3);
  EXPECT_EQ(delta.dv, -2);
  EXPECT_EQ(delta.absDu, 3);
  EXPECT_EQ(delta.absDv, 2);

  std::array<GridCell, 16> cells{};
  MapGrid squares{};
  ASSERT_TRUE(InitMapGrid(squares, cells.data(), 4, 4, 42, 42, GRID_SQUARE));
  // Square grids have no hex distance and give 0, while HexDelta still reports the plain column
  // difference.
  EXPECT_EQ(HexDistance(squares, 0, 0, 3, 2), 0);
  EXPECT_EQ(HexDelta(squares, 0, 0, 3, 2).du, 3);
}

// The distance is the number of neighbour steps of the shortest path.
TEST_F(MapGridTest, HexDistanceEqualsStepsBetweenNeighbours) {
  constexpr int32_t SIZE = 14;
  std::vector<GridCell> cells(SIZE * SIZE);
  for (int32_t type : {GRID_HEX_ROWS, GRID_HEX_COLUMNS}) {
    MapGrid grid{};
    ASSERT_TRUE(InitMapGrid(grid, cells.data(), SIZE, SIZE, 42, 38, type));
    for (const Point start : {Point{0, 0}, Point{5, 6}, Point{6, 5}, Point{13, 13}, Point{3, 12}}) {
      // A breadth-first search with -1 for cells not reached yet. Cells leave the queue in order
      // of distance, so the first number written to a cell is its shortest step count and is not
      // replaced.
      std::vector<int32_t> steps(SIZE * SIZE, -1);
      std::deque<Point> queue{start};
      steps[start.x + start.y * SIZE] = 0;
      while (!queue.empty()) {
        // Copied, not referenced, because pop_front destroys the element.
        const Point p = queue.front();
        queue.pop_front();
        for (int32_t d = 0; d < 6; ++d) {
          Point n{};
          // False for cells off the grid, which also keeps the index into steps within range.
          if (!GetNeighbourCell(grid, p.x, p.y, d, n.x, n.y)) continue;
          int32_t& s = steps[n.x + n.y * SIZE];
          if (s >= 0) continue;
          s = steps[p.x + p.y * SIZE] + 1;
          queue.push_back(n);
        }
      }
      for (int32_t y = 0; y < SIZE; ++y) {
        for (int32_t x = 0; x < SIZE; ++x) {
          ASSERT_EQ(HexDistance(grid, start.x, start.y, x, y), steps[x + y * SIZE])
              << "type " << type << " from " << start << " to " << Point{x, y};
        }
      }
    }
  }
}

TEST_F(MapGridTest, ClipWindowNarrowsEveryConversion) {
  InitGameGrid();
  SetGridClipWindow(grid_, GridRect{84, 76, 420, 380});
  // The pixel window is divided by the cell size: 84 / 42 = 2 and 420 / 42 = 10. Right and bottom
  // are exclusive, so cell 9 is inside and cell 10 is not.
  EXPECT_EQ(grid_.clipCells.left, 2);
  EXPECT_EQ(grid_.clipCells.top, 2);
  EXPECT_EQ(grid_.clipCells.right, 10);
  EXPECT_EQ(grid_.clipCells.bottom, 10);

  bool inside = false;
  PixelOf(grid_, 2, 2, &inside);
  EXPECT_TRUE(inside);
  PixelOf(grid_, 9, 9, &inside);
  EXPECT_TRUE(inside);
  const Point outsidePixel = PixelOf(grid_, 10, 9, &inside);
  EXPECT_FALSE(inside);
  EXPECT_EQ(outsidePixel, (Point{441, 342}));  // outputs are still filled

  Point cell{}, offset{};
  EXPECT_FALSE(PixelToCell(grid_, 50, 200, cell.x, cell.y, offset.x, offset.y));
  // Row 5 is odd, so x is 50 - 21 = 29 and the column is 0. The cell is reported although it lies
  // left of the window.
  EXPECT_EQ(cell, (Point{0, 5}));
  EXPECT_FALSE(GetNeighbourCell(grid_, 2, 2, 3, cell.x, cell.y));
  EXPECT_FALSE(SetCellImage(grid_, 1, 5, CELL_SET_GAME_FLAG, 1));
  // Cells are stored row by row, column + row * 150. The refused call must not have written to
  // this one.
  EXPECT_EQ(grid_.cells[1 + 5 * 150].flags, 0);
  Point unzoomed{};
  EXPECT_FALSE(CellToPixelUnzoomed(grid_, 1, 5, 0, 0, unzoomed.x, unzoomed.y));

  // A right edge left of the left edge lifts the clipping, so the calls refused above now succeed.
  SetGridClipWindow(grid_, GridRect{84, 76, 0, 380});
  EXPECT_TRUE(PixelToCell(grid_, 50, 200, cell.x, cell.y, offset.x, offset.y));
  EXPECT_TRUE(SetCellImage(grid_, 1, 5, CELL_SET_GAME_FLAG, 1));
}

TEST_F(MapGridTest, ClipWindowNeverReachesBeyondTheGrid) {
  InitGameGrid();
  SetGridClipWindow(grid_, GridRect{-1000, -1000, 100000, 100000});
  EXPECT_TRUE(SetCellImage(grid_, 149, 149, CELL_SET_GAME_FLAG, 1));
  EXPECT_FALSE(SetCellImage(grid_, 150, 3, CELL_SET_GAME_FLAG, 1));
  EXPECT_FALSE(SetCellImage(grid_, 3, -1, CELL_SET_GAME_FLAG, 1));
}

TEST_F(MapGridTest, CellFlagsFollowTheLowestBitOfTheValue) {
  InitGameGrid();
  const GridCell& cell = grid_.cells[3 + 2 * 150];
  EXPECT_TRUE(SetCellImage(grid_, 3, 2, CELL_SET_GAME_FLAG, 1));
  // 3 has its lowest bit set and turns the flag on; 2 in the next call does not, although it is
  // not zero.
  EXPECT_TRUE(SetCellImage(grid_, 3, 2, CELL_SET_CALLBACK_A_FLAG, 3));
  EXPECT_TRUE(SetCellImage(grid_, 3, 2, CELL_SET_CALLBACK_B_FLAG, 2));
  EXPECT_EQ(cell.flags, CELL_FLAG_GAME | CELL_FLAG_CALLBACK_A);
  EXPECT_TRUE(SetCellImage(grid_, 3, 2, CELL_SET_GAME_FLAG, 0));
  EXPECT_TRUE(SetCellImage(grid_, 3, 2, CELL_SET_CALLBACK_B_FLAG, 1));
  EXPECT_EQ(cell.flags, CELL_FLAG_CALLBACK_A | CELL_FLAG_CALLBACK_B);
  // The same coordinates swapped, to catch an index that mixes up column and row.
  EXPECT_EQ(grid_.cells[2 + 3 * 150].flags, 0);
  EXPECT_FALSE(SetCellImage(grid_, 150, 0, CELL_SET_GAME_FLAG, 1));
}

}  // namespace
