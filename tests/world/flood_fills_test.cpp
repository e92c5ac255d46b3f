#include <gtest/gtest.h>

#include "engine/map_grid.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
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

}  // namespace
