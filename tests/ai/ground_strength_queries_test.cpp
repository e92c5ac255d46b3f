/*
 * Checks the queries that add up ground strength in or bound for a hex, the estimate of an enemy
 * defence, the choice of the main enemy unit with the air groups sent against it, and the setting
 * of a stance for a whole hex. The fixture places a Japanese base at (50, 50) and an Allied one
 * three hexes east, and the tests put units, ships and air groups around them. Random results are
 * fixed by queueing draws before the call, and the generator's draw count shows how many were
 * used. Most loops overwrite the same ids in place of rebuilding the world, so a case has to set
 * every field it depends on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/operations/ground_strength_queries.h"
#include "ai/planning/planning_services.h"
#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/dice.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/ground_strength.h"
#include "world/leader.h"
#include "world/location_queries.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t PLACE = 300;  // a Japanese base at (50, 50)
constexpr int16_t ALLIED_BASE = 310;
constexpr int16_t BOMBER_TYPE = 100;

class GroundStrengthQueriesTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(PLACE, 50, 50, 0);
    PlaceBase(ALLIED_BASE, 53, 50, 1);
    gActiveAiModule = 0;
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    gActiveAiModule = 0;
  }

  // The values sit on the neutral side of the limits tested below: readiness 80 does not double
  // the strength, and experience 60 needs no training draw in the defence estimate.
  static Location& Unit(int16_t id, int16_t x, int16_t y, int16_t side, int16_t assault,
                        int16_t type = LOC_TYPE_INFANTRY) {
    Location& unit = PlaceGroundUnit(id, x, y, side, type);
    unit.assault = assault;
    unit.readiness = 80;
    unit.supply = 10;
    unit.experience = 60;
    return unit;
  }
  static void HeadFor(Location& unit, int16_t x, int16_t y) {
    unit.destX = x;
    unit.destY = y;
  }
  // A unit aboard ship `ship` of a task force bound for `destination`.
  static void AtSeaBoundFor(Location& unit, int16_t ship, int16_t destination) {
    PlaceShip(ship, ship, 20, 0);
    const int16_t taskForce = FormTaskForce(ALLIED_BASE, {ship});
    // A failed assertion leaves this helper but not the test that called it, and it requires the
    // helper to return void.
    ASSERT_GT(taskForce, 0);
    gLocations[taskForce].destination = destination;
    // A unit at sea has no hex of its own. It is found through the ship that carries it, and its
    // goal is the destination of that ship's task force.
    unit.x = 0;
    unit.y = 0;
    unit.carryingShip = ship;
  }
};

// The strengths are chosen so that each sum has one possible make-up, and a wrong total tells
// which unit was counted or missed.
TEST_F(GroundStrengthQueriesTest, TheHexFamilyCountsWhoStandsMarchesOrSailsToTheHex) {
  Unit(900, 50, 50, 0, 10);                           // here, no orders
  HeadFor(Unit(901, 50, 50, 0, 20), 60, 60);          // here, leaving
  HeadFor(Unit(902, 45, 50, 0, 40), 50, 50);          // marching here
  Unit(903, 50, 50, 0, 80, LOC_TYPE_HQ);              // no combat unit
  Unit(904, 50, 50, 0, 5, LOC_TYPE_ARTILLERY);        // here
  AtSeaBoundFor(Unit(905, 0, 0, 0, 400), 10, PLACE);  // at sea for the place
  PlaceBase(301, 50, 50, 0);
  AtSeaBoundFor(Unit(906, 0, 0, 0, 800), 11, 301);    // at sea for another place in the hex
  HeadFor(Unit(907, 50, 50, 1, 100), 60, 60);         // enemy here, leaving
  HeadFor(Unit(908, 45, 50, 1, 200), 50, 50);         // enemy marching here
  AtSeaBoundFor(Unit(909, 0, 0, 1, 1000), 12, PLACE); // enemy at sea for the place

  EXPECT_EQ(OwnGroundStrengthInHex(PLACE), 10 + 20 + 5);
  // Unit 901 is left out because it is leaving, and unit 906 because its task force sails for
  // another base, although that base lies in the same hex.
  EXPECT_EQ(OwnGroundStrengthBoundForHex(PLACE), 10 + 40 + 5 + 400);
  // Unlike the query for the own side, the enemy one still counts a unit that stands here with
  // orders to leave.
  EXPECT_EQ(EnemyGroundStrengthBoundForHex(PLACE), 100 + 200 + 1000);
  EXPECT_EQ(OwnGroundStrengthInHex(0), 0);
}

// The fifth depends on a draw against the damage of the headquarters: 50 beats damage 0 but not
// 60, and 30 does not beat 40. The tenth for command range needs no draw and is applied on top, so
// 100 becomes 120 and then 132, or 110 when the draw fails.
TEST_F(GroundStrengthQueriesTest, AUnitWithItsHeadquartersDrawsForAFifthMoreAndCommandRangeAddsATenth) {
  struct Case {
    int16_t hqDamage;
    int32_t draw;
    int16_t hqKind;
    int32_t expected;
  };
  // An air headquarters in the hex gives no command range.
  for (const Case c : {Case{0, 50, HQ_KIND_AIR, 120}, Case{60, 50, HQ_KIND_AIR, 100}, Case{0, 50, HQ_KIND_COMMAND, 132},
                       Case{40, 30, HQ_KIND_COMMAND, 110}}) {
    PlaceHeadquarters(20, 50, 50, 0, c.hqKind, 3).rDamage = c.hqDamage;
    Unit(900, 50, 50, 0, 100).hq = 20;
    ScriptDiceDraws({c.draw});
    EXPECT_EQ(OwnGroundStrengthInHex(PLACE), c.expected) << c.hqKind << " " << c.hqDamage;
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  }
  // Away from its headquarters a unit makes no draw.
  gLocations[900].x = 51;
  // Marching back to the hex keeps the unit in the sum of those bound for it, so the missing draw
  // comes from its distance to the headquarters and not from its being skipped.
  HeadFor(gLocations[900], 50, 50);
  const uint64_t before = gRandom2.GetDrawCount();
  OwnGroundStrengthBoundForHex(PLACE);
  EXPECT_EQ(gRandom2.GetDrawCount(), before);
}

// Training is tested in steps that depend on experience. At 20 a failed first draw leaves a
// quarter and a failed second one a half; at 40 there is one draw, which can cost a half; at 60
// there is none. Forts of 2 and 3 multiply the strength without a draw, and a unit without supply
// keeps a sixth, 100 / 6 = 16.
TEST_F(GroundStrengthQueriesTest, EnemyDefenceWeighsStateTrainingSupplyAndForts) {
  struct Case {
    const char* what;
    int16_t forts;
    uint8_t experience;
    int32_t supply;
    std::vector<int32_t> draws;
    int32_t expected;
    int32_t drawsMade;
  };
  // Assault 100, no damage, no headquarters: the first draw still tests the missing
  // headquarters' damage (none; a second draw then tests its leader, none), the next
  // the unit's leader (none).
  const Case cases[] = {Case{"steady", 0, 60, 10, {0, 0}, 100, 2}, Case{"forts 2", 2, 60, 10, {0, 0}, 200, 2},
                        Case{"forts 3", 3, 60, 10, {0, 0}, 300, 2}, Case{"no leader", 0, 60, 10, {0, 5}, 50, 2},
                        Case{"no headquarters' leader", 0, 60, 10, {5, 0, 0}, 100, 3},
                        Case{"green, fails", 0, 20, 10, {0, 0, 50}, 25, 3},
                        Case{"green, half fails", 0, 20, 10, {0, 0, 10, 30}, 50, 4},
                        Case{"green, passes", 0, 20, 10, {0, 0, 10, 10}, 100, 4},
                        Case{"trained", 0, 40, 10, {0, 0, 50}, 50, 3}, Case{"unsupplied", 0, 60, 0, {0, 0}, 16, 2}};
  for (const Case& c : cases) {
    // The forts are those of the Japanese base in the hex, yet they multiply the defence of the
    // Allied unit standing there.
    gLocations[PLACE].forts = c.forts;
    Location& unit = Unit(910, 50, 50, 1, 100);
    unit.experience = c.experience;
    unit.supply = c.supply;
    // Successive calls add to the queue, so the draws come up in the order of the table.
    for (int32_t draw : c.draws) ScriptDiceDraws({draw});
    const uint64_t before = gRandom2.GetDrawCount();
    EXPECT_EQ(EnemyDefenceStrengthInHex(PLACE, PLACE), c.expected) << c.what;
    EXPECT_EQ(gRandom2.GetDrawCount() - before, static_cast<uint64_t>(c.drawsMade)) << c.what;
    // A case that used fewer draws than it queued would otherwise pass the rest on to the next
    // one.
    ClearScriptedDiceDraws();
  }
}

// A friendly unit in the hex must not cost a draw, since an extra one would shift every later
// random result.
TEST_F(GroundStrengthQueriesTest, EnemyDefenceOfAHexHoldingOnlyOurUnitsIsNothingAndDrawsNothing) {
  Unit(900, 50, 50, 0, 100);
  const uint64_t before = gRandom2.GetDrawCount();
  EXPECT_EQ(EnemyDefenceStrengthInHex(PLACE, PLACE), 0);
  EXPECT_EQ(gRandom2.GetDrawCount(), before);
}

// Adds strike aircraft and three Allied units in the hex of the Japanese base, so that the search
// has a clear result, unit 921.
class MainEnemyUnitTest : public GroundStrengthQueriesTest {
 protected:
  void SetUp() override {
    GroundStrengthQueriesTest::SetUp();
    AircraftTypeFields type;
    type.kind = KIND_DIVE_BOMBER;
    type.range = 20;  // strikes out to 5 hexes
    type.maxLoad = 6000;
    PlaceAircraftType(BOMBER_TYPE, type);
    // Two Allied units of equal value at the Japanese base; the later one is chosen.
    Unit(920, 50, 50, 1, 30);
    Unit(921, 50, 50, 1, 30);
    Unit(922, 50, 50, 1, 10);
  }
  static AirGroup& Bomber(int16_t id, int16_t location, int16_t type = BOMBER_TYPE) {
    AirGroupFields fields;
    fields.side = 0;
    fields.location = location;
    fields.aircraftType = static_cast<uint8_t>(type);
    PlaceAirGroup(id, fields);
    AirGroup& group = gAirGroups[id];
    // Both missions start as something other than ground attack, so any change made by the search
    // can be seen.
    group.mission = AIR_MISSION_NAVAL_ATTACK;
    group.secondaryMission = AIR_MISSION_PORT_ATTACK;
    return group;
  }
};

// The groups at (53, 50) are 3 hexes away and within the reach of 5, while the one at (60, 50) is
// 10 away. Both near groups get the target and the secondary mission, but the load decides whether
// the main mission changes too.
TEST_F(MainEnemyUnitTest, NearbyStrikeGroupsAreSetOnTheStrongestEnemyUnit) {
  PlaceBase(302, 53, 50, 0);
  PlaceBase(303, 60, 50, 0);
  AircraftTypeFields lightType;
  lightType.kind = KIND_TORPEDO_BOMBER;
  lightType.range = 20;
  lightType.maxLoad = 2000;
  PlaceAircraftType(101, lightType);
  AirGroup& heavy = Bomber(1, 302);
  AirGroup& light = Bomber(2, 302, 101);
  AirGroup& far = Bomber(3, 303);

  FindMainEnemyUnitAt(PLACE, PLACE);

  for (const AirGroup* group : {&heavy, &light}) {
    EXPECT_EQ(group->target, 921);
    EXPECT_EQ(group->secondaryMission, AIR_MISSION_GROUND_ATTACK);
  }
  // Only a load above 4999 flies it as its mission.
  EXPECT_EQ(heavy.mission, AIR_MISSION_GROUND_ATTACK);
  EXPECT_EQ(light.mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(far.target, 0);
  EXPECT_EQ(far.secondaryMission, AIR_MISSION_PORT_ATTACK);
}

// A group already set on some enemy in the searched hex keeps its target, even if that is not the
// strongest unit there. This stops groups from being switched around on every call.
TEST_F(MainEnemyUnitTest, StaleGroundTargetsAreReleasedAndGroupsOnTheHexLeftAlone) {
  PlaceBase(302, 53, 50, 0);
  // Set on the weaker unit of the same hex: left alone.
  AirGroup& onHex = Bomber(1, 302);
  onHex.target = 922;
  onHex.secondaryMission = AIR_MISSION_GROUND_ATTACK;
  // Set on a unit whose hex holds no enemy any more, and out of reach of the new one.
  PlaceBase(303, 70, 50, 0);
  Unit(930, 71, 50, 1, 10);
  AirGroup& stale = Bomber(2, 303);
  stale.target = 930;
  stale.mission = AIR_MISSION_GROUND_ATTACK;
  stale.secondaryMission = AIR_MISSION_GROUND_ATTACK;

  FindMainEnemyUnitAt(PLACE, PLACE);

  EXPECT_EQ(onHex.target, 922);
  EXPECT_EQ(stale.target, 0);
  // Both missions fall back to airfield attack, and not to the naval and port attacks the group
  // was created with.
  EXPECT_EQ(stale.secondaryMission, AIR_MISSION_AIRFIELD_ATTACK);
  EXPECT_EQ(stale.mission, AIR_MISSION_AIRFIELD_ATTACK);
}

// The group is in reach and would get a target, as in the tests above; the control tag 3 of the
// place, which differs from the active module 2, is what prevents it.
TEST_F(MainEnemyUnitTest, AnotherModulesPlaceIsNotTouched) {
  PlaceBase(302, 53, 50, 0);
  AirGroup& near = Bomber(1, 302);
  gActiveAiModule = 2;
  gLocations[PLACE].controlTag = 3;
  FindMainEnemyUnitAt(PLACE, PLACE);
  EXPECT_EQ(near.target, 0);
}

// At 5 hexes ten fighters do not matter, but at 12 the group is sent with nine and held back with
// ten. Range sets the outer limit: 60 reaches 15 hexes, so at 16 even an undefended base is left
// alone.
TEST_F(MainEnemyUnitTest, AFarStrikeGroupGoesForAUnitAtAnEnemyBaseOnlyWhenItsFightersAreFew) {
  AircraftTypeFields longType;
  longType.kind = KIND_LEVEL_BOMBER;
  longType.range = 60;  // strikes out to 15 hexes
  longType.maxLoad = 6000;
  PlaceAircraftType(102, longType);
  Unit(940, 53, 50, 1, 50);  // at the Allied base
  struct Case {
    int16_t distance;
    int16_t fighters;
    bool set;
  };
  const Case cases[] = {{5, 10, true}, {12, 10, false}, {12, 9, true}, {15, 0, true}, {16, 0, false}};
  for (const Case& c : cases) {
    const int16_t base = 320;
    PlaceBase(base, static_cast<int16_t>(53 - c.distance), 50, 0);
    ASSERT_EQ(LocationDistance(base, ALLIED_BASE), c.distance);
    // Fighters and fighter bombers count together.
    gLocations[ALLIED_BASE].planesByKind[KIND_FIGHTER] = static_cast<int16_t>(c.fighters / 2);
    gLocations[ALLIED_BASE].planesByKind[KIND_FIGHTER_BOMBER] = static_cast<int16_t>(c.fighters - c.fighters / 2);
    AirGroup& group = Bomber(1, base, 102);
    // The place searched is now the Allied base, so unit 940 is the candidate and the three units
    // at the Japanese base play no part.
    FindMainEnemyUnitAt(ALLIED_BASE, PLACE);
    EXPECT_EQ(group.target, c.set ? 940 : 0) << c.distance << " " << c.fighters;
    // Removes the base so that the next case can place it at another distance.
    gLocations[base] = Location{};
  }
}

// The group is tied to its ship through the location id, and the search has to find it there as
// well as at a base.
TEST_F(MainEnemyUnitTest, ACarrierGroupIsSetOnTheUnitAlsoWhileTheOrdersMapPicks) {
  PlaceShip(40, 40, SHIP_CV, 30);
  const int16_t taskForce = FormTaskForce(PLACE, {40});
  ASSERT_GT(taskForce, 0);
  AirGroup& group = Bomber(1, PLACE);
  group.locationId = static_cast<int16_t>(SHIP_ID_BASE + 40);
  gInterfacePhase = 1;
  gMapPickMode = 4;
  FindMainEnemyUnitAt(PLACE, PLACE);
  // The TearDown above does not reset these two globals, so they are put back by hand before
  // anything is checked.
  gInterfacePhase = 0;
  gMapPickMode = 0;
  EXPECT_EQ(group.target, 921);
  EXPECT_EQ(group.secondaryMission, AIR_MISSION_GROUND_ATTACK);
}

// Every case changes one thing from the plain one, which sits exactly on the limits: readiness has
// to be above 80 and fatigue below 40 to double the strength of 100.
TEST_F(GroundStrengthQueriesTest, HexStrengthDoublesForTrainingReadinessRestAndBothHeadquarters) {
  struct Case {
    const char* what;
    int16_t damage;
    uint8_t readiness;
    int16_t fatigue;
    uint8_t experience;
    int32_t draw;
    bool commandNear;
    bool corpsNear;
    int32_t expected;
  };
  // Experience counts by what it has above 60: 61 beats a draw of 0 but not a draw of 1. With
  // corps and command headquarters both near, the result is 200 and not 220, so the tenth is not
  // added to the doubling.
  const Case cases[] = {
      {"plain", 0, 80, 40, 60, 0, false, false, 100},
      {"damaged", 50, 80, 40, 60, 0, false, false, 50},
      {"ready", 0, 81, 40, 60, 0, false, false, 200},
      {"rested", 0, 80, 39, 60, 0, false, false, 200},
      {"trained beyond the draw", 0, 80, 40, 61, 0, false, false, 200},
      {"trained only to the draw", 0, 80, 40, 61, 1, false, false, 100},
      {"command range", 0, 80, 40, 60, 0, true, false, 110},
      {"corps and command", 0, 80, 40, 60, 0, true, true, 200},
  };
  for (const Case& c : cases) {
    // Headquarters placed by an earlier case would go on raising the strength of later ones.
    ResetWorld();
    Location& unit = Unit(900, 60, 60, 0, 100);
    unit.disruption() = c.damage;
    unit.readiness = c.readiness;
    unit.fatigue = c.fatigue;
    unit.experience = c.experience;
    // Beside the unit, so that they add nothing to its hex.
    if (c.commandNear) PlaceHeadquarters(20, 61, 60, 0, HQ_KIND_COMMAND, 1);
    if (c.corpsNear) PlaceHeadquarters(21, 61, 60, 0, HQ_KIND_CORPS, 1);
    ScriptDiceDraws({c.draw});
    EXPECT_EQ(SumHexGroundStrength(900), c.expected) << c.what;
    // The draw is made in every case, also where experience is too low for it to matter.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0) << c.what;
    ClearScriptedDiceDraws();
  }
}

// The first draw has to be above the damage of 20 for the leader to be tried at all. A second draw
// below his skill of 50 adds a tenth, and one below the readiness of 60 adds another: 100, 110,
// 121. A draw equal to its limit fails each of the three tests, as the second and third cases
// show.
TEST_F(GroundStrengthQueriesTest, EnemyDefenceTakesTheNearestCommandersSkillAndReadiness) {
  struct Case {
    const char* what;
    std::vector<int32_t> draws;
    bool hqAtItsTarget;
    int32_t expected;
    int32_t drawsMade;
  };
  // A command headquarters of damage 20, readiness 60 and a leader of land skill 50
  // reaches the unit; the last draw is the unit's own leader's (none), passed at 0.
  const Case cases[] = {
      {"skilled and ready", {30, 40, 50, 0}, true, 121, 4},
      {"too damaged to lead", {20, 50, 0}, true, 110, 3},
      {"neither", {30, 50, 60, 0}, true, 100, 4},
      {"ready but away from its target", {30, 40, 50, 0}, false, 110, 4},
  };
  for (const Case& c : cases) {
    Location& hq = PlaceHeadquarters(20, 53, 50, 1, HQ_KIND_COMMAND, 3);
    hq.rDamage = 20;
    hq.readiness = 60;
    hq.leader = 7;
    // The headquarters stands at the Allied base, so that target means it has arrived. With the
    // other target the readiness draw is still made, but its tenth is not given, which leaves 110
    // after the same four draws.
    hq.target = c.hqAtItsTarget ? ALLIED_BASE : PLACE;
    PlaceLeader(7);
    gLeaders[7].land = 50;
    Unit(910, 50, 50, 1, 100);
    for (const int32_t draw : c.draws) ScriptDiceDraws({draw});
    const uint64_t before = gRandom2.GetDrawCount();
    EXPECT_EQ(EnemyDefenceStrengthInHex(PLACE, PLACE), c.expected) << c.what;
    EXPECT_EQ(gRandom2.GetDrawCount() - before, static_cast<uint64_t>(c.drawsMade)) << c.what;
    ClearScriptedDiceDraws();
  }
}

// Four units each miss one condition: the artillery its type, 904 its strength of 0, 905 its side
// and 906 its hex.
TEST_F(GroundStrengthQueriesTest, StanceGoesToTheSidesInfantryArmourAndEngineersInTheHex) {
  struct Case {
    int16_t id;
    int16_t side;
    int16_t type;
    int16_t assault;
    int16_t x;
    bool set;
  };
  const Case cases[] = {{900, 0, LOC_TYPE_INFANTRY, 5, 50, true},  {901, 0, LOC_TYPE_ARMORED, 5, 50, true},
                        {902, 0, LOC_TYPE_ENGINEER, 5, 50, true},  {903, 0, LOC_TYPE_ARTILLERY, 5, 50, false},
                        {904, 0, LOC_TYPE_INFANTRY, 0, 50, false}, {905, 1, LOC_TYPE_INFANTRY, 5, 50, false},
                        {906, 0, LOC_TYPE_INFANTRY, 5, 51, false}};
  for (const Case& c : cases) Unit(c.id, c.x, 50, c.side, c.assault, c.type);
  SetCombatUnitsModeAtHex(PLACE, 3);
  // Units that do not qualify have to keep the stance 0 they were placed with.
  for (const Case& c : cases) EXPECT_EQ(gLocations[c.id].stance, c.set ? 3 : 0) << c.id;
}

}  // namespace
