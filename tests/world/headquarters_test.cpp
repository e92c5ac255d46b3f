/*
 * Checks how units find their headquarters, which leaders may command which units, a unit's combat
 * value, and when a flight turns back. The first group of tests places its own small set of units
 * and leaders in a reset world. The AbortFlight tests share a derived fixture with one flight, its
 * air group and the plane tallies by aircraft type, and follow how a single call changes all
 * three.
 */
#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/flight.h"
#include "world/headquarters.h"
#include "world/leader.h"
#include "world/strike_rosters.h"
#include "world/world_constants.h"

namespace {

class HeadquartersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gTraceCode = 0;
  }

  // Sets only type and nationality, the two fields the command checks vary; the rest stays as
  // ResetWorld leaves it.
  static Leader& MakeLeader(int16_t id, uint8_t type, uint8_t nationality) {
    gLeaders[id].type = type;
    gLeaders[id].nationality = nationality;
    return gLeaders[id];
  }
};

TEST_F(HeadquartersTest, TheChainOfCommandIsFollowedThreeSteps) {
  PlaceHeadquarters(10, 5, 5, 0, 1, 5);
  PlaceGroundUnit(900, 5, 5, 0).hq = 901;
  PlaceGroundUnit(901, 5, 5, 0).hq = 902;
  PlaceGroundUnit(902, 5, 5, 0).hq = 10;
  // The links run 903, 900, 901, 902, 10. Three steps from 900 arrive at the headquarters, while
  // three steps from 903 end at 902, so 903 gets its own id back.
  PlaceGroundUnit(903, 5, 5, 0).hq = 900;

  EXPECT_EQ(FindHeadquarters(902), 10);
  EXPECT_EQ(FindHeadquarters(900), 10);  // third step
  EXPECT_EQ(FindHeadquarters(903), 903);  // the headquarters lies four steps up
  EXPECT_EQ(FindHeadquarters(9200), 9200);
}

TEST_F(HeadquartersTest, TheTopHeadquartersIsExactlyThreeStepsUp) {
  PlaceHeadquarters(10, 5, 5, 0, 1, 5);
  PlaceHeadquarters(11, 5, 5, 0, 3, 5).hq = 10;
  PlaceGroundUnit(900, 5, 5, 0).hq = 11;
  PlaceGroundUnit(901, 5, 5, 0).hq = 900;
  // The links run 902, 901, 900, 11, 10. Three steps from 901 land on 10 and three from 902 on 11.
  // From 900 the second step already reaches 10 and the third goes past it, so 900 comes back
  // itself.
  PlaceGroundUnit(902, 5, 5, 0).hq = 901;

  EXPECT_EQ(FindTopHeadquarters(901), 10);
  EXPECT_EQ(FindTopHeadquarters(900), 900);  // a nearer headquarters does not count
  EXPECT_EQ(FindTopHeadquarters(902), 11);
  EXPECT_EQ(FindTopHeadquarters(0), 0);
  EXPECT_EQ(FindTopHeadquarters(-5), 0);
}

TEST_F(HeadquartersTest, TraceCodesBelowTwoAreIgnored) {
  EXPECT_EQ(SetTraceCode(5201), 5201);
  // The argument is returned even when it is not stored, so only gTraceCode shows that 1 and 0
  // left 5201 in place.
  EXPECT_EQ(SetTraceCode(1), 1);
  EXPECT_EQ(SetTraceCode(0), 0);
  EXPECT_EQ(gTraceCode, 5201);
}

