#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>

#include "combat/base_support.h"
#include "combat/event_time_trace.h"
#include "combat/task_force_submarine.h"
#include "platform/clock.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/world_builder.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t MANPOWER = 520;

class BaseSupportTest : public ::testing::Test {
 protected:
  static constexpr int16_t BASE = 400;

  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_ALLIED;
    gRandom2.SeedRandom(7);
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  // A Chinese base held by the Japanese: port 2, airfield 3, 40 ready elements and a
  // manpower slot that needs no garrison.
  static Location& OccupiedBase(int32_t garrison) {
    Location& row = PlaceBase(BASE, 30, 30, SIDE_JAPANESE, 2, 3);
    row.nationality = 12;
    SetUnitElements(BASE, 0, 100, 40);
    SetUnitElements(BASE, 1, MANPOWER, 100);
    row.garrisonValue = garrison;
    row.supply = 500;
    row.fuel = 300;
    return row;
  }
};

TEST_F(BaseSupportTest, AnOccupiedBaseNeedsAGarrisonOfItsFacilitiesAndElements) {
  OccupiedBase(0);
  EXPECT_EQ(RequiredGarrison(BASE), 70);
  PlaceBase(401, 31, 31, SIDE_JAPANESE, 0, 0);
  SetUnitElements(401, 0, MANPOWER, 300);
  EXPECT_EQ(RequiredGarrison(401), 0);
  EXPECT_EQ(RequiredGarrison(0), 0);
  EXPECT_EQ(RequiredGarrison(9000), 0);
}

// 90,000 elements need 45,000 men, past the 16-bit requirement: it holds at its top
// rather than wrapping to a negative need that no garrison falls short of.
TEST_F(BaseSupportTest, AHugeGarrisonNeedHoldsAtItsTopAndStillHarmsAThinGarrison) {
  Location& base = OccupiedBase(1000);
  for (int slot = 0; slot < 3; ++slot) SetUnitElements(BASE, slot, 100, 30000);
  EXPECT_EQ(RequiredGarrison(BASE), INT16_MAX);
  ScriptDiceDraws({30000, 30000, 0, 0, 0, 0});  // r = 30,000: airfield, port, supply, fuel
  CheckOccupiedBaseGarrisons();
  EXPECT_EQ(base.supply, 0);
  EXPECT_EQ(base.fuel, 0);
}

