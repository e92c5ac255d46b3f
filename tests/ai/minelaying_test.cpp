/*
 * Drives the computer player's daily handling of one headquarters' task forces and checks the
 * resulting rows, ship chains and player notices. Most tests build a force in the shared location
 * table, give it a position, orders and cargo, run a pass for the headquarters, and read the same
 * row back to see whether it was recalled, unloaded, dissolved or sent on. Others call single
 * steps directly: sending a minesweeper, boarding a waiting transport, and drawing for minelaying
 * targets. The world and the formation settings are globals, so a test that loops over cases has
 * to clear its force before the next case starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/operations/minelaying.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t HOME = 300;       // Japanese port at (40, 40)
constexpr int16_t OBJECTIVE = 301;  // Japanese port at (40, 50)
constexpr int16_t ENEMY = 302;      // Allied port at (50, 40)
constexpr int16_t DISTANT = 303;    // Japanese port at (40, 120), far from home
constexpr int16_t UNIT = 950;
// Ship class ids are numbered apart from location ids, which is why this class and the
// headquarters can both be 20.
constexpr int16_t MINESWEEPER = 20;
constexpr int16_t SHORT_SWEEPER = 21;
constexpr int16_t DESTROYER_MINESWEEPER = 22;

// Fixture with one Japanese headquarters and four ports whose distances decide the results.
// OBJECTIVE is ten hexes from HOME in the same column, DISTANT is eighty, and ENEMY is the Allied
// port that transports are recalled from.
class MinelayingTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    ResetAirWorld();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    PlaceHeadquarters(HQ, 40, 40, SIDE_JAPANESE, 1, 5).hq = HQ;
    PlaceBase(HOME, 40, 40, SIDE_JAPANESE);
    PlaceBase(OBJECTIVE, 40, 50, SIDE_JAPANESE);
    PlaceBase(ENEMY, 50, 40, SIDE_ALLIED);
    PlaceBase(DISTANT, 40, 120, SIDE_JAPANESE);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    // The last two arguments are endurance and fuel capacity. A sweeper of this class refuels to
    // 300, and SHORT_SWEEPER differs from it only in having half the endurance.
    DefineShipClass(MINESWEEPER, SHIP_MSW, 10, 15, 2000, 300);
    DefineShipClass(SHORT_SWEEPER, SHIP_MSW, 10, 15, 1000, 300);
    DefineShipClass(DESTROYER_MINESWEEPER, SHIP_DMS, 15, 30, 3000, 500);
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    // These globals outlive the fixture object, so they are put back here. The boarding tests
    // raise the capacity floor to 1000, which would otherwise carry over into whichever test runs
    // next.
    gComputerSide = AI_PLAYS_NONE;
    gActiveAiModule = 0;
    gFormationMinCapacity = 0;
  }

  // A task force of the HQ's side at (x, y), based at HOME, with the mission.
  static Location& Force(int16_t firstShip, int16_t x, int16_t y, uint8_t mission, int16_t classId = TRANSPORT) {
    // The force gets one ship, numbered firstShip, so callers pass a fresh number for each force
    // they build. The result refers to the live row in gLocations, so later changes made by the
    // code under test show through it.
    const int16_t tf = SeaTaskForce(SIDE_JAPANESE, x, y, classId, firstShip, 1);
    Location& force = gLocations[tf];
    force.mission = mission;
    force.homeBase = HOME;
    force.hq = HQ;
    return force;
  }
  // Recovers the id as the row's offset in gLocations, so the argument must be a reference into
  // that table. A copied Location would give a meaningless number.
  static int16_t Id(const Location& row) { return static_cast<int16_t>(&row - gLocations); }
};

// Calls the recall step directly. An ordinary or fast transport turns back when it carries no
// troops and its destination belongs to the other side. A barge force turns back even from a
// friendly destination, provided it is empty.
TEST_F(MinelayingTest, EmptyTransportsBoundForPlacesTheirSideDoesNotHoldAreCalledHome) {
  struct Case {
    const char* what;
    uint8_t mission;
    int16_t destination;
    int32_t troops;
    uint8_t formedKind;
    int32_t cargo;
    bool recalled;
  };
  // The rows after the first two change one condition at a time. The last two differ only in
  // cargo: with 0 aboard the barges go home, with 100 they keep their orders.
  const Case cases[] = {
      {"empty transport bound for an enemy base", TF_MISSION_TRANSPORT, ENEMY, 0, 0, 0, true},
      {"empty fast transport bound for an enemy base", TF_MISSION_FAST_TRANSPORT, ENEMY, 0, 0, 0, true},
      {"transport with troops aboard", TF_MISSION_TRANSPORT, ENEMY, 500, 0, 0, false},
      {"transport bound for a friendly base", TF_MISSION_TRANSPORT, OBJECTIVE, 0, 0, 0, false},
      {"surface combat force", TF_MISSION_SURFACE_COMBAT, ENEMY, 0, 0, 0, false},
      {"empty barge force bound for a friendly base", TF_MISSION_TRANSPORT, OBJECTIVE, 0, TF_KIND_BARGE, 0, true},
      {"loaded barge force", TF_MISSION_TRANSPORT, OBJECTIVE, 0, TF_KIND_BARGE, 100, false},
  };
  int16_t ship = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location& force = Force(ship++, 45, 45, c.mission);
    const int16_t tf = Id(force);
    force.destination = c.destination;
    force.orderedDestination = c.destination;
    force.troopsAboard = c.troops;
    force.missionKind = c.formedKind;
    force.cargoLoad = c.cargo;
    force.refuelAt = OBJECTIVE;
    force.landingOrdered = UNIT;
    // Force and unit point at each other: the force names the unit it is to fetch and the unit
    // names the force it waits for. A recall has to clear both ends, or the unit would go on
    // waiting for a transport that has left.
    PlaceGroundUnit(UNIT, 40, 50, SIDE_JAPANESE).landingOrdered = tf;
    RecallTransportFromEnemyDestination(tf);
    EXPECT_EQ(force.destination, c.recalled ? HOME : c.destination);
    EXPECT_EQ(force.orderedDestination, c.recalled ? HOME : c.destination);
    EXPECT_EQ(force.refuelAt, c.recalled ? 0 : OBJECTIVE);
    EXPECT_EQ(force.landingOrdered, c.recalled ? 0 : UNIT);
    EXPECT_EQ(gLocations[UNIT].landingOrdered, c.recalled ? 0 : tf) << "the unit waiting for it is let go";
    if (c.recalled) {
      // The start fields hold the hex being steered for, here HOME at (40, 40), and not the place
      // at (45, 45) where the force was recalled.
      EXPECT_EQ(force.startX, 40);
      EXPECT_EQ(force.startY, 40);
    }
  }
}

// The force starts as a surface combat force, yet having 200 troops aboard at its objective makes
// it a transport. The pass that changes the mission leaves the destination alone and gives no
// unload order, which is why the carrier field is checked for inequality.
TEST_F(MinelayingTest, ATransportWithTroopsAtItsObjectiveUnloadsAndIsNotMovedThatDay) {
  Location& force = Force(100, 40, 50, TF_MISSION_SURFACE_COMBAT);
  force.orderedDestination = OBJECTIVE;
  force.destination = OBJECTIVE;
  force.troopsAboard = 200;
  force.cargoLoad = 200;
  RunMinelayingAndTransportReturns(HQ);
  EXPECT_EQ(force.mission, TF_MISSION_TRANSPORT);
  EXPECT_EQ(force.destination, OBJECTIVE);
  EXPECT_NE(force.carrier, LOAD_ORDER_UNLOAD) << "the arrival rule waits for the next day";
}

// Laying needs two things at once: the force stands exactly on its route hex, and that hex is not
// its home. At (45, 44) with a route hex of (45, 45) it is one hex short and nothing is laid.
TEST_F(MinelayingTest, AMinelayerLaysItsFieldOnlyOnItsRouteHexAwayFromHome) {
  struct Case {
    const char* what;
    int16_t x, y;
    int16_t routeX, routeY;
    bool lays;
  };
  const Case cases[] = {
      {"on its route destination hex", 45, 45, 45, 45, true},
      {"one hex short of it", 45, 44, 45, 45, false},
      {"on the route hex but at home", 40, 40, 40, 40, false},
  };
  int16_t ship = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location& force = Force(ship++, c.x, c.y, TF_MISSION_MINE_WARFARE, DESTROYER);
    force.startX = c.routeX;
    force.startY = c.routeY;
    force.destination = ENEMY;
    // Assigning the force to itself keeps this value different from HOME. A force at home that was
    // assigned by its home base is dissolved, as a later test shows, and that would blur the third
    // case.
    force.aiAssignment = Id(force);
    // A recorder made inside the loop starts empty, so a line announced in an earlier case cannot
    // satisfy this one.
    NoticeRecorder notices;
    RunMinelayingAndTransportReturns(HQ);
    // Notices show a task force by its id modulo 7000, so an id of 7003 would read as TF 3.
    const std::string line = "TF " + std::to_string(Id(force) % 7000) + " laying minefield !!!";
    EXPECT_EQ(notices.Has(line), c.lays);
    if (c.lays) {
      EXPECT_EQ(force.destination, HOME);
    }
    gLocations[Id(force)].type = 0;  // out of the next case's way
  }
}

// Runs two passes over the same force. In the first the ship is full, with a capacity of 1 and a
// load of 1, so the group stays ashore and the supplies are ordered off. In the second there is
// room and the group is taken.
TEST_F(MinelayingTest, ATransportSentForAnAirGroupTakesItAboardOnlyWhenThereIsRoom) {
  AircraftTypeFields fields;
  fields.kind = KIND_FIGHTER;
  PlaceAircraftType(1, fields);
  AirGroupFields groupFields;
  groupFields.name = "Tainan AG";
  groupFields.side = SIDE_JAPANESE;
  groupFields.location = OBJECTIVE;
  PlaceAirGroup(5, groupFields);
  // With planes ready the group has something to crate, so it is linked to the force through the
  // two load fields. A group without planes goes aboard at once, as the air group boarding test
  // shows.
  gAirGroups[5].readyCount = 20;

  Location& force = Force(100, 40, 50, TF_MISSION_TRANSPORT);
  const int16_t tf = Id(force);
  // The pickup field can name an air group as well as a ground unit. Air groups are stored as
  // SHIP_ID_BASE plus their index, so this value means group 5.
  force.landingOrdered = SHIP_ID_BASE + 5;
  force.orderedDestination = DISTANT;
  force.destination = DISTANT;
  force.cargoCapacity = 1;
  force.suppliesAboard = 50;
  force.cargoLoad = 1;
  NoticeRecorder notices;
  RunMinelayingAndTransportReturns(HQ);
  EXPECT_EQ(force.carrier, LOAD_ORDER_UNLOAD) << "the supplies go ashore first";
  EXPECT_EQ(force.landingOrdered, SHIP_ID_BASE + 5);
  EXPECT_EQ(gAirGroups[5].loadTaskForce, 0);

  // Clearing the order by hand stands for the unloading having finished. The pickup order was left
  // in place by the first pass, so the second pass can still act on it.
  force.carrier = 0;
  force.cargoCapacity = 100000;
  force.cargoLoad = 0;
  force.stepsMoved = 4;
  RunMinelayingAndTransportReturns(HQ);
  EXPECT_EQ(force.landingOrdered, 0);
  EXPECT_EQ(force.loadAirGroup, 5);
  EXPECT_EQ(gAirGroups[5].loadTaskForce, tf);
  EXPECT_EQ(force.destination, DISTANT);
  EXPECT_EQ(force.stepsMoved, 0);
  EXPECT_TRUE(notices.Has("Tainan AG PICKED UP BY TF " + std::to_string(tf % 7000) + " will move to Base 303"));
}

// The ground unit counterpart of the air group pickup. The unit stands in the force's hex and fits
// in the 5000 of capacity, so one pass is enough to take it aboard, clear the pickup order and
// keep the force bound for DISTANT.
TEST_F(MinelayingTest, ATransportSentForAUnitTakesItAboardAndSailsForTheObjective) {
  Location& unit = PlaceGroundUnit(UNIT, 40, 50, SIDE_JAPANESE);
  unit.strength() = 100;
  Location& force = Force(100, 40, 50, TF_MISSION_TRANSPORT);
  const int16_t tf = Id(force);
  force.landingOrdered = UNIT;
  force.orderedDestination = DISTANT;
  force.destination = DISTANT;
  force.cargoCapacity = 5000;
  NoticeRecorder notices;
  RunMinelayingAndTransportReturns(HQ);
  EXPECT_EQ(force.landingOrdered, 0);
  EXPECT_TRUE(IsUnitAboard(UNIT, tf));
  EXPECT_EQ(force.retirement, 1);
  EXPECT_EQ(force.destination, DISTANT);
  EXPECT_TRUE(notices.Has("PICKED UP ~ will move by SEA to Base 303"));
}

// There are two separate ways to dissolve. At home, the force must have been assigned by that same
// home base. At its end base, it must have moved, so 3 steps dissolve it and 0 steps do not, which
// keeps a force from breaking up in the port where it was just formed.
TEST_F(MinelayingTest, TaskForcesDissolveAtHomeOrAtTheirEndBaseOnlyWhenDone) {
  struct Case {
    const char* what;
    int16_t x, y;
    int16_t missionHq;
    int16_t disbandBase;
    int16_t stepsMoved;
    bool dissolved;
  };
  const Case cases[] = {
      {"at home, sent by its home base", 40, 40, HOME, 0, 0, true},
      {"at home, sent by another", 40, 40, OBJECTIVE, 0, 0, false},
      {"at its end base after sailing", 40, 50, 0, OBJECTIVE, 3, true},
      {"at its end base before sailing", 40, 50, 0, OBJECTIVE, 0, false},
  };
  int16_t ship = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location& force = Force(ship, c.x, c.y, TF_MISSION_SURFACE_COMBAT, DESTROYER);
    force.aiAssignment = c.missionHq;
    force.disbandBase = c.disbandBase;
    force.stepsMoved = c.stepsMoved;
    RunMinelayingAndTransportReturns(HQ);
    // A ship's task force id drops to 0 when its force is dissolved, so the ship tells the outcome
    // without relying on the force's own row.
    EXPECT_EQ(gShips[ship].taskForceId == 0, c.dissolved);
    if (!c.dissolved) gLocations[Id(force)].type = 0;
    ++ship;
  }
}

// Three forces at the end of a leg are handled in one pass. The fast transport at OBJECTIVE is ten
// hexes from home and turns back. The one at DISTANT is eighty hexes away, past the limit of 74,
// so that port becomes its home base.
TEST_F(MinelayingTest, TransportsFinishingARunGoHomeOrMakeAFarDestinationTheirHome) {
  Location& fast = Force(100, 40, 50, TF_MISSION_FAST_TRANSPORT);
  fast.destination = OBJECTIVE;
  Location& far = Force(101, 40, 120, TF_MISSION_TRANSPORT);
  far.destination = DISTANT;
  far.carrier = LOAD_ORDER_SUPPLIES;  // still loading: no unloading of its cargo
  // This force stands at its refuelling stop with another destination on order. Reaching the stop
  // clears it and restores the ordered destination, so the route now leads to ENEMY at x 50, with
  // the step count and return mark reset.
  Location& refuelling = Force(102, 40, 50, TF_MISSION_SURFACE_COMBAT);
  refuelling.refuelAt = OBJECTIVE;
  refuelling.orderedDestination = ENEMY;
  refuelling.stepsMoved = 9;
  refuelling.returnMark = 1;
  NoticeRecorder notices;
  RunMinelayingAndTransportReturns(HQ);

  EXPECT_EQ(fast.destination, HOME);
  EXPECT_EQ(fast.startY, 40);
  EXPECT_TRUE(notices.Has("transport TF " + std::to_string(Id(fast) % 7000) + " returning TO Base 300"));
  EXPECT_EQ(far.homeBase, DISTANT) << "more than 74 hexes from home";
  EXPECT_EQ(far.destination, DISTANT);
  EXPECT_EQ(refuelling.refuelAt, 0);
  EXPECT_EQ(refuelling.destination, ENEMY);
  EXPECT_EQ(refuelling.startX, 50);
  EXPECT_EQ(refuelling.stepsMoved, 0);
  EXPECT_EQ(refuelling.returnMark, 0);
}

// The first two forces carry the same 100 of cargo and differ in position. The one at (40, 45)
// keeps sailing with no load order, while the one already at OBJECTIVE gets the unload order. The
// warship has reached its ordered destination, so it is sent home and its flags are cleared.
TEST_F(MinelayingTest, CargoSailsOnOrIsHandedOverAndACombatForceDoneAtItsObjectiveTurnsHome) {
  Location& sailing = Force(100, 40, 45, TF_MISSION_TRANSPORT);
  sailing.destination = OBJECTIVE;
  sailing.cargoLoad = 100;
  Location& arrived = Force(101, 40, 50, TF_MISSION_FAST_TRANSPORT);
  arrived.destination = OBJECTIVE;
  arrived.cargoLoad = 100;
  Location& done = Force(102, 40, 50, TF_MISSION_SURFACE_COMBAT, DESTROYER);
  done.destination = OBJECTIVE;
  done.orderedDestination = OBJECTIVE;
  done.needsFuel = 1;
  done.retirement = 1;
  done.hasOrderedDestination = 1;
  NoticeRecorder notices;

  RunMinelayingAndTransportReturns(HQ);

  EXPECT_EQ(sailing.startY, 50);
  EXPECT_EQ(sailing.carrier, 0);
  EXPECT_TRUE(notices.Has("transport TF " + std::to_string(Id(sailing) % 7000) + " moving TO Base 301"));
  EXPECT_EQ(arrived.carrier, LOAD_ORDER_UNLOAD) << "at its friendly destination it hands the cargo over";
  EXPECT_EQ(done.destination, HOME);
  EXPECT_EQ(done.startY, 40);
  EXPECT_EQ(done.retirement, 0);
  EXPECT_EQ(done.hasOrderedDestination, 0);
}

// The same force is passed over while module 4 is active and handled once module 3, matching its
// control tag, takes over. The first call must leave it untouched for the second result to mean
// anything.
TEST_F(MinelayingTest, OnlyTheActiveModulesTaskForcesAreHandled) {
  Location& fast = Force(100, 40, 50, TF_MISSION_FAST_TRANSPORT);
  fast.destination = OBJECTIVE;
  fast.controlTag = 3;
  gActiveAiModule = 4;
  RunMinelayingAndTransportReturns(HQ);
  EXPECT_EQ(fast.destination, OBJECTIVE);
  gActiveAiModule = 3;
  RunMinelayingAndTransportReturns(HQ);
  EXPECT_EQ(fast.destination, HOME);
}

TEST_F(MinelayingTest, ATaskForceGetsAtMostOneMinesweeperAndShipsOnlyRefuelledStayInPort) {
  Location& port = gLocations[HOME];
  port.fuel = 1000;
  // The chain is walked from its head, where the last ship put in port stands.
  AddShip(30, MINESWEEPER, HOME).fuel = 100;  // short of fuel, but never reached
  // New ships go to the head of the port's chain, so the walk meets 34, 32, 31, 33 and then 30,
  // the reverse of the order here. Reordering these lines changes which sweeper is taken.
  AddShip(33, DESTROYER_MINESWEEPER, HOME);   // full
  AddShip(31, SHORT_SWEEPER, HOME);           // endurance 1000: far enough for 10 hexes
  AddShip(32, DESTROYER, HOME);               // not a minesweeper
  AddShip(34, MINESWEEPER, HOME);             // full: taken first
  const int16_t tf = FormTaskForce(HOME, {});
  Location& force = gLocations[tf];
  force.destination = OBJECTIVE;
  force.hq = HQ;
  // The count is set by hand on a force formed without ships, so it shows the effect of one ship
  // joining: 3 becomes 4.
  force.shipCount = 3;
  SendMinesweepers(tf);
  EXPECT_EQ(gShips[34].taskForceId, tf);
  EXPECT_EQ(force.shipCount, 4);
  EXPECT_EQ(gShips[33].baseId, HOME);
  EXPECT_EQ(gShips[30].baseId, HOME);
  // HOME to OBJECTIVE is 10 hexes. A quarter more is 12 in whole hexes, and the round trip doubles
  // that to 24. Doubling before rounding would give 25.
  EXPECT_EQ(gFormationMinEndurance, 2 * 12) << "twice the distance and a quarter, in plain hexes";

  // The emptied sweeper goes back into the chain ahead of 31, so the second walk reaches it first.
  // It takes 300 fuel from the port, leaving 700 of 1000, but refuelling uses up its turn and the
  // walk goes on to 31.
  gShips[34].fuel = 0;
  RemoveShipFromTaskForce(34, HOME);
  SendMinesweepers(tf);
  EXPECT_EQ(gShips[34].baseId, HOME) << "refuelled from the base, it stays";
  EXPECT_EQ(gShips[34].fuel, 300);
  EXPECT_EQ(gShips[34].tenderLoad, 250);
  EXPECT_EQ(gShips[31].taskForceId, tf) << "the next full sweeper in the chain, short-legged as it is";
  EXPECT_EQ(gShips[33].baseId, HOME);
  EXPECT_EQ(port.fuel, 700);
  EXPECT_EQ(gShips[30].fuel, 100) << "the walk stopped at the ship it took";
}

// In each of the four refused cases one condition fails: the objective, the load order, a pickup
// already assigned, or the room. The final case meets them all, so a refusal can be traced to a
// single rule.
TEST_F(MinelayingTest, AUnitBoardsAWaitingTransportThatLoadsForTheSameObjective) {
  PlaceGroundUnit(UNIT, 40, 40, SIDE_JAPANESE).hq = HQ;
  gLocations[HOME].hq = HQ;
  gLocations[OBJECTIVE].rearDepth = 3;
  struct Case {
    const char* what;
    int16_t objective;
    int16_t order;
    int16_t pickup;
    int32_t room;
    bool loads;
  };
  const Case cases[] = {
      {"loading supplies for another objective", ENEMY, LOAD_ORDER_SUPPLIES, 0, 5000, false},
      {"with no load order", OBJECTIVE, 0, 0, 5000, false},
      {"sent to pick up another unit", OBJECTIVE, LOAD_ORDER_SUPPLIES, 960, 5000, false},
      {"without room for the lift", OBJECTIVE, LOAD_ORDER_SUPPLIES, 0, 999, false},
      {"loading supplies for the objective", OBJECTIVE, LOAD_ORDER_SUPPLIES, 0, 5000, true},
  };
  // The floor stands for the lift the unit needs. A transport with room for 999 is refused against
  // it, and one with 5000 is accepted.
  gFormationMinCapacity = 1000;
  int16_t ship = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location& force = Force(ship++, 40, 40, TF_MISSION_TRANSPORT);
    force.orderedDestination = c.objective;
    force.carrier = c.order;
    force.landingOrdered = c.pickup;
    force.cargoCapacity = c.room;
    EXPECT_EQ(LoadUnitOnWaitingTransport(OBJECTIVE, HOME, UNIT), c.loads);
    if (c.loads) {
      EXPECT_EQ(gLocations[UNIT].carrier, Id(force));
      EXPECT_EQ(gLocations[HQ].operationTaskForce, Id(force)) << "the objective near the front gets cover";
    } else {
      EXPECT_EQ(force.carrier, c.order);
    }
    // Clearing the type takes the force out of the search. Otherwise a later case could find a
    // transport left waiting at HOME by an earlier one.
    gLocations[Id(force)].type = 0;
  }
  // Ids outside the valid range are turned down without boarding anything: no objective, a unit id
  // of 7000, and an air group index equal to the table size.
  EXPECT_FALSE(LoadUnitOnWaitingTransport(0, HOME, UNIT));
  EXPECT_FALSE(LoadUnitOnWaitingTransport(OBJECTIVE, HOME, 7000));
  EXPECT_FALSE(LoadAirGroupOnWaitingTransport(OBJECTIVE, HOME, MAX_AIR_GROUPS));
}

// While a transport loads, its carrier field holds either a load order code or the id of the
// ground unit coming aboard. The cases take both ends of the unit id range, since a group may
// share the ship with any of them but not with an unload order.
TEST_F(MinelayingTest, AnAirGroupBoardsATransportLoadingSuppliesOrAGroundUnitForTheObjective) {
  PlaceAircraftType(1);
  AirGroupFields groupFields;
  groupFields.side = SIDE_JAPANESE;
  groupFields.location = HOME;
  PlaceAirGroup(5, groupFields);
  gAirGroups[5].hq = HQ;
  gLocations[HOME].hq = HQ;
  gLocations[OBJECTIVE].rearDepth = 3;
  struct Case {
    const char* what;
    int16_t order;
    int32_t shipRoom;
    bool loads;
  };
  const Case cases[] = {
      {"loading supplies", LOAD_ORDER_SUPPLIES, 5000, true},
      {"taking the first ground unit aboard", FIRST_UNIT_ID, 5000, true},
      {"taking the last ground unit aboard", FIRST_TF_ID - 1, 5000, true},
      {"with an unload order", LOAD_ORDER_UNLOAD, 5000, false},
      {"without room in its cargo ships", LOAD_ORDER_SUPPLIES, 999, false},
  };
  gFormationMinCapacity = 1000;
  int16_t ship = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An accepted case changes the headquarters' covered force and the group's place and link, so
    // these are put back before the next case.
    gLocations[HQ].operationTaskForce = 0;
    gAirGroups[5].loadTaskForce = 0;
    gAirGroups[5].locationId = HOME;
    Location& force = Force(ship++, 40, 40, TF_MISSION_TRANSPORT);
    force.orderedDestination = OBJECTIVE;
    force.carrier = c.order;
    force.cargoCapacity = 5000;
    // Total capacity stays at 5000 while this field varies, which shows that the group's room is
    // judged by the cargo ships alone: 999 falls below the floor of 1000.
    force.portCargoCapacity = c.shipRoom;
    EXPECT_EQ(LoadAirGroupOnWaitingTransport(OBJECTIVE, HOME, 5), c.loads);
    // A group without planes to crate is aboard at once.
    EXPECT_EQ(gAirGroups[5].locationId, c.loads ? Id(force) : HOME);
    EXPECT_EQ(gLocations[HQ].operationTaskForce, c.loads ? Id(force) : 0);
    gLocations[Id(force)].type = 0;
  }
}

// Counts dice draws to see which bases are considered. Of the four candidates, 304 is the
// headquarters' own target, 305 is undamaged and 306 is Japanese, so ENEMY alone takes a draw and
// one of the two scripted values is left.
TEST_F(MinelayingTest, MinelayingDrawsOnlyForDamagedEnemyBasesOtherThanTheTarget) {
  gLocations[HQ].hqPlanBase = HOME;
  gLocations[HQ].target = 304;
  PlaceBase(304, 44, 40, SIDE_ALLIED).rDamage = 5;  // the HQ's own target
  PlaceBase(305, 46, 40, SIDE_ALLIED);              // undamaged
  PlaceBase(306, 48, 40, SIDE_JAPANESE).pDamage = 5;
  gLocations[ENEMY].sDamage = 5;
  gLocations[ENEMY].supply = 100;
  gLocations[ENEMY].suppliesRequired = 500;
  ScriptDiceDraws({0, 0});
  OrderMinelaying(HQ);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 1) << "one draw, for the damaged enemy base";

  // One scripted value is still queued from the first half. Without this the second count would
  // not start from a known script.
  ClearScriptedDiceDraws();
  gCampaignState.hour = 12;
  ScriptDiceDraws({0});
  OrderMinelaying(HQ);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 1) << "no minelaying in the afternoon";
}

}  // namespace
