#include <gtest/gtest.h>

#include "ai/planning/objective_table_step.h"
#include "tests/ai/land_planning_world.h"
#include "world/location.h"

namespace {

using ObjectiveTableStepTest = LandPlanningTest;

constexpr int16_t NO_PAIRS[] = {0, 0};

TEST_F(ObjectiveTableStepTest, ATableEndingAtItsFirstRowOnlySendsThePairUnitsToTheirOwnBases) {
  gLocations[HQ].hqBase = FROM;
  Unit(901, 12, 50);
  Unit(902, 14, 50).target = TARGET;
  const AreaObjectiveRow table[] = {{0}};
  const int16_t pairs[] = {901, FROM, 902, TARGET, 0, 0};

  EXPECT_EQ(RunObjectiveTableStep(pairs, table, HQ, 0, 1), 0);

  EXPECT_EQ(gLocations[901].target, FROM);
  EXPECT_EQ(gLocations[902].target, 0) << "a pair whose base the enemy holds loses its target";
  EXPECT_EQ(gLocations[HQ].target, 0);
  EXPECT_EQ(gLocations[HQ].hqBase, FROM);
}

TEST_F(ObjectiveTableStepTest, UnitsAtOrStillBoundForTheirObjectiveOnlyTakeItAsTarget) {
  gLocations[HQ].hqBase = FROM;
  Unit(901, 20, 50);                    // in the objective's hex
  Unit(902, 12, 50).arrivalTurn = 3;    // not yet in play
  const AreaObjectiveRow table[] = {{TARGET, 901, 902}, {0}};

  RunObjectiveTableStep(NO_PAIRS, table, HQ, 0, 1);

  for (const int16_t unit : {901, 902}) {
    EXPECT_EQ(gLocations[unit].target, TARGET) << unit;
    EXPECT_EQ(gLocations[unit].destination, 0) << unit;
  }
}

TEST_F(ObjectiveTableStepTest, AThreatenedFriendlyObjectiveIsReinforcedForEachUnitAndBecomesTheTarget) {
  gLocations[HQ].hqBase = FROM;
  Location& from = gLocations[FROM];
  from.threat = 1101;  // the defence of 1000 plus more than 100
  from.airBalance = 0;
  Unit(901, 40, 50);
  Unit(902, 41, 50);
  // Only a unit with assault strength is sent on; a heavy load is no strength.
  Location& empty = Unit(903, 42, 0);
  empty.strength() = 300;
  const AreaObjectiveRow table[] = {{FROM, 901, 902, 903}, {0}};

  EXPECT_EQ(RunObjectiveTableStep(NO_PAIRS, table, HQ, 0, 1), 3);

  EXPECT_EQ(from.hq, HQ);
  EXPECT_EQ(gLocations[HQ].target, FROM);
  EXPECT_EQ(gLocations[901].target, FROM);
  EXPECT_EQ(empty.target, 0);
}

TEST_F(ObjectiveTableStepTest, AUnitTheFillReachesMarchesOntoAQuietFriendlyObjective) {
  gLocations[HQ].hqBase = FROM;
  Unit(901, 14, 50);
  const AreaObjectiveRow table[] = {{FROM, 901}, {0}};

  EXPECT_EQ(RunObjectiveTableStep(NO_PAIRS, table, HQ, 0, 1), 0);

  EXPECT_TRUE(IsOrderedTo(901, FROM));
  EXPECT_EQ(gLocations[901].aiAssignment, HQ);
  EXPECT_EQ(gLocations[HQ].target, 0) << "a quiet friendly row is no focus";
}

TEST_F(ObjectiveTableStepTest, TheLastEnemyRowFromTheFocusRowOnLeadsThePairUnitsAndTheScriptedUnits) {
  constexpr int16_t SECOND = 401;
  struct Case {
    int16_t focusRow;
    int16_t target;      // the headquarters' target afterwards
    int16_t pairTarget;  // the pair unit's target afterwards
  };
  const Case cases[] = {{0, SECOND, SECOND}, {1, SECOND, SECOND}, {2, 0, FROM}};
  for (const Case& c : cases) {
    SetUp();
    gLocations[HQ].hqBase = FROM;
    PlaceBase(SECOND, 25, 10, SIDE_ALLIED);
    Unit(903, 12, 50);
    Unit(1247, 30, 50).hq = 0;
    const AreaObjectiveRow table[] = {{TARGET}, {SECOND}, {FROM}, {0}};
    const int16_t pairs[] = {903, FROM, 0, 0};

    RunObjectiveTableStep(pairs, table, HQ, c.focusRow, 2);

    EXPECT_EQ(gLocations[HQ].target, c.target) << "focus row " << c.focusRow;
    EXPECT_EQ(gLocations[903].target, c.pairTarget) << "focus row " << c.focusRow;
    if (c.target != 0) {
      EXPECT_EQ(gLocations[1247].hq, HQ) << "command location 20 brings its scripted units along";
      EXPECT_EQ(gLocations[1247].target, c.target);
    }
  }
}

}  // namespace
