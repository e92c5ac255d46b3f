/*
 * Checks how the computer sends ships away from its bases and gathers oilers already at sea. Most
 * tests dock ships, call one relocation step, then follow a ship's taskForceId to the task force
 * formed, whose row in gLocations holds its mission, destination and load order. The steps also
 * read or change global selection and formation state, so SetUp resets those globals before each
 * test and each table row.
 */
#include <gtest/gtest.h>

#include "ai/operations/base_evacuation.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t FALLING = 300;  // the base about to be captured, at (40, 40)
constexpr int16_t PORT = 301;     // the nearest friendly port, at (44, 40)
constexpr int16_t FAR = 302;      // another friendly port, at (90, 90)
constexpr int16_t TANKER = 130;
constexpr int16_t TRANSPORT = 131;

class BaseEvacuationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    gCoverTarget = 0;
    gFormationMinCapacity = 0;
    gIdleShipFormationMode = 0;
    PlaceHeadquarters(HQ, 40, 40, SIDE_JAPANESE, 1, 5);
    PlaceBase(FALLING, 40, 40, SIDE_JAPANESE).hq = HQ;
    PlaceBase(PORT, 44, 40, SIDE_JAPANESE).hq = HQ;
    // FAR gets no headquarters here. The transport test relies on it being outside the command,
    // and the tanker test sets its hq when it needs the base inside.
    PlaceBase(FAR, 90, 90, SIDE_JAPANESE);
    DefineShipClass(TANKER, SHIP_TK, 12, 18);
    DefineShipClass(TRANSPORT, SHIP_AP, 10, 14, 6000, 1000, 1000);
  }
  // These globals outlive the fixture, so a value left behind would steer the formation steps of
  // later tests in the same program.
  void TearDown() override {
    gIdleShipFormationMode = 0;
    gCoverTarget = 0;
    gSelectedTaskForce = 0;
  }

  // Ship numbers run on from firstShip, so two calls in one test need ranges that do not overlap.
  // The base's portTankers grows by count to take in the new ships.
  static void DockTankers(int16_t base, int16_t firstShip, int count) {
    for (int i = 0; i < count; ++i) AddShip(static_cast<int16_t>(firstShip + i), TANKER, base);
    gLocations[base].portTankers = static_cast<int16_t>(gLocations[base].portTankers + count);
  }
  // Gives 0 for a ship that is in no task force, which is how the human-side test tells that a
  // ship stayed in port.
  static int16_t TaskForceOf(int16_t ship) { return gShips[ship].taskForceId; }
};

TEST_F(BaseEvacuationTest, ABaseAboutToFallSendsItsTankersToTheNearestPort) {
  DockTankers(FALLING, 1, 4);
  // Set beforehand so that the 0 expected at the end shows the step clearing it.
  gLocations[FALLING].hasOrderedDestination = 1;

  RelocateShipsFromBase(FALLING);

  // Ships 1 and 3 are looked up because the four tankers must be split over more than one task
  // force.
  const int16_t first = TaskForceOf(1);
  const int16_t second = TaskForceOf(3);
  ASSERT_TRUE(IsTaskForceId(first));
  ASSERT_TRUE(IsTaskForceId(second));
  EXPECT_NE(first, second) << "the step forms task forces until no tankers are left";
  for (const int16_t tf : {first, second}) {
    const Location& force = gLocations[tf];
    EXPECT_EQ(force.mission, TF_MISSION_TRANSPORT);
    EXPECT_EQ(force.missionKind, TF_MISSION_TRANSPORT);
    EXPECT_EQ(force.hq, HQ);
    EXPECT_EQ(force.destination, PORT);
    EXPECT_EQ(force.homeBase, PORT);
    EXPECT_EQ(force.disbandBase, PORT);
    EXPECT_EQ(force.orderedDestination, PORT);
    EXPECT_EQ(force.replenishTarget, 999);
    EXPECT_EQ(force.destX, 44) << "a base short of fuel sends them off at once";
  }
  // The step leaves the cover target on the refuge port instead of resetting it, unlike the
  // formation mode checked below.
  EXPECT_EQ(gCoverTarget, PORT);
  EXPECT_EQ(gLocations[FALLING].hasOrderedDestination, 0);
  EXPECT_EQ(gAllowReservedShips, 0);
  EXPECT_EQ(gIdleShipFormationMode, 0);
}

