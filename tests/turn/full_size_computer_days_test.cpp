#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "tests/support/full_size_game.h"
#include "tests/support/game_state_copy.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/pulse_invariants.h"
#include "tests/support/step_trace.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/save_registry.h"
#include "world/saved_game.h"
#include "world/world_queries.h"

namespace {

constexpr uint32_t SEED = 4357;
constexpr int SAVE_SLOT = 7;
constexpr uint32_t BOUNDARY_SEED = 99;

// What the computer did with its forces, measured against the new game.
struct Activity {
  int hqsWithObjectives = 0;
  int unitsMoved = 0;
  int unitsAboard = 0;
  int unitsGarrisoning = 0;
};

struct Places {
  std::vector<int16_t> x, y;
};

Places TakePlaces() {
  Places places;
  places.x.resize(MAX_LOCATIONS);
  places.y.resize(MAX_LOCATIONS);
  for (int id = 1; id < MAX_LOCATIONS; ++id) {
    places.x[id] = gLocations[id].x;
    places.y[id] = gLocations[id].y;
  }
  return places;
}

Activity MeasureActivity(const Places& start) {
  Activity activity;
  for (int id = 1; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (IsHeadquartersId(id)) {
      if (row.hqObjective != 0 && row.x > 0) ++activity.hqsWithObjectives;
      continue;
    }
    if (IsBaseId(id) || IsTaskForceId(id) || row.type == 0) continue;
    if (row.carryingShip > 0) ++activity.unitsAboard;
    if (row.x > 0 && start.x[id] > 0 && (row.x != start.x[id] || row.y != start.y[id])) ++activity.unitsMoved;
    if (row.assignedBase != 0) ++activity.unitsGarrisoning;
  }
  return activity;
}

int gTurnsLeft = 0;
PulseInvariants* gInvariants = nullptr;
std::vector<std::string>* gStepTrace = nullptr;

// Leaves the turn loop, as a player would, once the turns have been played; checks the
// world after every pulse when asked to.
void LeaveAfterTheTurns(const char* step) {
  if (gInvariants != nullptr) gInvariants->CheckAfter(step);
  if (gStepTrace != nullptr) TraceTurnStep(*gStepTrace, step);
  if (std::strcmp(step, "ExecuteDays") == 0 && --gTurnsLeft <= 0) gLeaveGame = 1;
}

// A new full-size game with the computer on both sides, played unattended through the
// game's own turn loop, one day a turn.
class FullSizeComputerDays : public ::testing::Test {
 protected:
  void SetUp() override {
    gPreferences = Preferences{};
    gPreferences.fogOfWar = 1;
    gPreferences.turnCycle = 1;
    gPreferences.combatReport = 1;
    gAutosaveCadence = 0;
    gExtraAutosave = 0;
    gGameRunning = 0;
    // The indexes are checked against full scans by the demo game; here they would make
    // a month of the full-size world run for hours.
    checksWere_ = IndexChecksEnabled();
    SetIndexChecksEnabled(false);
    ASSERT_TRUE(StartFullSizeGame(SEED));
  }
  void TearDown() override {
    SetIndexChecksEnabled(checksWere_);
    SetTurnStepObserver(nullptr);
    gInvariants = nullptr;
    gStepTrace = nullptr;
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  static void PlayTurns(int turns) {
    gTurnsLeft = turns;
    gLeaveGame = 0;
    gTurnsRunning = 1;
    SetTurnStepObserver(LeaveAfterTheTurns);
    RunTurnLoop();
    SetTurnStepObserver(nullptr);
  }

  NoticeRecorder notices_;
  bool checksWere_ = false;
};

TEST_F(FullSizeComputerDays, BothSidesPlayTenDaysAloneAlikeFromOneSeedAndAcrossASave) {
  const Places start = TakePlaces();

  // The first run: ten days straight, with the state kept at the end of day 3.
  PlayTurns(3);
  SavedStateCopy dayThree;
  dayThree.Take();
  // A loaded game's combat generator starts afresh (the dice are seeded from the game
  // itself each turn): both runs give it the same start at the boundary.
  gRandom.SeedRandom(BOUNDARY_SEED);
  PlayTurns(7);
  SavedStateCopy straight;
  straight.Take();
  const Activity activity = MeasureActivity(start);
  EXPECT_GT(activity.hqsWithObjectives, 0);
  EXPECT_GT(activity.unitsMoved, 0);
  EXPECT_GT(activity.unitsAboard, 0);
  EXPECT_GT(activity.unitsGarrisoning, 0);

  // The second run from the same seed meets the first at day 3.
  ASSERT_TRUE(StartFullSizeGame(SEED));
  PlayTurns(3);
  SavedStateCopy again;
  again.Take();
  int64_t byte = 0;
  EXPECT_EQ(again.FirstDifferentBlock(dayThree, &byte), 0) << "the runs part before day 3, at byte " << byte;

  // Saved and loaded at that day boundary, into a world reset as for another game, it
  // goes on as the game that was never saved.
  ASSERT_TRUE(SaveGame(SAVE_SLOT));
  ASSERT_TRUE(StartFullSizeGame(SEED + 1));
  ASSERT_TRUE(LoadGame(SAVE_SLOT, false)) << GetLoadGameFault();
  gRandom.SeedRandom(BOUNDARY_SEED);
  PlayTurns(7);
  SavedStateCopy resumed;
  resumed.Take();
  EXPECT_EQ(resumed.FirstDifferentBlock(straight, &byte), 0) << "the loaded game parts from the straight one at byte " << byte;
}

// The regression guard of the full-size world, where the demo game is too small to go:
// the routines of the first days and the digests of every saved block after each day,
// against the stored trace. A change that alters it on purpose updates
// full_size_days_trace.txt in the same commit; this run's trace is left in the build tree.
TEST_F(FullSizeComputerDays, TheFirstDaysFollowTheStoredTrace) {
  constexpr int DAYS = 3;
  std::vector<std::string> trace;
  gStepTrace = &trace;
  for (int day = 1; day <= DAYS; ++day) {
    gRandom.SeedRandom(BOUNDARY_SEED + day);
    PlayTurns(1);
  }
  gStepTrace = nullptr;
  trace.emplace_back("end");
  AppendBlockDigests(trace);
  const std::string parting = CompareWithStoredTrace(trace, QV_FULL_SIZE_TRACE_STORED, QV_FULL_SIZE_TRACE_ACTUAL);
  EXPECT_TRUE(parting.empty()) << parting;
}

// A month of the computer playing both sides: the world stays sound after every pulse;
// a game saved and loaded at a day boundary goes on as the one that was never saved
// (tried at boundaries spread over the month, each for the day that follows); a second
// game from the same seed goes through the same days.
TEST_F(FullSizeComputerDays, BothSidesPlayAMonthSoundlyAlikeFromOneSeedAndAcrossSavesAtDayBoundaries) {
  constexpr int DAYS = 30;
  constexpr int RESUMED_EVERY = 5;
  PulseInvariants invariants;
  gInvariants = &invariants;
  std::vector<std::vector<uint64_t>> days;  // the state after each day
  days.push_back(DigestSavedBlocks());
  for (int day = 1; day <= DAYS; ++day) {
    gRandom.SeedRandom(BOUNDARY_SEED + day);
    PlayTurns(1);
    days.push_back(DigestSavedBlocks());
    if (day % RESUMED_EVERY == 0) {
      ASSERT_TRUE(SaveGame(static_cast<int16_t>(SAVE_SLOT + day / RESUMED_EVERY)));
    }
  }
  gInvariants = nullptr;
  EXPECT_GT(invariants.pulses, DAYS);
  EXPECT_TRUE(invariants.faults.empty()) << invariants.faults.front();

  for (int day = RESUMED_EVERY; day < DAYS; day += RESUMED_EVERY) {
    ASSERT_TRUE(StartFullSizeGame(SEED + 1));
    ASSERT_TRUE(LoadGame(static_cast<int16_t>(SAVE_SLOT + day / RESUMED_EVERY), false)) << GetLoadGameFault();
    gRandom.SeedRandom(BOUNDARY_SEED + day + 1);
    PlayTurns(1);
    EXPECT_EQ(FirstDifferentDigest(DigestSavedBlocks(), days[day + 1]), 0) << "loaded after day " << day;
  }

  ASSERT_TRUE(StartFullSizeGame(SEED));
  for (int day = 1; day <= DAYS; ++day) {
    gRandom.SeedRandom(BOUNDARY_SEED + day);
    PlayTurns(1);
    const int32_t block = FirstDifferentDigest(DigestSavedBlocks(), days[day]);
    ASSERT_EQ(block, 0) << "the second game parts on day " << day;
  }
}

}  // namespace
