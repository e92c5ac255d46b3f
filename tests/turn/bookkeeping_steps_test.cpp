/*
 * Runs single turn steps on a small built world and checks the records they change: sightings,
 * training, landings, freed leaders, zone marks, and task forces sent home or dissolved. The usual
 * path is to write rows of the global tables, call one step, then read the same rows back. Because
 * that state is global, a test that loops over cases without rebuilding the world has to
 * overwrite, move or neutralise what the previous case left. Steps that roll dice are pinned by
 * counting the draws or by scripting them. A second fixture builds on the first and adds forces
 * that are ready to disband.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/bookkeeping_steps.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

class BookkeepingStepsTest : public TurnTest {
 protected:
  // The parent's SetUp runs first, so the base and the two ship classes are added on top of
  // whatever it prepares. The tests refer to base 300 of side 0, destroyer class 20 and cargo
  // class 21 by these bare numbers.
  void SetUp() override {
    TurnTest::SetUp();
    PlaceBase(300, 30, 30, 0);
    DefineShipClass(20, SHIP_DD, 30, 35);
    DefineShipClass(21, SHIP_AK, 12, 14);
  }
};

TEST_F(BookkeepingStepsTest, TheCoastWatchersTakeTwoDicePerTaskForceRowEvenWithNoTaskForces) {
  uint64_t before = gRandom2.GetDrawCount();
  RunCoastWatcherSearch();
  // Two draws for a row make 4000 draws equal 2000 rows. The count must not depend on how many
  // task forces exist, or every later roll from the same generator would shift.
  EXPECT_EQ(gRandom2.GetDrawCount() - before, 4000u);
}

TEST_F(BookkeepingStepsTest, GroundUnitsGainReadinessThenExperienceUpToTheirNationsCeiling) {
  struct Case {
    uint8_t nationality;
    int16_t readiness;
    uint8_t experience;
    int16_t readinessAfter;
    uint8_t experienceAfter;
  };
  // Readiness stops at 100: 99 gains one point, while 50 with experience 255 gains two. The last
  // three rows start at full readiness, which leaves the experience ceiling as the thing under
  // test. Experience 10 over a ceiling of 0 is left alone, not cut down to it.
  const Case cases[] = {
      {1, 99, 0, 100, 0},      // no second point past 100
      {1, 50, 255, 52, 255},   // an old hand trains twice as fast
      {0, 100, 10, 100, 10},   // ceiling 0: never
      {3, 100, 0, 100, 0},     // ceiling 0: never
      {6, 100, 65, 100, 65},   // at the ceiling of 65
  };
  for (const Case& c : cases) {
    // Row 1000 is used again in each pass, so the three fields that matter are written afresh
    // before training.
    Location& unit = PlaceGroundUnit(1000, 20, 20, 0);
    unit.nationality = c.nationality;
    unit.readiness = c.readiness;
    unit.experience = c.experience;
    TrainGroundUnits();
    EXPECT_EQ(unit.readiness, c.readinessAfter) << "nationality " << int{c.nationality};
    EXPECT_EQ(unit.experience, c.experienceAfter) << "nationality " << int{c.nationality};
  }
}

TEST_F(BookkeepingStepsTest, GreenCrewsAtSeaTrainEveryDayAndCrewsAtTheCeilingNever) {
  // The third argument is the ship's base, and 0 puts her at sea. Day and night experience are
  // separate values and each gains one point here.
  Ship& green = AddShip(10, 20, 0);
  green.expDay = 14;
  green.expNight = 3;
  Ship& veteran = AddShip(11, 21, 0);  // cargo ships stop at 25
  // One value sits exactly on the ceiling and the other above it, so the step must neither add at
  // 25 nor pull 30 back down.
  veteran.expDay = 25;
  veteran.expNight = 30;
  // Her experience is lower than the green crew's, so being in port is what keeps her from
  // training.
  Ship& inPort = AddShip(12, 20, 300);
  inPort.expDay = 3;
  TrainShipCrews();
  EXPECT_EQ(green.expDay, 15);
  EXPECT_EQ(green.expNight, 4);
  EXPECT_EQ(veteran.expDay, 25);
  EXPECT_EQ(veteran.expNight, 30);
  EXPECT_EQ(inPort.expDay, 3);
}

TEST_F(BookkeepingStepsTest, UnitsInNeighbouringHexesDetectEachOther) {
  struct Case {
    int16_t x, y;
    bool adjacent;
  };
  // The fixed unit stands at 50,50. Sharing the hex counts as adjacent, and so do the diagonal
  // steps to 51,51 and 49,51, while two columns or two rows away is too far. The last two cases
  // follow one that ended at level 1, so they also show that an old sighting does not carry over.
  for (const Case& c : {Case{50, 50, true}, Case{51, 51, true}, Case{49, 51, true}, Case{52, 50, false},
                        Case{50, 48, false}}) {
    PlaceGroundUnit(2001, 50, 50, 1);
    PlaceGroundUnit(901, c.x, c.y, 0);
    MarkAdjacentEnemyUnits();
    EXPECT_EQ(gLocations[2001].detectionLevel, c.adjacent ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(gLocations[901].detectionLevel, c.adjacent ? 1 : 0) << c.x << "," << c.y;
  }
  // From 0,0 to 1,1 is the same step as from 50,50 to 51,51, which counts as adjacent. An unused
  // row with zero coordinates would therefore give this unit away if the step did not skip it.
  PlaceGroundUnit(2001, 1, 1, 1);
  MarkAdjacentEnemyUnits();
  EXPECT_EQ(gLocations[2001].detectionLevel, 0) << "empty rows stand nowhere";

  Location& beach = PlaceBase(217, 60, 60, 1, 0, 0);
  // The row is built as a base and then retyped, so the detection expected below belongs to a
  // beach.
  beach.type = LOC_TYPE_BEACH;
  PlaceGroundUnit(902, 61, 60, 0);
  MarkAdjacentEnemyUnits();
  EXPECT_EQ(beach.detectionLevel, 1) << "a beach stands where it is";
  EXPECT_EQ(gLocations[902].detectionLevel, 1);
}

TEST_F(BookkeepingStepsTest, CoastWatchersReportForcesNearTheirCoastOnTheirOwnDice) {
  // A side-1 force on the watched coast, seen from side 0.
  PlaceBase(301, 57, 33, 1);
  // The force will stand in this hex, one row from the enemy base at 57,33.
  gHexMap[HexGridIndex(57, 32)].sideSummary = 1;
  struct Case {
    int16_t hour;
    int16_t mission;
    int32_t first, second;
    uint8_t detection;
  };
  // The first three cases separate the two dice: the first spots at hour 6, the second is ignored
  // at hour 6 but spots at hour 18. In the last case both dice succeed and the mission alone
  // prevents the sighting.
  const Case cases[] = {
      {6, 2, 1, 0, 1},   // the first die spots it
      {6, 2, 0, 1, 0},   // the second die only counts in the afternoon
      {18, 2, 0, 1, 1},  // as here
      {18, 8, 1, 1, 0},  // submarine missions are not seen from the coast
  };
  int16_t ship = 10;
  for (const Case& c : cases) {
    AddShip(ship, 20, 301);
    const int16_t taskForce = FormTaskForce(301, {ship++});
    Location& row = gLocations[taskForce];
    // The force was formed in port, so it is moved by hand to the watched hex, and its detection
    // level is cleared so that a report means a first sighting.
    row.x = 57;
    row.y = 32;
    row.mission = c.mission;
    row.detectionLevel = 0;
    gCampaignState.hour = c.hour;
    gOperationsReportLineCount = 0;
    // The search draws two dice for each task force row in order, whether or not the row is in
    // use. Zeros feed the rows before this one, so that the scripted pair reaches the force under
    // test. With a different number of zeros the pair would land on another row.
    for (int16_t id = FIRST_TF_ID; id < taskForce; ++id) ScriptDiceDraws({0, 0});
    ScriptDiceDraws({c.first, c.second});
    RunCoastWatcherSearch();
    ClearScriptedDiceDraws();
    EXPECT_EQ(row.detectionLevel, c.detection) << "hour " << c.hour << " mission " << c.mission;
    EXPECT_EQ(gOperationsReportLineCount, c.detection) << "one sighting report when first seen";
    // The force remains in the table for the later cases, so it is taken off the coast and given
    // an ordinary mission.
    row.mission = 2;
    row.x = 0;  // out of the way of the next case
  }
}

TEST_F(BookkeepingStepsTest, TransportsAtAnEnemyDestinationLandTheirTroops) {
  // Landing is seen as the unload order being reset: the force stands away from the hex
  // it was ordered to, so the landing itself stops there.
  PlaceBase(301, 31, 30, 1);
  PlaceBase(302, 32, 30, 0);
  struct Case {
    const char* what;
    int16_t mission;
    int16_t destination;
    int16_t x;
    int32_t cargo;
    // When set, ground unit 1000 of side 0, the same side as the task force, is put on the
    // destination hex before the step runs.
    bool enemyAshore;
    bool lands;
  };
  // The first three rows differ only in mission and all land. Each later row changes one condition
  // of the plain transport case: the mission, the cargo, the owner of the destination, the
  // position, or troops already there.
  const Case cases[] = {
      {"transport", 5, 301, 31, 100, false, true},
      {"fast transport", 4, 301, 31, 100, false, true},
      {"submarine transport", 10, 301, 31, 100, false, true},
      {"surface combat", 2, 301, 31, 100, false, false},
      {"nothing aboard", 5, 301, 31, 0, false, false},
      {"own base", 5, 302, 32, 100, false, false},
      {"not there yet", 5, 301, 33, 100, false, false},
      {"own troops already ashore", 5, 301, 31, 100, true, false},
  };
  int16_t ship = 10;
  for (const Case& c : cases) {
    AddShip(ship, 21, 300);
    const int16_t taskForce = FormTaskForce(300, {ship++});
    Location& row = gLocations[taskForce];
    row.x = c.x;
    row.y = 30;
    // With no linked location the force counts as under way and not as lying in port.
    row.linkedLocation = 0;  // sailed from its base
    row.startX = 1;
    row.mission = c.mission;
    row.destination = c.destination;
    row.cargoLoad = c.cargo;
    // The order field starts at a value other than 0, so a reset to 0 can be told apart from a
    // force that was passed over.
    row.carrier = 5;
    if (c.enemyAshore) PlaceGroundUnit(1000, 31, 30, 0);
    UnloadTransportTaskForces();
    EXPECT_EQ(row.carrier, c.lands ? 0 : 5) << c.what;
    // Unit 1000 would otherwise still be ashore in a later case and block its landing.
    gLocations[1000] = Location{};
    // Earlier forces stay in the world and are visited again by the next call. Mission 2 is one
    // that does not land, as the surface combat case shows.
    row.mission = 2;
  }
}

TEST_F(BookkeepingStepsTest, LeadersWhoseShipHasANewCaptainInPortAreFreed) {
  gComputerSide = AI_PLAYS_BOTH;
  AddShip(10, 20, 300).captain = 7;
  AddShip(11, 20, 300).captain = 8;
  FormTaskForce(300, {11});
  // Leader 5 meets every condition at once: a task-force leader whose ship lies in port, outside
  // any task force, with somebody else as captain. Leaders 6 and 9 each miss one of them, by the
  // ship's task force and by the leader's type.
  PlaceLeader(5, {.name = "Halsey W.", .type = LEADER_TASK_FORCE, .locationId = 300, .shipId = 10});
  PlaceLeader(6, {.name = "Fletcher F.", .type = LEADER_HEADQUARTERS, .shipId = 11});
  PlaceLeader(9, {.name = "Kinkaid T.", .type = LEADER_SHIP, .shipId = 10});

  RunLeaderReassignment();

  EXPECT_EQ(gLeaders[5].shipId, 0);
  EXPECT_EQ(gLeaders[5].locationId, 0);
  EXPECT_EQ(gLeaders[6].shipId, 11) << "his ship is still in a task force";
  EXPECT_EQ(gLeaders[9].shipId, 10) << "only headquarters and task-force leaders";
  // An assertion that stops the test, because the next line reads report entry 0 and that means
  // nothing if no report was written.
  ASSERT_EQ(gOperationsReportLineCount, 1);
  EXPECT_STREQ(gOperationsReportLines[0], "Halsey W. now available for reassignment");
}

TEST_F(BookkeepingStepsTest, ZoneMarksOfTheOtherSideAreClearedWhereASideStandsAlone) {
  PlaceGroundUnit(1000, 40, 41, 0);
  const int32_t cell = HexGridIndex(40, 41);
  // The second index is the side. The lone unit belongs to side 0, so its own mark of 1 must
  // survive while the mark of 3 for side 1 is wiped. The hex below holds no unit and keeps its
  // mark.
  gHexGridC[cell][0] = 1;
  gHexGridC[cell][1] = 3;
  const int32_t empty = HexGridIndex(40, 42);
  gHexGridC[empty][1] = 3;
  RecalculateZonesOfControl();
  EXPECT_EQ(gHexGridC[cell][0], 1);
  EXPECT_EQ(gHexGridC[cell][1], 0);
  EXPECT_EQ(gHexGridC[empty][1], 3);
}

TEST_F(BookkeepingStepsTest, ZoneMarksStayWhereAnEnemyGroundUnitSharesTheHex) {
  PlaceGroundUnit(1000, 40, 41, 0);
  PlaceGroundUnit(1001, 40, 41, 1);
  PlaceGroundUnit(1002, 40, 43, 0);
  // The base belongs to side 1, as does the mark in this hex. If bases counted as occupants, the
  // hex would look shared and the mark would stay.
  PlaceBase(301, 40, 43, 1);  // a base is no ground unit
  const int32_t shared = HexGridIndex(40, 41);
  const int32_t alone = HexGridIndex(40, 43);
  gHexGridC[shared][0] = 2;
  gHexGridC[shared][1] = 3;
  gHexGridC[alone][1] = 3;
  RecalculateZonesOfControl();
  EXPECT_EQ(gHexGridC[shared][0], 2);
  EXPECT_EQ(gHexGridC[shared][1], 3);
  EXPECT_EQ(gHexGridC[alone][1], 0);
}

TEST_F(BookkeepingStepsTest, ASubmarinePatrolGoesOnWhileItsSubmarineHasTorpedoes) {
  constexpr int16_t TORPEDO = 30;
  DefineDevice(TORPEDO, 16, 0);
  DefineShipClass(22, SHIP_SS, 10, 15);
  AddShip(10, 20, 300);  // a destroyer with torpedoes of its own
  AddShip(11, 22, 300);
  // Both ships get the same torpedo and the same ammunition, so the later difference comes from
  // ship type and not from equipment.
  for (int16_t ship : {10, 11}) {
    gShips[ship].devices[0] = TORPEDO;
    gShips[ship].ammo[0] = 4;
  }
  int16_t patrol = FormTaskForce(300, {10, 11});
  Location& row = gLocations[patrol];
  row.mission = 8;
  row.x = 32;
  row.y = 30;
  row.linkedLocation = 0;
  row.destination = 0;

  ReturnSubmarinePatrols();
  EXPECT_EQ(row.destination, 0);

  // Only the submarine runs dry while the destroyer keeps her 4. If the step looked at the whole
  // force, the patrol would stay out.
  gShips[11].ammo[0] = 0;
  ReturnSubmarinePatrols();
  EXPECT_EQ(row.destination, 300) << "the destroyer's torpedoes are not the submarine's";
}

TEST_F(BookkeepingStepsTest, TaskForcesWithoutAFlagshipTakeTheLastShipOfTheirChain) {
  AddShip(10, 20, 300);
  AddShip(11, 20, 300);
  int16_t taskForce = FormTaskForce(300, {10, 11});
  // Cleared by hand so that the step has a gap to fill. The chain then runs from 11 to 10.
  gLocations[taskForce].flagship = 0;
  SetMissingTaskForceFlagships();
  // Each ship joins at the head of the chain, so the first one added ends the walk.
  EXPECT_EQ(gLocations[taskForce].flagship, 10);
}

TEST_F(BookkeepingStepsTest, ASubmarinePatrolThatCannotGoOnHeadsHome) {
  AddShip(10, 20, 300);
  // The one ship is a destroyer, so the patrol has no submarine to keep it at sea and must turn
  // for base 300, where it was formed.
  int16_t patrol = FormTaskForce(300, {10});
  Location& row = gLocations[patrol];
  row.mission = 8;
  row.x = 60;
  row.y = 60;
  row.linkedLocation = 0;
  row.destination = 0;
  // Both movement fields start above 0, so the checks can see that turning home also drops the old
  // route.
  row.routeTarget = 9;
  row.moveGroup = 4;
  AddShip(11, 20, 300);
  int16_t computerPatrol = FormTaskForce(300, {11});
  gLocations[computerPatrol].mission = 8;
  // An equally unfit patrol under computer control. The step must leave its destination alone.
  gLocations[computerPatrol].computerControl = 1;
  gLocations[computerPatrol].x = 60;
  gLocations[computerPatrol].linkedLocation = 0;

  ReturnSubmarinePatrols();

  EXPECT_EQ(row.destination, 300);
  EXPECT_EQ(row.routeTarget, 0);
  EXPECT_EQ(row.moveGroup, 0);
  EXPECT_EQ(gLocations[computerPatrol].destination, 0);
}

// Adds a builder for task forces lying at base 300 and marked to dissolve on return, for the tests
// of disbanding.
class DisbandReturnedTest : public BookkeepingStepsTest {
 protected:
  int16_t ReturnedTaskForce(int16_t ship) {
    AddShip(ship, 21, 300);
    int16_t taskForce = FormTaskForce(300, {ship});
    Location& row = gLocations[taskForce];
    row.autoDisband = 1;
    // A value other than 0, so that a test can see the row being cleared when the force dissolves.
    row.maxReactRange = 4;
    return taskForce;
  }
};

TEST_F(DisbandReturnedTest, AnAutoDisbandingTaskForceAtHomeReturnsItsShipsToPort) {
  gComputerSide = AI_PLAYS_ALLIED;
  int16_t home = ReturnedTaskForce(10);
  int16_t computer = ReturnedTaskForce(11);
  gLocations[computer].computerControl = 1;
  int16_t convoy = ReturnedTaskForce(12);
  gLocations[convoy].autoDisband = 0;
  // Automatic disbanding is off here, so membership of the convoy pool alone must be enough to
  // dissolve the force.
  gLocations[convoy].inConvoyPool = 1;

  DisbandHumanControlledTaskForces(0);

  EXPECT_EQ(gLocations[home].type, 0);
  EXPECT_EQ(gLocations[home].maxReactRange, 0);
  EXPECT_EQ(gShips[10].baseId, 300);
  EXPECT_EQ(gShips[10].taskForceId, 0);
  // The computer's force has the same disband mark as the first one, yet its ship stays assigned.
  EXPECT_EQ(gShips[11].taskForceId, computer);
  EXPECT_EQ(gShips[12].baseId, 300);
}

TEST_F(DisbandReturnedTest, CargoAboardAfterTheFirstTurnIsOrderedAshoreFirst) {
  int16_t taskForce = ReturnedTaskForce(10);
  gLocations[taskForce].troopsAboard = 50;
  // The argument is 1 here and 0 in the test above. With troops aboard the force is kept and given
  // an unload order, so its ships are not released with the troops still in them.
  DisbandHumanControlledTaskForces(1);
  EXPECT_EQ(gLocations[taskForce].type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(gLocations[taskForce].carrier, LOAD_ORDER_UNLOAD);
  EXPECT_EQ(gShips[10].taskForceId, taskForce);
}

TEST_F(DisbandReturnedTest, ASmallPortOrASubmarineMissionKeepsTheTaskForce) {
  int16_t taskForce = ReturnedTaskForce(10);
  // Port size 2 refuses and size 3 is enough. The refusals are tried first because a successful
  // call dissolves the force and leaves nothing to test.
  gLocations[300].port = 2;
  EXPECT_FALSE(DisbandReturnedTaskForce(taskForce));
  gLocations[300].port = 3;
  gLocations[taskForce].mission = 8;
  EXPECT_FALSE(DisbandReturnedTaskForce(taskForce));
  gLocations[taskForce].mission = 2;
  EXPECT_TRUE(DisbandReturnedTaskForce(taskForce));
}

TEST_F(DisbandReturnedTest, ACommanderWhoCaptainsTheFlagshipStaysAboard) {
  int16_t taskForce = ReturnedTaskForce(10);
  PlaceLeader(5, {.type = LEADER_TASK_FORCE, .locationId = taskForce, .shipId = 10});
  gLocations[taskForce].leader = 5;
  gLocations[taskForce].flagship = 10;
  // This makes the commander the captain as well, so he keeps his ship when the force loses its
  // leader. The second half leaves this line out, and that commander is released from both ship
  // and location.
  gShips[10].captain = 5;
  ASSERT_TRUE(DisbandReturnedTaskForce(taskForce));
  EXPECT_EQ(gLeaders[5].shipId, 10);
  EXPECT_EQ(gLocations[taskForce].leader, 0);

  taskForce = ReturnedTaskForce(11);
  PlaceLeader(6, {.type = LEADER_TASK_FORCE, .locationId = taskForce, .shipId = 11});
  gLocations[taskForce].leader = 6;
  gLocations[taskForce].flagship = 11;
  ASSERT_TRUE(DisbandReturnedTaskForce(taskForce));
  EXPECT_EQ(gLeaders[6].shipId, 0);
  EXPECT_EQ(gLeaders[6].locationId, 0);
}

}  // namespace
