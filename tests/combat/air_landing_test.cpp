#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "combat/air_landing.h"
#include "tests/combat/air_landing_fixture.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/pilot_experience.h"

namespace {

// The group's counters as its planes' states give them.
struct Tally {
  int ready = 0, damaged = 0, reserve = 0, flying = 0;
};
Tally TallyStates(int16_t group) {
  Tally t;
  for (int32_t id = 1; id < gPlaneCount; ++id) {
    if (gPlane[id].airGroup != group) continue;
    switch (gPlane[id].state) {
      case 1: case 4: ++t.damaged; break;
      case 2: ++t.reserve; break;
      case 9: ++t.flying; break;
      case 0: break;
      default: ++t.ready;
    }
  }
  return t;
}

TEST_F(AirLandingTest, AfterLandingNoFlightIsLeftAndEveryPlaneIsDownClearedAndCounted) {
  gLocations[BASE].localWeather = 6;
  LaunchFlight(GROUP, 6, 5);
  LaunchFlight(GROUP, 4, 1, FLIGHT_KIND_TRAINING);
  LaunchFlight(GROUP, 3, 0, FLIGHT_KIND_PATROL);
  int32_t pilotless = AddGroupPlane(GROUP, PLANE_FLYING);  // lost its pilot in the air
  gPlane[pilotless].flight = 1;
  for (int32_t id = 1; id < gPlaneCount; ++id) gPlane[id].damage = static_cast<uint8_t>(id * 7 % 40);

  LandAircraftAndAssignPilots();

  EXPECT_EQ(gFlightSlotCount, 0);
  EXPECT_EQ(gFlightFreeHead, 0);
  for (const Flight& flight : gFlights) ASSERT_EQ(flight.planeCount + flight.airGroup + flight.inUse, 0);
  for (int32_t id = 1; id < gPlaneCount; ++id) {
    const Plane& plane = gPlane[id];
    if (plane.state == PLANE_FREE) continue;  // lost on the way home
    EXPECT_TRUE(plane.state == PLANE_READY || plane.state == PLANE_REPAIRING) << "plane " << id;
    EXPECT_EQ(plane.flight, 0);
    EXPECT_EQ(plane.damage, 0);
    if (plane.state == PLANE_REPAIRING) {
      EXPECT_EQ(plane.pilot, 0) << "plane " << id;
    }
  }
  Tally states = TallyStates(GROUP);
  EXPECT_EQ(states.flying, 0);
  EXPECT_EQ(gAirGroups[GROUP].readyCount, states.ready);
  EXPECT_EQ(gAirGroups[GROUP].damagedCount, states.damaged);
  EXPECT_EQ(gAirGroups[GROUP].flyingCount, 0);
  EXPECT_TRUE(notices_.Has("AIRCRAFT LANDING"));
}

// The draws of the two landing tests up to their last one, for a pilot of experience 50
// at a field of size 4 with an undamaged plane: none of them moves the score.
constexpr std::array<int32_t, 4> PILOT_DRAWS{99, 0, 0, 99};
constexpr std::array<int32_t, 9> DAMAGE_DRAWS{99, 0, 0, 99, 0, 199, INT32_MAX, 0, 0};

template <size_t N>
void ScriptDraws(const std::array<int32_t, N>& draws) {
  for (const int32_t draw : draws) ScriptDiceDraws({draw});
}

// The dice a plane flying `distance` hexes takes to land safely with the damage it
// brought home: its lesson, both tests failing their last draw, no bump on the way down.
void ScriptSafeLanding(int16_t distance) {
  ScriptDiceDraws({0});
  if (distance == 0) return;
  ScriptDraws(PILOT_DRAWS);
  ScriptDiceDraws({INT32_MAX});
  ScriptDraws(DAMAGE_DRAWS);
  ScriptDiceDraws({INT32_MAX, 0, 8});
}

TEST_F(AirLandingTest, DamageBroughtHomeDecidesReadyOrRepair) {
  struct Case {
    int16_t distance;
    uint8_t damage;
    uint8_t state;
  };
  const std::array<Case, 4> cases{{{3, 5, PLANE_REPAIRING},
                                   {3, 4, PLANE_READY},
                                   {0, 25, PLANE_READY},  // never left its own place
                                   {1, 0, PLANE_READY}}};
  for (const Case& c : cases) {
    int32_t flight = LaunchFlight(GROUP, 1, c.distance);
    gPlane[PlanesOf(flight)[0]].damage = c.damage;
    ScriptSafeLanding(c.distance);
  }
  LandAircraftAndAssignPilots();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Plane& plane = gPlane[i + 1];
    SCOPED_TRACE(i);
    EXPECT_EQ(plane.state, cases[i].state);
    if (plane.state == PLANE_REPAIRING) {
      EXPECT_EQ(plane.pilot, 0);
    }
    EXPECT_EQ(plane.damage, 0);
  }
  EXPECT_EQ(gAirGroups[GROUP].damagedCount, 1);
  EXPECT_EQ(gAirGroups[GROUP].readyCount, 3);
}

