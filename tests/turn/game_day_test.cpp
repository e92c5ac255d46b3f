/*
 * Plays whole days through ExecuteDays and single pulses through RunTwelveHourPulse on a world of
 * two bases and one ground unit. The order tests join lists of step names into the sequence a call
 * should run and compare it with what the fixture recorded. The lists are cut where a day can
 * change shape: at planning, at the morning pulse and after the victory check. The other tests
 * place air groups, units or ships, run a day or a pulse, and check which orders, counters and
 * experience values changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ai_day_steps.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tests/turn/end_screen_kit.h"
#include "turn/game_day.h"
#include "turn/turn_steps.h"
#include "turn/turn_loop.h"
#include "turn/twelve_hour_pulse.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

using Steps = std::vector<std::string>;

// Joins the lists in the order given; an empty list adds nothing, so a part of the day can be left
// out simply by not naming it.
Steps Concat(std::initializer_list<Steps> parts) {
  Steps all;
  for (const Steps& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The pulse's steps in the order the game's rules give them; "RollRandom" is a die
// taken only to keep the dice stream in step.
Steps PulseSteps(bool afternoon) {
  Steps head = {"RunCoastWatcherSearch", "RollRandom", "RefuelFromReplenishmentTaskForces",
                "RollRandom", "RunNavalReactionPhase", "RollRandom",
                "RunTaskForceCargoOperations", "RefreshLocationData", "UpdateAllTaskForceOrders"};
  // These two steps belong to the afternoon pulse alone and sit between head and tail, which both
  // pulses share.
  Steps cap = {"FlyCapOverTaskForces", "RollRandom"};
  Steps tail = {"MovePatrolTaskForces", "RollRandom", "RunNavalMovementPhase", "RollRandom",
                "AdjustShipFuel", "RollRandom", "ReduceTaskForceDetection", "RollRandom",
                "RunSubmarineAttacks", "RollRandom", "RunAirOperationsPhase",
                "AdjustShipFireDamage", "RunSubmarineAttacks", "RunSurfaceCombatCheck",
                "DivideCrippledTaskForces", "RunSubmarineAttacks", "AdjustShipFireDamage",
                "RunNavalBombardments", "RunSubmarineAttacks", "AdjustShipFireDamage",
                "UnloadTransportTaskForces", "DetectUnitsInContact", "RepairShips",
                "RebuildMapIconLayout", "DivideCrippledTaskForces", "RefreshLocationTotals",
                "RefreshLocationDataAfterMoves", "RunTaskForceFuelCheck", "RunTaskForceReturnToPort",
                "SendSubmarinesToPort"};
  return afternoon ? Concat({{"RunTwelveHourPulse"}, head, cap, tail}) : Concat({{"RunTwelveHourPulse"}, head, tail});
}

Steps DayStart() {
  return {"TrainGroundUnits",        "SetBargeTaskForceMissions", "SetPtBoatTaskForceMissions",
          "RefreshLocationData",     "ComputeNearestEnemyBases",  "RebuildAirPowerMap"};
}
// The computer plays both sides here; the date does not leave the month in these days.
Steps AiPlanning() { return ComputerPlanningSteps(gCampaignState.month); }
// Ends with CheckVictory, because a won game stops right there: the victory test expects this list
// and nothing after it.
Steps DayMiddle() {
  return {"RunGroundMovementPhase", "ResolveGroundCombat", "RecalculateZonesOfControl",
          "RunSupplyPhase",         "RearmShipsAtBases",   "CheckVictory"};
}
// Starts with AdvanceDate, so a day that stops before this list leaves both the turn and the date
// where they were.
Steps DayEnd() {
  return {"AdvanceDate",
          "TrainShipCrews",
          "ReinforceAiBaseForces",
          "DistributeBaseSupply",
          "RunAirReplacementPhase",
          "ReorganizeGroundUnits",
          "PurgeEmptyTaskForces",
          "MergeAllSubUnits",
          "RunSigintReports",
          "DivideCrippledTaskForces",
          "RefreshLocationData",
          "CheckOccupiedBaseGarrisons",
          "CheckSovietEntryByGarrison",
          "FlushOperationsReport",
          "CheckScriptedObjectiveHex",
          "AccelerateAlliedReinforcements",
          "RunLeaderReassignment",
          "ArriveShipReinforcements",
          "ArriveAirGroupReinforcements",
          "ArriveGroundUnitReinforcements",
          "UpdateWeather",
          "MarkAdjacentEnemyUnits"};
}
// Runs once for each ExecuteDays call, ahead of the first day, and also when no day is played.
Steps Flushes() { return {"FlushCombatReport", "FlushOperationsReport"}; }
// Runs once after the last day of a call, also when no day is played, but not when a victory ends
// the call.
Steps AfterDays() { return {"UpdateOverloadedCarrierAirGroups"}; }

// Each side gets one base: 300 for side 0 and 860 for side 1, too far apart for contact. Ground
// unit 900 stands at base 300 and starts without elements, so tests that need a load or strength
// must add them.
class GameDayTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    PlaceBase(300, 30, 30, 0);
    PlaceBase(860, 80, 80, 1);
    PlaceGroundUnit(900, 30, 30, 0);
  }
};

TEST_F(GameDayTest, ADayRunsItsStepsAndBothPulsesInOrder) {
  // Turn 1 would skip the morning pulse and the planning, so the full sequence needs a later turn.
  gCampaignState.turn = 2;
  EXPECT_EQ(ExecuteDays(1), 0);
  // Inside a test, Steps() is the fixture's record of the steps run, not an empty list of the
  // alias above.
  EXPECT_EQ(Steps(), Concat({Flushes(), DayStart(), AiPlanning(), PulseSteps(false), PulseSteps(true), DayMiddle(),
                             DayEnd(), AfterDays()}));
  EXPECT_EQ(gCampaignState.turn, 3);
  EXPECT_EQ(gCampaignState.day, 8);
  EXPECT_EQ(gCampaignState.hour, 0);
  EXPECT_EQ(gCampaignState.pulseMark, 100);
}

// Turn 1 drops the morning pulse and, in the starting year, the planning too. Setting the year to
// 44 brings the planning back while the morning pulse stays away, which shows that the two depend
// on different conditions.
TEST_F(GameDayTest, TheFirstTurnHasNoMorningPulseAndNoPlanningBefore1944) {
  ASSERT_EQ(gCampaignState.turn, 1);
  ExecuteDays(1);
  EXPECT_EQ(Steps(), Concat({Flushes(), DayStart(), PulseSteps(true), DayMiddle(), DayEnd(), AfterDays()}));

  ClearSteps();
  // The first call moved the turn on to 2, so it is put back to keep the second call a first turn.
  gCampaignState.turn = 1;
  gCampaignState.year = 44;
  ExecuteDays(1);
  EXPECT_EQ(Steps(),
            Concat({Flushes(), DayStart(), AiPlanning(), PulseSteps(true), DayMiddle(), DayEnd(), AfterDays()}));
}

TEST_F(GameDayTest, AVictoryEndsTheDayBeforeTheDateMoves) {
  EndScreenKit screen;
  // The click has to be queued before ExecuteDays, since the end screen opens and waits for its
  // answer inside that call.
  screen.Choose("Quit Game");
  gCampaignState.turn = 400;
  gCampaignState.year = 43;
  gCampaignState.strategicLosses[1] = 100;
  // Three days are asked for, but the victory on the first returns 1. The other two are not
  // played, and the turn stays 400 and the day 7.
  EXPECT_EQ(ExecuteDays(3), 1);
  EXPECT_EQ(Steps(), Concat({Flushes(), DayStart(), AiPlanning(), PulseSteps(false), PulseSteps(true), DayMiddle()}));
  EXPECT_EQ(gCampaignState.turn, 400);
  EXPECT_EQ(gCampaignState.day, 7);
}

// Zero days and a cleared gTurnsRunning give the same result: the steps around the days still run,
// no day does, and the return value is 0 as after a normal call.
TEST_F(GameDayTest, NoDayRunsWithoutDaysOrWhenStopped) {
  EXPECT_EQ(ExecuteDays(0), 0);
  EXPECT_EQ(Steps(), Concat({Flushes(), AfterDays()}));
  ClearSteps();
  gTurnsRunning = 0;
  EXPECT_EQ(ExecuteDays(3), 0);
  EXPECT_EQ(Steps(), Concat({Flushes(), AfterDays()}));
  EXPECT_EQ(gCampaignState.turn, 1);
}

TEST_F(GameDayTest, TheScenariosLastTurnIsTheLastDayOfTheCall) {
  gCampaignState.turn = 9;
  gCampaignState.lastTurn = 10;
  // The first day moves the turn from 9 to 10, which is lastTurn, so the remaining two days are
  // dropped; the single AdvanceDate confirms it.
  ExecuteDays(3);
  EXPECT_EQ(gCampaignState.turn, 10);
  const std::vector<std::string> steps = Steps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string("AdvanceDate")), 1);
}

TEST_F(GameDayTest, TheComputersRefusalsAreClearedButAHumansStay) {
  gComputerSide = AI_PLAYS_JAPANESE;
  // With the turns stopped no day runs, so the refusals must be cleared by the part of ExecuteDays
  // outside the days.
  gTurnsRunning = 0;
  gLocations[900].noReplacements = 1;
  PlaceGroundUnit(901, 80, 80, 1).noReplacements = 1;
  PlaceAircraftType(1);
  PlaceAirGroup(10, {.side = 0, .location = 300});
  PlaceAirGroup(11, {.side = 1, .location = 860});
  for (int16_t group : {10, 11}) {
    gAirGroups[group].noUpgrade = 1;
    gAirGroups[group].noReplacements = 1;
  }
  ExecuteDays(1);
  EXPECT_EQ(gLocations[900].noReplacements, 0);
  EXPECT_EQ(gLocations[901].noReplacements, 1);
  // Adding the two flags tests both at once: 0 means both were cleared, 2 means both were kept.
  EXPECT_EQ(gAirGroups[10].noUpgrade + gAirGroups[10].noReplacements, 0);
  EXPECT_EQ(gAirGroups[11].noUpgrade + gAirGroups[11].noReplacements, 2);
}

// The two groups fly from base 300 with the same order to carry unit 900 and differ only in their
// target. Group 10 is aimed at the base it stands on and falls back to mission 10 with no unit to
// carry; group 11 is aimed at base 860 and keeps its order.
TEST_F(GameDayTest, TroopTransportsOverTheirTargetFlySuppliesInstead) {
  PlaceAircraftType(1, {.kind = 8});
  PlaceAirGroup(10, {.side = 0, .location = 300});
  PlaceAirGroup(11, {.side = 0, .location = 300});
  DefineDevice(20, DEVICE_TYPE_SQUAD, 3);
  SetUnitElements(900, 0, 20, 4);  // squads: a load any transport can lift
  for (int16_t group : {10, 11}) {
    gAirGroups[group].mission = 11;
    gAirGroups[group].missionTarget = 900;
  }
  gAirGroups[10].target = 300;  // over its target: nothing left to carry there
  gAirGroups[11].target = 860;
  ExecuteDays(1);
  EXPECT_EQ(gAirGroups[10].mission, 10);
  EXPECT_EQ(gAirGroups[10].missionTarget, 0);
  EXPECT_EQ(gAirGroups[10].target, 0) << "the lift test drops a target the group already stands over";
  EXPECT_EQ(gAirGroups[11].mission, 11);
  EXPECT_EQ(gAirGroups[11].missionTarget, 900);
}

// What becomes of a troop transport at the day's end, by how it delivers (lands or
// drops) and whether its load can still go: landing troops need something liftable,
// a drop needs a unit with strength left, and neither flies to where it stands. The
// orders are given just before the day's end, past the air phases that fly them.
struct TransportCase {
  const char* what;
  // 0 lands the troops and 1 drops them; 2 is neither, and such a group keeps its order even over
  // its own base.
  uint8_t paradrop;
  // A value other than 0 stands for a group that has flown today, which spares a drop that would
  // otherwise be turned.
  int16_t distanceLoad;
  int16_t unit;
  int16_t target;
  // The last three fields are what the group should hold after the day, the ones before them what
  // it is given.
  int16_t mission;
  int16_t missionTarget;
  int16_t targetAfter;
};
// A group that is turned ends with mission 10 and missionTarget 0. Its target tells the two
// deliveries apart: the refused landing keeps 860, while a refused drop is set to 0.
constexpr TransportCase TRANSPORT_CASES[] = {
    {"landing with nothing to lift", 0, 0, 901, 860, 10, 0, 860},
    {"landing with a load for another base", 0, 0, 900, 860, 11, 900, 860},
    {"drop of a unit without strength", 1, 0, 901, 860, 10, 0, 0},
    {"drop over its own base", 1, 0, 900, 300, 10, 0, 0},
    {"drop of a unit with strength elsewhere", 1, 0, 900, 860, 11, 900, 860},
    {"drop over its own base, flown today", 1, 1, 900, 300, 11, 900, 300},
    {"unknown delivery over its own base", 2, 0, 900, 300, 11, 900, 300},
};
// The cases take group ids 20 to 26 in table order. The loops that place, order and check the
// groups all count up from here, so they must walk the table the same way.
constexpr int16_t FIRST_CASE_GROUP = 20;

void OrderTransportsBeforeTheDaysEnd(const char* step) {
  // The observer is told of each step by name, and this is the last one in DayEnd. Orders given
  // earlier could be flown or changed by the phases before it.
  if (std::string(step) != "MarkAdjacentEnemyUnits") return;
  int16_t id = FIRST_CASE_GROUP;
  for (const TransportCase& c : TRANSPORT_CASES) {
    AirGroup& group = gAirGroups[id++];
    group.mission = 11;
    group.paradrop = c.paradrop;
    group.distanceLoad = c.distanceLoad;
    group.missionTarget = c.unit;
    group.target = c.target;
  }
}

TEST_F(GameDayTest, TroopTransportsThatCannotDeliverTurnToSupplyRunsByHowTheyDeliver) {
  PlaceAircraftType(1, {.kind = 8});
  DefineDevice(20, DEVICE_TYPE_SQUAD, 3);
  SetUnitElements(900, 0, 20, 4);   // squads: liftable, and strength to drop
  PlaceGroundUnit(901, 80, 80, 1);  // nothing in it: nothing to lift, no strength
  int16_t id = FIRST_CASE_GROUP;
  // The loop variable is unused because the table only sets how many groups are placed; every
  // group starts alike, with a plane of its own.
  for ([[maybe_unused]] const TransportCase& c : TRANSPORT_CASES) {
    PlaceAirGroup(id, {.side = 0, .location = 300});
    AddGroupPlane(id++);
  }
  SetTurnStepObserver(OrderTransportsBeforeTheDaysEnd);
  ExecuteDays(1);
  id = FIRST_CASE_GROUP;
  for (const TransportCase& c : TRANSPORT_CASES) {
    const AirGroup& group = gAirGroups[id++];
    EXPECT_EQ(group.mission, c.mission) << c.what;
    EXPECT_EQ(group.missionTarget, c.missionTarget) << c.what;
    EXPECT_EQ(group.target, c.targetAfter) << c.what;
  }
}

using PulseTest = GameDayTest;

TEST_F(PulseTest, PulseEndClearsCountersAndGivesNewCrewsTheirExperience) {
  DefineShipClass(20, SHIP_CV, 25, 30);
  Ship& japanese = AddShip(10, 20, 300);
  Ship& allied = AddShip(3010, 20, 860);
  Ship& old = AddShip(11, 20, 300);
  // Zero experience is what marks a crew as new. The third ship already has values, and they must
  // come through the pulse unchanged.
  for (Ship* fresh : {&japanese, &allied}) {
    fresh->expDay = 0;
    fresh->expNight = 0;
  }
  old.expDay = 70;
  old.expNight = 60;
  japanese.tenderLoad = 900;
  allied.pulseCountB = 2;
  gLocations[300].pulseMarkA = 1;
  gLocations[300].pulseMarkB = 1;
  gLocations[300].pulseCount = 4;
  RunTwelveHourPulse();
  EXPECT_EQ(japanese.tenderLoad, 0);
  EXPECT_EQ(allied.pulseCountB, 0);
  EXPECT_EQ(gLocations[300].pulseMarkA, 0);
  EXPECT_EQ(gLocations[300].pulseMarkB, 0);
  EXPECT_EQ(gLocations[300].pulseCount, 0);
  // Each night range spans ten values, and the Allied one lies eight lower: 7 to 16 against 15 to
  // 24.
  EXPECT_GE(japanese.expNight, 15);
  EXPECT_LE(japanese.expNight, 24);
  EXPECT_GE(allied.expNight, 7);
  EXPECT_LE(allied.expNight, 16);
  EXPECT_GE(allied.expDay, 15);
  EXPECT_EQ(old.expDay, 70);
  EXPECT_EQ(old.expNight, 60);
}

// Base 300 goes from 3 to 2 to 1 over two pulses, and base 860 from 1 to 0 in one.
TEST_F(PulseTest, EveryPulseFadesWhatTheEnemyKnowsOfABaseByOneLevel) {
  gLocations[300].detectionLevel = 3;
  gLocations[860].detectionLevel = 1;
  RunTwelveHourPulse();
  EXPECT_EQ(gLocations[300].detectionLevel, 2);
  EXPECT_EQ(gLocations[860].detectionLevel, 0);
  RunTwelveHourPulse();
  EXPECT_EQ(gLocations[300].detectionLevel, 1);
}

TEST_F(PulseTest, AShipOfTypeNoneGetsADayValueOnly) {
  DefineShipClass(21, 0, 10, 10);
  Ship& ship = AddShip(12, 21, 300);
  ship.expDay = 0;
  ship.expNight = 0;
  // A draw can leave the day value at 0, so odd seeds from 1 to 39 are tried until one gives the
  // crew something. The night value must stay 0 whichever seed succeeds.
  for (uint32_t seed = 1; seed < 40 && ship.expDay == 0; seed += 2) {
    gRandom2.SeedRandom(seed);
    InitShipCrewExperience(12);
  }
  EXPECT_GE(ship.expDay, 1);
  EXPECT_LE(ship.expDay, 9);
  EXPECT_EQ(ship.expNight, 0);
}

}  // namespace
