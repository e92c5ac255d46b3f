#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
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

  // Escort carriers with planes aboard and the two patrol craft their formation needs,
  // docked at the place and numbered on from `first`.
  static void DockEscortCarriers(int16_t first, int16_t place) {
    DefineShipClass(ESCORT_CARRIER, SHIP_CVE, 16, 18);
    DefineShipClass(PATROL_CRAFT, SHIP_PC, 14, 20);
    AddShip(first, ESCORT_CARRIER, place).aircraftAboard = 12;
    AddShip(static_cast<int16_t>(first + 1), PATROL_CRAFT, place);
    AddShip(static_cast<int16_t>(first + 2), PATROL_CRAFT, place);
  }

  static constexpr int16_t ESCORT_CARRIER = 30;
  static constexpr int16_t PATROL_CRAFT = 31;
  static constexpr int16_t CRUISER = 32;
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

namespace {

// The cover base steers only the formations of the cover step: a builder run afterwards
// that sets none of its own measures its range to its command's target again.
TEST_F(CarrierCoverTest, CoverStepsLeaveNoCoverBaseBehindForLaterBuilders) {
  gCampaignState.day = 10;
  CarrierForce(0, 75, 50, 30);
  gLocations[SUPPLY].carrierAircraft = 40;  // the carriers form at the supply base
  AssignCarrierCover(HQ, TARGET);
  EXPECT_EQ(gCoverTarget, 0);

  gCoverTarget = 0;
  AssignEscortCarrierCover(HQ, TARGET);
  EXPECT_EQ(gCoverTarget, 0);
}

// With no cover base the escort carriers form at the escort point alone, so those of the
// staging base form before those at home.
TEST_F(CarrierCoverTest, WithoutACoverBaseEscortCarriersFormAtTheStagingBaseBeforeHome) {
  DockEscortCarriers(20, HOME);
  DockEscortCarriers(30, STAGING);

  AssignEscortCarrierCover(HQ, TARGET);

  const int16_t atStaging = gShips[30].taskForceId;
  const int16_t atHome = gShips[20].taskForceId;
  ASSERT_TRUE(IsTaskForceId(atStaging));
  ASSERT_TRUE(IsTaskForceId(atHome));
  EXPECT_EQ(gLocations[atStaging].missionKind, 14);
  EXPECT_LT(atStaging, atHome);
}

TEST_F(CarrierCoverTest, EscortCarrierCoverSendsTheCommandsEscortCarriersWithItsOperation) {
  gComputerSide = 3;
  const int16_t operation = SeaTaskForce(0, 70, 50, DESTROYER, 50, 1);
  gLocations[operation].destination = TARGET;
  gLocations[operation].homeBase = STAGING;
  gLocations[HQ].operationTaskForce = operation;
  const int16_t escort = CarrierForce(0, 74, 50, 20);
  gLocations[escort].missionKind = 14;
  const int16_t fleet = CarrierForce(0, 75, 50, 30);
  const int16_t otherCommand = CarrierForce(0, 76, 50, 20);
  gLocations[otherCommand].missionKind = 14;
  gLocations[otherCommand].hq = 11;
  const int16_t fleetDestination = gLocations[fleet].destination;
  NoticeRecorder notices;

  EXPECT_TRUE(AssignEscortCarrierCover(HQ, TARGET));

  const Location& row = gLocations[escort];
  EXPECT_EQ(row.destination, TARGET);
  EXPECT_EQ(row.orderedDestination, TARGET);
  EXPECT_EQ(row.aiAssignment, HQ);
  EXPECT_EQ(row.moveGroup, operation) << "they sail with the operation's task force";
  EXPECT_EQ(row.routeTarget, 0);
  EXPECT_EQ(row.homeBase, STAGING);
  EXPECT_EQ(row.destX, 80);
  EXPECT_TRUE(notices.Has("Escort Carrier TF " + std::to_string(escort % 7000) +
                          " is assigned to COVER Outpost operation"));
  EXPECT_EQ(gLocations[fleet].destination, fleetDestination) << "fleet carriers are not escort carriers";
  EXPECT_NE(gLocations[otherCommand].destination, TARGET) << "another command's escort carriers";

  gLocations[escort].replenishTarget = 900;
  EXPECT_FALSE(AssignEscortCarrierCover(HQ, TARGET)) << "none left that may go";
}

// A carrier task force waiting to refuel is sent to the nearest fuelled port on the way,
// and keeps the cover target for afterwards unless it is newly formed.
TEST_F(CarrierCoverTest, CarriersDueToRefuelPutInAtAFuelledPortFirst) {
  for (const int16_t mark : {int16_t{0}, int16_t{9999}}) {
    SetUp();
    gCampaignState.day = 10;
    Location& port = gLocations[SUPPLY];
    port.fuel = 30000;
    port.supply = 1000;
    CarrierForce(0, 75, 50, 30);
    const int16_t thirsty = CarrierForce(0, 65, 50, 30);
    Location& row = gLocations[thirsty];
    row.needsFuel = 1;
    row.homeBase = HOME;
    row.replenishTarget = mark;
    row.moveGroup = 7999;

    AssignCarrierCover(HQ, TARGET);

    EXPECT_EQ(row.refuelAt, SUPPLY) << mark;
    EXPECT_EQ(row.destination, SUPPLY) << mark;
    EXPECT_EQ(row.destX, 60) << mark;
    EXPECT_EQ(row.moveGroup, 0) << mark;
    EXPECT_EQ(row.orderedDestination, mark == 0 ? TARGET : 0) << mark;
    EXPECT_EQ(row.target, mark == 0 ? TARGET : 0) << mark;
    EXPECT_EQ(row.homeBase, mark == 0 ? STAGING : HOME) << mark;
  }
}

// Scripted cover needs twice the enemy's carrier air; a target weaker than the die is
// exchanged for the best-held enemy base nearby.
TEST_F(CarrierCoverTest, ScriptedCoverNeedsCarrierSuperiorityAndMayShiftToAStrongerBase) {
  struct Case {
    const char* what;
    bool enemyCarrier;
    int16_t targetPlanes;
    int16_t expected;  // where the carriers go, 0 for nowhere
  };
  constexpr int16_t AIRFIELD = 401;  // an enemy base at (84, 50)
  const Case cases[] = {
      {"superior and a strong target", false, 30, TARGET},
      {"a target weaker than the die", false, 5, AIRFIELD},
      {"the enemy's carriers match ours", true, 30, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    ClearScriptedDiceDraws();
    gShipClasses[CARRIER].capacity = 60;
    const int16_t carriers = CarrierForce(0, 75, 50, 30);
    if (c.enemyCarrier) AddShip(3000, CARRIER, 0);
    gLocations[TARGET].planeCount = c.targetPlanes;
    PlaceBase(AIRFIELD, 84, 50, 1).planeCount = 40;
    ScriptDiceDraws({10});

    ScriptedCarrierCover(HQ, TARGET);

    EXPECT_EQ(gLocations[carriers].destination, c.expected) << c.what;
    EXPECT_EQ(gLocations[carriers].hasOrderedDestination, c.expected != 0 ? 1 : 0) << c.what;
  }
}

// Support for an invasion at sea: carrier cover, then a bombardment group from the supply
// base sent straight at the target; nothing for a weakly held target.
TEST_F(CarrierCoverTest, AnInvasionAtSeaGetsCarrierCoverAndABombardmentGroup) {
  for (const int16_t planes : {int16_t{24}, int16_t{25}}) {
    SetUp();
    gCampaignState.day = 10;
    DefineShipClass(CRUISER, SHIP_CA, 18, 33);
    for (int16_t ship = 40; ship < 42; ++ship) AddShip(ship, CRUISER, SUPPLY);
    for (int16_t ship = 42; ship < 46; ++ship) AddShip(ship, DESTROYER, SUPPLY);
    const int16_t carriers = CarrierForce(0, 75, 50, 30);
    gLocations[TARGET].planeCount = planes;

    SupportInvasionAtSea(HQ, TARGET);

    const bool supported = planes > 24;
    EXPECT_EQ(gLocations[carriers].destination == TARGET, supported) << planes;
    const int16_t bombardment = gShips[40].taskForceId;
    ASSERT_EQ(IsTaskForceId(bombardment), supported) << planes;
    if (!supported) continue;
    const Location& row = gLocations[bombardment];
    EXPECT_EQ(row.destination, TARGET);
    EXPECT_EQ(row.homeBase, STAGING);
    EXPECT_EQ(row.moveGroup, 0);
    EXPECT_EQ(row.retirement, 0);
    EXPECT_EQ(gCoverTarget, 0);
    EXPECT_EQ(gSelectedTaskForce, 0);
  }
}

// The amphibious force farthest out within the staging base's reach leads, unless it
// carries no more than half the troops; the others bound for the target follow it.
TEST_F(CarrierCoverTest, TheFarthestLoadedAmphibiousForceLeadsTheApproach) {
  // Troops aboard are recounted from the units the ships carry: a squad loads as one.
  constexpr int16_t SQUAD = 50;
  DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 1);
  auto amphibious = [&](int16_t x, int32_t troops, uint8_t mission = TF_MISSION_TRANSPORT) {
    const int16_t ship = nextShip_++;
    const int16_t tf = SeaTaskForce(0, x, 50, TRANSPORT, ship, 1);
    if (troops > 0) {
      const int16_t unit = static_cast<int16_t>(1000 + ship);
      PlaceGroundUnit(unit, 0, 0, 0).carryingShip = ship;
      SetUnitElements(unit, 0, SQUAD, static_cast<int16_t>(troops));
      gShips[ship].cargoUnit = unit;
    }
    Location& row = gLocations[tf];
    row.hq = HQ;
    row.mission = mission;
    row.missionKind = 15;
    row.orderedDestination = TARGET;
    return tf;
  };
  const int16_t lead = amphibious(72, 3000);           // 8 hexes out
  const int16_t nearer = amphibious(74, 1600);         // 6 hexes out
  const int16_t lighter = amphibious(71, 1400);        // farther, but under half the lead's troops
  const int16_t beyond = amphibious(69, 5000);         // beyond the staging base's 10 hexes
  const int16_t close = amphibious(77, 0, TF_MISSION_SURFACE_COMBAT);  // 3 hexes out
  const int16_t carriers = amphibious(73, 0, TF_MISSION_AIR_COMBAT);

  PositionTaskForcesNear(HQ, TARGET);

  EXPECT_EQ(gLocations[TARGET].hqBase, STAGING);
  const Location& first = gLocations[lead];
  EXPECT_EQ(first.destination, TARGET);
  EXPECT_EQ(first.hasOrderedDestination, 1);
  EXPECT_EQ(first.retirement, 1);
  EXPECT_EQ(first.moveGroup, 0);
  for (const int16_t follower : {nearer, lighter, beyond}) {
    EXPECT_EQ(gLocations[follower].moveGroup, lead) << follower;
    EXPECT_EQ(gLocations[follower].target, TARGET) << follower;
  }
  EXPECT_EQ(gLocations[close].target, TARGET);
  EXPECT_EQ(gLocations[close].moveGroup, 0) << "within 4 hexes it goes on alone";
  EXPECT_EQ(gLocations[carriers].target, 0) << "carriers are not part of the approach";
  EXPECT_EQ(gLocations[carriers].moveGroup, 0);
}

}  // namespace

