#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/weather_cancellation.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

// An Allied base and carrier force facing a Japanese base three hexes east.
class WeatherCancellationTest : public AirWorldTest {
 protected:
  static constexpr int16_t HOME = 300;
  static constexpr int16_t ENEMY_BASE = 301;
  static constexpr int16_t BOMBER = 1;
  static constexpr int16_t CARRIER_PLANE = 2;
  static constexpr int16_t ENEMY_PLANE = 3;

  void SetUp() override {
    AirWorldTest::SetUp();
    gAirPhase = AIR_PHASE_AM;
    PlaceBase(HOME, 20, 20, 1);
    PlaceBase(ENEMY_BASE, 23, 20, 0);
    PlaceAircraftType(BOMBER, {.name = "Liberator", .kind = KIND_LEVEL_BOMBER, .maxLoad = 2000, .cruiseSpeed = 20, .range = 40});
    PlaceAircraftType(CARRIER_PLANE, {.name = "Dauntless", .kind = 3, .cruiseSpeed = 200, .range = 40});
    PlaceAircraftType(ENEMY_PLANE, {.name = "Betty", .kind = KIND_LEVEL_BOMBER, .cruiseSpeed = 20, .range = 40});
    PlaceAirGroup(1, {.name = "5th BG", .aircraftType = BOMBER, .location = HOME});
    PlaceAirGroup(2, {.name = "VB-6", .aircraftType = CARRIER_PLANE, .location = SHIP_ID_BASE + 1});
    PlaceAirGroup(3, {.name = "Tainan AG", .side = 0, .aircraftType = ENEMY_PLANE, .nationality = 1, .location = ENEMY_BASE});
    PlaceShip(1, 1, SHIP_CV, 0, "Enterprise");
    carrierForce_ = FormTaskForce(HOME, {1});
    Location& force = gLocations[carrierForce_];
    force.x = 21;
    force.linkedLocation = 0;
  }

  void TearDown() override { ClearScriptedDiceDraws(); }

  static int32_t Launch(int16_t group, int16_t aircraftType, int16_t target, int16_t kind, int16_t lead = 0,
                        int16_t planes = 6, int16_t distance = 3) {
    const int32_t id = TakeFlightSlot();
    EXPECT_NE(id, 0);
    Flight& flight = gFlights[id];
    flight.inUse = 1;
    flight.airGroup = group;
    flight.aircraftType = aircraftType;
    flight.target = target;
    flight.mission = kind;
    flight.planeCount = planes;
    flight.distance = distance;
    flight.leadFlight = lead;
    flight.destX = gLocations[target].x;
    flight.destY = gLocations[target].y;
    return id;
  }

  static std::vector<std::string> EventsContaining(const NoticeRecorder& notices, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : notices.Lines()) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  int16_t carrierForce_ = 0;
  NoticeRecorder notices_;
};

TEST_F(WeatherCancellationTest, StormOverACarrierForceCallsOffItsMissionsAndTheRaidsAgainstIt) {
  gLocations[carrierForce_].localWeather = 10;
  const int32_t strike = Launch(2, CARRIER_PLANE, ENEMY_BASE, FLIGHT_KIND_STRIKE);
  const int32_t wingman = Launch(2, CARRIER_PLANE, ENEMY_BASE, FLIGHT_KIND_STRIKE, static_cast<int16_t>(strike));
  const int32_t raid = Launch(3, ENEMY_PLANE, carrierForce_, FLIGHT_KIND_STRIKE);
  const int32_t unaffected = Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE);
  // The strike's target is near land: the first draw lets it be tested; the raid's and
  // the bombers' draws let them through.
  ScriptDiceDraws({0});

  CheckMissionsForWeather();

  const std::string expected = "TF " + std::to_string(carrierForce_ % 7000) + " air missions canceled ~ due to poor weather";
  EXPECT_EQ(EventsContaining(notices_, "air missions canceled").size(), 1u);
  EXPECT_TRUE(notices_.Has(expected));
  for (int32_t id : {strike, wingman, raid}) {
    EXPECT_EQ(gFlights[id].mission, FLIGHT_KIND_ABORTED) << "flight " << id;
    EXPECT_EQ(gFlights[id].target, 0) << "flight " << id;
  }
  EXPECT_EQ(gFlights[unaffected].mission, FLIGHT_KIND_STRIKE);
  // Sorties count for bases only.
  EXPECT_EQ(gLocations[HOME].cancelledSorties, 0);
}

