#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clock.h"
#include "engine/panel.h"
#include "engine/display.h"
#include "engine/scroll_list.h"
#include "platform/clock.h"
#include "platform/text_entry_box.h"
#include "platform/window.h"
#include "screens/hover_hints.h"
#include "screens/map_view.h"
#include "shell/email_passwords.h"
#include "shell/front_end.h"
#include "shell/hot_keys.h"
#include "shell/start_menu.h"
#include "shell/orders_phase.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/input_messages.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_scenario.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/replay_records.h"
#include "world/saved_game.h"
#include "world/selection.h"

namespace {

// What the turn loop saw of the game while it ran; it leaves after one turn's days.
struct TurnWatch {
  int turnLoops = 0;
  int inGame = -1;
  int16_t scenario = -1;
  std::string title;
  uint8_t official = 255;
  int hexsideDisplay = -1;
  // The cursor shapes set before each turn loop since the one before.
  std::vector<std::vector<PlatformCursorShape>> cursorShapes;
};
TurnWatch gTurnWatch;

void LeaveAfterOneTurn(const char* step) {
  if (std::strcmp(step, "ExecuteDays") != 0) return;
  ++gTurnWatch.turnLoops;
  gTurnWatch.inGame = gInGame;
  gTurnWatch.scenario = gCampaignState.scenario;
  gTurnWatch.title = gCampaignState.scenarioTitle;
  gTurnWatch.official = gCampaignState.officialCampaign;
  gTurnWatch.hexsideDisplay = gHexsideDisplay;
  gTurnWatch.cursorShapes.push_back(TakeHeadlessCursorShapes());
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
    TakeHeadlessCursorShapes();
    SetTurnStepObserver(LeaveAfterOneTurn);
  }
  void TearDown() override {
    SetTurnStepObserver(nullptr);
    ProgramTest::TearDown();
  }
  // Ends the script by quitting from the main menu and runs it: the program must get
  // there and end on its own.
  void QuitFromTheMenuAndRun() {
    ThenClick(CLOSE_BUTTON_ID);
    EXPECT_FALSE(RunProgram().has_value());
    EXPECT_EQ(StepsLeft(), 0u);
  }
};

TEST_F(StartMenuTest, ANewDemoGameAndItsAutosaveEachRunTheTurnLoopAndComeBackToTheMenu) {
  ThenReachMainMenu();
  ThenClick(7);
  Then([] { ClickRow(100 + DEMO_SCENARIO_SLOT); });
  ThenClick(9);
  Then([] {
    gPreferences.hexsideDetails = 1;
    // These scripts follow the turn loop, not the day's combats: the demo's first-day
    // combats go to the report rather than wait on screen for their Done.
    gPreferences.hideCombatSummaries = 1;
    ASSERT_TRUE(ClickButton(3));  // start the game
  });
  Then([this] {
    // Back in the main menu after the turn.
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    EXPECT_EQ(gInGame, 0);
    EXPECT_EQ(gTurnWatch.turnLoops, 1);
    EXPECT_EQ(gTurnWatch.inGame, 1);
    EXPECT_EQ(gTurnWatch.scenario, DEMO_SCENARIO_SLOT);
    EXPECT_EQ(gTurnWatch.title.rfind("Demo:", 0), 0u) << gTurnWatch.title;
    EXPECT_EQ(gTurnWatch.official, 2);  // slot 26 and above: user-designed
    EXPECT_EQ(gTurnWatch.hexsideDisplay, 1);  // the map follows the preference
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "save" / "qvz000.sav"));
    // Busy from the program's start and while the game was built; the arrow once it runs.
    using enum PlatformCursorShape;
    const std::vector<PlatformCursorShape> started{Starting, Arrow, Wait, Arrow};
    EXPECT_EQ(gTurnWatch.cursorShapes.at(0), started);
    gPreferences.hexsideDetails = 0;
    ASSERT_TRUE(ClickButton(8));
  });
  // The autosave is listed in row 0 and loads.
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SAVED_GAMES);
    ClickRow(100);
  });
  ThenClick(1);
  // The loaded game opens on the player's orders map; the player ends the phase.
  Then([] {
    EXPECT_EQ(gInterfacePhase, 1);
    FinishOrdersPhase();
  });
  Then([] {
    EXPECT_EQ(gTurnWatch.turnLoops, 2);
    using enum PlatformCursorShape;
    const std::vector<PlatformCursorShape> loaded{Wait, Arrow};
    EXPECT_EQ(gTurnWatch.cursorShapes.at(1), loaded);
    // The menu comes back under the arrow.
    EXPECT_EQ(TakeHeadlessCursorShapes(), std::vector<PlatformCursorShape>{Arrow});
    EXPECT_EQ(gTurnWatch.hexsideDisplay, 0);
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    ASSERT_TRUE(ClickButton(8));
  });
  // An empty slot fails to load and leaves the player in the saved-game list once its
  // box is closed.
  Then([] { ClickRow(105); });
  ThenClick(1);
  Then([] { ScriptKey(VK_RETURN); });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SAVED_GAMES);
    EXPECT_EQ(gTurnWatch.turnLoops, 2);
    using enum PlatformCursorShape;
    const std::vector<PlatformCursorShape> failed{Wait, Arrow};
    EXPECT_EQ(TakeHeadlessCursorShapes(), failed);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(CLOSE_BUTTON_ID);
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
  EXPECT_EQ(StepsLeft(), 0u);
  EXPECT_EQ(programResult_, 0);
}

