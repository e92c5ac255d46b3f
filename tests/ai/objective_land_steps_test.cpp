/*
 * Runs the AI's land planning steps for a Japanese headquarters and checks what they write: a
 * unit's target and march, an objective's attack tallies, a stage's ship quotas. The base fixture
 * lays out the supply base, the staging base with the unit in its hex, and an Allied objective 10
 * rows beyond; two derived fixtures add the inputs for attack tallies and invasion shipping. State
 * lives in global rows, so loops over cases call SetUp again on each pass. Where nothing may
 * change, rows are compared with copies taken beforehand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ai/operations/task_force_formation.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/flood_fills.h"
#include "world/hex_grids.h"
#include "world/location_theatre.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t OTHER_HQ = 21;
constexpr int16_t PLAN = 12;
constexpr int16_t DEPOT = 342;      // the side's home base, (10, 10)
constexpr int16_t SUPPLY = 343;     // the HQ's supply base, (10, 14)
constexpr int16_t STAGE = 344;      // the HQ's staging base, (10, 50)
constexpr int16_t OBJECTIVE = 400;  // an Allied base, (10, 60)
constexpr int16_t FRIENDLY = 401;   // a Japanese base, (20, 60)
constexpr int16_t UNIT = 1000;

class ObjectiveLandStepsTest : public ::testing::Test {
 protected:
  // Called by gtest and again by the loops over cases, so it rebuilds everything from a reset
  // world instead of adding to the last one.
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    ClearFormation();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    Location& hq = PlaceHeadquarters(HQ, 10, 14, SIDE_JAPANESE, HQ_KIND_COMMAND, 5);
    hq.hqPlan = PLAN;
    hq.hqPlanBase = SUPPLY;
    hq.hqBase = STAGE;
    // The plan and the headquarters point at each other: hqPlan leads to the plan, location leads
    // back.
    gHqPlans[PLAN].location = HQ;
    gHqPlans[PLAN].state = PLAN_PREPARING;
    // Same hex, side and kind as HQ, so the hq number on a unit is what tells the two commands
    // apart.
    PlaceHeadquarters(OTHER_HQ, 10, 14, SIDE_JAPANESE, HQ_KIND_COMMAND, 5);
    PlaceBase(DEPOT, 10, 10, SIDE_JAPANESE);
    PlaceBase(SUPPLY, 10, 14, SIDE_JAPANESE);
    PlaceBase(STAGE, 10, 50, SIDE_JAPANESE).hq = HQ;
    PlaceBase(OBJECTIVE, 10, 60, SIDE_ALLIED);
    PlaceBase(FRIENDLY, 20, 60, SIDE_JAPANESE);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = DEPOT;
    Location& unit = PlaceGroundUnit(UNIT, 10, 50, SIDE_JAPANESE);
    unit.hq = HQ;
    unit.assault = 300;
    unit.experience = 60;
  }
  // Scripted draws left over would otherwise be handed to the next test that rolls.
  void TearDown() override {
    ClearScriptedDiceDraws();
    ClearFormation();
  }
  static void ClearFormation() {
    gFormationMinEndurance = 0;
    gFormationMinCapacity = 0;
    gAllowReservedShips = 0;
    gSelectedTaskForce = 0;
  }
  // A byte comparison covers the whole row without naming its fields, so a stray write to any of
  // them fails the test.
  static bool RowsEqual(const Location& a, const Location& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(ObjectiveLandStepsTest, AUnitAlreadyInItsObjectiveHexIsLeftAsItIs) {
  Location& unit = gLocations[UNIT];
  unit.x = 10;
  unit.y = 60;
  unit.target = FRIENDLY;  // what it was last told stands
  const Location before = unit;

  SendUnitToObjective(UNIT, OBJECTIVE, HQ);

  EXPECT_TRUE(RowsEqual(unit, before));
}

TEST_F(ObjectiveLandStepsTest, AUnitOfAnotherHeadquartersIsNeverMoved) {
  gLocations[UNIT].hq = OTHER_HQ;
  gLocations[UNIT].airfield = 1;  // the second name it carries for a command change
  // Poor air cover makes this a base that pressing would take over for a unit of its own, so the
  // refusal has to come from the unit's headquarters.
  gLocations[FRIENDLY].airBalance = -5;
  const Location unitBefore = gLocations[UNIT];
  const Location friendlyBefore = gLocations[FRIENDLY];

  SendUnitToObjective(UNIT, OBJECTIVE, HQ);
  EXPECT_EQ(PressObjectiveWithUnit(HQ, UNIT, FRIENDLY, STAGE, SUPPLY), PRESS_NOTHING);
  PressObjectiveWithUnitDirect(HQ, UNIT, FRIENDLY, STAGE);
  CommitUnitToEnemyObjective(HQ, UNIT, OBJECTIVE, STAGE);
  CommitUnitToObjectiveOrPickup(HQ, UNIT, OBJECTIVE, STAGE);

  EXPECT_TRUE(RowsEqual(gLocations[UNIT], unitBefore));
  EXPECT_TRUE(RowsEqual(gLocations[FRIENDLY], friendlyBefore)) << "the objective is not taken over by the HQ";
  // For its own units CommitUnitToObjectiveOrPickup records the jump-off base here; it must stop
  // before that.
  EXPECT_EQ(gLocations[HQ].forwardAirBase, 0);
}

// For a friendly base, its hq field changing to HQ is the sign that the step got past its opening
// checks.
TEST_F(ObjectiveLandStepsTest, PressingNeedsARealObjectiveThatIsNotAQuietFriendlyBaseUnderAirCover) {
  struct Case {
    int16_t objective;
    int16_t airBalance;
    bool enemyThere;
    bool takenOver;  // the friendly objective's hq becomes the pressing HQ
  };
  const Case cases[] = {
      {0, 0, false, false},
      {FRIENDLY, 1, false, false},  // quiet and covered: nothing to do
      {FRIENDLY, 0, false, true},
      {FRIENDLY, 1, true, true},    // contested
      {OBJECTIVE, 5, false, false},  // an enemy base is pressed but not taken over
  };
  for (const Case& c : cases) {
    SetUp();
    // Objective 0 stands for none, so row 0 is left unwritten.
    if (c.objective > 0) gLocations[c.objective].airBalance = c.airBalance;
    if (c.enemyThere) PlaceGroundUnit(2000, 20, 60, SIDE_ALLIED);
    PressObjectiveWithUnit(HQ, UNIT, c.objective, STAGE, SUPPLY);
    EXPECT_EQ(gLocations[FRIENDLY].hq == HQ, c.takenOver) << c.objective << " " << c.airBalance;
  }
}

// The jump-off base is stored on the target's row as forwardAirBase. The relay keeps it if it is a
// base of the headquarters' side and sets it to 0 for an enemy base or a row that is a unit.
TEST_F(ObjectiveLandStepsTest, AJumpOffBaseThatIsNoBaseOfTheHeadquartersSideIsDroppedFromTheTarget) {
  struct Case {
    int16_t jumpOff;
    int16_t kept;
  };
  for (const Case& c : {Case{FRIENDLY, FRIENDLY}, Case{OBJECTIVE, 0}, Case{UNIT, 0}, Case{0, 0}}) {
    SetUp();
    gLocations[UNIT].target = OBJECTIVE;
    gLocations[OBJECTIVE].forwardAirBase = c.jumpOff;
    RelayHqUnitsToStageBases(HQ);
    EXPECT_EQ(gLocations[OBJECTIVE].forwardAirBase, c.kept) << c.jumpOff;
  }
}

// The radius goes 10, 20, 30, and a base is taken when its distance less 6 for airfield and port
// is below it: 35 - 6 = 29 passes at 30, while 36 - 6 = 30 does not. Its defence must also be
// below a dice draw.
TEST_F(ObjectiveLandStepsTest, TheTheatreSearchWidensByTenHexesAndGivesUpPastThirtyNine) {
  struct Case {
    const char* what;
    int16_t distance;
    int32_t defence;
    int16_t airBalance;
    bool convoy;
    int16_t theatreOffset;
    bool found;
    // A pass takes its second draw only after the first has beaten the defence. A find on the
    // third pass therefore costs 6, a defence that holds through three passes costs 3, and a base
    // ruled out beforehand costs 0.
    int32_t drawsTaken;
  };
  // The base's airfield 3 and port 3 come off its distance.
  const Case cases[] = {
      {"ten hexes off: the first pass", 10, 0, -150, false, 0, true, 2},
      {"35 hexes off (29 after the bonus): the third pass", 35, 0, -150, false, 0, true, 6},
      {"36 hexes off (30): never below a radius", 36, 0, -150, false, 0, false, 6},
      {"a defence of 29 below a draw of 30", 10, 29, -150, false, 0, true, 2},
      {"a defence of 30 never below the draw", 10, 30, -150, false, 0, false, 3},
      {"the air not clearly ours", 10, 0, -100, false, 0, false, 0},
      {"a troop convoy already bound for it", 10, 0, -150, true, 0, false, 0},
      {"another theatre", 10, 0, -150, false, 1, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& base = gLocations[OBJECTIVE];
    // The base shares the unit's y of 50, so its distance is simply the difference in x.
    base.x = static_cast<int16_t>(10 + c.distance);
    base.y = 50;
    base.capacity = 0;
    base.airfieldTarget = 0;
    base.garrisonValue = c.defence;
    base.airBalance = c.airBalance;
    if (c.convoy) {
      DefineShipClass(1, SHIP_AP, 10, 14);
      AddShip(30, 1, DEPOT);
      const int16_t convoy = FormTaskForce(DEPOT, {30});
      gLocations[convoy].orderedDestination = OBJECTIVE;
      gLocations[convoy].troopsAboard = 100;
    }
    // One pair for each pass. Against a defence of 30 the pairs shift, because a failing pass
    // takes a single draw: 30, 1 and 30 are tried and none exceeds it.
    ScriptDiceDraws({30, 1, 30, 1, 30, 1});

    const int16_t theatre = static_cast<int16_t>(GetLocationTheatre(OBJECTIVE) + c.theatreOffset);
    EXPECT_EQ(ChooseTheatreAttackTarget(UNIT, theatre), c.found ? OBJECTIVE : 0) << c.what;
    EXPECT_EQ(6 - ScriptedDiceDrawsLeft(), c.drawsTaken) << c.what;
    ClearScriptedDiceDraws();
  }
}

// The two passes are one point apart: with 90 march points at its hex the unit marches, with 89 it
// stays.
TEST_F(ObjectiveLandStepsTest, ASeasonedUnitWithAClearRoadMarchesOnItsTheatreTarget) {
  for (const int32_t points : {90, 89}) {
    SetUp();
    Location& base = gLocations[OBJECTIVE];
    base.x = 20;
    base.y = 50;
    base.airBalance = -150;
    // hqPlan is given the target's theatre number, so the search covers the theatre the base lies
    // in.
    gLocations[HQ].hqPlan = GetLocationTheatre(OBJECTIVE);
    gHexRangeGrid[HexGridIndex(10, 50)] = points;  // what the caller's fill left at the unit
    NoteHexRangeGridWritten();

    AttackTheatreTargetWithUnit(HQ, UNIT);

    const Location& unit = gLocations[UNIT];
    EXPECT_EQ(unit.destination == OBJECTIVE, points > 89) << points;
    if (points > 89) {
      EXPECT_EQ(unit.destX, 20);
      EXPECT_EQ(unit.aiAssignment, HQ);
    }
  }
}

// Adds what the drive step sums up. Guns 20, engineers 7 and assault 300 all differ, so a value
// landing in the wrong tally would show.
class DriveObjectiveTest : public ObjectiveLandStepsTest {
 protected:
  void SetUp() override {
    ObjectiveLandStepsTest::SetUp();
    gLocations[OBJECTIVE].hqBase = STAGE;
    Location& unit = gLocations[UNIT];
    unit.guns = 20;
    unit.engineers = 7;
  }
};

// An attack is overwhelming from 5 x (defence + 100), which is 500 with no defence. A unit aimed
// at another enemy base and far from the stage therefore joins at 499 but not at 500.
TEST_F(DriveObjectiveTest, AUnitJoinsTheAttackWhileTheAttackIsNotYetOverwhelming) {
  struct Case {
    int16_t previous;  // the unit's target before
    int16_t x;         // where the unit stands (the staging base is at x 10)
    int16_t attackStrength;
    bool joins;
  };
  constexpr int16_t OTHER_ENEMY = 402;
  const Case cases[] = {
      {0, 30, 900, true},              // no target yet: it always joins
      {FRIENDLY, 30, 900, true},       // from a friendly target: the same
      {OTHER_ENEMY, 30, 499, true},    // from another attack, while this one is weak
      {OTHER_ENEMY, 30, 500, false},   // ... not once it holds 500 against no defence
      {OTHER_ENEMY, 12, 500, true},    // ... unless it stands within 2 hexes of the stage
      {OTHER_ENEMY, 30, 600, false},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceBase(OTHER_ENEMY, 40, 60, SIDE_ALLIED);
    Location& unit = gLocations[UNIT];
    unit.target = static_cast<uint16_t>(c.previous);
    unit.x = c.x;
    Location& objective = gLocations[OBJECTIVE];
    objective.attackStrength = c.attackStrength;
    objective.attackerCount = 1;

    AssignUnitToDriveObjective(HQ, UNIT, OBJECTIVE, FRIENDLY);

    // The jump-off base is recorded on the objective whether the unit joins or is refused.
    EXPECT_EQ(objective.forwardAirBase, FRIENDLY);
    if (c.joins) {
      EXPECT_EQ(unit.target, OBJECTIVE) << c.previous << " at " << c.x;
      EXPECT_EQ(objective.attackerCount, 2);
      EXPECT_EQ(objective.attackStrength, c.attackStrength + 300);
      EXPECT_EQ(objective.attackArtillery, 20);
      EXPECT_EQ(objective.attackEngineering, 7);
    } else {
      EXPECT_EQ(unit.target, c.previous) << c.previous << " at " << c.x;
      EXPECT_EQ(objective.attackerCount, 1);
      EXPECT_EQ(objective.attackStrength, c.attackStrength);
    }
  }
}

// The defence puts the overwhelming mark at 50500, beyond a 16-bit tally, so the unit is accepted:
// 32700 + 300 = 33000, held at 32767.
TEST_F(DriveObjectiveTest, AnAttackTallyStopsAtItsLimitInsteadOfWrapping) {
  Location& objective = gLocations[OBJECTIVE];
  objective.garrisonValue = 10000;  // 5 × (10000 + 100) is more than any tally: never overwhelming
  objective.attackStrength = 32700;
  objective.attackerCount = 1;

  AssignUnitToDriveObjective(HQ, UNIT, OBJECTIVE, FRIENDLY);

  EXPECT_EQ(gLocations[UNIT].target, OBJECTIVE);
  EXPECT_EQ(objective.attackStrength, 32767);
}

// At 900 against a mark of 500, a combat unit from another attack would be refused. Artillery is
// judged by its own quota of 40 for each attacker, so two attackers leave room up to 80.
TEST_F(DriveObjectiveTest, SupportPiecesFillTheirOwnQuotasOnceTheStrengthIsEnough) {
  constexpr int16_t OTHER_ENEMY = 402;
  PlaceBase(OTHER_ENEMY, 40, 60, SIDE_ALLIED);
  Location& objective = gLocations[OBJECTIVE];
  objective.attackStrength = 900;
  objective.attackerCount = 2;
  Location& unit = gLocations[UNIT];
  unit.target = OTHER_ENEMY;
  // Far from the stage at x 10, so nearness cannot be what lets the unit in.
  unit.x = 30;
  unit.type = LOC_TYPE_ARTILLERY;
  AssignUnitToDriveObjective(HQ, UNIT, OBJECTIVE, 0);
  EXPECT_EQ(unit.target, OBJECTIVE);
  EXPECT_EQ(objective.attackArtillery, 20);
  EXPECT_EQ(objective.attackerCount, 2) << "a support piece is no attacker";
  EXPECT_EQ(objective.attackStrength, 900);

  // The first call changed the target; it is put back so the second call faces the same choice.
  unit.target = OTHER_ENEMY;
  objective.attackArtillery = 80;  // 40 for each attacker: full
  AssignUnitToDriveObjective(HQ, UNIT, OBJECTIVE, 0);
  EXPECT_EQ(unit.target, OTHER_ENEMY);
  EXPECT_EQ(objective.attackArtillery, 80);
}

TEST_F(DriveObjectiveTest, AnAttackAlreadyStrongAndCommandedEndsTheWholeAssignment) {
  constexpr int16_t OTHER_ENEMY = 402;
  constexpr int16_t SUB_UNIT = 3600;
  PlaceBase(OTHER_ENEMY, 40, 60, SIDE_ALLIED);
  // The sub-unit has no target, and a piece without one joins whatever the strength. That its
  // target stays 0 shows the call ended before weighing the pieces.
  Location& sub = PlaceGroundUnit(SUB_UNIT, 10, 50, SIDE_JAPANESE);
  sub.parentUnit = UNIT;
  sub.assault = 100;
  Location& unit = gLocations[UNIT];
  unit.subUnits[0] = SUB_UNIT;
  unit.target = OTHER_ENEMY;
  Location& objective = gLocations[OBJECTIVE];
  objective.attackStrength = 2001;
  objective.attackerCount = 4;
  objective.attackHqCount = 2;
  objective.attackArtillery = 50;
  const Location before = objective;

  AssignUnitToDriveObjective(HQ, UNIT, OBJECTIVE, 0);

  EXPECT_EQ(unit.target, OTHER_ENEMY);
  EXPECT_EQ(sub.target, 0);
  EXPECT_EQ(objective.attackStrength, before.attackStrength);
  objective.attackArtillery = 49;  // short of artillery: the pieces still come
  // Without a target the unit joins even at 2001, so this call tests the artillery condition
  // alone.
  unit.target = 0;
  AssignUnitToDriveObjective(HQ, UNIT, OBJECTIVE, 0);
  EXPECT_EQ(unit.target, OBJECTIVE);
  EXPECT_EQ(sub.target, OBJECTIVE);
  // The 4 attackers from before, plus the unit and its sub-unit.
  EXPECT_EQ(objective.attackerCount, 6);
}

// The two passes differ in the unit's supply alone: 0 or 100 of the 100 required.
TEST_F(DriveObjectiveTest, AFriendlyObjectiveUnderThreatTakesOnlyAUnitShortOfSupply) {
  for (const bool starved : {true, false}) {
    SCOPED_TRACE(starved ? "short of supply" : "supplied");
    SetUp();
    Location& objective = gLocations[FRIENDLY];
    objective.garrisonValue = 10;
    objective.threat = 50;
    Location& unit = gLocations[UNIT];
    unit.suppliesRequired = 100;
    unit.supply = starved ? 0 : 100;

    AssignUnitToDriveObjective(HQ, UNIT, FRIENDLY, 0);

    EXPECT_EQ(unit.target, starved ? FRIENDLY : 0);
    EXPECT_EQ(objective.attackerCount, 0) << "a friendly objective is held, not attacked";
    EXPECT_EQ(objective.attackStrength, 0);
  }
}

// The sub-unit names 999 as its parent, so the unit's entry for it is out of date. The step
// empties the entry and goes on with the unit by itself, giving one attacker.
TEST_F(DriveObjectiveTest, ASubUnitEntryNoLongerSplitFromTheUnitIsCleared) {
  constexpr int16_t SUB_UNIT = 3600;
  Location& sub = PlaceGroundUnit(SUB_UNIT, 10, 50, SIDE_JAPANESE);
  sub.parentUnit = 999;
  sub.assault = 100;
  gLocations[UNIT].subUnits[0] = SUB_UNIT;
  AssignUnitToDriveObjective(HQ, UNIT, OBJECTIVE, 0);
  EXPECT_EQ(gLocations[UNIT].subUnits[0], 0);
  EXPECT_EQ(sub.target, 0);
  EXPECT_EQ(gLocations[OBJECTIVE].attackerCount, 1);
}

// Sets up invasion shipping. The ship classes are numbered by their type codes, so a test can hand
// AddShip a type where it takes a class.
class InvasionStagingTest : public ObjectiveLandStepsTest {
 protected:
  void SetUp() override {
    ObjectiveLandStepsTest::SetUp();
    gLocations[OBJECTIVE].hqBase = STAGE;
    for (int16_t type : {SHIP_TB, SHIP_AO, SHIP_AK, SHIP_DD}) DefineShipClass(type, type, 12, 20, 6000, 500, 100);
  }
  // With no defence and no troops staged, the invasion asks for 4 escorts and 2 oilers.
  static void StockTheStage() {
    for (int16_t s = 10; s < 14; ++s) AddShip(s, SHIP_TB, STAGE);
    for (int16_t s = 20; s < 22; ++s) AddShip(s, SHIP_AO, STAGE);
  }
};

// A result of 1 means the ships at the stage cover the quotas. With no sealift asked for, the
// escort sum in the next test gives (0 + 8) / 4 + 2 = 4, as stocked.
TEST_F(InvasionStagingTest, AStageHoldingEveryShipTheInvasionNeedsIsReady) {
  StockTheStage();
  EXPECT_EQ(PrepareObjectiveLandForces(HQ, OBJECTIVE), 1);
  const Location& stage = gLocations[STAGE];
  EXPECT_EQ(stage.sealiftQuota, 0);
  EXPECT_EQ(stage.escortQuota, 4);
  EXPECT_EQ(stage.tankerQuota, 2);
  EXPECT_EQ(stage.destroyerQuota, 0) << "no defence: no surface combat ships";
}

TEST_F(InvasionStagingTest, TheNeedsGrowWithTheObjectivesDefenceAndAnyShortfallIsNotReady) {
  StockTheStage();
  gLocations[OBJECTIVE].garrisonValue = 300;
  gLocations[HQ].supplyCapacity = 10000;
  EXPECT_EQ(PrepareObjectiveLandForces(HQ, OBJECTIVE), 0);
  const Location& stage = gLocations[STAGE];
  EXPECT_EQ(stage.sealiftQuota, 17500) << "25 x 300 + 10000, under the cap of 1000 x (300 + 5)";
  EXPECT_EQ(stage.cargoQuota, 17500 / 2 / 4) << "the Japanese take a quarter of the cargo";
  EXPECT_EQ(stage.destroyerQuota, 7);
  EXPECT_EQ(stage.heavyShipQuota, 3);
  // 17500 / 4000 is cut to 4, so (4 + 8) / 4 + 2 = 5 escorts, one more than the stage holds.
  EXPECT_EQ(stage.escortQuota, (17500 / 4000 + 8) / 4 + 2);
}

// The recorded stage is the enemy's own base and the headquarters has none, so another is chosen:
// the supply base, here given a garrison of 300. It is written to both rows.
TEST_F(InvasionStagingTest, AnObjectiveStagedFromAnEnemyBaseGetsAStageOfItsOwnStoredOnTheHeadquarters) {
  gLocations[OBJECTIVE].hqBase = OBJECTIVE;  // the enemy holds the recorded stage
  gLocations[HQ].hqBase = 0;
  gLocations[SUPPLY].garrisonValue = 300;

  PrepareObjectiveLandForces(HQ, OBJECTIVE);

  EXPECT_EQ(gLocations[HQ].hqBase, SUPPLY);
  EXPECT_EQ(gLocations[OBJECTIVE].hqBase, SUPPLY);
  EXPECT_EQ(gLocations[SUPPLY].escortQuota, 4) << "the needs go on the chosen stage";
  EXPECT_EQ(gLocations[OBJECTIVE].escortQuota, 0);
}

// The two task forces differ in destination. The one bound for OBJECTIVE gets the stage as its
// disbandBase, the other keeps 0.
TEST_F(InvasionStagingTest, TransportsBoundForTheObjectiveLoadTheirTroopsAtTheStage) {
  StockTheStage();
  AddShip(40, SHIP_TB, DEPOT);
  const int16_t bound = FormTaskForce(DEPOT, {40});
  gLocations[bound].destination = OBJECTIVE;
  AddShip(41, SHIP_TB, DEPOT);
  const int16_t elsewhere = FormTaskForce(DEPOT, {41});
  gLocations[elsewhere].destination = FRIENDLY;

  PrepareObjectiveLandForces(HQ, OBJECTIVE);

  EXPECT_EQ(gLocations[bound].disbandBase, STAGE);
  EXPECT_EQ(gLocations[elsewhere].disbandBase, 0);
}

// Fuel is ample at both bases, 100000 against 1000 requested, so supplies decide: 90000 in stock
// at SUPPLY, none at STAGE.
TEST_F(ObjectiveLandStepsTest, SupplyRunsGoToAStagingBaseShortOfSuppliesAndNotToAStockedSupplyBase) {
  DefineShipClass(125, SHIP_AK, 10, 14, 6000, 1000, 2000);
  for (int16_t ship = 1; ship <= 8; ++ship) AddShip(ship, 125, DEPOT);
  for (int16_t base : {SUPPLY, STAGE}) {
    gLocations[base].fuel = 100000;
    gLocations[base].fuelRequested = 1000;
    gLocations[base].suppliesRequired = 1000;
  }
  gLocations[SUPPLY].supply = 90000;
  gLocations[STAGE].supply = 0;
  // The recorder has to exist before the call whose notices it is to catch.
  NoticeRecorder notices;

  SupplyHqBases(HQ);

  // A run must have been formed at all; without this check the loop below could pass with no task
  // force to look at.
  EXPECT_TRUE(notices.Has("Major Supply TF")) << testing::PrintToString(notices.Notices());
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (gLocations[tf].type != LOC_TYPE_TASK_FORCE) continue;
    EXPECT_NE(gLocations[tf].orderedDestination, SUPPLY);
  }
}

}  // namespace