// A long flight home on a tired pilot: the fatigue byte holds at its top, not wrapping
// round to a rested pilot.
TEST_F(AirLandingTest, AWornOutPilotsFatigueHoldsAtItsTop) {
  const int32_t plane = PlanesOf(LaunchFlight(GROUP, 1, 3))[0];
  const int32_t pilot = gPlane[plane].pilot;
  ASSERT_NE(pilot, 0);
  gPilot[pilot].fatigue = 250;
  // The lesson; each test's score (a tired pilot takes one fatigue draw) failing its
  // last draw; no bump.
  ScriptDiceDraws({0, 0, 0, 99, INT32_MAX, 0, 0, 99, 0, 199, INT32_MAX, 0, 0, INT32_MAX, 0, 8});
  LandAircraftAndAssignPilots();
  EXPECT_EQ(gPlane[plane].state, PLANE_READY) << "landed safely";
  EXPECT_EQ(gPilot[pilot].fatigue, 255);
}

// The landing tests' score, read off their last draw: the smallest last draw that the
// test passes (it fails on a draw below the score). Each case starts from a fighter
// (range 12) of the group at Midway (a field of size 4, so 80 for a fighter) in weather
// 5, 3 hexes out, its pilot of experience 50 and fatigue 10, no computer side; its setup
// is handed the carrier's task force and the plane. The test must take exactly `draws`
// before its last draw.
class LandingScoreTest : public AirLandingTest {
 protected:
  using Setup = std::function<void(int16_t force, int32_t plane)>;
  struct Case {
    const char* what;
    Setup setup;
    std::vector<int32_t> draws;
    int32_t score;
  };

  static Pilot& PilotOf(int32_t plane) { return gPilot[gPlane[plane].pilot]; }
  static void FlyOut(int32_t plane, int16_t hexes) { gFlights[gPlane[plane].flight].distance = hexes; }
  static void Aboard(int16_t force, int32_t plane) {
    PlaceAirGroup(GROUP, {.location = SHIP_ID_BASE + CARRIER});
    gAirGroups[GROUP].homeLocation = SHIP_ID_BASE + CARRIER;
    gFlights[gPlane[plane].flight].target = force;
  }
  static void LandGroupWithShips(int16_t force, int32_t) {
    PlaceAirGroup(GROUP, {.location = force});
    gAirGroups[GROUP].homeLocation = BASE;
  }
  static Setup OnComputerSide(uint8_t difficulty, int16_t hexes = 3) {
    return [=](int16_t, int32_t plane) {
      gComputerSide = 1;
      gDifficulty = difficulty;
      FlyOut(plane, hexes);
    };
  }