TEST_F(HeadquartersTest, LeadersByNationalityAndKind) {
  PlaceGroundUnit(900, 5, 5, 1).nationality = NATIONALITY_INDIAN;
  PlaceGroundUnit(901, 5, 5, 1).nationality = NATIONALITY_BRITISH;
  Location& corps = PlaceGroundUnit(902, 5, 5, 1);
  corps.nationality = NATIONALITY_BRITISH;
  corps.unitType = 78;
  Location& fragment = PlaceGroundUnit(4000, 5, 5, 1);
  fragment.nationality = NATIONALITY_US_ARMY;
  // Its own nationality would not suit British leader 1; the answer has to come from the British
  // parent 901.
  fragment.fragmentOf = 901;
  Location& allied = PlaceGroundUnit(903, 5, 5, 1);
  allied.nationality = NATIONALITY_INDIAN;
  // Under this headquarters the unit's own nationality does not decide: Indian leader 2 is refused
  // although the unit is Indian, and Australian leader 4 is accepted.
  allied.hq = 107;
  PlaceHeadquarters(20, 5, 5, 1, 1, 5).nationality = NATIONALITY_BRITISH;
  PlaceBase(300, 5, 5, 1).nationality = NATIONALITY_BRITISH;
  PlaceGroundUnit(8001, 5, 5, 1, LOC_TYPE_TASK_FORCE).nationality = NATIONALITY_BRITISH;

  // Leaders 1, 3, 5 and 6 are all British and differ only in type, so where two of them get
  // different answers for the same unit, the type made the difference.
  MakeLeader(1, LEADER_SMALL_GROUND_UNIT, NATIONALITY_BRITISH);
  MakeLeader(2, LEADER_SMALL_GROUND_UNIT, NATIONALITY_INDIAN);
  MakeLeader(3, LEADER_LARGE_GROUND_UNIT, NATIONALITY_BRITISH);
  MakeLeader(4, LEADER_SMALL_GROUND_UNIT, NATIONALITY_AUSTRALIAN);
  MakeLeader(5, LEADER_HEADQUARTERS, NATIONALITY_BRITISH);
  MakeLeader(6, LEADER_TASK_FORCE, NATIONALITY_BRITISH);

  EXPECT_TRUE(CanLeaderCommand(1, 900));   // British leads Indian
  EXPECT_FALSE(CanLeaderCommand(2, 901));  // not the other way round
  EXPECT_FALSE(CanLeaderCommand(1, 902));  // a corps needs a large-unit leader
  EXPECT_TRUE(CanLeaderCommand(3, 902));
  EXPECT_TRUE(CanLeaderCommand(1, 4000));  // a fragment has its parent's nationality
  EXPECT_TRUE(CanLeaderCommand(4, 903));   // any of four nations under HQ 107
  EXPECT_FALSE(CanLeaderCommand(2, 903));
  EXPECT_TRUE(CanLeaderCommand(5, 20));
  EXPECT_FALSE(CanLeaderCommand(1, 20));
  EXPECT_TRUE(CanLeaderCommand(6, 8001));
  EXPECT_FALSE(CanLeaderCommand(1, 8001));
  EXPECT_TRUE(CanLeaderCommand(6, 300));  // a base takes any kind
  EXPECT_FALSE(CanLeaderCommand(0, 900));
}

TEST_F(HeadquartersTest, AirUnitLeadersOfTheGroupsNationality) {
  gAirGroups[12].nationality = 2;
  // Leader 1 fits in both respects, leader 2 has the wrong nationality and leader 3 the wrong
  // type, so one match is not enough.
  MakeLeader(1, LEADER_AIR_UNIT, 2);
  MakeLeader(2, LEADER_AIR_UNIT, 1);
  MakeLeader(3, LEADER_TASK_FORCE, 2);
  EXPECT_TRUE(CanLeaderCommandAirGroup(1, 12));
  EXPECT_FALSE(CanLeaderCommandAirGroup(2, 12));
  EXPECT_FALSE(CanLeaderCommandAirGroup(3, 12));
}

TEST_F(HeadquartersTest, CombatValueOfAUnit) {
  Location& unit = PlaceGroundUnit(900, 5, 5, 0);
  unit.assault = 7;
  unit.guns = 3;
  unit.deviceCounts[0] = 11;
  unit.deviceCounts[5] = 4;
  // The assault value 7 counts as it stands, the 3 guns give 30, and the 11 and 4 elements add 7.
  // Halving with the fraction dropped gives that 7 either way: 15 / 2, or 5 + 2.
  EXPECT_EQ(CalcUnitCombatValue(900), 7 + 30 + 7);
}

// One strike of 9 planes of type 20, flown by group 5 against target 400. The tallies start at 30
// strike and 12 escort planes; a flight that turns back takes its 9 out of the tally for its role,
// leaving 21 or 3.
class AbortFlightTest : public HeadquartersTest {
 protected:
  void SetUp() override {
    HeadquartersTest::SetUp();
    // With a mark of 0 AbortFlight leaves the flight alone, so the tests that expect a change need
    // this.
    gCampaignState.pulseMark = 100;
    AirGroup& group = gAirGroups[5];
    group.morale = 0;  // breaks at once
    group.locationId = 300;
    group.aircraftType = 20;
    Flight& strike = gFlights[1];
    strike.airGroup = 5;
    strike.aircraftType = 20;
    strike.planeCount = 9;
    strike.mission = 1;
    strike.target = 400;
    gStrikePlanesByType[20] = 30;
    gEscortPlanesByType[20] = 12;
  }
};

