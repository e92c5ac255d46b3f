/*
 * Covers the small per-hex services: road class and crossing bits, the land flag, the road marks
 * on the drawing grid, and the walk through the minefields of a hex. The tests write straight into
 * gHexMap, gMinefields or the grid and then call the service. The minefield walk relies on per-hex
 * totals that RebuildMinefieldGrid computes, so records changed afterwards are not reflected until
 * it runs again.
 */
#include <gtest/gtest.h>

#include "engine/map_grid.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/combat_summary.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/strategic_map.h"

namespace {

class HexGridServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
  // The grid is indexed row by row, x + y * width, but gHexMap column by column, x * MAP_SIZE + y;
  // swapping the two reads another hex.
  static int32_t CellFlags(int x, int y) { return gMapGrid.cells[x + y * gMapGrid.width].flags; }
};

TEST_F(HexGridServicesTest, RoadClassAndCrossingFlagsKeepToTheirOwnBits) {
  gHexMap[10 * MAP_SIZE + 12].roadFlags = HexsideCrossingFlag(4) | 1;
  EXPECT_EQ(SetHexsideType(10, 12, 3), 3);
  EXPECT_EQ(GetHexsideType(10, 12), 3);
  EXPECT_TRUE(TestHexsideFlag(10, 12, 4)) << "the road class leaves the flags alone";

  // Direction 0 is bit 2: bits 0-1 hold the road class.
  EXPECT_FALSE(TestHexsideFlag(10, 12, 0));
  EXPECT_TRUE(SetHexsideFlag(10, 12, 0, 1));
  EXPECT_EQ(gHexMap[10 * MAP_SIZE + 12].roadFlags, 3 | HexsideCrossingFlag(0) | HexsideCrossingFlag(4));
  EXPECT_FALSE(SetHexsideFlag(10, 12, 4, 0));
  EXPECT_EQ(GetHexsideType(10, 12), 3);
  // The return value is the flag's state after the call: true once set, false once cleared, and
  // here still true from the earlier set.
  EXPECT_TRUE(SetHexsideFlag(10, 12, 0, 7)) << "a value other than 0 or 1 changes nothing";
}

TEST_F(HexGridServicesTest, TheHexRecordFlagIsSetForAnyLandSummaryAndNeverOffTheMap) {
  struct Case {
    int32_t x, y;
    int32_t summary;  // written only for hexes on the map
    bool flagged;
  };
  for (const Case c : {Case{5, 5, 0, false}, Case{5, 6, 1, true}, Case{5, 7, 2, true}, Case{5, 8, -1, true},
                       Case{0, 0, 1, true}, Case{MAP_SIZE - 1, MAP_SIZE - 1, 2, true}, Case{-1, 5, 1, false},
                       Case{MAP_SIZE, 5, 1, false}, Case{5, MAP_SIZE, 1, false}}) {
    // Off-map hexes must not be written: (5, MAP_SIZE) would land on hex (6, 0), and (MAP_SIZE, 5)
    // beyond the table.
    const bool onMap = c.x >= 0 && c.x < MAP_SIZE && c.y >= 0 && c.y < MAP_SIZE;
    if (onMap) gHexMap[c.x * MAP_SIZE + c.y].sideSummary = c.summary;
    EXPECT_EQ(TestHexRecordFlag(c.x, c.y), c.flagged) << c.x << "," << c.y;
  }
}

TEST_F(HexGridServicesTest, RoadHexesAreFlaggedOnTheGrid) {
  HexMapBuilder().LandRect(10, 10, 12, 10).Road(11, 10, 2).BuildInto(gHexMap);
  // Set by hand first, so the test shows that marking also clears stale flags.
  SetCellImage(gMapGrid, 12, 10, CELL_SET_CALLBACK_B_FLAG, 1);
  MarkHexsideFlags();
  EXPECT_NE(CellFlags(11, 10) & CELL_FLAG_CALLBACK_B, 0);
  EXPECT_EQ(CellFlags(12, 10) & CELL_FLAG_CALLBACK_B, 0) << "a hex without a road is cleared";
}

TEST_F(HexGridServicesTest, MinefieldsOfAHexAreWalkedInRecordOrder) {
  gMinefields[2] = Minefield{30, 30, 0, 0, 5, 10, {}};
  gMinefields[4] = Minefield{31, 30, 0, 0, 5, 7, {}};
  gMinefields[5] = Minefield{30, 30, 1, 0, 5, 0, {}};  // swept clean
  gMinefields[6] = Minefield{30, 30, 1, 0, 5, 4, {}};
  gMinefieldCount = 9;
  RebuildMinefieldGrid();
  // The count is one past the last active record, 6, so it works as an exclusive bound.
  EXPECT_EQ(gMinefieldCount, 7) << "lowered to the last active record";
  EXPECT_EQ(gHexMineStrength[30 * MAP_SIZE + 30], 14);

  EXPECT_EQ(FindMinefieldAtHex(30, 30), 2);
  EXPECT_EQ(NextMinefieldAtHex(30, 30, 2), 6);
  EXPECT_EQ(NextMinefieldAtHex(30, 30, 6), 0);
  EXPECT_EQ(FindMinefieldAtHex(32, 30), 0);

  // A record laid since the grid was built is not walked while the first record holds
  // everything the grid counts.
  gMinefields[6].strength = 0;
  RebuildMinefieldGrid();
  gMinefields[8] = Minefield{30, 30, 1, 0, 5, 3, {}};
  gMinefieldCount = 9;
  // The rebuilt total for this hex is 10 and record 2 alone holds 10, so the walk ends before it
  // gets to record 8.
  EXPECT_EQ(NextMinefieldAtHex(30, 30, 2), 0);

  // Record 0 is left out because 0 is the answer for no minefield.
  for (int i = 1; i < MAX_MINEFIELDS; ++i) gMinefields[i].strength = 0;
  gMinefieldCount = 9;
  RebuildMinefieldGrid();
  EXPECT_EQ(gMinefieldCount, 9) << "kept when no record is active";
  EXPECT_EQ(FindMinefieldAtHex(30, 30), 0);
}

}  // namespace
