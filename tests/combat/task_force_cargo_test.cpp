/*
 * Puts a task force into a chosen state, runs one cargo or return step on it and checks the order,
 * load and destination left in its row in gLocations. The row's carrier field holds the cargo
 * order: a finished load or hand-over leaves it 0, while a refused one leaves it standing. The
 * usual path is to dock a ship at PORT, form a force, perhaps set it down at GOAL, and then call
 * RunTaskForceCargoOrder or RunTaskForceReturnDecision. All state is global, so the table tests
 * run SetUp again for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/task_force_cargo.h"
#include "combat/task_force_logistics.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

// A Japanese port (300, hex 10,10) full of supplies and a second Japanese base (310,
// hex 20,10) that the task forces are bound for; the computer plays Japan.
class TaskForceCargoTest : public NavalTest {
 protected:
  static constexpr int16_t PORT = 300;
  static constexpr int16_t GOAL = 310;
  static constexpr int16_t UNIT = 1000;

  // Sets gComputerSide back to Japan each time it runs, so a case that wants another side has to
  // assign it after this call.
  void SetUp() override {
    NavalTest::SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    Location& port = PlaceBase(PORT, 10, 10, 0, 9, 3);
    port.supply = 50000;
    PlaceBase(GOAL, 20, 10, 0, 9, 3);
  }

  // A task force of the one ship at the port, docked, based there.
  static int16_t ForceAtPort(int16_t ship) {
    const int16_t tf = FormTaskForce(PORT, {ship});
    Location& row = gLocations[tf];
    row.linkedLocation = PORT;
    row.homeBase = PORT;
    // Both fields start at GOAL. The hand-over test sees them part: destination turns to PORT
    // while orderedDestination drops to 0.
    row.destination = GOAL;
    row.orderedDestination = GOAL;
    return tf;
  }

  // A transport (room for 100) of the mission at the port, sent for a unit there whose
  // load is `unitLoad`.
  int16_t TransportForUnit(uint8_t mission, int32_t unitLoad) {
    AddShip(1, TRANSPORT, PORT);
    const int16_t tf = ForceAtPort(1);
    // The unit stands on the port's own hex, 10,10, so the force can pick it up without moving.
    PlaceGroundUnit(UNIT, 10, 10, 0).strength() = unitLoad;
    Location& row = gLocations[tf];
    row.mission = mission;
    row.landingOrdered = UNIT;
    row.cargoCapacity = 100;
    // Not zero, so that the fast transport test can see the departure reset it to 0.
    row.stepsMoved = 3;
    return tf;
  }

  // Sets the force down on the base's hex without running any movement. Clearing linkedLocation
  // undocks it from PORT; the destination fields stay as they were.
  static void MoveTo(int16_t tf, int16_t base) {
    gLocations[tf].x = gLocations[base].x;
    gLocations[tf].y = gLocations[base].y;
    gLocations[tf].linkedLocation = 0;
  }
};

TEST_F(TaskForceCargoTest, ASealiftForceLoadsPulseByPulseAndSailsForItsDestination) {
  AddShip(1, CARGO_SHIP, PORT);
  const int16_t tf = ForceAtPort(1);
  gLocations[tf].carrier = LOAD_ORDER_SUPPLIES;
  int pulses = 0;
  // The limit of 20 pulses turns an order that never completes into a failed check on carrier
  // below instead of an endless loop.
  while (gLocations[tf].carrier == LOAD_ORDER_SUPPLIES && pulses < 20) {
    RunTaskForceCargoOrder(tf);
    ++pulses;
  }
  const Location& row = gLocations[tf];
  EXPECT_GT(row.suppliesAboard, 0);
  EXPECT_LT(gLocations[PORT].supply, 50000);
  EXPECT_EQ(row.carrier, 0);
  EXPECT_EQ(row.destX, 20) << "bound for its destination";
  EXPECT_EQ(row.destY, 10);
}

// The three cases separate the two grounds for a hand-over: the computer runs the force, or
// unloadAtDestination is set. With neither, the load stays aboard and the order stays in place.
TEST_F(TaskForceCargoTest, AHandOverUnloadsEverythingAndSendsTheForceHomeOnlyWhereTheComputerOrTheOrderSaysSo) {
  struct Case {
    const char* name;
    int16_t computerSide;
    uint8_t unloadAtDestination;
    bool handsOver;
  };
  const Case cases[] = {
      {"computer's force", AI_PLAYS_JAPANESE, 0, true},
      {"player's force told to unload", AI_PLAYS_ALLIED, 1, true},
      {"player's force", AI_PLAYS_ALLIED, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AddShip(1, CARGO_SHIP, PORT);
    const int16_t tf = ForceAtPort(1);
    gLocations[tf].carrier = LOAD_ORDER_SUPPLIES;
    // One real loading pulse fills the ship, so the amount handed over later is whatever this
    // pulse took aboard and not a number fixed in the test.
    RunTaskForceCargoOrder(tf);
    const int32_t aboard = gLocations[tf].suppliesAboard;
    ASSERT_GT(aboard, 0);
    MoveTo(tf, GOAL);
    // Switched only now, so that loading ran under the same side in every case.
    gComputerSide = c.computerSide;
    Location& row = gLocations[tf];
    row.unloadAtDestination = c.unloadAtDestination;
    row.carrier = LOAD_ORDER_UNLOAD;
    const int32_t stockBefore = gLocations[GOAL].supply;

    RunTaskForceCargoOrder(tf);

    if (c.handsOver) {
      EXPECT_EQ(row.suppliesAboard, 0);
      // Compares the growth of the stock, since GOAL may already hold supplies before the
      // hand-over.
      EXPECT_EQ(gLocations[GOAL].supply - stockBefore, aboard);
      EXPECT_EQ(row.carrier, 0);
      EXPECT_EQ(row.destination, PORT);
      EXPECT_EQ(row.orderedDestination, 0);
      EXPECT_EQ(row.returnMark, 1);
    } else {
      EXPECT_EQ(row.suppliesAboard, aboard);
      EXPECT_EQ(row.carrier, LOAD_ORDER_UNLOAD);
    }
  }
}

TEST_F(TaskForceCargoTest, AFastTransportThatPicksUpAUnitLeavesAtOnce) {
  // A load of 10 fits easily into the empty room of 100.
  const int16_t tf = TransportForUnit(TF_MISSION_FAST_TRANSPORT, 10);
  Location& row = gLocations[tf];

  RunTaskForceReturnDecision(tf);

  EXPECT_EQ(row.landingOrdered, 0);
  EXPECT_TRUE(IsUnitAboard(UNIT, tf));
  EXPECT_EQ(row.carrier, 0) << "no order holds it in port";
  EXPECT_EQ(row.destination, GOAL);
  EXPECT_EQ(row.destX, 20);
  EXPECT_EQ(row.stepsMoved, 0);
}

TEST_F(TaskForceCargoTest, ATransportWhoseSuppliesLeaveNoRoomForTheUnitMustUnloadFirst) {
  // The unit needs 90, but 40 of the 100 are taken by supplies: 40 + 90 = 130, so it cannot board.
  const int16_t tf = TransportForUnit(TF_MISSION_TRANSPORT, 90);
  Location& row = gLocations[tf];
  row.cargoLoad = 40;
  row.suppliesAboard = 40;
  NoticeRecorder log;

  RunTaskForceReturnDecision(tf);

  // Notices number a force by its id modulo 7000; id 7003 would read as TF 3.
  EXPECT_TRUE(log.Has("TF " + std::to_string(tf % 7000) + " MUST UNLOAD"));
  EXPECT_EQ(row.carrier, LOAD_ORDER_UNLOAD);
  EXPECT_EQ(row.landingOrdered, UNIT) << "the pick-up waits for the hand-over";
  EXPECT_EQ(gLocations[UNIT].carrier, 0);
}

TEST_F(TaskForceCargoTest, AMinelayerLaysItsFieldOnlyOnTheHexOfItsRouteDestination) {
  for (int16_t offset : {0, 1}) {
    SCOPED_TRACE(offset);
    SetUp();
    const int16_t tf = SeaTaskForce(0, 30, 30, DESTROYER, 1, 1);
    Location& row = gLocations[tf];
    row.mission = TF_MISSION_MINE_WARFARE;
    row.homeBase = PORT;
    row.destination = 0;
    // Offset 0 puts the compared hex at 30,30, under the force; offset 1 puts it at 31,30, one hex
    // away, where nothing may be laid.
    row.startX = static_cast<int16_t>(30 + offset);
    row.startY = 30;
    NoticeRecorder log;
    gComputerSide = AI_PLAYS_BOTH;

    RunTaskForceReturnDecision(tf);

    const bool lays = offset == 0;
    EXPECT_EQ(log.Has("TF " + std::to_string(tf % 7000) + " laying minefield !!!"), lays);
    // After laying, the force is sent to its home base. Otherwise the destination keeps the 0 set
    // above.
    EXPECT_EQ(row.destination, lays ? PORT : 0);
  }
}

TEST_F(TaskForceCargoTest, AnArrivedForceOfTheComputerGetsItsCargoOrderAndAPlayersForceIsLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(Location&)> change;
    int16_t computerSide;
    int16_t carrier;
  };
  // Each case starts with 50 troops and 50 cargo aboard, so the two run cases also show that
  // cargoRun and oilRun take precedence over handing over what is loaded.
  const Case cases[] = {
      {"loaded transport hands over", [](Location&) {}, AI_PLAYS_JAPANESE, LOAD_ORDER_UNLOAD},
      {"cargo run loads supplies", [](Location& r) { r.cargoRun = 1; }, AI_PLAYS_JAPANESE, LOAD_ORDER_SUPPLIES},
      {"oil run loads oil", [](Location& r) { r.oilRun = 1; }, AI_PLAYS_JAPANESE, LOAD_ORDER_OIL},
      {"player's transport", [](Location&) {}, AI_PLAYS_ALLIED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AddShip(1, TRANSPORT, PORT);
    const int16_t tf = ForceAtPort(1);
    MoveTo(tf, GOAL);
    Location& row = gLocations[tf];
    row.mission = TF_MISSION_TRANSPORT;
    row.troopsAboard = 50;
    row.cargoLoad = 50;
    row.stepsMoved = 4;
    c.change(row);
    gComputerSide = c.computerSide;

    RunTaskForceReturnDecision(tf);

    EXPECT_EQ(row.carrier, c.carrier);
    EXPECT_EQ(row.destination, GOAL);
  }
}

TEST_F(TaskForceCargoTest, AnEmptyForceOfTheComputerAtItsGoalGoesHome) {
  // Same position as the computer's forces in the test above, but with nothing loaded and no run
  // flag, so the force turns back to PORT at 10,10.
  AddShip(1, TRANSPORT, PORT);
  const int16_t tf = ForceAtPort(1);
  MoveTo(tf, GOAL);
  Location& row = gLocations[tf];
  row.mission = TF_MISSION_TRANSPORT;
  row.stepsMoved = 4;
  RunTaskForceReturnDecision(tf);
  EXPECT_EQ(row.destination, PORT);
  EXPECT_EQ(row.destX, 10);
}

TEST_F(TaskForceCargoTest, AShuttleAtHomeStartsItsNextTripUnlessItsStationIsLost) {
  struct Case {
    const char* name;
    int16_t stationSide;
    bool ownTroopsThere;
    bool sails;
  };
  const Case cases[] = {
      {"friendly station", 0, false, true},
      {"enemy station held by own troops", 1, true, true},
      {"enemy station", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The force is Japanese, so with the computer on the Allied side this shuttle belongs to the
    // player.
    gComputerSide = AI_PLAYS_ALLIED;
    gLocations[GOAL].side = c.stationSide;
    // The unit is placed on GOAL's hex, 20,10. Its presence keeps an enemy-held station usable for
    // the shuttle.
    if (c.ownTroopsThere) PlaceGroundUnit(UNIT, 20, 10, 0);
    AddShip(1, TRANSPORT, PORT);
    const int16_t tf = ForceAtPort(1);
    Location& row = gLocations[tf];
    row.mission = TF_MISSION_TRANSPORT;
    row.autoConvoy = 1;
    row.convoyStation = GOAL;
    // Overrides the GOAL set by ForceAtPort: a shuttle counts as home here when its destination is
    // the port it lies in.
    row.destination = PORT;

    RunTaskForceReturnDecision(tf);

    // A lost station is also wiped from the row, so the shuttle gets no loading order and has no
    // trip left to repeat.
    EXPECT_EQ(row.convoyStation, c.sails ? GOAL : 0);
    EXPECT_EQ(row.carrier, c.sails ? LOAD_ORDER_SUPPLIES : 0);
  }
}

TEST_F(TaskForceCargoTest, TheReturnStepAnnouncesItself) {
  NoticeRecorder log;
  RunTaskForceReturnToPort();
  EXPECT_TRUE(log.Has("TF'S RETURN TO PORT"));
}

}  // namespace
