/*
 * Checks how report lines are collected in memory and written to text files in the save folder. An
 * added combat or operations line goes into a fixed buffer with a count; a flush writes the buffer
 * out, and a new-file flag makes it replace the file with a dated header first. The combat flush
 * also starts the operations file, so the two are tested together. Signals lines have no buffer
 * and go straight to the file of one side.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/turn_fixture.h"
#include "world/campaign_state.h"
#include "world/preferences.h"
#include "world/report_files.h"

namespace {

using ReportsTest = TurnTest;

void SetDate(int16_t month, int16_t day, int16_t year) {
  gCampaignState.month = month;
  gCampaignState.day = day;
  gCampaignState.year = year;
}

TEST_F(ReportsTest, FlushStartsEachFileWithItsDatedHeaderThenAppends) {
  SetDate(12, 8, 41);
  AddCombatReportLine("Air attack on Base 300");
  AddOperationsReportLine("TF 12 arrives");
  FlushCombatReport();
  // The combat flush also starts the operations file, with the header alone.
  EXPECT_EQ(ReadSaveFolderFile("combatreport.txt"), "AFTER ACTION REPORTS FOR 12/08/41\n\nAir attack on Base 300\n");
  EXPECT_EQ(ReadSaveFolderFile("operationsreport.txt"), "OPERATIONAL REPORT FOR 12/08/41\n\n");
  // The combat flush wrote the operations header but left the operations line waiting for its own
  // flush.
  EXPECT_EQ(gOperationsReportLineCount, 1);
  EXPECT_EQ(FlushOperationsReport(), 1);
  EXPECT_EQ(ReadSaveFolderFile("operationsreport.txt"), "OPERATIONAL REPORT FOR 12/08/41\n\nTF 12 arrives\n");

  // The new date must not show up: the first flush cleared the flag, so the next line is appended
  // under the old header.
  SetDate(1, 3, 42);
  AddCombatReportLine("second");
  FlushCombatReport();
  EXPECT_EQ(ReadSaveFolderFile("combatreport.txt"),
            "AFTER ACTION REPORTS FOR 12/08/41\n\nAir attack on Base 300\nsecond\n");
  EXPECT_EQ(gCombatReportLineCount, 0);
  EXPECT_EQ(gCombatReportNewFile, 0);
}

TEST_F(ReportsTest, EmptyBufferWithNewFileFlagGivesTheHeaderAndOneEmptyLine) {
  SetDate(5, 17, 43);
  std::filesystem::path file = SaveFolder() / "operationsreport.txt";
  EXPECT_EQ(FlushOperationsReport(), 1);
  EXPECT_EQ(ReadSaveFolderFile("operationsreport.txt"), "OPERATIONAL REPORT FOR 05/17/43\n\n");
  // A file left from an earlier turn is replaced when the flag is set again.
  gOperationsReportNewFile = 1;
  SetDate(5, 18, 43);
  FlushOperationsReport();
  EXPECT_EQ(ReadSaveFolderFile("operationsreport.txt"), "OPERATIONAL REPORT FOR 05/18/43\n\n");
}

TEST_F(ReportsTest, CombatReportOffNeverTouchesItsFileAndKeepsTheLines) {
  // With the report switched off the flush does nothing at all, so it does not start the
  // operations file either and both flags stay set.
  gPreferences.combatReport = 0;
  AddCombatReportLine("kept");
  FlushCombatReport();
  EXPECT_FALSE(SaveFolderHas("combatreport.txt"));
  EXPECT_FALSE(SaveFolderHas("operationsreport.txt"));
  EXPECT_EQ(gCombatReportLineCount, 1);
  EXPECT_EQ(gCombatReportNewFile, 1);
  EXPECT_EQ(gOperationsReportNewFile, 1);
}

TEST_F(ReportsTest, AFullBufferDropsEveryOtherLineIntoItsLastRow) {
  char text[32];
  for (int line = 1; line <= 5001; ++line) {
    std::snprintf(text, sizeof text, "line %d", line);
    AddOperationsReportLine(text);
  }
  EXPECT_EQ(gOperationsReportLineCount, REPORT_BUFFER_LINES);
  EXPECT_STREQ(gOperationsReportLines[0], "line 1");
  EXPECT_STREQ(gOperationsReportLines[4997], "line 4998");
  EXPECT_STREQ(gOperationsReportLines[4998], "line 5001");
}

TEST_F(ReportsTest, LongLinesAreCutToARow) {
  const std::string longLine(700, 'x');
  AddCombatReportLine(longLine.c_str());
  EXPECT_EQ(std::string(gCombatReportLines[0]), std::string(511, 'x'));
}

TEST_F(ReportsTest, SignalsIntelligenceGoesToEachSidesOwnFile) {
  SetDate(12, 7, 41);
  StartSigintReports();
  EXPECT_EQ(ReadSaveFolderFile("jsigint.txt"), "SIG INT REPORT FOR 12/07/41\n\n");
  EXPECT_EQ(ReadSaveFolderFile("asigint.txt"), "SIG INT REPORT FOR 12/07/41\n\n");
  // The code picks the file: 1 and 2 go to the first, 3, 4 and 18 to the second.
  for (int16_t code : {1, 2, 3, 4, 18}) {
    EXPECT_EQ(AddSigintReportLine(("code " + std::to_string(code)).c_str(), code), 1);
  }
  EXPECT_EQ(ReadSaveFolderFile("jsigint.txt"), "SIG INT REPORT FOR 12/07/41\n\ncode 1\ncode 2\n");
  EXPECT_EQ(ReadSaveFolderFile("asigint.txt"), "SIG INT REPORT FOR 12/07/41\n\ncode 3\ncode 4\ncode 18\n");
}

TEST_F(ReportsTest, AMissingSaveFolderLeavesBuffersAndFlagsForALaterFlush) {
  std::filesystem::remove_all(SaveFolder());
  AddCombatReportLine("waiting");
  AddOperationsReportLine("waiting too");
  FlushCombatReport();
  EXPECT_EQ(FlushOperationsReport(), 0);
  // A signals line is not kept for later, so without the folder it is lost and the call returns 0.
  EXPECT_EQ(AddSigintReportLine("lost", 1), 0);
  EXPECT_EQ(gCombatReportLineCount, 1);
  EXPECT_EQ(gOperationsReportLineCount, 1);
  EXPECT_EQ(gCombatReportNewFile, 1);
  EXPECT_EQ(gOperationsReportNewFile, 1);

  std::filesystem::create_directories(SaveFolder());
  // The flags are still set, so the retry writes the header before the lines that waited.
  FlushCombatReport();
  FlushOperationsReport();
  EXPECT_EQ(ReadSaveFolderFile("combatreport.txt"), "AFTER ACTION REPORTS FOR 12/07/41\n\nwaiting\n");
  EXPECT_EQ(ReadSaveFolderFile("operationsreport.txt"), "OPERATIONAL REPORT FOR 12/07/41\n\nwaiting too\n");
}

}  // namespace
