#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/map_grid.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_grid_services.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/strategic_map.h"

namespace {

int Cell(int x, int y) { return x * MAP_SIZE + y; }

class FloodFillTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
};

TEST_F(FloodFillTest, OpenGroundCostsFiftyAStep) {
  HexMapBuilder().LandRect(20, 20, 40, 40, 0).BuildInto(gHexMap);
  FloodFillMoveCosts(30, 30, 100, 0, 0);
  EXPECT_EQ(gHexRangeGrid[Cell(30, 30)], 100);
  EXPECT_EQ(gHexRangeGrid[Cell(31, 30)], 50);
  EXPECT_EQ(gHexRangeGrid[Cell(29, 30)], 50);
  EXPECT_EQ(gHexRangeGrid[Cell(32, 30)], 0);
  EXPECT_EQ(gHexArrivalDir[Cell(31, 30)], 0);  // reached going east
  EXPECT_EQ(gHexArrivalDir[Cell(29, 30)], 3);
}

TEST_F(FloodFillTest, AGoodRoadCarriesFar) {
  HexMapBuilder map;
  map.LandRect(20, 20, 100, 20, 0);
  for (int x = 20; x <= 100; ++x) map.Road(x, 20, 3);
  map.BuildInto(gHexMap);
  FloodFillMoveCosts(20, 20, 100, 0, 0);
  EXPECT_EQ(gHexRangeGrid[Cell(21, 20)], 98);
  EXPECT_EQ(gHexRangeGrid[Cell(30, 20)], 80);
  EXPECT_EQ(gHexRangeGrid[Cell(69, 20)], 2);
  EXPECT_EQ(gHexRangeGrid[Cell(70, 20)], 0);
}

TEST_F(FloodFillTest, ACrossingFlagDeniesTheRoadRate) {
  HexMapBuilder map;
  map.LandRect(20, 20, 30, 20, 2);
  for (int x = 20; x <= 30; ++x) map.Road(x, 20, 3);
  map.Crossing(20, 20, 0);
  map.BuildInto(gHexMap);
  FloodFillMoveCosts(20, 20, 100, 0, 0);
  EXPECT_EQ(gHexRangeGrid[Cell(21, 20)], 100 - 50 - 3);
}

TEST_F(FloodFillTest, EnemyZonesStopTheRangeFill) {
  HexMapBuilder().LandRect(20, 20, 40, 40, 0).BuildInto(gHexMap);
  gHexGridC[Cell(30, 30)][1] = 1;
  EXPECT_EQ(FloodFillHexRange(30, 30, 100, 0), 0);
  EXPECT_EQ(gHexRangeGrid[Cell(31, 30)], 0);

  gHexGridC[Cell(30, 30)][1] = 0;
  gHexGridC[Cell(31, 30)][1] = 1;
  FloodFillMoveCosts(30, 30, 200, 1, 0);  // never into the zone, around it is fine
  EXPECT_EQ(gHexRangeGrid[Cell(31, 30)], 0);
  EXPECT_GT(gHexRangeGrid[Cell(32, 30)], 0);
}

// Ground movement takes a point off a step whose hex has its side's word set: the land
// summary for the Japanese, the cover class for the Allies; the two sides read different words.
TEST_F(FloodFillTest, GroundMovementRebateReadsTheLandWordForJapanAndTheCoverWordForTheAllies) {
  struct Case {
    int32_t cover;
    int16_t side;
    int32_t neighbour;
  };
  // From a hex of cover 2 every step carries its surcharge of 3.
  for (const Case& c : {Case{0, 0, 51}, Case{0, 1, 50}, Case{2, 0, 48}, Case{2, 1, 48}}) {
    ResetWorld();
    HexMapBuilder().LandRect(20, 20, 40, 40, c.cover).BuildInto(gHexMap);
    FloodFillMoveCosts(30, 30, 100, 1, c.side);
    EXPECT_EQ(gHexRangeGrid[Cell(31, 30)], c.neighbour) << "cover " << c.cover << " side " << c.side;
    EXPECT_EQ(gHexRangeGrid[Cell(29, 30)], c.neighbour) << "cover " << c.cover << " side " << c.side;
  }
}

TEST_F(FloodFillTest, TheOrdersRangeIsNineHundredPointsForTheActingSide) {
  HexMapBuilder().LandRect(20, 20, 60, 40, 0).BuildInto(gHexMap);
  gHexArrivalDir[Cell(10, 10)] = 4;
  gHexGridC[Cell(29, 30)][0] = 2;  // held strongly by side 0
  gHexGridC[Cell(31, 30)][0] = 1;  // only touched by it
  gAiActingSide = 1;
  FloodFillOrdersRange(30, 30);
  EXPECT_EQ(gHexRangeGrid[Cell(30, 30)], 900);
  EXPECT_EQ(gHexRangeGrid[Cell(31, 30)], 850);
  EXPECT_EQ(gHexArrivalDir[Cell(31, 30)], 0);
  EXPECT_EQ(gHexRangeGrid[Cell(47, 30)], 900 - 17 * 50) << "a mark of 1 costs nothing more";
  EXPECT_EQ(gHexRangeGrid[Cell(29, 30)], 900 - 50 - 450);
  EXPECT_EQ(gHexArrivalDir[Cell(10, 10)], 4) << "an unreached hex keeps its old direction";

  gAiActingSide = 0;  // the marks are its own: no extra
  FloodFillOrdersRange(30, 30);
  EXPECT_EQ(gHexRangeGrid[Cell(29, 30)], 850);
}

