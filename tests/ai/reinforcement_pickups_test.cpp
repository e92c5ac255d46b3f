/*
 * Checks how a computer-run headquarters gets a transport to collect a waiting ground unit and
 * carry it to a base that needs it. The tests lay out bases, ships and units in the shared world
 * tables, call an order function and read the outcome back from the same tables. A pick-up shows
 * as a pair of links, the task force row and the unit row naming each other in landingOrdered,
 * while orderedDestination holds the base to reinforce. Ship numbers tell which base supplied the
 * transport. The tables are global, so tests that loop over cases call SetUp again to start each
 * from a fresh layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t HQ = 20;          // Japanese HQ at its supply base
constexpr int16_t HOME = 305;       // the side's home base, (30, 40)
constexpr int16_t SUPPLY = 300;     // the HQ's supply base, (40, 40)
constexpr int16_t STAGING = 310;    // the HQ's staging base, (60, 40)
constexpr int16_t TARGET = 320;     // the base to reinforce, (70, 40)
constexpr int16_t UNIT_BASE = 330;  // where the unit waits, (50, 50)
constexpr int16_t UNIT = 1000;
// This load reappears in two results: as gFormationMinCapacity after a formation at the supply
// base, and as the amount added to the headquarters' supplyCapacity when the operations bases have
// no ships.
constexpr int32_t UNIT_LOAD = 500;
constexpr int16_t AP_CLASS = 120;

// Lays four bases along row 40, at columns 30, 40, 60 and 70, with the unit's base off that row at
// (50, 50). The unit thus shares a hex with none of the four, and a test that wants it loaded on
// the spot, or standing at the staging base, has to move it first.
class ReinforcementPickupsTest : public ::testing::Test {
 protected:
  // gtest runs this once before each test, and the looping tests call it again for each case.
  // Ships and landingOrdered links left over from one case would otherwise decide the next.
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    gFormationMinEndurance = 0;
    gFormationMinCapacity = 0;
    gObjectivePickupMode = 0;
    Location& hq = PlaceHeadquarters(HQ, 40, 40, SIDE_JAPANESE, HQ_KIND_ARMY, 5);
    // The two roles sit on different bases so that a test can tell them apart: a transport formed
    // at hqPlanBase takes hqBase as its homeBase and disbandBase.
    hq.hqPlanBase = SUPPLY;
    hq.hqBase = STAGING;
    PlaceBase(HOME, 30, 40, SIDE_JAPANESE, 3, 0);
    PlaceBase(SUPPLY, 40, 40, SIDE_JAPANESE, 3, 0);
    PlaceBase(STAGING, 60, 40, SIDE_JAPANESE, 3, 0);
    PlaceBase(TARGET, 70, 40, SIDE_JAPANESE, 3, 0);
    PlaceBase(UNIT_BASE, 50, 50, SIDE_JAPANESE, 3, 0);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    DefineShipClass(AP_CLASS, SHIP_AP, 10, 14, 6000, 1000, 1000);
    Location& unit = PlaceGroundUnit(UNIT, 50, 50, SIDE_JAPANESE);
    unit.hq = HQ;
    unit.strength() = UNIT_LOAD;
  }
  // Scripted draws and formation limits are globals that outlive the fixture object, so leftovers
  // would reach the next test.
  void TearDown() override {
    ClearScriptedDiceDraws();
    gFormationMinEndurance = 0;
    gFormationMinCapacity = 0;
    gSelectedTaskForce = 0;
  }

  // Gives the ships consecutive ids: Dock(1, 2, SUPPLY) adds ships 1 and 2, Dock(3, 2, HOME) adds
  // 3 and 4. Tests keep the ranges apart and look at the first ship of each to learn which base
  // formed the task force.
  static void Dock(int16_t first, int count, int16_t base) {
    for (int i = 0; i < count; ++i) AddShip(static_cast<int16_t>(first + i), AP_CLASS, base);
  }
  // Zero means the ship belongs to no task force, which is how the tests recognise a refused
  // order.
  static int16_t TaskForceOfShip(int16_t ship) { return gShips[ship].taskForceId; }
  // A unit of the HQ (a headquarters row for ids up to 216) waiting at the unit base.
  static Location& Candidate(int16_t id, int16_t type) {
    // The type matters only for ids above LAST_HQ_ID; a headquarters row ignores it, so callers
    // pass 0 there. Such a row starts as a corps headquarters, and a caller wanting another kind
    // overwrites hqKind through the returned reference.
    Location& row = id <= LAST_HQ_ID ? PlaceHeadquarters(id, 50, 50, SIDE_JAPANESE, HQ_KIND_CORPS, 5)
                                     : PlaceGroundUnit(id, 50, 50, SIDE_JAPANESE, type);
    row.hq = HQ;
    row.strength() = UNIT_LOAD;
    return row;
  }
  // Task force rows are numbered from 7000 and notices print the remainder, so row 7005 reads as
  // TF 5.
  static std::string Tf(int16_t tf) { return "TF " + std::to_string(tf % 7000); }
};

// Runs the same order under two settings of gComputerSide, assigned after SetUp because SetUp puts
// its own value there. The orders must come out alike in both runs; only the notices may differ.
TEST_F(ReinforcementPickupsTest, ATransportFormedAtTheSupplyBaseIsSentToFetchTheUnit) {
  for (int16_t side : {SIDE_JAPANESE, AI_PLAYS_BOTH}) {
    SCOPED_TRACE(side);
    SetUp();
    gComputerSide = side;
    Dock(1, 2, SUPPLY);
    NoticeRecorder notices;

    OrderReinforcementByUnit(HQ, UNIT, TARGET);

    const int16_t tf = TaskForceOfShip(1);
    ASSERT_TRUE(IsTaskForceId(tf));
    const Location& x = gLocations[tf];
    EXPECT_EQ(x.landingOrdered, UNIT);
    EXPECT_EQ(gLocations[UNIT].landingOrdered, tf);
    EXPECT_EQ(gLocations[UNIT].carrier, 0) << "the unit waits for the transport";
    // Two stops are stored: destination is the leg to the waiting unit, orderedDestination the
    // base the unit is meant for.
    EXPECT_EQ(x.destination, UNIT_BASE);
    EXPECT_EQ(x.orderedDestination, TARGET);
    EXPECT_EQ(x.hq, HQ);
    EXPECT_EQ(x.homeBase, STAGING);
    EXPECT_EQ(x.disbandBase, STAGING);
    EXPECT_EQ(x.retirement, 1);
    EXPECT_EQ(x.computerControl, 1);
    EXPECT_EQ(gFormationMinCapacity, UNIT_LOAD);
    const std::string line = Tf(tf) + " will move to Base 330 to PICK up Unit 1000";
    EXPECT_EQ(notices.Has(line), side == AI_PLAYS_BOTH) << "only a computer on both sides writes its orders";
    if (side == AI_PLAYS_BOTH) { EXPECT_TRUE(notices.Has("to REINFORCE Base 320")); }
  }
}

// Moved to (40, 40), the unit shares the supply base's hex, so there is no pick-up leg:
// landingOrdered stays 0 and destination is the target from the start.
TEST_F(ReinforcementPickupsTest, AUnitStandingWhereTheTransportFormsIsLoadedAtOnce) {
  gLocations[UNIT].x = 40;
  gLocations[UNIT].y = 40;
  Dock(1, 2, SUPPLY);

  OrderReinforcementByUnit(HQ, UNIT, TARGET);

  const int16_t tf = TaskForceOfShip(1);
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_TRUE(IsUnitAboard(UNIT, tf)) << "the unit goes aboard the transport in its hex";
  EXPECT_EQ(gLocations[tf].destination, TARGET);
  EXPECT_EQ(gLocations[tf].landingOrdered, 0);
}

// Each case breaks one condition of an otherwise valid order. Ships wait at both the supply base
// and the home base, so a refusal cannot come from a lack of shipping, and both groups are checked
// in case one base acts where the other does not.
TEST_F(ReinforcementPickupsTest, UnitsAlreadyThereCarriedOrUnreachableGetNoOrder) {
  struct Case {
    const char* what;
    void (*arrange)();
  };
  const Case cases[] = {
      {"in the target's hex", [] { gLocations[UNIT].x = 70, gLocations[UNIT].y = 40; }},
      {"already carried", [] { gLocations[UNIT].carrier = 7999; }},
      {"a target on land", [] { gHexMap[HexGridIndex(70, 40)].sideSummary = 2; }},
      {"a staging base lost to the enemy", [] { gLocations[STAGING].side = SIDE_ALLIED; }},
      {"no unit", [] { gLocations[UNIT].type = 0, gLocations[UNIT].x = 0; }},
  };
  for (const Case& c : cases) {
    SetUp();
    Dock(1, 2, SUPPLY);
    Dock(3, 2, HOME);
    // Has to follow SetUp, which would restore the row that the case has just spoiled.
    c.arrange();
    OrderReinforcementByUnit(HQ, UNIT, TARGET);
    EXPECT_EQ(TaskForceOfShip(1), 0) << c.what;
    EXPECT_EQ(TaskForceOfShip(3), 0) << c.what;
    EXPECT_EQ(gLocations[UNIT].landingOrdered, 0) << c.what;
  }
}

TEST_F(ReinforcementPickupsTest, WithNoShipsAtTheOperationsBasesTheHomeBaseSendsOneAndTheShortageIsNoted) {
  Dock(3, 2, HOME);
  // Starts above zero so that the expected 600 shows the unit's 500 being added to the old 100
  // rather than written over it.
  gLocations[HQ].supplyCapacity = 100;

  OrderReinforcementByUnit(HQ, UNIT, TARGET);

  const int16_t tf = TaskForceOfShip(3);
  ASSERT_TRUE(IsTaskForceId(tf));
  const Location& x = gLocations[tf];
  EXPECT_EQ(gLocations[STAGING].hasOrderedDestination, 1) << "the staging base is marked short of shipping";
  EXPECT_EQ(gLocations[HQ].supplyCapacity, 100 + UNIT_LOAD);
  EXPECT_EQ(x.landingOrdered, UNIT);
  // A transport sent from the home base already has the target as its destination although
  // landingOrdered names the unit, unlike one formed at the supply base, whose destination is the
  // unit's base.
  EXPECT_EQ(x.destination, TARGET);
  EXPECT_EQ(x.orderedDestination, TARGET);
  EXPECT_EQ(x.homeBase, SUPPLY);
  EXPECT_EQ(gLocations[HQ].operationTaskForce, tf) << "a transport to an exposed base leads the operation";
}

// Checks the limits for taking over a transport already at sea. The labels pair distances 10, 12
// and 40 with scores 5, 6 and 20, half the distance each time. Score 5 passes with no endurance at
// all, score 6 turns on 359 against 360, and score 20 is refused. The remaining cases keep the
// easy distance of 10, so only the cargo can cause the refusal.
TEST_F(ReinforcementPickupsTest, ADiversionTakesOnlyAnEmptyTransportWhoseScoreAndRangeFit) {
  struct Case {
    const char* what;
    int16_t distance;
    int32_t endurance;
    void (*load)(Location&);
    bool taken;
  };
  // A lambda without captures converts to the plain function pointer that Case stores; one that
  // captured a local would not compile here.
  auto none = [](Location&) {};
  const Case cases[] = {
      {"score 5 needs no range", 10, 0, none, true},
      {"score 6 without 360 points of range", 12, 359, none, false},
      {"score 6 with 360 points of range", 12, 360, none, true},
      {"score 20", 40, 0, none, false},
      {"troops aboard", 10, 0, [](Location& t) { t.troopsAboard = 1; }, false},
      {"aircraft aboard", 10, 0, [](Location& t) { t.aircraftAboard = 1; }, false},
      {"fuel aboard", 10, 0, [](Location& t) { t.fuelAboard = 1; }, false},
      {"resources aboard", 10, 0, [](Location& t) { t.resourcesAboard = 1; }, false},
      {"oil aboard", 10, 0, [](Location& t) { t.oilAboard = 1; }, false},
      {"supplies beyond its lift", 10, 0, [](Location& t) { t.suppliesAboard = 700; }, false},
  };
  for (const Case& c : cases) {
    SetUp();
    AddShip(1, AP_CLASS, SUPPLY);
    const int16_t tf = FormTaskForce(SUPPLY, {1});
    Location& t = gLocations[tf];
    t.x = 50;
    // The task force stays in the unit's column, so the row offset alone sets the distance: 50 +
    // 12 = 62 gives 12 hexes. The assertion below confirms this before the result is judged.
    t.y = static_cast<int16_t>(50 + c.distance);
    ASSERT_EQ(LocationDistance(tf, UNIT), c.distance) << c.what;
    t.mission = TF_MISSION_TRANSPORT;
    t.hq = HQ;
    // A lift of 600 covers the unit's load of 500. The case with 700 supplies exceeds this lift
    // while staying under the cargoCapacity of 1000.
    t.portTroopLift = 600;
    t.cargoCapacity = 1000;
    t.tfEndurance = c.endurance;
    // Set beforehand so that the 0 expected after a diversion proves the cargo run was cancelled.
    t.cargoRun = 1;
    c.load(t);

    // The function returns the id of the transport it diverted, or 0 when it found none that fits.
    EXPECT_EQ(DivertTransportForPickup(HQ, UNIT, TARGET), c.taken ? tf : 0) << c.what;
    if (!c.taken) continue;
    EXPECT_EQ(t.landingOrdered, UNIT) << c.what;
    EXPECT_EQ(gLocations[UNIT].landingOrdered, tf) << c.what;
    EXPECT_EQ(t.destination, UNIT_BASE) << c.what;
    EXPECT_EQ(t.orderedDestination, TARGET) << c.what;
    EXPECT_EQ(t.homeBase, HOME) << c.what;
    EXPECT_EQ(t.hasOrderedDestination, 1) << c.what;
    EXPECT_EQ(t.cargoRun, 0) << c.what;
  }
}

TEST_F(ReinforcementPickupsTest, OnlyBasesInPlayOnSeaOrCoastAreReachableBySea) {
  EXPECT_TRUE(IsLocationReachableBySea(TARGET));
  gHexMap[HexGridIndex(70, 40)].sideSummary = 1;
  EXPECT_TRUE(IsLocationReachableBySea(TARGET)) << "a coastal hex";
  gHexMap[HexGridIndex(70, 40)].sideSummary = 2;
  EXPECT_FALSE(IsLocationReachableBySea(TARGET));
  // Zero, a negative id and 9500 must be answered with false, so a caller may pass an unset base
  // id without testing it first.
  EXPECT_FALSE(IsLocationReachableBySea(0));
  EXPECT_FALSE(IsLocationReachableBySea(-3));
  EXPECT_FALSE(IsLocationReachableBySea(9500));
}

// Three calls share one layout, and the two refusals have to come first: the last call uses the
// ships whose idleness the earlier checks rely on. Ships 1 and 2 stand at the staging base with
// the unit, ships 3 and 4 at the home base.
TEST_F(ReinforcementPickupsTest, TheScoredChoiceSkipsTargetsThatAreNoBaseAndTopCommandsThatKeepTheirUnits) {
  Dock(1, 2, STAGING);
  Dock(3, 2, HOME);
  gLocations[UNIT].x = 60;
  gLocations[UNIT].y = 40;
  gLocations[STAGING].rearDepth = 5;
  gLocations[UNIT].assault = 100;

  gLocations[TARGET].type = LOC_TYPE_RADAR_SITE;
  OrderReinforcementFromBases(HQ, TARGET);
  EXPECT_EQ(TaskForceOfShip(3), 0) << "a target that is no base or beach";

  gLocations[TARGET].type = LOC_TYPE_BASE;
  // The headquarters now answers to row 2, which is made its own superior on the next line.
  // Setting hq back to 0 later lifts this block.
  gLocations[HQ].hq = 2;
  PlaceHeadquarters(2, 10, 10, SIDE_JAPANESE, HQ_KIND_COMMAND, 5).hq = 2;
  OrderReinforcementFromBases(HQ, TARGET);
  EXPECT_EQ(TaskForceOfShip(3), 0) << "a top command of 2 chooses nothing";

  // The target at the front line (rear depth 0) never passes the formation gates at the
  // staging base, so the home base sends a transport to fetch the unit.
  gLocations[HQ].hq = 0;
  OrderReinforcementFromBases(HQ, TARGET);
  EXPECT_EQ(TaskForceOfShip(1), 0);
  const int16_t tf = TaskForceOfShip(3);
  ASSERT_TRUE(IsTaskForceId(tf));
  const Location& x = gLocations[tf];
  EXPECT_EQ(x.landingOrdered, UNIT);
  EXPECT_EQ(gLocations[UNIT].landingOrdered, tf);
  EXPECT_EQ(x.orderedDestination, TARGET);
  // The scored choice leaves retirement at 0, whereas OrderReinforcementByUnit sets it to 1.
  EXPECT_EQ(x.retirement, 0);
  EXPECT_EQ(x.homeBase, STAGING) << "the staging base is short of the shipping asked for";
  EXPECT_EQ(gLocations[STAGING].hasOrderedDestination, 1);
}

TEST_F(ReinforcementPickupsTest, TheScoredChoiceTakesTheStrongestUnitWhateverItsScoreReaches) {
  // A strong unit's score passes the 16-bit range; wrapped, it would fall below the weak one's.
  Dock(3, 2, HOME);
  gLocations[STAGING].rearDepth = 5;
  Location& strong = gLocations[UNIT];
  strong.x = 60;
  strong.y = 40;
  strong.assault = 200;
  // Both units stand in the staging base's hex with the same load, so assault, 200 against 10, is
  // the difference meant to decide.
  Location& weak = Candidate(1001, LOC_TYPE_INFANTRY);
  weak.x = 60;
  weak.y = 40;
  weak.assault = 10;

  OrderReinforcementFromBases(HQ, TARGET);

  const int16_t tf = TaskForceOfShip(3);
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gLocations[tf].landingOrdered, UNIT);
  EXPECT_EQ(weak.landingOrdered, 0);
}

TEST_F(ReinforcementPickupsTest, AFastTransportForAShortTripIsFormedWithoutTheLiftAskedOfATransport) {
  // The target 4 hexes from the staging base, the unit waiting half-way: a trip of 4
  // hexes, short enough for three destroyers of the staging base to run the unit in.
  constexpr int16_t DD_CLASS = 121;
  constexpr int16_t NEAR_BASE = 335;
  gLocations[TARGET].x = 64;
  gLocations[HQ].target = TARGET;  // the destroyers' route is measured to the objective
  // Gives the unit a base of its own at the half-way hex, so the legs are 60 to 62 and 62 to 64,
  // two hexes each.
  PlaceBase(NEAR_BASE, 62, 40, SIDE_JAPANESE, 3, 0).rearDepth = 5;
  Location& unit = gLocations[UNIT];
  unit.x = 62;
  unit.y = 40;
  unit.assault = 50;
  gLocations[STAGING].fuel = 5000;
  DefineShipClass(DD_CLASS, SHIP_DD, 20, 25, 6000, 1000, 0);
  for (int16_t ship = 1; ship <= 3; ++ship) AddShip(ship, DD_CLASS, STAGING);
  // 777 is neither the 0 that SetUp leaves nor the unit's load of 500, so finding it unchanged
  // proves that this formation never wrote the limit.
  gFormationMinCapacity = 777;  // what an earlier formation left

  OrderReinforcementFromBases(HQ, TARGET);

  const int16_t tf = TaskForceOfShip(1);
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gLocations[tf].mission, TF_MISSION_FAST_TRANSPORT);
  EXPECT_EQ(gLocations[tf].landingOrdered, UNIT);
  EXPECT_EQ(gFormationMinCapacity, 777) << "the unit's load is asked only of a transport formation";
}

TEST_F(ReinforcementPickupsTest, TheAaUnitOfMostGunsAtASafeBaseIsFetchedByATransportFromTheSupplyBase) {
  gComputerSide = AI_PLAYS_BOTH;
  gLocations[HQ].hq = HQ;
  gLocations[TARGET].hq = HQ;
  gLocations[TARGET].rearDepth = 4;
  Location& safe = gLocations[UNIT_BASE];
  safe.rearDepth = 6;
  safe.airfield = 9;
  // Differs from the safe base in rear depth, 5 against 6. It holds the unit with the most guns,
  // 40, so a choice by guns alone would take 1003 and fail the test.
  Location& front = PlaceBase(340, 55, 45, SIDE_JAPANESE, 3, 9);
  front.rearDepth = 5;
  auto aaUnit = [](int16_t id, int16_t x, int16_t y, int16_t guns) {
    Location& row = PlaceGroundUnit(id, x, y, SIDE_JAPANESE, LOC_TYPE_AA_UNIT);
    row.hq = HQ;
    row.guns = guns;
    row.strength() = UNIT_LOAD;
  };
  aaUnit(1001, 50, 50, 8);
  aaUnit(1002, 50, 50, 12);
  aaUnit(1003, 55, 45, 40);  // at a base too near the front
  Dock(1, 2, SUPPLY);
  NoticeRecorder notices;

  // The two formation gates: 5 above 0 for the unit's base, 3 above 0 for the target.
  ScriptDiceDraws({5, 0, 3, 0});
  // Among the two units at the safe base, 12 guns beat 8, so 1002 is fetched. It has the higher id
  // as well, which shows that the first match is not simply kept.
  OrderUnitPickupKind3(HQ, TARGET);

  const int16_t tf = TaskForceOfShip(1);
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gLocations[tf].landingOrdered, 1002);
  EXPECT_EQ(gLocations[1002].landingOrdered, tf);
  EXPECT_EQ(gLocations[1001].landingOrdered, 0);
  EXPECT_EQ(gLocations[1003].landingOrdered, 0);
  EXPECT_EQ(gLocations[tf].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[tf].retirement, 0);
  EXPECT_TRUE(notices.Has("event " + std::to_string(tf) + " 9: " + Tf(tf) +
                          " will move to Base 330 to pick up Unit 1002"));
  EXPECT_TRUE(notices.Has("for Base 320"));

  // A failed gate forms nothing at the supply base, and the AA pick-up has no fallback
  // that would send a transport from elsewhere.
  SetUp();
  // SetUp has cleared the rows, so the headquarters, target and base values must be entered again
  // before the second scenario.
  gLocations[HQ].hq = HQ;
  gLocations[TARGET].hq = HQ;
  gLocations[UNIT_BASE].rearDepth = 6;
  gLocations[UNIT_BASE].airfield = 9;
  aaUnit(1002, 50, 50, 12);
  Dock(1, 2, SUPPLY);
  // Reverses the first pair of the passing script: 0 is not above 5, so the gate for the unit's
  // base fails.
  ScriptDiceDraws({0, 5});
  OrderUnitPickupKind3(HQ, TARGET);
  EXPECT_EQ(TaskForceOfShip(1), 0);
  EXPECT_EQ(gLocations[1002].landingOrdered, 0);
}

TEST_F(ReinforcementPickupsTest, TheHomeBaseFallbackOfAChosenUnitAsksItsTripInHexesNotMovementPoints) {
  // A failed gate at the supply base sends the AA pick-up to the home base; the home
  // base short of shipping refuses before the transport rules reset the request, so
  // the endurance asked for is what the pick-up set.
  gLocations[HQ].hq = HQ;
  gLocations[TARGET].hq = HQ;
  gLocations[UNIT_BASE].rearDepth = 6;
  gLocations[UNIT_BASE].airfield = 9;
  // This is the same mark that a staging base gets when it runs short of shipping; here it is set
  // by hand to make the home base refuse.
  gLocations[HOME].hasOrderedDestination = 1;
  Location& aa = PlaceGroundUnit(1002, 50, 50, SIDE_JAPANESE, LOC_TYPE_AA_UNIT);
  aa.hq = HQ;
  aa.guns = 12;
  aa.strength() = UNIT_LOAD;
  ScriptDiceDraws({0, 5});

  OrderUnitPickupKind3(HQ, TARGET);

  EXPECT_EQ(gFormationMinEndurance, LocationDistance(HOME, UNIT_BASE) + LocationDistance(UNIT_BASE, TARGET));
  // The sum above relies on LocationDistance for both sides of the comparison; this fixed bound
  // also limits the size of the figure itself.
  EXPECT_LT(gFormationMinEndurance, 60);
  EXPECT_EQ(gLocations[1002].landingOrdered, 0);
}

TEST_F(ReinforcementPickupsTest, EachVariantFetchesTheUnitItsOwnRulesChoose) {
  // Every variant here chooses between a unit that fits and a decoy that fails one of its
  // own filters (or scores lower), both at the safe unit base, and has the supply base
  // form the transport that fetches its choice once the two gates pass.
  struct Case {
    const char* what;
    void (*order)(int16_t, int16_t);
    // Runs after the common values are set, so a case may add to or override them, as the air
    // headquarters case does with the target's planeCount.
    void (*arrange)();
    int16_t chosen;
    int16_t decoy;
  };
  const Case cases[] = {
      {"corps headquarters", OrderCommandPickupA,
       [] {
         Candidate(30, 0).hqKind = HQ_KIND_AIR;
         Candidate(31, 0).hqKind = HQ_KIND_CORPS;
       },
       31, 30},
      {"air headquarters", OrderCommandPickupB,
       [] {
         gLocations[TARGET].planeCount = 20;
         Candidate(30, 0).hqKind = HQ_KIND_CORPS;
         Candidate(31, 0).hqKind = HQ_KIND_AIR;
       },
       31, 30},
      {"aviation engineers", OrderPickupFor,
       [] {
         // Leaves the base 40 squads over its need, more than the 30 of the unit that is to go.
         gLocations[UNIT_BASE].aviationSupportTotal = 40;
         gLocations[UNIT_BASE].aviationSupportRequired = 0;
         Candidate(1001, LOC_TYPE_ENGINEER).aviationSupport = 10;  // too few squads
         Candidate(1002, LOC_TYPE_ENGINEER).aviationSupport = 30;
       },
       1002, 1001},
      {"construction engineers", OrderUnitPickupKind10,
       [] {
         // With 90 engineers against 30 the decoy would win on numbers, so only its aviation
         // support can rule it out.
         Location& support = Candidate(1001, LOC_TYPE_ENGINEER);
         support.engineers = 90;
         support.aviationSupport = 5;  // an aviation unit is not a construction unit
         Candidate(1002, LOC_TYPE_ENGINEER).engineers = 30;
       },
       1002, 1001},
      {"coastal guns", OrderUnitPickupKind11,
       [] {
         // Again the decoy is the stronger, 40 guns against 12, which leaves its unitType as the
         // reason for passing it over.
         Location& fixed = Candidate(1001, LOC_TYPE_COASTAL_DEFENSE);
         fixed.guns = 40;
         fixed.unitType = 114;  // fixed guns stay where they are
         Candidate(1002, LOC_TYPE_COASTAL_DEFENSE).guns = 12;
       },
       1002, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gComputerSide = AI_PLAYS_BOTH;
    gLocations[HQ].hq = HQ;
    gLocations[TARGET].hq = HQ;
    gLocations[TARGET].rearDepth = 4;
    gLocations[UNIT_BASE].rearDepth = 6;
    gLocations[UNIT_BASE].airfield = 9;
    // Removes the fixture's own unit, so that the choice lies between the case's two candidates
    // alone.
    gLocations[UNIT].x = 0;
    gLocations[UNIT].type = 0;
    c.arrange();
    Dock(1, 2, SUPPLY);
    NoticeRecorder notices;
    ScriptDiceDraws({5, 0, 3, 0});

    c.order(HQ, TARGET);

    const int16_t tf = TaskForceOfShip(1);
    ASSERT_TRUE(IsTaskForceId(tf));
    EXPECT_EQ(gLocations[tf].landingOrdered, c.chosen);
    EXPECT_EQ(gLocations[c.chosen].landingOrdered, tf);
    EXPECT_EQ(gLocations[c.decoy].landingOrdered, 0);
    EXPECT_EQ(gLocations[tf].orderedDestination, TARGET);
    EXPECT_EQ(gLocations[tf].retirement, 0);
    EXPECT_TRUE(notices.Has(Tf(tf) + " will move to Base 330 to pick up"));
  }
}

// The mode is a global that other pick-up code could see after the call, so it must read 0 whether
// the plan is preparing, executing or, as with 99, one this test never set up.
TEST_F(ReinforcementPickupsTest, ObjectivePickupsWaitForAnExecutingPlanAndLeaveTheModeClear) {
  gLocations[HQ].hqPlan = 3;
  gHqPlans[3].state = PLAN_PREPARING;
  OrderPickupsForObjective(HQ);
  EXPECT_EQ(gObjectivePickupMode, 0);
  gHqPlans[3].state = PLAN_EXECUTING;
  OrderPickupsForObjective(HQ);
  EXPECT_EQ(gObjectivePickupMode, 0);
  gLocations[HQ].hqPlan = 99;
  OrderPickupsForObjective(HQ);
  EXPECT_EQ(gObjectivePickupMode, 0);
}

}  // namespace
