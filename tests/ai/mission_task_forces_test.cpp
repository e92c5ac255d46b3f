/*
 * Checks how the computer player gathers docked ships into task forces for particular missions.
 * The tests dock numbered ships at a few ports, call one builder for a headquarters, and then
 * inspect the force's row and which ships now carry its id. Fuel, capacity and distance are set
 * just on either side of a limit, so that one unit decides whether a force is formed. Barge moves,
 * repair runs for idle ships, the choice of a base short of supplies and the aiming of minelayers
 * are covered in the same way. Where a choice depends on chance, the dice are scripted, and the
 * values must be listed in the order the code draws them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ai/operations/mission_task_forces.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/formation_settings.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t JAPANESE_HQ = 10;
constexpr int16_t ALLIED_HQ = 150;
constexpr int16_t BASE = 300;      // at (40, 40)
constexpr int16_t SECOND = 301;    // at (44, 40)
constexpr int16_t TARGET = 302;    // at (50, 40)
// The Allied ports mirror the Japanese pair twenty hexes along y, at (40, 60) and (44, 60), so an
// Allied headquarters has a first and a second base of its own.
constexpr int16_t ALLIED_BASE = 400;
constexpr int16_t ALLIED_SECOND = 401;

// Ports of both sides on open sea, one ship class per type the builders use. Class ids
// start above the few classes the formation treats apart.
class MissionTaskForcesTest : public NavalTest {
 protected:
  // Several tests call this again inside a loop to get a fresh world for each case. Anything a
  // case adds afterwards, such as an extra base or ship class, has to be set up again after the
  // call.
  void SetUp() override {
    NavalTest::SetUp();
    ClearFormationSettings();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    for (int16_t type : {SHIP_CV, SHIP_CA, SHIP_DD, SHIP_APD, SHIP_PT, SHIP_AO}) {
      DefineShipClass(ClassOf(type), type, 20, 33, 6000);
    }
    PlaceHeadquarters(JAPANESE_HQ, 40, 40, 0, 1, 5);
    PlaceHeadquarters(ALLIED_HQ, 40, 60, 1, 1, 5);
    for (int16_t base : {BASE, SECOND}) {
      PlaceBase(base, static_cast<int16_t>(base == BASE ? 40 : 44), 40, 0).hq = JAPANESE_HQ;
    }
    PlaceBase(TARGET, 50, 40, 1);
    PlaceBase(ALLIED_BASE, 40, 60, 1).hq = ALLIED_HQ;
    PlaceBase(ALLIED_SECOND, 44, 60, 1).hq = ALLIED_HQ;
    gLocations[JAPANESE_HQ].target = TARGET;
    gLocations[ALLIED_HQ].target = TARGET;
    // Builders refuse or look elsewhere when a port is short of fuel, so BASE starts well stocked
    // and a test lowers or raises the figure where fuel is the point.
    gLocations[BASE].fuel = 20000;
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    ClearFormationSettings();
  }
  // One class exists per ship type, numbered 100 above the type code, so a test can dock ships by
  // type and need not track class ids.
  static int16_t ClassOf(int16_t type) { return static_cast<int16_t>(100 + type); }
  // Ships of the type docked at the place, numbered on from `first`.
  static void Dock(int16_t type, int count, int16_t first, int16_t place) {
    for (int i = 0; i < count; ++i) AddShip(static_cast<int16_t>(first + i), ClassOf(type), place);
  }
  // Counts live task forces formed for one kind of mission. The scan starts at the first task
  // force id and also checks the row type, so bases, units and cleared rows do not count.
  static int TaskForcesOfKind(uint8_t kind) {
    int count = 0;
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      count += gLocations[tf].type == LOC_TYPE_TASK_FORCE && gLocations[tf].missionKind == kind;
    }
    return count;
  }
};

// The cruisers are docked at SECOND. Naming BASE as both places finds no ships and leaves no force
// selected. Naming SECOND as the other base finds them, yet the force is still to disband at BASE.
TEST_F(MissionTaskForcesTest, ASurfaceForceFormsAtTheSecondBaseOnlyWhenThatIsAnotherBase) {
  Dock(SHIP_CA, 2, 1, SECOND);
  EXPECT_EQ(FormSurfaceCombatTaskForce(JAPANESE_HQ, BASE, BASE), 0);
  EXPECT_EQ(gSelectedTaskForce, 0);
  EXPECT_EQ(TaskForcesOfKind(2), 0);

  const int16_t tf = FormSurfaceCombatTaskForce(JAPANESE_HQ, BASE, SECOND);
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gSelectedTaskForce, tf);
  const Location& force = gLocations[tf];
  EXPECT_EQ(gShips[1].taskForceId, tf);
  EXPECT_EQ(force.aiAssignment, JAPANESE_HQ);
  EXPECT_EQ(force.hq, JAPANESE_HQ);
  EXPECT_EQ(force.disbandBase, BASE) << "it ends at the first base whichever formed it";
  EXPECT_EQ(force.computerControl, 1);
}

TEST_F(MissionTaskForcesTest, AnAlliedOperationGetsABombardmentAndASurfaceForceBoundForTheTarget) {
  Dock(SHIP_CA, 4, 3001, ALLIED_BASE);
  Dock(SHIP_DD, 4, 3010, ALLIED_BASE);
  Dock(SHIP_CA, 2, 3020, ALLIED_SECOND);
  // Fast transports are docked on purpose, so the zero count for kind 4 below is not caused by a
  // lack of ships.
  Dock(SHIP_APD, 4, 3030, ALLIED_BASE);

  // The builder can form more than one force in a call and returns the last. Here that is the
  // surface force, which carries the bombardment mission and the same target, so both count as
  // kind 3.
  const int16_t last = FormCombatTaskForceForOperation(ALLIED_HQ, 0, TARGET, ALLIED_BASE, ALLIED_SECOND);

  ASSERT_TRUE(IsTaskForceId(last));
  EXPECT_EQ(TaskForcesOfKind(3), 2) << "the bombardment force and the surface force flying its colours";
  EXPECT_EQ(TaskForcesOfKind(4), 0) << "no fast transport for an Allied headquarters";
  const Location& surface = gLocations[last];
  EXPECT_EQ(surface.mission, TF_MISSION_BOMBARDMENT);
  EXPECT_EQ(surface.target, TARGET);
  EXPECT_EQ(surface.destination, TARGET);
  EXPECT_EQ(surface.orderedDestination, TARGET);
  EXPECT_EQ(surface.retirement, 1);
  EXPECT_EQ(surface.hasOrderedDestination, 1);
  EXPECT_EQ(surface.disbandBase, ALLIED_BASE);
}

// The operation's own task force is covered only while it is within nine hexes of the
// second base and not still on its way into it.
TEST_F(MissionTaskForcesTest, AnOperationsCoverFollowsItsTaskForceOnlyNearTheSecondBaseAndNotBoundIntoIt) {
  // Distance and destination are tested together. At nine hexes the force is covered and at ten it
  // is not. Three hexes out, being bound for the second base rules cover out, but once the force
  // is in that hex the same destination no longer matters.
  struct Case {
    const char* what;
    int16_t hexesOut;     // south of the second base
    int16_t destination;  // of the covered task force
    bool covered;
  };
  for (const Case& c : {Case{"nine hexes out", 9, 0, true}, Case{"ten hexes out", 10, 0, false},
                        Case{"near and bound into it", 3, ALLIED_SECOND, false},
                        Case{"near and bound elsewhere", 3, ALLIED_BASE, true},
                        Case{"in its hex and bound there", 0, ALLIED_SECOND, true}}) {
    SCOPED_TRACE(c.what);
    // Starts each case from an empty world, so neither the ships nor the force of the previous
    // case can be picked up by the builder.
    TearDown();
    SetUp();
    const int16_t y = static_cast<int16_t>(60 + c.hexesOut);
    // Confirms that moving along y changes the distance one for one. The limits in the table would
    // mean nothing if the map measured this column differently.
    ASSERT_EQ(HexDistanceXY(44, 60, 44, y), c.hexesOut);
    const int16_t operation = SeaTaskForce(SIDE_ALLIED, 44, y, DESTROYER, 2900, 1);
    gLocations[operation].destination = c.destination;
    // Ships for a bombardment force and no more.
    Dock(SHIP_CA, 2, 3001, ALLIED_BASE);
    Dock(SHIP_DD, 4, 3010, ALLIED_BASE);

    const int16_t tf = FormCombatTaskForceForOperation(ALLIED_HQ, operation, TARGET, ALLIED_BASE, ALLIED_SECOND);

    ASSERT_TRUE(IsTaskForceId(tf));
    EXPECT_EQ(gLocations[tf].missionKind, 3);
    // The new force follows the covered one through its move group, which holds that force's id,
    // or 0 when it sails on its own.
    EXPECT_EQ(gLocations[tf].moveGroup, c.covered ? operation : 0);
  }
}

// The patrol distance stops short of the target in both cases: 6 of ten hexes for TARGET and 2 of
// three for 305. The ordered destination is still the target itself, so the two fields must not be
// confused.
TEST_F(MissionTaskForcesTest, ACarrierReplenishmentForceFormsAtAHeldBaseAndPatrolsShortOfItsTarget) {
  struct Case {
    int16_t target;
    int16_t patrol;
  };
  // TARGET lies ten hexes out; 305 three.
  for (const Case c : {Case{TARGET, 6}, Case{305, 2}}) {
    SetUp();
    PlaceBase(305, 43, 40, 1);
    Dock(SHIP_AO, 1, 1, BASE);
    // A held base must still be able to supply this force. The hold on the base's row has to
    // survive the call, and the flag of the same name on the new force is a separate value that is
    // also set.
    gLocations[BASE].hasOrderedDestination = 1;  // held for an operation
    const int16_t tf = FormCarrierReplenishmentTaskForce(JAPANESE_HQ, c.target, BASE, BASE);
    ASSERT_TRUE(IsTaskForceId(tf)) << c.target;
    EXPECT_EQ(gLocations[BASE].hasOrderedDestination, 1) << "the hold is put back";
    const Location& force = gLocations[tf];
    EXPECT_EQ(force.routeTarget, c.patrol) << c.target;
    EXPECT_EQ(force.target, c.target);
    EXPECT_EQ(force.orderedDestination, c.target);
    EXPECT_EQ(force.destination, c.target);
    EXPECT_EQ(force.disbandBase, BASE);
    EXPECT_EQ(force.hasOrderedDestination, 1);
    EXPECT_EQ(force.computerControl, 1);
  }
}

// The limit is 1000 fuel in port. At 999 the call returns 0 and leaves the four ships docked,
// which is why the second call can use them once a single unit of fuel is added.
TEST_F(MissionTaskForcesTest, AFastTransportRunFromAPortShortOfFuelIsNotFormed) {
  Dock(SHIP_APD, 4, 3001, ALLIED_BASE);
  gLocations[ALLIED_BASE].fuel = 999;
  EXPECT_EQ(FormFastTransportTaskForce(ALLIED_HQ, ALLIED_BASE), 0);
  EXPECT_EQ(TaskForcesOfKind(4), 0);

  gLocations[ALLIED_BASE].fuel = 1000;
  const int16_t tf = FormFastTransportTaskForce(ALLIED_HQ, ALLIED_BASE);
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gLocations[tf].carrier, LOAD_ORDER_SUPPLIES);
  EXPECT_EQ(gLocations[tf].aiAssignment, ALLIED_HQ);
}

// Both builders go on forming forces until no ship of their kind is left. Nine boats make a force
// of six and one of three, and seven carriers are spread over two forces.
TEST_F(MissionTaskForcesTest, PtBoatAndCarrierBuildersEmptyTheBaseOfTheirKind) {
  Dock(SHIP_PT, 9, 1, BASE);
  FormPtBoatTaskForce(JAPANESE_HQ, BASE);
  EXPECT_EQ(TaskForcesOfKind(17), 2) << "six boats and then three";
  for (int16_t ship = 1; ship <= 9; ++ship) EXPECT_NE(gShips[ship].taskForceId, 0) << ship;

  gLocations[JAPANESE_HQ].hqBase = SECOND;
  // The headquarters' staging base needs fuel of its own before carriers are sent there. With
  // 20000 it is chosen over the port where they formed.
  gLocations[SECOND].fuel = 20000;
  Dock(SHIP_CV, 7, 20, BASE);
  Dock(SHIP_DD, 12, 30, BASE);
  const int16_t last = FormCarrierTaskForce(JAPANESE_HQ, BASE, BASE);
  ASSERT_TRUE(IsTaskForceId(last));
  EXPECT_EQ(TaskForcesOfKind(1), 2);
  for (int16_t ship = 20; ship <= 26; ++ship) EXPECT_NE(gShips[ship].taskForceId, 0) << ship;
  EXPECT_EQ(gLocations[last].destination, SECOND) << "carriers gather at the fuelled staging base";
  EXPECT_EQ(gLocations[last].disbandBase, SECOND);
  EXPECT_EQ(gLocations[last].hasOrderedDestination, 1);
}

// The counterpart of the case above. At 9999 the staging base has too little, so the carriers
// gather at BASE, which holds 20000, even though SECOND is also passed as the second base.
TEST_F(MissionTaskForcesTest, CarriersGatherAtAFuelledBaseWhenTheStagingBaseIsDry) {
  gLocations[JAPANESE_HQ].hqBase = SECOND;
  gLocations[SECOND].fuel = 9999;
  Dock(SHIP_CV, 1, 20, BASE);
  Dock(SHIP_DD, 4, 30, BASE);
  const int16_t tf = FormCarrierTaskForce(JAPANESE_HQ, BASE, SECOND);
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gLocations[tf].destination, BASE);
}

// Capacity floors: a tanker run stops taking tankers once it lifts more than 12000; a
// staged transport needs 25000 in port, or what the HQ's staging base asks there.
TEST_F(MissionTaskForcesTest, TankerAndStagedTransportRunsTakeShipsUpToTheirCapacityFloor) {
  // Each row docks four equal ships and counts how many are taken, which shows where loading stops
  // as well as whether a force is formed.
  struct Case {
    bool tanker;
    int16_t capacity;   // of each of the four ships docked at `dockedAt`
    int16_t dockedAt;
    bool staging;       // BASE is the HQ's staging base, asking 12000
    int16_t formedAt;   // 0: nothing formed
    int taken;
  };
  // Two tankers of 6000 lift exactly 12000, which is not more than the floor, so a third joins. At
  // 6001 two lift 12002 and that is enough. Four transports of 6250 just reach 25000, while four
  // of 6249 give 24996 and nothing is formed.
  for (const Case& c : {Case{true, 6000, BASE, false, BASE, 3}, Case{true, 6001, BASE, false, BASE, 2},
                        Case{true, 13000, BASE, false, BASE, 1}, Case{true, 6000, SECOND, false, 0, 0},
                        Case{false, 6250, BASE, false, BASE, 4}, Case{false, 6249, BASE, false, 0, 0},
                        Case{false, 6000, BASE, true, BASE, 3}, Case{false, 6250, SECOND, false, SECOND, 4}}) {
    TearDown();
    SetUp();
    const int16_t type = c.tanker ? SHIP_TK : SHIP_AP;
    // Tankers and transports are not among the classes made by SetUp, so the class is defined here
    // with the capacity of the case. This has to follow the reset.
    DefineShipClass(ClassOf(type), type, 12, 15, 6000, 1000, c.capacity);
    Dock(type, 4, 1, c.dockedAt);
    // Making the enemy port the staging base is how a case says that BASE is not one. The 12000
    // set on BASE below then has no effect, as the refusal at 24996 shows.
    gLocations[JAPANESE_HQ].hqBase = c.staging ? BASE : TARGET;
    gLocations[BASE].cargoCapacity = 12000;
    const std::string label = std::string(c.tanker ? "tanker " : "transport ") + std::to_string(c.capacity);

    const int16_t tf = c.tanker ? FormTankerTaskForce(JAPANESE_HQ, BASE) : FormStagedTransportTaskForce(JAPANESE_HQ, BASE, SECOND);
    EXPECT_EQ(gSelectedTaskForce, tf) << label;
    // The exact composition setting has to be back at 0 even when no force was formed, since it is
    // a global that the next builder would read.
    EXPECT_EQ(gExactCompositionMode, 0) << label;
    if (c.formedAt == 0) {
      EXPECT_EQ(tf, 0) << label;
      continue;
    }
    ASSERT_TRUE(IsTaskForceId(tf)) << label;
    int taken = 0;
    for (int16_t ship = 1; ship <= 4; ++ship) taken += gShips[ship].taskForceId == tf;
    EXPECT_EQ(taken, c.taken) << label;
    const Location& force = gLocations[tf];
    EXPECT_EQ(force.missionKind, c.tanker ? 18 : 5) << label;
    EXPECT_EQ(force.aiAssignment, JAPANESE_HQ) << label;
    EXPECT_EQ(force.hq, JAPANESE_HQ) << label;
    EXPECT_EQ(force.computerControl, 1) << label;
    if (c.tanker) {
      EXPECT_EQ(force.homeBase, BASE) << label;
      // The floor uses 65 per route hex, halved. A route of ten hexes gives 650 / 2 = 325.
      EXPECT_EQ(gFormationMinEndurance, 65 * LocationRouteLength(BASE, TARGET) / 2) << "half a round trip";
    } else {
      EXPECT_EQ(force.homeBase, SECOND) << label << ": based at the second base wherever it formed";
    }
  }
}

// Adds a main base, a repair yard and a third port to the shared world, with the computer playing
// Japan alone. The three groups of damaged cruisers then differ only in where they are docked.
class IdleShipRepairTest : public MissionTaskForcesTest {
 protected:
  static constexpr int16_t MAIN_BASE = 303;
  static constexpr int16_t YARD = 342;
  static constexpr int16_t OTHER = 304;
  void SetUp() override {
    // The parent setup has to run first, since it sets the computer to play both sides and defines
    // the cruiser class whose durability is changed below.
    MissionTaskForcesTest::SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    PlaceBase(MAIN_BASE, 30, 30, 0);
    PlaceBase(YARD, 20, 40, 0).shipRepairPoints = 500;
    PlaceBase(OTHER, 40, 50, 0);
    gCampaignState.homeBase[0][0] = MAIN_BASE;
    // Only the yard can take a cruiser in hand.
    gShipClasses[ClassOf(SHIP_CA)].durability = 30;
  }
  // Damages a run of consecutive ship numbers, from first up to but not including first + count.
  static void Damage(int16_t first, int count, int16_t damage) {
    for (int16_t ship = first; ship < first + count; ++ship) gShips[ship].damage = damage;
  }
};

// Nothing happens on turn 3. On turn 4 the cruisers at the main base go into refit where they are,
// the pair at BASE is formed into a force bound for the yard, and the pair at OTHER is left for a
// later pass.
TEST_F(IdleShipRepairTest, DamagedShipsGoIntoRefitOrSailForAYardOneTaskForceAPass) {
  Dock(SHIP_CA, 2, 1, MAIN_BASE);
  Damage(1, 2, 50);
  Dock(SHIP_CA, 2, 10, BASE);
  Damage(10, 2, 50);
  Dock(SHIP_CA, 2, 20, OTHER);
  Damage(20, 2, 50);

  gCampaignState.turn = 3;
  FormTaskForcesFromIdleShips(SIDE_JAPANESE);
  EXPECT_EQ(gShips[1].baseId, MAIN_BASE) << "nothing before the fourth turn";
  EXPECT_EQ(TaskForcesOfKind(0), 0);

  gCampaignState.turn = 4;
  FormTaskForcesFromIdleShips(SIDE_JAPANESE);
  for (int16_t ship : {1, 2}) {
    EXPECT_EQ(gShips[ship].refitBase, MAIN_BASE) << ship;
    EXPECT_EQ(gShips[ship].damage, 0) << ship;
    // A ship in refit is no longer docked: its base id becomes 0 and the refit base remembers
    // where it is. Looking for it by base id alone would miss it.
    EXPECT_EQ(gShips[ship].baseId, 0) << ship;
  }
  const int16_t tf = gShips[10].taskForceId;
  ASSERT_TRUE(IsTaskForceId(tf));
  EXPECT_EQ(gLocations[tf].destination, YARD);
  EXPECT_EQ(gLocations[tf].disbandBase, YARD);
  EXPECT_EQ(gLocations[tf].replenishTarget, 19999);
  EXPECT_EQ(gShips[20].taskForceId, 0) << "one repair task force per pass";
  EXPECT_EQ(gIdleShipFormationMode, 0);
}

TEST_F(MissionTaskForcesTest, AnEnduranceFloorPastSixteenBitsSaturatesRatherThanWrapping) {
  // A place with no sea route lies 9999 hexes away: 9999 x 65 wrapped to 16 bits is a
  // negative floor that every ship would meet.
  const int32_t cell = 50 * MAP_SIZE + 40;  // TARGET's hex
  gHexMap[cell].sideSummary = 2;
  FormAswTaskForce(JAPANESE_HQ, BASE, TARGET);
  // The product is 649935, far above the 16-bit maximum of 32767. Cut down to 16 bits it would
  // become -5425, so the value is held at the maximum and ships cannot qualify by accident.
  EXPECT_EQ(gFormationMinEndurance, INT16_MAX);

  gHexMap[cell].sideSummary = 0;
  FormAswTaskForce(JAPANESE_HQ, BASE, TARGET);
  EXPECT_EQ(gFormationMinEndurance, 65 * LocationRouteLength(BASE, TARGET));
}

// Base 305 is five hexes away and is refused, with no force formed. Base 306 is two hexes away and
// is accepted. The refused call leaves the barge docked, so the same one serves the second call.
TEST_F(MissionTaskForcesTest, BargesMoveTroopsOnlyToATargetWithinFourRouteHexes) {
  constexpr int16_t UNIT = 900;
  DefineShipClass(50, SHIP_LCM, 6, 8, 6000, 1000, 200);
  AddShip(40, 50, BASE);
  PlaceGroundUnit(UNIT, 40, 40, 0);
  PlaceBase(305, 45, 40, 1);
  NoticeRecorder notices;

  EXPECT_EQ(OrderBargeMove(JAPANESE_HQ, BASE, 305, UNIT), 0);
  EXPECT_EQ(TaskForcesOfKind(12), 0);

  PlaceBase(306, 42, 40, 1);
  std::snprintf(gLocations[306].name, sizeof gLocations[306].name, "Nearby");
  const int16_t tf = OrderBargeMove(JAPANESE_HQ, BASE, 306, UNIT);
  ASSERT_TRUE(IsTaskForceId(tf));
  // Unlike the builders above, a barge move returns the id but leaves no task force selected, so
  // callers must use the return value.
  EXPECT_EQ(gSelectedTaskForce, 0);
  EXPECT_EQ(gLocations[tf].destination, 306);
  EXPECT_TRUE(notices.Has("will move by BARGE to Nearby"));
  EXPECT_EQ(gLocations[tf].retirement, 1);
  EXPECT_TRUE(notices.Has("Barge Transport TF " + std::to_string(tf % 7000) + " will move TROOPS to Nearby"));
  EXPECT_EQ(gCoverTarget, 0);
}

// The first waiting unit is held without a draw of its own. Each later one draws, and a value
// below 5 replaces the unit held so far. With 3 and 4 Bravo displaces Alpha and is then displaced
// by Charlie, while 7 and 9 leave Alpha in place.
TEST_F(MissionTaskForcesTest, BargeTroopsAreTheFirstWaitingUnitUnlessALaterOneWinsItsDraw) {
  const char* names[] = {"Alpha", "Bravo", "Charlie"};
  struct Case {
    int32_t bravoDraw, charlieDraw;  // below 5 displaces the unit chosen so far
    const char* chosen;
  };
  for (const Case& c : {Case{7, 9, "Alpha"}, Case{3, 7, "Bravo"}, Case{3, 4, "Charlie"}, Case{7, 4, "Charlie"}}) {
    TearDown();
    SetUp();
    DefineShipClass(50, SHIP_LCM, 6, 8, 6000, 1000, 200);
    AddShip(40, 50, BASE);
    PlaceBase(306, 42, 40, 1);
    gLocations[JAPANESE_HQ].hq = JAPANESE_HQ;
    gLocations[BASE].cargoCapacity = 10000;
    for (int16_t unit = 900; unit <= 902; ++unit) {
      Location& row = PlaceGroundUnit(unit, 40, 40, 0);
      std::snprintf(row.name, sizeof row.name, "%s", names[unit - 900]);
      row.hq = JAPANESE_HQ;
      row.target = 306;
      row.strength() = 100;
    }
    NoticeRecorder notices;
    // The order matters: the first value is spent on choosing the barge. Without the leading 0,
    // Bravo's draw would go to the barge and the units would get the wrong values.
    ScriptDiceDraws({0, c.bravoDraw, c.charlieDraw});  // the barge's pick, then the units

    const int16_t tf = OrderBargeTroopMove(JAPANESE_HQ, BASE, 306);
    ASSERT_TRUE(IsTaskForceId(tf)) << c.chosen;
    EXPECT_TRUE(notices.Has(std::string(c.chosen) + " ")) << c.chosen;
    for (const char* other : names) {
      if (other != c.chosen) EXPECT_FALSE(notices.Has(std::string(other) + " ")) << c.chosen << " not " << other;
    }
    EXPECT_EQ(gLocations[tf].destination, 306);
    // Here the assignment is the base the troops leave from, where the other builders record the
    // headquarters.
    EXPECT_EQ(gLocations[tf].aiAssignment, BASE);
  }
}

TEST_F(MissionTaskForcesTest, ABaseHoldingMoreThanTwiceItsNeedDrawsButIsNeverPickedAsShortOfSupplies) {
  Location& rich = gLocations[SECOND];
  rich.suppliesRequired = 1000;
  rich.supply = 2001;
  // The far creator base and the rich one each take their draw, though neither can win.
  RandomGen expected = gRandom2;
  // Steps a copy of the generator two words ahead. If the call draws exactly twice, both
  // generators then give the same next word. One draw more or less would put them out of step.
  expected.SkipRandomWords(2);
  EXPECT_EQ(PickSupplyShortBase(BASE), 0);
  EXPECT_EQ(gRandom2.GetRandomWord(), expected.GetRandomWord());

  // At 2001 the base held more than twice its need of 1000 and was passed over. Holding exactly
  // its need, it can be picked again.
  rich.supply = 1000;
  ScriptDiceDraws({0, 500});  // the far base needs nothing; then SECOND
  EXPECT_EQ(PickSupplyShortBase(BASE), SECOND);
}

}  // namespace

namespace {

// The hex to be mined is searched for along the route from the main base of the drawn plan to the
// target. The first draw chooses plan record 3 and the second keeps the given target.
TEST_F(MissionTaskForcesTest, MinelayersAimAtTheFirstCoastalHexOnTheEnemysSupplyRoute) {
  const int16_t tf = SeaTaskForce(SIDE_ALLIED, 60, 60, DESTROYER, 3001, 1);
  gHqPlans[3].mainBase = BASE;  // the Japanese theatre whose supply route is mined
  ScriptDiceDraws({3, 50});     // plan record 3; the target base is kept

  ChooseMinelayingDestination(tf, TARGET, ALLIED_HQ);
  EXPECT_EQ(gLocations[tf].destination, 0) << "an open-sea route has no coastal hex";

  // Marks a band five hexes wide between the two ports as coastal. The width keeps the route
  // inside it even if the path bends, and the hexes of both ports are left out.
  for (int x = 41; x <= 49; ++x) {
    for (int y = 38; y <= 42; ++y) gHexMap[x * MAP_SIZE + y].sideSummary = 1;
  }
  // The first call used up both draws, so they are scripted again for the second.
  ScriptDiceDraws({3, 50});
  ChooseMinelayingDestination(tf, TARGET, ALLIED_HQ);
  const Location& force = gLocations[tf];
  EXPECT_EQ(force.destination, TARGET);
  // Checks the distance and not a fixed hex, because several neighbours of the origin lie in the
  // band. The mining hex is kept in destX and destY, apart from the destination, which stays the
  // target base.
  EXPECT_EQ(HexDistanceXY(40, 40, force.destX, force.destY), 1) << "the first hex out of the origin";
}

}  // namespace
