#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/button.h"
#include "engine/scroll_list.h"
#include "shell/front_end.h"
#include "shell/start_menu.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/input_messages.h"
#include "tests/support/screen_driver.h"
#include "tools/demo_scenario.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"

namespace {

// What the turn loop saw of the game while it ran; it leaves after one turn's days.
struct TurnWatch {
  int turnLoops = 0;
  int inGame = -1;
  int16_t scenario = -1;
  std::string title;
  uint8_t official = 255;
};
TurnWatch gTurnWatch;

void LeaveAfterOneTurn(const char* step) {
  if (std::strcmp(step, "ExecuteDays") != 0) return;
  ++gTurnWatch.turnLoops;
  gTurnWatch.inGame = gInGame;
  gTurnWatch.scenario = gCampaignState.scenario;
  gTurnWatch.title = gCampaignState.scenarioTitle;
  gTurnWatch.official = gCampaignState.officialCampaign;
  gLeaveGame = 1;
}

void ClickRow(int32_t id) {
  ScrollListToButton(0, id);
  DrawScrollList(0, false);
  ASSERT_TRUE(ClickButton(id)) << "row " << id;
}

class StartMenuTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    gTurnWatch = TurnWatch{};
    SetTurnStepObserver(LeaveAfterOneTurn);
  }
  void TearDown() override {
    SetTurnStepObserver(nullptr);
    ProgramTest::TearDown();
  }
};

TEST_F(StartMenuTest, ANewDemoGameAndItsAutosaveEachRunTheTurnLoopAndComeBackToTheMenu) {
  ThenReachMainMenu();
  ThenClick(7);
  Then([] { ClickRow(100 + DEMO_SCENARIO_SLOT); });
  ThenClick(9);
  ThenClick(3);  // start the game
  Then([this] {
    // Back in the main menu after the turn.
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    EXPECT_EQ(gInGame, 0);
    EXPECT_EQ(gTurnWatch.turnLoops, 1);
    EXPECT_EQ(gTurnWatch.inGame, 1);
    EXPECT_EQ(gTurnWatch.scenario, DEMO_SCENARIO_SLOT);
    EXPECT_EQ(gTurnWatch.title.rfind("Demo:", 0), 0u) << gTurnWatch.title;
    EXPECT_EQ(gTurnWatch.official, 2);  // slot 26 and above: user-designed
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "save" / "qvz000.sav"));
    ASSERT_TRUE(ClickButton(8));
  });
  // The autosave is listed in row 0 and loads.
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SAVED_GAMES);
    ClickRow(100);
  });
  ThenClick(1);
  Then([] {
    EXPECT_EQ(gTurnWatch.turnLoops, 2);
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    ASSERT_TRUE(ClickButton(8));
  });
  // An empty slot fails to load and leaves the player in the saved-game list.
  Then([] { ClickRow(105); });
  ThenClick(1);
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SAVED_GAMES);
    EXPECT_EQ(gTurnWatch.turnLoops, 2);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(CLOSE_BUTTON_ID);
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
  EXPECT_EQ(StepsLeft(), 0u);
  EXPECT_EQ(programResult_, 0);
}

TEST_F(StartMenuTest, WithTheDeveloperSwitchClosingTheWindowEndsTheProgramAtOnce) {
  ThenReachMainMenu();
  Then([] {
    ScriptMessage(MakeInputMessage(PlatformMessageType::Close));
  });
  const auto stop = RunProgram("-d");
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->exitCode, 0);
  EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(StartMenuTest, WithoutTheSwitchClosingTheWindowDoesNothing) {
  ThenReachMainMenu();
  Then([] {
    ScriptMessage(MakeInputMessage(PlatformMessageType::Close));
  });
  ThenClick(CLOSE_BUTTON_ID);
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
  EXPECT_EQ(programResult_, 0);
}

TEST_F(ProgramTest, StartUpFailuresEndTheProgramWithTheirMessage) {
  std::filesystem::remove(DataFolder() / "art" / "mouse.bmp");
  auto stop = RunProgram();
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->caption, "ERROR");
  EXPECT_EQ(stop->text, "mouse.bmp not loaded");
  std::filesystem::remove(DataFolder() / "qvzfind.txt");
  stop = RunProgram();
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->text, "Error : Unable to find VQ data !!!");
}

}  // namespace