  void ExpectScores(bool (*test)(int32_t), std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SetUp();
      gLocations[BASE].localWeather = 5;
      gLocations[carrierForce_].localWeather = 5;
      const int32_t plane = PlanesOf(LaunchFlight(GROUP, 1, 3))[0];
      PilotOf(plane).fatigue = 10;
      c.setup(carrierForce_, plane);
      int32_t score = -1;
      for (int32_t last = 0; last < 60000 && score < 0; ++last) {
        for (const int32_t draw : c.draws) ScriptDiceDraws({draw});
        ScriptDiceDraws({last});
        if (!test(plane)) score = last;
        EXPECT_EQ(ScriptedDiceDrawsLeft(), 0) << "draws taken";
        ClearScriptedDiceDraws();
      }
      EXPECT_EQ(score, c.score);
    }
  }
};

TEST_F(LandingScoreTest, TheLossScoreAddsUpAsTheLandingTableSays) {
  const Setup nothing = [](int16_t, int32_t) {};
  const Setup night = [](int16_t, int32_t) { gAirPhase = AIR_PHASE_NIGHT; };
  ExpectScores(TestLandingLoss,
               {
                   {"weather alone", nothing, {99, 0, 0, 99}, 5},
                   {"a tired pilot", [](int16_t, int32_t p) { PilotOf(p).fatigue = 30; }, {0, 0, 99}, 6},
                   // Fatigue less 5 is negative: no draw below 100 is under it.
                   {"a rested pilot", [](int16_t, int32_t p) { PilotOf(p).fatigue = 4; }, {0, 0, 0, 99}, 4},
                   {"a green pilot", [](int16_t, int32_t p) { PilotOf(p).experience = 10; }, {99, 0, 49}, 6},
                   {"a seasoned pilot", nothing, {99, 0, 0, 0}, 4},
                   {"far from its field", [](int16_t, int32_t p) { FlyOut(p, 4); }, {99, 0, 0, 99, 99}, 7},
                   {"the longest leg from a deck to ships",
                    [](int16_t force, int32_t p) {
                      Aboard(force, p);
                      FlyOut(p, 4);
                    },
                    {99, 0, 0, 99, 99},
                    8},
                   {"a shorter leg at sea",
                    [](int16_t force, int32_t p) {
                      Aboard(force, p);
                      FlyOut(p, 2);
                    },
                    {99, 0, 0, 99, 99},
                    6},
                   {"by night", night, {99, 0, 0, 99, 0, 1}, 8},
                   {"by night, the second test", night, {99, 0, 0, 99, 49, 0, 0, 99}, 6},
                   {"the computer's side at difficulty 2", OnComputerSide(2), {99, 0, 0, 99}, 3},
                   {"the computer's side one hex out", OnComputerSide(0, 1), {99, 0, 0, 99}, 1},
                   {"the computer's side at difficulty 3", OnComputerSide(3), {99, 0, 0, 99}, 2},
                   {"a land group standing with ships", LandGroupWithShips, {99, 0, 0, 99}, 6},
               });
}