TEST_F(WeatherCancellationTest, StormOverABaseCountsTheSortiesItCancels) {
  gLocations[HOME].localWeather = 12;
  const int32_t strike = Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE);
  PlaceAirGroup(4, {.name = "VP-23", .aircraftType = CARRIER_PLANE, .location = HOME});
  const int32_t patrol = Launch(4, CARRIER_PLANE, HOME, FLIGHT_KIND_STANDING, 0, 6, 0);
  ScriptDiceDraws({0});

  CheckMissionsForWeather();

  EXPECT_TRUE(notices_.Has("air missions canceled ~ due to poor weather"));
  EXPECT_EQ(gFlights[strike].mission, FLIGHT_KIND_ABORTED);
  EXPECT_EQ(gFlights[patrol].mission, FLIGHT_KIND_ABORTED);
  // Six heavy bombers of a 2,000-pound load count three sorties each; six patrol
  // planes count a third.
  EXPECT_EQ(gLocations[HOME].cancelledSorties, 6 * 3 + 6 / 3);
}

TEST_F(WeatherCancellationTest, ABaseFiveHexesAwayIsSearchedForOnlyOnALowDraw) {
  gLocations[ENEMY_BASE].localWeather = 8;  // the difficulty of finding it is 3
  struct Case {
    int32_t nearDraw;
    bool turnedBack;
  } cases[] = {{6, false}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nearDraw);
    const int32_t lead = Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE, 0, 6, 5);
    const int32_t follower = Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE, static_cast<int16_t>(lead), 4, 5);
    // The near-target draw, then the search: the bombers' reach of 1 against 3.
    ScriptDiceDraws({c.nearDraw, 0, 2});
    const size_t before = notices_.Lines().size();

    const bool cancelled = CancelMissionsForWeather(lead);

    EXPECT_EQ(cancelled, c.turnedBack);
    EXPECT_EQ(gFlights[lead].target, c.turnedBack ? 0 : ENEMY_BASE);
    EXPECT_EQ(gFlights[lead].distance, c.turnedBack ? 4 : 5);
    EXPECT_EQ(gFlights[follower].mission, c.turnedBack ? FLIGHT_KIND_ABORTED : FLIGHT_KIND_STRIKE);
    EXPECT_EQ(gFlights[follower].distance, c.turnedBack ? 4 : 5);
    const std::vector<std::string> lines(notices_.Lines().begin() + static_cast<std::ptrdiff_t>(before),
                                         notices_.Lines().end());
    // Only the lead reports; its followers turn back with it silently.
    const auto lost = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("UNABLE TO LOCATE TARGET") != std::string::npos;
    });
    EXPECT_EQ(lost, c.turnedBack ? 1 : 0);
    if (c.turnedBack) {
      EXPECT_TRUE(notices_.Has("flight " + std::to_string(lead) + " 0: 6 x Liberator ~ UNABLE TO LOCATE TARGET"));
    }
    EXPECT_EQ(ScriptedDiceDrawsLeft(), c.turnedBack ? 0 : 2);
    ClearScriptedDiceDraws();
    DeleteFlight(lead);
    DeleteFlight(follower);
  }
}

