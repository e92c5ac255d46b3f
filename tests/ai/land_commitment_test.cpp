/*
 * Checks how the planner picks a land unit for a target and how it commits a whole group of units
 * to an objective. The first fixture covers the filters, the score factors and the port search,
 * and sets the plain chooser, which gives no orders, against the reinforcement chooser, which
 * sends the unit it picks. The second covers the group: pieces within reach march, a stranded
 * piece is returned for lift, and transports with pieces aboard are steered or loaded. The calls
 * write into the global location table, so tests that loop over cases run SetUp again for each
 * row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include "ai/planning/land_commitment.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/planning_services.h"
#include "tests/ai/land_planning_world.h"
#include "tests/support/world_builder.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

// Gives the target a defence of 100, so that it counts as defended, and a threat of 50, too low
// for guns to score. Tests of those limits change the values themselves.
class UnitChoiceTest : public LandPlanningTest {
 protected:
  void SetUp() override {
    LandPlanningTest::SetUp();
    gLocations[TARGET].garrisonValue = 100;
    gLocations[TARGET].threat = 50;
  }
};

TEST_F(UnitChoiceTest, AUnitIsPassedOverWhenAnyFilterHolds) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The first row proves that the unit qualifies as placed, so each later row is refused for its
  // own change. In the row on sparing the unit, 1000 held against a threat of 980 leaves 20, no
  // more than the unit's own strength.
  const Case cases[] = {
      {"none: the unit qualifies", [] {}},
      {"it already has a destination hex", [] { gLocations[900].destX = 30; }},
      {"it stands in the target's hex", [] { gLocations[900].x = 20; }},
      {"it holds a defence role", [] { gLocations[900].assignedBase = FROM; }},
      {"it belongs to another headquarters", [] { gLocations[900].hq = 21; }},
      {"its base could not spare it", [] { gLocations[FROM].threat = 980; }},
      {"it is armour and the target's airfield is small",
       [] {
         gLocations[900].type = LOC_TYPE_ARMORED;
         gLocations[TARGET].airfield = 1;
       }},
      {"it is green and the target is defended", [] { gLocations[900].experience = 49; }},
      {"it runs under another computer module",
       [] {
         // The unit's tag differs from the active module. SetUp puts the module back to 0 before
         // the next row.
         gActiveAiModule = 3;
         gLocations[900].controlTag = 4;
       }},
      {"its front-line base is under air attack",
       [] {
         gLocations[FROM].recentAttacks = 1;
         // The fixture puts this base at a depth of 10, far behind the front. The lower value
         // brings it up to the front line, where the recent attack matters.
         gLocations[FROM].rearDepth = 5;
       }},
      {"an enemy unit shares its hex", [] { PlaceGroundUnit(950, 10, 10, SIDE_ALLIED); }},
  };
  for (const Case& c : cases) {
    SetUp();
    Unit(900, 10, 20);
    c.change();
    // The expected result hangs on the row's text: the row whose name starts with "none" is the
    // one that should yield the unit.
    const int16_t expected = std::string(c.what).starts_with("none") ? 900 : 0;
    EXPECT_EQ(SelectLandUnitForTarget(HQ, TARGET), expected) << c.what;
    EXPECT_EQ(gLocations[900].destination, 0) << "the plain chooser orders nothing";
  }
}

TEST_F(UnitChoiceTest, ScoresDoNotWrapForStrongUnits) {
  // 2101 × 2 (strong base) × 8 (own HQ) is past 16 bits: wrapped, it would lose.
  gLocations[FROM].garrisonValue = 5000;
  // The score is 2101 × 2 × 8 = 33616, which would wrap to -31920 in 16 bits. The weak unit's 101
  // × 2 × 8 = 1616 would then win.
  Unit(900, 10, 2100);
  Unit(901, 10, 100);
  EXPECT_EQ(SelectLandUnitForTarget(HQ, TARGET), 900);
}

TEST_F(UnitChoiceTest, GunsCountOnlyAgainstAThreatOfAHundredAndTheLowestIdWinsTies) {
  Unit(900, 10, 20).type = LOC_TYPE_ARTILLERY;
  gLocations[900].guns = 50;
  Unit(901, 10, 20);
  Unit(902, 10, 20);
  // Unit 900 has the lowest id and still loses, so without its guns it scores below the infantry.
  // Units 901 and 902 are equal, and there the lower id decides.
  EXPECT_EQ(SelectLandUnitForTarget(HQ, TARGET), 901) << "threat 50: the guns score nothing";
  gLocations[TARGET].threat = 150;
  EXPECT_EQ(SelectLandUnitForTarget(HQ, TARGET), 900);
}

TEST_F(UnitChoiceTest, ReinforcementTakesTheTargetHeadquartersUnitsAndOrdersTheChoice) {
  constexpr int16_t FRIEND = 401;  // a friendly base of another headquarters, (25, 10)
  PlaceBase(FRIEND, 25, 10, SIDE_JAPANESE).hq = 30;
  Unit(900, 10, 20).hq = 30;
  Unit(901, 10, 40).iconKind = 13;  // airborne: never a reinforcement

  EXPECT_EQ(SelectLandUnitForTarget(HQ, FRIEND), 901) << "the plain chooser keeps to its own HQ";
  EXPECT_EQ(gLocations[901].destination, 0);

  EXPECT_EQ(SelectReinforcementUnit(HQ, FRIEND), 900);
  EXPECT_TRUE(IsOrderedTo(900, FRIEND));
  // The assignment names the headquarters that asked for the unit, while the unit itself belongs
  // to headquarters 30.
  EXPECT_EQ(gLocations[900].aiAssignment, HQ);
  EXPECT_EQ(gLocations[900].heading, 0) << "faces east, toward the target";
  // The order from the first call is what rules unit 900 out now, and the airborne unit 901 is
  // never taken, so nothing is left to choose.
  EXPECT_EQ(SelectReinforcementUnit(HQ, FRIEND), 0) << "a unit on its way is not chosen again";
}

TEST_F(UnitChoiceTest, ReinforcementTakesAUnitWithoutHeadquartersForAFriendlyBaseWithoutOne) {
  constexpr int16_t FRIEND = 401;  // a friendly base under no headquarters, (25, 10)
  PlaceBase(FRIEND, 25, 10, SIDE_JAPANESE).hq = 0;
  Unit(900, 10, 20).hq = 0;

  // The plain chooser wants a unit of the asking headquarters. The reinforcement chooser compares
  // the unit's headquarters with the target's, and here both are 0.
  EXPECT_EQ(SelectLandUnitForTarget(HQ, FRIEND), 0);
  EXPECT_EQ(SelectReinforcementUnit(HQ, FRIEND), 900);
  EXPECT_TRUE(IsOrderedTo(900, FRIEND));
}

TEST_F(UnitChoiceTest, GreenAndVeteranUnitsAreWeighedByWhatTheTargetIsToTheHeadquarters) {
  struct Case {
    const char* what;
    bool hqTarget;       // the target is the HQ's own (enemy) target
    bool jumpOff;        // the target is the HQ's jump-off base
    int32_t held;        // the target's defence strength
    uint8_t experience;  // of unit 901; unit 900 is seasoned, strength 20
    int16_t assault;     // of unit 901
    int16_t chosen;
  };
  // Leaving out the factors both units share, a unit scores its strength plus one, so unit 900
  // stands at 21. Green with 30: 31 wins as it is, but an eighth of it, under 4, loses. Green with
  // 5 against a weak garrison: 6 × 8 = 48 wins. Veteran with 15: 16 × 2 = 32 wins, while a plain
  // 16 loses.
  const Case cases[] = {
      {"green, against a defended target of no plan: no factor", false, false, 100, 50, 30, 901},
      {"green, against the HQ's enemy target: an eighth", true, false, 100, 50, 30, 900},
      {"green, against the HQ's jump-off base: an eighth", false, true, 100, 50, 30, 900},
      {"green, against a target held by less than 25: eight times", false, false, 24, 50, 5, 901},
      {"veteran, against the HQ's enemy target: doubled", true, false, 100, 70, 15, 901},
      {"veteran, against the HQ's jump-off base: doubled", false, true, 100, 70, 15, 901},
      {"veteran, against a target of no plan: no factor", false, false, 100, 70, 15, 900},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[TARGET].garrisonValue = c.held;
    if (c.hqTarget) gLocations[HQ].target = TARGET;
    if (c.jumpOff) gLocations[HQ].forwardAirBase = TARGET;
    Unit(900, 10, 20);
    Location& other = Unit(901, 10, c.assault);
    other.experience = c.experience;
    EXPECT_EQ(SelectLandUnitForTarget(HQ, TARGET), c.chosen) << c.what;
  }
}

TEST_F(UnitChoiceTest, TheBestReachedFriendlyPortIsFound) {
  PlaceBase(301, 30, 10, SIDE_JAPANESE);               // 10 hexes from the target
  PlaceBase(302, 15, 10, SIDE_JAPANESE, 0);            // no port
  PlaceBase(303, 17, 10, SIDE_ALLIED);                 // the enemy's
  PlaceBase(304, 24, 10, SIDE_JAPANESE);               // 4 hexes
  PlaceBase(305, 16, 10, SIDE_JAPANESE);               // 4 hexes too: the later id loses
  Unit(900, 10, 20);
  // Distance is taken from the target and not from the unit: 305 is closer to the unit at (10,
  // 10), yet it merely ties with 304. The bases 302 and 303 fail for want of a port and for their
  // side.
  EXPECT_EQ(FindNearestFriendlyPort(900, TARGET), 304);
  // The wiped map is global. The next SetUp lays the land and the roads again.
  std::fill(std::begin(gHexMap), std::end(gHexMap), HexCell{});  // all sea: the fill reaches no other hex
  EXPECT_EQ(FindNearestFriendlyPort(900, TARGET), 0);
}

class CommitmentTest : public LandPlanningTest {
 protected:
  static constexpr int16_t OBJECTIVE = TARGET;  // an enemy port
  static constexpr int16_t UNIT = 900;          // at (10, 10): 80 points from the objective
  static constexpr int16_t SHIP = 1;
  void SetUp() override {
    LandPlanningTest::SetUp();
    // Names 3500 as the unit's first sub-unit. The tests that need that piece place it themselves.
    Unit(UNIT, 10, 20).subUnits[0] = 3500;
  }
  // A task force of the side formed at FROM, its one transport carrying the units.
  static int16_t CarryingTaskForce(std::initializer_list<int16_t> units) {
    // Units go aboard through carryingShip alone and keep the hex they were placed in. An empty
    // list gives a transport with nothing aboard.
    DefineShipClass(1, SHIP_AP, 10, 14, 6000, 1000, 100);
    AddShip(SHIP, 1, FROM);
    const int16_t tf = FormTaskForce(FROM, {SHIP});
    for (int16_t unit : units) gLocations[unit].carryingShip = SHIP;
    return tf;
  }
};

TEST_F(CommitmentTest, ReachableMembersMarchAndTheStrongestStrandedMemberIsLeftForLift) {
  // Pieces join the group either through fragmentOf, as here, or through parentUnit, as the units
  // below do.
  Unit(4000, 10, 5).fragmentOf = UNIT;
  Location& bound = Unit(3500, 12, 5);  // already on its way to the objective
  bound.parentUnit = UNIT;
  bound.destX = 20;
  bound.destY = 10;
  Unit(3501, 11, 5).parentUnit = UNIT;
  gLocations[3501].fatigue = 90;
  // 20 hexes leave 100 − 40 = 60 points, under the march threshold of 74. The unit itself, 10
  // hexes off, has 80 left and may march.
  Unit(3502, 40, 10).parentUnit = UNIT;  // 20 hexes: too far to march
  Unit(3503, 45, 30).parentUnit = UNIT;  // stronger but farther
  gLocations[3503].assault = 30;
  Unit(901, 10, 20);                     // not of the group
  // Held by 10: a piece worth 2000 or less is first taken, then outbid by a stronger one.
  gLocations[OBJECTIVE].garrisonValue = 10;

  // Both 3502 and 3503 are out of reach. The result is the one with strength 30, although it
  // stands five hexes farther off than the one with 5.
  EXPECT_EQ(CommitLandUnitsToObjective(UNIT, OBJECTIVE), 3503);

  for (int16_t marched : {UNIT, int16_t{4000}}) {
    EXPECT_TRUE(IsOrderedTo(marched, OBJECTIVE)) << marched;
    EXPECT_EQ(gLocations[marched].target, OBJECTIVE) << marched;
  }
  EXPECT_EQ(gLocations[3500].destination, 0) << "already bound: no new order";
  EXPECT_EQ(gLocations[3501].destination, 0) << "too tired to march";
  EXPECT_EQ(gLocations[3502].destination, 0);
  EXPECT_EQ(gLocations[901].destination, 0);
}

TEST_F(CommitmentTest, AnObjectiveIdOutOfRangeCommitsNothing) {
  // Such ids cannot be used as an index into the location table, so the call has to give up before
  // it reads the objective or orders anyone.
  for (int16_t objective : {int16_t{0}, int16_t{-3}, int16_t{9000}}) {
    EXPECT_EQ(CommitLandUnitsToObjective(UNIT, objective), 0) << objective;
  }
  EXPECT_EQ(gLocations[UNIT].destination, 0);
}

TEST_F(CommitmentTest, AGroupAllAtSeaSteersItsTransportToTheLandingBase) {
  struct Case {
    const char* what;
    int16_t loadOrder;  // the task force's carrier
    int16_t jumpOff;    // the objective's jump-off base (310 at (17, 10), Japanese)
    int16_t port;       // the objective's port
    int16_t course;     // the task force's destination after
    int16_t loadAfter;
  };
  const Case cases[] = {
      {"idle: to the objective itself", 0, 0, 3, OBJECTIVE, 0},
      {"idle: to the jump-off base", 0, 310, 3, 310, 0},
      {"idle, a port-less objective: to the own port nearest to it", 0, 0, 0, 310, 0},
      {"unloading: stays, and its unload order is dropped", LOAD_ORDER_UNLOAD, 0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Unit(3500, 10, 5).parentUnit = UNIT;
    // This port is there in every row. The first row thus shows that a friendly port close by is
    // not used while the objective has a port and names no jump-off base.
    PlaceBase(310, 17, 10, SIDE_JAPANESE);
    gLocations[OBJECTIVE].forwardAirBase = c.jumpOff;
    gLocations[OBJECTIVE].port = c.port;
    const int16_t tf = CarryingTaskForce({UNIT, 3500});
    Location& transport = gLocations[tf];
    // On a task force, carrier holds the load order: 0 for none, the id of a unit to load, or the
    // unload code.
    transport.carrier = c.loadOrder;
    transport.destination = 0;

    EXPECT_EQ(CommitLandUnitsToObjective(UNIT, OBJECTIVE), 3500) << c.what << ": the first sub-unit";
    EXPECT_EQ(transport.destination, c.course) << c.what;
    EXPECT_EQ(transport.orderedDestination, c.course) << c.what;
    EXPECT_EQ(transport.refuelAt, c.course) << c.what;
    EXPECT_EQ(transport.carrier, c.loadAfter) << c.what;
    EXPECT_EQ(gLocations[UNIT].destination, 0) << c.what << ": nothing aboard marches";
  }
}

TEST_F(CommitmentTest, AnUnloadingTransportAtItsOwnPortOffTheLandTakesThePieceAboardToTheLandingBase) {
  constexpr int16_t PORT = 320;  // (70, 10), beyond the land: the fill leaves it no points
  PlaceBase(PORT, 70, 10, SIDE_JAPANESE);
  DefineShipClass(1, SHIP_AP, 10, 14, 6000, 1000, 100);
  AddShip(SHIP, 1, PORT);
  const int16_t tf = FormTaskForce(PORT, {SHIP});
  // The id is used as an index just below, so the test stops here if no task force was formed.
  ASSERT_GT(tf, 0);
  Location& transport = gLocations[tf];
  transport.carrier = LOAD_ORDER_UNLOAD;
  Location& piece = Unit(3500, 70, 5);
  piece.parentUnit = UNIT;
  piece.carryingShip = SHIP;

  EXPECT_EQ(CommitLandUnitsToObjective(UNIT, OBJECTIVE), 3500);

  // Piece and transport point at each other through the same field. In the previous test an
  // unloading transport stayed where it was; this one lies at its own port with no land route to
  // the objective, so it sails with the piece.
  EXPECT_EQ(piece.carrier, tf);
  EXPECT_EQ(transport.carrier, 3500) << "loading, no longer unloading";
  EXPECT_EQ(transport.destination, OBJECTIVE);
  EXPECT_EQ(transport.orderedDestination, OBJECTIVE);
  EXPECT_EQ(transport.refuelAt, OBJECTIVE);
  EXPECT_TRUE(IsOrderedTo(UNIT, OBJECTIVE)) << "the unit ashore marches";
}

TEST_F(CommitmentTest, LoadingAGroupLinksEveryPieceInTheTaskForcesHex) {
  const int16_t tf = CarryingTaskForce({});
  Unit(950, 10, 5);                      // the unit's parent
  // Makes the unit itself a fragment. The group then takes in its parent 950, its own fragment
  // 4000 and its sibling 4001. Unit 4002 is kin but stands in another hex, and 901 shares the hex
  // but is no kin.
  gLocations[UNIT].fragmentOf = 950;
  Unit(4000, 10, 5).fragmentOf = UNIT;
  Unit(4001, 10, 5).fragmentOf = 950;
  Unit(4002, 11, 5).fragmentOf = UNIT;  // a hex away
  Unit(901, 10, 5);                     // no kin

  LoadUnitGroupOnTaskForce(UNIT, tf);

  for (int16_t loaded : {UNIT, int16_t{950}, int16_t{4000}, int16_t{4001}}) {
    EXPECT_EQ(gLocations[loaded].carrier, tf) << loaded;
  }
  EXPECT_EQ(gLocations[4002].carrier, 0);
  EXPECT_EQ(gLocations[901].carrier, 0);
  // The task force has room for one id, so each piece found replaces the one before. The pieces
  // themselves all keep their link to the task force.
  EXPECT_EQ(gLocations[tf].carrier, 4001) << "the last piece found is the load order";
}

}  // namespace
