#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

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
#include "world/preferences.h"
#include "world/save_registry.h"

// The seeded demo game of the stored trace (demo_game_trace_test.cpp) played with the
// index checks on, in any build: every read of an index during its days is compared
// with a full scan of the table (a miss stops the program), indexes built at the end of
// each day hold every row, and the days leave the same trace and saved blocks as the
// stored run.

namespace {

constexpr int CHECKED_DAYS = 7;
constexpr uint32_t TRACE_SEED = 17;

std::vector<std::string> gTrace;
int gDaysLeft = 0;
int gDaysIndexed = 0;

void AppendBlockDigests() {
  for (const SaveBlock& block : gSaveBlocks) {
    if (block.id == 0 || block.data == nullptr || block.id == SAVE_BLOCK_DESCRIPTION) continue;
    const int32_t size = GetSaveBlockSize(block);
    if (size < 1) continue;
    const uLong crc = crc32(0L, static_cast<const Bytef*>(block.data), static_cast<uInt>(size));
    char line[64];
    std::snprintf(line, sizeof line, "  block %d size %d crc %08lx", block.id, size, crc);
    gTrace.emplace_back(line);
  }
}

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

void TraceStep(const char* step) {
  const std::string name = step;
  if (name == "TickUserInterface") return;
  if (name == "AdvanceDate") {
    char line[64];
    std::snprintf(line, sizeof line, "day %d/%d/%d turn %d", gCampaignState.year, gCampaignState.month,
                  gCampaignState.day, gCampaignState.turn);
    gTrace.emplace_back(line);
    AppendBlockDigests();
    CheckIndexesHoldEveryRow();
  }
  gTrace.push_back(name);
  if (name == "ExecuteDays" && --gDaysLeft <= 0) gLeaveGame = 1;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class IndexChecksTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    checksWere_ = IndexChecksEnabled();
    SetIndexChecksEnabled(true);
  }
  void TearDown() override {
    SetIndexChecksEnabled(checksWere_);
    TurnTest::TearDown();
  }

 private:
  bool checksWere_ = false;
};

TEST_F(IndexChecksTest, TheDemoGamesDaysPassEveryIndexCheckAndFollowTheStoredTrace) {
  std::string error;
  ASSERT_TRUE(WriteDemoDataFolder(DataFolder(), &error)) << error;
  ZeroGameStateBlocks();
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

  gTrace.clear();
  gDaysLeft = CHECKED_DAYS;
  gDaysIndexed = 0;
  gLeaveGame = 0;
  SetTurnStepObserver(TraceStep);
  RunTurnLoop();
  SetTurnStepObserver(nullptr);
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

}  // namespace
