#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/map_grid.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/air_power_map.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/strategic_map.h"
#include "world/world_constants.h"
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

// The budget a search reached a hex with (hexes of the route carry 10000 more).
int32_t ScratchAt(int x, int y) { return gRouteScratch[x * ROUTE_GRID_SIZE + y] % 10000; }

TEST_F(HexRouteTest, ARouteToItsOwnStartEndsThereWithOrWithoutTheChecks) {
  ASSERT_EQ(FindHexRoute(20, 20, 25, 20, 0, 0, 0), 6);
  const std::vector<int32_t> fresh(std::begin(gRouteScratch), std::end(gRouteScratch));
  const bool checksWere = IndexChecksEnabled();
  for (bool checks : {false, true}) {
    SetIndexChecksEnabled(checks);
    const int32_t cell = 20 + 20 * gMapGrid.width;
    gMapGrid.cells[cell].flags &= ~CELL_FLAG_CALLBACK_B;
    gHexRoute[0] = {1, 1};
    gHexRouteLength = 77;
    EXPECT_EQ(FindHexRoute(20, 20, 20, 20, 0, 0, 0), 0) << checks;
    EXPECT_EQ(gHexRouteLength, 0);
    EXPECT_EQ(gHexRoute[0].x, 20);
    EXPECT_EQ(gHexRoute[0].y, 20);
    EXPECT_NE(gMapGrid.cells[cell].flags & CELL_FLAG_CALLBACK_B, 0);
    // The next search finds its grid as clean as after any other.
    EXPECT_EQ(FindHexRoute(20, 20, 25, 20, 0, 0, 0), 6);
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), std::begin(gRouteScratch)));
  }
  SetIndexChecksEnabled(checksWere);
}

bool RouteHas(int32_t points, int x, int y) {
  for (int i = 0; i < points; ++i)
    if (gHexRoute[i].x == x && gHexRoute[i].y == y) return true;
  return false;
}

// A base of the routed side, or of no side, costs 9 of the budget to pass (so the route
// steps round it); the other side's base costs nothing, and neither does the goal's.
TEST_F(HexRouteTest, OnlyABaseOfTheRoutedSideOrOfNoSideCostsMore) {
  struct Case {
    int16_t owner;
    bool dearer;
  } cases[] = {{0, true}, {1, false}, {-1, true}};
  for (const Case& c : cases) {
    ResetWorld();
    HexMapBuilder().BuildInto(gHexMap);
    PlaceBase(300, 22, 20, c.owner);
    gHexBaseId[22 * MAP_SIZE + 20] = 300;
    gRouteSide = 0;
    const int32_t points = FindHexRoute(20, 20, 26, 20, 0, 0, 0);
    ASSERT_GT(points, 1);
    EXPECT_EQ(RouteHas(points, 22, 20), !c.dearer) << c.owner;
    EXPECT_EQ(ScratchAt(26, 20), c.dearer ? 599 : 600) << "D = 606, one hex more round the base";
    ASSERT_EQ(FindHexRoute(20, 20, 22, 20, 0, 0, 0), 3);
    EXPECT_EQ(ScratchAt(22, 20), 602 - 2) << c.owner;
  }
}

// While the naval movement plans its routes, a sea route pays for every hex the
// enemy's air power reaches and steps round it when an equal way is free.
TEST_F(HexRouteTest, ASeaRouteStepsRoundAHexUnderTheEnemysAirPower) {
  ResetWorld();
  HexMapBuilder().BuildInto(gHexMap);
  gRouteSide = 0;
  gAirPowerMap[(22 * MAP_SIZE + 20) * 2 + 1] = 10;  // the other side's power over (22, 20)
  int32_t points = FindHexRoute(20, 20, 26, 20, 0, 0, 0);
  ASSERT_GT(points, 1);
  EXPECT_TRUE(RouteHas(points, 22, 20)) << "heeded only while the movement phase asks";
  gRouteAvoidAirPower = 1;
  points = FindHexRoute(20, 20, 26, 20, 0, 0, 0);
  gRouteAvoidAirPower = 0;
  ASSERT_GT(points, 1);
  EXPECT_FALSE(RouteHas(points, 22, 20));
  gAirPowerMap[(22 * MAP_SIZE + 20) * 2 + 1] = 0;
}

