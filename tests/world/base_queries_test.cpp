/*
 * Tests the questions the game asks about a place: which planes, ships and units are there, whose
 * port it is, whether mines bar the way to it, and which part of the map it belongs to. The
 * recount works differently, writing its totals into the location rows, so those tests plant stale
 * figures first to show that they are replaced. The fixture resets the world and sets up one
 * Allied base and two ship classes. Queries that read a hex grid need that grid filled or rebuilt
 * before the call.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/base_queries.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/map_areas.h"
#include "world/map_bounds.h"
#include "world/map_view_state.h"
#include "world/ship.h"
#include "world/ship_place_index.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

class BaseQueriesTest : public ::testing::Test {
 protected:
  static constexpr int16_t BASE = 300;
  static constexpr int16_t CARRIER_CLASS = 1;
  static constexpr int16_t DESTROYER_CLASS = 2;

  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    PlaceBase(BASE, 40, 40, SIDE_ALLIED).hq = 5;
    DefineShipClass(CARRIER_CLASS, SHIP_CV, 20, 30);
    DefineShipClass(DESTROYER_CLASS, SHIP_DD, 20, 35);
  }
  void TearDown() override {
    // The area and window tests change these globals, and a window left in place would alter the
    // answers of IsHexInAreaBounds in later tests.
    gMapKind = 0;
    gMapBounds = {};
  }

  // A group of an aircraft type of its own, with ready planes, at a place.
  static void Group(int16_t id, uint8_t kind, int16_t range, int16_t mission, uint8_t ready, int16_t place) {
    // The group's number doubles as its aircraft type, so each group can have its own kind and
    // range; it has to fit in a uint8_t. Only the ready counter is set and no plane rows are made,
    // as the recount works from the counters.
    PlaceAircraftType(id, {.kind = kind, .range = range});
    PlaceAirGroup(id, {.aircraftType = static_cast<uint8_t>(id), .location = place});
    gAirGroups[id].mission = mission;
    gAirGroups[id].readyCount = ready;
  }
};

TEST_F(BaseQueriesTest, RecountBuildsABasesPlanesByKindAndLongRangeCounts) {
  Location& base = gLocations[BASE];
  base.planesByKind[KIND_RECON] = 7;  // stale: nothing of that kind is there
  base.escortFighters = 3;            // stale: counted anew
  base.longRangeEscorts = 4;          // stale: counted anew
  Group(1, KIND_FIGHTER, 35, AIR_MISSION_ESCORT, 10, BASE);
  Group(2, KIND_LEVEL_BOMBER, 45, 0, 8, BASE);
  Group(3, KIND_LEVEL_BOMBER, 35, 0, 4, BASE);  // not long-ranged for a bomber
  Group(4, KIND_FIGHTER_BOMBER, 20, AIR_MISSION_ESCORT, 2, BASE);
  Group(5, KIND_FIGHTER, 50, AIR_MISSION_ESCORT, 9, BASE);
  gAirGroups[5].arrivalTurn = 3;  // not arrived
  gAirGroups[2].hq = 8;
  RecountBaseAircraft();
  // The sum is 10 + 8 + 4 + 2, without the 9 planes of group 5. A range of 35 makes the fighters
  // long-ranged at a base, while a bomber with the same range is not counted as such and one with
  // 45 is.
  EXPECT_EQ(base.planeCount, 24);
  EXPECT_EQ(base.planesByKind[KIND_FIGHTER], 10);
  EXPECT_EQ(base.planesByKind[KIND_LEVEL_BOMBER], 12);
  EXPECT_EQ(base.planesByKind[KIND_RECON], 0);
  EXPECT_EQ(base.escortFighters, 10 + 2);
  EXPECT_EQ(base.longRangeEscorts, 10);
  EXPECT_EQ(base.planesByKind[13], 10);
  EXPECT_EQ(base.longRangeBombers, 8);
  // A group without a headquarters takes the base's; one with its own keeps it.
  EXPECT_EQ(gAirGroups[1].hq, 5);
  EXPECT_EQ(gAirGroups[2].hq, 8);
  // A second recount finds the same planes.
  RecountBaseAircraft();
  // Figures added on top of the first recount would read 24 and 20 here.
  EXPECT_EQ(base.escortFighters, 10 + 2);
  EXPECT_EQ(base.longRangeEscorts, 10);
}

TEST_F(BaseQueriesTest, RecountCountsATaskForcesCarriedGroupsWithItsOwnLongRange) {
  AddShip(10, CARRIER_CLASS, BASE);
  int16_t tf = FormTaskForce(BASE, {10});
  Location& force = gLocations[tf];
  force.planeCount = 99;
  Group(1, KIND_FIGHTER, 35, AIR_MISSION_ESCORT, 6, SHIP_ID_BASE + 10);
  Group(2, KIND_FIGHTER, 45, AIR_MISSION_ESCORT, 2, SHIP_ID_BASE + 10);
  Group(3, KIND_DIVE_BOMBER, 20, 0, 5, tf);  // stands on the force's own row: not counted
  RecountBaseAircraft();
  // Only the groups on the force's ship count, 6 + 2. Unlike at a base, a fighter range of 35 is
  // not long here, so just the two planes with 45 are long-range escorts, and slot 13 stays at
  // zero.
  EXPECT_EQ(force.planeCount, 8);
  EXPECT_EQ(force.escortFighters, 8);
  EXPECT_EQ(force.longRangeEscorts, 2);
  EXPECT_EQ(force.planesByKind[13], 0);
  EXPECT_EQ(force.planesByKind[KIND_DIVE_BOMBER], 0);
  // Carried groups do not take over a headquarters, and their planes are not added to the base
  // where the force lies.
  EXPECT_EQ(gAirGroups[1].hq, 0);
  EXPECT_EQ(gLocations[BASE].planeCount, 0);
}

TEST_F(BaseQueriesTest, ShipsAndUnitsAreCountedWhereTheyLie) {
  AddShip(10, CARRIER_CLASS, BASE);
  AddShip(11, CARRIER_CLASS, BASE);
  AddShip(12, DESTROYER_CLASS, BASE);
  AddShip(13, CARRIER_CLASS, BASE);
  int16_t tf = FormTaskForce(BASE, {13});
  EXPECT_EQ(CountShipsOfTypeAtBase(BASE, SHIP_CV), 2);
  EXPECT_EQ(CountShipsOfTypeAtBase(BASE, SHIP_DD), 1);
  // Carrier 13 is in this force, yet the answer is 0: the count covers ships lying at a base, not
  // those sailing in a force.
  EXPECT_EQ(CountShipsOfTypeAtBase(tf, SHIP_CV), 0);

  // Both rounds must agree. The optional keeps a ShipPlacePass open until the end of the second
  // round, so the flags are cleared once without a pass and once within one.
  for (const bool withinDay : {false, true}) {
    std::optional<ShipPlacePass> pass;
    if (withinDay) pass.emplace();
    gShips[10].reservedFlag = 1;
    gShips[13].reservedFlag = 1;
    ClearTaskForceShipFlags(BASE);
    EXPECT_EQ(gShips[10].reservedFlag, 0) << withinDay;
    EXPECT_EQ(gShips[13].reservedFlag, 1) << withinDay;  // at sea in a task force
  }

  // A unit aboard stands where its ship is, whatever its own hex says.
  PlaceGroundUnit(1000, 40, 40, SIDE_ALLIED);
  PlaceGroundUnit(1001, 10, 10, SIDE_ALLIED).carryingShip = 13;
  PlaceGroundUnit(1002, 41, 40, SIDE_ALLIED);
  // Unit 1001 is placed through its ship and then the ship's force, which gives the base's hex. It
  // therefore matches unit 1000 there, and not unit 1002 one column further on.
  gLocations[tf].x = 40;
  EXPECT_TRUE(AreUnitsInSameHex(1000, 1001));
  EXPECT_FALSE(AreUnitsInSameHex(1001, 1002));
  EXPECT_FALSE(AreUnitsInSameHex(1000, 0));
}

TEST_F(BaseQueriesTest, AnEnemyPortIsABaseWithAPortOfTheOtherSide) {
  PlaceBase(301, 50, 50, SIDE_JAPANESE, 0, 2);
  // The query finds a base through this grid, so both bases are entered by hand. The side passed
  // in is the one asking, which makes the Allied base an enemy port for the Japanese only.
  gHexBaseId[HexGridIndex(40, 40)] = BASE;
  gHexBaseId[HexGridIndex(50, 50)] = 301;
  EXPECT_TRUE(IsEnemyPortAtHex(40, 40, SIDE_JAPANESE));
  EXPECT_FALSE(IsEnemyPortAtHex(40, 40, SIDE_ALLIED));
  EXPECT_FALSE(IsEnemyPortAtHex(50, 50, SIDE_ALLIED));  // no port
  EXPECT_FALSE(IsEnemyPortAtHex(41, 40, SIDE_JAPANESE));
  // A hex off the map has to answer false without a lookup outside the grid.
  EXPECT_FALSE(IsEnemyPortAtHex(-1, 400, SIDE_JAPANESE));
}

TEST_F(BaseQueriesTest, LoadingFragmentsTakeTheirUnitsHeadquarters) {
  PlaceGroundUnit(1000, 40, 40, SIDE_ALLIED).hq = 12;
  PlaceGroundUnit(4000, 40, 40, SIDE_ALLIED).fragmentOf = 1000;
  PlaceGroundUnit(6999, 40, 40, SIDE_ALLIED).fragmentOf = 1000;
  PlaceGroundUnit(3999, 40, 40, SIDE_ALLIED).fragmentOf = 1000;  // not a fragment row
  PlaceGroundUnit(4001, 40, 40, SIDE_ALLIED).fragmentOf = 1001;
  // Rows 4000 and 6999 both count as fragments, while 3999 is passed over although it names the
  // same unit. Row 4001 is a fragment too, but of another unit.
  CopyHeadquartersLinkToUnits(1000);
  EXPECT_EQ(gLocations[4000].hq, 12);
  EXPECT_EQ(gLocations[6999].hq, 12);
  EXPECT_EQ(gLocations[3999].hq, 0);
  EXPECT_EQ(gLocations[4001].hq, 0);
}

TEST_F(BaseQueriesTest, ARouteIsMinedWhereItMustCrossAMinefieldDangerousToTheSide) {
  // A task force at (25, 20) bound for a base at (35, 20), across a wall of minefields
  // at column 30 on the open sea.
  Location& force = gLocations[7000];
  force.type = LOC_TYPE_TASK_FORCE;
  force.side = SIDE_ALLIED;
  force.x = 25;
  force.y = 20;
  PlaceBase(301, 35, 20, SIDE_ALLIED);
  auto layWall = [](int16_t side, int16_t path) {
    // The wall fills rows 1 to 150 of the column so that no route can go round it. Slot 0 stays
    // unused, so the count is one more than the last slot. Each call overwrites the same slots,
    // and the grid must be rebuilt before the new wall is seen.
    for (int16_t y = 1; y <= 150; ++y) gMinefields[y] = Minefield{30, y, side, path, 5, 10, {}};
    gMinefieldCount = 151;
    RebuildMinefieldGrid();
  };
  EXPECT_FALSE(RouteCrossesMinefield(7000, 301));
  layWall(SIDE_JAPANESE, 0);  // the enemy's, not yet found
  EXPECT_FALSE(RouteCrossesMinefield(7000, 301));
  layWall(SIDE_JAPANESE, 2);  // found
  EXPECT_TRUE(RouteCrossesMinefield(7000, 301));
  layWall(SIDE_ALLIED, 0);  // the side's own, with no own base in those hexes
  EXPECT_TRUE(RouteCrossesMinefield(7000, 301));
  // Mines in the target's own hex need no route.
  layWall(SIDE_JAPANESE, 0);
  // The wall is unfound again and cannot cause the result; the added field in slot 151 does. The
  // route length is zeroed before the call, and still being zero afterwards shows that no route
  // was searched.
  gMinefields[151] = Minefield{35, 20, SIDE_JAPANESE, 1, 5, 10, {}};
  gMinefieldCount = 152;
  RebuildMinefieldGrid();
  gHexRouteLength = 0;
  EXPECT_TRUE(RouteCrossesMinefield(7000, 301));
  EXPECT_EQ(gHexRouteLength, 0);
}

TEST_F(BaseQueriesTest, AreaBoxesOfTheLargeMap) {
  EXPECT_EQ(FindAreaBoxOfHex(2000, 100), 0);  // another map
  gMapKind = 998;
  struct Case {
    int32_t x, y, box;
  } cases[] = {{500, 300, 0}, {501, 300, 1}, {1900, 1800, 5}, {2000, 100, 9}, {0, 0, 6}, {500, 600, 0}};
  for (const Case& c : cases) EXPECT_EQ(FindAreaBoxOfHex(c.x, c.y), c.box) << c.x << "," << c.y;
}

TEST_F(BaseQueriesTest, TheMapWindowHoldsItsLeftAndTopEdgesButNotItsRightAndBottom) {
  EXPECT_TRUE(IsHexInAreaBounds(5000, 5000));  // no window
  // Even with no window set, column 0 is not a valid hex.
  EXPECT_FALSE(IsHexInAreaBounds(0, 5));
  // The values are left, top, right and bottom, so columns 100 to 299 and rows 200 to 399 are
  // inside.
  gMapBounds = {100, 200, 300, 400};
  EXPECT_TRUE(IsHexInAreaBounds(100, 200));
  EXPECT_TRUE(IsHexInAreaBounds(299, 399));
  EXPECT_FALSE(IsHexInAreaBounds(300, 250));
  EXPECT_FALSE(IsHexInAreaBounds(150, 400));
  EXPECT_FALSE(IsHexInAreaBounds(99, 250));
}

}  // namespace
