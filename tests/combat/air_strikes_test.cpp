/*
 * Places flights around a target base, calls one step of the air strike phase or a whole day or
 * night run, and reads the outcome from the recorded notices, gRaidHeading and the world tables.
 * LaunchRaid builds the full scene of two strikes, an escort and a patrol; other tests place
 * single flights to isolate one condition. A raid is picked out by target and distance together,
 * so the distance a flight is placed at must match the one announced. The world is global, so
 * loops over cases restart the flight slots before placing anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/air_strikes.h"
#include "tests/combat/air_phase_fixture.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/hex_grids.h"
#include "world/pilot_plane.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"
#include "world/world_constants.h"

using namespace air_raid;

namespace {

// The acceptance raid in the air: both bomber groups and their escort six hexes out, and
// the defenders' patrol over their own field.
struct RaidFlights {
  // Slots in gFlights as the placing helpers return them, not plane counts; the tests index
  // gFlights with them after the raid has been changed.
  int32_t dive;
  int32_t level;
  int32_t escort;
  int32_t patrol;
};

}  // namespace

class AirStrikeTest : public AirPhaseTest {
 protected:
  // The three attacking flights share target and distance 6, so they count as one raid. The patrol
  // is placed by hex instead, with target 0 and distance 1 over the base.
  RaidFlights LaunchRaid() {
    RaidFlights raid{};
    raid.dive = PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 6);
    raid.level = PlaceFlightAt(LEVEL_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 6);
    raid.escort = PlaceFlightAt(ESCORT_GROUP, FLIGHT_KIND_ESCORT, 9, TARGET_BASE, 6);
    raid.patrol = PlaceFlight(CAP_GROUP, FLIGHT_KIND_PATROL, 4, 0, 1, TARGET_X, ROW_Y);
    // The tests that run a whole day or night phase set this mark on a location first.
    // AnnounceRaid is also called on locations the tests leave unmarked, so it matters to the
    // drivers and not to the announcement.
    gLocations[TARGET_BASE].pulseMarkA = 1;
    return raid;
  }
};

TEST_F(AirStrikeTest, AnnouncedRaidNamesItsPlanesTargetAndDefendingPatrol) {
  // The helper is told the distance 6 by hand; this confirms that the map gives the same figure,
  // so a later failure is not one of geometry.
  ASSERT_EQ(LocationDistance(STRIKE_BASE, TARGET_BASE), 6);
  LaunchRaid();
  ASSERT_TRUE(AnnounceRaid(TARGET_BASE, 6));
  // The attackers are listed in the order they were placed, nine planes each, while the patrol
  // gets a message of its own and is not mixed into the raid.
  EXPECT_TRUE(notices_.Has("level 0:  ~ air strike approaching Base 300  ~ 9 x Val ~ 9 x Betty ~ 9 x Zero ~ "));
  EXPECT_TRUE(notices_.Has("level 0:  ~ CAP defending Base 300  ~ 4 x Wildcat ~  ~"));
  EXPECT_STREQ(gRaidHeading, "Day Air attack on Base 300 , at 60,60");
  EXPECT_EQ(notices_.Starting("line").size(), 2u);  // one launching field, drawn twice
  EXPECT_TRUE(notices_.Has("sight 3 1 60 60"));
  ASSERT_EQ(notices_.Starting("sound 50 ").size(), 1u);
  // The prefix "sound 50 " is nine characters long, so substr(9) starts at the sound number. Three
  // neighbouring numbers are accepted, since the test does not fix which of them is played.
  const int sound = std::stoi(notices_.Starting("sound 50 ")[0].substr(9));
  EXPECT_GE(sound, 1086);
  EXPECT_LE(sound, 1088);

  // Only the hour changes. The same flights are announced a second time, which also shows that
  // announcing a raid does not use it up.
  gCampaignState.hour = 0;
  ASSERT_TRUE(AnnounceRaid(TARGET_BASE, 6));
  EXPECT_STREQ(gRaidHeading, "Night Air attack on Base 300 , at 60,60");
}

// Flights pile up from step to step. By the last refusal there are a friendly and a cancelled
// flight at distance 6 and a valid one at distance 5, so none of them may count for 6, while the
// single valid one is enough for 5.
TEST_F(AirStrikeTest, OnlyEnemyFlightsAtTheRaidsDistanceMakeARaid) {
  EXPECT_FALSE(AnnounceRaid(TARGET_BASE, 6)) << "no flight at all";
  PlaceFlightAt(CAP_GROUP, FLIGHT_KIND_STRIKE, 4, TARGET_BASE, 6);
  EXPECT_FALSE(AnnounceRaid(TARGET_BASE, 6)) << "a friendly flight";
  PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_ABORTED, 9, TARGET_BASE, 6);
  EXPECT_FALSE(AnnounceRaid(TARGET_BASE, 6)) << "a cancelled flight";
  PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 5);
  EXPECT_FALSE(AnnounceRaid(TARGET_BASE, 6)) << "a flight from nearer";
  EXPECT_TRUE(AnnounceRaid(TARGET_BASE, 5)) << "a raid of a single flight is flown";
}

TEST_F(AirStrikeTest, TaskForceRaidsAreAnnouncedAsAttacksOnShips) {
  PlaceShip(1, 1, SHIP_CV, 0);
  const int16_t force = FormTaskForce(TARGET_BASE, {1});
  // Moving the force one hex east of the base takes the strike's distance from 6 to 7 and the
  // heading from 60,60 to 61,60.
  gLocations[force].x = TARGET_X + 1;
  PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_STRIKE, 9, force, 7);
  ASSERT_TRUE(AnnounceRaid(force, 7));
  EXPECT_TRUE(notices_.Has("level 0:  ~ air strike approaching ships ~ 9 x Val ~ "));
  EXPECT_STREQ(gRaidHeading, "Day Air attack on TF at 61,60");
}

TEST_F(AirStrikeTest, RaidsFlyNearestFirstAndNeverFromTheFiftiethHexByDay) {
  // The farther strike is placed first on purpose: the Betty raid from 3 hexes must still be
  // announced before the Val raid from 5, which slot order alone would reverse.
  PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 5);
  PlaceFlightAt(LEVEL_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 3);
  // Distance 50 is the first one beyond the day's reach of 49, so this sweep must leave no
  // announcement.
  PlaceFlightAt(ESCORT_GROUP, FLIGHT_KIND_SWEEP, 9, TARGET_BASE, 50);
  gLocations[TARGET_BASE].pulseMarkA = 1;
  RunDayAirStrikes();
  const std::vector<std::string> raids = notices_.Starting("level 0:  ~ air strike approaching");
  EXPECT_EQ(raids, (std::vector<std::string>{"level 0:  ~ air strike approaching Base 300  ~ 9 x Betty ~ ",
                                             "level 0:  ~ air strike approaching Base 300  ~ 9 x Val ~ "}));
  // The current raid target has to be cleared once the run is over.
  EXPECT_EQ(gRaidTarget, 0);
}

TEST_F(AirStrikeTest, CombatScreenOpensOnlyWhenFightersMeetAnEnemy) {
  struct Case {
    const char* what;
    int16_t attackerKind;
    bool defendingPatrol;
    uint8_t animationsOff;
    bool opens;
  };
  const Case cases[] = {
      {"a sweep over an empty sky", FLIGHT_KIND_SWEEP, false, 0, false},
      {"a sweep meeting the patrol", FLIGHT_KIND_SWEEP, true, 0, true},
      {"bombers meeting the patrol", FLIGHT_KIND_STRIKE, true, 0, true},
      {"bombers meeting the patrol, animations off", FLIGHT_KIND_STRIKE, true, 1, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Starts the flight slots over, so that flights left by the previous case neither join this
    // raid nor defend against it.
    gFlightSlotCount = 1;
    notices_.lines.clear();
    gCombatAnimationsOff = test.animationsOff;
    // A sweep is flown by the escort group's fighters and the bombing cases by the dive bomber
    // group, so the first two cases have fighters on the attacking side and the last two do not.
    PlaceFlightAt(test.attackerKind == FLIGHT_KIND_SWEEP ? ESCORT_GROUP : DIVE_GROUP, test.attackerKind, 9, TARGET_BASE,
                  6);
    if (test.defendingPatrol) PlaceFlight(CAP_GROUP, FLIGHT_KIND_PATROL, 4, 0, 1, TARGET_X, ROW_Y);
    gLocations[TARGET_BASE].pulseMarkA = 1;
    RunDayAirStrikes();
    // The screen opened for the air combat is the first opening of panel 20.
    const std::vector<std::string> opened = notices_.Starting("open 20");
    EXPECT_EQ(!opened.empty(), test.opens);
    // The raid's summary follows a fight; with nothing tallied and no fight there is none.
    EXPECT_EQ(notices_.Has("summary"), test.defendingPatrol);
    // The closing notice comes exactly once per run, even in the cases where the panel never
    // opened for a fight.
    EXPECT_EQ(notices_.Starting("close 20").size(), 1u);
  }
}

TEST_F(AirStrikeTest, HiddenSummariesAreOnlyBuiltNeverShown) {
  LaunchRaid();
  gPreferences.hideCombatSummaries = 1;
  // The fight itself is still shown on panel 20; the preference holds back the summary alone.
  RunDayAirStrikes();
  EXPECT_FALSE(notices_.Has("summary"));
  EXPECT_TRUE(notices_.Has("open 20"));
}

TEST_F(AirStrikeTest, EscortsStayWithJoinOrLeaveTheirStrikes) {
  // A second Japanese field two hexes nearer the target.
  PlaceBase(251, STRIKE_X + 4, ROW_Y, SIDE_JAPANESE);
  const RaidFlights raid = LaunchRaid();
  // Starts at distance 2 and must end at 6, the strikes' own distance. Raids are gathered by equal
  // distance, so an escort left at 2 would not fly with the bombers it protects.
  const int32_t joining = PlaceFlightAt(ESCORT_GROUP, FLIGHT_KIND_ESCORT, 9, TARGET_BASE, 2);
  const int32_t aimless = PlaceFlight(ESCORT_GROUP, FLIGHT_KIND_ESCORT, 9, 0, 2, TARGET_X, ROW_Y);
  // The home field belongs to the group, not to the flight, so this moves all three escort flights
  // at once. It is set back to STRIKE_BASE before the recall is tested.
  gAirGroups[ESCORT_GROUP].locationId = 251;
  MatchEscortsToStrikes();
  EXPECT_EQ(gFlights[raid.escort].distance, 6) << "flies beside its strike";
  EXPECT_EQ(gFlights[joining].distance, 6) << "joins the strike passing over its field";
  EXPECT_EQ(gFlights[aimless].planeCount, 9) << "an escort without a target stays";

  // The strikes are called off: the escort is recalled and its planes are ready again.
  gAirGroups[ESCORT_GROUP].locationId = STRIKE_BASE;
  gFlights[raid.dive].mission = FLIGHT_KIND_ABORTED;
  gFlights[raid.level].mission = FLIGHT_KIND_ABORTED;
  // One plane is tied to the escort flight by hand, and the group's flyingCount is set to 1 to
  // agree with it. The recall can then move exactly one plane from flying to ready: flyingCount
  // goes from 1 to 0 and readyCount rises by one.
  const int32_t plane = gAirGroups[ESCORT_GROUP].firstPlane;
  gPlane[plane].state = PLANE_FLYING;
  gPlane[plane].flight = static_cast<int16_t>(raid.escort);
  const uint8_t ready = gAirGroups[ESCORT_GROUP].readyCount;
  gAirGroups[ESCORT_GROUP].flyingCount = 1;
  MatchEscortsToStrikes();
  EXPECT_EQ(gFlights[raid.escort].planeCount, 0);
  EXPECT_EQ(gFlights[raid.escort].mission, 0);
  EXPECT_EQ(gPlane[plane].state, PLANE_READY);
  EXPECT_EQ(gPlane[plane].flight, 0);
  EXPECT_EQ(gAirGroups[ESCORT_GROUP].readyCount, ready + 1);
  EXPECT_EQ(gAirGroups[ESCORT_GROUP].flyingCount, 0);
}

TEST_F(AirStrikeTest, PatrolPlanesOverATargetFallWithTheirDistanceFromHome) {
  PlaceShip(1, 1, SHIP_CV, 0);
  const int16_t carriers = FormTaskForce(TARGET_BASE, {1});
  struct Case {
    int16_t range;
    int16_t distance;
    int16_t target;
    int16_t mission;
    int16_t expected;
  };
  // With a range of 12, a third is 4 hexes, so distance 2 is half-way and distance 4 the edge. In
  // whole numbers the expected planes out of 10 are 5 + 1 = 6, 2 + 1 = 3, 1 + 1 = 2 and again 6. A
  // range of 2 has a third of 0, and the full 10 + 1 = 11 is expected.
  const Case cases[] = {
      {12, 2, TARGET_BASE, 0, 10 * 50 / 100 + 1},  // half-way out: half the planes
      {12, 4, TARGET_BASE, 0, 10 * 25 / 100 + 1},  // at the edge: never below a quarter
      {12, 2, carriers, 1, 10 * 10 / 100 + 1},     // over an air combat force, a fifth of that
      {12, 2, carriers, 5, 10 * 50 / 100 + 1},
      {2, 3, TARGET_BASE, 0, 11},                  // a type without a third of a range counts whole
  };
  for (const Case& test : cases) {
    gAircraftTypes[CAP_TYPE].range = test.range;
    gLocations[carriers].mission = test.mission;
    gFlightSlotCount = 1;
    const int32_t patrol = PlaceFlight(CAP_GROUP, FLIGHT_KIND_PATROL, 10, 0, test.distance, TARGET_X, ROW_Y);
    EXPECT_EQ(CapPlanesOverTarget(patrol, test.target), test.expected) << test.range << " " << test.distance;
  }
}

TEST_F(AirStrikeTest, PatrolsScrambleFromANeighbouringFieldUntilTheThreatIsMet) {
  PlaceBase(301, TARGET_X + 1, ROW_Y, SIDE_ALLIED);
  gHexBaseId[HexGridIndex(TARGET_X + 1, ROW_Y)] = 301;
  // The neighbour's 20 planes are the two patrols of 10 placed below. Each scramble has to move a
  // patrol's planes from one field's count to the other's, which is why both end at 10.
  gLocations[301].capPlanes = 20;
  gLocations[TARGET_BASE].capPlanes = 0;
  const int32_t raid = PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 6);
  gFlights[raid].radarDetection = 3;  // seen whatever the die
  const int32_t first = PlaceFlight(CAP_GROUP, FLIGHT_KIND_PATROL, 10, 0, 1, TARGET_X + 1, ROW_Y);
  const int32_t second = PlaceFlight(CAP_GROUP, FLIGHT_KIND_PATROL, 10, 0, 1, TARGET_X + 1, ROW_Y);
  ScrambleDayFighters(TARGET_BASE);
  EXPECT_EQ(gFlights[first].destX, TARGET_X);
  // The patrol was one hex out over its own field and now covers the next hex, so its distance
  // grows from 1 to 2.
  EXPECT_EQ(gFlights[first].distance, 2);
  EXPECT_EQ(gFlights[second].destX, TARGET_X + 1) << "the threat of 9 is met by the first 10";
  EXPECT_EQ(gLocations[TARGET_BASE].capPlanes, 10);
  EXPECT_EQ(gLocations[301].capPlanes, 10);

  // By night only night fighters go up.
  gAirPhase = 4;
  // Puts the first patrol and both counts back as they were before the scramble. The first night
  // call must change nothing, so the second one starts from the same position with only the
  // aircraft kind altered.
  gLocations[TARGET_BASE].capPlanes = 0;
  gFlights[first].destX = TARGET_X + 1;
  gFlights[first].distance = 1;
  gLocations[301].capPlanes = 20;
  ScrambleDayFighters(TARGET_BASE);
  EXPECT_EQ(gFlights[first].destX, TARGET_X + 1);
  gAircraftTypes[CAP_TYPE].kind = KIND_NIGHT_FIGHTER;
  ScrambleDayFighters(TARGET_BASE);
  EXPECT_EQ(gFlights[first].destX, TARGET_X);
}

TEST_F(AirStrikeTest, PatrolDisorderRecoversFasterOverAnIntactHome) {
  auto decayed = [](int32_t disorder, int32_t tenths) {
    // The day driver visits distance classes 1 to 49 for a targeted location.
    for (int pass = 0; pass < 49; ++pass) disorder = disorder * tenths / 10;
    return disorder;
  };
  PlaceShip(1, 1, SHIP_CV, 0);
  PlaceShip(2, 2, SHIP_CS, 0);
  struct Case {
    const char* what;
    int16_t home;
    int16_t runwayDamage;
    int16_t distance;
    int32_t tenths;
  };
  // A home of SHIP_ID_BASE plus a number means that ship, here 1 for the CV and 2 for the CS; a
  // smaller value is a location such as TARGET_BASE.
  const Case cases[] = {
      {"over an undamaged field", TARGET_BASE, 0, 1, 4},
      {"over a field with damage 60", TARGET_BASE, 60, 1, 8},
      {"away from home", TARGET_BASE, 0, 2, 8},
      {"over an undamaged carrier", SHIP_ID_BASE + 1, 0, 1, 4},
      {"over a seaplane carrier", SHIP_ID_BASE + 2, 0, 1, 8},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    gFlightSlotCount = 1;
    gAirGroups[CAP_GROUP].locationId = test.home;
    gLocations[TARGET_BASE].rDamage = test.runwayDamage;
    // The mark goes on the attackers' own base rather than on the field under the patrol: the run
    // needs a marked location to work through its distances, but no raid may disturb the patrol.
    gLocations[STRIKE_BASE].pulseMarkA = 1;
    const int32_t patrol = PlaceFlight(CAP_GROUP, FLIGHT_KIND_PATROL, 4, 0, test.distance, TARGET_X, ROW_Y);
    gFlights[patrol].lossTally = 30000;
    RunDayAirStrikes();
    EXPECT_EQ(gFlights[patrol].lossTally, decayed(30000, test.tenths));
  }
}

TEST_F(AirStrikeTest, NightRaidsFlyFromFartherButOnlyStrikesAndKamikazesAreBombers) {
  gCampaignState.hour = 0;
  gAirPhase = 4;
  PlaceFlightAt(LEVEL_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 60);
  PlaceFlightAt(LEVEL_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 100);
  gLocations[TARGET_BASE].pulseMarkA = 1;
  // Both bombers find the base (near-target draw, reach 9 against the search's 0), so
  // only the night's reach keeps one away.
  ScriptDiceDraws({0, 9, 0, 0, 9, 0});
  RunNightAirStrikes();
  // Drops whatever was not drawn, so that leftover values cannot steer the fights in the loop
  // below.
  ClearScriptedDiceDraws();
  EXPECT_EQ(notices_.Starting("level 0:  ~ air strike approaching").size(), 1u) << "none from 100 hexes";
  EXPECT_STREQ(gRaidHeading, "Night Air attack on Base 300 , at 60,60");

  // Minelayers meet the patrol in a fight by day only.
  for (const auto& [night, opens] : {std::pair{false, true}, std::pair{true, false}}) {
    // Discards the two bomber flights from above, leaving the minelayers and the patrol. The test
    // keeps the hour at 0 for both rounds, so day and night differ here by air phase and by the
    // driver called.
    gFlightSlotCount = 1;
    notices_.lines.clear();
    gAirPhase = night ? 4 : 1;
    PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_MINELAYING, 9, TARGET_BASE, 6);
    PlaceFlight(CAP_GROUP, FLIGHT_KIND_PATROL, 4, 0, 1, TARGET_X, ROW_Y);
    if (night) RunNightAirStrikes();
    else RunDayAirStrikes();
    EXPECT_EQ(notices_.Has("open 20"), opens) << (night ? "night" : "day");
  }
}
