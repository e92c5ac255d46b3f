/*
 * Drives plane losses and the pilot, morale and ship-crew routines around them, then reads the
 * results straight from the global tables. Several tests seat a pilot in a plane, pass the plane
 * to HandlePlaneLoss with either a cause or the victor's plane id, and check the pilot's fate, the
 * loss tallies and the operations report. Group 10 flies for side 1 and group 20 for side 0, so a
 * loss of one can be a kill for the other. Where the outcome is random, the tests check ranges,
 * rates or repeated tries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/support/air_world_fixture.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_morale.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/pilot_experience.h"
#include "world/pilot_tables.h"
#include "world/report_files.h"
#include "world/ship.h"

namespace {

class PilotFatesTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    memset(gFlights, 0, sizeof(gFlights));
    memset(gFlightIcons, 0, sizeof(gFlightIcons));
    // The tests expect exact report rows and pilot ids, so the line count and both remembered
    // pilots must start at zero.
    gOperationsReportLineCount = 0;
    gNotableLostPilot = 0;
    gTopScoringPilot = 0;
    gViewingSide = 1;
    PlaceAircraftType(1);
    PlaceAirGroup(10, {.name = "VF-2", .side = 1});
    PlaceAirGroup(20, {.name = "Tainan AG", .side = 0, .nationality = 1});
  }

  // A ready plane of the group with a pilot in it.
  int32_t CrewedPlane(int16_t group, const PilotFields& fields = {}) {
    int32_t plane = AddGroupPlane(group);
    int32_t pilot = AddGroupPilot(group, fields);
    SeatPilot(pilot, plane);
    return plane;
  }

  // A flight of the side bound for hex (x, y).
  static int32_t FlightTo(int32_t id, int16_t side, int16_t mission, int32_t x, int32_t y) {
    gFlights[id].inUse = 1;
    gFlights[id].mission = mission;
    gFlights[id].destX = x;
    gFlights[id].destY = y;
    // The kamikaze test relies on this number: two losses must leave 3.
    gFlights[id].planeCount = 5;
    gFlightIcons[id].side = side;
    return id;
  }

  static std::string ReportLine(int32_t row) { return gOperationsReportLines[row]; }
};

TEST_F(PilotFatesTest, ExperienceGrowsOnlyBelowTheRandomLimit) {
  int32_t veteran = AddGroupPilot(10, {.experience = 60});
  int32_t rookie = AddGroupPilot(10, {.experience = 20});
  // With 300 tries the rookie is sure to climb well past 30, while the veteran at 60 must not gain
  // once.
  for (int i = 0; i < 300; ++i) {
    AddPilotExperience(veteran, 40);
    AddPilotExperience(rookie, 40);
  }
  EXPECT_EQ(gPilot[veteran].experience, 60);
  EXPECT_GT(gPilot[rookie].experience, 30);
  EXPECT_LT(gPilot[rookie].experience, 60);
  AddPilotExperience(-1, 10);  // no pilot: nothing, no crash
}

TEST_F(PilotFatesTest, MoraleStaysBetweenTenAndNinetyNine) {
  struct Case {
    uint8_t start;
    int32_t change;
    uint8_t expected;
  } cases[] = {{95, 10, 99}, {12, -30, 10}, {50, -5, 45}, {50, 5, 55}};
  for (const Case& c : cases) {
    gAirGroups[10].morale = c.start;
    if (c.change > 0) RaiseAirGroupMorale(10, c.change);
    else LowerAirGroupMorale(10, -c.change);
    EXPECT_EQ(gAirGroups[10].morale, c.expected) << int(c.start) << " by " << c.change;
  }
}

TEST_F(PilotFatesTest, EffectiveSkillWeighsFatigueUpToNinety) {
  int32_t fresh = AddGroupPilot(10, {.experience = 80, .fatigue = 0});
  int32_t tired = AddGroupPilot(10, {.experience = 80, .fatigue = 40});
  int32_t spent = AddGroupPilot(10, {.experience = 80, .fatigue = 200});
  // The values fit 80 x (200 - fatigue) / 200: fatigue 40 gives 64, and fatigue 200 counts as 90
  // and gives 44.
  EXPECT_EQ(GetPilotEffectiveSkill(fresh), 80);
  EXPECT_EQ(GetPilotEffectiveSkill(tired), 64);
  EXPECT_EQ(GetPilotEffectiveSkill(spent), 44);
  EXPECT_EQ(GetPilotEffectiveSkill(0), 0);
}

TEST_F(PilotFatesTest, LossPositionFollowsTheNearestBases) {
  // The enemy base is at x 10 and the flights' own at x 20, all on one row. Over the enemy base
  // the class is 0, nearer to it 1, nearer to their own 2 and over their own 3. At x 18, for
  // example, the own base is 2 hexes away and the enemy's 8, so the class is 2.
  PlaceBase(300, 10, 10, 0);
  PlaceBase(301, 20, 10, 1);
  gMapIcons[300].side = 0;
  gMapIcons[301].side = 1;
  EXPECT_EQ(ClassifyLossPosition(FlightTo(1, 1, 1, 10, 10)), 0);
  EXPECT_EQ(ClassifyLossPosition(FlightTo(2, 1, 1, 20, 10)), 3);
  EXPECT_EQ(ClassifyLossPosition(FlightTo(3, 1, 1, 18, 10)), 2);
  EXPECT_EQ(ClassifyLossPosition(FlightTo(4, 1, 1, 13, 10)), 1);
  EXPECT_EQ(ClassifyLossPosition(FlightTo(5, 1, 1, 15, 10)), 1);  // a tie counts as nearer the enemy
}

TEST_F(PilotFatesTest, KamikazePilotIsAlwaysLost) {
  int32_t flight = FlightTo(1, 0, 2, 10, 10);
  int32_t plain = CrewedPlane(20);
  // The pilot ids are read before the losses, because HandlePlaneLoss frees the plane record that
  // holds them.
  int32_t plainPilot = gPlane[plain].pilot;
  int32_t ace = CrewedPlane(20, {.name = "Sakai S.", .kills = 3});
  int32_t acePilot = gPlane[ace].pilot;
  gPlane[plain].flight = gPlane[ace].flight = static_cast<int16_t>(flight);

  HandlePlaneLoss(plain, LOSS_TO_FLAK);
  HandlePlaneLoss(ace, LOSS_TO_FLAK);

  EXPECT_EQ(gPilot[plainPilot].fate, FATE_EMPTY) << "a pilot without kills or leader record is deleted";
  EXPECT_EQ(gPilot[acePilot].fate, FATE_KILLED);
  // A dead pilot who keeps his record gets plane -1, whereas a rescued one gets 0, meaning alive
  // but without a plane.
  EXPECT_EQ(gPilot[acePilot].plane, -1);
  EXPECT_EQ(gPlane[plain].state, PLANE_FREE);
  EXPECT_EQ(gFlights[flight].planeCount, 3);
  EXPECT_EQ(gFlights[flight].lossTally, 0) << "kamikaze losses do not disorder the flight";
  EXPECT_EQ(gCampaignState.pilotsKilled[0], 2);
  EXPECT_EQ(gCampaignState.flakLosses[0], 2);
  EXPECT_EQ(gAircraftTypes[1].lossesCampaign[LOSS_FLAK], 2);
}

TEST_F(PilotFatesTest, EachCauseOfLossIsCountedForTheGameAndTheTurn) {
  // Plane 33 is a victor's plane id and also the cause "lost over its own base": the
  // cause wins, so nobody is credited with that loss.
  while (gPlaneCount <= 33) AddGroupPlane(20);
  int32_t victorPilot = AddGroupPilot(20);
  SeatPilot(victorPilot, 33);
  struct Case {
    int32_t credit;
    int32_t operational, flak, kills;
  };
  const Case cases[] = {
      {33, 0, 0, 0},
      {LOSS_NO_ENEMY, 1, 0, 0},
      {LOSS_CRASH, 1, 0, 0},
      {LOSS_TO_FLAK, -1, 1, 0},  // a flak loss comes off the operational tallies
      {32, 0, 0, 0},             // a victor's plane without a pilot
  };
  for (const Case& c : cases) {
    // The tallies run on from case to case, so the whole state is copied first and only the
    // differences are compared.
    const CampaignState before = gCampaignState;
    HandlePlaneLoss(CrewedPlane(10), c.credit);
    const CampaignState& now = gCampaignState;
    EXPECT_EQ(now.aircraftLosses[1] - before.aircraftLosses[1], 1) << c.credit;
    EXPECT_EQ(now.turnTallies[1] - before.turnTallies[1], 1) << c.credit;
    EXPECT_EQ(now.operationalLosses[1] - before.operationalLosses[1], c.operational) << c.credit;
    // The turn counters lie in pairs, one for each side, so tally x 2 + 1 is the entry of side 1,
    // to which group 10 belongs.
    EXPECT_EQ(now.turnCounters.counts[TURN_OPERATIONAL_LOSSES * 2 + 1] -
                  before.turnCounters.counts[TURN_OPERATIONAL_LOSSES * 2 + 1],
              c.operational)
        << c.credit;
    EXPECT_EQ(now.flakLosses[1] - before.flakLosses[1], c.flak) << c.credit;
    EXPECT_EQ(now.turnCounters.counts[TURN_FLAK_LOSSES * 2 + 1] - before.turnCounters.counts[TURN_FLAK_LOSSES * 2 + 1],
              c.flak)
        << c.credit;
    EXPECT_EQ(gPilot[victorPilot].kills, 0) << c.credit;
  }
}

TEST_F(PilotFatesTest, RescueChanceOverAFriendlyBaseDependsOnTheSide) {
  struct Case {
    int16_t group;
    int expectedPercent;
  } cases[] = {{10, 77}, {20, 55}};
  for (const Case& c : cases) {
    int rescued = 0;
    // At 1500 trials the standard error is a little over 1 percent, so the tolerance of 4 allows
    // for chance and for the division rounding down.
    constexpr int TRIALS = 1500;
    for (int i = 0; i < TRIALS; ++i) {
      int32_t plane = CrewedPlane(c.group);
      int32_t pilot = gPlane[plane].pilot;
      HandlePlaneLoss(plane, LOSS_OVER_OWN_BASE);
      // A wounded pilot counts as rescued; one who is killed, captured or already deleted does
      // not.
      if (gPilot[pilot].fate == FATE_ON_DUTY || gPilot[pilot].fate == FATE_WOUNDED) {
        ++rescued;
        EXPECT_EQ(gPilot[pilot].plane, 0);
      }
      // Removes survivors too, so thousands of trials do not pile up pilots in the group.
      DeletePilot(pilot);
    }
    EXPECT_NEAR(rescued * 100 / TRIALS, c.expectedPercent, 4) << "group " << c.group;
  }
}

TEST_F(PilotFatesTest, SecondKillIsReportedWithItsNumber) {
  int32_t victor = CrewedPlane(10, {.name = "Thach J.", .experience = 70, .rank = 25});
  int32_t victorPilot = gPlane[victor].pilot;
  gAirGroups[10].morale = 98;
  for (int i = 0; i < 2; ++i) {
    int32_t lost = CrewedPlane(20);
    HandlePlaneLoss(lost, victor);
    // The first kill writes no line and the second writes one, so the expected count equals i.
    EXPECT_EQ(gOperationsReportLineCount, i) << "kill " << i + 1;
  }
  EXPECT_EQ(ReportLine(0), "LT Thach J. of VF-2 is credited with kill number 2");
  EXPECT_EQ(gPilot[victorPilot].kills, 2);
  EXPECT_EQ(gAirGroups[10].kills, 2);
  // Two kills starting from 98 also show that the morale gain stops at 99.
  EXPECT_EQ(gAirGroups[10].morale, 99);
  EXPECT_GT(gPilot[victorPilot].experience, 70);
  EXPECT_EQ(gTopScoringPilot, victorPilot);
  EXPECT_EQ(gAircraftTypes[1].lossesCampaign[LOSS_AIR_COMBAT], 2);
}

TEST_F(PilotFatesTest, NotableFatesAreReportedAndLeadersLoseTheirCommand) {
  PlaceLeader(5, {.name = "Thach J.", .rank = 27, .airGroupId = 10});
  // Pilot, leader record and group must all point at each other: the pilot and the group name
  // leader 5, and the leader names group 10. The end of the test checks that the pilot's and the
  // group's links are both cleared.
  gAirGroups[10].leader = 5;
  int32_t plane = CrewedPlane(10, {.name = "Thach J.", .rank = 27, .leader = 5});
  int32_t pilot = gPlane[plane].pilot;
  gPilot[pilot].fate = FATE_KILLED;
  ReportPilotFate(pilot, 0);
  ASSERT_EQ(gOperationsReportLineCount, 1);
  EXPECT_EQ(ReportLine(0), "CDR Thach J. of VF-2 is KILLED");
  EXPECT_EQ(gNotableLostPilot, pilot);

  gPilot[pilot].rank = 58;  // beyond the rank names: reported without one
  ReportPilotFate(pilot, 0);
  EXPECT_EQ(ReportLine(1), " Thach J. of VF-2 is KILLED");

  gPilot[pilot].fate = FATE_ON_DUTY;
  gRandom2.SeedRandom(7);
  // One loss may leave him fit and still in command, so he is shot down again until he loses it,
  // at most 40 times. Each round needs a new plane, since the loss frees the old one, and a reset
  // of fate and wound so that he starts healthy.
  for (int i = 0; i < 40 && gPilot[pilot].leader != 0; ++i) {
    int32_t again = AddGroupPlane(10);
    SeatPilot(pilot, again);
    gPilot[pilot].fate = FATE_ON_DUTY;
    gPilot[pilot].wound = 0;
    HandlePlaneLoss(again, LOSS_OVER_OWN_BASE);
  }
  EXPECT_EQ(gPilot[pilot].leader, 0) << "a leader killed, captured or badly wounded gives up his command";
  EXPECT_EQ(gAirGroups[10].leader, 0);
}

TEST_F(PilotFatesTest, AGreenShipCrewLearnsPastNinetyNineAndEvenAtLevelZero) {
  DefineShipClass(1, 10, 20, 30);
  struct Case {
    int16_t pulseMark;  // below 12 the night crew trains
    int32_t level;
    uint8_t start;
    int lowest, highest;
  };
  // A roll at level 60 adds 1 to 60, so 95 ends between 96 and 155. Levels 0 and -3 still add
  // exactly 1.
  const Case cases[] = {{0, 0, 10, 11, 11}, {100, 60, 95, 96, 155}, {0, -3, 40, 41, 41}};
  for (const Case& c : cases) {
    Ship& ship = AddShip(30, 1, 0);
    ship.expDay = ship.expNight = c.start;
    gCampaignState.pulseMark = c.pulseMark;
    uint64_t before = gRandom2.GetDrawCount();
    RollShipCrewExperience(30, c.level);
    // One number is drawn even when the level leaves nothing to chance, so the later random
    // sequence does not depend on the level.
    EXPECT_EQ(gRandom2.GetDrawCount(), before + 1) << c.level;
    uint8_t trained = c.pulseMark < 12 ? ship.expNight : ship.expDay;
    EXPECT_GE(trained, c.lowest) << c.level;
    EXPECT_LE(trained, c.highest) << c.level;
    EXPECT_EQ(c.pulseMark < 12 ? ship.expDay : ship.expNight, c.start) << "the other crew is left alone";
  }
  // Past 99 in a few tries at level 60.
  gCampaignState.pulseMark = 100;
  int highest = 0;
  for (int i = 0; i < 5; ++i) {
    // Set back to 95 before each try, so passing 99 takes a single gain of 5 or more and not the
    // sum of several.
    gShips[30].expDay = 95;
    RollShipCrewExperience(30, 60);
    highest = std::max<int>(highest, gShips[30].expDay);
  }
  EXPECT_GT(highest, 99);
}

TEST_F(PilotFatesTest, RepairHoldsRanksToTheNationalityBand) {
  struct Case {
    uint8_t nationality;
    uint8_t rank;
    uint8_t expected;
  } cases[] = {{4, 10, 24}, {4, 25, 25}, {1, 0, 0}, {1, 9, 3}, {7, 50, 45}, {2, 5, 15}};
  for (const Case& c : cases) {
    // Set before the pilot is added, because the repaired record must show the group's
    // nationality.
    gAirGroups[10].nationality = c.nationality;
    int32_t pilot = AddGroupPilot(10, {.rank = c.rank});
    RepairPilotRecord(pilot);
    EXPECT_EQ(gPilot[pilot].rank, c.expected) << int(c.nationality) << "/" << int(c.rank);
    EXPECT_EQ(gPilot[pilot].serviceNationality, c.nationality);
  }
  // A name of a single letter counts as no name, and the repair empties the record.
  int32_t nameless = AddGroupPilot(10, {.name = "x"});
  RepairPilotRecord(nameless);
  EXPECT_EQ(gPilot[nameless].fate, FATE_EMPTY);
}

}  // namespace
