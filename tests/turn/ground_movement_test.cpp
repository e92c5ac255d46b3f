/*
 * Marches ground units along a strip of land and checks where they stand and what points, fatigue,
 * forts or disruption they are left with. Most tests run RunGroundMovementPhase, one call for one
 * day; the hexside tests call MarchGroundUnitStep directly to see a single step. A day's points
 * are banked in movePoints and a road hex costs 60 of them, which is the sum behind most expected
 * numbers. Tests with a case table call SetUp again for each case, so that no unit or map carries
 * over.
 */
#include <gtest/gtest.h>

#include "engine/map_grid.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "turn/ground_movement.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/strategic_map.h"
#include "world/task_force_route_cache.h"

namespace {

constexpr int ROW = 20;

class GroundMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gCampaignState.turn = 5;
    DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
  }

  // An east-west strip of land along row 20 with a road of the class along it.
  static void BuildStrip(int32_t roadClass, int32_t terrain = 0) {
    // Land covers x 10 to 40 and rows 18 to 22, which leaves two rows on either side of the road.
    // A roadClass of 0 lays no road at all.
    HexMapBuilder map;
    map.LandRect(10, 18, 40, 22, terrain);
    if (roadClass > 0) {
      for (int x = 10; x <= 40; ++x) map.Road(x, ROW, roadClass);
    }
    map.BuildInto(gHexMap);
  }

  // Places a side 0 unit of ten squads on the road row, bound for destX on the same row. Morale is
  // set to 50 so that each march starts from the same state.
  static Location& Marcher(int16_t id, int16_t x, int16_t destX, int16_t type = LOC_TYPE_INFANTRY) {
    Location& unit = PlaceGroundUnit(id, x, ROW, 0, type);
    SetUnitElements(id, 0, 10, 10);
    unit.destX = destX;
    unit.destY = ROW;
    unit.morale = 50;
    return unit;
  }
};

TEST_F(GroundMovementTest, RoadsSetThePaceOfTheMarch) {
  struct Case {
    int32_t roadClass;
    int16_t xAfterDay1, pointsAfterDay1, xAfterDay2, pointsAfterDay2;
  };
  // Class 2 earns 30 points a day, so the first hex is paid for on day two. Class 3 earns 90: day
  // one pays for one hex and keeps 30, day two makes that 120 and pays for two more, from 21 to
  // 23.
  const Case cases[] = {
      {2, 20, 30, 21, 0},   // two days per hex
      {3, 21, 30, 23, 0},   // a hex a day with 30 points to spare
  };
  for (const Case& c : cases) {
    SetUp();
    BuildStrip(c.roadClass);
    Location& unit = Marcher(900, 20, 26);
    RunGroundMovementPhase();
    EXPECT_EQ(unit.x, c.xAfterDay1) << "road " << c.roadClass;
    EXPECT_EQ(unit.movePoints, c.pointsAfterDay1) << "road " << c.roadClass;
    RunGroundMovementPhase();
    EXPECT_EQ(unit.x, c.xAfterDay2) << "road " << c.roadClass;
    EXPECT_EQ(unit.movePoints, c.pointsAfterDay2) << "road " << c.roadClass;
    EXPECT_EQ(unit.fatigue, 2) << "a brisk march tires only a fresh unit, a little a day";
  }
}

TEST_F(GroundMovementTest, ASlowOrHeldUnitEarnsItsPointsAsSaid) {
  BuildStrip(0);
  Location& crawling = Marcher(900, 20, 26);
  Location& held = Marcher(901, 15, 26);
  // A negative balance holds a unit: the phase neither adds to it nor moves the unit, although it
  // has a destination.
  held.movePoints = -5;
  RunGroundMovementPhase();
  EXPECT_EQ(crawling.movePoints, 1);  // nothing from road or ground still gives 1
  EXPECT_EQ(crawling.fatigue, 9);     // a slow march tires
  EXPECT_EQ(held.movePoints, -5);
  EXPECT_EQ(held.x, 15);
}

TEST_F(GroundMovementTest, AMarchArrivesAndEnds) {
  BuildStrip(3);
  Location& unit = Marcher(900, 20, 21);
  unit.moveGroup = 0;
  RunGroundMovementPhase();
  EXPECT_EQ(unit.x, 21);
  EXPECT_EQ(unit.destX, 0);
  EXPECT_EQ(unit.destY, 0);
  // The day's 90 points less 60 for the hex would leave 30, but arriving wipes the balance along
  // with the destination.
  EXPECT_EQ(unit.movePoints, 0);
  // The grid is indexed by x times MAP_SIZE plus y, so this is the hex the unit marched into.
  EXPECT_GT(gHexGridC[21 * MAP_SIZE + ROW][0], 0);
}