// On a full disk the turn's autosave fails; the player is told in a box that stays over
// the screen until he closes it, and the game then goes on to the menu.
TEST_F(StartMenuTest, AFailedAutosaveIsToldInABoxThatStaysUntilThePlayerClosesIt) {
  TextCapture texts;
  std::optional<ScopedFileSizeLimit> fullDisk;
  const auto told = [&texts] {
    const std::vector<CapturedText>& shown = texts.Texts();
    return std::any_of(shown.begin(), shown.end(), [](const CapturedText& t) {
      return t.text == "The game could not be saved automatically.";
    });
  };
  ThenReachMainMenu();
  ThenClick(7);
  Then([] { ClickRow(100 + DEMO_SCENARIO_SLOT); });
  ThenClick(9);
  Then([&fullDisk] {
    gPreferences.hideCombatSummaries = 1;
    fullDisk.emplace(4096);
    ASSERT_TRUE(ClickButton(3));  // start the game
  });
  Then([&told] {
    EXPECT_TRUE(told());
    EXPECT_EQ(gMessageBoxUp, 1);
    EXPECT_EQ(gInGame, 1);
    SleepMilliseconds(10000);
  });
  Then([] {
    EXPECT_EQ(gMessageBoxUp, 1) << "still up after ten seconds";
    ScriptKey(VK_RETURN);
  });
  Then([this, &fullDisk, &texts] {
    fullDisk.reset();
    EXPECT_EQ(gMessageBoxUp, 0);
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "save" / "qvz000.sav"));
  });
  QuitFromTheMenuAndRun();
}

