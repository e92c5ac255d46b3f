#include <gtest/gtest.h>

#include "ai/planning/invasion_preparation.h"
#include "tests/ai/invasion_world.h"
#include "tests/ai/land_planning_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/selection.h"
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

}  // namespace
