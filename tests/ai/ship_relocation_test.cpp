/*
 * Checks how ships are brought from one base to another for a headquarters' operation. Relocation
 * calls are given the source and the target, while staging calls look for a source themselves,
 * beginning with the headquarters' own staging base and going on to a lender, the supply base or
 * the home base. The fixture links these bases to two Japanese headquarters, a test docks ships at
 * some of them, and the outcome is read from the task force in which those ships end up. Orders,
 * the commitment flag hasOrderedDestination and the selected task force live in global state, so
 * looped cases call SetUp again.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t NORTH = 104;    // the headquarters whose operation is staged
constexpr int16_t CENTRAL = 103;  // lends its staging base's ships
constexpr int16_t STAGING = 300;
constexpr int16_t SUPPLY = 301;
constexpr int16_t HOME = 302;
constexpr int16_t LENDER = 303;   // the central headquarters' staging base
constexpr int16_t TARGET = 304;
constexpr int16_t OTHER = 305;

class ShipRelocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    gAllowReservedShips = 0;
    gIdleShipFormationMode = 0;
    // The date matters, because the lending rule tested below, more than three times the quota, is
    // the one for this year.
    SetCampaignDate(6, 43);
    PlaceHeadquarters(NORTH, 40, 40, SIDE_JAPANESE, 1, 5);
    PlaceHeadquarters(CENTRAL, 50, 50, SIDE_JAPANESE, 1, 5);
    PlaceBase(STAGING, 40, 40, SIDE_JAPANESE);
    PlaceBase(SUPPLY, 30, 30, SIDE_JAPANESE);
    PlaceBase(HOME, 20, 20, SIDE_JAPANESE);
    PlaceBase(LENDER, 50, 50, SIDE_JAPANESE);
    PlaceBase(TARGET, 45, 60, SIDE_JAPANESE);
    PlaceBase(OTHER, 60, 30, SIDE_JAPANESE);
    // These links give the staging calls their places to look: hqBase is a headquarters' own
    // staging base and hqPlanBase its supply base. The home base belongs to the side, so it is
    // kept in the campaign state.
    gLocations[NORTH].hqBase = STAGING;
    gLocations[NORTH].hqPlanBase = SUPPLY;
    gLocations[CENTRAL].hqBase = LENDER;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    DefineShipClass(TANKER, SHIP_TK, 12, 18);
  }
  // Both globals would carry over into later tests. A reserve permission left on would let those
  // tests take ships from committed bases.
  void TearDown() override {
    gAllowReservedShips = 0;
    gSelectedTaskForce = 0;
  }

  static constexpr int16_t TANKER = 130;
  // Two tankers, the ships of one replenishment task force, in port.
  static void DockTankers(int16_t base, int16_t firstShip) {
    AddShip(firstShip, TANKER, base);
    AddShip(static_cast<int16_t>(firstShip + 1), TANKER, base);
    // The port's tanker count is raised by hand to agree with the ships docked. Adding, not
    // assigning, keeps it right when one base is filled twice: the lender ends with 4.
    gLocations[base].portTankers = static_cast<int16_t>(gLocations[base].portTankers + 2);
  }
  static int16_t TaskForceOf(int16_t ship) { return gShips[ship].taskForceId; }
};

TEST_F(ShipRelocationTest, AReplenishGroupCarriesItsOrdersAndLoadsSuppliesOnlyWhenLeavingHome) {
  struct Case {
    const char* what;
    int16_t from;
    int16_t to;
    // Whether the force is told to load supplies before it sails, which is expected only when it
    // leaves the home base.
    bool sealift;
  };
  const Case cases[] = {
      {"from the home base", HOME, TARGET, true},
      {"between two other bases", OTHER, TARGET, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // Must follow SetUp, which puts the computer back on the Japanese side alone.
    gComputerSide = AI_PLAYS_BOTH;
    DockTankers(c.from, 1);
    gLocations[c.from].hasOrderedDestination = 1;
    NoticeRecorder notices;

    RelocateReplenishGroup(NORTH, c.from, c.to);

    const int16_t tf = TaskForceOf(1);
    ASSERT_TRUE(IsTaskForceId(tf)) << c.what;
    EXPECT_EQ(gSelectedTaskForce, tf) << c.what;
    const Location& force = gLocations[tf];
    EXPECT_EQ(force.aiAssignment, NORTH) << c.what;
    EXPECT_EQ(force.hq, NORTH) << c.what;
    EXPECT_EQ(force.orderedDestination, c.to) << c.what;
    EXPECT_EQ(force.homeBase, c.to) << c.what;
    EXPECT_EQ(force.disbandBase, c.to) << c.what;
    EXPECT_EQ(force.computerControl, 1) << c.what;
    EXPECT_EQ(force.replenishTarget, 999) << c.what;
    EXPECT_EQ(gLocations[c.from].hasOrderedDestination, 0) << c.what << ": the source is no longer committed";
    EXPECT_EQ(gIdleShipFormationMode, 0) << c.what;
    // A force that loads first gets its loading order but no destination hex yet. One that sails
    // at once has its destination, refuelling base and hex filled in straight away.
    if (c.sealift) {
      EXPECT_EQ(force.carrier, LOAD_ORDER_SUPPLIES) << c.what;
      EXPECT_NE(force.destX, gLocations[c.to].x) << c.what << ": no destination hex before loading";
    } else {
      EXPECT_EQ(force.carrier, 0) << c.what;
      EXPECT_EQ(force.destination, c.to) << c.what;
      EXPECT_EQ(force.refuelAt, c.to) << c.what;
      EXPECT_EQ(force.destX, gLocations[c.to].x) << c.what;
      EXPECT_EQ(force.destY, gLocations[c.to].y) << c.what;
    }
    // The notice shows the row number modulo 7000, so row 7001 would be announced as TF 1.
    const std::string line = "Replenish TF " + std::to_string(tf % 7000) + " moving from " +
                             gLocations[c.from].name + " to " + gLocations[c.to].name;
    EXPECT_TRUE(notices.Has(line)) << c.what;
  }
}

TEST_F(ShipRelocationTest, ARelocationOntoItsOwnSourceDoesNothing) {
  DockTankers(OTHER, 1);
  // Ship 1 waits in an idle force and ship 2 lies in port, so disbanding the one or forming up the
  // other would both show. With source and target the same, the call must do neither and must
  // leave the commitment flag set.
  const int16_t idle = FormTaskForce(OTHER, {1});
  gLocations[idle].missionKind = 6;
  gLocations[OTHER].hasOrderedDestination = 1;

  RelocateReplenishGroup(NORTH, OTHER, OTHER);

  EXPECT_EQ(gLocations[idle].type, LOC_TYPE_TASK_FORCE) << "the idle task force is not disbanded";
  EXPECT_EQ(gShips[2].taskForceId, 0);
  EXPECT_EQ(gLocations[OTHER].hasOrderedDestination, 1);
}

TEST_F(ShipRelocationTest, StagingTakesFromAWellStockedStagingBaseOfAnotherHeadquartersOrElseTheSupplyBase) {
  struct Case {
    const char* what;
    int16_t lenderQuota;
    int16_t source;
  };
  // In 1943 the northern command borrows when the central staging base holds more than
  // three times its own replenishment quota.
  const Case cases[] = {
      {"the lender holds four times its quota", 1, LENDER},
      {"the lender holds only twice its quota", 2, SUPPLY},
  };
  for (const Case& c : cases) {
    SetUp();
    // Two calls give the lender four tankers. With quota 1 that is more than 3 x 1 and it lends;
    // with quota 2 it is less than 3 x 2 = 6, so the ships come from the supply base.
    DockTankers(LENDER, 1);
    DockTankers(LENDER, 3);
    gLocations[LENDER].tankerQuota = c.lenderQuota;
    gLocations[LENDER].hasOrderedDestination = 1;  // committed: lent only as reserve
    DockTankers(SUPPLY, 10);

    StageReplenishmentShips(NORTH, TARGET);

    // The staging call leaves the force it formed selected, so the test can find it before
    // checking which base it came from.
    const int16_t tf = gSelectedTaskForce;
    ASSERT_TRUE(IsTaskForceId(tf)) << c.what;
    const int16_t firstShip = c.source == LENDER ? 1 : 10;
    EXPECT_EQ(TaskForceOf(firstShip), tf) << c.what;
    EXPECT_EQ(gLocations[tf].orderedDestination, TARGET) << c.what;
    EXPECT_EQ(gLocations[tf].hasOrderedDestination, 0) << c.what << ": replenishment is staged uncommitted";
    // The permission to take reserved ships must not outlast the call, whichever base supplied
    // them.
    EXPECT_EQ(gAllowReservedShips, 0) << c.what;
  }
}

TEST_F(ShipRelocationTest, TheOwnStagingBaseComesFirstAndItsTaskForceIsCommitted) {
  DefineShipClass(131, SHIP_CA, 20, 33);
  DefineShipClass(132, SHIP_DD, 20, 35);
  for (int16_t ship = 1; ship <= 3; ++ship) AddShip(ship, 131, STAGING);
  for (int16_t ship = 4; ship <= 7; ++ship) AddShip(ship, 132, STAGING);
  DockTankers(SUPPLY, 10);

  StageCombatShips(NORTH, TARGET);

  const int16_t tf = TaskForceOf(1);
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gLocations[tf].mission, TF_MISSION_SURFACE_COMBAT);
  // A combat force is committed to its target at once, unlike the replenishment force above, whose
  // flag stays 0.
  EXPECT_EQ(gLocations[tf].hasOrderedDestination, 1);
  EXPECT_EQ(gLocations[tf].orderedDestination, TARGET);
  EXPECT_EQ(TaskForceOf(10), 0) << "nothing more is formed once the staging base gave a task force";
}

TEST_F(ShipRelocationTest, HeavyCombatStagingGoesOnToTheHomeBaseAfterTheAlternativeWhereOthersStop) {
  struct Case {
    const char* what;
    void (*stage)(int16_t, int16_t);
    // Whether the search carries on to the home base after the supply base has already given a
    // force.
    bool fromHomeToo;
  };
  const Case cases[] = {
      {"heavy combat ships", StageHeavyCombatShips, true},
      {"combat ships", StageCombatShips, false},
  };
  for (const Case& c : cases) {
    SetUp();
    DefineShipClass(131, SHIP_CA, 20, 33);
    DefineShipClass(132, SHIP_DD, 20, 35);
    // Nothing at the own staging base; a force's worth at the supply base and at home.
    for (int16_t ship = 1; ship <= 3; ++ship) AddShip(ship, 131, SUPPLY);
    for (int16_t ship = 4; ship <= 7; ++ship) AddShip(ship, 132, SUPPLY);
    // The same mix lies at home, so when no force leaves there it is the search that ended, not a
    // lack of ships.
    for (int16_t ship = 11; ship <= 13; ++ship) AddShip(ship, 131, HOME);
    for (int16_t ship = 14; ship <= 17; ++ship) AddShip(ship, 132, HOME);

    c.stage(NORTH, TARGET);

    const int16_t fromSupply = TaskForceOf(1);
    ASSERT_TRUE(IsTaskForceId(fromSupply)) << c.what;
    EXPECT_EQ(gLocations[fromSupply].orderedDestination, TARGET) << c.what;
    EXPECT_EQ(gLocations[fromSupply].hasOrderedDestination, 1) << c.what;
    const int16_t fromHome = TaskForceOf(11);
    // Checks both outcomes: ship 11 must sail for the heavy combat call and must stay out of any
    // force for the other.
    EXPECT_EQ(IsTaskForceId(fromHome), c.fromHomeToo) << c.what;
    if (c.fromHomeToo) {
      EXPECT_NE(fromHome, fromSupply) << c.what;
      EXPECT_EQ(gLocations[fromHome].hasOrderedDestination, 1) << c.what;
    }
    EXPECT_EQ(gAllowReservedShips, 0) << c.what;
  }
}

TEST_F(ShipRelocationTest, ACombatRelocationFromAHomeBaseNoSeaRouteLeavesFormsNothing) {
  // The endurance asked for is the route length times 65 / 3; with no route that is far
  // beyond any ship, where a 16-bit product would have wrapped to a request every ship
  // meets. From the home base the combat ships form outside idle-ship mode, where the
  // request counts.
  for (const bool sealed : {false, true}) {
    SetUp();
    DefineShipClass(131, SHIP_CA, 20, 33);
    DefineShipClass(132, SHIP_DD, 20, 35);
    for (int16_t ship = 1; ship <= 3; ++ship) AddShip(ship, 131, HOME);
    for (int16_t ship = 4; ship <= 7; ++ship) AddShip(ship, 132, HOME);
    if (sealed) {
      HexMapBuilder map;
      // All six sides of the home hex are closed, since a single open one could still give a route
      // out.
      for (int direction = 0; direction < 6; ++direction) {
        map.Hexside(gLocations[HOME].x, gLocations[HOME].y, direction, HEXSIDE_LAND);
      }
      map.BuildInto(gHexMap);
    }

    RelocateCombatShips(NORTH, HOME, TARGET);

    EXPECT_EQ(IsTaskForceId(TaskForceOf(1)), !sealed) << (sealed ? "sealed" : "open");
  }
}

}  // namespace
