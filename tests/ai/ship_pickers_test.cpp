/*
 * Checks the routines that pull ships of a wanted kind out of a port into a task force, and those
 * that split ships off into a new one. The fixture rebuilds a small world of two Japanese ports
 * and one Allied port, with one class per ship type, and a test then places its ships by hand.
 * Results are read back from the global ship and location tables, where a ship shows its force in
 * taskForceId or its port in baseId. The module, idle and convoy globals also steer the choice, so
 * they are reset before and after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/operations/ship_pickers.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t PORT = 300;        // a Japanese port at (40, 40)
constexpr int16_t ENEMY_PORT = 301;  // an Allied port at (60, 40)
constexpr int16_t FAR_PORT = 302;    // a Japanese port at (40, 60)

class ShipPickersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    // These globals outlive a test and decide which ships a picker accepts, so a value left by an
    // earlier test would change the results here.
    gActiveAiModule = 0;
    gIdleShipFormationMode = 0;
    gConvoyFormationMode = 0;
    gSelectedTaskForce = 0;
    PlaceBase(PORT, 40, 40, SIDE_JAPANESE);
    PlaceBase(ENEMY_PORT, 60, 40, SIDE_ALLIED);
    PlaceBase(FAR_PORT, 40, 60, SIDE_JAPANESE);
    // Every type code from SHIP_CV to SHIP_LCT gets a class with 500 fuel and a hold of 100. Later
    // expectations rest on these figures: a destroyer adds 500 to a fuel demand, and two ships
    // that split off take 200 of cargo capacity with them.
    for (int16_t type = SHIP_CV; type <= SHIP_LCT; ++type) {
      DefineShipClass(ClassOf(type), type, 12, 20, 6000, 500, 100);
    }
  }
  // Clears the modes a test may have switched on, since a failed ASSERT leaves the test body
  // before it could restore them itself.
  void TearDown() override {
    gActiveAiModule = 0;
    gIdleShipFormationMode = 0;
    gConvoyFormationMode = 0;
  }

  // The class id is the type code plus 100, so a test can turn a placed ship into another type by
  // changing its classId alone.
  static int16_t ClassOf(int16_t type) { return static_cast<int16_t>(100 + type); }
  static Ship& Ship_(int16_t id, int16_t type, int16_t place) { return AddShip(id, ClassOf(type), place); }
  // A task force at the hex of `where`, led by one destroyer (ship 900 + the row).
  static int16_t TaskForceAt(int16_t where, int16_t leader = 0) {
    // Without a leader id the flagship is ship 900, so tests that need two forces side by side
    // pass an id for at least one of them.
    const int16_t flagship = leader > 0 ? leader : 900;
    Ship_(flagship, SHIP_DD, where);
    const int16_t tf = FormTaskForce(where, {flagship});
    // Set explicitly because the detach tests count on the flagship staying with the source force.
    gLocations[tf].flagship = flagship;
    return tf;
  }
  // Counts by the ships' own taskForceId and not by the force's shipCount, which makes it an
  // independent check. The flagship is included: a force with three added ships counts 4.
  static int ShipsIn(int16_t tf) {
    int n = 0;
    for (int16_t s = 1; s < MAX_SHIPS; ++s) n += gShips[s].taskForceId == tf;
    return n;
  }
  // Counts the location rows in use as task forces. Compared before and after a call, it shows
  // that a failed formation left no empty force behind.
  static int TaskForceRows() {
    int rows = 0;
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) rows += gLocations[tf].type == LOC_TYPE_TASK_FORCE;
    return rows;
  }
};

// For each kind the port holds a damaged ship, a burning one, one of another type and two fit
// ones. A call may take just one fit ship, and its return value is the id of the ship that joined.
TEST_F(ShipPickersTest, EachPickerTakesTheFirstFitShipOfItsKindAndCountsItWhereItShould) {
  struct Case {
    const char* name;
    std::function<int16_t(int16_t)> pick;
    int16_t type;
    // Whether the picker itself raises the force's shipCount. The seaplane tender, oiler and
    // tanker pickers leave the count as it was even though the ship joins.
    bool counted;
  };
  const Case cases[] = {
      {"pt tender", AddPtTendersToTaskForce, SHIP_AGP, true},
      {"ammunition", AddAmmunitionShipToTaskForce, SHIP_AE, true},
      {"cargo", AddCargoShipsToTaskForce, SHIP_AK, true},
      {"escort", AddEscortToTaskForce, SHIP_APD, true},
      {"destroyer tender", AddDestroyerTendersToTaskForce, SHIP_AD, true},
      {"mle", AddMleShipsToTaskForce, SHIP_MLE, true},
      {"repair", AddRepairShipsToTaskForce, SHIP_AR, true},
      {"sub tender", AddSubTendersToTaskForce, SHIP_AS, true},
      {"seaplane tender", AddSeaplaneTendersToTaskForce, SHIP_CS, false},
      {"oiler", AddOilerToTaskForce, SHIP_AO, false},
      {"tanker", AddTankerToTaskForce, SHIP_TK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each kind from an empty world; otherwise the ships of the previous kind would still
    // be in the port's chain and in the old force.
    SetUp();
    const int16_t tf = TaskForceAt(PORT);
    const int16_t before = gLocations[tf].shipCount;
    Ship_(10, c.type, PORT).damage = 15;  // too damaged to sail
    Ship_(11, c.type, PORT).fires = 1;    // burning
    Ship_(12, SHIP_BB, PORT);             // another kind
    Ship_(13, c.type, PORT);
    Ship_(14, c.type, PORT);
    // The base's chain lists the last docked ship first.
    EXPECT_EQ(c.pick(tf), 14);
    EXPECT_EQ(gShips[14].taskForceId, tf);
    EXPECT_EQ(gShips[13].baseId, PORT) << "one ship per call";
    EXPECT_EQ(gShips[10].baseId, PORT);
    EXPECT_EQ(gShips[11].baseId, PORT);
    EXPECT_EQ(gLocations[tf].shipCount, before + (c.counted ? 1 : 0));
  }
}

TEST_F(ShipPickersTest, PickersFindNothingAtSeaAtAnEnemyPortOrOutsideTheActiveModule) {
  Ship_(10, SHIP_AK, ENEMY_PORT);
  const int16_t atEnemy = TaskForceAt(ENEMY_PORT);
  // With the force made Japanese, its side matches the computer's, which leaves the Allied port as
  // the reason for the refusal.
  gLocations[atEnemy].side = SIDE_JAPANESE;
  EXPECT_EQ(AddCargoShipsToTaskForce(atEnemy), 0);

  // Ship 11 is assigned to headquarters 4. It is passed over while module 3 is active and taken
  // under module 4, so one module does not drain another's ships.
  Ship_(11, SHIP_AK, PORT).aiHq = 4;
  const int16_t home = TaskForceAt(PORT);
  gActiveAiModule = 3;
  EXPECT_EQ(AddCargoShipsToTaskForce(home), 0);
  gActiveAiModule = 4;
  EXPECT_EQ(AddCargoShipsToTaskForce(home), 11);

  gLocations[home].x = 45;  // at sea, undocked
  gLocations[home].linkedLocation = 0;
  // Ship 12 is fit and belongs to the active module, so the refusal that follows comes from the
  // force no longer lying in port.
  Ship_(12, SHIP_AK, PORT).aiHq = 4;
  EXPECT_EQ(AddCargoShipsToTaskForce(home), 0);
  EXPECT_EQ(AddCargoShipsToTaskForce(0), 0);
}

TEST_F(ShipPickersTest, AnOilerIsPreferredAndATankerTakenOnlyFromTheRightPool) {
  const int16_t tf = TaskForceAt(PORT);
  Ship_(10, SHIP_TK, PORT);
  Ship_(11, SHIP_AO, PORT);
  EXPECT_EQ(AddOilerToTaskForce(tf), 11);
  EXPECT_EQ(AddOilerToTaskForce(tf), 10) << "a tanker when no oiler is left";

  // A pooled tanker is kept for convoy mode. Outside it ship 20 is skipped and the picker falls
  // back on oiler 21, even at 60 damage, although 15 is enough to rule out a tanker.
  Ship_(20, SHIP_TK, PORT).convoyPool = 1;
  Ship_(21, SHIP_AO, PORT).damage = 60;
  EXPECT_EQ(AddTankerToTaskForce(tf), 21) << "outside convoy mode a pooled tanker stays; any oiler will do";
  // The same pooled ship now qualifies. Once it has gone, even the undamaged oiler 22 is refused,
  // because the fall-back does not apply in this mode.
  gConvoyFormationMode = 1;
  EXPECT_EQ(AddTankerToTaskForce(tf), 20);
  Ship_(22, SHIP_AO, PORT);
  EXPECT_EQ(AddTankerToTaskForce(tf), 0) << "convoy mode takes no oiler";
}

TEST_F(ShipPickersTest, EmptyTankersAllJoinTankersFirstButNotLadenOrBattered) {
  const int16_t tf = TaskForceAt(PORT);
  Ship_(10, SHIP_AO, PORT);
  Ship_(11, SHIP_TK, PORT);
  // A single unit of fuel makes a tanker laden, and 25 damage rules one out. The call takes the
  // remaining three at once and returns how many joined, not a ship id.
  Ship_(12, SHIP_TK, PORT).cargoFuel = 1;
  Ship_(13, SHIP_TK, PORT).damage = 25;
  Ship_(14, SHIP_TK, PORT);
  EXPECT_EQ(AddEmptyTankersToTaskForce(tf), 3);
  for (int16_t s : {10, 11, 14}) EXPECT_EQ(gShips[s].taskForceId, tf) << s;
  EXPECT_EQ(gShips[12].baseId, PORT);
  EXPECT_EQ(gShips[13].baseId, PORT);
}

TEST_F(ShipPickersTest, MinelayersWithoutMinesAreLeftOutsideIdleFormation) {
  const int16_t tf = TaskForceAt(PORT);
  // Neither ship is given mines, so the first call must leave both in port. Idle formation drops
  // that condition, and the second call takes ship 11, the last one docked.
  Ship_(10, SHIP_ML, PORT);
  Ship_(11, SHIP_DM, PORT);
  EXPECT_EQ(AddMinelayersToTaskForce(tf), 0);
  EXPECT_EQ(gShips[10].baseId, PORT);
  gIdleShipFormationMode = 1;
  EXPECT_EQ(AddMinelayersToTaskForce(tf), 11);
}

TEST_F(ShipPickersTest, TheHeadquartersBoardsACommandShipTakenFromPortWhenNeeded) {
  const int16_t tf = TaskForceAt(PORT);
  Location& hq = PlaceGroundUnit(1000, 40, 40, SIDE_JAPANESE);
  hq.supply = 300;
  gLocations[PORT].supply = 1000;
  // The force has no command ship yet, so loading alone fails. AddCommandShipToTaskForce below
  // first brings ship 10 in from the port and then boards the unit in the same call.
  EXPECT_FALSE(LoadHeadquartersOnCommandShip(tf, 1000));
  Ship_(10, SHIP_AGC, PORT);
  gCampaignState.turn = 5;
  ASSERT_TRUE(AddCommandShipToTaskForce(tf, 1000));
  EXPECT_EQ(gShips[10].taskForceId, tf);
  EXPECT_EQ(gShips[10].cargoUnit, 1000);
  EXPECT_EQ(gShips[10].cargoLoad, 100);
  EXPECT_EQ(gShips[10].tenderLoad, 1000);
  EXPECT_EQ(hq.carryingShip, 10);
  // Boarding takes the unit off the map and hands its 300 supply to the port, 1000 + 300 = 1300,
  // so the stock is neither carried along nor lost.
  EXPECT_EQ(hq.x, 0);
  EXPECT_EQ(hq.supply, 0);
  EXPECT_EQ(gLocations[PORT].supply, 1300);
  EXPECT_EQ(gLocations[tf].cargoLoad, 100);
  EXPECT_FALSE(AddCommandShipToTaskForce(tf, 5)) << "only a ground unit boards";

  Location& indebted = PlaceGroundUnit(1001, 40, 40, SIDE_JAPANESE);
  // A negative stock is settled the same way: 1300 - 50 = 1250, and the unit leaves with 0.
  indebted.supply = -50;
  ASSERT_TRUE(LoadHeadquartersOnCommandShip(tf, 1001));
  EXPECT_EQ(gLocations[PORT].supply, 1250) << "a unit's debt stays with the port it leaves";
  EXPECT_EQ(indebted.supply, 0);
}

TEST_F(ShipPickersTest, ALargePortsFuelDemandSaturatesInsteadOfWrappingNegative) {
  // Each fuel figure fits in 16 bits but the sum does not: 500 + 20000 in port and 500 + 20000 in
  // the homed force make 41000, above 32767. Wrapped, it would read as -24536, a negative demand
  // from a base in great need.
  DefineShipClass(50, SHIP_AO, 12, 20, 6000, 20000, 100);
  Ship_(1, SHIP_DD, PORT);
  AddShip(2, 50, PORT);
  const int16_t homed = TaskForceAt(FAR_PORT, 3);
  AddShip(4, 50, homed);
  gLocations[homed].homeBase = PORT;
  // This Allied force also names PORT as its home. Counting its destroyer would raise the last sum
  // of this test from 3000 to 3500.
  const int16_t enemy = TaskForceAt(ENEMY_PORT, 5);
  gLocations[enemy].homeBase = PORT;
  EXPECT_EQ(ComputeShipFuelCapacity(homed), 20500);
  EXPECT_EQ(ComputeBaseFuelDemand(PORT), INT16_MAX);
  EXPECT_EQ(gLocations[PORT].fuelRequested, INT16_MAX);
  gShipClasses[50].fuel = 1000;
  EXPECT_EQ(ComputeBaseFuelDemand(PORT), 500 + 1000 + 500 + 1000) << "own ships and the homed force; not the enemy's";
}

TEST_F(ShipPickersTest, TransportsAndLoadedShipsSplitOffAndAreDisbandedAtAFriendlyPort) {
  const int16_t tf = TaskForceAt(FAR_PORT);
  // Two different reasons to be split off: ship 10 goes as a transport although it is empty, ship
  // 11 because it carries supplies.
  Ship_(10, SHIP_AP, tf);
  Ship_(11, SHIP_AK, tf).cargoSupplies = 70;
  Ship_(12, SHIP_AK, tf);  // empty
  Location& source = gLocations[tf];
  // The totals are entered by hand for three holds of 100 and a load of 70. The split must move
  // 200 and 70 to the new force and leave 100 and 0, so that nothing is counted twice.
  source.cargoCapacity = 300;
  source.suppliesAboard = 70;
  source.homeBase = FAR_PORT;
  gLocations[tf].x = 50;  // at sea
  const int16_t fresh = FormTaskForceFromLocationShips(tf, PORT);
  ASSERT_GT(fresh, 0);
  EXPECT_EQ(gShips[10].taskForceId, fresh);
  EXPECT_EQ(gShips[11].taskForceId, fresh);
  EXPECT_EQ(gShips[12].taskForceId, tf);
  EXPECT_EQ(gLocations[fresh].cargoCapacity, 200);
  EXPECT_EQ(gLocations[fresh].suppliesAboard, 70);
  EXPECT_EQ(source.cargoCapacity, 100);
  EXPECT_EQ(source.suppliesAboard, 0);
  EXPECT_EQ(gLocations[fresh].homeBase, FAR_PORT);
  EXPECT_EQ(gLocations[fresh].orderedDestination, PORT);
  EXPECT_EQ(gLocations[fresh].mission, TF_MISSION_TRANSPORT);

  // In a friendly port the split-off ships go straight into port.
  const int16_t docked = TaskForceAt(PORT, 20);
  Ship_(21, SHIP_LST, docked);
  const int16_t ashore = FormTaskForceFromLocationShips(docked, FAR_PORT);
  // The id is returned although the row has already ceased to be a task force, so a positive
  // result alone does not prove that a force still exists.
  ASSERT_GT(ashore, 0);
  EXPECT_EQ(gShips[21].baseId, PORT);
  EXPECT_NE(gLocations[ashore].type, LOC_TYPE_TASK_FORCE);
}

TEST_F(ShipPickersTest, CargoShipsLeaveAPortOnlyForABaseShortOfSupplies) {
  Location& needy = gLocations[FAR_PORT];
  // The need is measured against twice the requirement: 500 in stock covers 2 x 100, so no ship
  // leaves.
  needy.suppliesRequired = 100;
  needy.supply = 500;  // more than it needs
  gLocations[PORT].supply = 10000;
  gLocations[PORT].portCargoCapacity = 300;
  Ship_(10, SHIP_AK, PORT);
  Ship_(11, SHIP_AK, PORT);
  Ship_(12, SHIP_AK, PORT).cargoUnit = 1000;
  const int rows = TaskForceRows();
  EXPECT_EQ(FormTaskForceFromPortShips(PORT, FAR_PORT), 0);
  EXPECT_EQ(TaskForceRows(), rows);
  EXPECT_EQ(gShips[10].baseId, PORT);

  needy.supply = 0;  // need 2 x 100: two holds of 100 pass it
  // Ship 13 is the third free hold. After two ships the lift is 200, which equals the need but
  // does not exceed it, so a third joins and the lift ends at 300.
  Ship_(13, SHIP_AK, PORT);
  const int16_t fresh = FormTaskForceFromPortShips(PORT, FAR_PORT);
  ASSERT_GT(fresh, 0);
  EXPECT_EQ(ShipsIn(fresh), 3) << "ships join until the lift exceeds 200";
  EXPECT_EQ(gShips[12].baseId, PORT) << "a ship with a unit aboard stays";
  EXPECT_EQ(gLocations[fresh].shipCount, 3);
  EXPECT_EQ(gLocations[fresh].cargoCapacity, 300);
  EXPECT_EQ(gLocations[PORT].portCargoCapacity, 0);
  // On this task force row the carrier field holds the loading order, not the id of a ship.
  EXPECT_EQ(gLocations[fresh].carrier, LOAD_ORDER_SUPPLIES);
  EXPECT_EQ(gLocations[fresh].missionKind, TF_KIND_CARGO);
  EXPECT_EQ(gLocations[fresh].hasOrderedDestination, 1);
}

TEST_F(ShipPickersTest, ADetachThatFindsNothingLeavesTheSourceAndNoTaskForce) {
  const int16_t tf = TaskForceAt(PORT);
  // Each ship beside the flagship has something aboard, be it fuel, supplies or a unit, so neither
  // detach call finds an empty one.
  Ship_(10, SHIP_AO, tf).cargoFuel = 500;
  Ship_(11, SHIP_AK, tf).cargoSupplies = 5;
  Ship_(12, SHIP_TK, tf).cargoUnit = 1000;
  // A marker value, to show that a detach without result does not rewrite the source's mission.
  gLocations[tf].mission = 99;
  const int rows = TaskForceRows();
  EXPECT_EQ(DetachShipsIntoNewTaskForce(tf, FAR_PORT), 0);
  EXPECT_EQ(DetachEmptyCargoShips(tf, FAR_PORT), 0);
  EXPECT_EQ(TaskForceRows(), rows);
  EXPECT_EQ(ShipsIn(tf), 4);
  EXPECT_EQ(gLocations[tf].mission, 99);
}

TEST_F(ShipPickersTest, FuelledOilersSailToTheFleetTheyServeAndEmptyOnesGoHome) {
  const int16_t fleet = TaskForceAt(FAR_PORT, 1);
  gLocations[fleet].homeBase = FAR_PORT;
  gLocations[fleet].hq = 33;
  const int16_t tf = TaskForceAt(PORT, 9);
  gShips[9].classId = ClassOf(SHIP_AO);  // the flagship itself never leaves
  gShips[9].cargoFuel = 900;
  // 100 fuel fills the hold and lets ship 10 go, while 99 in ship 11 falls one short, so the limit
  // is tried from both sides.
  Ship_(10, SHIP_AO, tf).cargoFuel = 100;
  Ship_(11, SHIP_TK, tf).cargoFuel = 99;
  Ship_(12, SHIP_CA, tf);
  NoticeRecorder notices;
  const int16_t oilers = DetachFuelledOilers(tf, fleet);
  ASSERT_GT(oilers, 0);
  EXPECT_EQ(ShipsIn(oilers), 1);
  EXPECT_EQ(gShips[10].taskForceId, oilers);
  const Location& o = gLocations[oilers];
  // The oilers are tied to the fleet through moveGroup, take over its headquarters and head for
  // its home base.
  EXPECT_EQ(o.moveGroup, fleet);
  EXPECT_EQ(o.hq, 33);
  EXPECT_EQ(o.orderedDestination, FAR_PORT);
  EXPECT_EQ(o.missionKind, TF_KIND_TANKER);
  EXPECT_EQ(o.mission, TF_MISSION_REPLENISHMENT);
  EXPECT_EQ(o.hasOrderedDestination, 1);
  EXPECT_EQ(o.computerControl, 1);
  EXPECT_TRUE(notices.Has("tick"));

  EXPECT_EQ(DetachShipsIntoNewTaskForce(tf, PORT), 0) << "99 fuel is neither full nor empty";
  // Only at 0 does ship 11 count as empty. With a part load neither detach routine had moved it.
  gShips[11].cargoFuel = 0;
  const int16_t empties = DetachShipsIntoNewTaskForce(tf, PORT);
  ASSERT_GT(empties, 0);
  EXPECT_EQ(gShips[11].taskForceId, empties);
  EXPECT_EQ(gSelectedTaskForce, empties);
  EXPECT_EQ(gShips[12].taskForceId, tf);
}

TEST_F(ShipPickersTest, DetachByTypeTakesAtMostNAndEscortCarriersGoAlong) {
  const int16_t tf = TaskForceAt(PORT, 9);
  gShips[9].classId = ClassOf(SHIP_CV);  // a carrier force: its escort carrier goes with the escorts
  Ship_(8, SHIP_CVE, tf);
  Ship_(10, SHIP_TB, tf);
  Ship_(11, SHIP_DMS, tf);
  Ship_(12, SHIP_APD, tf);
  Ship_(13, SHIP_DD, tf);
  // The limit of 2 covers the escorts alone: two of them leave and escort carrier 8 comes on top,
  // which makes 3.
  const int16_t escorts = DetachShipsOfTypeIntoNewTaskForce(tf, PORT, SHIP_TB, 2);
  ASSERT_GT(escorts, 0);
  EXPECT_EQ(ShipsIn(escorts), 3);
  EXPECT_EQ(gShips[8].taskForceId, escorts);
  EXPECT_EQ(gShips[9].taskForceId, tf);
  EXPECT_EQ(gShips[13].taskForceId, tf);
  EXPECT_EQ(gLocations[escorts].missionKind, 14) << "a carrier without its group escorts";
  EXPECT_EQ(gLocations[escorts].mission, TF_MISSION_AIR_COMBAT);
  EXPECT_EQ(gSelectedTaskForce, escorts);

  // An escort-carrier force keeps its carriers; escorts of another type stay too.
  const int16_t cve = TaskForceAt(PORT, 30);
  gShips[30].classId = ClassOf(SHIP_CVE);
  Ship_(31, SHIP_CVE, cve);
  Ship_(32, SHIP_DM, cve);
  // SHIP_TB asks for escorts as a group, since one ship leaves although this force holds no
  // SHIP_TB. Carrier 31 stays, so the new force gets an ASW kind and not the air combat mission
  // seen above.
  const int16_t split = DetachShipsOfTypeIntoNewTaskForce(cve, PORT, SHIP_TB, 8);
  ASSERT_GT(split, 0);
  EXPECT_EQ(ShipsIn(split), 1);
  EXPECT_EQ(gShips[31].taskForceId, cve);
  EXPECT_EQ(gLocations[split].missionKind, TF_KIND_ASW_COMBAT);
  EXPECT_EQ(DetachShipsOfTypeIntoNewTaskForce(cve, PORT, SHIP_TB, 8), 0);

  const int16_t cruisers = TaskForceAt(FAR_PORT, 20);
  Ship_(21, SHIP_CL, cruisers);
  Ship_(22, SHIP_BB, cruisers);
  Ship_(23, SHIP_CA, cruisers);
  // Two ships go although the limit is 3, so it is the type and not the number that holds back
  // light cruiser 21.
  const int16_t group = DetachShipsOfTypeIntoNewTaskForce(cruisers, FAR_PORT, SHIP_CA, 3);
  ASSERT_GT(group, 0);
  EXPECT_EQ(ShipsIn(group), 2) << "a Japanese light cruiser stays";
  EXPECT_EQ(gLocations[group].missionKind, 2);
  EXPECT_EQ(gLocations[group].mission, TF_MISSION_SURFACE_COMBAT);
}

TEST_F(ShipPickersTest, AlliedTransportsFarFromTheMainBaseMakeForTheNearestPort) {
  constexpr int16_t MAIN = 852;
  PlaceBase(MAIN, 140, 140, SIDE_ALLIED);
  PlaceBase(450, 62, 40, SIDE_ALLIED);
  const int16_t tf = TaskForceAt(ENEMY_PORT, 3000);  // an Allied force beside the Allied port
  ASSERT_GE(tf, FIRST_ALLIED_TF_ID);
  Location& force = gLocations[tf];
  force.orderedDestination = MAIN;
  force.portTroopLift = 1000;
  // The force now lies one column from both ENEMY_PORT and base 450, and ENEMY_PORT is the one
  // expected.
  force.x = 61;
  gComputerSide = AI_PLAYS_ALLIED;
  RerouteTaskForcesFromMainBase(PORT);
  EXPECT_EQ(force.orderedDestination, MAIN) << "a Japanese side location reroutes nothing";
  RerouteTaskForcesFromMainBase(ENEMY_PORT);
  // Order, disbanding base and destination must change together, or the force would sail to one
  // port and be due to disband at another.
  EXPECT_EQ(force.orderedDestination, ENEMY_PORT);
  EXPECT_EQ(force.disbandBase, ENEMY_PORT);
  EXPECT_EQ(force.destination, ENEMY_PORT);
  EXPECT_EQ(NearestFriendlyPort(0), 0) << "no location is measured from the map corner";
}

TEST_F(ShipPickersTest, JapaneseCargoForcesUnloadedSendTheirEmptyCargoShipsHome) {
  constexpr int16_t MAIN = 342;
  PlaceBase(MAIN, 10, 10, SIDE_JAPANESE);
  const int16_t tf = TaskForceAt(FAR_PORT);
  Ship_(10, SHIP_AK, tf);
  Location& force = gLocations[tf];
  // Count and capacity are entered by hand to match the destroyer and the single cargo ship with
  // its hold of 100.
  force.shipCount = 2;
  force.portCargoCapacity = 100;
  force.resourceRun = 1;
  SendTaskForcesToMainBase(PORT);
  EXPECT_EQ(gShips[10].taskForceId, tf) << "a standing resources order keeps them";
  force.resourceRun = 0;
  // PORT is the location the call is made for, not where the ships go: they are ordered to the
  // main base.
  SendTaskForcesToMainBase(PORT);
  // Fatal on purpose: if the ship had not moved, the checks below would read the old force as if
  // it were the new one.
  ASSERT_NE(gShips[10].taskForceId, tf);
  const int16_t home = gShips[10].taskForceId;
  EXPECT_EQ(gLocations[home].orderedDestination, MAIN);
  EXPECT_EQ(gLocations[home].portCargoCapacity, 100);
  EXPECT_EQ(force.portCargoCapacity, 0) << "the capacity goes with the ships, not counted twice";
}

}  // namespace
