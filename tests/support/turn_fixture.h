#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/platform_sinks.h"
#include "tests/support/temp_folder.h"

// Turn tests run on a small world filled directly in the tables, in a data folder of
// their own with a "save" folder, with the computer on both sides, the dice seeded and
// the clock on test time. Every step the day, the pulse and the loop run is recorded.
class TurnTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& DataFolder() const { return folder_.Path(); }
  std::filesystem::path SaveFolder() const { return folder_.Path() / "save"; }
  std::string ReadSaveFolderFile(const std::string& name) const;
  bool SaveFolderHas(const std::string& name) const;

  // The steps recorded so far, without the interface ticks.
  static std::vector<std::string> Steps();
  static std::vector<std::string> AllSteps();
  static void ClearSteps();

  // The decompressed blocks of a saved game except the slot description (which holds
  // the real date and time of the save).
  std::string SavedGameContent(int slot) const;
  // Where two saved contents first differ ("block 19 at byte 1136"), empty when equal.
  static std::string FirstDifference(const std::string& a, const std::string& b);

 private:
  TempFolder folder_;
  ScopedTestClock clock_;
};

// A line of 80 hyphens, as the day separators write it.
std::string DashLine();
