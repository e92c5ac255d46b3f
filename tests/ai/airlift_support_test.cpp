/*
 * Checks how the computer player uses transport groups to support an operation: lifting troops
 * from a staging base, dropping paratroops, flying supplies, calling groups forward and covering
 * the airlift with fighters. The fixture builds a headquarters with a stage, a forward base, a
 * rear field, an enemy field and one infantry unit, all in good order. A test spoils or changes
 * part of that, calls a planning function and reads the orders left in the group's mission,
 * missionTarget and target, or the requirements booked at a base. Loops call SetUp again for each
 * case, so case changes have to follow that call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ai/operations/airlift_support.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/planning/objective_land_steps.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t STAGE = 300;    // the headquarters' staging base, hex 50,50
constexpr int16_t TARGET = 301;   // its forward air base, 6 hexes east
constexpr int16_t REAR = 302;     // a rear field 8 hexes west, 14 from the objective
constexpr int16_t ENEMY = 303;    // a Japanese field 5 hexes north-east of the stage
constexpr int16_t TROOPS = 900;   // infantry at the stage
constexpr int16_t TRANSPORT = 1;  // aircraft types
constexpr int16_t FIGHTER = 2;
constexpr int16_t SQUAD = 10;     // device

class AirliftSupportTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    // Tests that send planes against an enemy base switch this to AI_PLAYS_BOTH. A later SetUp
    // call puts it back, so the switch has to be repeated after each one.
    gComputerSide = AI_PLAYS_ALLIED;
    Location& hq = PlaceHeadquarters(HQ, 50, 50, SIDE_ALLIED, 1, 10);
    hq.hq = HQ;
    hq.hqBase = STAGE;
    hq.forwardAirBase = TARGET;
    Field(STAGE, 50, 50, SIDE_ALLIED);
    Field(TARGET, 56, 50, SIDE_ALLIED);
    Field(REAR, 42, 50, SIDE_ALLIED);
    Field(ENEMY, 55, 50, SIDE_JAPANESE);
    Location& troops = PlaceGroundUnit(TROOPS, 50, 50, SIDE_ALLIED);
    troops.hq = HQ;
    // An assault of 20 is the strength that the drop and minimum-strength cases are measured
    // against.
    troops.assault = 20;
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 3);
    SetUnitElements(TROOPS, 0, SQUAD, 10);
    PlaceAircraftType(TRANSPORT, {.name = "C-47", .kind = KIND_TRANSPORT, .range = 30});
    PlaceAircraftType(FIGHTER, {.name = "P-38", .kind = KIND_FIGHTER, .range = 40});
  }

  static Location& Field(int16_t id, int16_t x, int16_t y, int16_t side) {
    Location& base = PlaceBase(id, x, y, side, 2, 3);
    // Only Allied fields belong to the headquarters; the Japanese one gets 0.
    base.hq = side == SIDE_ALLIED ? HQ : 0;
    base.supply = 1000;
    base.aviationSupportTotal = 20;
    return base;
  }

  // A group of the type at the place with its ready planes, each with a pilot.
  static AirGroup& Group(int16_t id, int16_t type, int16_t place, int planes) {
    PlaceAirGroup(id, {.aircraftType = static_cast<uint8_t>(type), .location = place});
    for (int i = 0; i < planes; ++i) SeatPilot(AddGroupPilot(id), AddGroupPlane(id, PLANE_READY));
    CountAirGroupPlanes(id);
    return gAirGroups[id];
  }
};

TEST_F(AirliftSupportTest, AnOperationsTransportsLiftInfantryFromTheStageToTheForwardAirBase) {
  AirGroup& lifter = Group(1, TRANSPORT, STAGE, 10);
  Group(2, TRANSPORT, REAR, 5);
  SupportOperationByAirlift(HQ);
  EXPECT_EQ(lifter.mission, AIR_MISSION_TROOP_TRANSPORT);
  EXPECT_EQ(lifter.missionTarget, TROOPS);
  EXPECT_EQ(lifter.target, TARGET);
  // The 5 is one support for each plane of the rear group. The lifter's ten planes do not show in
  // it, because the Group helper places planes without booking any requirement at the base.
  EXPECT_EQ(gLocations[STAGE].aviationSupportRequired, 5) << "the rear group was called up to the stage";
}

// The troops' assault is 20. A defence of 9 doubles to 18 and the drop goes in; a defence of 10
// doubles to 20, and merely matching that is not enough, so the paratroops are flown to the
// headquarters' forward air base instead. Ordinary infantry is never dropped, but it is flown to a
// friendly target.
TEST_F(AirliftSupportTest, TheHeadquartersAirliftDropsOnlyStrongParatroopsOnAnEnemyTarget) {
  struct Case {
    const char* what;
    bool airborne;
    int16_t target;
    int32_t enemyDefence;
    int16_t flownTo;  // 0: no lift
  };
  const Case cases[] = {
      {"infantry for an enemy base: none", false, ENEMY, 0, 0},
      {"infantry for a friendly base: flown there", false, TARGET, 0, TARGET},
      {"paratroops twice the defence: dropped on it", true, ENEMY, 9, ENEMY},
      {"paratroops too weak: to the jump-off base", true, ENEMY, 10, TARGET},
  };
  for (const Case& c : cases) {
    SetUp();
    gComputerSide = AI_PLAYS_BOTH;  // a drop goes only where the computer plays
    AirGroup& lifter = Group(1, TRANSPORT, STAGE, 10);
    // This icon kind is what marks the unit as paratroops; its strength stays the same.
    if (c.airborne) gLocations[TROOPS].iconKind = 13;
    gLocations[ENEMY].garrisonValue = c.enemyDefence;
    gLocations[HQ].target = static_cast<uint16_t>(c.target);
    AirliftForHqOperation(HQ);
    if (c.flownTo == 0) {
      // Only a troop lift is ruled out here, so the group may still have been given other work.
      EXPECT_NE(lifter.mission, AIR_MISSION_TROOP_TRANSPORT) << c.what;
    } else {
      EXPECT_EQ(lifter.mission, AIR_MISSION_TROOP_TRANSPORT) << c.what;
      EXPECT_EQ(lifter.missionTarget, TROOPS) << c.what;
      EXPECT_EQ(lifter.target, c.flownTo) << c.what;
    }
  }
}

TEST_F(AirliftSupportTest, OperationsThatCannotBeAirliftedOrderNothing) {
  struct Case {
    const char* name;
    int16_t hq;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"the headquarters that never airlifts", 2, [] {}},
      {"objective beyond 24 hexes", HQ, [] { gLocations[TARGET].x = 75; }},
      {"objective without an airfield", HQ, [] { gLocations[TARGET].airfield = 0; }},
      {"objective in enemy hands", HQ, [] { gLocations[TARGET].side = SIDE_JAPANESE; }},
      {"no infantry strong enough", HQ, [] { gLocations[TROOPS].assault = 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Headquarters 2 gets the same stage, forward base and position as HQ, so the refusal comes
    // from its number and not from an empty record.
    if (c.hq != HQ) std::memcpy(&gLocations[c.hq], &gLocations[HQ], sizeof(Location));
    AirGroup& lifter = Group(1, TRANSPORT, STAGE, 10);
    // Runs after the world is rebuilt and the group placed, otherwise SetUp would undo the change.
    c.setUp();
    SupportOperationByAirlift(c.hq);
    EXPECT_EQ(lifter.mission, 0);
    EXPECT_EQ(lifter.target, 0);
  }
}

// Both groups are equally suitable, so the lower id goes and the other must keep both its place
// and an empty transfer order.
TEST_F(AirliftSupportTest, EachCallMovesAtMostOneTransportGroup) {
  AirGroup& first = Group(1, TRANSPORT, REAR, 5);
  AirGroup& second = Group(2, TRANSPORT, REAR, 5);
  MoveTransportGroupToBase(STAGE, HQ);
  // The move may be completed at once or left as a transfer order, and either counts as sent.
  EXPECT_TRUE(first.locationId == STAGE || first.transferTarget == STAGE);
  EXPECT_EQ(second.locationId, REAR);
  EXPECT_EQ(second.transferTarget, 0);
  const Location& stage = gLocations[STAGE];
  // The stage is booked for one group: five planes at one support and one supply each. A second
  // group would have doubled these figures to 10.
  EXPECT_EQ(stage.aviationSupportRequired, 5);
  EXPECT_EQ(stage.suppliesRequired, 5);
  EXPECT_EQ(stage.planesByKind[KIND_TRANSPORT], 5);
}

// The cycle is 30 turns long, so turn 44 is 14 and turn 45 is 15, the first on which a small stock
// may leave. With 11 transports at home the group goes even on turn 44, so the hold applies only
// while few are there.
TEST_F(AirliftSupportTest, TransportsAtTheHomeBaseStayInTheFirstHalfOfEachMonth) {
  struct Case {
    const char* name;
    int16_t turn;
    int16_t transportsAtHome;
    bool moves;
  };
  const Case cases[] = {
      {"turn 14 of the cycle", 44, 5, false},
      {"turn 15 of the cycle", 45, 5, true},
      {"plenty of transports at home", 44, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gCampaignState.homeBase[0][SIDE_ALLIED] = REAR;
    gCampaignState.turn = c.turn;
    gLocations[REAR].planesByKind[KIND_TRANSPORT] = c.transportsAtHome;
    Group(1, TRANSPORT, REAR, 5);
    MoveTransportGroupToBase(STAGE, HQ);
    // A booking of 5 at the stage, one for each plane, is taken as proof of the move.
    EXPECT_EQ(gLocations[STAGE].aviationSupportRequired, c.moves ? 5 : 0);
  }
}

TEST_F(AirliftSupportTest, TransportsAreNotSentToAFieldThatCannotServeThem) {
  // Each entry spoils one property of an otherwise suitable stage. Support of 9 would cover the
  // five planes themselves, so the field is expected to have more than the group's bare need.
  const std::function<void()> faults[] = {
      [] { gLocations[STAGE].airfield = 1; },
      [] { gLocations[STAGE].rDamage = 61; },
      [] { gLocations[STAGE].aviationSupportTotal = 9; },
  };
  for (const auto& fault : faults) {
    SetUp();
    AirGroup& group = Group(1, TRANSPORT, REAR, 5);
    fault();
    MoveTransportGroupToBase(STAGE, HQ);
    EXPECT_EQ(group.transferTarget, 0);
    EXPECT_EQ(group.locationId, REAR);
  }
}

TEST_F(AirliftSupportTest, ADropNeedsAnEnemyDestinationWhenTheFieldHasNoRunway) {
  gComputerSide = AI_PLAYS_BOTH;
  gLocations[TARGET].airfield = 0;
  AirGroup& group = Group(1, TRANSPORT, STAGE, 10);
  AssignAirTransport(HQ, TROOPS, TARGET);
  EXPECT_EQ(group.mission, 0) << "a friendly field without a runway takes no transports";

  // Only the side changes. The group got no order from the first call, so it is still free for the
  // second. The unit is ordinary infantry, which shows that AssignAirTransport leaves the
  // paratroop rule to its callers.
  gLocations[TARGET].side = SIDE_JAPANESE;
  // A leftover pickup setting that the new order has to clear, since TROOPS stands on the same hex
  // as the group's base.
  group.pickupMode = 1;
  AssignAirTransport(HQ, TROOPS, TARGET);
  EXPECT_EQ(group.mission, AIR_MISSION_TROOP_TRANSPORT);
  EXPECT_EQ(group.missionTarget, TROOPS);
  EXPECT_EQ(group.target, TARGET);
  EXPECT_EQ(group.pickupMode, 0) << "the unit waits at the group's own field";
}

// The cases after the first each remove one condition. Float fighters count as fighters here, and
// a single one is enough to make the field defended.
TEST_F(AirliftSupportTest, AnUndefendedEnemyAirfieldHasAnAirstripAndNeitherFightersNorTroops) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool undefended;
  };
  const Case cases[] = {
      {"empty enemy field", [] {}, true},
      {"fighters based there", [] { gLocations[ENEMY].planesByKind[KIND_FLOAT_FIGHTER] = 1; }, false},
      {"a garrison", [] { gLocations[ENEMY].garrisonValue = 10; }, false},
      {"no airstrip", [] { gLocations[ENEMY].airfield = 0; }, false},
      {"our own field", [] { gLocations[ENEMY].side = SIDE_ALLIED; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.setUp();
    EXPECT_EQ(IsUndefendedEnemyAirfield(HQ, ENEMY), c.undefended);
  }
  EXPECT_FALSE(IsUndefendedEnemyAirfield(0, ENEMY));
}

TEST_F(AirliftSupportTest, OperationSupportPutsEachTransportGroupToItsJob) {
  gComputerSide = AI_PLAYS_BOTH;
  // Paratroops at the stage for a drop on the enemy field.
  Location& paras = PlaceGroundUnit(901, 50, 50, SIDE_ALLIED);
  paras.iconKind = 13;
  paras.assault = 12;
  AirGroup& dropper = Group(1, TRANSPORT, STAGE, 10);
  // The enemy field has no garrison, so the 12 assault of unit 901 is enough. The infantry in
  // TROOPS also waits at the stage but must not be chosen for a drop.
  PlanAirSupportForOperation(ENEMY, HQ);
  EXPECT_EQ(dropper.mission, AIR_MISSION_TROOP_TRANSPORT);
  EXPECT_EQ(dropper.missionTarget, 901);
  EXPECT_EQ(dropper.target, ENEMY);

  // A worn group trains; a group at a rear field supplies the hungry objective.
  SetUp();
  // The objective holds 1000 supplies, half of what it now requires, which makes it the place to
  // supply.
  gLocations[TARGET].suppliesRequired = 2000;
  AirGroup& worn = Group(1, TRANSPORT, REAR, 3);
  // Three planes out of twelve leave the group at a quarter of its strength, so it trains instead
  // of flying supplies.
  worn.maxPlanesOverride = 12;
  AirGroup& carrier = Group(2, TRANSPORT, REAR, 10);
  // A leftover cargo unit, there to show that the supply order clears it.
  carrier.missionTarget = TROOPS;
  PlanAirSupportForOperation(TARGET, HQ);
  EXPECT_EQ(worn.mission, AIR_MISSION_TRAINING);
  EXPECT_EQ(carrier.mission, AIR_MISSION_SUPPLY_TRANSPORT);
  EXPECT_EQ(carrier.target, TARGET);
  EXPECT_EQ(carrier.missionTarget, 0) << "a supply run carries no unit";

  // A supply run to a field still short keeps going; aviation support is flown where
  // the objective has supplies but too few ground crews.
  SetUp();
  // REAR holds 1000 of the 3000 supplies it now requires, so the runner's existing order still has
  // a purpose and must survive the planning for TARGET.
  gLocations[REAR].suppliesRequired = 3000;
  AirGroup& runner = Group(1, TRANSPORT, STAGE, 10);
  runner.mission = AIR_MISSION_SUPPLY_TRANSPORT;
  runner.target = REAR;
  Location& crews = PlaceGroundUnit(902, 50, 50, SIDE_ALLIED, LOC_TYPE_ENGINEER);
  crews.aviationSupport = 20;
  AirGroup& ferry = Group(2, TRANSPORT, STAGE, 10);
  gLocations[STAGE].aviationSupportRequired = 10;
  // TARGET has supplies but no aviation support, so the free group is to carry the engineers of
  // unit 902 rather than cargo or the infantry.
  gLocations[TARGET].aviationSupportTotal = 0;
  PlanAirSupportForOperation(TARGET, HQ);
  EXPECT_EQ(runner.target, REAR);
  EXPECT_EQ(ferry.mission, AIR_MISSION_TROOP_TRANSPORT);
  EXPECT_EQ(ferry.missionTarget, 902);
  EXPECT_EQ(ferry.target, TARGET);
}

// The two groups differ only in id and size, 80 planes against 10, and the smaller one is sent.
// All ten of its planes are added to the target's pulseCount and appear in the notice.
TEST_F(AirliftSupportTest, FightersWithCoverToSpareFlyLongRangeCapOverTheAirliftTarget) {
  gComputerSide = AI_PLAYS_BOTH;
  AirGroup& standing = Group(3, FIGHTER, STAGE, 80);
  standing.searchPercent = 50;
  AirGroup& spare = Group(4, FIGHTER, STAGE, 10);
  spare.searchPercent = 50;
  // The recorder has to exist before the call, because the notice is raised during it.
  NoticeRecorder notices;
  SetCapOverAirliftTarget(HQ, TARGET);
  EXPECT_EQ(spare.target, TARGET);
  EXPECT_EQ(spare.searchPercent, 101);
  EXPECT_EQ(gLocations[TARGET].pulseCount, 10);
  EXPECT_EQ(standing.target, 0) << "the patrol's mainstay stays home";
  EXPECT_TRUE(notices.Has("event 301 0: 10 x P-38 flying CAP over Base 301"));
}

// The refused fields each fail for one reason: ENEMY is 5 hexes away and BARE only 2, so distance
// does not exclude them, while FAR is an own field with a runway but lies 25 hexes off.
TEST_F(AirliftSupportTest, AnAirliftOrderFliesTheUnitOnlyBetweenOwnAirfieldsWithinReach) {
  struct Case {
    const char* what;
    int16_t to;
    bool lifted;
  };
  constexpr int16_t FAR = 304;   // an own field 25 hexes east of the stage
  constexpr int16_t BARE = 305;  // an own base without a runway
  const Case cases[] = {
      {"own field in reach", TARGET, true},
      {"enemy field", ENEMY, false},
      {"field beyond 24 hexes", FAR, false},
      {"base without a runway", BARE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Field(FAR, 75, 50, SIDE_ALLIED);
    Field(BARE, 52, 50, SIDE_ALLIED).airfield = 0;
    gAircraftTypes[TRANSPORT].range = 80;  // the planes could fly the far leg
    AirGroup& lifter = Group(1, TRANSPORT, STAGE, 10);
    // Starting from a training order shows both outcomes: a valid airlift replaces it, and a
    // refused one leaves it untouched.
    lifter.mission = AIR_MISSION_TRAINING;

    OrderAirlift(HQ, STAGE, c.to, TROOPS);

    EXPECT_EQ(lifter.mission, c.lifted ? AIR_MISSION_TROOP_TRANSPORT : AIR_MISSION_TRAINING);
    if (c.lifted) {
      EXPECT_EQ(lifter.missionTarget, TROOPS);
      EXPECT_EQ(lifter.target, c.to);
    }
  }
}

}  // namespace