TEST_F(LandingScoreTest, TheDamageScoreAddsUpAsTheLandingTableSays) {
  constexpr int32_t MOST = INT32_MAX;
  ExpectScores(
      TestLandingDamage,
      {
          {"weather alone", [](int16_t, int32_t) {}, {99, 0, 0, 99, 0, 199, MOST, 0, 0}, 5},
          {"a field too small for it",
           [](int16_t, int32_t p) {
             gLocations[BASE].airfield = 0;
             PilotOf(p).experience = 10;
           },
           {99, 0, 0, 99, 199, 49, MOST, 0, 0},
           6},
          {"a good field", [](int16_t, int32_t) {}, {99, 0, 0, 99, 0, 0, 99, MOST, 0, 0}, 4},
          {"patrol planes, whose field counts five times and its damage not",
           [](int16_t, int32_t) {
             gAircraftTypes[1].kind = KIND_PATROL;
             gLocations[BASE].rDamage = 50;
           },
           {99, 0, 0, 99, 0, 199, 99, MOST, 0, 0},
           4},
          {"onto a deck", Aboard, {99, 0, 0, 99, 0, 199, 0, 1, MOST, 0, 0}, 8},
          {"a float plane onto a damaged deck",
           [](int16_t force, int32_t p) {
             Aboard(force, p);
             gAircraftTypes[1].kind = KIND_FLOAT_PLANE;
             gShips[CARRIER].damage = 40;
           },
           {99, 0, 0, 99, 0, 199, 99, 49, 0, 49, 0, MOST, 0, 0},
           4},
          {"a damaged airframe", [](int16_t, int32_t p) { gPlane[p].damage = 20; },
           {99, 0, 0, 99, 0, 199, 0, 149, 0, 0}, 50},
          {"a damaged field and a green pilot",
           [](int16_t, int32_t p) {
             gLocations[BASE].rDamage = 50;
             PilotOf(p).experience = 10;
           },
           {99, 0, 0, 99, 0, 199, MOST, 0, 49},
           50},
          {"a damaged field", [](int16_t, int32_t) { gLocations[BASE].rDamage = 50; },
           {99, 0, 0, 99, 0, 199, MOST, 0, 0, 0, 99}, 25},
          {"the computer's side at difficulty 2", OnComputerSide(2), {99, 0, 0, 99, 0, 199, MOST, 0, 0}, 3},
          // Unlike the loss test, one hex out makes no difference here.
          {"the computer's side one hex out", OnComputerSide(0, 1), {99, 0, 0, 99, 0, 199, MOST, 0, 0}, 5},
          {"the computer's side at difficulty 3", OnComputerSide(3), {99, 0, 0, 99, 0, 199, MOST, 0, 0}, 2},
          {"a land group standing with ships", LandGroupWithShips,
           {99, 0, 0, 99, 0, 199, 49, 0, 49, 0, MOST, 0, 0}, 6},
      });
}

