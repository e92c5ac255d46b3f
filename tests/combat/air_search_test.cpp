#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "combat/air_search.h"
#include "combat/sighting_report.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/preferences.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

// An Allied patrol base at (50, 50) with a flight of four Catalinas aloft; Japanese
// forces are placed by each test.
class AirSearchTest : public AirWorldTest {
 protected:
  static constexpr int16_t HOME = 300;
  static constexpr int16_t JAPANESE_PORT = 301;
  static constexpr int16_t CATALINA = 1;
  static constexpr int16_t GROUP = 1;

  void SetUp() override {
    AirWorldTest::SetUp();
    gAirPhase = AIR_PHASE_AM;
    gPreferences.fogOfWar = 1;
    gPreferences.messageDelay = 0;
    gOperationsReportLineCount = 0;
    PlaceBase(HOME, 50, 50, 1);
    PlaceBase(JAPANESE_PORT, 120, 120, 0);
    PlaceAircraftType(CATALINA, {.name = "Catalina", .kind = 7, .maxSpeed = 150, .cruiseSpeed = 100, .range = 30});
    gAircraftTypes[CATALINA].durability = 50;
    PlaceAirGroup(GROUP, {.name = "VP-11", .aircraftType = CATALINA, .location = HOME});
    gAirGroups[GROUP].strikeRange = 10;
    flight_ = LaunchPatrol(4);
  }

  void TearDown() override { ClearScriptedDiceDraws(); }

  static int32_t LaunchPatrol(int32_t planes) {
    const int32_t id = TakeFlightSlot();
    EXPECT_NE(id, 0);
    Flight& flight = gFlights[id];
    flight.inUse = 1;
    flight.airGroup = GROUP;
    flight.aircraftType = CATALINA;
    flight.mission = FLIGHT_KIND_STANDING;
    flight.planeCount = static_cast<int16_t>(planes);
    flight.altitude = 1000;
    flight.speed = 100;
    for (int32_t n = 0; n < planes; ++n) {
      const int32_t plane = AddGroupPlane(GROUP, PLANE_FLYING);
      SeatPilot(AddGroupPilot(GROUP, {.experience = 90}), plane);
      gPlane[plane].flight = static_cast<int16_t>(id);
      gPlane[plane].lastAttacker = -1;
    }
    return id;
  }

  // A Japanese force at the hex of one ship of the type (maneuver 50), unseen.
  static int16_t JapaneseForce(int16_t x, int16_t y, uint8_t shipType, uint8_t mission = 1) {
    static int16_t nextShip = 1;
    const int16_t ship = nextShip++;
    PlaceShip(ship, ship, shipType, 0, "Kaiten");
    gShipClasses[ship].maneuver = 50;
    const int16_t force = FormTaskForce(JAPANESE_PORT, {ship});
    Location& row = gLocations[force];
    row.x = x;
    row.y = y;
    row.linkedLocation = 0;
    row.mission = mission;
    row.detectionLevel = 0;
    row.peakDetectionLevel = 0;
    row.movesAllowed = 0;
    return force;
  }

