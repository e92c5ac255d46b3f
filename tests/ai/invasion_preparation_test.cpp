#include <gtest/gtest.h>

#include "ai/planning/invasion_preparation.h"
#include "tests/ai/invasion_world.h"
#include "tests/ai/land_planning_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"

namespace {

// A place that is no base: a location of type 2 five hexes past TARGET.
constexpr int16_t PLACE = 500;

TEST_F(LandPlanningTest, ANonBaseTargetIsInvadedByWayOfItsNearestFriendlyPort) {
  for (const bool port : {true, false}) {
    SetUp();
    Location& hq = gLocations[HQ];
    hq.hqPlanBase = FROM;
    hq.hqBase = FROM;
    hq.supplyCapacity = -1;  // the lift tally leaves its sum here
    Location& from = gLocations[FROM];
    from.hq = HQ;
    from.port = port ? 3 : 0;
    from.fuel = 0;  // the step then waits for fuel
    Location& place = PlaceBase(PLACE, 25, 10, SIDE_ALLIED);
    place.type = 2;
    place.hqBase = FROM;
    Location& bound = Unit(1000, 10, 50);
    bound.target = FROM;
    bound.strength() = 300;  // its load cost

    EXPECT_FALSE(PrepareInvasion(HQ, PLACE, 0));

    EXPECT_EQ(from.target, PLACE) << "the stage base is aimed before the target is looked at";
    if (port) {
      EXPECT_EQ(place.forwardAirBase, FROM);
      EXPECT_EQ(hq.supplyCapacity, 300) << "the lift is tallied for the port that stands in";
    } else {
      EXPECT_EQ(place.forwardAirBase, 0);
      EXPECT_EQ(hq.supplyCapacity, -1) << "refused before any tally";
    }
  }
}

// The invasion is launched from the stage base: ready troops there, the stage stocked,
// Japanese fighters over the target.
class InvasionLaunchTest : public InvasionTest {
 protected:
  static Location& ReadyTroopsAtStage() {
    ResetAirWorld();
    Location& a = gLocations[STAGE];
    a.supply = 1000000;
    a.fuel = 1000000;
    AddAmphibiousShipping(STAGE, 100);  // lift 200: too little for the troops
    // A large transport on fire makes the stage base a large port, but cannot sail.
    DefineShipClass(32, SHIP_AP, 10, 14, 6000, 1000, 20000);
    AddShip(150, 32, STAGE).fires = 1;
    Location& t = gLocations[TARGET];
    t.hqBase = STAGE;
    PlaceHeadquarters(21, 90, 90, SIDE_ALLIED, HQ_KIND_COMMAND, 5);
    t.hq = 21;  // the target's air balance is reckoned for its own side
    PlaceAircraftType(1, {.kind = KIND_FIGHTER, .range = 30});
    PlaceAirGroup(1, {.side = SIDE_JAPANESE, .nationality = 1, .location = STAGE});
    gAirGroups[1].readyCount = 100;
    Location& troops = Infantry(1000, STAGE, 500);
    troops.readiness = 80;
    return troops;
  }
};

// With a unit of the side already ashore on the target and a large port, no lift is
// demanded of the landing force, so the two small landing ships in port suffice;
// otherwise the troops' full lift is asked and no force forms.
TEST_F(InvasionLaunchTest, TheLandingForceSailsWithTheTroopsAndAsksNoLiftWhereTheSideIsAlreadyAshore) {
  for (const bool ashore : {true, false}) {
    SetUp();
    const Location& troops = ReadyTroopsAtStage();
    if (ashore) Infantry(1001, TARGET, 10).target = 0;
    NoticeRecorder notices;

    const bool launched = PrepareInvasion(HQ, TARGET, 0);

    EXPECT_EQ(launched, ashore);
    EXPECT_EQ(gSelectedTaskForce, 0);
    EXPECT_EQ(gCoverTarget, 0);
    if (!ashore) {
      EXPECT_EQ(gLocations[HQ].operationTaskForce, 0);
      continue;
    }
    const int16_t tf = gLocations[HQ].operationTaskForce;
    ASSERT_GE(tf, FIRST_TF_ID);
    const Location& force = gLocations[tf];
    EXPECT_EQ(force.destination, TARGET);
    EXPECT_EQ(force.orderedDestination, TARGET);
    EXPECT_EQ(force.target, TARGET);
    EXPECT_EQ(force.disbandBase, STAGE);
    EXPECT_EQ(force.aiAssignment, HQ);
    EXPECT_EQ(force.retirement, 1);
    EXPECT_EQ(force.computerControl, 1);
    EXPECT_EQ(troops.operationHq, HQ);
    EXPECT_TRUE(IsUnitAboard(1000, tf));
    EXPECT_TRUE(notices.Has("is ready to INVADE"));
    EXPECT_TRUE(notices.Has("will move by SEA to INVADE"));
  }
}

// Cruisers and destroyers held back at the supply base (the stage base's own are freed
// by the step itself) form the invasion's bombardment force; the permission ends with
// the call.
TEST_F(InvasionLaunchTest, ShipsHeldBackAtTheSupplyBaseJoinTheInvasionsCoveringForces) {
  constexpr int16_t CRUISER = 33;
  ReadyTroopsAtStage();
  DefineShipClass(CRUISER, SHIP_CA, 18, 33, 6000, 1000, 0);
  Infantry(1001, TARGET, 10).target = 0;
  for (int16_t ship = 160; ship < 166; ++ship) {
    AddShip(ship, ship < 162 ? CRUISER : DESTROYER, SUPPLY).reservedFlag = 1;
  }

  EXPECT_TRUE(PrepareInvasion(HQ, TARGET, 0));

  for (int16_t ship = 160; ship < 166; ++ship) {
    EXPECT_TRUE(IsTaskForceId(gShips[ship].taskForceId)) << "ship " << ship;
  }
  EXPECT_EQ(gAllowReservedShips, 0);
}

TEST_F(InvasionTest, AMajorAmphibConvoyCarriesTheEarmarkedUnitsButNeverInland) {
  for (const bool inland : {false, true}) {
    SetUp();
    AddAmphibiousShipping(SUPPLY, 100);
    gLocations[SUPPLY].cargoCapacity = 10000;
    Location& unit = Infantry(1000, SUPPLY);
    unit.strength() = 50;
    const Location& t = gLocations[TARGET];
    gHexMap[HexGridIndex(t.x, t.y)].sideSummary = inland ? 2 : 1;
    NoticeRecorder notices;

    SendMajorAmphibConvoy(HQ, SUPPLY, TARGET);

    const int16_t tf = gLocations[HQ].operationTaskForce;
    if (inland) {
      EXPECT_EQ(tf, 0);
      EXPECT_EQ(unit.carrier, 0);
      continue;
    }
    ASSERT_GE(tf, FIRST_TF_ID);
    EXPECT_EQ(gLocations[tf].destination, TARGET);
    EXPECT_EQ(gLocations[tf].homeBase, STAGE);
    EXPECT_EQ(unit.operationHq, HQ);
    EXPECT_TRUE(IsUnitAboard(1000, tf));
    EXPECT_TRUE(notices.Has("Major Amphib Convoy"));
    EXPECT_EQ(gSelectedTaskForce, 0);
    EXPECT_EQ(gCoverTarget, 0);
  }
}

// A troop convoy to the stage base carries the earmarked troops there, stays on its
// station (no retirement) and leaves the headquarters' operation task force alone.
TEST_F(InvasionTest, AMajorTroopConvoyShipsTheEarmarkedTroopsToTheStageBase) {
  constexpr int16_t AP = 32;
  DefineShipClass(AP, SHIP_AP, 10, 14, 6000, 1000, 100);
  AddShip(200, AP, SUPPLY);
  AddShip(201, AP, SUPPLY);
  gLocations[SUPPLY].cargoCapacity = 10000;
  Infantry(1000, SUPPLY, 50).target = STAGE;
  NoticeRecorder notices;

  SendMajorTroopConvoy(HQ, SUPPLY, STAGE);

  int16_t tf = 0;
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS && tf == 0; ++id) {
    if (gLocations[id].type == LOC_TYPE_TASK_FORCE && gLocations[id].orderedDestination == STAGE) tf = id;
  }
  ASSERT_GE(tf, FIRST_TF_ID);
  const Location& convoy = gLocations[tf];
  EXPECT_EQ(convoy.destination, STAGE);
  EXPECT_EQ(convoy.homeBase, STAGE);
  EXPECT_EQ(convoy.disbandBase, STAGE);
  EXPECT_EQ(convoy.retirement, 0);
  EXPECT_EQ(convoy.computerControl, 1);
  EXPECT_TRUE(IsUnitAboard(1000, tf));
  EXPECT_EQ(gLocations[HQ].operationTaskForce, 0);
  EXPECT_TRUE(notices.Has("Major Troop Convoy"));
  EXPECT_TRUE(notices.Has("will move by sea to"));
  EXPECT_EQ(gSelectedTaskForce, 0);
}

}  // namespace