TEST_F(GroundMovementTest, EnteringAnEnemyHexEndsTheDay) {
  BuildStrip(3);
  Location& unit = Marcher(900, 20, 26);
  // 400 points alone would pay for all six hexes to x 26, so stopping at 22 can only come from the
  // enemy there.
  unit.movePoints = 400;
  PlaceGroundUnit(950, 22, ROW, 1);
  RunGroundMovementPhase();
  EXPECT_EQ(unit.x, 22);
  EXPECT_GE(unit.movePoints, 180);  // points left, but the contact stops it
}

TEST_F(GroundMovementTest, AUnitInContactLosesItsMarchUnlessItsSideHoldsABaseAhead) {
  struct Case {
    int16_t baseSide;  // -1: no base at the destination
    int16_t baseType;
    bool keepsMarch;
  };
  const Case cases[] = {
      {-1, LOC_TYPE_BASE, false},
      {1, LOC_TYPE_BASE, false},  // the enemy's base is no refuge
      {0, LOC_TYPE_BASE, true},
      {0, LOC_TYPE_BEACH, true},
      {0, LOC_TYPE_SECONDARY_AIRFIELD, false},
  };
  for (const Case& c : cases) {
    SetUp();
    BuildStrip(3);
    Location& unit = Marcher(900, 20, 26);
    // The enemy shares the unit's starting hex, so the contact exists before the march begins.
    PlaceGroundUnit(950, 20, ROW, 1);
    // PlaceBase comes first and the type is then overwritten, which lets one call cover bases,
    // beaches and secondary airfields.
    if (c.baseSide >= 0) PlaceBase(300, 26, ROW, c.baseSide).type = c.baseType;
    RunGroundMovementPhase();
    EXPECT_EQ(unit.destX, c.keepsMarch ? 26 : 0) << c.baseSide << " / " << c.baseType;
  }
}

TEST_F(GroundMovementTest, AClosedHexsideStopsTheMarch) {
  HexMapBuilder map;
  map.LandRect(10, 18, 40, 22, 0);
  for (int x = 10; x <= 40; ++x) map.Road(x, ROW, 3);
  // Direction 0 is the side a march towards x 26 crosses first. Closing it ends the march: the
  // destination and the points are cleared and the unit stays at 20.
  map.Hexside(20, ROW, 0, HEXSIDE_OFF_MAP);
  map.BuildInto(gHexMap);
  Location& unit = Marcher(900, 20, 26);
  MarchGroundUnitStep(900, 0);
  EXPECT_EQ(unit.x, 20);
  EXPECT_EQ(unit.destX, 0);
  EXPECT_EQ(unit.movePoints, 0);
}

