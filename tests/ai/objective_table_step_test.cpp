/*
 * Checks one planning step that walks a table of objectives with their assigned units, on the
 * fixture shared by the land planning tests. A row holds an objective and its units, and a row
 * with objective 0 ends the table; a separate list pairs units with bases and ends with two zeros.
 * The rows decide the headquarters' target, and the pair units follow that target or fall back on
 * their own bases. Results are read from gLocations, from the return value and, for the convoy
 * chance, from the number of dice used.
 */
#include <gtest/gtest.h>

#include "ai/planning/objective_table_step.h"
#include "tests/ai/land_planning_world.h"
#include "world/dice.h"
#include "world/location.h"

namespace {

using ObjectiveTableStepTest = LandPlanningTest;

// Holds just the terminating pair, for tests in which no unit is led by the pair list.
constexpr int16_t NO_PAIRS[] = {0, 0};

TEST_F(ObjectiveTableStepTest, ATableEndingAtItsFirstRowOnlySendsThePairUnitsToTheirOwnBases) {
  gLocations[HQ].hqBase = FROM;
  Unit(901, 12, 50);
  Unit(902, 14, 50).target = TARGET;
  const AreaObjectiveRow table[] = {{0}};
  // Unit 902 starts with TARGET both as its target and as its pair base, so the step has to clear
  // an existing target and not merely decline to set one.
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
    // A destination of 0 shows that no march was ordered: 901 is already there and 902 has yet to
    // arrive.
    EXPECT_EQ(gLocations[unit].destination, 0) << unit;
  }
}

TEST_F(ObjectiveTableStepTest, AThreatenedFriendlyObjectiveIsReinforcedForEachUnitAndBecomesTheTarget) {
  gLocations[HQ].hqBase = FROM;
  Location& from = gLocations[FROM];
  // One point past 1000 + 100, so the row counts as threatened by the smallest margin.
  from.threat = 1101;  // the defence of 1000 plus more than 100
  from.airBalance = 0;
  Unit(901, 40, 50);
  Unit(902, 41, 50);
  // Only a unit with assault strength is sent on; a heavy load is no strength.
  Location& empty = Unit(903, 42, 0);
  empty.strength() = 300;
  const AreaObjectiveRow table[] = {{FROM, 901, 902, 903}, {0}};

  // The result is 3 although 903 ends without a target, so it follows the units listed in the row
  // and not those sent on.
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

  // A quiet row adds nothing to the result, unlike the threatened row in the test above, yet its
  // unit still receives orders.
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
  // The rows are enemy, enemy, friendly. From row 0 or 1 the last enemy row is SECOND; from row 2
  // just FROM remains, so there is no target and 903 falls back on its pair base.
  const Case cases[] = {{0, SECOND, SECOND}, {1, SECOND, SECOND}, {2, 0, FROM}};
  for (const Case& c : cases) {
    SetUp();
    gLocations[HQ].hqBase = FROM;
    PlaceBase(SECOND, 25, 10, SIDE_ALLIED);
    Unit(903, 12, 50);
    // Starting without a headquarters makes the later change to HQ visible.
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

TEST_F(ObjectiveTableStepTest, AUnitThatCannotMarchIsSentByWayOfTheStageBaseTheObjectiveCalls) {
  constexpr int16_t STAGE = 301;  // the headquarters' stage base
  constexpr int16_t FAR = 302;    // a Japanese base 25 hexes from the enemy objective
  struct Case {
    const char* what;
    int16_t objective;
    int16_t airBalance;    // the friendly objective's
    int16_t enemyStage;    // the enemy objective's stage base beforehand
    int16_t focusRow;
    int16_t sentTo;        // the unit's target afterwards
    int16_t hqTarget;
  };
  // FAR in column 45 is 25 hexes from TARGET in column 20. Such a stage base is kept before the
  // focus row and replaced by STAGE from that row on. For the friendly objective airBalance
  // decides: 0 sends the unit straight in, -1 sends it by way of STAGE.
  const Case cases[] = {
      {"a friendly objective under its own air", FROM, 0, 0, 1, FROM, 0},
      {"a friendly objective under enemy air", FROM, -1, 0, 1, STAGE, FROM},
      {"an enemy objective without a stage base", TARGET, 0, 0, 1, STAGE, TARGET},
      {"a far stage base before the focus row", TARGET, 0, FAR, 1, FAR, TARGET},
      {"a far stage base from the focus row on", TARGET, 0, FAR, 0, STAGE, TARGET},
  };
  for (const Case& c : cases) {
    SetUp();
    // The stage base chosen for an enemy objective is the supply base, STAGE.
    gLocations[HQ].hqBase = STAGE;
    gLocations[HQ].hqPlanBase = STAGE;
    PlaceBase(STAGE, 5, 10, SIDE_JAPANESE);
    PlaceBase(FAR, 45, 10, SIDE_JAPANESE);
    gLocations[FROM].airBalance = c.airBalance;
    gLocations[TARGET].hqBase = c.enemyStage;
    if (c.enemyStage != 0) gLocations[HQ].target = TARGET;
    Unit(901, 14, 50).carryingShip = 1;  // aboard: no march
    // The second row gives focus row 1 something to point at, so the first row can be tested as
    // lying before the focus.
    const AreaObjectiveRow table[] = {{c.objective, 901}, {FROM}, {0}};

    EXPECT_EQ(RunObjectiveTableStep(NO_PAIRS, table, HQ, c.focusRow, 1), 0) << c.what;

    EXPECT_EQ(gLocations[901].target, c.sentTo) << c.what;
    EXPECT_EQ(gLocations[HQ].target, c.hqTarget) << c.what;
  }
}

TEST_F(ObjectiveTableStepTest, AFriendlyPortDrawsForItsPrecautionaryConvoyOneTimeInTen) {
  gLocations[HQ].hqBase = FROM;
  Location& from = gLocations[FROM];
  from.supply = 90000;  // well stocked: no convoy goes, only the dice tell the chance
  from.suppliesRequired = 1000;
  const AreaObjectiveRow table[] = {{FROM}, {0}};
  struct Case {
    int32_t die;
    int32_t draws;  // the remoteness die follows only a passed chance die
  };
  for (const Case c : {Case{9, 2}, Case{10, 1}}) {
    // A 9 passes the chance die and the 40 is drawn next, leaving two of the four; a 10 fails and
    // leaves three. The trailing 99s are spares that would expose a further draw.
    ScriptDiceDraws({c.die, 40, 99, 99});
    RunObjectiveTableStep(NO_PAIRS, table, HQ, 0, 1);
    EXPECT_EQ(4 - ScriptedDiceDrawsLeft(), c.draws) << "first die " << c.die;
    // Draws left unused would otherwise feed the next case or test.
    ClearScriptedDiceDraws();
  }
}

}  // namespace
