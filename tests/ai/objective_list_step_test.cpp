/*
 * Checks how PursueObjectiveList picks a headquarters' objective from a zero-ended list of bases.
 * The fixture lays out a small map; a test then changes a few fields, runs the function and looks
 * at the returned base and at what was stored in the headquarters, units or ships. The tests of
 * the choice alone go through Pursue, which passes no assault units; the later ones pass units
 * directly. Table tests call SetUp again for each row, so no row inherits the orders of the one
 * before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ai/planning/objective_land_forces.h"
#include "ai/planning/objective_list_step.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t SUPPLY = 342;
constexpr int16_t HOME = 223;
// Enemy bases 600 (near) and 610 (the current target); 605 a threatened friendly base.
constexpr int16_t NEAR = 600;
constexpr int16_t FRIEND = 605;
constexpr int16_t CURRENT = 610;

class ObjectiveListStepTest : public ::testing::Test {
 protected:
  // The tables below work from these numbers: CURRENT has a threat of 100 against a garrison of
  // 400, FRIEND 300 against 50. Table tests call this again by hand, so nothing here may rely on
  // running only once.
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    SetCampaignDate(10, 42);
    Location& hq = PlaceHeadquarters(HQ, 50, 50, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    hq.hqPlan = 2;
    hq.hqPlanBase = SUPPLY;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    PlaceBase(SUPPLY, 50, 50, SIDE_JAPANESE, 4, 5).hq = HQ;
    PlaceBase(HOME, 40, 40, SIDE_JAPANESE, 4, 5);
    PlaceBase(NEAR, 60, 50, SIDE_ALLIED, 2, 2).garrisonValue = 400;
    Location& current = PlaceBase(CURRENT, 62, 56, SIDE_ALLIED, 2, 2);
    current.garrisonValue = 400;
    current.threat = 100;
    Location& friendly = PlaceBase(FRIEND, 55, 52, SIDE_JAPANESE, 2, 2);
    friendly.garrisonValue = 50;
    friendly.threat = 300;
    friendly.rearDepth = 3;
  }
  void TearDown() override {
    gActiveAiModule = 0;
    gMarchThreshold = marchThresholdWas_;
  }

  // Read when the fixture object is built, before SetUp, so a repeated SetUp cannot replace it
  // with a value the test has set.
  int16_t marchThresholdWas_ = gMarchThreshold;

  static int16_t Pursue(std::vector<int16_t> objectives) {
    const std::vector<int16_t> assaults = {0, 0};
    return PursueObjectiveList(objectives, assaults, HQ, 0);
  }
};

// The zero in front ends the list, so NEAR behind it is not considered. The result is 0, yet the
// headquarters keeps its old target.
TEST_F(ObjectiveListStepTest, AnEmptyListGivesNoObjectiveAfterTheStageBaseIsSet) {
  gLocations[HQ].hqBase = 0;
  gLocations[HQ].target = CURRENT;
  gLocations[CURRENT].threat = 0;

  EXPECT_EQ(Pursue({0, NEAR}), 0);

  // No stage base was left: a new one is chosen, here the headquarters' supply base.
  EXPECT_EQ(gLocations[HQ].hqBase, SUPPLY);
  EXPECT_EQ(gLocations[HQ].target, CURRENT);
}

// A headquarters without a target still has its stage base chosen among its ports: a
// strongly held port under friendly air beats the supply base.
TEST_F(ObjectiveListStepTest, WithoutATargetTheStageBaseIsStillChosenAmongTheHeadquartersPorts) {
  constexpr int16_t STRONG = 620;
  Location& strong = PlaceBase(STRONG, 48, 46, SIDE_JAPANESE, 5, 6);
  strong.hq = HQ;
  strong.garrisonValue = 5000;
  strong.airBalance = 200;
  gLocations[HQ].hqBase = 0;
  gLocations[HQ].target = 0;

  EXPECT_EQ(Pursue({0}), 0);

  EXPECT_EQ(gLocations[HQ].hqBase, STRONG);
}

// The current target wins over earlier entries if its threat is high enough against its garrison
// of 400: 100, a quarter, keeps it; 50, exactly an eighth, does not. The search stops at a zero or
// at an entry that is no base, such as 5, so a target behind either counts as not listed.
TEST_F(ObjectiveListStepTest, AThreatenedCurrentTargetOnTheListIsKept) {
  struct Case {
    const char* name;
    std::vector<int16_t> list;
    int16_t threat;
    int16_t objective;
  };
  const std::vector<Case> cases = {
      {"threatened and listed", {NEAR, FRIEND, CURRENT, 0}, 100, CURRENT},
      {"threat of an eighth of the defence", {NEAR, FRIEND, CURRENT, 0}, 50, NEAR},
      {"listed behind an entry that is no base", {NEAR, 5, CURRENT, 0}, 100, NEAR},
      {"not listed", {NEAR, FRIEND, 0, CURRENT}, 100, NEAR},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[HQ].target = CURRENT;
    gLocations[CURRENT].threat = c.threat;

    EXPECT_EQ(Pursue(c.list), c.objective) << c.name;
    EXPECT_EQ(gLocations[HQ].target, c.objective) << c.name;
  }
}

// FRIEND heads the list, so each row shows whether it qualifies; if not, NEAR is taken. Its threat
// of 300 is enough against a garrison of 50 but not against 500. The row's change must follow
// SetUp, which would undo it.
TEST_F(ObjectiveListStepTest, TheObjectiveIsTheFirstEntryThatQualifiesOnTheDay) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int16_t objective;
  };
  const std::vector<Case> cases = {
      {"a threatened friendly base comes first", [] {}, FRIEND},
      {"the all-out rule passes it over", [] { SetCampaignDate(5, 42); }, NEAR},
      {"an airfield in the second half of the cycle is passed over",
       [] {
         gCampaignState.turn = 7;
         gLocations[FRIEND].type = LOC_TYPE_PRIMARY_AIRFIELD;
       },
       NEAR},
      {"unless it is a large airfield",
       [] {
         gCampaignState.turn = 7;
         gLocations[FRIEND].type = LOC_TYPE_PRIMARY_AIRFIELD;
         gLocations[FRIEND].airfield = 3;
       },
       FRIEND},
      {"a friendly base holding out is no objective", [] { gLocations[FRIEND].garrisonValue = 500; }, NEAR},
  };
  for (const Case& c : cases) {
    SetUp();
    c.setUp();

    EXPECT_EQ(Pursue({FRIEND, NEAR, CURRENT, 0}), c.objective) << c.name;
  }
}

// In {NEAR, CURRENT, 0} the place two after NEAR holds the closing zero and the result is 0; with
// FRIEND in that place NEAR is kept. Both calls share one world, with no reset between them.
TEST_F(ObjectiveListStepTest, AStronglyHeldObjectiveAtTheEndOfTheListIsGivenUpAfterTheFirstWeek) {
  gCampaignState.turn = 9;
  gLocations[CURRENT].threat = 0;

  // NEAR is next to last: nothing follows it two places on.
  EXPECT_EQ(Pursue({NEAR, CURRENT, 0}), 0);
  EXPECT_EQ(Pursue({NEAR, CURRENT, FRIEND, 0}), NEAR);
}

// The late switch to a weak enemy base next to a friendly objective is held back only by
// an operation the headquarters had before its units' orders: a transport the orders
// send to the objective does not hold it back.
TEST_F(ObjectiveListStepTest, ATransportOrderedForTheUnitsDoesNotHoldBackTheLateSwitch) {
  constexpr int16_t WEAK = 615;
  constexpr int16_t UNIT_BASE = 625;
  constexpr int16_t AP_CLASS = 120;
  Location& hq = gLocations[HQ];
  hq.target = FRIEND;
  hq.hqBase = SUPPLY;
  gLocations[SUPPLY].garrisonValue = 1000;
  Location& weak = PlaceBase(WEAK, 57, 52, SIDE_ALLIED, 2, 3);
  weak.garrisonValue = 1;
  weak.airBalance = -60;
  // The unit waits at a port of its own far from the objective; the only transports are
  // at the home base, whose pick-up leads the headquarters' operation.
  PlaceBase(UNIT_BASE, 50, 20, SIDE_JAPANESE).hq = HQ;
  Location& unit = PlaceGroundUnit(1000, 50, 20, SIDE_JAPANESE);
  unit.hq = HQ;
  unit.target = FRIEND;
  unit.strength() = 500;
  DefineShipClass(AP_CLASS, SHIP_AP, 10, 14, 6000, 1000, 1000);
  AddShip(1, AP_CLASS, HOME);
  AddShip(2, AP_CLASS, HOME);
  gMarchThreshold = 200;  // no unit is pressed on by land
  const std::vector<int16_t> objectives = {FRIEND, WEAK, 0};
  const std::vector<int16_t> assaults = {1000, 2, 0, 0};

  EXPECT_EQ(PursueObjectiveList(objectives, assaults, HQ, 0), WEAK);

  const int16_t transport = gShips[1].taskForceId;
  // A failure must end the test here, because the id is used as an index into gLocations next.
  ASSERT_TRUE(IsTaskForceId(transport)) << "the unit is fetched for the friendly objective";
  EXPECT_EQ(gLocations[transport].orderedDestination, FRIEND);
  EXPECT_EQ(hq.operationTaskForce, transport);
  // The switch comes after the unit's orders: the transport and landingTarget still name FRIEND
  // while target has moved on to WEAK.
  EXPECT_EQ(hq.target, WEAK);
  EXPECT_EQ(hq.landingTarget, FRIEND);
}

// Assault entries are pairs that start with a unit id, closed by a pair of zeros. Unit 4000 is not
// listed but follows 1000 because its fragmentOf names it; 1001 is listed but stays, since its
// port is not 0.
TEST_F(ObjectiveListStepTest, AssaultUnitsOfAnotherHeadquartersComeUnderItWithTheirPiecesUnlessDueElsewhere) {
  Location& free = PlaceGroundUnit(1000, 70, 70, SIDE_JAPANESE);
  free.hq = 21;
  Location& piece = PlaceGroundUnit(4000, 70, 70, SIDE_JAPANESE);
  piece.hq = 21;
  piece.fragmentOf = 1000;
  Location& due = PlaceGroundUnit(1001, 70, 70, SIDE_JAPANESE);
  due.hq = 21;
  due.port = 3;  // a unit's month of a change of command
  const std::vector<int16_t> objectives = {FRIEND, NEAR, CURRENT, 0};
  const std::vector<int16_t> assaults = {1000, 1, 1001, 2, 0, 0};

  EXPECT_EQ(PursueObjectiveList(objectives, assaults, HQ, 0), FRIEND);

  EXPECT_EQ(free.hq, HQ);
  EXPECT_EQ(piece.hq, HQ);
  EXPECT_EQ(due.hq, 21);
}

// Only the difference is fixed, not the total: a row that acts must use exactly one draw more than
// a row that is passed over, whatever else the call rolls for.
TEST_F(ObjectiveListStepTest, AnAssaultUnitThatActsDrawsOneDieForItsPieceAndAPassedOverOneDrawsNone) {
  struct Case {
    const char* what;
    int16_t assignedBase;
    int32_t arrivalTurn;
    int16_t firstPiece;
    bool acts;
  };
  const Case cases[] = {
      {"a free unit in play acts", 0, 0, 0, true},
      {"a unit holding a base's role is passed over", SUPPLY, 0, 0, false},
      {"a unit not yet arrived is passed over", 0, 5, 0, false},
      {"a unit not yet arrived acts through its pieces", 0, 5, 4001, true},
  };
  // -1 means no row of that kind has run yet. Comparison starts with the second row, against the
  // latest row of the other kind.
  int32_t actingDraws = -1;
  int32_t passedDraws = -1;
  for (const Case& c : cases) {
    SetUp();
    Location& u = PlaceGroundUnit(1000, 70, 70, SIDE_JAPANESE);
    u.hq = HQ;
    u.assignedBase = c.assignedBase;
    u.arrivalTurn = c.arrivalTurn;
    u.subUnits[0] = c.firstPiece;
    // The count of zeros must match the 30 in the subtraction below. Leftovers are cleared
    // afterwards so that they do not reach the next row.
    ScriptDiceDraws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<int16_t> objectives = {FRIEND, NEAR, CURRENT, 0};
    const std::vector<int16_t> assaults = {1000, 1, 0, 0};

    EXPECT_EQ(PursueObjectiveList(objectives, assaults, HQ, 0), FRIEND) << c.what;

    const int32_t drawn = 30 - ScriptedDiceDrawsLeft();
    ClearScriptedDiceDraws();
    (c.acts ? actingDraws : passedDraws) = drawn;
    if (actingDraws >= 0 && passedDraws >= 0) EXPECT_EQ(actingDraws, passedDraws + 1) << c.what;
  }
}

}  // namespace