TEST_F(BaseEvacuationTest, ShipsAtABaseOfTheHumanSideStayInPort) {
  gLocations[FALLING].side = SIDE_ALLIED;
  // The port changes side as well, so a friendly refuge still exists and only the human ownership
  // keeps the ships in place.
  gLocations[PORT].side = SIDE_ALLIED;
  DockTankers(FALLING, 3001, 2);

  RelocateShipsFromBase(FALLING);

  EXPECT_EQ(TaskForceOf(3001), 0);
  EXPECT_EQ(gShips[3001].baseId, FALLING);
}

TEST_F(BaseEvacuationTest, ReplenishmentShipsLoadFuelFirstAtASourceWithFuelToSpare) {
  struct Case {
    int32_t fuel;
    bool loadsFuel;
  };
  // The limit is 1000 fuel. At 999 the force has no load order and destX is 90 at once; at 1000 it
  // must load first, and destX is not yet 90 although destination already names FAR.
  for (const Case& c : {Case{999, false}, Case{1000, true}}) {
    SetUp();
    DockTankers(FALLING, 1, 2);
    gLocations[FALLING].fuel = c.fuel;

    RelocateReplenishmentShips(HQ, FALLING, FAR);

    const int16_t tf = TaskForceOf(1);
    ASSERT_TRUE(IsTaskForceId(tf)) << c.fuel;
    const Location& force = gLocations[tf];
    EXPECT_EQ(force.destination, FAR) << c.fuel;
    EXPECT_EQ(force.computerControl, 1) << c.fuel;
    // For these task forces the carrier field holds the load order, with 0 meaning none.
    EXPECT_EQ(force.carrier, c.loadsFuel ? LOAD_ORDER_FUEL : 0) << c.fuel;
    EXPECT_EQ(force.destX == 90, !c.loadsFuel) << c.fuel << ": the destination hex waits for the fuel";
    EXPECT_EQ(gSelectedTaskForce, 0) << "the run ends on the formation that found no ships";
  }
}

TEST_F(BaseEvacuationTest, OnlyTheCommittedCommandsTransportsStayCommittedToItsOperation) {
  struct Case {
    int16_t hq;
    uint8_t committed;
  };
  for (const Case& c : {Case{HQ, 0}, Case{108, 1}}) {
    SetUp();
    if (c.hq != HQ) PlaceHeadquarters(c.hq, 40, 40, SIDE_JAPANESE, 1, 5);
    // The base is handed to the command under test, so the ships are leaving one of that command's
    // own bases.
    gLocations[FALLING].hq = c.hq;
    for (int16_t ship = 1; ship <= 3; ++ship) AddShip(ship, TRANSPORT, FALLING);
    gIdleShipFormationMode = 1;  // as while a base is evacuated

    RelocateTransportShips(c.hq, FALLING, FAR, FAR);

    const int16_t tf = TaskForceOf(1);
    ASSERT_TRUE(IsTaskForceId(tf)) << c.hq;
    const Location& force = gLocations[tf];
    EXPECT_EQ(force.hasOrderedDestination, c.committed) << c.hq;
    // The two marks go together: headquarters 108 gets both the flag and the 999, headquarters 20
    // neither.
    EXPECT_EQ(force.replenishTarget == 999, c.committed == 1) << c.hq;
    EXPECT_EQ(force.destination, FAR) << c.hq;
    EXPECT_EQ(force.destX, 90) << c.hq << ": another command's port: no unit to load here";
  }
}

