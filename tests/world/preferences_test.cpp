#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/temp_folder.h"
#include "world/game_sides.h"
#include "world/preferences.h"

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  std::vector<std::string> FileLines() const {
    std::ifstream in(folder_.Path() / PREFERENCES_FILE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  TempFolder folder_;
  ScopedWorkingDirectory cwd_{folder_.Path()};
};

TEST_F(PreferencesTest, AMissingFileIsWrittenWithTheDefaults) {
  SetDefaultPreferences();
  ReadPreferences();
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 90u);
  EXPECT_EQ(lines[0], "1");             // slot 56
  EXPECT_EQ(lines[1], "200.000000");    // slot 1
  EXPECT_EQ(lines[2], "100");           // slot 2
  EXPECT_EQ(lines[20], "125.000000");   // slot 20
  EXPECT_EQ(lines[77], "852");          // slot 76
  EXPECT_EQ(lines[83], "0");            // slot 79
  EXPECT_EQ(gPreferences.recordTag, 2);
  EXPECT_EQ(gOptions[0].recordTag, 0);
  EXPECT_EQ(gOptions[1].recordTag, 1);
  EXPECT_EQ(gOptions[1].homeBaseB, 344);
  EXPECT_EQ(gAiLevel, 1);
  // The whole file, line by line as the slots are laid out in it.
  const std::vector<std::string> expected = {
      "1", "200.000000",                                                                   // 56, 1
      "100", "1", "0", "0", "1", "0", "0", "0", "0", "1", "1", "1", "1", "100", "20", "0", "0", "0",  // 2-19
      "125.000000", "20", "1", "1", "1", "1", "1",                                         // 20-24, 27, 25
      "100", "100", "1", "210", "180", "150", "120", "90", "1", "1",                       // 35, 34, 36, 28-32, 37, 38
      "200", "200", "100", "100",                                                          // 1, 1, 2, 2
      "2", "1", "1", "1", "0", "1", "1", "1", "1", "0", "0", "3", "3", "1", "1", "1", "1",  // 39-55
      "0", "100", "1", "1", "1", "1", "60",                                                // 57-63
      "1", "1", "60", "60", "1", "100", "100", "100", "100", "100", "100", "100", "852", "344", "1",  // 64-78
      "1", "0", "1", "0", "1", "1", "1", "0", "0", "0"};  // 81, 82, 83, 79, 80, 85, 84, 86, 87, 88
  EXPECT_EQ(lines, expected);
}

TEST_F(PreferencesTest, AShortFileSetsItsLinesAndKeepsTheDefaultsOfTheRest) {
  folder_.WriteFile(PREFERENCES_FILE, "0\n300.5\n70\n4\n1\n1\n1\n1\n1\n1\n");
  SetDefaultPreferences();
  ReadPreferences();
  EXPECT_EQ(gPreferences.restartSetting, 0);
  EXPECT_EQ(gPreferences.spareValue, 300);  // a real number keeps its integer part
  EXPECT_EQ(gPreferences.messageDelay, 70);
  EXPECT_EQ(gPreferences.messageLevel, 4);
  EXPECT_EQ(GetPreferenceSlot(gPreferences, 9), 1);
  EXPECT_EQ(GetPreferenceSlot(gPreferences, 10), 0);
  EXPECT_EQ(gPreferences.hintDelay, 125);
  EXPECT_EQ(gPreferences.homeBaseA, 852);
}

TEST_F(PreferencesTest, ALineThatDoesNotParseTakesItsDefaultAndTheLastOfRepeatedSlotsWins) {
  // Lines 40 and 41 hold slot 2 again; line 46 is slot 43, line 49 the AI level.
  std::ostringstream text;
  for (int line = 1; line <= 90; ++line) {
    if (line == 3) text << "111\n";
    else if (line == 41) text << "222\n";
    else if (line == 49) text << "3\n";
    else if (line == 60) text << "oops\n";
    else if (line == 2 || line == 21) text << "5.000000\n";
    else text << "1\n";
  }
  folder_.WriteFile(PREFERENCES_FILE, text.str());
  SetDefaultPreferences();
  ReadPreferences();
  EXPECT_EQ(gPreferences.messageDelay, 222);
  EXPECT_EQ(gPreferences.aiLevel, 3);
  EXPECT_EQ(gAiLevel, 3);
  EXPECT_EQ(gPreferences.mapScrollDelay, 100);  // line 60's default
  EXPECT_EQ(gPreferences.homeBaseB, 1);         // the lines after it are still read
}

