#include <gtest/gtest.h>

#include <cstring>

#include "ai/operations/carrier_cover.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 10;          // day 10 of the month: 10 mod 7 = HQ mod 7
constexpr int16_t STAGING = 300;    // at (70, 50)
constexpr int16_t SUPPLY = 301;
constexpr int16_t HOME = 302;
constexpr int16_t TARGET = 400;     // enemy base at (80, 50)

class CarrierCoverTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    ResetAirWorld();
    gComputerSide = 0;
    gActiveAiModule = 0;
    gAiActingSide = 0;
    PlaceAircraftType(1);
    PlaceHeadquarters(HQ, 70, 50, 0, 1, 5).hqPlan = 2;
    PlaceBase(STAGING, 70, 50, 0).hq = HQ;
    PlaceBase(SUPPLY, 60, 50, 0).hq = HQ;
    PlaceBase(HOME, 20, 20, 0);
    std::memcpy(PlaceBase(TARGET, 80, 50, 1).name, "Outpost", 8);
    gLocations[HQ].hqBase = STAGING;
    gLocations[HQ].hqPlanBase = SUPPLY;
    gLocations[HQ].target = TARGET;
    gCampaignState.homeBase[0][0] = HOME;
    nextShip_ = 1;
    nextGroup_ = 1;
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    gActiveAiModule = 0;
    gCoverTarget = 0;
  }

  // A carrier task force of the side at (x, y) with that many planes aboard.
  int16_t CarrierForce(int16_t side, int16_t x, int16_t y, uint8_t planes) {
    const int16_t ship = nextShip_++;
    const int16_t tf = SeaTaskForce(side, x, y, CARRIER, ship, 1);
    AirGroupFields fields;
    fields.side = side;
    fields.location = static_cast<int16_t>(SHIP_ID_BASE + ship);
    const int16_t group = nextGroup_++;
    PlaceAirGroup(group, fields);
    gAirGroups[group].readyCount = planes;
    Location& row = gLocations[tf];
    row.mission = TF_MISSION_AIR_COMBAT;
    row.missionKind = TF_MISSION_AIR_COMBAT;
    row.hq = HQ;
    row.planeCount = planes;
    return tf;
  }

  int16_t nextShip_ = 1;
  int16_t nextGroup_ = 1;
};

TEST_F(CarrierCoverTest, CarrierCommitmentFollowsTheCommandAndTheCampaign) {
  struct Case {
    const char* what;
    int16_t hq;
    int16_t plan;
    int16_t mapLeft;
    bool allowed;
    uint8_t flagAfter;
  };
  const Case cases[] = {
      {"an ordinary command", HQ, 2, 1, true, 1},
      {"a command that never commits", 100, 2, 1, false, 1},
      {"plan 13 refuses and clears its flag", HQ, 13, 1, false, 0},
      {"plan 13 on a partial map", HQ, 13, 20, true, 1},
  };
  for (const Case& c : cases) {
    PlaceHeadquarters(c.hq, 70, 50, 0, 1, 5).hqPlan = c.plan;
    gHqPlans[c.plan].carrierCover = 1;
    gCampaignState.mapTopLeft[0] = c.mapLeft;
    EXPECT_EQ(CarrierCommitAllowed(c.hq), c.allowed) << c.what;
    EXPECT_EQ(gHqPlans[c.plan].carrierCover, c.flagAfter) << c.what;
  }
}

TEST_F(CarrierCoverTest, GatheringLeadsWithTheFarthestUsableCarrierInsideTheBound) {
  const int16_t near = CarrierForce(0, 77, 50, 30);
  const int16_t far = CarrierForce(0, 75, 50, 30);
  const int16_t fewPlanes = CarrierForce(0, 74, 50, 19);
  const int16_t worn = CarrierForce(0, 76, 50, 30);
  gLocations[worn].replenishTarget = 900;
  const int16_t refuelling = CarrierForce(0, 76, 50, 30);
  gLocations[refuelling].needsFuel = 1;

  EXPECT_EQ(GatherCarriersForCover(HQ, TARGET), far);

  EXPECT_EQ(gLocations[near].orderedDestination, TARGET) << "every usable carrier is marked";
  EXPECT_EQ(gLocations[far].orderedDestination, TARGET);
  EXPECT_EQ(gLocations[fewPlanes].orderedDestination, 0);
  EXPECT_EQ(gLocations[worn].orderedDestination, 0);
  EXPECT_EQ(gLocations[refuelling].orderedDestination, 0);
}