TEST_F(HexRouteTest, TheCoastRuleFollowsTheRoutedTaskForceNotTheSelection) {
  HexMapBuilder().Land(25, 20).BuildInto(gHexMap);  // (24, 20) is a coastal hex
  Location& carriers = gLocations[7001];
  carriers.type = 12;
  carriers.mission = 1;
  carriers.destination = 300;
  carriers.homeBase = 301;
  gSelectedTaskForce = 7001;
  gRouteTaskForce = 0;
  ASSERT_GT(FindHexRoute(20, 20, 24, 20, 0, 0, 0), 1);
  EXPECT_EQ(ScratchAt(24, 20), 604 - 4);
  gSelectedTaskForce = 0;
  gRouteTaskForce = 7001;
  ASSERT_GT(FindHexRoute(20, 20, 24, 20, 0, 0, 0), 1);
  EXPECT_EQ(ScratchAt(24, 20), 604 - 4 - 9);
  carriers.destination = 301;  // going home: no rule
  ASSERT_GT(FindHexRoute(20, 20, 24, 20, 0, 0, 0), 1);
  EXPECT_EQ(ScratchAt(24, 20), 604 - 4);
}

// What entering the goal costs over open sea, four hexes from the start: the budget is
// the distance plus 600 (150 for a short search), each step costs 1, a found enemy
// minefield 3 more (1 once little is left), and the enemy's air power 1 to 3 by its
// strength while the movement phase asks for it, never in a short search.
TEST_F(HexRouteTest, EnteringTheGoalCostsItsStepAndItsMinesAndTheEnemysAirPower) {
  struct Case {
    const char* what;
    uint8_t shortSearch;
    uint8_t avoidAir;
    int16_t airPower;
    bool mined;
    int32_t left;
  } cases[] = {
      {"open sea, an enemy minefield not found", 0, 0, 0, false, 600},
      {"a short search", 1, 0, 0, false, 150},
      {"a found enemy minefield", 0, 0, 0, true, 597},
      {"strong air power", 0, 1, 10, false, 597},
      {"middling air power", 0, 1, 5, false, 598},
      {"weak air power", 0, 1, 1, false, 599},
      {"air power, not asked for", 0, 0, 10, false, 600},
      {"air power in a short search", 1, 1, 10, false, 150},
  };
  const int32_t goal = 24 * MAP_SIZE + 20;
  for (const Case& c : cases) {
    ResetWorld();
    HexMapBuilder().BuildInto(gHexMap);
    gRouteSide = 0;
    gRouteShortSearch = c.shortSearch;
    gRouteAvoidAirPower = c.avoidAir;
    gAirPowerMap[goal * 2 + 1] = c.airPower;
    gMinefields[1] = {24, 20, SIDE_ALLIED, static_cast<int16_t>(c.mined ? 2 : 0), 5, 10, {}};
    gMinefieldCount = 2;
    RebuildMinefieldGrid();
    EXPECT_EQ(FindHexRoute(20, 20, 24, 20, 0, 0, 0), 5) << c.what;
    EXPECT_EQ(ScratchAt(24, 20), c.left) << c.what;
    gAirPowerMap[goal * 2 + 1] = 0;
  }
  gRouteShortSearch = 0;
  gRouteAvoidAirPower = 0;
  gMinefieldCount = 0;
  RebuildMinefieldGrid();
}