// A blank or wordy line takes its default where it stands: no later value moves up a
// line, the bad lines are named, and the file is mended so they are named only once.
TEST_F(PreferencesTest, BlankAndWordyLinesTakeTheirDefaultsInPlaceAndAreNamedOnce) {
  SetDefaultPreferences();
  ASSERT_TRUE(WritePreferences());
  std::vector<std::string> lines = FileLines();
  lines[41 - 1] = "250";   // message delay, the last of its three lines
  lines[49 - 1] = "";      // AI level
  lines[60 - 1] = "fast";  // map scroll delay
  lines[78 - 1] = " 12\r";  // home base A, blanks around it
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  folder_.WriteFile(PREFERENCES_FILE, text);
  SetDefaultPreferences();
  gPreferences.aiLevel = 3;
  gPreferences.mapScrollDelay = 450;
  ReadPreferences();
  EXPECT_EQ(gPreferences.messageDelay, 250);
  EXPECT_EQ(gPreferences.aiLevel, 1);
  EXPECT_EQ(gPreferences.mapScrollDelay, 100);
  EXPECT_EQ(gPreferences.homeBaseA, 12);
  EXPECT_EQ(gPreferences.homeBaseB, 344);
  EXPECT_EQ(GetPreferencesFault(), "zq.prfs: lines 49, 60 held no number; the default was used.");
  const std::vector<std::string> mended = FileLines();
  ASSERT_EQ(mended.size(), 90u);
  EXPECT_EQ(mended[49 - 1], "1");
  EXPECT_EQ(mended[60 - 1], "100");
  EXPECT_EQ(mended[78 - 1], "12");
  ReadPreferences();
  EXPECT_EQ(GetPreferencesFault(), "");
  EXPECT_EQ(gPreferences.homeBaseA, 12);
}

// A value no option page can set takes its slot's default, and the file is mended, so
// that a hand-edited file cannot make the map wait for days.
TEST_F(PreferencesTest, AValueOutOfItsRangeTakesItsDefaultAndTheFileIsRewritten) {
  struct Case {
    int line;
    const char* written;
    int32_t Preferences::*field;
    int32_t read;
  };
  const Case cases[] = {
      {60, "2147483647", &Preferences::mapScrollDelay, 100},  // a wait of 24 days
      {60, "-50", &Preferences::mapScrollDelay, 100},
      {60, "75", &Preferences::mapScrollDelay, 100},          // not a step of 50
      {60, "450", &Preferences::mapScrollDelay, 450},
      {60, "0", &Preferences::mapScrollDelay, 0},
      {41, "5", &Preferences::messageDelay, 100},
      {29, "30", &Preferences::musicVolume, 100},
      {29, "40", &Preferences::musicVolume, 40},
      {49, "4", &Preferences::aiLevel, 1},
      {48, "0", &Preferences::turnCycle, 1},
      {78, "4000", &Preferences::homeBaseA, 852},
      {84, "2", &Preferences::hideCombatSummaries, 0},
      {69, "60", &Preferences::toggle67, 60},           // its default, though a switch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ": " + c.written);
    SetDefaultPreferences();
    ASSERT_TRUE(WritePreferences());
    std::vector<std::string> lines = FileLines();
    lines[static_cast<std::size_t>(c.line - 1)] = c.written;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    folder_.WriteFile(PREFERENCES_FILE, text);
    SetDefaultPreferences();
    ReadPreferences();
    EXPECT_EQ(gPreferences.*c.field, c.read);
    EXPECT_EQ(FileLines()[static_cast<std::size_t>(c.line - 1)], std::to_string(c.read));
  }
}

TEST_F(PreferencesTest, AChangedMessageDelayIsWrittenToItsThreeLines) {
  SetDefaultPreferences();
  gPreferences.messageDelay = 250;
  ASSERT_TRUE(WritePreferences());
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 90u);
  EXPECT_EQ(lines[2], "250");
  EXPECT_EQ(lines[39], "250");
  EXPECT_EQ(lines[40], "250");
  // And it reads back as written.
  SetDefaultPreferences();
  ReadPreferences();
  EXPECT_EQ(gPreferences.messageDelay, 250);
}

}  // namespace
