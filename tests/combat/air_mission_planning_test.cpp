#include <gtest/gtest.h>

#include "combat/air_landing.h"
#include "combat/air_mission_planning.h"
#include "tests/combat/air_planning_fixture.h"
#include "world/air_missions.h"
#include "world/dice.h"
#include "world/index_checks.h"
#include "world/preferences.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

class AirMissionPlanningTest : public AirPlanningTest {
 protected:
  void SetUp() override {
    AirPlanningTest::SetUp();
    Base(300, 20, 20, 1);
    Base(301, 25, 20, 0).planeCount = 20;
  }

  // An enemy flight of the planes over the base, seen by radar.
  static int32_t EnemyFlight(int16_t planes, uint8_t radarDetection) {
    int32_t flight = TakeFlightSlot();
    gFlights[flight].planeCount = planes;
    gFlights[flight].altitude = 0;
    gFlights[flight].radarDetection = radarDetection;
    gFlightIcons[flight].side = 0;
    return flight;
  }
};

TEST_F(AirMissionPlanningTest, TheDayPatrolsStartFromClearedTalliesAndRaiseThem) {
  PlaceHeadquarters(5, 20, 20, 1, 1, 5).capPlanes = 77;  // no base: not a tally of the phase
  gLocations[301].capPlanes = 40;
  PlaceGroup(10, 300, 4, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER).searchPercent = 50;
  PlaceGroup(11, 300, 4, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER).nightCapable = 1;
  gAirGroups[11].searchPercent = 50;
  PlanDayAirMissions();
  EXPECT_EQ(gLocations[301].capPlanes, 0);
  EXPECT_EQ(gLocations[5].capPlanes, 77);
  ASSERT_EQ(FlightsOf(10).size(), 1u);
  EXPECT_EQ(gFlights[FlightsOf(10)[0]].mission, FLIGHT_KIND_PATROL);
  EXPECT_EQ(gLocations[300].capPlanes, gFlights[FlightsOf(10)[0]].planeCount);
  EXPECT_GT(gLocations[300].capPlanes, 0);
  EXPECT_TRUE(FlightsOf(11).empty()) << "night groups patrol at night";

  gAirPhase = 4;
  // A scenario may hold a setting other than day (0) or night (1): such a group flies
  // neither patrol.
  PlaceGroup(12, 300, 4, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER).nightCapable = 2;
  gAirGroups[12].searchPercent = 50;
  PlanNightAirMissions();
  ASSERT_EQ(FlightsOf(11).size(), 1u);
  EXPECT_EQ(gLocations[300].capPlanes, gFlights[FlightsOf(11)[0]].planeCount);
  EXPECT_TRUE(FlightsOf(12).empty());
}

TEST_F(AirMissionPlanningTest, OnTheOpeningMorningSurprisedDefendersMayStayDown) {
  gCampaignState.day = 7;
  gCampaignState.year = 41;
  struct Case {
    int32_t option;
    uint8_t alert;
    int32_t draw;
    bool flies;
  } cases[] = {{1, 0, 49, false}, {1, 0, 50, true}, {0, 0, 0, true}, {1, 1, 0, true}};
  int16_t id = 10;
  for (const Case& c : cases) {
    gPreferences.openingDayRule = c.option;
    gCampaignState.basesOnAlert = c.alert;
    AirGroup& group = PlaceGroup(id, 300, 4, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER);
    group.searchPercent = 50;
    ScriptDiceDraws({c.draw});
    PlanDayAirMissions();
    EXPECT_EQ(!FlightsOf(id).empty(), c.flies) << c.option << " " << int(c.alert) << " drew " << c.draw;
    group.searchPercent = 0;  // out of the later cases
    ++id;
  }

  // The dice are thrown whatever the option, so that a game runs the same either way. A
  // wrecked runway launches nothing and throws no dice of its own.
  gPreferences.openingDayRule = 0;
  gLocations[300].rDamage = 1000;
  PlaceGroup(id, 300, 4, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER).searchPercent = 50;
  uint64_t before = gRandom2.GetDrawCount();
  PlanDayAirMissions();
  EXPECT_EQ(gRandom2.GetDrawCount(), before + 1);
  gCampaignState.day = 8;
  PlanDayAirMissions();
  EXPECT_EQ(gRandom2.GetDrawCount(), before + 1);
}