// The first submarine sailing in the task force, in the order of its ships; a submarine
// that only lies at the force's place is not one of its ships.
TEST_F(BaseSupportTest, ATaskForcesSubmarineIsOneSailingInIt) {
  struct Case {
    const char* what;
    std::initializer_list<int16_t> classes;  // of ships 1, 2, ...
    int16_t lying;                            // a ship of the force made to lie there; 0 none
    int16_t expected;
  } cases[] = {
      {"a destroyer and a submarine", {1, 2}, 0, 2},
      {"no submarine", {1, 1}, 0, 0},
      {"the only submarine lies there", {2, 1}, 1, 0},
      {"one lies there, one sails", {2, 2}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    DefineShipClass(1, SHIP_DD, 15, 30);
    DefineShipClass(2, SHIP_SS, 10, 17);
    PlaceBase(300, 20, 20, SIDE_ALLIED);
    int16_t ship = 0;
    for (const int16_t shipClass : c.classes) AddShip(++ship, shipClass, 300);
    const int16_t force = ship == 2 ? FormTaskForce(300, {1, 2}) : 0;
    ASSERT_NE(force, 0);
    if (c.lying != 0) {
      gShips[c.lying].taskForceId = 0;
      gShips[c.lying].baseId = force;
    }
    EXPECT_EQ(FindTaskForceSubmarine(force), c.expected);
  }
  EXPECT_EQ(FindTaskForceSubmarine(300), 0) << "a base is no task force";
}

TEST_F(BaseSupportTest, OnlyAShortGarrisonOfAJapaneseHeldChineseBaseUnderAHumanIsHarmed) {
  struct Case {
    const char* what;
    int32_t garrison;
    int16_t computerSide;
    int16_t side;
    uint8_t nationality;
    bool harmed;
  } cases[] = {
      {"one short", 69, AI_PLAYS_ALLIED, SIDE_JAPANESE, 12, true},
      {"no computer", 69, AI_PLAYS_NONE, SIDE_JAPANESE, 12, true},
      {"enough", 70, AI_PLAYS_ALLIED, SIDE_JAPANESE, 12, false},
      {"computer Japanese", 0, AI_PLAYS_JAPANESE, SIDE_JAPANESE, 12, false},
      {"computer both", 0, AI_PLAYS_BOTH, SIDE_JAPANESE, 12, false},
      {"Allied held", 0, AI_PLAYS_ALLIED, SIDE_ALLIED, 12, false},
      {"not Chinese", 0, AI_PLAYS_ALLIED, SIDE_JAPANESE, 9, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& base = OccupiedBase(c.garrison);
    base.side = c.side;
    base.nationality = c.nationality;
    gComputerSide = c.computerSide;
    // Shortfall 1: r is 1, and the four draws of 0 hit airfield, port, supply and fuel.
    ScriptDiceDraws({1, 1, 0, 0, 0, 0});
    CheckOccupiedBaseGarrisons();
    EXPECT_EQ(base.rDamage, c.harmed ? 1 : 0) << c.what;
    EXPECT_EQ(base.pDamage, c.harmed ? 1 : 0) << c.what;
    EXPECT_EQ(base.supply, c.harmed ? 0 : 500) << c.what;
    EXPECT_EQ(base.fuel, c.harmed ? 0 : 300) << c.what;
    EXPECT_EQ(base.deviceCounts[0], 40) << c.what;  // 40 x 1 / 100 is none
    ClearScriptedDiceDraws();
  }
}

TEST_F(BaseSupportTest, ALargeShortfallDisablesElementsAndCapsTheDamage) {
  Location& base = OccupiedBase(0);
  SetUnitElements(BASE, 0, 100, 500);
  base.rDamage = 90;
  // r = 80; airfield hit (capped at 100), port, supply and fuel spared; the element
  // slot hit; the manpower slot takes no draw.
  ScriptDiceDraws({80, 80, 0, 99, 99, 99, 0});
  DamageUndergarrisonedBase(BASE, 100);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(base.rDamage, 100);
  EXPECT_EQ(base.pDamage, 0);
  EXPECT_EQ(base.supply, 500);
  EXPECT_EQ(base.deviceCounts[0], 100);
  EXPECT_EQ(base.disabledCounts[0], 400);
  EXPECT_EQ(base.deviceCounts[1], 100);
  EXPECT_EQ(base.disabledCounts[1], 0);
}

TEST_F(BaseSupportTest, ABaseThatNeedsNoGarrisonIsNeverDamaged) {
  Location& base = OccupiedBase(-5);
  uint32_t before = gRandom2.GetRandomBelow(1000000);
  gRandom2.SeedRandom(7);
  DamageUndergarrisonedBase(BASE, 0);
  EXPECT_EQ(gRandom2.GetRandomBelow(1000000), before);  // no draw taken
  EXPECT_EQ(base.supply, 500);
}

TEST_F(BaseSupportTest, TheNearestCountingEnemyBaseWinsAndTiesGoToTheLowerId) {
  Location& own = PlaceBase(300, 40, 40, SIDE_ALLIED, 3, 3);
  own.garrisonValue = 40;
  // Close but neither a real airbase (airfield 1) nor a strong garrison (10 is not
  // above 40 / 4).
  Location& weak = PlaceBase(301, 40, 43, SIDE_JAPANESE, 0, 1);
  weak.planeCount = 50;
  weak.garrisonValue = 10;
  // Two that count in one hex: an airbase with ten planes, and a garrison of 11.
  Location& airbase = PlaceBase(302, 40, 46, SIDE_JAPANESE, 0, 2);
  airbase.planeCount = 10;
  PlaceBase(303, 40, 46, SIDE_JAPANESE, 0, 0).garrisonValue = 11;
  // A Japanese base far off that sees no Allied base worth counting keeps its values.
  Location& rear = PlaceBase(304, 90, 90, SIDE_JAPANESE, 0, 0);
  rear.garrisonValue = 1000;
  rear.rearDepth = 77;
  rear.nearestEnemyBase = 555;
  ComputeNearestEnemyBases();
  EXPECT_EQ(own.nearestEnemyBase, 302);
  EXPECT_EQ(own.rearDepth, HexDistanceXY(40, 40, 40, 46));
  EXPECT_EQ(rear.rearDepth, 77);
  EXPECT_EQ(rear.nearestEnemyBase, 555);
  // The weak base sees the Allied base, whose garrison is above a quarter of its own.
  EXPECT_EQ(weak.nearestEnemyBase, 300);
}

TEST_F(BaseSupportTest, OnlyHighStepIdsAreTracedWithTheTimeSinceThePreviousOne) {
  ScopedTestClock clock(5000);
  gOperationsReportLineCount = 0;
  gEventTraceStartTime = 5000;
  TraceEventTime(1011);
  EXPECT_EQ(gOperationsReportLineCount, 0);
  AdvanceTestClock(2500);
  TraceEventTime(30001);
  AdvanceTestClock(400);
  TraceEventTime(30002);
  ASSERT_EQ(gOperationsReportLineCount, 2);
  EXPECT_EQ(std::string(gOperationsReportLines[0]), "event 30001 - time 2.5");
  EXPECT_EQ(std::string(gOperationsReportLines[1]), "event 30002 - time 0.4");
}

}  // namespace
