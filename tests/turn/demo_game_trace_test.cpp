#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/new_campaign.h"
#include "tests/support/demo_data_copy.h"
#include "tests/support/step_trace.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "world/air_group_index.h"
#include "world/campaign_state.h"
#include "world/cargo_index.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/hex_occupancy.h"
#include "world/index_checks.h"
#include "world/new_game_build.h"
#include "world/map_view_state.h"
#include "world/preferences.h"
#include "world/save_registry.h"

// The regression guard of the whole game: a seeded demo game of 21 days with the
// computer on both sides, written as the routines each day runs, in order, and a
// digest of every saved block at the end of each day. A change that alters it on
// purpose updates demo_game_trace.txt in the same commit; the trace this run made is
// left in the build tree to diff against. The same game is also played with the index
// checks on, in any build, to show the indexes stand in for their scans exactly.

namespace {

constexpr int TRACE_DAYS = 21;
constexpr int CHECKED_DAYS = 7;
constexpr uint32_t TRACE_SEED = 17;

std::vector<std::string> gTrace;
int gDaysLeft = 0;
// Called at the end of each day, after its digests; none for the plain trace.
void (*gEndOfDay)() = nullptr;

void TraceStep(const char* step) {
  if (TraceTurnStep(gTrace, step) && gEndOfDay != nullptr) gEndOfDay();
  if (std::string(step) == "ExecuteDays" && --gDaysLeft <= 0) gLeaveGame = 1;
}

class DemoGameTraceTest : public TurnTest {
 protected:
  // A new game of the demo scenario as the front end starts it, run for some days with
  // every step traced.
  void PlayDemoDays(int days) {
    std::string error;
    ASSERT_TRUE(WriteFreshDemoDataFolder(DataFolder(), &error)) << error;
    // As the front end resets before a new game, so that no earlier test's state leaks in.
    ZeroGameStateBlocks();
    // The view is saved but kept through that reset; a new process starts it at 0, 0.
    gMapViewX = 0;
    gMapViewY = 0;
    ResetWorld();
    ResetAirWorld();
    AttachHeapSaveBlocks();
    ASSERT_TRUE(ReadHexData());
    gCampaignState.scenario = DEMO_SCENARIO_SLOT;
    gRandom.SeedRandom(TRACE_SEED);
    gRandom2.SeedRandom(TRACE_SEED);
    BuildWorldFromDatabase();
    gCampaignState.gameSeed = static_cast<uint16_t>(TRACE_SEED);
    gComputerSide = AI_PLAYS_BOTH;
    gPreferences.turnCycle = 1;
    InitNewCampaign();

    gTrace.clear();
    gDaysLeft = days;
    gLeaveGame = 0;
    SetTurnStepObserver(TraceStep);
    RunTurnLoop();
    SetTurnStepObserver(nullptr);
  }
};

int gDaysIndexed = 0;

// At the end of a day: indexes rebuilt from a full scan there hold every row.
void CheckIndexesHoldEveryRow() {
  const HexOccupancy occupancy;
  const CargoIndex cargo;
  const AirGroupIndex airGroups;
  EXPECT_TRUE(occupancy.HoldsEveryRow());
  EXPECT_TRUE(cargo.HoldsEveryRow());
  EXPECT_TRUE(airGroups.HoldsEveryGroup());
  ++gDaysIndexed;
}

TEST_F(DemoGameTraceTest, TheDaysPassEveryIndexCheckAndFollowTheStoredTrace) {
  const bool checksWere = IndexChecksEnabled();
  SetIndexChecksEnabled(true);
  gDaysIndexed = 0;
  gEndOfDay = CheckIndexesHoldEveryRow;
  PlayDemoDays(CHECKED_DAYS);
  gEndOfDay = nullptr;
  SetIndexChecksEnabled(checksWere);
  EXPECT_EQ(gDaysIndexed, CHECKED_DAYS);

  // The stored run goes on past these days: compare up to the last day's digests.
  size_t compared = 0;
  for (size_t i = 0; i < gTrace.size(); ++i) {
    if (gTrace[i].rfind("  block ", 0) == 0) compared = i + 1;
  }
  ASSERT_GT(compared, 0u);
  const std::vector<std::string> stored = ReadLines(QV_TRACE_STORED);
  ASSERT_GE(stored.size(), compared) << "no stored trace at " << QV_TRACE_STORED;
  for (size_t i = 0; i < compared; ++i) {
    ASSERT_EQ(gTrace[i], stored[i]) << "line " << i + 1;
  }
}

TEST_F(DemoGameTraceTest, TwentyOneComputerDaysOfTheDemoGameFollowTheStoredTrace) {
  PlayDemoDays(TRACE_DAYS);
  gTrace.emplace_back("end");
  AppendBlockDigests(gTrace);

  const std::string parting = CompareWithStoredTrace(gTrace, QV_TRACE_STORED, QV_TRACE_ACTUAL);
  EXPECT_TRUE(parting.empty()) << parting;
}

}  // namespace