// A dense net of roads of every class: many routes of equal cost to every hex.
void BuildRoadNet() {
  HexMapBuilder map;
  map.LandRect(20, 20, 90, 90, 2);
  for (int x = 20; x <= 90; ++x)
    for (int y = 20; y <= 90; ++y)
      if ((x + y) % 4 != 0) map.Road(x, y, 1 + (x * 3 + y) % 3);
  map.BuildInto(gHexMap);
}

TEST_F(FloodFillTest, EachReachedHexIsExpandedOnceEvenOnADenseRoadNet) {
  BuildRoadNet();
  gHexGridC[Cell(50, 52)][1] = 1;  // reached, but the fill stops there
  const int32_t expanded = FloodFillHexRange(50, 50, 300, 0);
  int32_t reached = 0;
  for (int16_t value : gHexRangeGrid) reached += value > 0;
  EXPECT_GT(gHexRangeGrid[Cell(50, 52)], 0);
  EXPECT_EQ(expanded, reached - 1);
}

TEST_F(FloodFillTest, ArrivalDirectionsLeadBackToTheStartAlongBetterValues) {
  BuildRoadNet();
  FloodFillMoveCosts(55, 45, 300, 0, 0);
  int32_t checked = 0;
  for (int x = 20; x <= 90; ++x) {
    for (int y = 20; y <= 90; ++y) {
      if (gHexRangeGrid[Cell(x, y)] <= 0 || (x == 55 && y == 45)) continue;
      int cx = x, cy = y, steps = 0;
      while (!(cx == 55 && cy == 45) && steps < 400) {
        int px = 0, py = 0;
        ASSERT_TRUE(GetNeighbourCell(gMapGrid, cx, cy, (gHexArrivalDir[Cell(cx, cy)] + 3) % 6, px, py));
        ASSERT_GT(gHexRangeGrid[Cell(px, py)], gHexRangeGrid[Cell(cx, cy)]) << x << "," << y;
        cx = px;
        cy = py;
        ++steps;
      }
      EXPECT_TRUE(cx == 55 && cy == 45) << x << "," << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);
}

// A fill clears only the hexes the fills wrote, unless the grid was written otherwise
// and noted; then it clears the whole grid.
TEST_F(FloodFillTest, AFillLeavesNothingOfTheLastFillOrOfANotedWrite) {
  BuildRoadNet();
  FloodFillMoveCosts(30, 30, 300, 0, 0);
  ASSERT_GT(gHexRangeGrid[Cell(32, 30)], 0);
  gHexRangeGrid[Cell(88, 88)] = 7;  // as a screen putting back a saved grid
  NoteHexRangeGridWritten();
  FloodFillHexRange(80, 30, 100, 0);
  EXPECT_EQ(gHexRangeGrid[Cell(88, 88)], 0);
  FloodFillMoveCosts(80, 80, 100, 0, 0);
  EXPECT_EQ(gHexRangeGrid[Cell(80, 30)], 0);
  for (int x = 20; x <= 40; ++x)
    for (int y = 20; y <= 40; ++y) EXPECT_EQ(gHexRangeGrid[Cell(x, y)], 0) << x << "," << y;
}

// A unit on a good road counts the hexes to its destination; off the fill's reach, or
// with nowhere to go, it counts none.
TEST_F(FloodFillTest, RouteStepsClimbFromTheUnitToItsDestination) {
  HexMapBuilder map;
  map.LandRect(20, 20, 100, 22, 0);
  for (int x = 20; x <= 100; ++x) map.Road(x, 20, 3);
  map.BuildInto(gHexMap);
  const struct {
    int16_t x, y, destX, destY;
    int32_t steps;
  } cases[] = {
      {30, 20, 20, 20, 10},  // ten road hexes, two points each
      {20, 20, 30, 20, 10},  // the other way
      {30, 20, 30, 20, 0},   // already there
      {68, 20, 20, 20, 0},   // 100 - 2 * 48 = 4 points left: too far
      {62, 20, 20, 20, 42},  // 16 points left: within reach
      {30, 21, 30, 20, 1},   // one open-ground step off the road (50 left)
      {30, 22, 30, 20, 0},   // two such steps: nothing left
      {0, 0, 0, 0, 0},       // no place and no destination
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " to " << c.destX << "," << c.destY);
    Location& unit = PlaceGroundUnit(1000, c.x, c.y, 0);
    unit.destX = c.destX;
    unit.destY = c.destY;
    EXPECT_EQ(CountRouteSteps(1000), c.steps);
  }
  EXPECT_EQ(CountRouteSteps(0), 0);
  EXPECT_EQ(CountRouteSteps(MAX_LOCATIONS), 0);
}

