/*
 * Checks how a headquarters answers an objective's need: by diverting task forces already at sea,
 * forming convoys, raising units from templates, or fetching an airborne unit or air group by
 * ship. The fixture lays three friendly bases along column 10, so a row number gives a distance
 * directly. A test arranges ships and forces in global tables such as gLocations and gShips, makes
 * a planning call, and reads the outcome back from those tables, the formation globals and the
 * recorded notices. Table-driven tests call SetUp again for each case, because a planning call
 * leaves its orders behind in the shared world.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t HOME = 342;    // the side's home base, at (10, 10)
constexpr int16_t TARGET = 400;  // the base to reinforce, at (10, 30)
constexpr int16_t FIELD = 401;   // a rear base at (10, 60)

// The bases stand on rows 10, 30 and 60 of one column, so HOME to TARGET is 20 hexes and TARGET to
// FIELD is 30. The limits and sums expected below rest on these figures; moving a base changes
// them.
class ObjectiveReinforcementTest : public ::testing::Test {
 protected:
  // Runs once before each test body and again inside loops, so it has to rebuild whatever a case
  // may have touched. The resets come first because they would wipe anything placed before them.
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    ClearFormation();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    PlaceHeadquarters(HQ, 10, 10, SIDE_JAPANESE, HQ_KIND_COMMAND, 5);
    PlaceBase(HOME, 10, 10, SIDE_JAPANESE);
    PlaceBase(TARGET, 10, 30, SIDE_JAPANESE);
    PlaceBase(FIELD, 10, 60, SIDE_JAPANESE);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    // The three classes share the same figures and differ in type alone, so a choice between their
    // ships cannot rest on speed or capacity.
    DefineShipClass(ClassOf(SHIP_AK), SHIP_AK, 10, 14, 6000, 1000, 2000);
    DefineShipClass(ClassOf(SHIP_AP), SHIP_AP, 10, 14, 6000, 1000, 2000);
    DefineShipClass(ClassOf(SHIP_TK), SHIP_TK, 10, 14, 6000, 1000, 2000);
  }
  // The formation requests are globals that outlive a test; clearing them here keeps leftovers out
  // of the next test in the same program.
  void TearDown() override { ClearFormation(); }
  static void ClearFormation() {
    gFormationMinEndurance = 0;
    gFormationMinCapacity = 0;
    gSelectedTaskForce = 0;
  }
  // Deriving the class id from the type code gives each type its own class and keeps
  // DefineShipClass and AddShip in agreement about the number.
  static int16_t ClassOf(int16_t type) { return static_cast<int16_t>(100 + type); }

  // An idle task force of the HQ at (10, y) formed as `kind`, with one ship: a tanker
  // for fuel and oil forces, else a cargo ship.
  static int16_t Convoy(int16_t ship, int16_t y, uint8_t kind, uint8_t mission = TF_MISSION_TRANSPORT) {
    // A force of kind 6, as the replenishment tests use, is not TF_KIND_CARGO and therefore gets a
    // tanker too.
    AddShip(ship, ClassOf(kind == TF_KIND_CARGO ? SHIP_AK : SHIP_TK), HOME);
    const int16_t tf = FormTaskForce(HOME, {ship});
    Location& t = gLocations[tf];
    // The force is formed at HOME and then moved by rewriting its row. Its distance to TARGET
    // becomes the difference from row 30: row 32 is 2 hexes away, row 85 is 55.
    t.y = y;
    t.hq = HQ;
    t.missionKind = kind;
    t.mission = mission;
    // A fixed lift, set over whatever the formation worked out, lets the tests add up diverted
    // capacity in round numbers.
    t.portCargoCapacity = 3000;
    return tf;
  }
  // Builds the notice text a diversion should raise. The notice shows the remainder of the id
  // after 7000, so task force 7001 appears as TF 1.
  static std::string Diverted(const char* kind, int16_t tf) {
    return std::string(kind) + " TF " + std::to_string(tf % 7000) + " is diverted to " + gLocations[TARGET].name;
  }
};

TEST_F(ObjectiveReinforcementTest, WithNoAmountOnlyOneLadenCargoForceIsDiverted) {
  // The empty force is the nearest, 2 hexes from TARGET against 10 and 11 for the laden ones, so a
  // choice by distance alone would take it and fail here.
  const int16_t empty = Convoy(1, 32, TF_KIND_CARGO);
  const int16_t laden = Convoy(2, 40, TF_KIND_CARGO);
  const int16_t laden2 = Convoy(3, 41, TF_KIND_CARGO);
  gLocations[laden].suppliesAboard = 12000;
  gLocations[laden2].suppliesAboard = 12000;
  // The recorder must exist before the call whose notices it is to hold.
  NoticeRecorder notices;

  DivertCargoTaskForce(HQ, TARGET, 0);

  EXPECT_EQ(gLocations[empty].orderedDestination, 0) << "an empty force is no answer to amount 0";
  EXPECT_EQ(gLocations[laden].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[laden].homeBase, TARGET);
  EXPECT_EQ(gLocations[laden].hasOrderedDestination, 1);
  EXPECT_EQ(gLocations[laden2].orderedDestination, 0) << "one force only";
  // The call also leaves its choice in gSelectedTaskForce, which ClearFormation set to 0
  // beforehand.
  EXPECT_EQ(gSelectedTaskForce, laden);
  EXPECT_TRUE(notices.Has(Diverted("Cargo", laden)));
}

TEST_F(ObjectiveReinforcementTest, AnAmountDivertsOneForcePerPassUntilTheLiftIsGathered) {
  const int16_t near = Convoy(1, 32, TF_KIND_CARGO);
  const int16_t mid = Convoy(2, 45, TF_KIND_CARGO);
  const int16_t beyond = Convoy(3, 85, TF_KIND_CARGO);  // 55 hexes: beyond the limit
  const int16_t spare = Convoy(4, 50, TF_KIND_CARGO);
  // Near lifts 3000 and mid 5000, exactly the 8000 asked for, so the test also fixes that reaching
  // the amount is enough. Spare lies 20 hexes away, closer than beyond, and is left out because
  // nothing more is needed.
  gLocations[mid].portCargoCapacity = 5000;

  DivertCargoTaskForce(HQ, TARGET, 8000);

  EXPECT_EQ(gLocations[near].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[mid].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[spare].orderedDestination, 0) << "3000 + 5000 reached the amount";
  EXPECT_EQ(gLocations[beyond].orderedDestination, 0);
  EXPECT_EQ(gSelectedTaskForce, mid) << "the largest diverted";
}

TEST_F(ObjectiveReinforcementTest, TheGatheredLiftIsCountedPastTheSixteenBitRange) {
  // 20000 + 20000 reaches 30000; counted in 16 bits the total would wrap negative and a
  // third force would be diverted.
  int16_t forces[3];
  const int16_t rows[3] = {32, 40, 45};
  for (int16_t i = 0; i < 3; ++i) {
    // Rows 32, 40 and 45 put the forces 2, 10 and 15 hexes away, so the one left over is the
    // farthest.
    forces[i] = Convoy(static_cast<int16_t>(i + 1), rows[i], TF_KIND_CARGO);
    // Two such forces lift 40000, which as a signed 16-bit number is -25536 and would still look
    // short of 30000.
    gLocations[forces[i]].portCargoCapacity = 20000;
    gLocations[forces[i]].suppliesAboard = 12000;
  }

  DivertCargoTaskForce(HQ, TARGET, 30000);

  EXPECT_EQ(gLocations[forces[0]].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[forces[1]].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[forces[2]].orderedDestination, 0);
}

TEST_F(ObjectiveReinforcementTest, TankersAndReplenishmentForcesAreTakenOnlyWithinTheirLimits) {
  struct Case {
    const char* what;
    // A plain function pointer lets one loop drive both routines; the captureless lambdas in the
    // table convert to this type.
    void (*divert)(int16_t, int16_t);
    uint8_t kind, mission;
    int32_t fuel, oil;
    int16_t hexes;
    bool taken;
    const char* line;
  };
  // Each routine is tried on both sides of its limit. For the replenisher, 12 hexes give 10 x 12 x
  // 4 = 480, under 500, while 13 give 520 and are refused.
  const Case cases[] = {
      {"tanker at 99 hexes", DivertTankerToBase, TF_KIND_TANKER, TF_MISSION_TRANSPORT, 0, 5000, 99, true, "Tanker"},
      {"tanker at 100 hexes", DivertTankerToBase, TF_KIND_TANKER, TF_MISSION_TRANSPORT, 0, 5000, 100, false, ""},
      // 10 × hexes × 4 (fuel below 10000) must stay below 500.
      {"replenisher at 12", [](int16_t hq, int16_t base) { DivertReplenishmentToBase(hq, base); }, 6, TF_MISSION_REPLENISHMENT, 5000, 0, 12, true, "Replenish"},
      {"replenisher at 13", [](int16_t hq, int16_t base) { DivertReplenishmentToBase(hq, base); }, 6, TF_MISSION_REPLENISHMENT, 5000, 0, 13, false, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    // TARGET is on row 30, so adding the distance gives the row: 99 hexes puts the force on row
    // 129.
    const int16_t tf = Convoy(1, static_cast<int16_t>(30 + c.hexes), c.kind, c.mission);
    gLocations[tf].fuelAboard = c.fuel;
    gLocations[tf].oilAboard = c.oil;
    // The cargo is entered both as the force's total and as the ship's own load, so the two
    // records agree whichever one is read.
    gShips[1].cargoFuel = static_cast<uint16_t>(c.fuel);
    gShips[1].cargoOil = static_cast<uint16_t>(c.oil);
    NoticeRecorder notices;
    c.divert(HQ, TARGET);
    EXPECT_EQ(gLocations[tf].orderedDestination == TARGET, c.taken) << c.what;
    // A replenisher that is taken changes to the kind and mission of an ordinary tanker transport,
    // so both routines share these checks. A refused force has no diversion to describe.
    if (c.taken) {
      EXPECT_EQ(gLocations[tf].missionKind, TF_KIND_TANKER) << c.what;
      EXPECT_EQ(gLocations[tf].mission, TF_MISSION_TRANSPORT) << c.what;
      EXPECT_TRUE(notices.Has(Diverted(c.line, tf))) << c.what;
    }
  }
}

TEST_F(ObjectiveReinforcementTest, TheReservedHeadquartersDivertsNoReplenishment) {
  PlaceHeadquarters(105, 10, 10, SIDE_JAPANESE, HQ_KIND_COMMAND, 5);
  const int16_t tf = Convoy(1, 32, 6, TF_MISSION_REPLENISHMENT);
  gLocations[tf].fuelAboard = 30000;
  DivertReplenishmentTF(105, TARGET);
  EXPECT_EQ(gLocations[tf].orderedDestination, 0);
  // The test changes nothing between the two calls, so distance or fuel cannot explain the refusal
  // above.
  DivertReplenishmentTF(HQ, TARGET);
  EXPECT_EQ(gLocations[tf].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[tf].homeBase, TARGET);
}

TEST_F(ObjectiveReinforcementTest, AHeadquartersBaseGetsAMajorSupplyConvoyOnlyWhenItNeedsOne) {
  struct Case {
    const char* what;
    int16_t port, airfield;
    int32_t supportHave, supportNeed, devicePoints;
    bool convoy;
  };
  // The first two cases both have support of 0 against 10, but the second has no port or airfield.
  // The third meets its support, 10 of 10, with an engineers figure of 51, and gets no convoy
  // although suppliesRequired is still 1000.
  for (const Case& c : {Case{"short of supplies", 3, 3, 0, 10, 0, true},
                        Case{"no port, airfield or units", 0, 0, 0, 10, 0, false},
                        Case{"support met and engineers in hand", 3, 3, 10, 10, 51, false}}) {
    SetUp();
    // Four cargo ships wait at HOME in every case, so a missing convoy is a decision and not a
    // lack of shipping.
    for (int16_t ship = 1; ship <= 4; ++ship) AddShip(ship, ClassOf(SHIP_AK), HOME);
    Location& base = gLocations[FIELD];
    base.hq = HQ;
    base.port = c.port;
    base.airfield = c.airfield;
    base.strength() = 0;
    base.aviationSupportTotal = c.supportHave;
    base.aviationSupportRequired = c.supportNeed;
    base.engineers = c.devicePoints;
    base.suppliesRequired = 1000;
    // The zeros stand where the next test passes its support and engineer templates; here the
    // convoy alone is judged.
    PlanHeadquartersSupply(FIELD, 0, 0);
    bool sent = false;
    // The test is not told which force was formed, so it searches all task force slots for an
    // order to FIELD.
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) sent |= gLocations[tf].orderedDestination == FIELD;
    EXPECT_EQ(sent, c.convoy) << c.what;
  }
}

TEST_F(ObjectiveReinforcementTest, AHeadquartersBaseRaisesItsSupportAndEngineerUnitsFromTheTemplates) {
  // The templates belong to headquarters 30 and the base to 20, so the hq check below shows that a
  // raised unit takes its headquarters from the template.
  constexpr int16_t SUPPORT = 950, ENGINEERS = 951, TEMPLATE_HQ = 30;
  struct Case {
    const char* what;
    int32_t supply;
    bool engineers;
  };
  // Supplies of 2 x 1000 + 1000 and more pay for the engineers as well.
  for (const Case& c : {Case{"well supplied", 5000, true}, Case{"short of supplies", 2500, false}}) {
    SetUp();
    Location& base = gLocations[FIELD];
    base.hq = HQ;
    base.port = 3;
    base.airfield = 3;
    base.aviationSupportRequired = 10;
    base.suppliesRequired = 1000;
    base.supply = c.supply;
    for (int16_t id : {SUPPORT, ENGINEERS}) {
      Location& t = PlaceGroundUnit(id, 10, 10, SIDE_JAPANESE, LOC_TYPE_ENGINEER);
      t.hq = TEMPLATE_HQ;
      // The templates differ in their device. Both hold six of it while a raised unit is expected
      // with one, so the count is not copied from the template.
      t.devices[0] = id == SUPPORT ? 254 : 251;
      t.deviceCounts[0] = 6;
    }

    PlanHeadquartersSupply(FIELD, SUPPORT, ENGINEERS);

    // The base keeps the ids of its raised units in baseForceUnit and engineerUnit, which is how
    // the test finds them.
    const int16_t support = base.baseForceUnit;
    // The id indexes gLocations in the checks that follow, so the test has to stop here if no unit
    // was raised.
    ASSERT_GE(support, FIRST_UNIT_ID) << c.what;
    EXPECT_EQ(gLocations[support].x, 10) << c.what;
    EXPECT_EQ(gLocations[support].y, 60) << c.what;
    EXPECT_EQ(gLocations[support].hq, TEMPLATE_HQ) << c.what;
    EXPECT_EQ(gLocations[support].deviceCounts[0], 1) << c.what << ": one aviation-support element";
    const int16_t engineers = base.engineerUnit;
    EXPECT_EQ(engineers >= FIRST_UNIT_ID, c.engineers) << c.what;
    if (engineers >= FIRST_UNIT_ID) {
      EXPECT_NE(engineers, support) << c.what;
      EXPECT_EQ(gLocations[engineers].deviceCounts[0], 1) << c.what;
    }
  }
}

TEST_F(ObjectiveReinforcementTest, AnAirborneUnitIsFetchedFromItsRearBaseByATransport) {
  for (int16_t ship = 1; ship <= 3; ++ship) AddShip(ship, ClassOf(SHIP_AP), HOME);
  Location& rear = gLocations[FIELD];
  rear.rearDepth = 2;
  constexpr int16_t PARAS = 1000, WEAKER = 1001;
  // Both units stand in the same hex with the same iconKind; assault strength, 40 against 10, is
  // the difference the choice is meant to rest on.
  for (int16_t id : {PARAS, WEAKER}) {
    Location& unit = PlaceGroundUnit(id, 10, 60, SIDE_JAPANESE);
    unit.iconKind = 13;
    unit.assault = id == PARAS ? 40 : 10;
  }
  NoticeRecorder notices;

  OrderAirborneReinforcement(HQ, TARGET);

  const int16_t tf = gLocations[HQ].operationTaskForce;
  ASSERT_TRUE(IsTaskForceId(tf));
  // Force and unit point at each other through landingOrdered, and both links have to hold. The
  // force's destination is the first leg, to the rear base, while orderedDestination keeps the
  // final goal.
  EXPECT_EQ(gLocations[tf].landingOrdered, PARAS);
  EXPECT_EQ(gLocations[PARAS].landingOrdered, tf);
  EXPECT_EQ(gLocations[WEAKER].landingOrdered, 0);
  EXPECT_EQ(gLocations[tf].destination, FIELD);
  EXPECT_EQ(gLocations[tf].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[tf].computerControl, 1);
  const std::string line = "event " + std::to_string(tf) + " 9: TF " + std::to_string(tf % 7000) + " will move to " +
                           gLocations[FIELD].name + " to PICK up " + gLocations[PARAS].name;
  bool found = false;
  // Searching backwards from position 0 matches only a line that starts with the expected text, so
  // any wording after the unit's name is left free.
  for (const std::string& l : notices.Lines()) found |= l.rfind(line, 0) == 0;
  EXPECT_TRUE(found) << line;
}

TEST_F(ObjectiveReinforcementTest, TheSeaLiftOfAnAirborneUnitAsksItsTripInHexesNotMovementPoints) {
  // The home base is short of shipping, so both formations there are refused before the
  // transport rules reset the endurance asked for: what is left is the caller's request.
  gLocations[HOME].hasOrderedDestination = 1;
  gLocations[FIELD].rearDepth = 2;
  Location& unit = PlaceGroundUnit(1000, 10, 60, SIDE_JAPANESE);
  unit.iconKind = 13;
  unit.assault = 40;

  OrderAirborneReinforcement(HQ, TARGET);

  EXPECT_EQ(gFormationMinEndurance, LocationDistance(HOME, FIELD) + LocationDistance(FIELD, TARGET));
  // HOME on row 10 to FIELD on row 60 is 50 hexes, and back to TARGET on row 30 is 30 more. The
  // literal catches a change in LocationDistance that would shift both sides of the check above
  // together.
  EXPECT_EQ(gFormationMinEndurance, 80);
}

TEST_F(ObjectiveReinforcementTest, ACargoForceFormedAtTheSupplyBaseSailsToPickUpAnAirGroupAtItsPort) {
  constexpr int16_t GROUP = 7;
  // Two cargo ships at the supply base; ten fighters waiting at the rear port.
  auto arrange = [this] {
    SetUp();
    gLocations[HQ].hqPlanBase = HOME;
    for (int16_t ship = 1; ship <= 2; ++ship) AddShip(ship, ClassOf(SHIP_AK), HOME);
    PlaceAircraftType(1, {.name = "Zero"});
    PlaceAirGroup(GROUP, {.name = "Tainan", .side = SIDE_JAPANESE, .nationality = 1, .location = FIELD});
    gAirGroups[GROUP].readyCount = 10;
  };
  arrange();
  NoticeRecorder notices;

  OrderAirGroupSealift(HQ, GROUP, TARGET);

  const int16_t tf = gShips[1].taskForceId;
  ASSERT_TRUE(IsTaskForceId(tf));
  const Location& x = gLocations[tf];
  // An air group goes into the same field as a ground unit, offset by SHIP_ID_BASE, so group 7 is
  // stored as SHIP_ID_BASE + 7.
  EXPECT_EQ(x.landingOrdered, SHIP_ID_BASE + GROUP);
  EXPECT_EQ(x.destination, FIELD);
  EXPECT_EQ(x.orderedDestination, TARGET);
  EXPECT_EQ(x.hq, HQ);
  EXPECT_EQ(x.retirement, 1);
  EXPECT_EQ(x.computerControl, 1);
  // Ten ready aircraft at 12 each ask for a capacity of 120.
  EXPECT_EQ(gFormationMinCapacity, 10 * 12) << "room for ten fighters";
  EXPECT_TRUE(notices.Has("TF " + std::to_string(tf % 7000) + " will move to " + gLocations[FIELD].name +
                          " to PICK up Tainan to REINFORCE " + gLocations[TARGET].name));

  // A group at a base without a port cannot be shipped.
  arrange();
  gLocations[FIELD].port = 0;
  OrderAirGroupSealift(HQ, GROUP, TARGET);
  EXPECT_EQ(gShips[1].taskForceId, 0);
}

TEST_F(ObjectiveReinforcementTest, AHomeBaseCargoForceFetchesTheGroupAndAnnouncesItOnlyAwayFromTheSupplyBase) {
  constexpr int16_t GROUP = 7;
  struct Case {
    const char* name;
    int16_t supplyBase;
    bool line;
  };
  // No ships at the supply base: the home base forms the force, which sails for the group.
  for (const Case& c : {Case{"group at the supply base", FIELD, false}, Case{"supply base elsewhere", TARGET, true}}) {
    SetUp();
    gLocations[HQ].hqPlanBase = c.supplyBase;
    for (int16_t ship = 1; ship <= 2; ++ship) AddShip(ship, ClassOf(SHIP_AK), HOME);
    gLocations[HOME].portCargoCapacity = 0;  // no supplied base near the group
    PlaceAircraftType(1, {.name = "Zero"});
    PlaceAirGroup(GROUP, {.name = "Tainan", .side = SIDE_JAPANESE, .nationality = 1, .location = FIELD});
    gAirGroups[GROUP].readyCount = 10;
    NoticeRecorder notices;

    OrderAirGroupSealift(HQ, GROUP, TARGET);

    const int16_t tf = gShips[1].taskForceId;
    ASSERT_TRUE(IsTaskForceId(tf)) << c.name;
    const Location& x = gLocations[tf];
    EXPECT_EQ(x.landingOrdered, SHIP_ID_BASE + GROUP) << c.name;
    EXPECT_EQ(x.destination, FIELD) << c.name;
    EXPECT_EQ(x.orderedDestination, TARGET) << c.name;
    EXPECT_EQ(gLocations[HQ].supplyCapacity, 10 * 12) << c.name << ": the shipping asked for";
    EXPECT_EQ(gAirGroups[GROUP].readyCount, 10) << c.name << ": nothing crated from afar";
    EXPECT_EQ(notices.Has("to PICK up Tainan to REINFORCE"), c.line) << c.name;
  }
}

TEST_F(ObjectiveReinforcementTest, AHandOverTransportWhereNoBaseNeedsSuppliesIsReleasedToPort) {
  // The need belongs to HOME, which shares the hex (10, 10) with the force. At 0 the force is
  // released; at 500 it keeps its unload order and its destination.
  for (const int32_t need : {0, 500}) {
    SetUp();
    gLocations[HOME].suppliesRequired = need;
    const int16_t tf = Convoy(1, 10, TF_KIND_CARGO);
    gLocations[tf].carrier = LOAD_ORDER_UNLOAD;
    gLocations[tf].orderedDestination = TARGET;
    gShips[1].cargoSupplies = 800;
    // The call also deals with hand-over transports. Their new course comes from their own
    // position and not from the base passed in, which is why FIELD appears in neither outcome.
    DivertReplenishmentTF(HQ, FIELD);
    if (need == 0) {
      EXPECT_EQ(gLocations[tf].carrier, 0);
      EXPECT_EQ(gLocations[tf].orderedDestination, NearestFriendlyPort(tf));
      EXPECT_EQ(gLocations[tf].homeBase, gLocations[tf].orderedDestination);
    } else {
      EXPECT_EQ(gLocations[tf].carrier, LOAD_ORDER_UNLOAD) << "the base in its hex still needs supplies";
      EXPECT_EQ(gLocations[tf].orderedDestination, TARGET);
    }
  }
}

TEST_F(ObjectiveReinforcementTest, AHandOverTransportReleasedToPortKeepsItsFuelledTankers) {
  const int16_t tf = Convoy(1, 20, TF_KIND_CARGO);
  AddShip(2, ClassOf(SHIP_TK), HOME);
  // The second argument is the force the ship goes into: the last check finds ship 2 in tf.
  RemoveShipFromTaskForce(2, tf);
  Location& t = gLocations[tf];
  t.flagship = 1;
  t.carrier = LOAD_ORDER_UNLOAD;
  t.fuelAboard = 500;
  // The 500 matches the force's fuelAboard, so ship 2 counts as a fuelled tanker, the kind that
  // might be sent off on a run of its own.
  gShips[2].cargoFuel = 500;

  DivertReplenishmentTF(HQ, FIELD);

  EXPECT_EQ(t.carrier, 0) << "released to port";
  EXPECT_EQ(t.orderedDestination, NearestFriendlyPort(tf));
  EXPECT_EQ(gShips[2].taskForceId, tf) << "no tanker run split off for the released course";
}

}  // namespace
