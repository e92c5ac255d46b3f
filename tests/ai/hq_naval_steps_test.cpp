/*
 * Checks the naval steps an AI headquarters takes: gathering ships at an active base, building up
 * combat ships and lift, turning threatened transports back, and the Allied withdrawals of the
 * first days of the war. The base fixture lays out one Japanese headquarters with five bases and
 * an Allied base; two derived fixtures adapt it for transports and for December 1941. The tests
 * write straight into global tables such as gLocations, run one step and read the rows back.
 * Because that state is shared, table-driven tests call SetUp again for each case, then apply the
 * case's values, and only then run the step.
 */
#include <gtest/gtest.h>

#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t STAGE = 300;
constexpr int16_t SUPPLY = 301;
constexpr int16_t HOME = 302;
constexpr int16_t OUTPOST = 310;   // a base of the headquarters with ships of its own
constexpr int16_t FORWARD = 320;   // a base of the headquarters troops are bound for
constexpr int16_t ENEMY = 400;

// A stage base, a supply base and a home base give the gathering step its chain of fallbacks,
// while the outpost and the forward base serve as places ships come from or are bound for. All
// five belong to the one headquarters, so a test that needs a different owner or side must change
// the row itself.
class HqNavalStepsTest : public NavalTest {
 protected:
  void SetUp() override {
    // The parent fixture runs first so that nothing it sets up can overwrite the values assigned
    // below.
    NavalTest::SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    // This flag changes which bases are drawn on, so it starts at zero and is cleared again in
    // TearDown; a test that sets it would otherwise alter the tests that run after it.
    gRelocateForObjective = 0;
    Location& hq = PlaceHeadquarters(HQ, 20, 20, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    hq.hqBase = STAGE;
    hq.hqPlanBase = SUPPLY;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    for (const int16_t base : {STAGE, SUPPLY, HOME, OUTPOST, FORWARD}) {
      // The x coordinate comes from the id, which puts each base on its own hex of row 30: 300
      // lands at (30, 30), 302 at (32, 30) and 320 at (50, 30).
      Location& row = PlaceBase(base, static_cast<int16_t>(base - 270), 30, SIDE_JAPANESE);
      row.hq = HQ;
      // A bare count, with no ship added here to match it. The build-up tests set it back to zero
      // at the home and stage bases before they add real ships.
      row.shipCount = 1;
    }
    PlaceBase(ENEMY, 60, 60, SIDE_ALLIED);
  }
  void TearDown() override { gRelocateForObjective = 0; }

  // Short of supplies while the enemy rules the air over it.
  static void MakeShort(int16_t base) {
    // Both halves are needed for the fallback: a negative balance puts the air in enemy hands, and
    // the requirement creates the shortage. The stock of supplies itself is not touched.
    gLocations[base].airBalance = -10;
    gLocations[base].suppliesRequired = 1000;
  }
  // A task force of the side at sea, away from every base, based at `home`.
  int16_t TaskForceBasedAt(int16_t home, int16_t firstShip, int16_t side = SIDE_JAPANESE) {
    // The force has a single ship whose number is the caller's choice, so several forces in one
    // test need different numbers. Both the home and the disband base are filled in because the
    // gathering step rewrites the two together.
    const int16_t tf = SeaTaskForce(side, 90, 90, DESTROYER, firstShip, 1);
    gLocations[tf].homeBase = home;
    gLocations[tf].disbandBase = home;
    return tf;
  }
};

// The fallback runs from the stage base to the supply base to the home base and ends there. With
// all three short the force still goes home, since there is no further base to try.
TEST_F(HqNavalStepsTest, ShipsGatherAtTheStageBaseOrItsFallbackWhenItIsShortUnderEnemyAir) {
  struct Case {
    const char* what;
    bool stageShort;
    bool supplyShort;
    bool homeShort;
    int16_t active;
  };
  const Case cases[] = {
      {"a sound stage base", false, false, false, STAGE},
      {"a short stage base: the newly chosen one (the supply base)", true, false, false, SUPPLY},
      {"stage and supply short: the home base", true, true, false, HOME},
      {"every base short: the home base all the same", true, true, true, HOME},
  };
  for (const Case& c : cases) {
    // GoogleTest calls SetUp once per test, not once per loop pass. Without this call the bases
    // made short in one case would still be short in the next, and ship 1 would already be in use.
    SetUp();
    if (c.stageShort) MakeShort(STAGE);
    if (c.supplyShort) MakeShort(SUPPLY);
    if (c.homeShort) MakeShort(HOME);
    // The outpost is used because its ships are drawn on in routine gathering, whereas the stage
    // and supply bases keep theirs.
    const int16_t tf = TaskForceBasedAt(OUTPOST, 1);
    NoticeRecorder notices;

    RelocateShipsToActiveBases(HQ);

    EXPECT_EQ(gLocations[tf].homeBase, c.active) << c.what;
    EXPECT_EQ(gLocations[tf].disbandBase, c.active) << c.what;
    EXPECT_TRUE(notices.Has("SHIPS RELOCATE TO ACTIVE BASES")) << c.what;
    // These four globals are working state of the operation and must be back at zero when the step
    // returns, so that the next operation does not start with leftovers.
    EXPECT_EQ(gIdleShipFormationMode, 0) << c.what;
    EXPECT_EQ(gOperationFormationFlag, 0) << c.what;
    EXPECT_EQ(gCoverTarget, 0) << c.what;
    EXPECT_EQ(gSelectedTaskForce, 0) << c.what;
  }
}

// On turn 1 the step must return before doing anything at all, so the missing notice is checked as
// well as the unchanged home base.
TEST_F(HqNavalStepsTest, NothingIsGatheredOnTheFirstDay) {
  gCampaignState.turn = 1;
  const int16_t tf = TaskForceBasedAt(OUTPOST, 1);
  NoticeRecorder notices;

  RelocateShipsToActiveBases(HQ);

  EXPECT_EQ(gLocations[tf].homeBase, OUTPOST);
  EXPECT_TRUE(notices.Notices().empty());
}

TEST_F(HqNavalStepsTest, TheFixedGatheringBasesAreLaidOutOnTheMapWhicheverHeadquartersGathers) {
  gCampaignState.turn = 2;
  for (const int16_t fixed : {342, 852}) {
    // Integer division gives the two bases separate columns: 342 goes to x 34 and 852 to x 85.
    Location& base = PlaceBase(fixed, static_cast<int16_t>(fixed / 10), 50, SIDE_JAPANESE);
    // Cleared beforehand so that a slot of 1 or more afterwards can only come from the step
    // itself.
    base.slotX = 0;
    base.slotY = 0;
  }

  RelocateShipsToActiveBases(HQ);  // a headquarters neither base serves

  for (const int16_t fixed : {342, 852}) EXPECT_GE(gLocations[fixed].slotX, 1) << fixed;
}

// The objective flag opens up the supply base only. The stage base is where the ships gather, so
// its forces keep their home either way, and a force based at an enemy base is passed over even
// with the flag set.
TEST_F(HqNavalStepsTest, TheHeadquartersOwnBasesAreLeftAloneUnlessShipsGatherForAnObjective) {
  struct Case {
    const char* what;
    uint8_t forObjective;
    int16_t base;
    int16_t home;
  };
  const Case cases[] = {
      {"routine: the supply base keeps its ships", 0, SUPPLY, SUPPLY},
      {"routine: the stage base keeps its ships", 0, STAGE, STAGE},
      {"for an objective: the supply base's ships go to the stage base", 1, SUPPLY, STAGE},
      {"for an objective: the stage base is still not drawn on", 1, STAGE, STAGE},
      {"an enemy base is never drawn on", 1, ENEMY, ENEMY},
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t tf = TaskForceBasedAt(c.base, 1);
    // Has to come after SetUp, which resets the flag to zero.
    gRelocateForObjective = c.forObjective;

    RelocateShipsToActiveBases(HQ);

    EXPECT_EQ(gLocations[tf].homeBase, c.home) << c.what;
  }
}

// Three forces start from the same outpost and end differently: the one with troops takes its
// destination as its new home, the one needing fuel is re-homed but first sent to refuel where it
// is based, and the one that also has a load order is re-homed without a refuelling stop.
TEST_F(HqNavalStepsTest, TroopConvoysGoOnToTheirDestinationAndThirstyForcesStayWhereTheFuelIs) {
  const int16_t troops = TaskForceBasedAt(OUTPOST, 1);
  gLocations[troops].troopsAboard = 500;
  gLocations[troops].orderedDestination = FORWARD;
  // Nonzero at the start, so the later check for zero shows that the convoy was taken out of its
  // move group.
  gLocations[troops].moveGroup = 7100;
  const int16_t thirsty = TaskForceBasedAt(OUTPOST, 2);
  gLocations[thirsty].needsFuel = 1;
  // The outpost holds twice the fuel of the stage base, which is why the thirsty force refuels
  // there although its new home is the stage base.
  gLocations[OUTPOST].fuel = 20000;
  gLocations[STAGE].fuel = 10000;
  const int16_t sated = TaskForceBasedAt(OUTPOST, 3);
  gLocations[sated].needsFuel = 1;
  gLocations[sated].carrier = LOAD_ORDER_FUEL;

  RelocateShipsToActiveBases(HQ);

  const Location& t = gLocations[troops];
  EXPECT_EQ(t.moveGroup, 0);
  EXPECT_EQ(t.homeBase, FORWARD);
  EXPECT_EQ(t.destination, FORWARD);
  EXPECT_EQ(t.destX, gLocations[FORWARD].x);
  const Location& f = gLocations[thirsty];
  EXPECT_EQ(f.refuelAt, OUTPOST);
  EXPECT_EQ(f.destination, OUTPOST);
  EXPECT_EQ(f.homeBase, STAGE);
  EXPECT_EQ(f.disbandBase, STAGE);
  EXPECT_EQ(gLocations[sated].refuelAt, 0) << "a force with a load order is only re-homed";
  EXPECT_EQ(gLocations[sated].homeBase, STAGE);
}

// With 4 destroyers wanted, 0 present is a shortage and ships come from home; 9 is more than twice
// 4, so the surplus leaves; exactly 4 moves nothing.
TEST_F(HqNavalStepsTest, TheStageBaseIsBroughtToItsWantedCombatShips) {
  struct Case {
    const char* what;
    int16_t present;
    int16_t from;
    int16_t to;
  };
  // A Japanese headquarters sends a surplus back home (it has no forward base).
  const Case cases[] = {
      {"short of its wanted level: from home", 0, HOME, STAGE},
      {"above twice its wanted level: back home", 9, STAGE, HOME},
      {"at its wanted level: nothing moves", 4, 0, 0},
  };
  constexpr int16_t CRUISER = 131;
  constexpr int16_t DD = 132;
  for (const Case& c : cases) {
    SetUp();
    DefineShipClass(CRUISER, SHIP_CA, 20, 33);
    DefineShipClass(DD, SHIP_DD, 20, 35);
    for (const int16_t base : {HOME, STAGE}) gLocations[base].shipCount = 0;
    // In the case where nothing should move the ships still stand at the stage base, so the test
    // shows that the step declined to use them and not that it found none.
    const int16_t source = c.from > 0 ? c.from : STAGE;
    for (int16_t ship = 1; ship <= 3; ++ship) AddShip(ship, CRUISER, source);
    for (int16_t ship = 4; ship <= 7; ++ship) AddShip(ship, DD, source);
    // The step goes by this figure, which need not match the ships in port: the surplus case
    // claims 9 while four destroyers are there. It is written after the ships are added so that
    // the case's number stands.
    gLocations[STAGE].destroyers = c.present;
    gLocations[STAGE].destroyerQuota = 4;
    gLocations[HQ].carrierAircraft = 10;

    BuildUpHqBases(HQ);

    const int16_t tf = gShips[1].taskForceId;
    if (c.from == 0) {
      EXPECT_EQ(tf, 0) << c.what;
      continue;
    }
    // An ASSERT leaves the whole test on failure. That matters because the id is used next as an
    // index into the location table, and a ship without a task force would give row 0.
    ASSERT_TRUE(IsTaskForceId(tf)) << c.what;
    EXPECT_EQ(gLocations[tf].mission, TF_MISSION_SURFACE_COMBAT) << c.what;
    EXPECT_EQ(gLocations[tf].destination, c.to) << c.what;
  }
}

// The stage base's own figures can decide the move, and so can the headquarters' when the stage
// base is level. At the stage base 20000 against 10000 wanted is still within the margin while
// 40000 is a surplus; for the headquarters 15000 against 10000 is within it and 30000 is a
// surplus.
TEST_F(HqNavalStepsTest, AmphibiousLiftMovesBetweenTheStageBaseAndHomeByTheFiguresOfBoth) {
  struct Case {
    const char* what;
    int32_t stagePresent;
    int32_t stageWanted;
    int32_t hqPresent;
    int32_t hqWanted;
    int16_t from;  // 0: nothing moves
    int16_t to;
  };
  // A Japanese headquarters has no forward base: a surplus goes home.
  const Case cases[] = {
      {"a surplus at the stage base goes forward", 40000, 10000, 0, 0, STAGE, HOME},
      {"a shortage at the stage base is made up from home", 0, 10000, 0, 0, HOME, STAGE},
      {"the headquarters' surplus moves the stage base's ships", 10000, 10000, 30000, 10000, STAGE, HOME},
      {"the headquarters' shortage brings ships to the stage base", 10000, 10000, 0, 20000, HOME, STAGE},
      {"within the margins nothing moves", 20000, 10000, 15000, 10000, 0, 0},
  };
  constexpr int16_t BIG_LST = 133;
  for (const Case& c : cases) {
    // Adds the case's label to each failure in this pass, including the ASSERT below, so the
    // checks need no message of their own.
    SCOPED_TRACE(c.what);
    SetUp();
    DefineShipClass(BIG_LST, SHIP_LST, 10, 12, 6000, 1000, 30000);
    for (const int16_t base : {HOME, STAGE}) gLocations[base].shipCount = 0;
    const int16_t source = c.from > 0 ? c.from : STAGE;
    for (int16_t ship = 1; ship <= 2; ++ship) AddShip(ship, BIG_LST, source);
    Location& stage = gLocations[STAGE];
    stage.portTroopLift = c.stagePresent;
    stage.sealiftQuota = c.stageWanted;
    Location& hq = gLocations[HQ];
    hq.portTroopLift = c.hqPresent;
    hq.sealiftQuota = c.hqWanted;
    hq.carrierAircraft = 10;

    BuildUpHqBases(HQ);

    const int16_t tf = gShips[1].taskForceId;
    if (c.from == 0) {
      EXPECT_EQ(tf, 0);
      continue;
    }
    ASSERT_TRUE(IsTaskForceId(tf));
    EXPECT_EQ(gLocations[tf].orderedDestination, c.to);
  }
}

// Gives the stage base a favourable air balance, so it is fit to receive a transport, and puts the
// enemy base at a shallow rear depth, so that it counts as exposed unless a case says otherwise.
class TransportReviewTest : public HqNavalStepsTest {
 protected:
  void SetUp() override {
    HqNavalStepsTest::SetUp();
    gLocations[STAGE].airBalance = 10;
    gLocations[ENEMY].rearDepth = 3;
  }
  // Immediate destination, final destination and target all start out the same; a case with an
  // intermediate stop overwrites only the first. The home is deliberately not the stage base, so a
  // force that turns back shows a changed home. Ship 1 is always used, which allows one such
  // transport per SetUp.
  int16_t TransportBoundFor(int16_t destination, int16_t side = SIDE_JAPANESE) {
    const int16_t tf = TaskForceBasedAt(HOME, 1, side);
    Location& row = gLocations[tf];
    row.mission = TF_MISSION_TRANSPORT;
    row.hq = HQ;
    row.orderedDestination = destination;
    row.destination = destination;
    row.target = destination;
    return tf;
  }
};

// The air balance is read from the side of the base's owner: +20 at an Allied base and -5 at a
// Japanese one both mean enemy air for a Japanese transport. A balance of 0 is no threat, a rear
// depth of 13 exempts the base where 3 does not, and a next stop under friendly air lets the
// voyage go on.
TEST_F(TransportReviewTest, ATransportBoundIntoEnemyAirTurnsBackToTheStageBase) {
  struct Case {
    const char* what;
    int16_t destSide;
    int16_t destAir;
    int16_t remoteness;
    int16_t stop;          // destination short of the final one; 0 none
    bool turnsBack;
  };
  const Case cases[] = {
      {"an enemy base under the enemy's air", SIDE_ALLIED, 20, 3, 0, true},
      {"a friendly base under the enemy's air", SIDE_JAPANESE, -5, 3, 0, true},
      {"an enemy base without air power", SIDE_ALLIED, 0, 3, 0, false},
      {"a base deep in the rear", SIDE_ALLIED, 20, 13, 0, false},
      {"first calling at a safe friendly base", SIDE_ALLIED, 20, 3, SUPPLY, false},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[ENEMY].side = c.destSide;
    gLocations[ENEMY].airBalance = c.destAir;
    gLocations[ENEMY].rearDepth = c.remoteness;
    gLocations[SUPPLY].airBalance = 5;
    const int16_t tf = TransportBoundFor(ENEMY);
    if (c.stop > 0) gLocations[tf].destination = c.stop;

    ReviewTransportTaskForces(SIDE_JAPANESE);

    const Location& row = gLocations[tf];
    // A transport that is not turned back must keep its next stop if it has one, and otherwise the
    // enemy base it was bound for.
    const int16_t expected = c.turnsBack ? STAGE : (c.stop > 0 ? c.stop : ENEMY);
    EXPECT_EQ(row.destination, expected) << c.what;
    EXPECT_EQ(row.orderedDestination, c.turnsBack ? STAGE : ENEMY) << c.what;
    EXPECT_EQ(row.homeBase, c.turnsBack ? STAGE : HOME) << c.what;
    EXPECT_EQ(row.target, c.turnsBack ? 0 : ENEMY) << c.what;
    EXPECT_EQ(gOperationFormationFlag, 0) << c.what;
  }
}

// June and July 1942 sit on either side of the cut-off. The threat is the same in both months, so
// only the date can explain the different outcome.
TEST_F(TransportReviewTest, AlliedTransportsAreReviewedOnlyFromJuly1942) {
  for (const int16_t month : {6, 7}) {
    SetUp();
    gComputerSide = AI_PLAYS_ALLIED;
    // The parent fixture is laid out for a Japanese headquarters, so the sides of the
    // headquarters, its stage base and the hostile base are swapped here before the transport is
    // created.
    gLocations[HQ].side = SIDE_ALLIED;
    gLocations[STAGE].side = SIDE_ALLIED;
    gLocations[ENEMY].side = SIDE_JAPANESE;
    gLocations[ENEMY].airBalance = 20;
    SetCampaignDate(month, 42);
    const int16_t tf = TransportBoundFor(ENEMY, SIDE_ALLIED);

    ReviewTransportTaskForces(SIDE_ALLIED);

    EXPECT_EQ(gLocations[tf].destination, month < 7 ? ENEMY : STAGE) << "month " << month;
  }
}

// Sets the first day of the war with the Allies both computer-played and acting, which is the
// state in which the opening moves run. Base 802 is where the fleet is expected to withdraw.
class EarlyWarMovesTest : public HqNavalStepsTest {
 protected:
  void SetUp() override {
    HqNavalStepsTest::SetUp();
    gComputerSide = AI_PLAYS_ALLIED;
    gAiActingSide = SIDE_ALLIED;
    gCampaignState.year = 41;
    gCampaignState.month = 12;
    gCampaignState.day = 8;
    gCampaignState.turn = 1;
    PlaceBase(802, 100, 100, SIDE_ALLIED);
    RawTaskForce(7505, SIDE_JAPANESE);
    RawTaskForce(8005, SIDE_ALLIED);
    RawTaskForce(8006, SIDE_ALLIED);
  }
  // Fills the row directly because the step is checked on particular ids, whereas SeaTaskForce
  // returns an id of its own. The force has no ships.
  static void RawTaskForce(int16_t id, int16_t side) {
    Location& row = gLocations[id];
    row.type = LOC_TYPE_TASK_FORCE;
    row.side = side;
    row.x = 80;
    row.y = 80;
    // The parent fixture places this base on the Allied side, so despite its name it is a friendly
    // home here, and one that differs from 802.
    row.homeBase = ENEMY;
  }
};

// Each case that must not move breaks one limit alone: day 16 on turn 2, turn 9 on day 10, the
// year 1942, or the Japanese acting side. Day 15 with turn 8 shows that both limits are inclusive.
TEST_F(EarlyWarMovesTest, TheFleetWithdrawsOnlyInTheFirstDaysOfTheWar) {
  struct Case {
    const char* what;
    int16_t year;
    int16_t day;
    int16_t turn;
    int16_t actingSide;
    bool moves;
  };
  const Case cases[] = {
      {"the first day", 41, 8, 1, SIDE_ALLIED, true},
      {"the fifteenth of the month, eighth turn", 41, 15, 8, SIDE_ALLIED, true},
      {"after the fifteenth", 41, 16, 2, SIDE_ALLIED, false},
      {"after the eighth turn", 41, 10, 9, SIDE_ALLIED, false},
      {"in 1942", 42, 1, 2, SIDE_ALLIED, false},
      {"on the Japanese day", 41, 8, 1, SIDE_JAPANESE, false},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.year = c.year;
    gCampaignState.day = c.day;
    gCampaignState.turn = c.turn;
    gAiActingSide = c.actingSide;

    RunEarlyWarAlliedMoves();

    for (const int16_t tf : {8005, 8006}) {
      EXPECT_EQ(gLocations[tf].destination, c.moves ? 802 : 0) << c.what;
      EXPECT_EQ(gLocations[tf].homeBase, c.moves ? 802 : ENEMY) << c.what;
      EXPECT_EQ(gLocations[tf].hasOrderedDestination, c.moves ? 1 : 0) << c.what;
    }
    // The objective is written to row 108 even though this fixture places no headquarters there,
    // so the step does not depend on one being present.
    EXPECT_EQ(gLocations[108].target, c.moves ? 540 : 0) << c.what;
    EXPECT_EQ(gRelocateForObjective, 0) << c.what;
  }
}

TEST_F(EarlyWarMovesTest, TheIslandHeadquartersBothTakeTheIslandBaseAsTheirObjective) {
  for (const int16_t hq : {107, 108}) {
    Location& row = PlaceHeadquarters(hq, 50, 50, SIDE_ALLIED, HQ_KIND_COMMAND, 5);
    // Different stage bases for the two headquarters make it visible that both old bases pass to
    // 107, even the one that belonged to 108. Both started under headquarters 20.
    row.hqBase = hq == 108 ? OUTPOST : SUPPLY;
  }
  PlaceBase(540, 52, 52, SIDE_ALLIED);

  RunEarlyWarAlliedMoves();

  for (const int16_t hq : {107, 108}) {
    EXPECT_EQ(gLocations[hq].hqBase, 540);
    EXPECT_EQ(gLocations[hq].hqPlanBase, 540);
    EXPECT_EQ(gLocations[hq].target, 540);
  }
  EXPECT_EQ(gLocations[OUTPOST].hq, 107) << "the old stage bases pass to the island command";
  EXPECT_EQ(gLocations[SUPPLY].hq, 107);
  EXPECT_EQ(gLocations[540].hq, 107);
}

TEST_F(EarlyWarMovesTest, EveryAlliedPlaceNearTheRefugeWithdrawsToItBasesIncluded) {
  // The reach of the withdrawal is measured over terrain, so the refuge at (70, 70) needs land
  // around it on all sides.
  HexMapBuilder().LandRect(60, 60, 80, 80).BuildInto(gHexMap);
  PlaceHeadquarters(107, 50, 50, SIDE_ALLIED, HQ_KIND_COMMAND, 5);
  PlaceBase(615, 70, 70, SIDE_ALLIED);
  // Open ground costs 50 points a step: the fill of 100 reaches the next hexes only.
  PlaceGroundUnit(900, 71, 70, SIDE_ALLIED);
  PlaceBase(751, 69, 70, SIDE_ALLIED);
  PlaceGroundUnit(901, 70, 70, SIDE_ALLIED);     // at the refuge already
  PlaceGroundUnit(902, 71, 70, SIDE_JAPANESE);   // the other side
  PlaceGroundUnit(903, 73, 70, SIDE_ALLIED);     // out of reach
  PlaceGroundUnit(904, 71, 70, SIDE_ALLIED).unitType = 115;  // stays behind

  RunEarlyWarAlliedMoves();

  // One ground unit and one base, each a hex away from the refuge on opposite sides. The base
  // receives movement orders just as the unit does.
  for (const int16_t id : {900, 751}) {
    const Location& row = gLocations[id];
    EXPECT_EQ(row.destination, 615) << id;
    EXPECT_EQ(row.destX, 70) << id;
    EXPECT_EQ(row.destY, 70) << id;
    EXPECT_EQ(row.target, 615) << id;
    EXPECT_EQ(row.aiAssignment, 107) << id;
  }
  // Each of these fails for one reason: already on the refuge's hex, wrong side, three hexes away,
  // or the exempt unit type. Units 902 and 904 share the hex of unit 900, so distance cannot be
  // what holds them back.
  for (const int16_t id : {901, 902, 903, 904}) EXPECT_EQ(gLocations[id].destination, 0) << id;
}

}  // namespace