TEST_F(AirMissionPlanningTest, OnlyRadarContactsCountTowardsTheExpectedRaid) {
  EnemyFlight(12, 1);
  EnemyFlight(30, 0);  // unseen
  int32_t own = EnemyFlight(50, 1);
  gFlightIcons[own].side = 1;
  ScriptDiceDraws({500});
  EXPECT_EQ(CountExpectedEnemyPlanes(300, FIGHTER), 12);
  ScriptDiceDraws({0});  // a slow climber sees nothing above it
  EXPECT_EQ(CountExpectedEnemyPlanes(300, FIGHTER), 0);

  // A raid past the 16-bit count reads as the largest raid, not as a negative one.
  EnemyFlight(30000, 1);
  EnemyFlight(30000, 1);
  ScriptDiceDraws({500, 500, 500});
  EXPECT_EQ(CountExpectedEnemyPlanes(300, FIGHTER), INT16_MAX);
}

TEST_F(AirMissionPlanningTest, FightersScrambleWholeWhenThePatrolsAreFewerThanTheRaid) {
  AirGroup& group = PlaceGroup(10, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER);
  group.searchPercent = 20;
  EnemyFlight(12, 1);
  gLocations[300].capPlanes = 12;
  ScriptDiceDraws({500});
  LaunchDayFighterPatrols();
  EXPECT_TRUE(FlightsOf(10).empty()) << "as many patrols as raiders";

  gLocations[300].capPlanes = 11;
  ScriptDiceDraws({500, 0, 0, 0});  // the raid, then the launch's tests pass
  LaunchDayFighterPatrols();
  ASSERT_EQ(FlightsOf(10).size(), 1u);
  // All six take off, less the quarter that stays down without a headquarters near.
  EXPECT_EQ(gFlights[FlightsOf(10)[0]].planeCount, 4);
  EXPECT_EQ(group.searchPercent, 20) << "the standing share is kept";
}

