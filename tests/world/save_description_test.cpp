/*
 * Checks the description text of a saved game, the table of blocks that make up a save, and the
 * reset of the game state. A description record has a fixed size: a comment, which may end in a
 * date line, and behind it two stamps at fixed offsets. The tests turn records into list lines,
 * write the stamps, look up blocks by id and compare the global state after a reset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "tests/support/saved_game_fixture.h"
#include "world/campaign_state.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/map_view_state.h"
#include "world/options.h"
#include "world/pilot_plane.h"
#include "world/save_registry.h"
#include "world/saved_game.h"

namespace {

// Gives the formatter a record of full size, zero after the text. The output starts full of '#',
// so a result without its terminator would show them.
std::string Describe(const std::string& description, bool withDate, int32_t outSize = 1100) {
  std::string record(SAVE_DESCRIPTION_SIZE, '\0');
  record.replace(0, description.size(), description);
  std::string out(static_cast<size_t>(outSize), '#');
  FormatSaveDescription(out.data(), outSize, record.data(), withDate);
  return out.c_str();
}

// The date after the marker loses its padding and goes to the front: 12/07/41 becomes 12/7/41. An
// incomplete date or a year of 0 is dropped together with its marker, and text without a marker
// stays whole.
TEST(SaveDescription, ListLineTakesTheDateBeforeTheComment) {
  struct Case {
    const char* description;
    bool withDate;
    const char* expected;
  };
  const Case cases[] = {
      {"Holding the line Date: 12/07/41", true, "12/7/41, Holding the line"},
      {"Holding the line Date: 12/07/41", false, "Holding the line"},
      {"Autosave Date:  3/ 5/42", true, "3/5/42, Autosave"},
      {" Date: 06/04/42", true, "6/4/42, "},
      {"No date here", true, "No date here"},
      {"Year zero Date: 01/01/0", true, "Year zero"},
      {"Broken Date: 12", true, "Broken"},
      {"", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.description, c.withDate), c.expected) << c.description;
}

TEST(SaveDescription, ListLineIsCutToItsBufferAndReadsNoFurtherThanTheComment) {
  // Eight bytes hold the seven characters of the date and the terminator, so nothing of the
  // comment fits.
  EXPECT_EQ(Describe("Holding the line Date: 12/07/41", true, 8), "12/7/41");
  // A comment without terminator ends at its room; the stamps after it are not read.
  std::string record(SAVE_DESCRIPTION_SIZE, 'x');
  // If the formatter read past the comment, this would be taken for its date and moved to the
  // front.
  std::memcpy(record.data() + SAVE_TIME_STAMP_OFFSET, " Date: 01/02/43", 15);
  char out[2000];
  FormatSaveDescription(out, sizeof out, record.data(), true);
  EXPECT_EQ(std::string(out), std::string(SAVE_COMMENT_SIZE, 'x'));
}

using SaveStamps = SavedGameTest;

TEST_F(SaveStamps, GameDateStampAndRealTimeStamp) {
  gCampaignState.month = 3;
  gCampaignState.day = 9;
  gCampaignState.year = 42;
  char record[SAVE_DESCRIPTION_SIZE] = "Comment stays";
  FormatEmailDateStamp(record);
  EXPECT_STREQ(record, "Comment stays");
  EXPECT_STREQ(record + SAVE_GAME_STAMP_OFFSET, "03/09/42");
  // "ddd',' MMMM dd yyyy " then " at " and "hh':'mm':'ss tt ", from the clock now.
  auto datePart = [](std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char date[64];
    std::strftime(date, sizeof date, "%a, %B %d %Y  at ", &local);
    return std::string(date);
  };
  // Midnight may pass during the call, so the date from before it and the one from after it are
  // both accepted.
  const std::time_t before = std::time(nullptr);
  FormatEmailDateStamp(record);
  const std::string stamp(record + SAVE_TIME_STAMP_OFFSET);
  const std::string date = stamp.substr(0, datePart(before).size());
  EXPECT_TRUE(date == datePart(before) || date == datePart(std::time(nullptr))) << stamp;
  // The thirteen are eight for the time and five for the AM or PM with its spaces.
  ASSERT_EQ(stamp.size(), date.size() + 13) << stamp;
  const std::string time = stamp.substr(date.size());
  const int hour = std::stoi(time.substr(0, 2));
  EXPECT_TRUE(hour >= 1 && hour <= 12) << stamp;
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
  EXPECT_TRUE(time.substr(8) == " AM  " || time.substr(8) == " PM  ") << stamp;

  gCampaignState.emailSaveMode = 1;
  FormatEmailDateStamp(record);
  EXPECT_STREQ(record + SAVE_GAME_STAMP_OFFSET, "Email 03/09/42 ");
}

using SaveRegistry = SavedGameTest;

TEST_F(SaveRegistry, FindsTheFirstEntryOfAnId) {
  EXPECT_EQ(FindSaveBlock(38), 0);
  EXPECT_EQ(FindSaveBlock(1), 1);
  // The result is the entry's place in the table, not the id: id 49 stands in entry 44. An id
  // without an entry gives -1.
  EXPECT_EQ(FindSaveBlock(49), 44);
  EXPECT_EQ(gSaveBlocks[44].maxSize, 264);
  EXPECT_EQ(FindSaveBlock(69), 66);
  EXPECT_GE(FindSaveBlock(SAVE_BLOCK_PASSWORDS), 0);
  EXPECT_GE(FindSaveBlock(SAVE_BLOCK_SEAL), 0);
  for (int32_t unused : {5, 53, 56, 72, 0 - 1}) EXPECT_EQ(FindSaveBlock(unused), -1) << unused;
  int32_t used = 0;
  for (const SaveBlock& block : gSaveBlocks) used += block.id != 0 ? 1 : 0;
  EXPECT_EQ(used, 69);  // 67 blocks, the password block and the seal
}

TEST_F(SaveRegistry, ResetZeroesTheFlaggedBlocksOnly) {
  gCampaignState.turn = 9;
  gLocations[300].type = LOC_TYPE_BASE;
  // The last pilot slot, to see that the reset reaches the end of the table.
  gPilot[29999].fate = 1;
  gOptions[0].messageDelay = 50;
  gMapViewX = 100;
  gHexMap[10].terrain = 4;
  gSaveDescription[0] = 'd';
  ZeroGameStateBlocks();
  EXPECT_EQ(gCampaignState.turn, 0);
  EXPECT_EQ(gLocations[300].type, 0);
  EXPECT_EQ(gPilot[29999].fate, 0);
  EXPECT_EQ(gOptions[0].messageDelay, 50);
  EXPECT_EQ(gMapViewX, 100);
  EXPECT_EQ(gHexMap[10].terrain, 4);
  EXPECT_EQ(gSaveDescription[0], 'd');
}

}  // namespace