// The fills as a last-in-first-out spread: each popped entry goes on from the value it
// was pushed with, and only a strictly better value replaces.
struct LifoFill {
  std::vector<int16_t> value = std::vector<int16_t>(MAP_CELL_COUNT, 0);
  std::vector<int8_t> direction = std::vector<int8_t>(MAP_CELL_COUNT, -1);

  template <typename Extra, typename Stops = bool (*)(int)>
  LifoFill(int x, int y, int32_t start, bool withCover, Extra extra, Stops stops = [](int) { return false; }) {
    static constexpr int32_t SURCHARGE[6] = {0, 0, 3, 4, 1, 4};
    std::vector<std::array<int32_t, 3>> stack{{x, y, start}};
    value[Cell(x, y)] = static_cast<int16_t>(start);
    while (!stack.empty()) {
      const auto [hx, hy, v] = stack.back();
      stack.pop_back();
      if (stops(Cell(hx, hy))) continue;
      const HexCell& from = gHexMap[Cell(hx, hy)];
      for (int d = 0; d < 6; ++d) {
        int nx = 0, ny = 0;
        if (from.hexside[d] == 0 || from.hexside[d] == 3) continue;
        if (!GetNeighbourCell(gMapGrid, hx, hy, d, nx, ny)) continue;
        const int32_t road = TestHexsideFlag(hx, hy, d) ? 0 : GetHexsideType(nx, ny);
        int32_t cost = road == 1 ? 25 : road == 2 ? 5 : road == 3 ? 2 : 50 + (withCover ? SURCHARGE[from.terrain] : 0);
        const int32_t candidate = v - cost - extra(Cell(nx, ny));
        if (candidate <= value[Cell(nx, ny)]) continue;
        value[Cell(nx, ny)] = static_cast<int16_t>(candidate);
        direction[Cell(nx, ny)] = static_cast<int8_t>(d);
        stack.push_back({nx, ny, candidate});
      }
    }
  }
};

// On a net of roads of every class, cover of every kind, crossings, closed sides and
// zones of control, the fills give every hex the value and the arrival direction that
// the plain last-in-first-out spread gives it.
TEST_F(FloodFillTest, TheFillsAgreeWithAPlainLastInFirstOutSpread) {
  HexMapBuilder map;
  map.LandRect(20, 20, 70, 70, 0);
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int x = 20; x <= 70; ++x)
    for (int y = 20; y <= 70; ++y) {
      map.Land(x, y, static_cast<int32_t>(next(6)));
      if (next(3) != 0) map.Road(x, y, static_cast<int32_t>(1 + next(3)));
      if (next(8) == 0) map.Crossing(x, y, static_cast<int>(next(6)));
      if (next(12) == 0) map.Hexside(x, y, static_cast<int>(next(6)), 0);
    }
  map.BuildInto(gHexMap);
  for (int n = 0; n < 40; ++n) gHexGridC[Cell(25 + static_cast<int>(next(40)), 25 + static_cast<int>(next(40)))][1] =
      static_cast<int16_t>(1 + next(3));
  for (int n = 0; n < 40; ++n)
    gHexMap[Cell(25 + static_cast<int>(next(40)), 25 + static_cast<int>(next(40)))].sideSummary = 1;

  auto expect = [](const LifoFill& lifo, bool directions, const char* what) {
    int32_t differences = 0;
    for (int cell = 0; cell < MAP_CELL_COUNT; ++cell) {
      if (lifo.value[cell] != gHexRangeGrid[cell]) ++differences;
      if (directions && lifo.value[cell] > 0 && lifo.direction[cell] >= 0 && lifo.direction[cell] != gHexArrivalDir[cell])
        ++differences;
    }
    EXPECT_EQ(differences, 0) << what;
  };
  auto mark = [](int cell) { return gHexGridC[cell][1]; };
  for (int32_t start : {100, 300}) {
    SCOPED_TRACE(start);
    FloodFillMoveCosts(45, 45, start, 0, 0);
    expect(LifoFill(45, 45, start, true, [](int) { return 0; }), true, "mode 0");
    FloodFillMoveCosts(45, 45, start, 1, 0);
    expect(LifoFill(45, 45, start, true,
                    [&](int cell) { return mark(cell) > 0 ? 9999 : (gHexMap[cell].sideSummary > 0 ? -1 : 0); }),
           true, "mode 1");
    FloodFillMoveCosts(45, 45, start, 2, 0);
    expect(LifoFill(45, 45, start, true, [&](int cell) { return mark(cell) > 1 ? 50 : (mark(cell) == 1 ? 10 : 0); }),
           true, "mode 2");
  }
  FloodFillHexRange(45, 45, 160, 0);
  expect(LifoFill(45, 45, 160, false, [](int) { return 0; }, [&](int cell) { return mark(cell) > 0; }), false,
         "range");
  gAiActingSide = 0;
  FloodFillOrdersRange(45, 45);
  expect(LifoFill(45, 45, 900, true, [&](int cell) { return mark(cell) > 1 ? 450 : 0; }), true, "orders range");
}

}  // namespace