TEST_F(AirMissionPlanningTest, ADayStrikeFliesAtItsTargetInTheMorningOnly) {
  PlaceGroup(10, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  PlaceGroup(11, 300, 6, AIR_MISSION_ESCORT, FIGHTER).nightCapable = 1;  // escort range, no joining
  LaunchDayStrikes(2, 1);
  EXPECT_TRUE(FlightsOf(10).empty()) << "afternoon: an airfield attack flies no land strike";
  LaunchDayStrikes(1, 1);
  ASSERT_EQ(FlightsOf(10).size(), 1u);
  const Flight& flight = gFlights[FlightsOf(10)[0]];
  EXPECT_EQ(flight.mission, FLIGHT_KIND_STRIKE);
  EXPECT_EQ(flight.target, 301);
  EXPECT_EQ(flight.distance, 5);
  EXPECT_EQ(gAirGroups[10].distanceLoad, 20);

  // A set target beyond the location table counts as none: the group chooses its own.
  PlaceGroup(12, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER).target = 9500;
  LaunchDayStrikes(1, 1);
  ASSERT_EQ(FlightsOf(12).size(), 1u);
  EXPECT_EQ(gFlights[FlightsOf(12)[0]].target, 301);
}

TEST_F(AirMissionPlanningTest, WhoFliesTheDayStrikes) {
  struct Case {
    const char* what;
    int16_t mission;
    int ready;
    int16_t airfield;
    int16_t pass;
    int16_t kind;  // the flight kind flown, 0 none
  } cases[] = {
      {"recon, one plane, first pass", AIR_MISSION_RECON, 1, 3, 1, 0},
      {"recon, one plane, second pass", AIR_MISSION_RECON, 1, 3, 2, FLIGHT_KIND_RECON},
      {"bomber, one plane", AIR_MISSION_AIRFIELD_ATTACK, 1, 3, 1, 0},
      {"bomber at an airstrip", AIR_MISSION_AIRFIELD_ATTACK, 6, 1, 1, 0},
      {"recon at an airstrip", AIR_MISSION_RECON, 1, 1, 2, FLIGHT_KIND_RECON},
  };
  int16_t id = 10;
  for (const Case& c : cases) {
    gLocations[300].airfield = c.airfield;
    PlaceGroup(id, 300, c.ready, c.mission, DIVE_BOMBER).target = 301;
    LaunchDayStrikes(1, c.pass);
    std::vector<int32_t> flights = FlightsOf(id);
    EXPECT_EQ(flights.size(), c.kind == 0 ? 0u : 1u) << c.what;
    if (!flights.empty()) {
      EXPECT_EQ(gFlights[flights[0]].mission, c.kind) << c.what;
    }
    gAirGroups[id++].searchPercent = 100;  // out of the later cases
  }
}

TEST_F(AirMissionPlanningTest, NavalStrikesStayWithinThirtyHexes) {
  gAircraftTypes[LEVEL_BOMBER].range = 150;
  gAircraftTypes[LEVEL_BOMBER].durability = 60;
  gLocations[300].airfield = 5;
  PlaceGroup(10, 300, 6, AIR_MISSION_NAVAL_ATTACK, LEVEL_BOMBER);
  gAirGroups[10].strikeRange = 50;
  Base(302, 55, 20, 0);
  Base(303, 50, 20, 0);
  PlaceShip(5, 5, SHIP_CV, 60);
  int16_t tf = FormTaskForce(302, {5});
  gLocations[tf].linkedLocation = 302;  // in harbour, where a sighting keeps track of it
  gLocations[tf].detectionLevel = 10;
  gLocations[tf].mission = TF_MISSION_AIR_COMBAT;
  ScriptDiceDraws({0, 0, 0});  // the sighting tests of the naval chooser pass
  LaunchDayStrikes(1, 2);
  EXPECT_TRUE(FlightsOf(10).empty()) << "35 hexes";
  gLocations[tf].x = 50;
  gLocations[tf].linkedLocation = 303;
  ScriptDiceDraws({0, 0, 0});
  LaunchDayStrikes(1, 2);
  ASSERT_EQ(FlightsOf(10).size(), 1u);
  EXPECT_EQ(gFlights[FlightsOf(10)[0]].target, tf);
}

TEST_F(AirMissionPlanningTest, CarrierBombersSpendTheFirstPassOnlyOnCarrierForces) {
  PlaceShip(2, 2, SHIP_CV, 60);
  int16_t own = FormTaskForce(300, {2});
  gLocations[own].linkedLocation = 0;
  gLocations[own].y = 40;
  PlaceGroup(10, SHIP_ID_BASE + 2, 6, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER).secondaryMission = 1;
  PlaceShip(5, 5, SHIP_CV, 60);
  int16_t enemy = FormTaskForce(301, {5});
  gLocations[enemy].linkedLocation = 0;
  gLocations[enemy].x = 20;
  gLocations[enemy].y = 37;
  gLocations[enemy].detectionLevel = 5;
  gLocations[enemy].mission = TF_MISSION_SURFACE_COMBAT;
  LaunchDayStrikes(1, 1);
  EXPECT_TRUE(FlightsOf(10).empty()) << "a surface force waits for the second pass";
  LaunchDayStrikes(1, 2);
  ASSERT_EQ(FlightsOf(10).size(), 1u);
  EXPECT_EQ(gFlights[FlightsOf(10)[0]].target, enemy);

  PlaceGroup(11, SHIP_ID_BASE + 2, 6, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
  gLocations[enemy].mission = TF_MISSION_AIR_COMBAT;
  LaunchDayStrikes(1, 1);
  EXPECT_EQ(FlightsOf(11).size(), 1u) << "a carrier force is struck at once";
}

TEST_F(AirMissionPlanningTest, ANightBomberGroupFliesOnItsMoraleFromARealAirfield) {
  gAirPhase = 4;
  struct Case {
    uint8_t morale;
    int32_t draw;
    int16_t airfield;
    bool flies;
  } cases[] = {{50, 49, 3, true}, {50, 50, 3, false}, {51, 99, 3, true}, {51, 0, 1, false}};
  int16_t id = 10;
  for (const Case& c : cases) {
    gLocations[300].airfield = c.airfield;
    AirGroup& group = PlaceGroup(id, 300, 8, AIR_MISSION_AIRFIELD_ATTACK, LEVEL_BOMBER);
    group.nightCapable = 1;
    group.morale = c.morale;
    group.target = 301;
    ScriptDiceDraws({c.draw});
    LaunchNightStrikes();
    EXPECT_EQ(!FlightsOf(id).empty(), c.flies) << int(c.morale) << " drew " << c.draw << ", airfield " << c.airfield;
    group.searchPercent = 100;  // out of the later cases
    ++id;
  }
}

TEST_F(AirMissionPlanningTest, EscortsFlyOnlyAgainstTargetsUnderPatrol) {
  PlaceGroup(10, 300, 6, AIR_MISSION_ESCORT, FIGHTER).target = 301;
  LaunchEscortFlights(1);
  EXPECT_TRUE(FlightsOf(10).empty());
  gLocations[301].capPlanes = 4;
  LaunchEscortFlights(1);
  ASSERT_EQ(FlightsOf(10).size(), 1u);
  EXPECT_EQ(gFlights[FlightsOf(10)[0]].mission, FLIGHT_KIND_ESCORT);
  EXPECT_EQ(gFlights[FlightsOf(10)[0]].target, 301);
}

// The lead of one phase's strikes is gone with its flight when the phase lands: the next
// phase's first strike leads, though a patrol now holds the old lead's slot at the
// strike's distance.
TEST_F(AirMissionPlanningTest, TheNextPhasesFirstStrikeLeadsAfresh) {
  Base(302, 21, 20, 0);
  PlaceGroup(10, 300, 3, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  CreateStrikeMission(10, 301);
  ASSERT_EQ(gStrikeLeadFlight, 1);
  LandAircraftAndAssignPilots();

  gAirPhase = 2;
  PlaceGroup(11, 300, 2, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER).searchPercent = 100;
  CreateAirMission(11);
  ASSERT_EQ(FlightsOf(11), std::vector<int32_t>{1});
  PlaceGroup(12, 300, 2, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  CreateStrikeMission(12, 302);
  ASSERT_EQ(FlightsOf(12), std::vector<int32_t>{2});
  EXPECT_EQ(gFlights[2].target, 302);
  EXPECT_EQ(gFlights[2].leadFlight, 0);
  EXPECT_EQ(gStrikeLeadFlight, 2);
}

// A carrier that launches gives its force away at once: an enemy group that chooses its
// naval target later in the same pass sees the force, as a scan of the table would, though
// the pass listed its targets before the launch (an earlier group found none).
TEST_F(AirMissionPlanningTest, ACarrierThatLaunchesIsSeenByTheGroupsThatChooseAfterIt) {
  const bool checks = IndexChecksEnabled();
  // With the checks on the stale list stops the program; off, the later group flies nowhere.
  SetIndexChecksEnabled(false);
  PlaceShip(5, 5, SHIP_CV, 60);
  const int16_t carrier = FormTaskForce(301, {5});
  gLocations[carrier].linkedLocation = 0;
  gLocations[carrier].x = 20;
  gLocations[carrier].y = 24;
  gLocations[carrier].mission = TF_MISSION_AIR_COMBAT;
  // The carrier strikes a base of its own, and the group that chooses first stands apart
  // from the later one, so neither strike takes the other's target or joins it.
  Base(302, 20, 30, 1);
  Base(303, 17, 20, 1);
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    gLocations[carrier].detectionLevel = 0;
    gLocations[carrier].peakDetectionLevel = 0;
    const int16_t first = night ? 20 : 10;
    PlaceGroup(first, 303, 8, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
    PlaceGroup(first + 1, SHIP_ID_BASE + 5, 8, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER, 0).target = 302;
    PlaceGroup(first + 2, 300, 8, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
    for (int16_t id = first; id < first + 3; ++id) gAirGroups[id].nightCapable = night ? 1 : 0;
    if (night) {
      gAirPhase = 4;
      LaunchNightStrikes();
    } else {
      LaunchDayStrikes(1, 2);
    }
    EXPECT_TRUE(FlightsOf(first).empty()) << "the force was unseen when the first group chose";
    ASSERT_EQ(FlightsOf(first + 1).size(), 1u) << "the carrier's strike";
    EXPECT_GE(gLocations[carrier].detectionLevel, 1);
    ASSERT_FALSE(FlightsOf(first + 2).empty()) << "the later group missed the carrier";
    EXPECT_EQ(gFlights[FlightsOf(first + 2)[0]].target, carrier);
    for (int16_t id = first; id < first + 3; ++id) gAirGroups[id].searchPercent = 100;  // out of the next case
  }
  SetIndexChecksEnabled(checks);
}

}  // namespace
