/*
 * Checks how area operations turn a table of objectives and unit ids into orders, and how related
 * planning routines move units, ships and supplies. A table row names an objective and then its
 * units, and an objective of 0 ends the table. The main fixture builds a Japanese headquarters
 * with its bases, cargo ships and objectives of both sides; a test then adjusts threat, air
 * balance, reach or stock and runs the operation. Orders appear in gLocations as targets,
 * destinations, base owners or new task forces. The range grid and scripted dice are global
 * inputs, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "ai/operations/task_force_formation.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/hex_map.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t DEPOT = 342;    // the Japanese home base, where the convoys form
constexpr int16_t SUPPLY = 343;   // the HQ's supply base
constexpr int16_t STAGING = 344;  // the HQ's stage base
constexpr int16_t OBJ = 471;      // a Japanese objective
constexpr int16_t ENEMY = 600;    // an Allied objective
constexpr int16_t ENEMY_STAGE = 601;
constexpr int16_t CARGO_CLASS = 107;

class AreaOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ClearScriptedDiceDraws();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    gFormationMinCapacity = 0;
    gFormationMinEndurance = 0;
    // Zero means that a hex is not reached. The grid has to start empty, because Reach marks
    // single hexes and a mark left from an earlier case would bring other units into range.
    std::fill(std::begin(gHexRangeGrid), std::end(gHexRangeGrid), int16_t{0});
    Location& hq = PlaceHeadquarters(HQ, 12, 10, SIDE_JAPANESE, HQ_KIND_COMMAND, 5);
    hq.hqPlanBase = SUPPLY;
    hq.hqBase = STAGING;
    PlaceBase(DEPOT, 10, 10, SIDE_JAPANESE);
    PlaceBase(SUPPLY, 10, 14, SIDE_JAPANESE);
    PlaceBase(STAGING, 10, 50, SIDE_JAPANESE);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = DEPOT;
    Stock(PlaceBase(OBJ, 10, 60, SIDE_JAPANESE));
    Stock(PlaceBase(ENEMY, 40, 40, SIDE_ALLIED));
    Stock(PlaceBase(ENEMY_STAGE, 44, 40, SIDE_ALLIED));
    DefineShipClass(CARGO_CLASS, SHIP_AK, 10, 14, 6000, 1000, 2000);
    for (int16_t ship = 1; ship <= 8; ++ship) AddShip(ship, CARGO_CLASS, DEPOT);
    // Units 900 to 905 stand in column 20 at rows 20 to 25 and the Allied ones in column 50, so no
    // unit starts in an objective's hex or in contact with the other side.
    for (int16_t unit = 900; unit <= 905; ++unit) PlaceGroundUnit(unit, 20, static_cast<int16_t>(unit - 880), SIDE_JAPANESE);
    for (int16_t unit = 950; unit <= 952; ++unit) PlaceGroundUnit(unit, 50, static_cast<int16_t>(unit - 930), SIDE_ALLIED);
  }
  // Leftover dice or formation settings would carry over into later tests, since they are globals.
  void TearDown() override {
    ClearScriptedDiceDraws();
    gFormationMinCapacity = 0;
    gSelectedTaskForce = 0;
  }
  // Well supplied, so that the convoy step orders nothing.
  static void Stock(Location& base) {
    base.supply = 90000;
    base.suppliesRequired = 1000;
    base.fuel = 90000;
    base.rearDepth = 10;
  }
  // Marks the hex where the unit stands now, so the unit has to be placed before this call and not
  // moved after it. The grid is one flat array with the column as the major index: unit 900 at
  // 20,20 is entry 20 * MAP_SIZE + 20.
  static void Reach(int16_t unit) {
    gHexRangeGrid[gLocations[unit].x * MAP_SIZE + gLocations[unit].y] = 5;
    NoteHexRangeGridWritten();
  }
  static void Threaten(int16_t base, int16_t threat, int32_t defence) {
    gLocations[base].threat = threat;
    gLocations[base].garrisonValue = defence;
  }
  // The Major Supply convoy bound for the base, 0 when none.
  static int16_t ConvoyFor(int16_t base) {
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      if (gLocations[tf].type == LOC_TYPE_TASK_FORCE && gLocations[tf].orderedDestination == base) return tf;
    }
    return 0;
  }
  // A march sets the destination, its coordinates, the target and the assigning headquarters
  // together. The target alone proves nothing, because a unit already in the objective's hex
  // receives it without any destination.
  static bool IsMarchingOn(int16_t unit, int16_t objective) {
    const Location& row = gLocations[unit];
    return row.destination == objective && row.destX == gLocations[objective].x &&
           row.destY == gLocations[objective].y && row.target == objective && row.aiAssignment == HQ;
  }
};

// The objective of 0 ends the table although a unit follows it in the same row, so OBJ and 901 are
// not read. Three scripted dice are offered and all three must remain, which shows that an empty
// table draws none.
TEST_F(AreaOperationsTest, AnEmptyTableOnlyTicksAndChoosesTheStageBase) {
  gLocations[HQ].hqBase = 0;
  const int16_t table[][AREA_ROW_LENGTH] = {{0, 900}, {OBJ, 901}};
  ScriptDiceDraws({1, 1, 1});
  NoticeRecorder notices;

  EXPECT_EQ(RunAreaOperation(table, HQ), 0);

  EXPECT_EQ(notices.Lines(), std::vector<std::string>{"tick"});
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 3);
  EXPECT_EQ(gLocations[OBJ].hq, 0) << "rows after the end are never read";
  EXPECT_EQ(gLocations[901].target, 0);
}

// A threat of 601 passes 500 by 101 and asks for help, 600 passes it by exactly 100 and does not,
// and an air balance of -1 stops the request even at 601. Unit 900 stands in the objective's hex,
// which leaves 901 and 902 and so 2 requests.
TEST_F(AreaOperationsTest, AThreatenedObjectiveAsksForReinforcementOncePerListedUnitAwayFromIt) {
  struct Case {
    int16_t threat;
    int16_t airBalance;
    int16_t requests;
  };
  // The threat must pass the defence (500) by more than 100, under friendly skies.
  for (const Case& c : {Case{601, 0, 2}, Case{600, 0, 0}, Case{601, -1, 0}}) {
    SetUp();
    Threaten(OBJ, c.threat, 500);
    gLocations[OBJ].airBalance = c.airBalance;
    gLocations[900].x = gLocations[OBJ].x;  // already there
    gLocations[900].y = gLocations[OBJ].y;
    const int16_t table[][AREA_ROW_LENGTH] = {{OBJ, 900, 901, 902}, {0}};

    EXPECT_EQ(RunAreaOperation(table, HQ), c.requests) << c.threat << " " << c.airBalance;

    // The base comes under the headquarters in each case, with or without requests.
    EXPECT_EQ(gLocations[OBJ].hq, HQ);
    EXPECT_EQ(gLocations[900].target, OBJ) << "the unit in the hex only takes its target";
    EXPECT_EQ(gLocations[900].destination, 0);
  }
}

// A march needs a unit that is in reach, ashore and out of contact. Units 901, 902 and 903 each
// fail exactly one of these, so a condition that stops working shows up as that unit marching.
TEST_F(AreaOperationsTest, ReachedUnitsAshoreMarchOntoTheirObjective) {
  for (int16_t unit : {900, 901, 903}) Reach(unit);  // 902 is out of reach
  gLocations[901].carryingShip = 5;                     // aboard a ship
  PlaceGroundUnit(960, gLocations[903].x, gLocations[903].y, SIDE_ALLIED);  // in contact
  gLocations[OBJ].airBalance = -1;  // the others go by the stage base instead
  const int16_t table[][AREA_ROW_LENGTH] = {{OBJ, 900, 901, 902, 903}, {0}};

  RunAreaOperation(table, HQ);

  EXPECT_TRUE(IsMarchingOn(900, OBJ));
  for (int16_t unit : {901, 902, 903}) EXPECT_NE(gLocations[unit].destination, OBJ) << unit;
  EXPECT_EQ(gLocations[HQ].target, OBJ);
}

// The half is taken in whole numbers: 501 / 2 gives 250, so a threat of 251 marches and 250 does
// not. After a march the headquarters keeps target 0.
TEST_F(AreaOperationsTest, AnEnemyObjectiveIsMarchedOnOnlyWhileItsThreatPassesHalfItsDefence) {
  struct Case {
    int16_t threat;
    bool marches;
  };
  for (const Case& c : {Case{251, true}, Case{250, false}}) {
    SetUp();
    Threaten(ENEMY, c.threat, 501);  // half of 501 is 250
    gLocations[ENEMY].hqBase = ENEMY_STAGE;
    Reach(900);
    const int16_t table[][AREA_ROW_LENGTH] = {{ENEMY, 900}};

    RunAreaOperation(table, HQ);

    EXPECT_EQ(IsMarchingOn(900, ENEMY), c.marches) << c.threat;
    EXPECT_EQ(gLocations[HQ].target, c.marches ? 0 : ENEMY) << "a unit sent by stage base aims its HQ too";
  }
}

TEST_F(AreaOperationsTest, AnEnemyObjectiveLosesAStageBaseTheOtherSideHolds) {
  gLocations[ENEMY].hqBase = ENEMY_STAGE;
  const int16_t table[][AREA_ROW_LENGTH] = {{ENEMY, 901}};

  RunAreaOperation(table, HQ);

  // The test leaves open which base takes its place: none at all, or one on the Japanese side. The
  // lower bound is checked first, so a value below 1 is not used as an index.
  const int16_t stage = gLocations[ENEMY].hqBase;
  EXPECT_NE(stage, ENEMY_STAGE);
  EXPECT_TRUE(stage < 1 || gLocations[stage].side == SIDE_JAPANESE);
  EXPECT_EQ(gLocations[HQ].target, ENEMY);
}

// A friendly base such as SUPPLY gives way to the objective just as an empty target does, while
// ENEMY stays. The world is not rebuilt between these cases; the headquarters target is written
// anew before each run.
TEST_F(AreaOperationsTest, TheHqKeepsAnEnemyTargetButTakesAFriendlyObjectiveUnderEnemyAir) {
  struct Case {
    uint16_t hqTarget;
    uint16_t expected;
  };
  gLocations[OBJ].airBalance = -1;
  for (const Case& c : {Case{0, OBJ}, Case{SUPPLY, OBJ}, Case{ENEMY, ENEMY}}) {
    gLocations[HQ].target = c.hqTarget;
    const int16_t table[][AREA_ROW_LENGTH] = {{OBJ, 900}};

    RunAreaOperation(table, HQ);

    EXPECT_EQ(gLocations[HQ].target, c.expected) << c.hqTarget;
  }
}

// The row keeps its Allied side, but a nationality of 0 takes it out of both tests. A threat of
// 900 over a defence of 0 and a reached unit would otherwise be enough for a march, so the zeros
// below show that the whole row is passed over.
TEST_F(AreaOperationsTest, ARecordWithoutNationalityIsNeitherFriendNorFoe) {
  gLocations[ENEMY].nationality = 0;
  Threaten(ENEMY, 900, 0);
  Reach(900);
  const int16_t table[][AREA_ROW_LENGTH] = {{ENEMY, 900}};

  EXPECT_EQ(RunAreaOperation(table, HQ), 0);

  EXPECT_EQ(gLocations[900].target, 0);
  EXPECT_EQ(gLocations[900].destination, 0);
  EXPECT_EQ(gLocations[HQ].target, 0);
  EXPECT_EQ(gLocations[ENEMY].hq, 0);
}

// The row lists no units, which leaves the convoy step as the part under test. The dice left over
// show how far it went: without a port all 6 remain, a failed first die leaves 5, and a remoteness
// of -1 stops it after the second, leaving 4.
TEST_F(AreaOperationsTest, TheConvoyStepDrawsItsDiceOnlyAsFarAsItsTestsGet) {
  struct Case {
    const char* what;
    int16_t port;
    int16_t ptBoats;
    int16_t rearDepth;
    int32_t supply;
    int32_t need;
    std::vector<int32_t> dice;  // scripted draws; six are offered
    int32_t draws;
    bool convoy;
  };
  const Case cases[] = {
      {"no port: no die", 0, 0, 5, 0, 1000, {}, 0, false},
      {"the first die fails", 3, 0, 5, 600, 1000, {50}, 1, false},
      {"a negative remoteness never passes", 3, 0, -1, 600, 1000, {10, 50}, 2, false},
      {"case 2 needs a port above 2", 2, 4, 5, 2500, 1000, {60, 40}, 2, false},
      {"case 1 sends a convoy", 3, 0, 5, 2999, 1000, {10, 40}, 2, true},
      {"case 2 draws its own die", 3, 4, 5, 15000, 5000, {10, 40, 40}, 3, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& obj = gLocations[OBJ];
    obj.port = c.port;
    obj.ptBoatCount = c.ptBoats;
    obj.rearDepth = c.rearDepth;
    obj.supply = c.supply;
    obj.suppliesRequired = c.need;
    std::vector<int32_t> script = c.dice;
    // Padding with 99 gives a step that goes further than expected a scripted value to draw, and
    // the extra draw then shows in the remaining count.
    script.resize(6, 99);
    ScriptDiceDraws({script[0], script[1], script[2], script[3], script[4], script[5]});
    const int16_t table[][AREA_ROW_LENGTH] = {{OBJ}};

    RunAreaOperation(table, HQ);

    // A case that sends a convoy runs on into the formation of a task force, so its draws are not
    // counted here.
    if (!c.convoy) {
      EXPECT_EQ(ScriptedDiceDrawsLeft(), 6 - c.draws) << c.what;
    }
    EXPECT_EQ(ConvoyFor(OBJ) != 0, c.convoy) << c.what;
  }
}

// The ENEMY row has two unit entries, so two are read from the fallback row: 0 is passed over, 902
// asks once, and 904 lies beyond the count. SUPPLY is threatened just as much and lists 903, but a
// held main objective adds no request, which leaves a result of 1.
TEST_F(AreaOperationsTest, TheFallbackRowStandsInForALostObjectiveAndOnlyItCounts) {
  Threaten(OBJ, 501, 500);  // threatened, without the margin of 100
  Threaten(SUPPLY, 501, 500);
  const int16_t table[][AREA_ROW_LENGTH] = {{ENEMY, 900, 901}, {SUPPLY, 903}};
  // Unit entries of 0 are passed over; the main row says how many entries there are.
  const int16_t fallback[][AREA_ROW_LENGTH] = {{OBJ, 0, 902, 904}, {0}};

  EXPECT_EQ(RunAreaOperationWithFallback(table, fallback, HQ), 1);

  EXPECT_EQ(gLocations[HQ].target, OBJ);
  EXPECT_EQ(gLocations[ENEMY].hq, 0);
  EXPECT_EQ(gLocations[SUPPLY].hq, HQ) << "a held objective is taken under the HQ";
  EXPECT_EQ(gLocations[900].target, 0) << "the lost objective's units are not read";
}

// Unit 900 has the same reach and air balance with which RunAreaOperation marches it onto OBJ, so
// the different outcome comes from this variant.
TEST_F(AreaOperationsTest, TheFallbackVariantNeverMarches) {
  Reach(900);
  gLocations[OBJ].airBalance = -1;
  const int16_t table[][AREA_ROW_LENGTH] = {{OBJ, 900}};

  RunAreaOperationWithFallback(table, {}, HQ);

  EXPECT_NE(gLocations[900].destination, OBJ);
  EXPECT_EQ(gLocations[HQ].target, OBJ);
}

TEST_F(AreaOperationsTest, ALostObjectiveWithoutAFallbackRowIsPassedOver) {
  Reach(900);
  const int16_t table[][AREA_ROW_LENGTH] = {{ENEMY, 900}, {OBJ, 901}};
  // Under enemy air the objective becomes the headquarters target, which is the sign that the loop
  // went on to the second row.
  gLocations[OBJ].airBalance = -1;

  RunAreaOperationWithFallback(table, {}, HQ);

  EXPECT_EQ(gLocations[900].target, 0);
  EXPECT_EQ(gLocations[HQ].target, OBJ) << "the next row still runs";
}

// The supply top-up reads the theatre plan's headquarters.
class HqSupplyTopUpTest : public AreaOperationsTest {
 protected:
  // Adds four well-stocked ports on top of the base world, so a port draws a convoy only once a
  // case makes it short. The three plans point at the same headquarters, which leaves the plan
  // number to decide which port is served.
  void SetUp() override {
    AreaOperationsTest::SetUp();
    int16_t y = 70;
    for (int16_t base : {356, 421, 384, 674}) {
      Location& row = PlaceBase(base, 10, y, SIDE_JAPANESE);
      Stock(row);
      row.airBalance = 60;
      y = static_cast<int16_t>(y + 10);
    }
    for (int16_t plan : {3, 6, 7}) gHqPlans[plan].location = HQ;
  }
};

// The limit is strict: with a need of 20000, a stock of 69999 lies below 70000 and brings a
// convoy, while 70000 does not. Port 384 is short in every case, yet it is served only when HQ 6
// finds 421 stocked; a short 421 takes the convoy alone.
TEST_F(HqSupplyTopUpTest, EachTheatreHqTopsUpItsOwnPortsWhileJapaneseAndShort) {
  struct Case {
    const char* what;
    int16_t plan;
    int16_t base;
    int32_t supply;
    int32_t need;
    int16_t side;
    int16_t airBalance;
    int16_t convoyTo;  // 0: none
  };
  const Case cases[] = {
      {"HQ 7 below need + 50000", 7, 356, 69999, 20000, 0, 0, 356},
      {"HQ 7 at need + 50000", 7, 356, 70000, 20000, 0, 0, 0},
      {"HQ 7's port held by side 1", 7, 356, 69999, 20000, 1, 0, 0},
      {"HQ 6 tops up its first port", 6, 421, 69999, 20000, 0, 0, 421},
      {"HQ 6 turns to the second port", 6, 421, 70000, 20000, 0, 0, 384},
      {"HQ 3 with air balance above 50", 3, 674, 69999, 20000, 0, 51, 674},
      {"HQ 3 with air balance of 50", 3, 674, 69999, 20000, 0, 50, 0},
      {"other HQs do nothing", 5, 356, 69999, 20000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // The second port of HQ 6 is short by its wider margin: 131999 < 32000 + 100000.
    gLocations[384].supply = 131999;
    gLocations[384].suppliesRequired = 32000;
    gLocations[c.base].supply = c.supply;
    gLocations[c.base].suppliesRequired = c.need;
    gLocations[c.base].side = c.side;
    gLocations[c.base].airBalance = c.airBalance;

    RunHqSupplyTopUp(c.plan);

    // Looking at all four ports makes a convoy to the wrong one fail the case, not just a missing
    // one.
    for (int16_t base : {356, 421, 384, 674}) {
      EXPECT_EQ(ConvoyFor(base) != 0, base == c.convoyTo) << c.what << ": " << base;
    }
  }
}

}  // namespace

namespace {

TEST(ConvergeAlliedUnitsOnBaseTest, EveryAlliedLocationTheFillReachesMarchesOnTheBase) {
  ResetWorld();
  // Real land is needed here, because the reach comes from a fill over the hex map and not from
  // marks written into the range grid by hand.
  HexMapBuilder().LandRect(20, 20, 40, 40).BuildInto(gHexMap);
  PlaceHeadquarters(103, 30, 30, SIDE_ALLIED, HQ_KIND_COMMAND, 5);
  Location& base = PlaceBase(750, 30, 30, SIDE_ALLIED);
  base.supply = 90000;
  // Open ground costs 50 points a step: the fill of 100 reaches the next hexes only.
  PlaceGroundUnit(900, 31, 30, SIDE_ALLIED);
  PlaceBase(751, 29, 30, SIDE_ALLIED);           // bases of the side march too
  PlaceGroundUnit(901, 30, 30, SIDE_ALLIED);     // already there
  PlaceGroundUnit(902, 31, 30, SIDE_JAPANESE);   // the other side
  PlaceGroundUnit(903, 33, 30, SIDE_ALLIED);     // out of reach

  ConvergeAlliedUnitsOnBase();

  for (int16_t id : {900, 751}) {
    const Location& row = gLocations[id];
    EXPECT_EQ(row.destination, 750) << id;
    EXPECT_EQ(row.destX, 30) << id;
    EXPECT_EQ(row.destY, 30) << id;
    EXPECT_EQ(row.target, 750) << id;
    EXPECT_EQ(row.aiAssignment, 103) << id;
  }
  // The command 103 and unit 901 already stand in the base's hex, 902 belongs to the other side
  // and 903 is three columns away.
  for (int16_t id : {103, 901, 902, 903}) EXPECT_EQ(gLocations[id].destination, 0) << id;
}

}  // namespace

namespace {

TEST(RelocateFleetToForwardBaseTest, SubmarinesAndCargoShipsLeaveBase614ForTheForwardBase) {
  ResetWorld();
  gComputerSide = AI_PLAYS_BOTH;
  gActiveAiModule = 0;
  gSelectedTaskForce = 0;
  PlaceHeadquarters(1, 100, 100, SIDE_ALLIED, HQ_KIND_COMMAND, 5);
  PlaceHeadquarters(107, 60, 60, SIDE_ALLIED, HQ_KIND_COMMAND, 5);
  // The row comes from the id, so the five bases lie in different hexes: 614 at row 61 and 432 at
  // row 43.
  for (int16_t base : {614, 756, 767, 432, 532}) PlaceBase(base, 60, static_cast<int16_t>(base / 10), SIDE_ALLIED);
  DefineShipClass(40, SHIP_SS, 12, 18);
  DefineShipClass(41, SHIP_AK, 10, 14, 6000, 1000, 2000);
  for (int16_t ship = 3001; ship <= 3002; ++ship) AddShip(ship, 40, 614);
  for (int16_t ship = 3010; ship <= 3015; ++ship) AddShip(ship, 41, 614);

  RelocateFleetToForwardBase();

  EXPECT_EQ(gLocations[107].target, 756);
  // A ship leads to its task force by id, and 0 means it has none. The assert stops the test
  // before that 0 is used as an index.
  const int16_t patrol = gShips[3001].taskForceId;
  ASSERT_GT(patrol, 0) << "the submarines sail";
  EXPECT_EQ(gLocations[patrol].destination, 432);
  EXPECT_EQ(gLocations[patrol].homeBase, 767);
  const int16_t cargo = gShips[3010].taskForceId;
  ASSERT_GT(cargo, 0) << "the cargo ships sail";
  EXPECT_EQ(gLocations[cargo].destination, 756);
  EXPECT_EQ(gLocations[cargo].disbandBase, 767);
  EXPECT_EQ(gLocations[cargo].homeBase, 767);
  // Like every formation, the move leaves the endurance floor its last builder set.
  EXPECT_GT(gFormationMinEndurance, 1) << "the surface ships' floor for the trip to 756";
  // No fixture cleans up after this test, so the formation globals are put back by hand.
  gFormationMinEndurance = 0;
  gFormationMinCapacity = 0;
  gSelectedTaskForce = 0;
}

}  // namespace
