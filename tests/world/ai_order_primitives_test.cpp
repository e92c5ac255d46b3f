#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>

#include "tests/support/world_builder.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/location.h"
#include "world/task_force_services.h"

namespace {

class AiOrderPrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    PlaceBase(300, 10, 10, SIDE_ALLIED);
    PlaceBase(852, 60, 60, SIDE_ALLIED);
  }
};

TEST_F(AiOrderPrimitivesTest, APendingHexIsTakenOnceAndThenTheTargetsHex) {
  Location& unit = PlaceGroundUnit(1000, 5, 5, SIDE_ALLIED);
  unit.homeX = 33;
  unit.homeY = 44;
  SetLocationDestination(1000, 300);
  EXPECT_EQ(unit.destX, 33);
  EXPECT_EQ(unit.destY, 44);
  EXPECT_EQ(unit.startX, 33);
  EXPECT_EQ(unit.homeX, 0);
  EXPECT_EQ(unit.homeY, 0);
  SetLocationDestination(1000, 300);
  EXPECT_EQ(unit.destX, 10);
  EXPECT_EQ(unit.startY, 10);
  EXPECT_EQ(unit.destination, 0);  // the caller's to set
}

// A location reached by the last flood fill faces back the way the fill came; one the
// fill did not reach keeps its heading.
TEST_F(AiOrderPrimitivesTest, AHeadingFacesBackAlongTheLastFloodFill) {
  Location& unit = PlaceGroundUnit(1000, 5, 5, SIDE_ALLIED);
  unit.heading = 2;
  const int32_t cell = HexGridIndex(5, 5);
  gHexRangeGrid[cell] = 0;
  gHexArrivalDir[cell] = 4;
  SetHeadingFromSearchGrid(1000);
  EXPECT_EQ(unit.heading, 2);
  gHexRangeGrid[cell] = 3;
  SetHeadingFromSearchGrid(1000);
  EXPECT_EQ(unit.heading, 1);
  gHexRangeGrid[cell] = 0;
  gHexArrivalDir[cell] = 0;
}

TEST_F(AiOrderPrimitivesTest, TheHomeBaseIsTheSidesWhileItHoldsItElseTheNationsOwn) {
  gCampaignState.homeBase[0][SIDE_ALLIED] = 852;
  Location& unit = PlaceGroundUnit(1000, 5, 5, SIDE_ALLIED);
  unit.nationality = 9;
  EXPECT_EQ(GetHomeBase(1000), 852);
  gLocations[852].side = SIDE_JAPANESE;  // lost
  EXPECT_EQ(GetHomeBase(1000), 473);
  struct Case {
    uint8_t nationality;
    int16_t base;
  } cases[] = {{1, 342}, {6, 852}, {11, 766}, {8, 775}, {12, 413}, {13, 887}, {17, 0}, {18, 0}, {0, 0}, {200, 0}};
  for (const Case& c : cases) {
    unit.nationality = c.nationality;
    EXPECT_EQ(GetHomeBase(1000), c.base) << int(c.nationality);
  }
}

TEST_F(AiOrderPrimitivesTest, MinesAreDangerousWhenFoundEnemyOnesOrOwnOnesAwayFromAnOwnBase) {
  auto lay = [](int16_t id, int16_t x, int16_t y, int16_t side, int16_t path) {
    gMinefields[id] = Minefield{x, y, side, path, 5, 10, {}};
    RebuildMinefieldGrid();
  };
  // Record 0 is never a minefield, even where the grid counts mines.
  gMinefields[0] = Minefield{20, 20, SIDE_JAPANESE, 3, 5, 10, {}};
  gHexMineStrength[HexGridIndex(20, 20)] = 10;
  gMinefieldCount = 1;
  EXPECT_FALSE(IsHexMined(20, 20, SIDE_ALLIED));
  gMinefields[0] = Minefield{};

  lay(1, 20, 20, SIDE_JAPANESE, 0);
  EXPECT_FALSE(IsHexMined(20, 20, SIDE_ALLIED));  // not yet found
  lay(1, 20, 20, SIDE_JAPANESE, 1);
  EXPECT_TRUE(IsHexMined(20, 20, SIDE_ALLIED));
  lay(1, 20, 20, SIDE_ALLIED, 0);
  EXPECT_TRUE(IsHexMined(20, 20, SIDE_ALLIED));  // own mines in open water
  // Own mines guarding an own port are harmless to the own side.
  lay(2, 10, 10, SIDE_ALLIED, 0);
  gHexBaseId[HexGridIndex(10, 10)] = 300;
  EXPECT_FALSE(IsHexMined(10, 10, SIDE_ALLIED));
  EXPECT_FALSE(IsHexMined(10, 10, SIDE_JAPANESE));  // not found by the enemy
  gLocations[300].side = SIDE_JAPANESE;
  EXPECT_TRUE(IsHexMined(10, 10, SIDE_ALLIED));
}

TEST_F(AiOrderPrimitivesTest, TheOnePassOverTheMinefieldsFindsTheHexesTheHexByHexTestFinds) {
  gHexBaseId[HexGridIndex(10, 10)] = 300;
  gHexBaseId[HexGridIndex(60, 60)] = 852;
  const Minefield fields[] = {
      {20, 20, SIDE_JAPANESE, 0, 5, 10, {}},  // not yet found by the Allies
      {21, 20, SIDE_JAPANESE, 2, 5, 10, {}},  // found
      {22, 20, SIDE_ALLIED, 0, 5, 10, {}},    // own mines in open water
      {10, 10, SIDE_ALLIED, 0, 5, 10, {}},    // guarding an own port
      {60, 60, SIDE_JAPANESE, 0, 5, 10, {}},  // a harmless record, then a dangerous one
      {60, 60, SIDE_JAPANESE, 1, 5, 10, {}},
      {30, 30, SIDE_JAPANESE, 1, 5, 0, {}},   // swept
  };
  for (size_t i = 0; i < std::size(fields); ++i) gMinefields[i + 1] = fields[i];
  RebuildMinefieldGrid();
  for (int16_t side : {SIDE_ALLIED, SIDE_JAPANESE}) {
    std::vector<int32_t> cells;
    FindHexesMinedFor(side, cells);
    std::set<int32_t> found(cells.begin(), cells.end());
    std::set<int32_t> expected;
    for (int32_t x = 0; x < MAP_SIZE; ++x) {
      for (int32_t y = 0; y < MAP_SIZE; ++y) {
        if (IsHexMined(x, y, side)) expected.insert(HexGridIndex(x, y));
      }
    }
    EXPECT_EQ(found, expected) << "side " << side;
  }
  std::vector<int32_t> allied;
  FindHexesMinedFor(SIDE_ALLIED, allied);
  EXPECT_EQ(std::set<int32_t>(allied.begin(), allied.end()),
            (std::set<int32_t>{HexGridIndex(21, 20), HexGridIndex(22, 20), HexGridIndex(60, 60)}));
}

}  // namespace
