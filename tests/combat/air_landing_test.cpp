#include <gtest/gtest.h>

#include <array>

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

// With the weather far below calm every landing score is 0 and no draw can fail it, so
// a plane lands with just the damage it brought home.
TEST_F(AirLandingTest, DamageBroughtHomeDecidesReadyOrRepair) {
  gLocations[BASE].localWeather = -100;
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
  gLocations[BASE].localWeather = -100;
  const int32_t flight = LaunchFlight(GROUP, 1, 5);
  const int32_t pilot = gPlane[PlanesOf(flight)[0]].pilot;
  ASSERT_NE(pilot, 0);
  gPilot[pilot].fatigue = 250;
  LandAircraftAndAssignPilots();
  EXPECT_EQ(gPilot[pilot].fatigue, 255);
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