TEST_F(StartMenuTest, AScenarioAndASaveThatFailToLoadShowTheirBoxesAndReturnToTheirLists) {
  TextCapture texts;
  ThenReachMainMenu();
  ThenClick(7);
  // An empty scenario slot.
  Then([] { ClickRow(100 + 150); });
  ThenClick(9);
  // Each refusal stays in its box until the player closes it.
  Then([&texts] {
    EXPECT_TRUE(texts.Contains("Scenario Failed to Load!"));
    EXPECT_EQ(gMessageBoxUp, 1);
  });
  Then([] { ScriptKey(VK_RETURN); });
  Then([] {
    EXPECT_EQ(gMessageBoxUp, 0);
    EXPECT_EQ(gFrontEndState, FRONT_END_SCENARIO_LIST);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    ASSERT_TRUE(ClickButton(8));
  });
  // An empty save slot.
  Then([] { ClickRow(105); });
  ThenClick(1);
  Then([&texts] {
    // The box goes on with the loader's reason.
    const std::vector<CapturedText>& shown = texts.Texts();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const CapturedText& t) {
      return t.text.rfind("Saved Game Failed to Load!", 0) == 0;
    }));
    EXPECT_EQ(gMessageBoxUp, 1);
    ScriptLeftClick(500, 300);
  });
  Then([] {
    EXPECT_EQ(gMessageBoxUp, 0);
    EXPECT_EQ(gFrontEndState, FRONT_END_SAVED_GAMES);
    EXPECT_EQ(gTurnWatch.turnLoops, 0);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  QuitFromTheMenuAndRun();
}

// What a key typed in the middle of a day met: the tick that took it, and where.
struct DayInput {
  bool armed = false;
  bool sent = false;
  bool handled = false;
  int32_t phase = -1;
  std::string lastStep;
  std::string stepWhenHandled;
  int dayStepsAfter = 0;
};
DayInput gDayInput;

void CountHandledKey(int32_t) {
  gDayInput.handled = true;
  gDayInput.phase = gInterfacePhase;
  gDayInput.stepWhenHandled = gDayInput.lastStep;
}

// Once the day's first pulse runs, the key is typed just before the turn code ticks the
// interface, with the tick due.
void TypeAKeyDuringTheDay(const char* step) {
  LeaveAfterOneTurn(step);
  gDayInput.lastStep = step;
  if (gDayInput.handled) ++gDayInput.dayStepsAfter;
  if (std::strcmp(step, "RunTwelveHourPulse") == 0) gDayInput.armed = true;
  if (!gDayInput.armed || gDayInput.sent || std::strcmp(step, "TickUserInterface") != 0) return;
  gDayInput.sent = true;
  // A hot key of the map's own key panel, which stays shown while the turn runs.
  const int32_t previous = gCurrentPanel;
  SelectPanel(2);
  CreateHotArea(4242, 0, 0, 4, 4, 'q', CountHandledKey);
  SelectPanelAt(previous);
  ScriptType("q");
  AdvanceTestClock(200);
}

TEST_F(StartMenuTest, AKeyTypedWhileADayRunsIsHandledByTheUserInterfaceTick) {
  gDayInput = DayInput{};
  SetTurnStepObserver(TypeAKeyDuringTheDay);
  ThenReachMainMenu();
  ThenClick(7);
  Then([] { ClickRow(100 + DEMO_SCENARIO_SLOT); });
  ThenClick(9);
  Then([] {
    gPreferences.hideCombatSummaries = 1;
    ASSERT_TRUE(ClickButton(3));
  });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    EXPECT_TRUE(gDayInput.sent);
    EXPECT_TRUE(gDayInput.handled);
    EXPECT_EQ(gDayInput.phase, 0) << "while the turn resolved";
    EXPECT_EQ(gDayInput.stepWhenHandled, "TickUserInterface");
    EXPECT_GT(gDayInput.dayStepsAfter, 0) << "before the day was over";
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
  EXPECT_EQ(StepsLeft(), 0u);
}

// The event lines of a turn and the test time the turn took, from the start of its days.
struct TurnMessages {
  uint32_t start = 0;
  uint32_t took = 0;
  int32_t lines = 0;
};
TurnMessages gTurnMessages;

void WatchTheTurnsMessages(const char* step) {
  LeaveAfterOneTurn(step);
  if (std::strcmp(step, "ExecuteDays") == 0) {
    // The replay log counts every event line the days show.
    gReplayLog = ReplayLog{};
    gReplayLog.recording = 1;
    gTurnMessages.start = GetClockTime();
  }
  if (gReplayLog.recording) {
    gTurnMessages.took = GetClockTime() - gTurnMessages.start;
    gTurnMessages.lines = gReplayLog.messageCount;
  }
}

TEST_F(StartMenuTest, AScriptedTurnShowsItsEventLinesForThePlayersDelay) {
  gTurnMessages = TurnMessages{};
  SetTurnStepObserver(WatchTheTurnsMessages);
  ThenReachMainMenu();
  ThenClick(7);
  Then([] { ClickRow(100 + DEMO_SCENARIO_SLOT); });
  ThenClick(9);
  Then([] {
    gPreferences.messageDelay = 35;
    gPreferences.hideCombatSummaries = 1;
    ASSERT_TRUE(ClickButton(3));
  });
  Then([] {
    gReplayLog = ReplayLog{};
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    ASSERT_GT(gTurnMessages.lines, 0);
    // The computer plays one side: every line stood in its box for 0.35 s.
    EXPECT_GE(gTurnMessages.took, static_cast<uint32_t>(gTurnMessages.lines) * 350u);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
  EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(StartMenuTest, TheCursorIsHiddenOverTheSplashPageAndTheMenuShowsIt) {
  Then([] {
    EXPECT_NE(gFrontEndState, FRONT_END_MAIN_MENU);
    EXPECT_LT(gMouseCursorCount, 0);
  });
  ThenReachMainMenu();
  Then([] { EXPECT_EQ(gMouseCursorCount, 0); });
  QuitFromTheMenuAndRun();
}

TEST_F(StartMenuTest, TheGameSystemsSizeTextButtonsToTheirLabelsKeepTheCombatLogAndDropStaleHovers) {
  ThenReachMainMenu();
  Then([] {
    // A short label makes a narrow button, not one of the engine's 90 pixels.
    ASSERT_TRUE(CreateFormattedTextButton(9999, 10, 10, 0, "OK"));
    for (const ShownButton& button : ListButtons()) {
      if (button.id != 9999) continue;
      EXPECT_LT(button.rect.right - button.rect.left, MIN_TEXT_BUTTON_WIDTH);
      RemoveButtons(9999, button.panel);
    }
    // Closing the screens' lists leaves the combat events log open.
    ASSERT_TRUE(OpenScrollList(3, Rect{40, 500, 580, 700}, 0));
    CloseScrollLists();
    EXPECT_TRUE(gScrollLists[3].open);
    CloseScrollList(3);
    // A new set of buttons forgets the hot spot hovered among the old ones.
    gHoverKey = 12;
    ASSERT_NE(gScreenChangeHook, nullptr);
    gScreenChangeHook();
    EXPECT_EQ(gHoverKey, -1);
  });
  QuitFromTheMenuAndRun();
}

TEST_F(StartMenuTest, AWrongEmailPasswordIsSaidAndReturnsToTheMenuWithTheMenusInterfacePhase) {
  TextCapture texts;
  ThenReachMainMenu();
  Then([] {
    // An e-mail game of player 1, saved in slot 0.
    gCampaignState.emailGame = 1;
    gCampaignState.emailPhase = 1;
    gCampaignState.turn = 3;
    StartEmailGame();
    ASSERT_TRUE(SetEmailPassword(1, "tiger"));
    ASSERT_TRUE(SaveGame(0));
    ForgetEmailGameKey();
    EXPECT_EQ(gInterfacePhase, 0);
    ASSERT_TRUE(ClickButton(8));
  });
  Then([] { ClickRow(100); });
  ThenClick(1);
  Then([] {
    ASSERT_TRUE(IsPlatformTextEntryBoxOpen());
    ScriptType("lion");
    ScriptKey(VK_RETURN);
  });
  // The refusal stays until the player closes it.
  Then([&texts] {
    EXPECT_TRUE(texts.Contains("Wrong password for player 1."));
    EXPECT_EQ(gMessageBoxUp, 1);
    ScriptKey(VK_RETURN);
  });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    EXPECT_EQ(gTurnWatch.turnLoops, 0);
    // The phase picks the frames of the screens; the load leaves it to the turn loop.
    EXPECT_EQ(gInterfacePhase, 0);
  });
  QuitFromTheMenuAndRun();
}

TEST_F(StartMenuTest, ResettingTheGameStateClearsTheDayTalliesThePanelRecordsTheCursorHexAndTheMapCodes) {
  ThenReachMainMenu();
  Then([] {
    gAircraftTypes[5].turnCounts[2] = 7;
    gAircraftTypes[249].turnCounts[0] = 3;
    gPanelBase = 342;
    gPanelUnit = 950;
    gCursorHexX = 88;
    gCursorHexY = 41;
    gMapOverlay = 2;
    gHexCodeOverlay = 1;
    ResetGameState();
    EXPECT_EQ(gAircraftTypes[5].turnCounts[2], 0);
    EXPECT_EQ(gAircraftTypes[249].turnCounts[0], 0);
    // The last game's base must not open in the next game's base panel, nor its cursor
    // hex show on the status line or its code overlay over the next map.
    EXPECT_EQ(gPanelBase, 0);
    EXPECT_EQ(gPanelUnit, 0);
    EXPECT_EQ(gCursorHexX, 0);
    EXPECT_EQ(gCursorHexY, 0);
    EXPECT_EQ(gMapOverlay, 0);
    // The start-up switch's hexside lines stay for every game of the run.
    EXPECT_EQ(gHexCodeOverlay, 1);
    gHexCodeOverlay = 0;
  });
  QuitFromTheMenuAndRun();
}

TEST_F(StartMenuTest, WithTheDeveloperSwitchClosingTheWindowOrF12EndsTheProgramAtOnce) {
  for (const PlatformMessage& quit :
       {MakeInputMessage(PlatformMessageType::Close), MakeInputMessage(PlatformMessageType::KeyDown, 0, 0, VK_F12)}) {
    ThenReachMainMenu();
    Then([quit] { ScriptMessage(quit); });
    const auto stop = RunProgram("-d");
    ASSERT_TRUE(stop.has_value()) << static_cast<int>(quit.type);
    EXPECT_EQ(stop->exitCode, 0);
    EXPECT_EQ(StepsLeft(), 0u);
  }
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
  EXPECT_EQ(stop->text.rfind("Error : Unable to find VQ data !!!\n", 0), 0u) << stop->text;
  EXPECT_NE(stop->text.find("qvzfind.txt"), std::string::npos);
  EXPECT_NE(stop->text.find(std::filesystem::current_path().string()), std::string::npos);
  EXPECT_NE(stop->text.find("/qvz/exe"), std::string::npos);
}

}  // namespace
