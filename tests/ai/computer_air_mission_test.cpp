/*
 * Checks the daily orders the computer gives an air group: mission, secondary mission, patrol
 * share, altitude, night flag and target. A test builds a small world of an Allied base, a
 * Japanese base two hexes off and a headquarters, places a group with deliberately stale orders,
 * runs the set-up and reads the same global record back. The first fixture calls
 * SetComputerAirMission directly; the second, derived from it, mostly goes through
 * SetupAirGroupMission, which leaves a person's group alone. Where chance decides, a test may
 * script the dice draws in order or run many seeds.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "ai/operations/computer_air_mission.h"
#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_mission_queries.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/selection.h"

namespace {

constexpr int16_t HOME = 300;    // an Allied base at (50, 50)
constexpr int16_t ENEMY = 301;   // a Japanese base two hexes off
constexpr int16_t HQ = 20;       // the home base's headquarters
constexpr int16_t GROUP = 5;

// Holds no state of its own: the helpers fill global tables and return references into them. A
// second call to Group rewrites the record an earlier reference still points to, so a test must
// finish checking one group before it places the next.
class ComputerAirMissionTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(HOME, 50, 50, 1);
    PlaceBase(ENEMY, 52, 50, 0);
    PlaceHeadquarters(HQ, 50, 50, 1, 1, 5);
    gLocations[HOME].hq = HQ;
    gHqPlans[SOVIET_THEATRE_PLAN].state = 0;
  }

  // A group of the kind at the home base, 12 of 12 planes ready, sturdy, set to some
  // orders the set-up must overwrite.
  static AirGroup& Group(uint8_t kind, int16_t range = 12, uint8_t nationality = 2) {
    AircraftTypeFields type;
    type.kind = kind;
    type.range = range;
    PlaceAircraftType(100, type);
    gAircraftTypes[100].durability = 70;
    AirGroupFields fields;
    fields.aircraftType = 100;
    fields.location = HOME;
    fields.nationality = nationality;
    fields.maxPlanesOverride = 12;
    PlaceAirGroup(GROUP, fields);
    AirGroup& group = gAirGroups[GROUP];
    group.readyCount = 12;
    // These values double as markers. A target still at 999 or a searchPercent still at 77 after
    // the set-up means the field was left as it was, while 0 means it was cleared.
    group.strikeRange = 99;
    group.mission = AIR_MISSION_SWEEP;
    group.secondaryMission = AIR_MISSION_RECON;
    group.target = 999;
    group.searchPercent = 77;
    group.nightCapable = 1;
    return group;
  }

  // A second group, of its own aircraft type of the kind, with the ready planes at the
  // place (a base, or SHIP_ID_BASE + ship).
  static AirGroup& Companion(uint8_t kind, int16_t place, uint8_t ready) {
    AircraftTypeFields type;
    type.kind = kind;
    PlaceAircraftType(101, type);
    AirGroupFields fields;
    fields.aircraftType = 101;
    fields.location = HOME;
    PlaceAirGroup(GROUP + 1, fields);
    AirGroup& group = gAirGroups[GROUP + 1];
    group.locationId = place;
    group.readyCount = ready;
    return group;
  }
};

TEST_F(ComputerAirMissionTest, EachKindGetsItsOrders) {
  // The level is the expected searchPercent. Altitude is checked as a range with both ends
  // allowed, so 15000 and 20000 both pass for a fighter.
  struct Case {
    uint8_t kind;
    int16_t mission;
    int16_t secondary;
    int32_t level;
    int32_t lowestFeet;
    int32_t highestFeet;
    uint8_t night;
  };
  const Case cases[] = {
      {KIND_FIGHTER, AIR_MISSION_ESCORT, AIR_MISSION_TRAINING, 30, 15000, 20000, 0},
      {KIND_FLOAT_FIGHTER, AIR_MISSION_ESCORT, AIR_MISSION_TRAINING, 30, 15000, 20000, 0},
      {KIND_PATROL, AIR_MISSION_NAVAL_SEARCH, AIR_MISSION_TRAINING, 100, 6000, 8000, 0},
      {KIND_FLOAT_PLANE, AIR_MISSION_NAVAL_SEARCH, AIR_MISSION_TRAINING, 100, 6000, 8000, 0},
      {KIND_TRANSPORT, AIR_MISSION_SUPPLY_TRANSPORT, AIR_MISSION_TRAINING, 0, 6000, 8000, 0},
      {KIND_RECON, AIR_MISSION_NAVAL_SEARCH, AIR_MISSION_TRAINING, 100, 6000, 8000, 0},
      {KIND_NIGHT_FIGHTER, AIR_MISSION_NAVAL_ATTACK, AIR_MISSION_TRAINING, 30, 6000, 10000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Placing the group again restores the marker orders, so a value left by the previous kind
    // cannot satisfy this one's checks. The night flag starts at 1 again and has to be cleared for
    // every kind here but the night fighter.
    AirGroup& group = Group(c.kind);
    SetComputerAirMission(GROUP);
    EXPECT_EQ(group.mission, c.mission);
    EXPECT_EQ(group.secondaryMission, c.secondary);
    EXPECT_EQ(group.searchPercent, c.level);
    EXPECT_GE(group.altitude, c.lowestFeet);
    EXPECT_LE(group.altitude, c.highestFeet);
    EXPECT_EQ(group.nightCapable, c.night);
  }
}

TEST_F(ComputerAirMissionTest, KindsThatStrikeNothingKeepNavalAttackWithoutATarget) {
  // Both kinds start with target 999 and the night flag set, so the zeros below show that the
  // set-up clears them even though it picks no target.
  for (uint8_t kind : {KIND_JET_FIGHTER, KIND_ELECTRONIC_WARFARE}) {
    AirGroup& group = Group(kind);
    SetComputerAirMission(GROUP);
    EXPECT_EQ(group.mission, AIR_MISSION_NAVAL_ATTACK);
    EXPECT_EQ(group.secondaryMission, AIR_MISSION_TRAINING);
    EXPECT_EQ(group.target, 0);
    EXPECT_EQ(group.nightCapable, 0);
  }
}

TEST_F(ComputerAirMissionTest, AFighterWithAMarkedEnemyBaseInReachPatrolsAtHalf) {
  // The mark together with planes at the enemy base lifts the fighters' patrol share from the
  // ordinary 30 to 50.
  gLocations[ENEMY].pulseMarkA = 1;
  gLocations[ENEMY].planeCount = 10;
  AirGroup& group = Group(KIND_FIGHTER);
  SetComputerAirMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_ESCORT);
  EXPECT_EQ(group.searchPercent, 50);
}

TEST_F(ComputerAirMissionTest, LevelBombersPatrolOnlyWithoutPatrolPlanesAndNotForTheArmy) {
  gLocations[HOME].planesByKind[KIND_FIGHTER] = 100;  // no staying home on a draw
  // A bomber already on patrol counts as patrol planes itself.
  AirGroup& navy = Group(KIND_LEVEL_BOMBER);
  // Clears the 77 that Group leaves, since with it the group would count as patrol planes and keep
  // itself off patrol. Starting from 0, this group gets 10.
  navy.searchPercent = 0;
  SetComputerAirMission(GROUP);
  EXPECT_EQ(navy.searchPercent, 10);
  // Nationality 1 stands for the army here. The start that gave the other group 10 gives this one
  // 0. From this line on, navy refers to this same record.
  AirGroup& army = Group(KIND_LEVEL_BOMBER, 12, 1);
  army.searchPercent = 0;
  SetComputerAirMission(GROUP);
  EXPECT_EQ(army.searchPercent, 0);
  // Patrol planes at the base beyond half its strength keep a bomber off patrol.
  Companion(KIND_PATROL, HOME, 7);
  AirGroup& patrolling = Group(KIND_LEVEL_BOMBER);
  SetComputerAirMission(GROUP);
  EXPECT_EQ(patrolling.searchPercent, 0);

}

TEST_F(ComputerAirMissionTest, AWeakLevelBomberStaysOnNavalAttackAtATrainingAltitude) {
  AirGroup& group = Group(KIND_LEVEL_BOMBER);
  group.readyCount = 5;  // below half of 12
  SetComputerAirMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(group.secondaryMission, AIR_MISSION_TRAINING);
  // A group below half strength gets an altitude band of its own, and its old target 999 is
  // cleared.
  EXPECT_GE(group.altitude, 12000);
  EXPECT_LE(group.altitude, 15000);
  EXPECT_EQ(group.target, 0);
}

TEST_F(ComputerAirMissionTest, AnArmyBomberGoesForTheStrongestUnitAtItsHeadquartersObjective) {
  // The objective is set on the headquarters, not on the group: the set-up gets to it through the
  // group's base. Both units stand in the objective's hex (52, 50), so both are candidates, and
  // assault 40 beats 10.
  gLocations[HQ].target = ENEMY;
  gLocations[ENEMY].guns = 5;
  Location& weak = PlaceGroundUnit(1000, 52, 50, 0);
  weak.assault = 10;
  Location& strong = PlaceGroundUnit(1001, 52, 50, 0);
  strong.assault = 40;
  AirGroup& group = Group(KIND_DIVE_BOMBER, 12, 1);
  SetComputerAirMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(group.target, 1001);
  EXPECT_EQ(group.secondaryMission, AIR_MISSION_GROUND_ATTACK);
  // Choosing a unit also marks it, so the set-up changes the target's record as well as the
  // group's. The weaker unit stays unmarked.
  EXPECT_EQ(gLocations[1001].pulseMarkA, 1);
  EXPECT_EQ(gLocations[1000].pulseMarkA, 0);
}

// At an objective with no guns, ships or planes the strike stays only when it found a
// ground unit to hit; the first unit id is a ground unit like any other.
TEST_F(ComputerAirMissionTest, AGroundUnitFoundAtAnUndefendedObjectiveKeepsTheStrikeWhateverItsId) {
  for (int16_t unit : {int16_t{FIRST_UNIT_ID}, int16_t{FIRST_UNIT_ID + 1}}) {
    SCOPED_TRACE(unit);
    // Each id needs a fresh world, or the troops of the first pass would still stand in the hex
    // during the second with the same assault of 40.
    SetUp();
    gLocations[HQ].target = ENEMY;
    Location& troops = PlaceGroundUnit(unit, 52, 50, 0);
    troops.assault = 40;
    AirGroup& group = Group(KIND_DIVE_BOMBER, 12, 1);
    SetComputerAirMission(GROUP);
    EXPECT_EQ(group.target, unit);
    EXPECT_EQ(group.secondaryMission, AIR_MISSION_GROUND_ATTACK);
  }
}

TEST_F(ComputerAirMissionTest, ABomberWithoutAnObjectiveSearchesTheEnemyBasesInReach) {
  gLocations[ENEMY].shipCount = 3;
  AirGroup& group = Group(KIND_DIVE_BOMBER);
  SetComputerAirMission(GROUP);
  // No fighters defend the base, so the draw always lets the strike go.
  EXPECT_EQ(group.target, ENEMY);
  EXPECT_EQ(group.secondaryMission, AIR_MISSION_PORT_ATTACK);  // no planes there
}

// The bases are walked in id order: a nearer base cuts the best value so far by a draw,
// so it wins now and then with a smaller value, and the farther richer base the rest.
TEST_F(ComputerAirMissionTest, ANearerBaseSometimesWinsTheSearchWithASmallerValue) {
  constexpr int16_t FAR = 299;  // walked before ENEMY, four hexes off
  int32_t nearWins = 0, farWins = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SetUp();
    PlaceBase(FAR, 54, 50, 0);
    gLocations[FAR].shipCount = 5;
    gLocations[ENEMY].shipCount = 1;
    AirGroup& group = Group(KIND_DIVE_BOMBER);
    // Seeded after the world is built, so that building it takes no numbers from this seed's
    // sequence.
    gRandom2.SeedRandom(seed);
    SetComputerAirMission(GROUP);
    nearWins += group.target == ENEMY;
    farWins += group.target == FAR;
  }
  EXPECT_GT(nearWins, 0);
  // FAR is walked first and sets the best value with five ships; ENEMY, with one, overtakes it
  // when the draw cuts that value far enough. Both must therefore win at times, with FAR ahead,
  // but the exact split is left open.
  EXPECT_GT(farWins, nearWins);
  EXPECT_EQ(nearWins + farWins, 200) << "with no fighters at either base a strike always goes";
}

TEST_F(ComputerAirMissionTest, AHeavyBomberAtA1945CityBaseRaidsItByNight) {
  SetCampaignDate(3, 45);
  PlaceBase(664, 60, 60, 1);
  AirGroup& group = Group(KIND_LEVEL_BOMBER);
  // Group places type 100 at HOME, so the type and the place are switched afterwards, to 201 and
  // 664.
  PlaceAircraftType(201, AircraftTypeFields{});
  gAircraftTypes[201].kind = KIND_LEVEL_BOMBER;
  group.aircraftType = 201;
  group.locationId = 664;
  SetComputerAirMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_CITY_ATTACK);
  EXPECT_EQ(group.industryTarget, 1);
  EXPECT_EQ(group.nightCapable, 1);
}

TEST_F(ComputerAirMissionTest, CarrierGroupsAreSetUpWhileTheOrdersMapIsShown) {
  PlaceShip(40, 5, 1, 40);
  // Asserted before the two interface globals change, so a failed formation ends the test while
  // they are still as it found them.
  ASSERT_GT(FormTaskForce(HOME, {40}), 0);
  gInterfacePhase = 1;
  gMapPickMode = 4;
  AirGroup& fighterBomber = Group(KIND_FIGHTER_BOMBER);
  fighterBomber.locationId = SHIP_ID_BASE + 40;
  SetComputerAirMission(GROUP);
  EXPECT_EQ(fighterBomber.mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(fighterBomber.secondaryMission, AIR_MISSION_AIRFIELD_ATTACK);
  EXPECT_EQ(fighterBomber.searchPercent, 30);
  // Takes over the record of the fighter-bombers, whose checks are finished by now.
  AirGroup& diveBomber = Group(KIND_DIVE_BOMBER);
  diveBomber.locationId = SHIP_ID_BASE + 40;
  SetComputerAirMission(GROUP);
  EXPECT_EQ(diveBomber.secondaryMission, AIR_MISSION_AIRFIELD_ATTACK);
  EXPECT_EQ(diveBomber.searchPercent, 20);  // no float planes scouting for it
  EXPECT_GE(diveBomber.altitude, 15000);
  gInterfacePhase = 0;
  gMapPickMode = 0;
}

TEST_F(ComputerAirMissionTest, AGroupWithoutAnAircraftTypeOrPlaceIsLeftAlone) {
  AirGroup& group = Group(KIND_FIGHTER);
  group.aircraftType = 0;
  SetComputerAirMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_SWEEP);
  // The two ids probe the ends of the table. There is no value to check: the calls pass if they
  // return.
  SetComputerAirMission(0);
  SetComputerAirMission(MAX_AIR_GROUPS);
}

// The computer's own day set-up of the same groups.
class DayAirMissionTest : public ComputerAirMissionTest {
 protected:
  // The inherited set-up builds the world first and the side setting follows. A test that wants
  // another side has to set it after this has run, and again after any SetUp call of its own.
  void SetUp() override {
    ComputerAirMissionTest::SetUp();
    gComputerSide = AI_PLAYS_ALLIED;
  }
  // These globals outlive a test. Scripted draws left unused would otherwise feed the next test's
  // dice.
  void TearDown() override {
    gComputerSide = AI_PLAYS_NONE;
    gCampaignState.kamikazeConversions = 0;
    ClearScriptedDiceDraws();
  }
};

TEST_F(DayAirMissionTest, APersonsGroupIsLeftAloneUnlessHandedToTheComputer) {
  gComputerSide = AI_PLAYS_JAPANESE;
  AirGroup& group = Group(KIND_FIGHTER);
  SetupAirGroupMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_SWEEP);
  // Handing the group over outweighs the side setting: the second call gives orders where the
  // first gave none.
  group.computerControl = 3;
  SetupAirGroupMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_ESCORT);
}

TEST_F(DayAirMissionTest, CarrierDiveBombersOfTheAlliesTakeTheTorpedoBomberPath) {
  PlaceShip(40, 5, 1, 40);
  const int16_t allied = FormTaskForce(HOME, {40});
  ASSERT_GT(allied, 0);
  AirGroup& group = Group(KIND_DIVE_BOMBER);
  group.locationId = SHIP_ID_BASE + 40;
  group.morale = 200;  // never stands down on the morale draw
  SetupAirGroupMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_NAVAL_ATTACK);
  // Either secondary is right, since the draw between port and airfield is not scripted here.
  // Standing down is ruled out because a draw of 125 cannot exceed morale 200.
  EXPECT_TRUE(group.secondaryMission == AIR_MISSION_AIRFIELD_ATTACK ||
              group.secondaryMission == AIR_MISSION_PORT_ATTACK);
  EXPECT_EQ(group.searchPercent, 77);  // the Japanese carriers' patrol rule is not theirs
  EXPECT_EQ(group.target, 999);
}

TEST_F(DayAirMissionTest, JapaneseCarrierDiveBombersPatrolByTheirScoutsAndPickASecondaryByMorale) {
  // The level falls as scouts increase: 4 planes give 20, 5 and 9 give 10, and 10 give 0, so the
  // rows stand on both sides of each step. The dice are listed in the order they are used.
  struct Case {
    const char* what;
    uint8_t scoutPlanes;
    std::initializer_list<int32_t> dice;
    int32_t level;
    int16_t secondary;
  };
  // Morale 60: a first draw of 125 above it stands the secondary down; otherwise a
  // second draw of 100 below 50 sends it at the port, else at the airfield.
  const Case cases[] = {
      {"ten scouts, low morale day", 10, {61}, 0, 0},
      {"five scouts, port", 5, {60, 49}, 10, AIR_MISSION_PORT_ATTACK},
      {"four scouts, airfield", 4, {60, 50}, 20, AIR_MISSION_AIRFIELD_ATTACK},
      {"nine scouts, airfield", 9, {0, 99}, 10, AIR_MISSION_AIRFIELD_ATTACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ClearScriptedDiceDraws();
    gComputerSide = AI_PLAYS_BOTH;
    PlaceShip(40, 5, 1, 40);
    PlaceShip(41, 6, 2, 10);
    const int16_t japanese = FormTaskForce(ENEMY, {40, 41});
    ASSERT_GT(japanese, 0);
    ASSERT_EQ(gLocations[japanese].side, 0);
    // The scouts fly from the other ship of the task force, not from the dive bombers' own, so the
    // patrol share has to be worked out over the whole force.
    Companion(KIND_FLOAT_PLANE, SHIP_ID_BASE + 41, c.scoutPlanes);
    AirGroup& group = Group(KIND_DIVE_BOMBER);
    group.side = 0;
    group.locationId = SHIP_ID_BASE + 40;
    group.morale = 60;
    ScriptDiceDraws(c.dice);

    SetupAirGroupMission(GROUP);

    // A draw left over would mean a branch was skipped. The first row scripts a single draw
    // because 61 is above morale 60, and standing down needs no choice between port and airfield.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(group.mission, AIR_MISSION_NAVAL_ATTACK);
    EXPECT_EQ(group.searchPercent, c.level);
    EXPECT_EQ(group.secondaryMission, c.secondary);
    EXPECT_EQ(group.target, 999) << "a carrier strike group keeps its target";
  }
}

TEST_F(DayAirMissionTest, FloatPlanesAshoreHuntSubmarinesWhenPatrolsOutnumberThemOrOnAnEvenDraw) {
  // Patrol planes are compared with the group's own 12. A count of 13 is more and settles it; 12
  // is not, so a draw decides: 49 hunts submarines, 50 goes on naval search.
  struct Case {
    const char* what;
    uint8_t patrolPlanes;
    std::initializer_list<int32_t> dice;
    int16_t mission;
  };
  const Case cases[] = {
      {"more patrol planes than its own: no draw", 13, {}, AIR_MISSION_ASW_PATROL},
      {"as many patrol planes, draw below half", 12, {49}, AIR_MISSION_ASW_PATROL},
      {"no patrol planes, draw at half", 0, {50}, AIR_MISSION_NAVAL_SEARCH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ClearScriptedDiceDraws();
    Companion(KIND_PATROL, HOME, c.patrolPlanes);
    AirGroup& group = Group(KIND_FLOAT_PLANE);
    ScriptDiceDraws(c.dice);

    SetupAirGroupMission(GROUP);

    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    EXPECT_EQ(group.mission, c.mission);
    EXPECT_EQ(group.searchPercent, 100);
    EXPECT_EQ(group.target, 0);
  }
}

TEST_F(DayAirMissionTest, AHeavyArmyBomberSentAfterAGroundUnitMakesItItsMission) {
  gLocations[HQ].target = ENEMY;
  gLocations[ENEMY].planeCount = 100;
  PlaceGroundUnit(1000, 52, 50, 0).assault = 30;
  AirGroup& group = Group(KIND_LEVEL_BOMBER, 12, 1);
  // Must follow Group, which writes type 100 afresh. For a heavy bomber the ground attack becomes
  // the mission itself and training the secondary, whereas the army dive bomber above keeps naval
  // attack first.
  gAircraftTypes[100].maxLoad = 7000;
  SetupAirGroupMission(GROUP);
  EXPECT_EQ(group.target, 1000);
  EXPECT_EQ(group.mission, AIR_MISSION_GROUND_ATTACK);
  EXPECT_EQ(group.secondaryMission, AIR_MISSION_TRAINING);
}

TEST_F(DayAirMissionTest, WithoutABaseInReachTheBomberEndsWithoutATarget) {
  // The marker target 999 must end as 0: finding nothing to hit clears the old target instead of
  // leaving it in the orders.
  AirGroup& group = Group(KIND_DIVE_BOMBER, 6);  // reach 2, the enemy base empty
  SetupAirGroupMission(GROUP);
  EXPECT_EQ(group.mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(group.target, 0);
}

TEST_F(DayAirMissionTest, TheSidesPassTakesOnlyItsArrivedGroups) {
  AirGroup& group = Group(KIND_FIGHTER);
  AirGroupFields other;
  other.aircraftType = 100;
  other.location = HOME;
  other.side = 0;
  PlaceAirGroup(GROUP + 1, other);
  gAirGroups[GROUP + 1].mission = AIR_MISSION_SWEEP;
  // Computer control is switched on so that the side alone explains why this group is passed over.
  gAirGroups[GROUP + 1].computerControl = 1;
  SetupAirMissionsForHeadquarters(1);
  EXPECT_EQ(group.mission, AIR_MISSION_ESCORT);
  EXPECT_EQ(gAirGroups[GROUP + 1].mission, AIR_MISSION_SWEEP);
  // Back to the marker, so that an unchanged sweep now shows the group was skipped. Just
  // arrivalTurn differs from the pass that gave it orders.
  group.mission = AIR_MISSION_SWEEP;
  group.arrivalTurn = 4;
  SetupAirMissionsForHeadquarters(1);
  EXPECT_EQ(group.mission, AIR_MISSION_SWEEP);
}

TEST_F(DayAirMissionTest, AGroupAtAJapanesePortMayVolunteerAsASpecialAttackUnitWhileConversionsLast) {
  // The draws flag tells whether the die should be used at all, converts whether it wins. The last
  // four rows script a winning 0 that must stay unused, because a condition fails before the draw.
  struct Case {
    const char* what;
    int32_t die;
    uint8_t conversions;
    uint8_t already;
    int16_t port;
    int16_t placeSide;
    bool draws;
    bool converts;
  };
  // A fighter volunteers on a draw below 1 in 10; otherwise it escorts and draws no more.
  const Case cases[] = {
      {"draw below the kind's chance", 0, 2, 0, 1, 0, true, true},
      {"draw at the kind's chance", 1, 2, 0, 1, 0, true, false},
      {"no conversions left", 0, 0, 0, 1, 0, false, false},
      {"already a special attack unit", 0, 2, 1, 1, 0, false, false},
      {"a base without a port", 0, 2, 0, 0, 0, false, false},
      {"an Allied port", 0, 2, 0, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ClearScriptedDiceDraws();
    gComputerSide = AI_PLAYS_BOTH;
    gCampaignState.kamikazeConversions = c.conversions;
    AirGroup& group = Group(KIND_FIGHTER);
    group.locationId = ENEMY;
    group.side = 0;
    group.kamikaze = c.already;
    gLocations[ENEMY].port = c.port;
    gLocations[ENEMY].side = c.placeSide;
    ScriptDiceDraws({c.die});

    SetupAirGroupMission(GROUP);

    // One draw is scripted, so 1 left means no draw was made. A conversion takes one from the
    // pool, here 2 down to 1.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), c.draws ? 0 : 1);
    EXPECT_EQ(group.kamikaze, c.converts ? 1 : c.already);
    EXPECT_EQ(gCampaignState.kamikazeConversions, c.converts ? c.conversions - 1 : c.conversions);
    EXPECT_EQ(group.mission, c.converts ? AIR_MISSION_NAVAL_ATTACK : AIR_MISSION_ESCORT);
    if (c.converts) {
      EXPECT_EQ(group.secondaryMission, 0);
      EXPECT_EQ(group.searchPercent, 0);
      EXPECT_EQ(group.target, 999) << "a volunteer keeps its target";
    }
  }
}

TEST_F(DayAirMissionTest, AnEnemyAirfieldIsFoundByOneDrawPerBaseUntilOnePassesInReach) {
  // Both airfields hold 10 planes in these rows, so draws of 1 and 3 pass and 15 fails.
  struct Case {
    const char* what;
    std::initializer_list<int32_t> dice;
    int16_t farPlanes;
    bool found;
    int32_t draws;
  };
  // Two enemy airfields: a far one (base 290, out of reach) before the near one (301).
  // Each enemy airfield draws 1 to 20 against its planes, in id order, until one passes.
  const Case cases[] = {
      {"the far field passes its draw but lies out of reach", {1, 1}, 10, true, 2},
      {"the near field fails its draw", {1, 15}, 10, false, 2},
      {"the near field passes", {15, 3}, 10, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ClearScriptedDiceDraws();
    Group(KIND_LEVEL_BOMBER, 12);  // reach 4
    PlaceBase(290, 90, 50, 0).airfield = 3;
    gLocations[290].planeCount = c.farPlanes;
    gLocations[ENEMY].airfield = 3;
    gLocations[ENEMY].planeCount = 10;
    PlaceBase(295, 51, 50, 0).airfield = 1;  // too small a field: no draw
    PlaceBase(296, 51, 51, 1).airfield = 5;  // a friendly field: no draw
    // If the small or the friendly field drew as well, it would take the second number, meant for
    // ENEMY, since ids 295 and 296 come before 301.
    ScriptDiceDraws(c.dice);

    EXPECT_EQ(HasAirGroupTargetBase(GROUP), c.found);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), static_cast<int32_t>(c.dice.size()) - c.draws);
  }
}

}  // namespace
