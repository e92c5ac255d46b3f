/*
 * Checks the computer side's daily housekeeping on a small hand-built world: rerouting shipping,
 * docking damaged ships, withdrawing units, dissolving a headquarters and turning a force aside
 * for fuel. Each test places bases, ships, task forces or ground units under fixed ids, calls one
 * service and reads the result, mostly from the global tables. Many rows sit just either side of a
 * limit, so a changed number can make a case pass for another reason. Position 0 stands for off
 * the map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "ai/planning/ai_day_services.h"
#include "ai/planning/transport_routing.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

using AiDayServicesTest = TurnTest;

// The candidates share hex 40,40, so only their ids and states decide: 490 has no port, 480 has an
// air balance of -1 and 476 is on the list, which leaves 470 ahead of 460. Base 502 in side 1's
// hands is what lets the rerouting run.
TEST_F(AiDayServicesTest, ShippingBoundForAListedBaseTurnsToTheHighestFriendlyPortInReach) {
  PlaceBase(502, 90, 90, 1);
  PlaceBase(443, 40, 40, 0);
  PlaceBase(460, 40, 40, 0);
  PlaceBase(470, 40, 40, 0);
  PlaceBase(476, 40, 40, 0);                    // listed itself
  PlaceBase(480, 40, 40, 0).airBalance = -1;    // under enemy air
  PlaceBase(490, 40, 40, 0, 0);                 // no port
  DefineShipClass(1, SHIP_AK, 10, 12);
  AddShip(1, 1, 443);
  const int16_t tf = FormTaskForce(443, {1});
  Location& force = gLocations[tf];
  force.mission = TF_MISSION_TRANSPORT;
  force.destination = 443;
  force.orderedDestination = 476;

  RerouteTaskForcesFromListedBases();
  EXPECT_EQ(force.destination, 470);
  EXPECT_EQ(force.orderedDestination, 470);

  // No port qualifies: the fixed fallback port.
  force.destination = 443;
  // With 460 and 470 on the other side no placed base qualifies, and 484 is chosen although the
  // test never placed a base there.
  gLocations[460].side = 1;
  gLocations[470].side = 1;
  RerouteTaskForcesFromListedBases();
  EXPECT_EQ(force.destination, 484);
}

// The side of 502 is the switch: held by side 0, it leaves the force bound for 443, a listed base
// that the test above turns it away from.
TEST_F(AiDayServicesTest, NothingIsReroutedWhileBase502IsHeld) {
  PlaceBase(502, 90, 90, 0);
  PlaceBase(443, 40, 40, 0);
  DefineShipClass(1, SHIP_AK, 10, 12);
  AddShip(1, 1, 443);
  const int16_t tf = FormTaskForce(443, {1});
  gLocations[tf].mission = TF_MISSION_TRANSPORT;
  gLocations[tf].destination = 443;
  RerouteTaskForcesFromListedBases();
  EXPECT_EQ(gLocations[tf].destination, 443);
}

TEST_F(AiDayServicesTest, ATransportWaitingForSuppliesSailsWhenTheBaseCannotFillItsHold) {
  PlaceBase(300, 30, 30, 0).supply = 20000;
  DefineShipClass(1, SHIP_AK, 10, 12);
  AddShip(1, 1, 300);
  const int16_t tf = FormTaskForce(300, {1});
  Location& force = gLocations[tf];
  force.mission = TF_MISSION_TRANSPORT;
  force.carrier = LOAD_ORDER_SUPPLIES;
  force.destination = 300;
  // Free lift is capacity less load. 3000 - 1000 leaves 2000 free: a stock of 20000 keeps the
  // transport waiting, 19000 sends it off. With 4000 free, 35000 is still enough to wait for. In
  // the last case the hold is empty, and the transport waits even at a stock of 1000.
  struct Case {
    int32_t capacity, load, supply;
    bool sails;
  };
  // 40000 - 1 would wrap negative in 16 bits and keep the transport waiting for ever.
  for (const Case& c : {Case{40000, 1, 20000, true}, Case{3000, 1000, 20000, false},
                        Case{3000, 1000, 19000, true}, Case{5000, 1000, 35000, false}, Case{5000, 0, 1000, false}}) {
    // A case that sails clears the order, so it is set again before each run; otherwise the next
    // case would start at 0 and read as sailed.
    force.carrier = LOAD_ORDER_SUPPLIES;
    force.cargoCapacity = c.capacity;
    force.cargoLoad = c.load;
    gLocations[300].supply = c.supply;
    RerouteWaitingCargoTaskForces(0);
    EXPECT_EQ(force.carrier == 0, c.sails) << c.capacity << " " << c.load << " " << c.supply;
  }

  // Away from any base there is no stock to wait for: any free lift sails on.
  force.linkedLocation = 0;
  force.x = 60;
  force.y = 60;
  // Zeroed so that the 30 checked at the end, the column of base 300, can only come from the move
  // being issued again.
  force.destX = 0;
  // A load of 3000 fills the hold and keeps the order; 2999 leaves one free and clears it. The
  // sailing case runs last, so the check after the loop sees its move.
  for (const int32_t load : {3000, 2999}) {
    force.carrier = LOAD_ORDER_SUPPLIES;
    force.cargoCapacity = 3000;
    force.cargoLoad = load;
    RerouteWaitingCargoTaskForces(0);
    EXPECT_EQ(force.carrier == 0, load < 3000) << load;
  }
  EXPECT_EQ(force.destX, 30) << "the move to its destination is issued again";
}

TEST_F(AiDayServicesTest, OneCargoShipOrTankerOfTheSouthernPortSailsDrawingADieForEachExamined) {
  PlaceBase(473, 30, 30, 1);
  PlaceBase(852, 60, 60, 1);
  DefineShipClass(1, SHIP_AK, 10, 12);
  DefineShipClass(2, SHIP_TK, 10, 12);
  DefineShipClass(3, SHIP_DD, 10, 12);
  AddShip(3001, 3, 473);
  AddShip(3002, 1, 473);
  AddShip(3003, 2, 473);
  AddShip(3004, 1, 473);
  // Ship 3002 draws 50 and stays, tanker 3003 draws 10 and sails, and 3004 is never examined,
  // which leaves one draw. The count alone proves little: had the destroyer taken the 50, 3002
  // would have sailed on the first 10 with one draw left too. That is why the id of the sailing
  // ship is checked below.
  ScriptDiceDraws({50, 10, 10});
  SendAlliedCargoShipToMainBase();
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 1) << "the destroyer draws nothing; the tanker is the second examined";
  ClearScriptedDiceDraws();
  int sailed = 0;
  for (int16_t ship : {3001, 3002, 3003, 3004}) {
    if (gShips[ship].baseId == 852) {
      ++sailed;
      EXPECT_EQ(ship, 3003);
      EXPECT_EQ(gShips[ship].arrivalTurn, 60);
    }
  }
  EXPECT_EQ(sailed, 1);
}

TEST_F(AiDayServicesTest, DamagedShipsOfALoadingTaskForceInAFriendlyPortAreDockedWithTheirTroops) {
  PlaceBase(300, 30, 30, 0, 3);
  DefineShipClass(1, SHIP_AK, 10, 12);
  Ship& hit = AddShip(1, 1, 300);
  Ship& light = AddShip(2, 1, 300);
  Ship& planes = AddShip(3, 1, 300);
  const int16_t tf = FormTaskForce(300, {1, 2, 3});
  gLocations[tf].carrier = 900;
  // The limit lies between the first two: 20 docks a ship, 19 leaves it in the force. The third is
  // well past it, so its case turns only on what it carries.
  hit.damage = 20;
  light.damage = 19;
  planes.damage = 50;
  // Unit and ship point at each other, through carryingShip and cargoUnit. Both links must be
  // cleared on landing, or one side would still claim the other.
  Location& unit = PlaceGroundUnit(900, 0, 0, 0);
  unit.carryingShip = 1;
  hit.cargoUnit = 900;
  planes.cargoUnit = 9010;  // an air group aboard

  // The unit put ashore must be found in its new hex for the rest of the day.
  LocationPlacesPass pass;
  const std::span<const int16_t> before = LandLocationsMaybeAt(30, 30);
  EXPECT_TRUE(std::ranges::find(before, int16_t{900}) == before.end());
  DockShipsOfTaskForcesInPort(0);
  // Looked up again instead of reusing the earlier span, because the landing changes which units
  // stand at 30,30.
  const std::span<const int16_t> ashore = LandLocationsMaybeAt(30, 30);
  EXPECT_TRUE(std::ranges::find(ashore, int16_t{900}) != ashore.end());
  EXPECT_EQ(hit.baseId, 300);
  EXPECT_EQ(hit.cargoUnit, 0);
  EXPECT_EQ(unit.carryingShip, 0);
  EXPECT_EQ(unit.x, 30);
  EXPECT_EQ(unit.y, 30);
  EXPECT_EQ(light.taskForceId, tf);
  EXPECT_EQ(planes.baseId, 300);
  EXPECT_EQ(planes.cargoUnit, 9010) << "an air group is no unit to put ashore";
}

// Damage 40 is twice what docks a ship in the test above, so something else must hold these back.
// Ship 1 lies in a port of 3 but its force is unloading; ship 2's force has the loading order 900
// but its port is only 2. A baseId of 0 shows that the ship was not docked.
TEST_F(AiDayServicesTest, ShipsStayAboardWhenTheTaskForceUnloadsAllOrThePortIsSmall) {
  PlaceBase(300, 30, 30, 0, 3);
  PlaceBase(301, 40, 40, 0, 2);
  DefineShipClass(1, SHIP_AK, 10, 12);
  AddShip(1, 1, 300).damage = 40;
  AddShip(2, 1, 301).damage = 40;
  gLocations[FormTaskForce(300, {1})].carrier = LOAD_ORDER_UNLOAD;
  gLocations[FormTaskForce(301, {2})].carrier = 900;
  DockShipsOfTaskForcesInPort(0);
  EXPECT_EQ(gShips[1].baseId, 0);
  EXPECT_EQ(gShips[2].baseId, 0);
}

TEST_F(AiDayServicesTest, EasternHeadquartersUnitsOnFarEasternBasesLeaveTheMap) {
  PlaceBase(880, 100, 20, 1);
  PlaceBase(881, 99, 30, 1);
  struct Case {
    int16_t unit, hq, x, y, ship;
    bool leaves;
  };
  // Each row that stays breaks just one condition: column 99 instead of 100, headquarters 104
  // instead of 105 or 106, or a ship carrying the unit.
  const Case cases[] = {{900, 105, 100, 20, 0, true},
                        {901, 106, 100, 20, 0, true},
                        {902, 105, 99, 30, 0, false},
                        {903, 104, 100, 20, 0, false},
                        {904, 105, 100, 20, 5, false}};
  for (const Case& c : cases) {
    Location& unit = PlaceGroundUnit(c.unit, c.x, c.y, 1);
    unit.hq = c.hq;
    unit.carryingShip = c.ship;
  }
  WithdrawEasternHqUnits();
  for (const Case& c : cases) {
    EXPECT_EQ(gLocations[c.unit].x == 0, c.leaves) << c.unit;
    EXPECT_EQ(gLocations[c.unit].arrivalTurn == 60, c.leaves) << c.unit;
  }
}

TEST_F(AiDayServicesTest, ACarriedUnitIsAtTheHexOfItsTaskForce) {
  PlaceBase(300, 30, 30, 0);
  PlaceBase(301, 31, 30, 0);
  DefineShipClass(1, SHIP_AK, 10, 12);
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  // Only ship 1 joins the force, so unit 900 can be followed through ship and force to the hex of
  // base 300. Ship 2 has no force to give a hex, so unit 901 does not match even the base its ship
  // lies in.
  const int16_t tf = FormTaskForce(300, {1});
  Location& unit = PlaceGroundUnit(900, 0, 0, 0);
  unit.carryingShip = 1;
  PlaceGroundUnit(901, 0, 0, 0).carryingShip = 2;  // aboard a ship in port
  EXPECT_TRUE(IsCarriedUnitAtSameHex(900, 300));
  EXPECT_FALSE(IsCarriedUnitAtSameHex(900, 301));
  EXPECT_FALSE(IsCarriedUnitAtSameHex(901, 300));
  EXPECT_FALSE(IsCarriedUnitAtSameHex(902, 300)) << "not carried";
  EXPECT_FALSE(IsCarriedUnitAtSameHex(9001, 300));
  EXPECT_FALSE(IsCarriedUnitAtSameHex(900, 9000));
  gLocations[tf].x = 0;
  EXPECT_FALSE(IsCarriedUnitAtSameHex(900, 300)) << "a task force off the map is nowhere";
}

}  // namespace

namespace {

TEST_F(AiDayServicesTest, HeadquartersHundredSevenDissolvesOnceItsBaseFallsOrMayComesAndHandsOnItsForces) {
  PlaceBase(532, 60, 60, SIDE_ALLIED);
  PlaceHeadquarters(107, 60, 60, SIDE_ALLIED, 1, 3);
  struct Unit {
    int16_t id;
    uint8_t nationality;
    int16_t hq;
  };
  // The last column is where each unit must end: nationalities 7 and 8 go to 110, 5 goes to 104,
  // and 4 keeps 107 although that headquarters leaves the map.
  const Unit units[] = {{1000, 7, 110}, {1001, 8, 110}, {1002, 5, 104}, {1003, 4, 107}};
  for (const Unit& u : units) {
    Location& row = PlaceGroundUnit(u.id, 60, 60, SIDE_ALLIED);
    row.nationality = u.nationality;
    row.hq = 107;
  }
  SetCampaignDate(4, 42);  // before May 1942, with its base held: nothing changes
  DissolveHq107();
  EXPECT_EQ(gLocations[107].x, 60);
  EXPECT_EQ(gLocations[1000].hq, 107);

  // The date is still April 1942, so the loss of base 532 must be enough by itself.
  gLocations[532].side = SIDE_JAPANESE;  // the base falls
  DissolveHq107();
  for (const Unit& u : units) EXPECT_EQ(gLocations[u.id].hq, u.hq) << u.id;
  EXPECT_EQ(gLocations[107].x, 0);
  EXPECT_EQ(gLocations[107].arrivalTurn, NO_ARRIVAL);
}

TEST_F(AiDayServicesTest, ATaskForceTurnsToItsHeadquartersSuppliedBaseOnlyWhenThatShortensTheWay) {
  PlaceHeadquarters(3, 10, 10, SIDE_JAPANESE, 1, 3);
  PlaceBase(300, 40, 40, SIDE_JAPANESE).fuel = 25000;  // supplied, near the goal
  PlaceBase(301, 50, 40, SIDE_JAPANESE);               // the goal
  gLocations[3].hqPlanBase = 300;
  DefineShipClass(1, SHIP_DD, 20, 30);
  AddShip(1, 1, 301);
  const int16_t tf = FormTaskForce(301, {1});
  // Force, base and goal share row 40, so the columns give the way: from 10 it is 30 to the
  // supplied base and 40 to the goal.
  gLocations[tf].x = 10;
  gLocations[tf].y = 40;
  gLocations[tf].destination = gLocations[tf].orderedDestination = 301;
  RetargetTaskForceToSuppliedBase(3, tf);
  EXPECT_EQ(gLocations[tf].destination, 300);
  EXPECT_EQ(gLocations[tf].refuelAt, 300);
  EXPECT_EQ(gLocations[tf].orderedDestination, 301) << "the goal is kept for afterwards";

  gLocations[tf].destination = 301;
  // From column 48 the goal is 2 columns ahead and base 300 is 8 back.
  gLocations[tf].x = 48;  // already beside the goal: the detour does not pay
  RetargetTaskForceToSuppliedBase(3, tf);
  EXPECT_EQ(gLocations[tf].destination, 301);

  // Back where the detour was taken before, so that only the fuel differs: 25000 was enough, 19999
  // is not.
  gLocations[tf].x = 10;
  gLocations[300].fuel = 19999;  // too little fuel there
  RetargetTaskForceToSuppliedBase(3, tf);
  EXPECT_EQ(gLocations[tf].destination, 301);
}

}  // namespace