TEST_F(WeatherCancellationTest, ALeadSwitchingToARicherForceInClearerWeatherTakesHalfItsFollowersAlong) {
  // Two Japanese forces in one hex at sea: a destroyer under cloud, a carrier in the clear.
  PlaceShip(2, 2, SHIP_DD, 0, "Akigumo");
  PlaceShip(3, 3, SHIP_CV, 0, "Shokaku");
  const int16_t screen = FormTaskForce(ENEMY_BASE, {2});
  const int16_t carriers = FormTaskForce(ENEMY_BASE, {3});
  for (int16_t force : {screen, carriers}) {
    gLocations[force].x = 30;
    gLocations[force].linkedLocation = 0;
    gLocations[force].pulseMarkA = 0;
  }
  gLocations[screen].localWeather = 6;
  const int32_t lead = Launch(2, CARRIER_PLANE, screen, FLIGHT_KIND_STRIKE);
  const int32_t follows = Launch(2, CARRIER_PLANE, screen, FLIGHT_KIND_STRIKE, static_cast<int16_t>(lead));
  const int32_t leaves = Launch(2, CARRIER_PLANE, screen, FLIGHT_KIND_STRIKE, static_cast<int16_t>(lead));
  // Clearer over the carriers (0 against 5); the carriers outbid the destroyer; then
  // one follower stays with the lead and one goes its own way.
  ScriptDiceDraws({0, 5, 0, INT32_MAX, 10, 90});

  ChangeFlightTarget(lead);

  EXPECT_EQ(gFlights[lead].target, carriers);
  EXPECT_EQ(gLocations[carriers].pulseMarkA, 1);
  EXPECT_EQ(gFlights[follows].target, carriers);
  EXPECT_EQ(gFlights[follows].leadFlight, lead);
  EXPECT_EQ(gFlights[leaves].target, screen);
  EXPECT_EQ(gFlights[leaves].leadFlight, 0);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

TEST_F(WeatherCancellationTest, AFollowerThatLosesItsWayOverShipsArrivesInALaterRaidAndTakesItsLeadAlong) {
  PlaceShip(3, 3, SHIP_CV, 0, "Shokaku");
  const int16_t carriers = FormTaskForce(ENEMY_BASE, {3});
  gLocations[carriers].x = 30;  // at sea, no base in its hex
  gLocations[carriers].linkedLocation = 0;
  gLocations[carriers].detectionLevel = 5;
  const int32_t lead = Launch(1, BOMBER, carriers, FLIGHT_KIND_STRIKE, 0, 6, 3);
  const int32_t follower = Launch(1, BOMBER, carriers, FLIGHT_KIND_STRIKE, static_cast<int16_t>(lead), 4, 3);
  ScriptDiceDraws({
      // The lead finds the force: the detection and sighting tests (four dice for the
      // carrier's sightings) pass by, then its reach of 0 against 0.
      9, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      9, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // so does the follower
      299,               // the follower's crews are no navigators
      0,                 // the difficulty leaves its navigation value as it is
      0, 0,              // it loses its way (0 against 0 + 4)
      3,                 // three hexes further
      0, 0,              // the lead and the follower itself take the new distance
      0, 0,              // and one hex more
  });

  CheckMissionsForWeather();

  EXPECT_EQ(gFlights[follower].target, carriers);
  EXPECT_EQ(gFlights[follower].distance, 7);
  EXPECT_EQ(gFlights[lead].target, carriers);
  EXPECT_EQ(gFlights[lead].distance, 6);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

TEST_F(WeatherCancellationTest, FlightsLaunchedWithALostFlightFollowItOnADrawEachItsOwnIncluded) {
  const int32_t lead = Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE, 0, 6, 3);
  const int32_t lost = Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE, static_cast<int16_t>(lead), 6, 5);
  const int32_t wingman = Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE, static_cast<int16_t>(lead), 6, 3);
  const int32_t elsewhere = Launch(3, ENEMY_PLANE, ENEMY_BASE, FLIGHT_KIND_STRIKE, 0, 6, 3);
  // In flight order: the lead stays (80), the lost flight draws for itself (99), the
  // wingman follows (0); the flight from another base draws nothing.
  ScriptDiceDraws({80, 99, 0});

  FollowLeadTarget(lost);

  EXPECT_EQ(gFlights[lead].distance, 3);
  EXPECT_EQ(gFlights[lost].distance, 5);
  EXPECT_EQ(gFlights[wingman].distance, 5);
  EXPECT_EQ(gFlights[elsewhere].distance, 3);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

TEST_F(WeatherCancellationTest, AFlightThatCannotFindItsTargetComesNoCloserThanItsOwnHex) {
  gLocations[ENEMY_BASE].localWeather = 8;  // the difficulty of finding it is 3
  struct Case {
    int16_t leadDistance;
    int16_t followerDistance;
    int16_t leadAfter;
    int16_t followerAfter;
  } cases[] = {{0, 0, 0, 0}, {2, 0, 1, 0}, {2, 2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leadDistance * 10 + c.followerDistance);
    const int32_t lead = Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE, 0, 6, c.leadDistance);
    const int32_t follower =
        Launch(1, BOMBER, ENEMY_BASE, FLIGHT_KIND_STRIKE, static_cast<int16_t>(lead), 4, c.followerDistance);
    // Tested however near; then the bombers' reach of 1 against the difficulty of 3.
    ScriptDiceDraws({0, 0, 2});

    EXPECT_TRUE(CancelMissionsForWeather(lead));

    EXPECT_EQ(gFlights[lead].distance, c.leadAfter);
    EXPECT_EQ(gFlights[follower].distance, c.followerAfter);
    EXPECT_EQ(gFlights[follower].mission, FLIGHT_KIND_ABORTED);
    ClearScriptedDiceDraws();
    DeleteFlight(lead);
    DeleteFlight(follower);
  }
}

}  // namespace
