/*
 * Checks which task forces and ships the list filters pass for the acting side. The flag tables
 * interleave the two sides, with a flag at side + 2 × group and group 0 as "all". The tests clear
 * "all" before a group's flag, because "all" alone would still let the row through.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"

namespace {

class ListFiltersTest : public ::testing::Test {
 protected:
  // The filter tables are global, so flags cleared by one test would otherwise carry into the
  // next.
  void SetUp() override {
    ResetWorld();
    ResetListFilters();
    gAiActingSide = 1;
  }
};

TEST_F(ListFiltersTest, TaskForcesPassByTheirMissionsFilterInTheListsMode) {
  Location& force = gLocations[8001];
  force.type = LOC_TYPE_TASK_FORCE;
  gTaskForceFilterHex[1] = 0;  // side 1: "all" off
  struct Case {
    int16_t mission;
    int flag;  // the filter that shows it, 0 none
  } cases[] = {{1, 1}, {7, 7}, {8, 8}, {10, 8}, {0, 0}, {11, 0}, {19, 0}};
  for (const Case& c : cases) {
    force.mission = c.mission;
    EXPECT_EQ(PassesTaskForceFilter(8001), c.flag != 0) << c.mission;
    if (c.flag == 0) continue;
    gTaskForceFilterHex[1 + 2 * c.flag] = 0;
    EXPECT_FALSE(PassesTaskForceFilter(8001)) << c.mission;
    // Missions 8 and 10 share flag 8, entry 17 for side 1; left cleared, it would fail the case of
    // mission 10.
    gTaskForceFilterHex[1 + 2 * c.flag] = 1;
  }
  force.mission = 19;
  gTaskForceListAll = 1;  // the other table, whose "all" flag is still set
  EXPECT_TRUE(PassesTaskForceFilter(8001));
  force.type = 7;
  EXPECT_FALSE(PassesTaskForceFilter(8001)) << "not a task force";
}

TEST_F(ListFiltersTest, ShipsPassByTheirTypeGroupAndEachListKeepsItsOwnFlags) {
  DefineShipClass(5, 25, 10, 12);  // a transport: group 5
  DefineShipClass(6, 9, 10, 12);   // type 9: the "other" group 8
  AddShip(3001, 5, 300);
  AddShip(3002, 6, 300);
  AddShip(3003, 0, 300);  // no class
  gActiveShipFilter[1] = 0;
  gActiveShipFilter[1 + 2 * 5] = 0;
  EXPECT_FALSE(PassesActiveShipFilter(3001));
  EXPECT_TRUE(PassesActiveShipFilter(3002));
  EXPECT_TRUE(PassesPortShipFilter(3001)) << "the port list has its own flags";
  // The port flags are untouched here, so the missing class alone keeps this ship out.
  EXPECT_FALSE(PassesPortShipFilter(3003));
  gAiActingSide = 0;
  EXPECT_TRUE(PassesActiveShipFilter(3001)) << "side 0's flags are its own";
  // The sunk list has one table for both sides: side 0's entries.
  gSunkShipFilter[0] = 0;
  // Entry 16 is group 8 and is read even with side 1 acting.
  gSunkShipFilter[2 * 8] = 0;
  gAiActingSide = 1;
  EXPECT_FALSE(PassesSunkShipFilter(3002));
  EXPECT_TRUE(PassesSunkShipFilter(3001));
  gReinforcementShipFilter[1] = 0;
  gReinforcementShipFilter[1 + 2 * 8] = 0;
  EXPECT_FALSE(PassesReinforcementShipFilter(3002));
}

}  // namespace