// Damage counted past the byte's top: a heavy type hurt beyond its durability on landing
// is lost, and a bump on the way down never wraps round to an undamaged plane.
TEST_F(AirLandingTest, LandingDamagePastTheByteNeitherSavesNorMendsAPlane) {
  struct Case {
    uint8_t damage;
    uint8_t durability;
    std::vector<int32_t> draws;
    uint8_t state;
  } cases[] = {
      // The lesson, the loss test passed, the damage test failed, 100 more points.
      {200, 250, {0, 99, 0, 0, 99, INT32_MAX, 99, 0, 0, 99, 0, 199, INT32_MAX, 0, 0, 0, 100}, PLANE_FREE},
      // The lesson, both tests passed, then the bump of 6 points.
      {253, 255, {0, 99, 0, 0, 99, INT32_MAX, 99, 0, 0, 99, 0, 199, INT32_MAX, 0, 0, INT32_MAX, 10, 0, 0, 6},
       PLANE_REPAIRING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    SetUp();
    gLocations[BASE].localWeather = 5;
    gAircraftTypes[1].durability = c.durability;
    const int32_t plane = PlanesOf(LaunchFlight(GROUP, 1, 3))[0];
    gPlane[plane].damage = c.damage;
    gPilot[gPlane[plane].pilot].leader = 7;  // spared the rule for a badly hit plane
    gPilot[gPlane[plane].pilot].fatigue = 0;
    for (const int32_t draw : c.draws) ScriptDiceDraws({draw});
    LandAircraftAndAssignPilots();
    EXPECT_EQ(gPlane[plane].state, c.state);
    ClearScriptedDiceDraws();
  }
}

TEST_F(AirLandingTest, ABadlyHitPlaneIsCreditedToItsAttackerUnlessItsPilotLeads) {
  PlaceAirGroup(2, {.name = "Tainan", .side = 0, .aircraftType = 1, .location = BASE});
  int32_t attacker = AddGroupPlane(2, PLANE_READY);
  int32_t ace = AddGroupPilot(2);
  SeatPilot(ace, attacker);
  for (int32_t leader : {0, 7}) {
    SCOPED_TRACE(leader);
    gPilot[ace].kills = 0;
    int32_t flight = LaunchFlight(GROUP, 1, 3);
    int32_t plane = PlanesOf(flight)[0];
    gPilot[gPlane[plane].pilot].leader = leader;
    gPlane[plane].damage = 20;  // above half the durability
    gPlane[plane].lastAttacker = attacker;
    // Experience, then the way home (bound 70 against 2 x 3 hexes) and the airframe.
    ScriptDiceDraws({0, 0, 0});
    LandAircraftAndAssignPilots();
    EXPECT_EQ(gPilot[ace].kills, leader == 0 ? 1 : 0);
    if (leader == 0) {
      EXPECT_EQ(gPlane[plane].state, PLANE_FREE);
    }
    ClearScriptedDiceDraws();
  }
}

TEST_F(AirLandingTest, AWreckedCarrierWithNowhereToDivertLosesAllButItsFloatPlanes) {
  gLocations[BASE].airfield = 0;  // no field to divert to, and the carrier is the only deck
  gLocations[carrierForce_].localWeather = -100;
  PlaceAircraftType(2, {.name = "Kingfisher", .kind = KIND_FLOAT_PLANE, .range = 12});
  PlaceAirGroup(GROUP, {.location = SHIP_ID_BASE + CARRIER});
  PlaceAirGroup(3, {.name = "VO-1", .aircraftType = 2, .location = SHIP_ID_BASE + CARRIER});
  gShips[CARRIER].damage = 30;
  gShips[CARRIER].flooding = 21;
  LaunchFlight(GROUP, 3, 4);
  LaunchFlight(3, 2, 4);
  int32_t lossesBefore = gCampaignState.operationalLosses[1];

  LandAircraftAndAssignPilots();

  EXPECT_EQ(TallyStates(GROUP).ready + TallyStates(GROUP).damaged, 0);
  EXPECT_EQ(gCampaignState.operationalLosses[1] - lossesBefore, 3);
  EXPECT_EQ(TallyStates(3).ready, 2);
}

TEST_F(AirLandingTest, PilotsAreSeatedOnlyInTheTransportBlockAndTheBannerNeedsATurn) {
  struct Case {
    int32_t phase;
    int16_t turn;
    bool banner;
    bool seated;
  };
  for (const Case& c : {Case{3, 0, false, true}, Case{3, 4, true, true}, Case{2, 4, false, false}}) {
    SCOPED_TRACE(c.phase * 10 + c.turn);
    NoticeRecorder notices;
    ResetAirWorld();
    PlaceAirGroup(GROUP, {.location = BASE});
    int32_t plane = AddGroupPlane(GROUP, PLANE_READY);
    AddGroupPilot(GROUP, {.fatigue = 0});
    gAirPhase = c.phase;
    gCampaignState.turn = c.turn;
    LandAircraftAndAssignPilots();
    EXPECT_EQ(notices.Has("PILOT ASSIGNMENT PHASE"), c.banner);
    EXPECT_EQ(gPlane[plane].pilot != 0, c.seated);
  }
}

TEST_F(AirLandingTest, StrikesOfOneGroupOnOneTargetFlyOnAsOneFlight) {
  PlaceAirGroup(2, {.name = "VB-6", .location = BASE});
  int32_t first = LaunchFlight(GROUP, 2, 4, FLIGHT_KIND_STRIKE, 400);
  int32_t second = LaunchFlight(GROUP, 3, 4, FLIGHT_KIND_STRIKE, 400);
  int32_t otherGroup = LaunchFlight(2, 1, 4, FLIGHT_KIND_STRIKE, 400);
  int32_t escort = LaunchFlight(GROUP, 2, 4, FLIGHT_KIND_ESCORT, 400);
  int32_t otherTarget = LaunchFlight(GROUP, 1, 4, FLIGHT_KIND_STRIKE, 401);

  MergeStrikeFlights();

  EXPECT_EQ(gFlights[first].planeCount, 5);
  EXPECT_EQ(PlanesOf(first).size(), 5u);
  EXPECT_EQ(gFlights[second].planeCount, 0);
  EXPECT_EQ(gFlights[otherGroup].planeCount, 1);
  EXPECT_EQ(gFlights[escort].planeCount, 2);
  EXPECT_EQ(gFlights[otherTarget].planeCount, 1);
}

}  // namespace