// Two walls of land make the only way a long zig-zag: a route longer than the buffer
// is no route at all, not its last 200 points.
TEST_F(HexRouteTest, ARouteLongerThanTheBufferIsNoRoute) {
  HexMapBuilder().LandRect(30, 4, 31, 150).LandRect(36, 0, 37, 146).BuildInto(gHexMap);
  gHexRouteLength = 77;
  EXPECT_EQ(FindHexRoute(25, 75, 42, 75, 0, 0, 0), 0);
  EXPECT_GT(ScratchAt(42, 75), 0) << "the goal was reached";
  EXPECT_EQ(gHexRouteLength, 0);
  EXPECT_GT(FindHexRoute(25, 75, 33, 75, 0, 0, 0), 140) << "one wall: a long way, but within the buffer";
}

// What a search leaves for later readers: its answer, the route it wrote, the last route
// length, the budget grid and the hexes marked on the map.
struct SearchOutcome {
  int32_t points = 0;
  int32_t length = 0;
  std::vector<std::pair<int32_t, int32_t>> route;
  std::vector<int32_t> scratch;
  std::vector<int32_t> marked;
  bool operator==(const SearchOutcome&) const = default;
};

struct RouteAsk {
  int32_t x1, y1, x2, y2, mode;
};

SearchOutcome Search(const RouteAsk& ask) {
  const int32_t cells = gMapGrid.width * gMapGrid.height;
  for (int32_t i = 0; i < cells; ++i) gMapGrid.cells[i].flags &= ~CELL_FLAG_CALLBACK_B;
  gHexRouteLength = -1;
  SearchOutcome outcome;
  outcome.points = FindHexRoute(ask.x1, ask.y1, ask.x2, ask.y2, 0, 0, ask.mode);
  outcome.length = gHexRouteLength;
  for (int32_t i = 0; i < outcome.points; ++i) outcome.route.emplace_back(gHexRoute[i].x, gHexRoute[i].y);
  SettleRouteScratch();
  outcome.scratch.assign(std::begin(gRouteScratch), std::end(gRouteScratch));
  for (int32_t i = 0; i < cells; ++i) {
    if ((gMapGrid.cells[i].flags & CELL_FLAG_CALLBACK_B) != 0) outcome.marked.push_back(i);
  }
  return outcome;
}

// A base of the searching side on the straight way, then the same base taken by the other
// side, then a found enemy minefield across the way as well.
void SetRouteWorld(int state) {
  gLocations[300].side = state == 0 ? SIDE_JAPANESE : SIDE_ALLIED;
  gMinefields[1] = {24, 20, SIDE_ALLIED, 2, 5, static_cast<int16_t>(state == 2 ? 10 : 0), {}};
  gMinefieldCount = 2;
  RebuildMinefieldGrid();
}

// Searches asked again while a scope is open are answered from their last run: the
// answer must leave everything as a run would, right after the same search, after other
// searches or other code overwrote it, and a base or minefield that changed meanwhile
// must be seen.
TEST_F(HexRouteTest, ASearchAskedAgainInAMemoScopeLeavesWhatARunLeaves) {
  PlaceBase(300, 22, 20, SIDE_JAPANESE);
  gHexBaseId[22 * MAP_SIZE + 20] = 300;
  gRouteSide = SIDE_JAPANESE;
  const RouteAsk asks[] = {{20, 20, 26, 20, 0}, {26, 21, 20, 20, 0}, {38, 50, 46, 50, 0}, {40, 45, 44, 45, 1}};
  SearchOutcome expected[3][4];
  for (int state : {0, 1, 2}) {
    SetRouteWorld(state);
    for (int ask = 0; ask < 4; ++ask) expected[state][ask] = Search(asks[ask]);
  }
  ASSERT_NE(expected[0][0].route, expected[1][0].route) << "the base's owner counts";
  ASSERT_NE(expected[1][0].route, expected[2][0].route) << "the minefield counts";

  const bool checks = IndexChecksEnabled();
  for (bool checked : {false, true}) {
    SetIndexChecksEnabled(checked);
    RouteSearchMemoScope scope;
    for (int state : {0, 1, 2, 0}) {
      SetRouteWorld(state);
      // Other code filling the budget grid says so.
      NoteRouteScratchOverwritten();
      std::fill(std::begin(gRouteScratch), std::end(gRouteScratch), 7);
      for (int round = 0; round < 2; ++round) {
        for (int ask = 0; ask < 4; ++ask) {
          for (int again = 0; again < 2; ++again) {
            EXPECT_TRUE(Search(asks[ask]) == expected[state][ask])
                << "world " << state << ", search " << ask << ", round " << round << ", checked " << checked;
          }
        }
      }
    }
  }
  SetIndexChecksEnabled(checks);
}

