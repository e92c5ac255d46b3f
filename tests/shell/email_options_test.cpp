/*
 * Exercises how the shared options of an e-mail game travel between two players, and how the
 * replay log is kept and saved. The options pass from gPreferences through StoreEmailOptions into
 * gCampaignState, then through a saved game, and SwapInEmailOptions lays them over the other
 * player's preferences until RestoreOwnOptions gives his own back. The replay tests check what
 * AddReplayMessage stores and what the two replay blocks hold in a save. All of this works on
 * globals, so the fixture and the tests reset them around each run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/option_pages.h"
#include "shell/screen_notices.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/temp_folder.h"
#include "world/campaign_state.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/replay_records.h"
#include "world/saved_game.h"

namespace {

// The shared options as a player chose them when the game was made, and the values
// the campaign state keeps of them.
struct SharedValue {
  // A pointer to member lets one loop write every option into gPreferences and another read it
  // back.
  int32_t Preferences::*field;
  int32_t chosen;
  int32_t kept;  // what the swap brings back
};
// Only turnCycle has a kept value that differs from the chosen one, so it alone shows a
// conversion: 4 goes in, 1 comes back.
constexpr SharedValue SHARED[] = {
    {&Preferences::japaneseSubDoctrine, 0, 0}, {&Preferences::fogOfWar, 0, 0},
    {&Preferences::advancedWeather, 0, 0},     {&Preferences::alliedArrivalVariation, 2, 2},
    {&Preferences::japaneseArrivalVariation, 1, 1}, {&Preferences::realismLevel51, 7, 7},
    {&Preferences::realismLevel50, 5, 5},      {&Preferences::autoSubmarineOps, 0, 0},
    {&Preferences::turnCycle, 4, 1},  // continuous travels as one day
    {&Preferences::autoFirstTurn, 0, 0},       {&Preferences::openingDayRule, 1, 1},
    {&Preferences::facilitiesOption, 0, 0},    {&Preferences::playerDefinedUpgrades, 1, 1},
    {&Preferences::alliedSubDoctrine, 1, 1},
};

class EmailOptionsTest : public SavedGameTest {
 protected:
  void SetUp() override {
    SavedGameTest::SetUp();
    FillSmallWorld();
    SetDefaultPreferences();
  }
  // gPreferences outlives the test, so the defaults go back in before another test can read it.
  void TearDown() override {
    SetDefaultPreferences();
    SavedGameTest::TearDown();
  }
  static void ChooseSharedOptions() {
    for (const SharedValue& v : SHARED) gPreferences.*v.field = v.chosen;
  }
  // Must stay declared before workingDirectory_, which is initialised from its path.
  TempFolder home_;
  ScopedWorkingDirectory workingDirectory_{home_.Path()};
};

TEST_F(EmailOptionsTest, TheSharedOptionsAreKeptAtCreationAndSurviveASaveAndLoad) {
  ChooseSharedOptions();
  // A nonzero byte planted here shows that StoreEmailOptions clears the reserved area.
  gCampaignState.reserved26852[0] = 9;
  StoreEmailOptions();
  EXPECT_EQ(gCampaignState.turnCycle, 1);
  EXPECT_EQ(gCampaignState.realismLevel51, 7);
  EXPECT_EQ(gCampaignState.alliedSubDoctrine, 1);
  EXPECT_EQ(gCampaignState.reserved26852[0], 0);
  ASSERT_TRUE(SaveGame(5));

  // The other player's machine: the defaults, and the game loaded from its file.
  ZeroAllBlocks();
  SetDefaultPreferences();
  // Taken before the load and the swap, so it holds what RestoreOwnOptions must bring back.
  const Preferences own = gPreferences;
  ASSERT_TRUE(LoadGame(5, false));
  // Set to a nonzero value so that the check for 0 after the swap cannot pass by default.
  gPreferences.emailOptionsMarker = 3;
  SwapInEmailOptions();
  for (const SharedValue& v : SHARED) EXPECT_EQ(gPreferences.*v.field, v.kept);
  EXPECT_EQ(gPreferences.emailOptionsMarker, 0);
  // What is not shared stays the player's.
  EXPECT_EQ(gPreferences.aiLevel, own.aiLevel);
  EXPECT_EQ(gPreferences.messageDelay, own.messageDelay);

  // Spoiled again: the byte comparison covers the whole structure, so the restore must put the
  // marker back too.
  gPreferences.emailOptionsMarker = 3;
  RestoreOwnOptions();
  EXPECT_EQ(std::memcmp(&gPreferences, &own, sizeof own), 0);
}

// The player's own fogOfWar is 1 and the game's is 0. The swap makes it 0 in memory, yet the file
// written meanwhile must carry 1.
TEST_F(EmailOptionsTest, AFileWrittenWhileTheSharedOptionsRuleGetsThePlayersOwnBack) {
  gPreferences.fogOfWar = 1;
  gCampaignState.fogOfWar = 0;
  SwapInEmailOptions();
  ASSERT_EQ(gPreferences.fogOfWar, 0);
  ASSERT_TRUE(WritePreferences());  // a display toggle during the game
  RestoreOwnOptions();
  SetDefaultPreferences();
  // Neither 0 nor 1, so the final 1 can only have come from the file.
  gPreferences.fogOfWar = 7;
  ReadPreferences();
  EXPECT_EQ(gPreferences.fogOfWar, 1);
}

TEST_F(EmailOptionsTest, GivingBackWithoutASwapLeavesThePlayersOptions) {
  ChooseSharedOptions();
  const Preferences chosen = gPreferences;
  RestoreOwnOptions();
  EXPECT_EQ(std::memcmp(&gPreferences, &chosen, sizeof chosen), 0);
}

// ---- the replay records ----

using ReplayRecordsTest = SavedGameTest;

TEST_F(ReplayRecordsTest, ASavedGameCarriesBothReplayBlocksZeroAfterLinesWereShown) {
  ScreenNotices notices;
  InstallPlayerNotices(&notices);
  // Above the player's message level: recorded for a replay only, never shown.
  ShowEventMessageAtLevel(5, "Raid on %s", "Rabaul");
  // The installed pointer refers to a local object, so it is withdrawn before that object ends.
  InstallPlayerNotices(nullptr);
  EXPECT_EQ(gReplayLog.messageCount, 0);
  ASSERT_TRUE(SaveGame(5));
  // Counts the matches, since the loop would also pass if both blocks were absent from the file.
  size_t found = 0;
  for (const RawBlock& block : SplitBlocks(ReadDecompressed(SlotFile(5)))) {
    if (block.id != 46 && block.id != 48) continue;
    ++found;
    EXPECT_EQ(block.bytes.size(), block.id == 46 ? 10092u : 2400u * 132u) << block.id;
    EXPECT_EQ(block.bytes.find_first_not_of('\0'), std::string::npos) << block.id;
  }
  EXPECT_EQ(found, 2u);
}

TEST_F(ReplayRecordsTest, ARecordingLogStoresLinesOnlyWhileItsCountIsInRange) {
  // Longer than a record's text can hold: 200 characters go in and the first 119 are expected
  // back.
  const std::string longText(200, 'x');
  struct Case {
    const char* what;
    uint8_t recording;
    int32_t count;  // as a loaded log may hold it
    bool stored;
  };
  const Case cases[] = {
      {"not recording", 0, 0, false},
      {"first line", 1, 0, true},
      {"last free record", 1, MAX_REPLAY_MESSAGES - 1, true},
      {"full", 1, MAX_REPLAY_MESSAGES, false},
      {"a spoiled count past the end", 1, 100000, false},
      {"a spoiled negative count", 1, -4, false},
  };
  for (const Case& c : cases) {
    ZeroAllBlocks();
    gReplayLog.recording = c.recording;
    gReplayLog.messageCount = c.count;
    AddReplayMessage(3, 40, 50, longText.c_str());
    EXPECT_EQ(gReplayLog.messageCount, c.stored ? c.count + 1 : c.count) << c.what;
    // A refused count such as 100000 or -4 is no valid index into gReplayMessages.
    if (!c.stored) continue;
    const ReplayMessage& m = gReplayMessages[c.count];
    EXPECT_EQ(std::string(m.text), longText.substr(0, 119)) << c.what;
    EXPECT_EQ(m.level, 3);
    EXPECT_EQ(m.x, 40);
    EXPECT_EQ(m.y, 50);
  }
  // The last case leaves a count of -4 in the log, which must not reach a later test.
  ZeroAllBlocks();
}

}  // namespace