TEST_F(GroundMovementTest, CrossingADisruptingHexsideShakesUpAUnitWithoutAFriendlyBaseBeyond) {
  struct Case {
    bool ownBaseBeyond;
    int16_t before, after, stance;
  };
  // Crossing adds 50 disruption with a ceiling of 90: 0 becomes 50, 60 would be 110 and is held at
  // 90, and 95 is brought down to 90. With an own base beyond, neither disruption nor stance
  // changes.
  const Case cases[] = {
      {false, 0, 50, 3},
      {false, 60, 90, 3},
      {false, 95, 90, 3},
      {true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    HexMapBuilder map;
    map.LandRect(10, 18, 40, 22, 0);
    map.Hexside(20, ROW, 0, HEXSIDE_DISRUPTING);
    map.BuildInto(gHexMap);
    int32_t nx = 0, ny = 0;
    // The hex beyond the side is asked of the grid, so that the base is placed exactly where the
    // step will lead.
    ASSERT_TRUE(GetNeighbourCell(gMapGrid, 20, ROW, 0, nx, ny));
    Location& unit = Marcher(900, 20, 26);
    unit.disruption() = c.before;
    if (c.ownBaseBeyond) PlaceBase(300, static_cast<int16_t>(nx), static_cast<int16_t>(ny), 0);
    MarchGroundUnitStep(900, 0);
    EXPECT_EQ(unit.x, nx);
    EXPECT_EQ(unit.disruption(), c.after) << c.ownBaseBeyond << " / " << c.before;
    EXPECT_EQ(unit.stance, c.stance) << c.ownBaseBeyond << " / " << c.before;
  }
}

TEST_F(GroundMovementTest, AMoveGroupKeepsThePaceOfItsSlowestMember) {
  BuildStrip(2);
  Location& tanks = Marcher(900, 20, 26, LOC_TYPE_ARMORED);
  Location& foot = Marcher(901, 20, 26);
  // Both members carry the same group number, here the id of the infantry unit, and that is what
  // ties their pace together.
  tanks.moveGroup = 901;
  foot.moveGroup = 901;
  RunGroundMovementPhase();
  // Tanks alone make 60 points a hex a day on this road; with the infantry they wait.
  EXPECT_EQ(tanks.x, 20);
  EXPECT_EQ(foot.x, 20);
  // 31 points fall short of the 60 a hex costs, so both wait a day and then move together.
  EXPECT_EQ(tanks.movePoints, 31);
  EXPECT_EQ(foot.movePoints, 31);
  RunGroundMovementPhase();
  EXPECT_EQ(tanks.x, 21);
  EXPECT_EQ(foot.x, 21);
}

TEST_F(GroundMovementTest, AGroupMemberOffTheMapStillRollsTiresAndLosesItsFortsButStaysPut) {
  struct Case {
    const char* what;
    int32_t arrivalTurn;
    int16_t carryingShip;
  } cases[] = {
      {"on the map", 0, 0},
      {"still to arrive", 3, 0},
      {"aboard ship", 0, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    BuildStrip(3);
    Location& unit = Marcher(900, 20, 26);
    // A unit whose group number is its own id forms a group of one, which sends it through the
    // group rules.
    unit.moveGroup = 900;
    unit.forts = 2;
    unit.arrivalTurn = c.arrivalTurn;
    unit.carryingShip = c.carryingShip;
    bool onMap = c.arrivalTurn == 0 && c.carryingShip == 0;
    // One draw is scripted, and none may be left afterwards: that proves the roll was made even
    // for a unit that cannot move.
    ScriptDiceDraws({50});
    RunGroundMovementPhase();
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0) << c.what;
    EXPECT_EQ(unit.fatigue, 1) << c.what;
    EXPECT_EQ(unit.forts, 0) << c.what;
    EXPECT_EQ(unit.x, onMap ? 21 : 20) << c.what;
    // Cleared so that scripted draws cannot reach the next case or another test.
    ClearScriptedDiceDraws();
  }
}

TEST_F(GroundMovementTest, BankedPointsHoldAtTheTopInsteadOfTurningNegative) {
  // The destination lies across the sea: no way there, so the points pile up.
  HexMapBuilder map;
  map.LandRect(10, 18, 22, 22, 0);
  map.LandRect(25, 18, 40, 22, 0);
  for (int x = 10; x <= 22; ++x) map.Road(x, ROW, 3);
  map.BuildInto(gHexMap);
  Location& alone = Marcher(900, 20, 26);
  // 32757 plus the day's 90 would pass 32767, the most an int16_t holds. The balance stops at
  // 32767, and the attempted step takes 60, leaving 32707.
  alone.movePoints = INT16_MAX - 10;
  Location& grouped = Marcher(901, 15, 26);
  grouped.moveGroup = 901;
  grouped.movePoints = INT16_MAX - 10;
  RunGroundMovementPhase();
  // Each day's try at a step costs a hex's worth before the way is found wanting.
  EXPECT_EQ(alone.movePoints, INT16_MAX - 60);
  EXPECT_EQ(grouped.movePoints, INT16_MAX - 60);
  EXPECT_EQ(alone.x, 20);
}

TEST_F(GroundMovementTest, AMarchStepShortensNoRoute) {
  BuildStrip(3);
  // The 7s are markers: if the march's own way-finding wrote to the shared route length or to the
  // cached task force routes, one of them would change.
  for (TaskForceRoute& route : gTaskForceRouteCache) route.pointCount = 7;
  gHexRouteLength = 7;
  Location& unit = Marcher(900, 20, 26);
  RunGroundMovementPhase();
  // Checked first, because the markers prove nothing unless a step was really taken.
  ASSERT_EQ(unit.x, 21);
  EXPECT_EQ(gHexRouteLength, 7);
  for (const TaskForceRoute& route : gTaskForceRouteCache) ASSERT_EQ(route.pointCount, 7);
}

}  // namespace
