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
#include "world/ship.h"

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
    ASSERT_GT(taskForce, 0);
    gLocations[taskForce].destination = destination;
    unit.x = 0;
    unit.y = 0;
    unit.carryingShip = ship;
  }
};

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
  EXPECT_EQ(OwnGroundStrengthBoundForHex(PLACE), 10 + 40 + 5 + 400);
  EXPECT_EQ(EnemyGroundStrengthBoundForHex(PLACE), 100 + 200 + 1000);
  EXPECT_EQ(OwnGroundStrengthInHex(0), 0);
}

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
  HeadFor(gLocations[900], 50, 50);
  const uint64_t before = gRandom2.GetDrawCount();
  OwnGroundStrengthBoundForHex(PLACE);
  EXPECT_EQ(gRandom2.GetDrawCount(), before);
}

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
    gLocations[PLACE].forts = c.forts;
    Location& unit = Unit(910, 50, 50, 1, 100);
    unit.experience = c.experience;
    unit.supply = c.supply;
    for (int32_t draw : c.draws) ScriptDiceDraws({draw});
    const uint64_t before = gRandom2.GetDrawCount();
    EXPECT_EQ(EnemyDefenceStrengthInHex(PLACE, PLACE), c.expected) << c.what;
    EXPECT_EQ(gRandom2.GetDrawCount() - before, static_cast<uint64_t>(c.drawsMade)) << c.what;
    ClearScriptedDiceDraws();
  }
}

TEST_F(GroundStrengthQueriesTest, EnemyDefenceOfAHexHoldingOnlyOurUnitsIsNothingAndDrawsNothing) {
  Unit(900, 50, 50, 0, 100);
  const uint64_t before = gRandom2.GetDrawCount();
  EXPECT_EQ(EnemyDefenceStrengthInHex(PLACE, PLACE), 0);
  EXPECT_EQ(gRandom2.GetDrawCount(), before);
}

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
    group.mission = AIR_MISSION_NAVAL_ATTACK;
    group.secondaryMission = AIR_MISSION_PORT_ATTACK;
    return group;
  }
};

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
  EXPECT_EQ(stale.secondaryMission, AIR_MISSION_AIRFIELD_ATTACK);
  EXPECT_EQ(stale.mission, AIR_MISSION_AIRFIELD_ATTACK);
}

TEST_F(MainEnemyUnitTest, AnotherModulesPlaceIsNotTouched) {
  PlaceBase(302, 53, 50, 0);
  AirGroup& near = Bomber(1, 302);
  gActiveAiModule = 2;
  gLocations[PLACE].controlTag = 3;
  FindMainEnemyUnitAt(PLACE, PLACE);
  EXPECT_EQ(near.target, 0);
}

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
  for (const Case& c : cases) EXPECT_EQ(gLocations[c.id].stance, c.set ? 3 : 0) << c.id;
}

}  // namespace
