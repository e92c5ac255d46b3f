/*
 * Checks how carrier forces react to enemy carriers, how fighter groups are picked to cover a task
 * force, and how a detached air sub-group moves back towards its parent. Each fixture fills the
 * global world tables in its SetUp; a test then changes a few fields, runs one pass and reads the
 * same tables back. Because that state is shared, a test that goes through several cases has to
 * rebuild the world or undo its change between them. Positions mostly lie along one row, so
 * distances can be read off as differences in x.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "combat/air_phases.h"
#include "combat/carrier_reactions.h"
#include "tests/combat/air_landing_fixture.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "engine/map_grid.h"
#include "tools/hex_map_builder.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/strategic_map.h"
#include "world/task_force_missions.h"
#include "world/task_force_route_cache.h"
#include "world/world_queries.h"

namespace {

// An Allied carrier force at (50, 50) on an open sea, and a seen Japanese carrier force
// due east of it.
class CarrierReactionTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    gComputerSide = AI_PLAYS_NONE;
    carriers_ = SeaTaskForce(1, 50, 50, CARRIER, 3000, 1);
    Location& own = gLocations[carriers_];
    own.mission = TF_MISSION_AIR_COMBAT;
    // Three tens make 30 carrier planes, which is just enough: the test that takes one torpedo
    // bomber away expects no reaction at 29.
    own.planesByKind[KIND_FIGHTER] = 10;
    own.planesByKind[KIND_DIVE_BOMBER] = 10;
    own.planesByKind[KIND_TORPEDO_BOMBER] = 10;
    own.movesAllowed = 6;
    own.startX = 40;  // its ordered hex, kept through a reaction
    own.startY = 50;
    own.destX = 40;
    own.destY = 50;
    // The 7 only has to be recognisable afterwards, to show that the reaction left the field
    // alone.
    own.routeTarget = 7;
    enemy_ = SeaTaskForce(0, 54, 50, CARRIER, 1, 1);
    gLocations[enemy_].mission = TF_MISSION_AIR_COMBAT;
    // An enemy with detection level 0 draws no reaction, so the tests that expect a move depend on
    // this value.
    gLocations[enemy_].detectionLevel = 2;
  }

  // Builds the notice expected for a reaction at the given route length. The force appears in it
  // by its location index modulo 7000, not by the index itself.
  std::string ReactionLine(int route) const {
    return "carrier TF " + std::to_string(carriers_ % 7000) + " reacting to enemy carriers (" +
           std::to_string(route) + ")";
  }

  int16_t carriers_ = 0;
  int16_t enemy_ = 0;
};

TEST_F(CarrierReactionTest, AnAlliedCarrierForceClosesOneHexAtFourHexesAndKeepsItsOrders) {
  ASSERT_EQ(LocationRouteLength(carriers_, enemy_), 4);
  NoticeRecorder log;
  ReactCarriersToEnemyCarriers();
  const Location& own = gLocations[carriers_];
  // Six moves are allowed, but the reaction takes a single hex towards the enemy, from x 50 to 51.
  EXPECT_EQ(own.x, 51);
  EXPECT_EQ(own.y, 50);
  EXPECT_TRUE(log.Has(ReactionLine(4)));
  // The reaction records the enemy in target and the force's own index in aiAssignment, while the
  // destination and route target set up earlier must come through unchanged.
  EXPECT_EQ(own.target, enemy_);
  EXPECT_EQ(own.aiAssignment, carriers_);
  EXPECT_EQ(own.destX, 40);
  EXPECT_EQ(own.destY, 50);
  EXPECT_EQ(own.routeTarget, 7);
}

// Each case spoils one condition of a setup that would otherwise react, so a move in any of them
// points to the one check that failed.
TEST_F(CarrierReactionTest, OnlyACarrierForceInReachAndStrongEnoughReacts) {
  struct Case {
    const char* name;
    std::function<void(Location& own, Location& enemy)> change;
  };
  const Case cases[] = {
      {"five hexes off in open water", [](Location&, Location& e) { e.x = 55; }},
      {"29 carrier planes", [](Location& o, Location&) { o.planesByKind[KIND_TORPEDO_BOMBER] = 9; }},
      {"enemy not detected", [](Location&, Location& e) { e.detectionLevel = 0; }},
      {"enemy not a carrier force", [](Location&, Location& e) { e.mission = TF_MISSION_SURFACE_COMBAT; }},
      {"does not react", [](Location& o, Location&) { o.reaction = 1; }},
      {"beaten about", [](Location& o, Location&) { o.replenishTarget = 901; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is rebuilt for each case. Otherwise the change made by an earlier case would still
    // hold the force back, and the later ones would pass without testing anything.
    SetUp();
    c.change(gLocations[carriers_], gLocations[enemy_]);
    // Created after the rebuild, so that only notices from the reaction itself are counted.
    NoticeRecorder log;
    ReactCarriersToEnemyCarriers();
    EXPECT_EQ(gLocations[carriers_].x, 50);
    EXPECT_EQ(log.Notices().size(), 0u);
  }
}

TEST_F(CarrierReactionTest, EscortsInCompanyMoveFirstTheSameWay) {
  const int16_t escort = SeaTaskForce(1, 50, 50, DESTROYER, 3010, 1);
  gLocations[escort].mission = TF_MISSION_SURFACE_COMBAT;
  gLocations[escort].moveGroup = carriers_;
  gLocations[escort].movesAllowed = 6;
  // This destroyer has the same moveGroup, mission and movement as the escort. Only its hex
  // differs, so the hex alone must decide that it stays behind.
  const int16_t elsewhere = SeaTaskForce(1, 49, 50, DESTROYER, 3011, 1);
  gLocations[elsewhere].mission = TF_MISSION_SURFACE_COMBAT;
  gLocations[elsewhere].moveGroup = carriers_;
  gLocations[elsewhere].movesAllowed = 6;
  ReactCarriersToEnemyCarriers();
  EXPECT_EQ(gLocations[escort].x, 51);
  EXPECT_EQ(gLocations[escort].y, 50);
  EXPECT_EQ(gLocations[elsewhere].x, 49) << "not in the carriers' hex";
}

TEST_F(CarrierReactionTest, ARouteIntoACoastStopsAnOpenWaterForceButACoastalForceFindsOpenWater) {
  int32_t westX = 0;
  int32_t westY = 0;
  ASSERT_TRUE(GetNeighbourCell(gMapGrid, 50, 50, 3, westX, westY));
  // Every hex round the carriers has land in it but the one to the west.
  auto layCoast = [] {
    for (int32_t d = 0; d < 6; ++d) {
      int32_t nx = 0;
      int32_t ny = 0;
      GetNeighbourCell(gMapGrid, 50, 50, d, nx, ny);
      // Cells are stored by x first, at x * MAP_SIZE + y. A sideSummary of 0 stands for open water
      // here and 1 for a hex with land in it.
      gHexMap[nx * MAP_SIZE + ny].sideSummary = d == 3 ? 0 : 1;
    }
  };
  // The open hex is shut off from the sea beyond, so every route leads through land.
  SealHex(westX, westY);
  // Laid after the sealing, so that these sideSummary values are the ones in force when the
  // carriers react.
  layCoast();
  gHexMap[50 * MAP_SIZE + 50].sideSummary = 0;  // open water, though the sealed hex is next to it
  ReactCarriersToEnemyCarriers();
  EXPECT_EQ(gLocations[carriers_].x, 50) << "an open-water force does not step into a coast";

  // The second half starts from a freshly built map without the sealed hex, so the coast has to be
  // laid on it again.
  HexMapBuilder().BuildInto(gHexMap);
  layCoast();
  gHexMap[50 * MAP_SIZE + 50].sideSummary = 1;
  gLocations[enemy_].x = 53;  // three hexes: near enough from a coastal hex
  // Direction 3 is the only neighbour without land, so the answer must be 3 whether the second
  // argument is 0 or 4.
  EXPECT_EQ(PickOpenWaterDirection(carriers_, 0), 3);
  EXPECT_EQ(PickOpenWaterDirection(carriers_, 4), 3);
  NoticeRecorder log;
  ReactCarriersToEnemyCarriers();
  // The enemy lies to the east, yet the force goes west: from a coastal hex it takes the open
  // water it can find, even away from the enemy.
  EXPECT_EQ(gLocations[carriers_].x, westX);
  EXPECT_EQ(gLocations[carriers_].y, westY);
  EXPECT_TRUE(log.Has("reacting to enemy carriers"));
}

TEST_F(CarrierReactionTest, TheReactionRouteRunsGoalFirstAndGoesRoundASealedHex) {
  gRouteSide = 1;
  // The count includes both ends, so a distance of four hexes gives five entries. The goal is at
  // index 0 and the start at index 4.
  EXPECT_EQ(FindReactionRoute(50, 50, 54, 50, 0, 0, 0), 5);
  EXPECT_EQ(gHexRoute[0].x, 54);
  EXPECT_EQ(gHexRoute[4].x, 50);
  EXPECT_EQ(gHexRouteLength, 5);

  SealHex(52, 50);
  const int32_t around = FindReactionRoute(50, 50, 54, 50, 0, 0, 0);
  // This has to stop the test on failure: with a length of 0 the loop below would check nothing
  // and pass.
  ASSERT_GT(around, 5);
  for (int32_t i = 0; i < around; ++i) EXPECT_FALSE(gHexRoute[i].x == 52 && gHexRoute[i].y == 50);

  SealHex(54, 50);
  EXPECT_EQ(FindReactionRoute(50, 50, 54, 50, 0, 0, 0), 0) << "goal shut off";
  // A failed search must also reset the shared length, or the route found before it would still
  // look current to whoever reads gHexRoute.
  EXPECT_EQ(gHexRouteLength, 0);
}

// A coastal hex and an enemy minefield cost the flood more than the step they save, so
// the climbed route sails round either when the sea lets it.
TEST_F(CarrierReactionTest, TheReactionRouteSailsRoundACoastalHexAndAnEnemyMinefield) {
  gRouteSide = 1;
  HexCell& middle = gHexMap[52 * MAP_SIZE + 50];
  // Each obstacle goes on the middle hex of the straight route and comes with its own way of
  // removing it, because both cases use the same map.
  struct Case {
    const char* name;
    std::function<void()> lay;
    std::function<void()> lift;
  } cases[] = {
      {"coast", [&] { middle.sideSummary = 1; }, [&] { middle.sideSummary = 0; }},
      {"minefield",
       [] {
         gMinefields[1] = Minefield{52, 50, 0, 1, 5, 10, {}};
         // The minefield sits in slot 1, so the count must be 2 to take that slot in. The grid is
         // derived from the table and has to be rebuilt after each change to it.
         gMinefieldCount = 2;
         RebuildMinefieldGrid();
       },
       [] {
         gMinefields[1] = Minefield{};
         RebuildMinefieldGrid();
       }},
  };
  for (const Case& c : cases) {
    c.lay();
    const int32_t hexes = FindReactionRoute(50, 50, 54, 50, 0, 0, 0);
    EXPECT_GT(hexes, 5) << c.name;
    for (int32_t i = 0; i < hexes; ++i) {
      EXPECT_FALSE(gHexRoute[i].x == 52 && gHexRoute[i].y == 50) << c.name;
    }
    c.lift();
    // Getting the straight route of five back shows that the obstacle caused the detour, and that
    // nothing of it is left for the next case.
    EXPECT_EQ(FindReactionRoute(50, 50, 54, 50, 0, 0, 0), 5) << c.name << " lifted";
  }
}

// Fighter groups at Allied bases and an Allied task force lying still at (20, 10).
class CapOverTaskForceTest : public AirLandingTest {
 protected:
  void SetUp() override {
    AirLandingTest::SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    force_ = carrierForce_;
    Location& force = gLocations[force_];
    force.x = 20;
    force.y = 10;
    force.destX = 20;
    force.destY = 10;
    force.linkedLocation = 0;
    // Lying still: its next stop is where it is.
    TaskForceRoute& route = *FindTaskForceRoute(force_);
    route.pointCount = 1;
    route.index = 0;
    route.points[0] = {20, 10};
    PlaceField(310, 17, 10, 3, "Henderson");
    PlaceField(311, 18, 10, 3, "Tulagi");
    PlaceField(312, 19, 10, 3, "Savo");
  }

  // Places a group with the given number of ready planes. The planes are added before the recount,
  // since the choice of a group goes by the counted figure and not by the plane records.
  static void PatrolGroup(int16_t id, int16_t base, int readyPlanes) {
    PlaceAirGroup(id, {.location = base});
    for (int i = 0; i < readyPlanes; ++i) AddGroupPlane(id, PLANE_READY);
    CountAirGroupPlanes(id);
    gAirGroups[id].searchPercent = 100;
  }

  int16_t force_ = 0;
};

TEST_F(CapOverTaskForceTest, TheGroupWithMostReadyPlanesPerHexIsChosen) {
  PatrolGroup(2, 310, 12);  // 3 hexes: 4 a hex
  PatrolGroup(3, 311, 7);   // 2 hexes: 3 a hex
  PatrolGroup(4, 312, 5);   // never: five ready planes are too few, even next to it
  EXPECT_EQ(ChooseCapGroupForTaskForce(force_), 2);

  // Lowers only the count and leaves the twelve plane records as they are. Five is too few, so the
  // choice passes to group 3.
  gAirGroups[2].readyCount = 5;
  EXPECT_EQ(ChooseCapGroupForTaskForce(force_), 3);
  gAirGroups[3].target = force_;  // already covering something
  // Zero means that no group fits: 2 and 4 have five ready planes each, and 3 already has a
  // target.
  EXPECT_EQ(ChooseCapGroupForTaskForce(force_), 0);
}

TEST_F(CapOverTaskForceTest, GroupsOutOfReachOrOfOtherKindsAreNotChosen) {
  PatrolGroup(2, 310, 12);
  gAircraftTypes[1].range = 11;  // a quarter of it is 2 hexes
  EXPECT_EQ(ChooseCapGroupForTaskForce(force_), 0);
  // A quarter of 12 is 3 hexes, just enough to reach from x 17 to x 20. From here on the aircraft
  // kind alone decides the result.
  gAircraftTypes[1].range = 12;
  gAircraftTypes[1].kind = KIND_DIVE_BOMBER;
  EXPECT_EQ(ChooseCapGroupForTaskForce(force_), 0);
  gAircraftTypes[1].kind = KIND_FLOAT_FIGHTER;
  EXPECT_EQ(ChooseCapGroupForTaskForce(force_), 2);
}

TEST_F(CapOverTaskForceTest, ANewPassFreesGroupsCoveringTaskForcesOnly) {
  PatrolGroup(2, 310, 12);
  PatrolGroup(3, 311, 12);
  gAirGroups[2].target = force_;
  // Location 310 is a base, so this group's cover must outlast the new pass, while the group
  // covering the task force loses its target.
  gAirGroups[3].target = 310;
  FlyCapOverTaskForces();
  EXPECT_EQ(gAirGroups[2].target, 0);
  EXPECT_EQ(gAirGroups[3].target, 310);
}

TEST_F(CapOverTaskForceTest, PatrolFlightsOverAMovedForceFollowIt) {
  PatrolGroup(2, 310, 6);
  gAirGroups[2].target = force_;
  // Only this flight meets both conditions for following the force. The second is a patrol too,
  // but of a group that does not cover the force; the third belongs to the covering group but is a
  // strike.
  const int32_t covering = LaunchFlight(2, 2, 3, FLIGHT_KIND_PATROL);
  const int32_t elsewhere = LaunchFlight(GROUP, 2, 3, FLIGHT_KIND_PATROL);
  const int32_t strike = LaunchFlight(2, 2, 3, FLIGHT_KIND_STRIKE);
  // The force is moved before the call, which takes the new destination from where the force now
  // stands.
  gLocations[force_].x = 21;
  MoveCapFlightsWithTaskForce(force_);
  EXPECT_EQ(gFlights[covering].destX, 21);
  EXPECT_EQ(gFlights[elsewhere].destX, 20);
  EXPECT_EQ(gFlights[strike].destX, 20);
}

// A sub-group (2400) of the fighter group at Midway left at a far base.
class RejoinSubGroupTest : public AirLandingTest {
 protected:
  static constexpr int16_t SUB_GROUP = 2400;

  // Gives the sub-group one ready plane with a pilot seated in it, and counts last so that the
  // plane is included. The base must have been placed before.
  void SubGroupAt(int16_t base) {
    PlaceAirGroup(SUB_GROUP, {.location = base, .parentGroup = GROUP, .subGroupNumber = 1});
    SeatPilot(AddGroupPilot(SUB_GROUP, {.experience = 100}), AddGroupPlane(SUB_GROUP, PLANE_READY));
    CountAirGroupPlanes(SUB_GROUP);
  }
};

TEST_F(RejoinSubGroupTest, ASubGroupOutOfRangeHopsToTheFriendlyFieldNearestItsParent) {
  PlaceField(310, 30, 10, 3, "Far");       // 20 hexes from Midway
  PlaceField(311, 20, 10, 3, "Halfway");   // 10 from both
  PlaceField(312, 25, 10, 3, "Nearer");    // 5 from Far, 15 from Midway
  PlaceField(313, 17, 10, 3, "Beyond");    // 13 from Far: out of range
  SubGroupAt(310);
  RejoinAirSubGroups();
  // Beyond lies only 7 hexes from Midway but cannot be reached. Of the two fields within range,
  // Halfway leaves 10 hexes to go and Nearer leaves 15, so Halfway wins.
  EXPECT_EQ(gAirGroups[SUB_GROUP].locationId, 311);
}

TEST_F(RejoinSubGroupTest, ASubGroupWithItsParentAboardACarrierAtSeaStays) {
  PlaceField(310, 13, 10, 3, "Henderson");
  SubGroupAt(310);
  gAirGroups[GROUP].locationId = SHIP_ID_BASE + CARRIER;
  // The field at x 13 is only two hexes from the carrier, so distance is not what keeps the
  // sub-group where it is.
  gLocations[carrierForce_].x = 15;  // at sea: no base in its hex
  gLocations[carrierForce_].linkedLocation = 0;
  RejoinAirSubGroups();
  EXPECT_EQ(gAirGroups[SUB_GROUP].locationId, 310);
  // Staying also means that no transfer is left pending.
  EXPECT_EQ(gAirGroups[SUB_GROUP].transferTarget, 0);
}

}  // namespace