TEST_F(CarrierCoverTest, CoverIsOrderedOnlyOnTheCommandsDayUnlessEnemyCarriersAreOut) {
  struct Case {
    const char* what;
    int16_t day;
    int16_t plan;
    bool enemyAtSea;
    bool ordered;
  };
  const Case cases[] = {
      {"the command's day", 10, 2, false, true},
      {"another day", 11, 2, false, false},
      {"another day with enemy carriers at sea", 11, 2, true, true},
      {"a command that never covers", 10, 6, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    gComputerSide = 3;
    gCampaignState.day = c.day;
    gLocations[HQ].hqPlan = c.plan;
    const int16_t lead = CarrierForce(0, 75, 50, 30);
    const int16_t second = CarrierForce(0, 76, 50, 30);
    if (c.enemyAtSea) {
      const int16_t enemy = CarrierForce(1, 100, 100, 40);
      gLocations[enemy].homeBase = TARGET;
    }
    NoticeRecorder notices;

    AssignCarrierCover(HQ, TARGET);

    EXPECT_EQ(gLocations[lead].destination == TARGET, c.ordered) << c.what;
    EXPECT_EQ(notices.Has("Carrier TF 1 is assigned to COVER Outpost operation"), c.ordered) << c.what;
    if (!c.ordered) continue;
    EXPECT_EQ(gLocations[lead].routeTarget, 2) << c.what;
    EXPECT_EQ(gLocations[lead].retirement, 1) << c.what;
    EXPECT_EQ(gLocations[second].moveGroup, lead) << c.what;
    EXPECT_EQ(gLocations[second].aiAssignment, HQ) << c.what;
    EXPECT_EQ(gLocations[lead].hasOrderedDestination, 0) << c.what;
  }
}

TEST_F(CarrierCoverTest, PlannedCoverHoldsTheCarriersOnTheMissionAndClearsTheFormationFlags) {
  const int16_t lead = CarrierForce(0, 75, 50, 30);
  const int16_t second = CarrierForce(0, 76, 50, 30);
  const int16_t operation = SeaTaskForce(0, 70, 50, DESTROYER, 50, 1);
  gLocations[HQ].operationTaskForce = operation;

  EXPECT_EQ(PlanCarrierCover(HQ, TARGET), 1);

  EXPECT_EQ(gLocations[lead].hasOrderedDestination, 1);
  EXPECT_EQ(gLocations[lead].destination, TARGET);
  EXPECT_EQ(gLocations[second].coveredOperationTf, operation);
  EXPECT_EQ(gAllowReservedShips, 0);
  EXPECT_EQ(gIdleShipFormationMode, 0);
  EXPECT_EQ(gCoverTarget, 0);
  EXPECT_EQ(gSelectedTaskForce, 0);
}

TEST_F(CarrierCoverTest, ACommandThatMayNotCommitCarriersFallsBackToPlainCover) {
  gLocations[HQ].hqPlan = 13;
  const int16_t lead = CarrierForce(0, 75, 50, 30);

  EXPECT_EQ(PlanCarrierCover(HQ, TARGET), 0);

  EXPECT_EQ(gLocations[lead].destination, TARGET);
  EXPECT_EQ(gLocations[lead].hasOrderedDestination, 0);
}

TEST_F(CarrierCoverTest, CoverBasesAreSoughtInABoxThatDependsOnTheSide) {
  struct Case {
    int16_t side;
    int16_t dx;
    bool found;
  };
  const Case cases[] = {{1, 60, true}, {1, 61, false}, {0, 61, true}};
  for (const Case& c : cases) {
    SetUp();
    gLocations[HQ].side = c.side;
    Location& base = PlaceBase(500, static_cast<int16_t>(10 + c.dx), 120, c.side);
    base.hq = HQ;
    base.carrierAircraft = 80;
    PlaceBase(501, 10, 120, c.side == 0 ? 1 : 0);
    EXPECT_EQ(ChooseCoverBase(HQ, 501) == 500, c.found) << c.side << " " << c.dx;
  }
}

TEST_F(CarrierCoverTest, SightedEnemyCarriersDrawCoverToTheNearestAirfieldBase) {
  const int16_t own = CarrierForce(0, 75, 60, 30);
  const int16_t enemy = CarrierForce(1, 90, 60, 60);
  gLocations[enemy].peakDetectionLevel = 2;
  gLocations[enemy].homeBase = TARGET;
  Location& forward = PlaceBase(303, 85, 60, 0, 3, 3);
  forward.hq = HQ;
  PlaceBase(304, 88, 60, 0, 3, 1).hq = HQ;  // nearer, but its airfield is too small

  ChooseCarrierCoverTarget(HQ);

  EXPECT_EQ(gLocations[own].destination, 303);
  EXPECT_EQ(gLocations[own].orderedDestination, 303);
}

}  // namespace

namespace {

// Carriers covering one of their own bases strike at the command's objective, and at
// nothing when the command has none: never at the friendly base itself.
TEST_F(CarrierCoverTest, CarriersCoveringAFriendlyBaseAimAtTheCommandsObjectiveOnly) {
  for (const int16_t objective : {TARGET, int16_t{0}}) {
    SetUp();
    gCampaignState.day = 10;
    gLocations[HQ].target = static_cast<uint16_t>(objective);
    const int16_t carriers = CarrierForce(0, 75, 50, 30);

    AssignCarrierCover(HQ, SUPPLY);

    EXPECT_EQ(gLocations[carriers].destination, SUPPLY) << objective;
    EXPECT_EQ(gLocations[carriers].target, objective) << objective;
  }
}

}  // namespace