TEST_F(BaseEvacuationTest, EmptyOilersOfTheCommandNearTheDestinationGatherThere) {
  struct Case {
    const char* what;
    int32_t fuelAboard;
    int16_t hq;
    int16_t x;
    bool gathers;
  };
  // Each row after the first changes one value of the gathering case, so each condition is tested
  // alone. In the last row x 119 is 75 hexes from PORT (119 - 44) and 79 from FALLING (119 - 40).
  const Case cases[] = {
      {"an empty oiler nearby", 0, HQ, 50, true},
      {"an oiler with fuel aboard", 500, HQ, 50, false},
      {"an oiler of another command", 0, 21, 50, false},
      {"an oiler 75 hexes away", 0, HQ, 119, false},
  };
  for (const Case& c : cases) {
    SetUp();
    DockTankers(FAR, 1, 1);
    const int16_t tf = FormTaskForce(FAR, {1});
    Location& force = gLocations[tf];
    // The force was formed at FAR, so it is moved by hand to y 40, the row of both bases, where
    // the difference in x alone gives the distance.
    force.x = c.x;
    force.y = 40;
    force.tankerCount = 1;
    force.fuelAboard = c.fuelAboard;
    force.hq = c.hq;

    RehomeOilerTaskForces(HQ, FALLING, PORT);

    EXPECT_EQ(force.destination == FALLING, c.gathers) << c.what;
    EXPECT_EQ(force.disbandBase == FALLING, c.gathers) << c.what;
  }
}

TEST_F(BaseEvacuationTest, TankersFormedAtTheCommandsBasesSailForTheDestinationOrLoadFuelFirst) {
  struct Case {
    const char* what;
    int32_t fuel;
    int16_t module;      // the computer's active module; the base belongs to module 3
    bool loadsFuel;
  };
  // The first two rows sit on either side of the 100000 fuel limit. In the third the base carries
  // tag 3 while the tanker's aiHq is 2, the active module, so the ship's own module lets it be
  // used.
  const Case cases[] = {
      {"a base short of fuel", 99999, 0, false},
      {"a base rich in fuel", 100000, 0, true},
      {"a base of another module, the module's own tankers", 0, 2, false},
  };
  constexpr int16_t BIG_TANKER = 132;
  for (const Case& c : cases) {
    SetUp();
    DefineShipClass(BIG_TANKER, SHIP_TK, 12, 18, 6000, 1000, 12000);
    Location& source = gLocations[FAR];
    // FAR joins the command here, so its docked tanker is among those the step may form.
    source.hq = HQ;
    source.fuel = c.fuel;
    source.controlTag = 3;
    source.hasOrderedDestination = 1;
    AddShip(1, BIG_TANKER, FAR).aiHq = 2;
    source.tankerCount = 1;
    gLocations[HQ].target = FALLING;  // the tankers' run is measured to the target
    gActiveAiModule = c.module;
    gComputerSide = AI_PLAYS_BOTH;
    NoticeRecorder notices;

    RehomeOilerTaskForces(HQ, FALLING, PORT);

    const int16_t tf = TaskForceOf(1);
    ASSERT_TRUE(IsTaskForceId(tf)) << c.what;
    const Location& force = gLocations[tf];
    EXPECT_EQ(source.hasOrderedDestination, 0) << c.what;
    EXPECT_EQ(gCoverTarget, FALLING) << c.what;
    // Home and disband base are FALLING in all three rows, even when the force calls at PORT for
    // fuel first; only the destination fields differ.
    EXPECT_EQ(force.homeBase, FALLING) << c.what;
    EXPECT_EQ(force.disbandBase, FALLING) << c.what;
    // Bases 302 and 300 are FAR and FALLING: the notice names the final goal, not the fuel stop.
    EXPECT_TRUE(notices.Has("moving from Base 302 to Base 300")) << c.what;
    if (c.loadsFuel) {
      EXPECT_EQ(force.carrier, LOAD_ORDER_FUEL) << c.what;
      EXPECT_EQ(force.destination, PORT) << c.what;
      EXPECT_EQ(force.orderedDestination, PORT) << c.what;
      EXPECT_NE(force.destX, 44) << c.what << ": no destination hex before loading";
    } else {
      EXPECT_EQ(force.carrier, 0) << c.what;
      EXPECT_EQ(force.destination, FALLING) << c.what;
      EXPECT_EQ(force.destX, 40) << c.what;
      EXPECT_EQ(force.destY, 40) << c.what;
    }
    // TearDown does not reset the active module, so without this line the last row would leave
    // module 2 active for whatever test runs next.
    gActiveAiModule = 0;
  }
}

}  // namespace
