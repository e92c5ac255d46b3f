/*
 * Runs one twelve-hour pulse over two bases that differ only in pending bomb damage, and checks
 * that the industry of the undamaged one is left alone.
 */
#include <gtest/gtest.h>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "turn/base_industry.h"
#include "turn/twelve_hour_pulse.h"
#include "world/campaign_state.h"
#include "world/location.h"

namespace {

using BombingPulseTest = TurnTest;

TEST_F(BombingPulseTest, ThePulseWorksOffPendingBombDamageOnlyAtBasesThatHaveSome) {
  Location& bombed = PlaceBase(300, 30, 30, 0);
  Location& quiet = PlaceBase(301, 32, 32, 0);
  SetUnitElements(300, 0, DEVICE_HEAVY_INDUSTRY, 2000);
  SetUnitElements(301, 0, DEVICE_HEAVY_INDUSTRY, 2000);
  bombed.pendingElementUpdate = 19000000;

  RunTwelveHourPulse();
  EXPECT_EQ(bombed.pendingElementUpdate, 1900000);
  EXPECT_LT(bombed.deviceCounts[0], 2000);
  // Damage moves devices from working to disabled, so both counts must still add up to 2000.
  EXPECT_EQ(bombed.deviceCounts[0] + bombed.disabledCounts[0], 2000);
  EXPECT_EQ(quiet.deviceCounts[0], 2000);
  EXPECT_EQ(quiet.disabledCounts[0], 0);
}

}  // namespace