  static bool ReportHas(const std::string& text) {
    for (int32_t n = 0; n < gOperationsReportLineCount; ++n) {
      if (std::string(gOperationsReportLines[n]).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Whether a notice recorded after the first `before` lines holds the text.
  bool NoticedSince(size_t before, const std::string& text) const {
    const std::vector<std::string>& lines = notices_.Lines();
    for (size_t n = before; n < lines.size(); ++n) {
      if (lines[n].find(text) != std::string::npos) return true;
    }
    return false;
  }

  int32_t flight_ = 0;
  NoticeRecorder notices_;
};

TEST_F(AirSearchTest, AGroupHeldInsideItsTypesReachSearchesWithLowerDrawBounds) {
  // Five hexes off, under weather 54: the search draw must beat 59. A range limit of 6
  // hexes (a third of the range is 10) takes 40 off the bound of 100, so 99 clamps to
  // 59.
  struct Case {
    int16_t rangeLimit;
    int16_t typeRange;
    bool found;
  } cases[] = {{6, 30, false}, {10, 30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rangeLimit) + " of " + std::to_string(c.typeRange / 3));
    gAircraftTypes[CATALINA].range = c.typeRange;
    const int16_t force = JapaneseForce(55, 50, SHIP_DD);
    ASSERT_EQ(LocationDistance(HOME, force), 5);
    gLocations[force].localWeather = 54;
    gAirGroups[GROUP].strikeRange = c.rangeLimit;
    gOperationsReportLineCount = 0;
    // Scouting draw, four sighting draws, the far-hex draw, two surface draws, then the
    // search: planes, and the weather-and-distance draw.
    ScriptDiceDraws({0, 0, 0, 0, 0, 0, 0, 0, 0, 99});

    RunAirAswPatrols();

    EXPECT_EQ(gLocations[HOME].aswPatrolPlanes, 4);
    EXPECT_EQ(gLocations[force].detectionLevel > 0, c.found);
    EXPECT_EQ(ReportHas("Catalina sighting report: 1 Japanese ship at 55,50"), c.found);
    ClearScriptedDiceDraws();
    gLocations[force].type = 0;  // out of the next case's way
  }
}

TEST_F(AirSearchTest, AGroupFarInsideItsTypesReachNeverDrawsBelowAZeroBound) {
  // A limit 20 hexes inside the reach would put the bound of the search draw at -100;
  // the draw is made below 0 instead and can never beat the distance.
  gAircraftTypes[CATALINA].range = 90;
  const int16_t force = JapaneseForce(55, 50, SHIP_DD);
  for (int32_t pass = 0; pass < 12; ++pass) {
    // Everything up to the search draw itself, which the generator makes.
    ScriptDiceDraws({0, 0, 0, 0, 0, 0, 0, 0, 0});
    RunAirAswPatrols();
    ASSERT_EQ(gLocations[force].detectionLevel, 0) << "pass " << pass;
  }
}

TEST_F(AirSearchTest, ForcesOutOfReachAreNotFoundAndTakeTheDrawsOfAFullSearch) {
  // The reach is 10 hexes. Surface forces and submarines beyond it, in open sea and off
  // bases; with the index checks on, each search passed over is taken again by the full
  // search, which must take as many draws.
  gLocations[JAPANESE_PORT].capPlanes = 30;
  PlaceBase(302, 80, 50, 1);
  std::vector<int16_t> forces;
  for (const int16_t x : {61, 63, 70, 90}) {
    forces.push_back(JapaneseForce(x, 50, SHIP_DD));
    forces.push_back(JapaneseForce(x, 52, SHIP_SS, 8));
  }
  // Six ships just out of reach: the sightings often decide whether a last draw is taken.
  PlaceShip(900, 900, SHIP_DD, 0, "Akizuki");
  gShipClasses[900].maneuver = 60;
  for (int16_t ship = 901; ship <= 905; ++ship) AddShip(ship, 900, 0);
  const int16_t squadron = FormTaskForce(JAPANESE_PORT, {900, 901, 902, 903, 904, 905});
  gLocations[squadron].x = 61;
  gLocations[squadron].y = 48;
  gLocations[squadron].linkedLocation = 0;
  gLocations[squadron].detectionLevel = 0;
  forces.push_back(squadron);
  const int16_t offPort = JapaneseForce(120, 120, SHIP_DD);
  gLocations[offPort].detectionLevel = 1;
  const int16_t offAlliedBase = JapaneseForce(80, 50, SHIP_AK);
  const bool checks = IndexChecksEnabled();
  const RandomGen saved = gRandom2;
  SetIndexChecksEnabled(true);
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    gRandom2.SeedRandom(seed);
    RunAirAswPatrols();
  }
  SetIndexChecksEnabled(checks);
  gRandom2 = saved;
  for (const int16_t force : forces) EXPECT_EQ(gLocations[force].detectionLevel, 0) << force;
  EXPECT_GE(gLocations[offAlliedBase].detectionLevel, 1);
}

TEST_F(AirSearchTest, AnUnseenForceInAnEnemyBasesHexIsReportedByTheBase) {
  PlaceBase(302, 80, 50, 1);
  const int16_t force = JapaneseForce(80, 50, SHIP_AK);

  RunAirAswPatrols();

  EXPECT_GE(gLocations[force].detectionLevel, 1);
  EXPECT_TRUE(ReportHas("Sighting report: 1 Japanese ship at 80,50 , Speed 0"));
  EXPECT_FALSE(ReportHas("Catalina"));
}

TEST_F(AirSearchTest, ASubmarineCaptainsSkillDecidesWhetherItIsOnlyAnUncertainContact) {
  struct Case {
    uint8_t navalSkill;
    bool uncertain;
  } cases[] = {{100, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.navalSkill);
    gOperationsReportLineCount = 0;
    const int16_t force = JapaneseForce(51, 50, SHIP_SS, 8);
    ASSERT_EQ(LocationDistance(HOME, force), 1);
    gLocations[force].peakDetectionLevel = 10;
    PlaceLeader(5, {.name = "Hashimoto M."});
    gLeaders[5].naval = c.navalSkill;
    gLocations[force].leader = 5;
    // Scouting, four sighting draws, then a search that finds the boat.
    ScriptDiceDraws({0, 0, 0, 0, 0, 0, 99});
    const size_t before = notices_.Lines().size();

    RunAirAswPatrols();

    EXPECT_EQ(ReportHas("Catalina reports suspected submarine at 51,50"), c.uncertain);
    EXPECT_EQ(ReportHas("Catalina sighting report: 1 Japanese ship at 51,50"), !c.uncertain);
    EXPECT_EQ(NoticedSince(before, "event " + std::to_string(force) + " 9: Catalina reports "), c.uncertain);
    ClearScriptedDiceDraws();
    gLocations[force].type = 0;
  }
}

TEST_F(AirSearchTest, APatrolPlanePressingItsAttackNamesItsTargetAndMarksTheForce) {
  struct Case {
    uint8_t shipType;
    uint8_t mission;
    const char* event;
    const char* line;
  } cases[] = {
      {SHIP_SS, 8, "Catalina attacking  SS Kaiten", "Catalina attacking Kaiten at 51,50"},
      {SHIP_DD, 1, "Catalina has spotted  DD Kaiten", "Catalina has spotted Kaiten at 51,50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    gOperationsReportLineCount = 0;
    const int32_t flight = LaunchPatrol(1);
    const int16_t force = JapaneseForce(51, 50, c.shipType, c.mission);
    gLocations[force].detectionLevel = 2;
    gLocations[force].supplyDemandFactor = 0;
    // The pick of the plane, its pilot's lesson and skill roll, the pick of the ship,
    // the run's height, no flak, not driven off, flak missing, the accuracy draws,
    // then the attack pressed home.
    ScriptDiceDraws({0, 99, 0, 0, 1, 999, 0, 0, 0, 1, 1, 0, 0, INT32_MAX, 0});
    const size_t before = notices_.Lines().size();

    AttackSpottedSubmarine(flight, force);

    EXPECT_TRUE(NoticedSince(before, "event " + std::to_string(force) + " 9: " + c.event));
    EXPECT_TRUE(ReportHas(c.line));
    EXPECT_EQ(gLocations[force].detectionLevel, 4);
    EXPECT_EQ(gLocations[force].supplyDemandFactor, 1);
    ClearScriptedDiceDraws();
    gLocations[force].type = 0;
  }
}

// A pack of submarines on one hex gives itself away, up to the top detection level.
TEST_F(AirSearchTest, ASubmarinePackIsSeenBetterButNeverPastTheTopLevel) {
  for (const uint8_t before : {uint8_t{3}, uint8_t{10}}) {
    SCOPED_TRACE(before);
    const int32_t flight = LaunchPatrol(1);
    const int16_t force = JapaneseForce(52, 50, SHIP_SS, 8);
    JapaneseForce(52, 50, SHIP_SS, 8);
    gLocations[force].detectionLevel = before;
    // The pick of the plane, its pilot's lesson, then a skill roll the pilot fails.
    ScriptDiceDraws({0, 99, 199});
    AttackSpottedSubmarine(flight, force);
    EXPECT_EQ(gLocations[force].detectionLevel, std::min(before + 1, 10));
    ClearScriptedDiceDraws();
  }
}

// The run over a lone ship comes in low, but the bombs leave the flight at its own
// height: a flight in deep disorder scatters its run as any bombing run does.
TEST_F(AirSearchTest, APatrolPlanesRunIsFlownAtItsFlightsHeightAndDisorder) {
  Device& bomb = DefineDevice(90, DEVICE_TYPE_GP_BOMB, 100);
  bomb.effect = 250;
  bomb.penetration = 50;
  for (const int16_t disorder : {int16_t{0}, int16_t{30000}}) {
    SCOPED_TRACE(disorder);
    const int32_t flight = LaunchPatrol(1);
    gFlights[flight].altitude = 1000;
    gFlights[flight].lossTally = disorder;
    int32_t plane = 0;
    for (int32_t id = 1; id < gPlaneCount; ++id) {
      if (gPlane[id].flight == flight && gPlane[id].state == PLANE_FLYING) plane = id;
    }
    ASSERT_NE(plane, 0);
    gPilot[gPlane[plane].pilot].experience = 10;  // never seasoned enough to hold a run together
    gPlane[plane].loadout[0] = 90;
    gPlane[plane].loadoutCount[0] = 10;
    const int16_t force = JapaneseForce(51, 50, SHIP_DD, 1);
    int16_t ship = 0;
    for (int16_t id = 1; id < MAX_SHIPS && ship == 0; ++id) {
      if (gShips[id].taskForceId == force) ship = id;
    }
    ASSERT_NE(ship, 0);
    gShipClasses[gShips[ship].classId].maxSpeed = 0;  // it cannot outrun the bombs
    gShips[ship].maxSpeedCache = 0;
    gLocations[force].detectionLevel = 2;
    // The pick, the lesson, the skill roll, the ship, a run at 200 feet over the lone
    // ship, no flak, not driven off, flak missing, the accuracy draws, pressed home.
    ScriptDiceDraws({0, 99, 0, 0, 6, 999, 0, 0, 0, 1, 1, 0, 0, INT32_MAX, 0});
    const int32_t damageBefore = gShips[ship].fires + gShips[ship].damage + gShips[ship].flooding;

    AttackSpottedSubmarine(flight, force);

    const bool damaged = gShips[ship].fires + gShips[ship].damage + gShips[ship].flooding > damageBefore;
    EXPECT_EQ(damaged, disorder == 0);
    EXPECT_EQ(gFlights[flight].altitude, 1000);
    ClearScriptedDiceDraws();
    gLocations[force].type = 0;
  }
}

TEST_F(AirSearchTest, FlakDamagesAPatrolPlaneOrDownsItAtItsDurability) {
  struct Case {
    uint8_t durability;
    bool hit;
    bool lost;
    uint8_t damageBefore = 0;
  } cases[] = {{50, true, true},
               {200, true, false},
               {50, false, false},
               // 200 + 110 passes the damage byte: the heavy type is still downed.
               {250, true, true, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.durability) + (c.hit ? " hit" : " missed"));
    const int32_t flight = LaunchPatrol(1);
    int32_t plane = 0;
    for (int32_t id = 1; id < gPlaneCount; ++id) {
      if (gPlane[id].flight == flight && gPlane[id].state == PLANE_FLYING) plane = id;
    }
    ASSERT_NE(plane, 0);
    gPlane[plane].damage = c.damageBefore;
    gAircraftTypes[CATALINA].durability = c.durability;
    gAirGroups[GROUP].morale = 50;
    const size_t before = notices_.Lines().size();
    // Evasion 1 (or 200) against the flak's 1,001; then 10 damage, the heavy-damage
    // roll and 100 more.
    if (c.hit) {
      ScriptDiceDraws({1, INT32_MAX, 10, 0, 100});
    } else {
      ScriptDiceDraws({200, 1});
    }

    ApplyFlakToAswPlane(plane, 1000);

    const bool shown = notices_.Lines().size() > before;
    EXPECT_EQ(shown, c.hit);
    EXPECT_EQ(gPlane[plane].state == PLANE_FLYING, !c.lost);
    if (c.lost) {
      EXPECT_TRUE(notices_.Has("Catalina destroyed by flak"));
      EXPECT_EQ(gAirGroups[GROUP].morale, 46);
    } else if (c.hit) {
      EXPECT_TRUE(ReportHas("Catalina damaged by flak"));
      EXPECT_EQ(gPlane[plane].damage, 110);
      EXPECT_EQ(gPlane[plane].lastAttacker, -2);
      EXPECT_EQ(gFlights[flight].lossTally, 10);
      EXPECT_EQ(gAirGroups[GROUP].morale, 49);
    } else {
      EXPECT_EQ(gPlane[plane].damage, 0);
      EXPECT_EQ(gAirGroups[GROUP].morale, 50);
    }
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  }
}

TEST_F(AirSearchTest, SightingReportsTellShipsSpeedAndTypesAsTheReporterSeesThem) {
  const int16_t force = JapaneseForce(55, 50, SHIP_CA);
  Location& row = gLocations[force];
  struct Case {
    int16_t reporter;
    int16_t estimated;
    int32_t fogOfWar;
    int32_t shownDraw;  // the draw below 3 that the estimate must reach
    const char* line;
    const char* event;  // "" when none is shown
  } cases[] = {
      {-1, 0, 1, 0, "Coastwatcher sighting: 1 Japanese ship at 55,50 , Speed 0  ",
       "event FORCE 1: Coastwatcher sighting: ~ 1 Japanese ship , Speed 0  ~ "},
      {-1, 0, 1, 1, "Coastwatcher sighting: 1 Japanese ship at 55,50 , Speed 0  ", ""},
      {CATALINA, 3, 0, 2, "Catalina sighting report: 3 Japanese ships at 55,50 , Speed 10 , Moving West",
       "event FORCE 1: Catalina sighting report: ~ 3 Japanese ships , Speed 10 , Moving West ~ CA DD "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    gOperationsReportLineCount = 0;
    gPreferences.fogOfWar = c.fogOfWar;
    row.detectionLevel = 1;
    row.estShipCount = c.estimated;
    row.estShipTypes[0] = SHIP_CA;
    row.estShipTypes[1] = 0;
    row.estShipTypes[2] = SHIP_DD;
    row.estShipTypes[3] = SHIP_DD;
    row.movesAllowed = c.fogOfWar == 0 ? 2 : 0;
    row.lastDirection = 3;
    const size_t before = notices_.Lines().size();
    ScriptDiceDraws({c.shownDraw});

    WriteSightingReport(force, c.reporter);

    ASSERT_EQ(gOperationsReportLineCount, 1);
    EXPECT_STREQ(gOperationsReportLines[0], c.line);
    std::string event = c.event;
    if (!event.empty()) event.replace(event.find("FORCE"), 5, std::to_string(force));
    std::string shown;
    for (size_t n = before; n < notices_.Lines().size(); ++n) {
      if (notices_.Lines()[n].rfind("event ", 0) == 0) shown = notices_.Lines()[n];
    }
    EXPECT_EQ(shown, event);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  }
}

}  // namespace
