/*
 * Checks which headquarters a unit can draw on, and which hexes and bases count as winter waters,
 * cold or malaria zones. Each test starts from a reset world with unit 900 at hex (20, 20) for
 * side 0, then places headquarters or bases and queries them. The tests edit the global location
 * records between queries, so each expectation depends on the edits above it.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/command_range.h"
#include "world/hq_codes.h"

namespace {

class CommandRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    PlaceGroundUnit(900, 20, 20, 0);
  }
};

TEST_F(CommandRangeTest, ACorpsHeadquartersReachesExactlyItsRadius) {
  // Radius 3 is inclusive: x 23 is three hexes from x 20 and counts, x 24 is four and yields id 0,
  // meaning none.
  PlaceHeadquarters(30, 23, 20, 0, HQ_KIND_CORPS, 3);
  EXPECT_TRUE(IsInCorpsHqRange(900));
  EXPECT_TRUE(IsInCommandOrCorpsHqRange(900));
  EXPECT_EQ(FindNearestCorpsHq(900), 30);
  gLocations[30].x = 24;
  EXPECT_FALSE(IsInCorpsHqRange(900));
  EXPECT_EQ(FindNearestCorpsHq(900), 0);
}

TEST_F(CommandRangeTest, CommandOnlyQueriesReachTwiceTheRadius) {
  // Twice radius 4 is 8, exactly the distance from x 20 to x 28. The combined query uses the
  // single radius, so it finds nothing.
  PlaceHeadquarters(30, 28, 20, 0, HQ_KIND_COMMAND, 4);
  EXPECT_TRUE(IsInCommandHqDoubleRange(900));
  EXPECT_EQ(FindNearestCommandHq(900), 30);
  EXPECT_FALSE(IsInCommandOrCorpsHqRange(900));
  EXPECT_EQ(FindNearestCommandOrCorpsHq(900), 0);
}

TEST_F(CommandRangeTest, OnlyFriendlyValidUndisruptedHeadquartersOfTheKindCommand) {
  Location& hq = PlaceHeadquarters(30, 21, 20, 0, HQ_KIND_CORPS, 3);
  hq.disruption() = 50;
  EXPECT_FALSE(IsInCorpsHqRange(900));
  hq.disruption() = 49;
  EXPECT_TRUE(IsInCorpsHqRange(900));
  hq.side = 1;
  EXPECT_FALSE(IsInCorpsHqRange(900));
  // Each field is put back before the next one changes, so a refusal has a single cause.
  hq.side = 0;
  hq.arrivalTurn = 4;
  EXPECT_FALSE(IsInCorpsHqRange(900));
  hq.arrivalTurn = 0;
  hq.hqKind = HQ_KIND_AIR;
  EXPECT_FALSE(IsInCommandOrCorpsHqRange(900));
}

TEST_F(CommandRangeTest, TheNearestHeadquartersWinsAndTheLowerIdOnATie) {
  // Ids 40 and 41 both stand four hexes away, on opposite sides, so the id decides.
  PlaceHeadquarters(40, 24, 20, 0, HQ_KIND_NAVAL, 9);
  PlaceHeadquarters(41, 16, 20, 0, HQ_KIND_NAVAL, 9);
  PlaceHeadquarters(42, 22, 20, 0, HQ_KIND_NAVAL, 1);  // nearer, but out of its reach
  EXPECT_EQ(FindNearestNavalHq(900), 40);
  PlaceHeadquarters(43, 19, 20, 0, HQ_KIND_NAVAL, 2);
  EXPECT_EQ(FindNearestNavalHq(900), 43);
}

TEST_F(CommandRangeTest, WinterWatersByMonth) {
  SetCampaignDate(1, 43);
  // The northern limit depends on x: row 40 is outside at x 60 but inside at x 100.
  EXPECT_TRUE(IsNorthernWinterHex(60, 39));
  EXPECT_FALSE(IsNorthernWinterHex(60, 40));
  EXPECT_TRUE(IsNorthernWinterHex(100, 40));
  EXPECT_FALSE(IsSouthernWinterHex(30, 145));
  SetCampaignDate(3, 43);
  EXPECT_FALSE(IsNorthernWinterHex(60, 39));
  SetCampaignDate(6, 43);
  EXPECT_TRUE(IsSouthernWinterHex(30, 145));
  EXPECT_FALSE(IsSouthernWinterHex(70, 145));
}

TEST_F(CommandRangeTest, ColdAndMalariaZonesSpareDevelopedBases) {
  Location& base = PlaceBase(300, 60, 39, 0);
  EXPECT_TRUE(IsBaseInColdZone(60, 39, 300));
  EXPECT_FALSE(IsBaseInColdZone(60, 45, 300));
  EXPECT_TRUE(IsBaseInMalariaZone(60, 100, 300));
  base.airfieldTarget = 9;
  EXPECT_FALSE(IsBaseInColdZone(60, 39, 300));
  EXPECT_FALSE(IsBaseInMalariaZone(60, 100, 300));
}

TEST_F(CommandRangeTest, SomeBasesAreInOrOutOfTheMalariaZoneWhateverTheirHex) {
  PlaceBase(738, 60, 100, 1);
  PlaceBase(454, 120, 10, 1);
  EXPECT_FALSE(IsBaseInMalariaZone(60, 100, 738));
  EXPECT_TRUE(IsBaseInMalariaZone(120, 10, 454));
}

}  // namespace
