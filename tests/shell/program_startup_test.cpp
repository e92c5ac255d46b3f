#include <gtest/gtest.h>

#include <fstream>

#include "engine/button.h"
#include "engine/display.h"
#include "shell/front_end.h"
#include "shell/game_systems.h"
#include "shell/preferences.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "world/pilot_plane.h"
#include "world/save_registry.h"

namespace {

int CountLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  return lines;
}

TEST_F(ProgramTest, StartsOnTheDemoDataReachesTheMainMenuAndQuitsCleanly) {
  TextCapture texts;
  bool sawMenu = false;
  ThenReachMainMenu();
  Then([&] {
    sawMenu = true;
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    for (int32_t id : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, CLOSE_BUTTON_ID})
      EXPECT_NE(FindShownButton(id), nullptr) << "main menu button " << id;
    EXPECT_TRUE(texts.Contains("VERSION 1.0"));
    // The pilot and plane tables came from the pool and travel in saved games.
    EXPECT_NE(gPilot, nullptr);
    EXPECT_EQ(gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PILOTS)].data, gPilot);
    EXPECT_EQ(gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PLANES)].data, gPlane);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
  EXPECT_TRUE(sawMenu);
  EXPECT_EQ(programResult_, 0);
  EXPECT_EQ(StepsLeft(), 0u);
  EXPECT_EQ(gMainWindow, 0);
  // The first start writes the default preferences.
  EXPECT_EQ(CountLines(DataFolder() / PREFERENCES_FILE), PREFERENCE_FILE_LINES);
}

}  // namespace