// Inside a scope the minefields' hexes are kept until a minefield changes; whether an own
// field's hex still holds an own base is read afresh: a port taken by the enemy leaves the
// side's own mines in its way.
TEST_F(HexRouteTest, AnOwnMinefieldEndangersTheSideOnceItsPortIsTakenInAMemoScope) {
  PlaceBase(300, 23, 20, SIDE_JAPANESE);
  gHexBaseId[23 * MAP_SIZE + 20] = 300;
  gMinefields[1] = {23, 20, SIDE_JAPANESE, 0, 5, 10, {}};
  gMinefieldCount = 2;
  RebuildMinefieldGrid();
  gRouteSide = SIDE_JAPANESE;
  const RouteAsk ask{20, 20, 26, 20, 0};
  SearchOutcome expected[2];
  for (int taken : {0, 1}) {
    gLocations[300].side = taken == 1 ? SIDE_ALLIED : SIDE_JAPANESE;
    expected[taken] = Search(ask);
  }
  ASSERT_NE(expected[0].scratch, expected[1].scratch) << "the port's owner counts";

  const bool checks = IndexChecksEnabled();
  for (bool checked : {false, true}) {
    SetIndexChecksEnabled(checked);
    RouteSearchMemoScope scope;
    for (int taken : {0, 1, 0}) {
      gLocations[300].side = taken == 1 ? SIDE_ALLIED : SIDE_JAPANESE;
      // A route that passes the hex without asking for it: the kept search is not replayed.
      Search({26, 21, 20, 21, 0});
      EXPECT_TRUE(Search(ask) == expected[taken]) << "taken " << taken << ", checked " << checked;
    }
  }
  SetIndexChecksEnabled(checks);
}

TEST_F(HexRouteTest, RouteLengthBetweenLocations) {
  PlaceBase(300, 20, 20, 0);
  PlaceBase(301, 25, 20, 0);
  PlaceBase(302, 30, 20, 0);  // a coastal islet: water on its sides
  EXPECT_EQ(LocationRouteLength(300, 301), 5);
  EXPECT_EQ(LocationRouteLength(300, 302), 10);
}

TEST_F(HexRouteTest, NoRouteIsShorterThanTheHexDistanceBoundAndOpenSeaMeetsIt) {
  // Places around the island, on odd and even rows; a pair either side of it detours.
  const int16_t xs[] = {20, 33, 38, 46, 51};
  const int16_t ys[] = {41, 50, 55, 61, 70};
  int16_t id = 300;
  for (int16_t x : xs) {
    for (int16_t y : ys) PlaceBase(id++, x, y, 0);
  }
  bool detoured = false;
  for (int16_t a = 300; a < id; ++a) {
    for (int16_t b = 300; b < id; ++b) {
      const int16_t atLeast = LocationRouteLengthAtLeast(a, b);
      const int16_t route = LocationRouteLength(a, b);
      ASSERT_LE(atLeast, route) << a << " to " << b;
      detoured = detoured || route > atLeast;
    }
  }
  EXPECT_TRUE(detoured) << "the island lengthens some routes";
  EXPECT_EQ(LocationRouteLengthAtLeast(300, 300), 0);
  EXPECT_EQ(LocationRouteLengthAtLeast(300, 305), LocationRouteLength(300, 305)) << "open sea";
}

}  // namespace