namespace {

// A bombardment force bound for an enemy base counts as covered by a surface group that
// sails with it or for the same place and is no farther out; from turn 6 an enemy base
// with planes asks for carriers instead, and the force itself never counts.
TEST_F(CarrierCoverTest, ASurfaceGroupWithTheForceOrBoundForItsTargetCoversIt) {
  struct Case {
    const char* what;
    int16_t x;  // of the surface group, 0 for none
    uint8_t mission;
    int16_t following;
    uint8_t refuelling;
    int16_t turn;
    bool covered;
  };
  const Case cases[] = {
      {"a group in the force's hex", 70, TF_MISSION_SURFACE_COMBAT, 0, 0, 5, true},
      {"a bombardment group nearer the target", 75, TF_MISSION_BOMBARDMENT, 0, 0, 5, true},
      {"a group farther out", 60, TF_MISSION_SURFACE_COMBAT, 0, 0, 5, false},
      {"a nearer group following another force", 75, TF_MISSION_SURFACE_COMBAT, 7999, 0, 5, false},
      {"a group on its way to refuel", 70, TF_MISSION_SURFACE_COMBAT, 0, 1, 5, false},
      {"a carrier group", 70, TF_MISSION_AIR_COMBAT, 0, 0, 5, false},
      {"the force alone", 0, 0, 0, 0, 5, false},
      {"an enemy base with planes from turn 6, its theatre not executing", 70, TF_MISSION_SURFACE_COMBAT, 0, 0, 6,
       false},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.turn = c.turn;
    gLocations[TARGET].planeCount = 10;
    const int16_t force = SeaTaskForce(0, 70, 50, DESTROYER, 60, 3);
    gLocations[force].mission = TF_MISSION_BOMBARDMENT;
    gLocations[force].destination = TARGET;
    gLocations[force].destroyers = 3;
    if (c.x > 0) {
      const int16_t group = SeaTaskForce(0, c.x, 50, DESTROYER, 70, 3);
      Location& row = gLocations[group];
      row.mission = c.mission;
      row.destination = TARGET;
      row.destroyers = 3;
      row.moveGroup = c.following;
      row.needsFuel = c.refuelling;
    }
    EXPECT_EQ(ConsiderCarrierCoverForTaskForce(force), c.covered) << c.what;
  }
}

// A carrier force gets the nearest well-loaded replenishment force that can reach it;
// on the way, spent ones and those beyond their range are called home.
TEST_F(CarrierCoverTest, ACarrierForceGetsALoadedOilerGroupAndSpentOnesGoHome) {
  const int16_t carriers = CarrierForce(0, 75, 50, 30);
  gLocations[carriers].homeBase = STAGING;
  auto oilers = [&](int16_t y, uint32_t load) {
    const int16_t tf = SeaTaskForce(0, 70, y, DESTROYER, nextShip_++, 1);
    Location& row = gLocations[tf];
    row.mission = TF_MISSION_REPLENISHMENT;
    row.missionKind = TF_MISSION_REPLENISHMENT;
    row.computerControl = 1;
    row.homeBase = STAGING;
    row.cargoCapacity = 1000;
    row.cargoLoad = load;
    row.target = TARGET;
    return tf;
  };
  const int16_t spent = oilers(50, 200);    // under a quarter of its capacity
  const int16_t far = oilers(140, 900);     // 90 hexes out: beyond its range
  const int16_t halfFull = oilers(52, 500);  // not more than half its capacity
  const int16_t loaded = oilers(51, 900);
  const int16_t busy = oilers(50, 900);
  gLocations[busy].hasOrderedDestination = 1;

  EXPECT_TRUE(EnsureReplenishmentFor(carriers));

  EXPECT_EQ(gLocations[loaded].moveGroup, carriers);
  EXPECT_EQ(gLocations[loaded].hasOrderedDestination, 1);
  for (const int16_t home : {spent, far}) {
    EXPECT_EQ(gLocations[home].destination, STAGING) << home;
    EXPECT_EQ(gLocations[home].disbandBase, STAGING) << home;
    EXPECT_EQ(gLocations[home].destY, 50) << home;
    EXPECT_EQ(gLocations[home].target, 0) << home;
  }
  EXPECT_EQ(gLocations[halfFull].moveGroup, 0);
  EXPECT_EQ(gLocations[busy].moveGroup, 0);
  EXPECT_TRUE(EnsureReplenishmentFor(carriers)) << "it now has one";

  const int16_t alone = CarrierForce(0, 90, 90, 30);
  gLocations[alone].homeBase = STAGING;
  EXPECT_FALSE(EnsureReplenishmentFor(alone)) << "the only loaded group left is busy";
}

}  // namespace