TEST_F(AbortFlightTest, AShakenStrikeTurnsBack) {
  AbortFlight(1, 5);
  EXPECT_EQ(gFlights[1].mission, 13);
  EXPECT_EQ(gFlights[1].target, 0);
  EXPECT_EQ(gStrikePlanesByType[20], 21);
  // Morale rises here, from 0 to 10, whereas the strikes in the table of cases fall from 30 to 20.
  EXPECT_EQ(gAirGroups[5].morale, 10);
}

TEST_F(AbortFlightTest, EscortsBreakOffAndLoseMoraleOnce) {
  gFlights[1].mission = 7;
  gAirGroups[5].morale = 30;
  AbortFlight(1, 60);
  EXPECT_EQ(gFlights[1].mission, 13);
  EXPECT_EQ(gEscortPlanesByType[20], 3);
  EXPECT_EQ(gAirGroups[5].morale, 25);
}

TEST_F(AbortFlightTest, EachFlightKindTurnsBackInItsOwnWay) {
  // The first two fields are set before the call and the others are expected after it. Kind 8 is
  // tallied as a strike and costs 10 morale, kind 11 as an escort and costs 5; kind 2 keeps its
  // mission and target and loses only morale.
  struct Case {
    int16_t kind;
    int32_t locationId;
    int16_t kindAfter;
    int16_t targetAfter;
    int32_t strikeTally;
    int32_t escortTally;
    uint8_t morale;
    int16_t lossTally;
  };
  // Pressure 60 against morale 30 always breaks; a carrier group under heavy
  // pressure also loses planes on the way home before it turns back.
  const Case cases[] = {
      {8, 300, 13, 0, 21, 12, 20, 0},
      {11, 300, 13, 0, 30, 3, 25, 0},
      {2, 300, 2, 400, 30, 12, 25, 0},
      {1, 9012, 13, 0, 21, 12, 20, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The previous case has changed the flight, the tallies and the morale, so everything is
    // rebuilt. The case's own values must follow, because SetUp puts morale back to 0 and the
    // location to 300.
    SetUp();
    gAirGroups[5].morale = 30;
    gAirGroups[5].locationId = c.locationId;
    gFlights[1].mission = c.kind;
    AbortFlight(1, 60);
    EXPECT_EQ(gFlights[1].mission, c.kindAfter);
    EXPECT_EQ(gFlights[1].target, c.targetAfter);
    EXPECT_EQ(gStrikePlanesByType[20], c.strikeTally);
    EXPECT_EQ(gEscortPlanesByType[20], c.escortTally);
    EXPECT_EQ(gAirGroups[5].morale, c.morale);
    EXPECT_EQ(gFlights[1].lossTally, c.lossTally);
  }
}

TEST_F(AbortFlightTest, NothingHappensBeforeTheDayPulseOrWhileHoldingCourse) {
  // Each condition is tried alone. Morale is 0, which would otherwise break the flight at once, so
  // an unchanged mission is due to the condition under test.
  gCampaignState.pulseMark = 0;
  AbortFlight(1, 50);
  EXPECT_EQ(gFlights[1].mission, 1);
  gCampaignState.pulseMark = 100;
  gFlights[1].holdCourse = 1;
  AbortFlight(1, 50);
  EXPECT_EQ(gFlights[1].mission, 1);
  EXPECT_EQ(gAirGroups[5].morale, 0);
}

TEST_F(AbortFlightTest, CarrierFlightsUnderLightPressureNeverTurnBack) {
  gAirGroups[5].locationId = 9000 + 12;
  int raised = 0;
  // The loss tally need not rise on each call, so the test asks for at least one rise in thirty,
  // while the mission has to hold after every one.
  for (int i = 0; i < 30; ++i) {
    int16_t before = gFlights[1].lossTally;
    AbortFlight(1, 2);
    raised += gFlights[1].lossTally > before;
    ASSERT_EQ(gFlights[1].mission, 1);
  }
  EXPECT_GT(raised, 0);
}

}  // namespace
