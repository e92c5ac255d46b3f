#include <gtest/gtest.h>

#include "engine/map_grid.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/strategic_map.h"
#include "world/world_queries.h"

namespace {

class HexRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    HexMapBuilder().LandRect(40, 40, 44, 60).Land(30, 20).BuildInto(gHexMap);
  }
};

TEST_F(HexRouteTest, AnOpenSeaRouteRunsFromTheGoalBackToTheStart) {
  int32_t points = FindHexRoute(20, 20, 25, 20, 0, 0, 0);
  ASSERT_EQ(points, 6);
  EXPECT_EQ(gHexRouteLength, 6);
  EXPECT_EQ(gHexRoute[0].x, 25);
  EXPECT_EQ(gHexRoute[5].x, 20);
  EXPECT_EQ(gHexRoute[5].y, 20);
  for (int i = 0; i < 6; ++i) {
    int32_t cell = gHexRoute[i].x + gHexRoute[i].y * gMapGrid.width;
    EXPECT_NE(gMapGrid.cells[cell].flags & CELL_FLAG_CALLBACK_B, 0) << "route mark " << i;
  }
}

TEST_F(HexRouteTest, ARouteGoesAroundLand) {
  int32_t points = FindHexRoute(38, 50, 46, 50, 0, 0, 0);
  ASSERT_GT(points, 9);  // eight hexes straight across, more around the island
  for (int i = 0; i < points; ++i) {
    // Ships may call at the island's coast, never cross its interior.
    const HexCell& hex = gHexMap[gHexRoute[i].x * MAP_SIZE + gHexRoute[i].y];
    EXPECT_NE(hex.sideSummary, 2) << gHexRoute[i].x << "," << gHexRoute[i].y;
  }
}

TEST_F(HexRouteTest, NoRouteToLandToTheStartItselfOrOutsideTheWindow) {
  gHexRouteLength = 77;
  EXPECT_EQ(FindHexRoute(20, 20, 42, 50, 0, 0, 0), 0);
  EXPECT_EQ(gHexRouteLength, 77);  // the goal was never reached
  EXPECT_EQ(FindHexRoute(20, 20, 20, 20, 0, 0, 0), 0);
  EXPECT_EQ(gHexRouteLength, 0);   // reached, but nothing leads back
  EXPECT_EQ(FindHexRoute(20, 20, 0, 0, 0, 0, 0), 0);

  SetGridClipWindow(gMapGrid, GridRect{0, 0, 42 * 30, 38 * 30});
  EXPECT_EQ(FindHexRoute(20, 20, 35, 20, 0, 0, 0), 0);
  EXPECT_GT(FindHexRoute(20, 20, 25, 20, 0, 0, 0), 1);
}

TEST_F(HexRouteTest, LandRoutesCrossLandOnly) {
  EXPECT_EQ(FindHexRoute(40, 45, 44, 45, 0, 0, 1), 5);
  EXPECT_EQ(FindHexRoute(40, 45, 30, 45, 0, 0, 1), 0);
}

TEST_F(HexRouteTest, RouteLengthBetweenLocations) {
  PlaceBase(300, 20, 20, 0);
  PlaceBase(301, 25, 20, 0);
  PlaceBase(302, 30, 20, 0);  // a coastal islet: water on its sides
  EXPECT_EQ(LocationRouteLength(300, 301), 5);
  EXPECT_EQ(LocationRouteLength(300, 302), 10);
}

}  // namespace
