/*
 * Checks how a computer headquarters supplies its ports and moves troops by sea: fuel and supply
 * convoys, supply runs, emergency supply, evacuations, troop moves and invasion shipping. The
 * fixture links a Japanese headquarters to a depot, a supply base, a staging base and three
 * well-stocked ports. A test then spoils a few values, runs an order and reads the outcome from
 * the global ship and location tables and, in places, from recorded notices. Task forces are rows
 * of the same location table as bases and ground units. Formation settings and scripted draws are
 * global too, so they must not leak from one case into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ai/operations/convoys.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t PLAN = 12;      // its theatre plan: ports 471, 477 and 445
constexpr int16_t DEPOT = 342;    // the Japanese convoy depot, also the side's home base
constexpr int16_t SUPPLY = 343;   // the HQ's supply base
constexpr int16_t STAGING = 344;  // the HQ's staging base
constexpr int16_t PORT_A = 471;
constexpr int16_t PORT_B = 477;
constexpr int16_t PORT_C = 445;

// The bases share column 10, at rows 10, 14, 50, 60, 70 and 80, so distances can be read from y:
// PORT_A lies 10 hexes from the staging base and PORT_B 20.
class ConvoysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    ClearFormation();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    Location& hq = PlaceHeadquarters(HQ, 12, 10, SIDE_JAPANESE, HQ_KIND_COMMAND, 5);
    // The links run both ways. The headquarters names its plan, supply base and staging base, and
    // the plan names the headquarters, because RunAreaConvoys is given the plan while the other
    // orders are given the headquarters.
    hq.hqPlan = PLAN;
    hq.hqPlanBase = SUPPLY;
    hq.hqBase = STAGING;
    gHqPlans[PLAN].location = HQ;
    PlaceBase(DEPOT, 10, 10, SIDE_JAPANESE);
    PlaceBase(SUPPLY, 10, 14, SIDE_JAPANESE);
    PlaceBase(STAGING, 10, 50, SIDE_JAPANESE);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = DEPOT;
    int16_t y = 60;
    for (int16_t port : {PORT_A, PORT_B, PORT_C}) {
      Location& row = PlaceBase(port, 10, y, SIDE_JAPANESE);
      // Stocked so that no port needs a convoy: fuel is above the 50,000 line, and the supply need
      // of 4 × 1000 + 5000 − 90000 is negative. A test lowers just what it wants served.
      row.fuel = 60000;
      row.supply = 90000;
      row.suppliesRequired = 1000;
      y = static_cast<int16_t>(y + 10);
    }
    DefineShipClass(ClassOf(SHIP_AK), SHIP_AK, 10, 14, 6000, 1000, 2000);
    DefineShipClass(ClassOf(SHIP_TK), SHIP_TK, 10, 14, 6000, 1000, 2000);
    DefineShipClass(ClassOf(SHIP_AP), SHIP_AP, 10, 14, 6000, 1000, 2000);
    for (int16_t ship = 1; ship <= 8; ++ship) AddShip(ship, ClassOf(SHIP_AK), DEPOT);
    for (int16_t ship = 20; ship <= 21; ++ship) AddShip(ship, ClassOf(SHIP_TK), DEPOT);
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    ClearFormation();
  }
  // A formation request stays in these globals after the call that made it. A minimum capacity of
  // 5000 left by one test could still limit the ships another test forms with.
  static void ClearFormation() {
    gFormationMinEndurance = 0;
    gFormationMinCapacity = 0;
    gAllowReservedShips = 0;
    gSelectedTaskForce = 0;
  }
  static int16_t ClassOf(int16_t type) { return static_cast<int16_t>(100 + type); }

  // The task force bound for the base (its final destination), 0 when none.
  static int16_t ConvoyFor(int16_t base) {
    // Rows are scanned in id order and the first match wins, so of two task forces bound for the
    // same base the lower id is returned.
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      if (gLocations[tf].type == LOC_TYPE_TASK_FORCE && gLocations[tf].orderedDestination == base) return tf;
    }
    return 0;
  }
  static std::string Named(const char* text, int16_t tf, const char* base) {
    // Notices show the id modulo 7000, so row 7012 would read TF 12.
    return std::string(text) + " TF " + std::to_string(tf % 7000) + " will move to " + base;
  }
};

TEST_F(ConvoysTest, ThePassFuelsAPortShortOfFiftyThousandAndSuppliesOnlyFuelledPorts) {
  // One below the line asks for fuel, while exactly 50,000 at PORT_B does not. PORT_B is then 4 ×
  // 1000 + 5000 − 0 = 9000 short of supplies.
  gLocations[PORT_A].fuel = 49999;
  gLocations[PORT_A].supply = 0;  // short of supplies too, but fuel comes first
  gLocations[PORT_B].fuel = 50000;
  gLocations[PORT_B].supply = 0;
  NoticeRecorder notices;

  RunAreaConvoys(PLAN);

  const int16_t fuel = ConvoyFor(PORT_A);
  ASSERT_GT(fuel, 0) << "a Major Fuel convoy sails for the port below 50,000";
  EXPECT_EQ(gLocations[fuel].missionKind, TF_KIND_TANKER);
  EXPECT_EQ(gLocations[fuel].homeBase, DEPOT);
  EXPECT_TRUE(notices.Has(Named("Major Fuel", fuel, gLocations[PORT_A].name)));
  // The delay keeps further supply steps off this base for a while: in the area step test below, a
  // delay of 1 is enough to hold a convoy back.
  EXPECT_EQ(gLocations[PORT_A].supplyOrderDelay, 4);

  const int16_t supply = ConvoyFor(PORT_B);
  ASSERT_GT(supply, 0) << "the fuelled port is examined for supplies";
  EXPECT_EQ(gLocations[supply].missionKind, TF_KIND_CARGO);
  // On a task force row, carrier holds the load order. On a ground unit it is 0 while the unit is
  // not aboard.
  EXPECT_EQ(gLocations[supply].carrier, LOAD_ORDER_SUPPLIES);
  // The depot's cargo ships have ids 1 to 8, so checking both ends accepts a formation that picks
  // from either end.
  EXPECT_EQ(gShips[1].taskForceId == supply || gShips[8].taskForceId == supply, true)
      << "the Japanese convoy sails from the depot";
  EXPECT_TRUE(notices.Has(Named("Major Supply", supply, gLocations[PORT_B].name)));

  EXPECT_EQ(ConvoyFor(PORT_C), 0) << "a port with fuel and supplies gets nothing";
}

TEST_F(ConvoysTest, AMajorSupplyConvoyNeedsAShortfallOfAThousandAndCarriesAtLeastFiveThousand) {
  // With 8000 in store the need is 9000 − 8000 = 1000, just enough for a convoy; with 8001 it is
  // 999 and the order returns false.
  struct Case {
    int32_t supply;
    bool convoy;
  };
  // need = 4 × 1000 + 5000 − supply
  for (const Case& c : {Case{8000, true}, Case{8001, false}}) {
    SetUp();
    gLocations[STAGING].suppliesRequired = 1000;
    gLocations[STAGING].supply = c.supply;
    gLocations[STAGING].fuel = 100000;

    EXPECT_EQ(OrderMajorSupplyConvoy(HQ, STAGING), c.convoy) << c.supply;
    const int16_t tf = ConvoyFor(STAGING);
    // A task force sails for the base in both cases. The fields checked below tell which kind it
    // is.
    ASSERT_GT(tf, 0) << c.supply;
    if (c.convoy) {
      EXPECT_EQ(gFormationMinCapacity, 5000) << "a shortfall of 1000 still asks for 5000";
      EXPECT_EQ(gSelectedTaskForce, tf);
      EXPECT_EQ(gLocations[STAGING].supplyOrderDelay, 4);
    } else {
      // The staging base short of too little for a convoy gets a fuel cargo run from home.
      EXPECT_EQ(gLocations[tf].refuelAt, STAGING);
      EXPECT_EQ(gLocations[tf].homeBase, STAGING);
      EXPECT_EQ(gLocations[STAGING].supplyOrderDelay, 0);
    }
  }
}

TEST_F(ConvoysTest, AConvoyIsRefusedForAnotherModulesBaseOrOneWithoutAPort) {
  // With nothing in store the port is 9000 short, so the refusals below cannot come from a lack of
  // need.
  gLocations[PORT_A].supply = 0;
  gLocations[PORT_A].controlTag = 4;
  gActiveAiModule = 3;
  EXPECT_FALSE(OrderMajorSupplyConvoy(HQ, PORT_A));
  gActiveAiModule = 0;
  gLocations[PORT_A].port = 0;
  EXPECT_FALSE(OrderMajorSupplyConvoy(HQ, PORT_A));
  EXPECT_EQ(ConvoyFor(PORT_A), 0);
  EXPECT_FALSE(OrderMajorSupplyConvoy(HQ, 0));
}

TEST_F(ConvoysTest, ASupplyRunTakesTheFirstIdleEmptyTransportAtTheSource) {
  AddShip(40, ClassOf(SHIP_AP), SUPPLY);
  AddShip(41, ClassOf(SHIP_AP), SUPPLY);
  const int16_t laden = FormTaskForce(SUPPLY, {40});
  const int16_t idle = FormTaskForce(SUPPLY, {41});
  for (int16_t tf : {laden, idle}) gLocations[tf].mission = TF_MISSION_TRANSPORT;
  // The laden force was formed first, so simply taking the first transport at the base would pick
  // the wrong one. Troops aboard are enough to rule it out, even though no supplies were loaded.
  gLocations[laden].troopsAboard = 100;
  NoticeRecorder notices;

  OrderSupplyRunFromBase(HQ, SUPPLY, PORT_A);

  EXPECT_EQ(gLocations[laden].orderedDestination, 0);
  EXPECT_EQ(gLocations[idle].orderedDestination, PORT_A);
  EXPECT_EQ(gLocations[idle].carrier, LOAD_ORDER_SUPPLIES);
  EXPECT_EQ(gLocations[idle].retirement, 1);
  EXPECT_EQ(gLocations[PORT_A].supplyOrderDelay, 2);
  EXPECT_TRUE(notices.Has("Supply TF " + std::to_string(idle % 7000) + " will move to " + gLocations[PORT_A].name));
}

TEST_F(ConvoysTest, ASupplyRunAnswersToTheStagingBaseOnlyWhileItLacksTheAskedLift) {
  struct Case {
    const char* what;
    int32_t askedLift;  // the HQ's shipping request; the staging base holds none
    int16_t keeper;
  };
  // GetHomeBase is read while the list is built, before the SetUp inside the loop. The fixture has
  // placed the home base by then, and each rebuild places the same one.
  for (const Case& c : {Case{"the staging base lacks the lift", 100, STAGING},
                        Case{"no lift asked: the home base", 0, GetHomeBase(HQ)}}) {
    SetUp();
    // The staging base holds no lift, so a request of 100 leaves a gap and ties the run to that
    // base. A request of 0 leaves no gap, and the home base keeps the run.
    gLocations[HQ].supplyCapacity = c.askedLift;
    AddShip(41, ClassOf(SHIP_AP), SUPPLY);
    const int16_t tf = FormTaskForce(SUPPLY, {41});
    gLocations[tf].mission = TF_MISSION_TRANSPORT;
    OrderSupplyRunFromBase(HQ, SUPPLY, PORT_A);
    EXPECT_EQ(gLocations[tf].aiAssignment, c.keeper) << c.what;
    EXPECT_EQ(gLocations[tf].homeBase, c.keeper) << c.what;
    EXPECT_EQ(gLocations[tf].disbandBase, c.keeper) << c.what;
  }
}

TEST_F(ConvoysTest, AnEvacuationPicksTheBaseWithTheLargestAssaultValueBeyondSixteenBits) {
  gHqPlans[PLAN].state = 2;  // the theatre list now reaches ports 471 and 477
  // The value 40000 does not fit in 16 signed bits: it would become 40000 − 65536 = −25536 and
  // lose to 30000. The test fails if the value is narrowed on its way to the comparison.
  for (const auto& [port, value] : {std::pair<int16_t, int32_t>{PORT_A, 30000}, {PORT_B, 40000}}) {
    Location& row = gLocations[port];
    row.port = 1;
    row.airBalance = -100;
    row.garrisonValue = value;
    row.supply = 0;
  }
  EXPECT_EQ(ChooseBaseToEvacuate(HQ), PORT_B);
}

// A listed base being lost: a fast transport from the staging base goes for the largest
// unit there, to carry it back to the expand base.
TEST_F(ConvoysTest, AnEvacuationSendsAFastTransportFromTheStagingBaseForTheLargestUnit) {
  gHqPlans[PLAN].state = 2;
  gCampaignState.turn = 4;  // turn mod 3 is 1: the largest unit, with no draw
  Location& lost = gLocations[PORT_A];
  lost.port = 1;
  lost.airBalance = -100;
  lost.garrisonValue = 3000;
  lost.supply = 0;
  gLocations[HQ].hqObjective = SUPPLY;
  PlaceGroundUnit(1001, 10, 60, SIDE_JAPANESE).strength() = 200;
  Location& unit = PlaceGroundUnit(1000, 10, 60, SIDE_JAPANESE);
  unit.strength() = 500;
  // The unit answers to headquarters 25, not to HQ, and the task force is expected to take over
  // that 25.
  unit.hq = 25;
  unit.movePoints = 7;
  // A fast transport forms here because the base has fuel. A later test sets this to 0 to force
  // the ships to come from elsewhere.
  gLocations[STAGING].fuel = 5000;
  DefineShipClass(ClassOf(SHIP_DD), SHIP_DD, 20, 28, 6000);
  for (int16_t ship = 60; ship <= 62; ++ship) AddShip(ship, ClassOf(SHIP_DD), STAGING);
  NoticeRecorder notices;

  OrderEvacuation(HQ);

  const int16_t tf = gShips[60].taskForceId;
  ASSERT_TRUE(IsTaskForceId(tf));
  const Location& x = gLocations[tf];
  // The task force and the unit hold each other's ids, so both records must change together. The
  // unit's move points also drop from 7 to 0.
  EXPECT_EQ(x.landingOrdered, 1000);
  EXPECT_EQ(unit.landingOrdered, tf);
  EXPECT_EQ(unit.movePoints, 0);
  EXPECT_EQ(x.carrier, 0) << "no supplies to load";
  EXPECT_EQ(x.hq, 25);
  // The destination is the first leg, to the unit at PORT_A; orderedDestination is where the unit
  // is carried afterwards. Elsewhere the two can be equal, so code must not swap them.
  EXPECT_EQ(x.destination, PORT_A);
  EXPECT_EQ(x.orderedDestination, SUPPLY);
  EXPECT_EQ(x.homeBase, STAGING);
  EXPECT_EQ(x.disbandBase, STAGING);
  // An evacuation force is assigned to itself, whereas a supply run is assigned to a base.
  EXPECT_EQ(x.aiAssignment, tf);
  EXPECT_EQ(x.retirement, 0);
  EXPECT_EQ(x.destX, 10);
  EXPECT_EQ(x.destY, 60);
  const std::string line = std::string("EVACUATION TF ") + std::to_string(tf % 7000) + " will move to " +
                           lost.name + " to pick up " + unit.name;
  EXPECT_TRUE(notices.Has(line)) << line;
}

TEST_F(ConvoysTest, EmergencySupplyServesTheBasesOfTheTheatresObjectiveList) {
  constexpr int16_t LISTED = 473;  // the first base of theatre 12's list
  Location& base = PlaceBase(LISTED, 10, 55, SIDE_JAPANESE);
  base.suppliesRequired = 1000;
  base.recentAttacks = 5;
  gLocations[HQ].target = PORT_A;  // a base id, not a list
  gLocations[STAGING].fuel = 5000;
  // The Japanese run fast transports with three destroyers of moderate speed.
  DefineShipClass(ClassOf(SHIP_DD), SHIP_DD, 20, 28, 6000);
  for (int16_t ship = 60; ship <= 62; ++ship) AddShip(ship, ClassOf(SHIP_DD), STAGING);

  OrderEmergencySupply(HQ);

  const int16_t tf = ConvoyFor(LISTED);
  ASSERT_GT(tf, 0);
  EXPECT_EQ(gLocations[tf].homeBase, STAGING);
  EXPECT_EQ(base.supplyOrderDelay, 4);
}

TEST_F(ConvoysTest, EmptyCargoShipsOfATransportGoBackToPortAndLadenOnesStay) {
  AddShip(40, ClassOf(SHIP_AK), SUPPLY);
  AddShip(41, ClassOf(SHIP_AK), SUPPLY);
  AddShip(42, ClassOf(SHIP_AP), SUPPLY);
  const int16_t tf = FormTaskForce(SUPPLY, {40, 41, 42});
  gLocations[tf].mission = TF_MISSION_TRANSPORT;
  // Ship 40 alone meets both conditions for release, being a cargo ship and empty. Ship 41 fails
  // the second and ship 42 the first.
  gShips[41].cargoSupplies = 500;

  ReleaseEmptyCargoShips(SUPPLY);

  EXPECT_EQ(gShips[40].baseId, SUPPLY);
  EXPECT_EQ(gShips[40].taskForceId, 0);
  EXPECT_EQ(gShips[41].taskForceId, tf) << "laden";
  EXPECT_EQ(gShips[42].taskForceId, tf) << "not a cargo ship";
}

TEST_F(ConvoysTest, ShipsAreCountedAtAPlaceWhateverTheirId) {
  // Two of the ships lie in port and the third is in a task force there, so a count of 3 shows
  // that both kinds are included.
  AddShip(9500, ClassOf(SHIP_AK), SUPPLY);
  AddShip(7500, ClassOf(SHIP_AK), SUPPLY);
  AddShip(50, ClassOf(SHIP_AK), SUPPLY);
  FormTaskForce(SUPPLY, {50});
  EXPECT_EQ(CountShipsAtLocation(SUPPLY), 3);
  EXPECT_EQ(CountShipsAtLocation(PORT_A), 0);
}

TEST_F(ConvoysTest, TheLargestHeadquartersOfTheSideInTheHexIsEvacuatedFirst) {
  struct Case {
    const char* what;
    bool ownHq, enemyHq, ownUnit, enemyUnit;
    int16_t expected;
  };
  constexpr int16_t OWN_HQ = 30, ENEMY_HQ = 31, OWN_UNIT = 1000, ENEMY_UNIT = 1001;
  // A larger unit of the side still to arrive is not in play there.
  PlaceGroundUnit(1002, 10, 60, SIDE_JAPANESE).strength() = 900;
  // Without the arrival check this unit's 900 would beat the 500 of the one already there.
  gLocations[1002].arrivalTurn = 3;
  PlaceGroundUnit(OWN_UNIT, 10, 60, SIDE_JAPANESE).strength() = 500;
  EXPECT_EQ(FindLargestUnitInHex(PORT_A, HQ), OWN_UNIT) << "a unit still to arrive is passed over";
  // Headquarters go before units, so one of strength 100 is chosen over a unit of 500. Enemy
  // pieces do not count even at 900 and 800, which leaves 0 in the last row.
  for (const Case& c : {Case{"own HQ before a larger unit", true, true, true, true, OWN_HQ},
                        Case{"no enemy is fetched", false, true, true, true, OWN_UNIT},
                        Case{"nothing of the side", false, true, false, true, 0}}) {
    SetUp();
    if (c.ownHq) PlaceHeadquarters(OWN_HQ, 10, 60, SIDE_JAPANESE, HQ_KIND_ARMY, 3).strength() = 100;
    if (c.enemyHq) PlaceHeadquarters(ENEMY_HQ, 10, 60, SIDE_ALLIED, HQ_KIND_ARMY, 3).strength() = 900;
    if (c.ownUnit) PlaceGroundUnit(OWN_UNIT, 10, 60, SIDE_JAPANESE).strength() = 500;
    if (c.enemyUnit) PlaceGroundUnit(ENEMY_UNIT, 10, 60, SIDE_ALLIED).strength() = 800;
    EXPECT_EQ(FindLargestUnitInHex(PORT_A, HQ), c.expected) << c.what;
  }
}

TEST_F(ConvoysTest, ALadenBargeRunBoundForTheBaseIsFound) {
  AddShip(40, ClassOf(SHIP_AK), SUPPLY);
  const int16_t tf = FormTaskForce(SUPPLY, {40});
  Location& barge = gLocations[tf];
  // Kind, mission and destination fit from the start, so the 300 supplies added later are what
  // turns the answer to true.
  barge.missionKind = TF_KIND_BARGE;
  barge.mission = TF_MISSION_TRANSPORT;
  barge.destination = PORT_A;
  EXPECT_FALSE(HasBargeSupplyRunTo(PORT_A)) << "nothing aboard";
  barge.suppliesAboard = 300;
  EXPECT_TRUE(HasBargeSupplyRunTo(PORT_A));
  EXPECT_FALSE(HasBargeSupplyRunTo(PORT_B));
}

TEST_F(ConvoysTest, TheAreaStepSendsAConvoyToAShortBaseWhenItsAirfieldBeatsTheDraw) {
  // The draw must be below the airfield size: 2 beats 3, but 3 does not. In the last case a draw
  // of 1 would win, yet the delay of 1 already rules the base out.
  struct Case {
    int32_t draw;  // RollRandomOneTo(3) against airfield 3
    int16_t delay;
    bool convoy;
  };
  for (const Case& c : {Case{2, 0, true}, Case{3, 0, false}, Case{1, 1, false}}) {
    SetUp();
    Location& base = gLocations[PORT_A];
    base.supply = 0;
    base.airBalance = 10;
    base.rearDepth = 20;
    base.supplyOrderDelay = c.delay;
    ScriptDiceDraws({c.draw});
    RunAreaSupplyStep(HQ, PORT_A);
    EXPECT_EQ(ConvoyFor(PORT_A) > 0, c.convoy) << c.draw << " delay " << c.delay;
    // A draw that was not used would otherwise still be queued ahead of the next round's.
    ClearScriptedDiceDraws();
  }
}

}  // namespace

namespace {

// The units of the command bound for the target board a fast transport formed at their
// port, which sails for the target and answers to the staging base.
TEST_F(ConvoysTest, AFastTransportTakesTheCommandsUnitsBoundForTheTargetBySea) {
  gLocations[HQ].hq = HQ;  // the top of its own chain
  Location& port = gLocations[STAGING];
  port.fuel = 5000;
  port.cargoCapacity = 10000;
  DefineShipClass(ClassOf(SHIP_DD), SHIP_DD, 20, 28, 6000);
  for (int16_t ship = 60; ship <= 62; ++ship) AddShip(ship, ClassOf(SHIP_DD), STAGING);
  Location& bound = PlaceGroundUnit(1000, 10, 50, SIDE_JAPANESE);
  bound.hq = HQ;
  bound.target = PORT_A;
  bound.strength() = 300;
  // Same port, command and strength as the first unit. The target alone differs, so that is what
  // keeps it ashore.
  Location& elsewhere = PlaceGroundUnit(1001, 10, 50, SIDE_JAPANESE);
  elsewhere.hq = HQ;
  elsewhere.target = PORT_B;
  elsewhere.strength() = 300;
  NoticeRecorder notices;

  OrderFastTransportTroopMove(HQ, STAGING, PORT_A);

  const int16_t tf = gShips[60].taskForceId;
  ASSERT_TRUE(IsTaskForceId(tf));
  const Location& x = gLocations[tf];
  EXPECT_EQ(x.destination, PORT_A);
  EXPECT_EQ(x.orderedDestination, PORT_A);
  EXPECT_EQ(x.aiAssignment, STAGING);
  EXPECT_EQ(x.homeBase, STAGING);
  EXPECT_EQ(x.disbandBase, STAGING);
  EXPECT_EQ(x.retirement, 0);
  EXPECT_TRUE(IsUnitAboard(1000, tf));
  EXPECT_FALSE(IsUnitAboard(1001, tf)) << "a unit bound elsewhere stays";
  EXPECT_EQ(elsewhere.carrier, 0);
  const std::string name = gLocations[PORT_A].name;
  EXPECT_TRUE(notices.Has("Fast Transport TF " + std::to_string(tf % 7000) + " will move TROOPS to " + name));
  EXPECT_TRUE(notices.Has(std::string(bound.name) + " "));
  EXPECT_TRUE(notices.Has(" will move by SEA to " + name));
}

// Of several units bound for the target, the first is taken unless a later one wins its
// draw (below 5), which the one after may win again.
TEST_F(ConvoysTest, TheFastTransportTakesTheFirstBoundUnitUnlessALaterOneWinsItsDraw) {
  // A draw below 5 takes the place from the unit holding it. With 3 then 4, unit 1001 wins and
  // loses again to 1002; with 4 then 5 it keeps the place, as 5 is not below 5.
  struct Case {
    int32_t secondDraw, thirdDraw;
    int16_t chosen;
  };
  for (const Case c : {Case{7, 9, 1000}, Case{3, 7, 1001}, Case{3, 4, 1002}, Case{7, 4, 1002}, Case{4, 5, 1001}}) {
    // TearDown drops scripted draws left over from the previous case before SetUp rebuilds the
    // world.
    TearDown();
    SetUp();
    gLocations[HQ].hq = HQ;
    gLocations[STAGING].fuel = 5000;
    gLocations[STAGING].cargoCapacity = 30000;  // lift for all three
    DefineShipClass(ClassOf(SHIP_DD), SHIP_DD, 20, 28, 6000);
    for (int16_t ship = 60; ship <= 62; ++ship) AddShip(ship, ClassOf(SHIP_DD), STAGING);
    for (int16_t id = 1000; id <= 1002; ++id) {
      Location& unit = PlaceGroundUnit(id, 10, 50, SIDE_JAPANESE);
      unit.hq = HQ;
      unit.target = PORT_A;
      unit.strength() = 100;
    }
    // The order matters: forming the force uses three draws before the units are compared, so a
    // change in how many it takes would shift the last two numbers.
    ScriptDiceDraws({9, 9, 9, c.secondDraw, c.thirdDraw});  // three for the formation, then the units

    OrderFastTransportTroopMove(HQ, STAGING, PORT_A);

    const int16_t tf = gShips[60].taskForceId;
    ASSERT_TRUE(IsTaskForceId(tf)) << c.chosen;
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0) << "one draw for each unit after the first";
    for (int16_t id = 1000; id <= 1002; ++id) {
      EXPECT_EQ(IsUnitAboard(id, tf), id == c.chosen) << c.chosen << " not " << id;
    }
  }
}

// With no fast transport at the staging base, one comes back to it from the supply base
// when a draw above 4 says so and that is another base, else from the home base.
TEST_F(ConvoysTest, AnEvacuationWithNoShipsAtTheStagingBaseSendsAFastTransportThereFromElsewhere) {
  // A draw of 5 is above 4 and takes the supply base; 4 is not and takes the home base. The field
  // formedAt names the base whose destroyers should sail.
  struct Case {
    const char* what;
    bool supplyIsStaging;
    int32_t draw;  // -1: none made
    int16_t formedAt;
  };
  for (const Case& c : {Case{"draw above 4", false, 5, SUPPLY}, Case{"draw of 4", false, 4, DEPOT},
                        Case{"supply base is the staging base", true, -1, DEPOT}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    gHqPlans[PLAN].state = 2;
    gCampaignState.turn = 4;  // the largest unit, with no draw
    Location& lost = gLocations[PORT_A];
    lost.port = 1;
    lost.airBalance = -100;
    lost.garrisonValue = 3000;
    lost.supply = 0;
    Location& unit = PlaceGroundUnit(1000, 10, 60, SIDE_JAPANESE);
    unit.strength() = 500;
    unit.movePoints = 7;
    // Both links now name the staging base. Destroyers still wait at SUPPLY, but the headquarters
    // no longer points there, so the home base sends its own without a draw.
    if (c.supplyIsStaging) gLocations[HQ].hqPlanBase = STAGING;
    gLocations[STAGING].fuel = 0;  // too little to form there
    DefineShipClass(ClassOf(SHIP_DD), SHIP_DD, 20, 28, 6000);
    // Both sources get three destroyers and the same fuel, so the choice between them cannot come
    // from a lack of ships.
    for (int16_t ship = 60; ship <= 62; ++ship) AddShip(ship, ClassOf(SHIP_DD), SUPPLY);
    for (int16_t ship = 70; ship <= 72; ++ship) AddShip(ship, ClassOf(SHIP_DD), DEPOT);
    gLocations[SUPPLY].fuel = 5000;
    gLocations[DEPOT].fuel = 5000;
    if (c.draw >= 0) ScriptDiceDraws({c.draw});

    OrderEvacuation(HQ);

    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    const int16_t tf = gShips[c.formedAt == SUPPLY ? 60 : 70].taskForceId;
    ASSERT_TRUE(IsTaskForceId(tf));
    EXPECT_EQ(gShips[c.formedAt == SUPPLY ? 70 : 60].taskForceId, 0) << "one fast transport";
    const Location& x = gLocations[tf];
    EXPECT_EQ(x.destination, STAGING);
    EXPECT_EQ(x.orderedDestination, STAGING);
    EXPECT_EQ(x.homeBase, STAGING);
    EXPECT_EQ(x.disbandBase, STAGING);
    EXPECT_EQ(x.aiAssignment, tf);
    EXPECT_EQ(x.carrier, 0);
    // This run just brings ships to the staging base. It has no unit to fetch, and the unit keeps
    // its 7 move points, unlike in the direct evacuation.
    EXPECT_EQ(x.landingOrdered, 0);
    EXPECT_EQ(x.retirement, 0);
    EXPECT_EQ(x.destX, 10);
    EXPECT_EQ(x.destY, 50);
    EXPECT_EQ(unit.landingOrdered, 0) << "nobody is picked up on this run";
    EXPECT_EQ(unit.movePoints, 7);
  }
}

// Shipping for an invasion comes from the command's nearest port with cargo lift to
// spare: an amphibious group when it has landing ships, else a cargo group.
TEST_F(ConvoysTest, InvasionShippingTransfersFromTheNearestPortOfTheCommand) {
  gLocations[HQ].hq = HQ;
  for (const int16_t port : {PORT_A, PORT_B}) {  // 10 and 20 hexes from the staging base
    Location& row = gLocations[port];
    // The two ports are alike in command, ships and lift, so distance alone decides between them.
    row.hq = HQ;
    row.shipCount = 2;
    row.cargoCapacity = 3000;
  }
  for (int16_t ship = 40; ship <= 41; ++ship) AddShip(ship, ClassOf(SHIP_AK), PORT_A);
  for (int16_t ship = 42; ship <= 43; ++ship) AddShip(ship, ClassOf(SHIP_AK), PORT_B);
  // A transport already bound for the staging base is not a source of new shipping, but it is
  // rebased: its home and disband base both become STAGING.
  const int16_t inbound = FormTaskForce(SUPPLY, {1});
  gLocations[inbound].mission = TF_MISSION_TRANSPORT;
  gLocations[inbound].destination = STAGING;
  NoticeRecorder notices;

  TransferInvasionShips(HQ);

  EXPECT_EQ(gLocations[inbound].homeBase, STAGING);
  EXPECT_EQ(gLocations[inbound].disbandBase, STAGING);
  const int16_t tf = gShips[40].taskForceId;
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gShips[42].taskForceId, 0) << "the farther port keeps its ships";
  const Location& x = gLocations[tf];
  EXPECT_EQ(x.missionKind, 11);
  EXPECT_EQ(x.destination, STAGING);
  EXPECT_EQ(x.homeBase, STAGING);
  EXPECT_EQ(x.disbandBase, STAGING);
  EXPECT_EQ(x.aiAssignment, STAGING);
  EXPECT_EQ(x.hq, HQ);
  EXPECT_EQ(x.destY, 50);
  EXPECT_TRUE(notices.Has("Cargo TF " + std::to_string(tf % 7000) + " transfers to " + gLocations[STAGING].name));
}

}  // namespace
