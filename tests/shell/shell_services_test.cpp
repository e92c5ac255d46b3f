/*
 * Checks the shell's event lines, message boxes, prompts, sounds, hints and screen panels against
 * a headless display and a test clock. The fixture builds the panels, font, text windows and
 * message list once per test; a test then sets global state, calls a service and reads back the
 * globals, the captured text or the test time that passed. Calls that wait for the player block,
 * so their answers are queued on the screen driver before the call. Much of the state is global
 * and outlives a test, so TearDown, or the test itself for what TearDown leaves out, puts it back.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clock.h"
#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/text_window.h"
#include "engine/track_player.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "screens/hover_hints.h"
#include "shell/event_messages.h"
#include "shell/game_systems.h"
#include "shell/prompts.h"
#include "shell/screen_notices.h"
#include "shell/sound_effects.h"
#include "shell/user_interface_tick.h"
#include "tests/support/headless_display.h"
#include "tests/support/input_messages.h"
#include "tests/support/media_files.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "screens/airnaval/task_force_detail.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/world_constants.h"
#include "world/player_notices.h"
#include "world/screen_panel_ids.h"
#include "world/preferences.h"
#include "world/replay_records.h"
#include "world/selection.h"
#include "world/ship_type_codes.h"
#include "world/ship.h"
#include "tests/support/world_builder.h"

namespace {

// The game screen as the shell's services see it: the map panel, the screen panels
// 6-27, the hint and message boxes, the message list, and the shell's notices.
class ShellServicesTest : public ::testing::Test {
 protected:
  // The steps depend on each other: the font is built before the text windows that use it, and the
  // window table is created before windows 1 and 2 are opened in it. A failed ASSERT here makes
  // GoogleTest skip the test body, though TearDown still runs.
  void SetUp() override {
    UseSilentSoundOutput();
    SetFolderTable(nullptr);
    SetBaseFolders(tmp_.Str().c_str(), nullptr);
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>();
    font_ = std::make_unique<BitmapFont>();
    ASSERT_TRUE(BuildBitmapFont(font_.get(), "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(font_.get());
    ASSERT_TRUE(CreateTextWindowTable(TEXT_WINDOW_TABLE_SIZE));
    for (int32_t n = 1; n <= 2; ++n) {
      ASSERT_TRUE(OpenTextWindowForObject(n, nullptr));
      SetTextWindowLayout(n, nullptr, font_.get(), 0xA00000, 500, 2048);
    }
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    for (int32_t id = FIRST_SCREEN_PANEL; id <= LAST_SCREEN_PANEL; ++id) {
      // The handle is the panel's index in gPanels->panels. Tests go through gPanelHandles to read
      // a panel's position and size, as the combat summary test does for panel 24.
      gPanelHandles[id] = AddPanel(id, nullptr, nullptr, nullptr, 0);
      SetPanelSize(id, 400, 300);
    }
    ASSERT_TRUE(OpenScrollList(MESSAGE_LIST, Rect{40, 600, 580, 760}, -1));
    // The copy is taken before the defaults below are written, so TearDown gives later tests the
    // preferences that stood before this one.
    savedPreferences_ = gPreferences;
    // The delay is in hundredths of a second: 150 makes a box stand for 1500 ms of test time, the
    // figure the timing checks below rely on.
    gPreferences.messageDelay = 150;
    gPreferences.messageLevel = 1;
    // An orders phase an earlier test ran forces the level for the rest of its run.
    ForceMessageLevel(-1);
    // One side is left to a human player. With the computer on both sides, event lines are neither
    // boxed nor waited for, and the timing checks would not hold.
    gComputerSide = AI_PLAYS_ALLIED;
    gInterfacePhase = 1;
    gCombatAnimationsOff = 0;
    InstallPlayerNotices(&GetScreenNotices());
  }
  // Takes things down against the order of SetUp: the notices are unhooked while the display still
  // exists, window images are released before their table is dropped, and the current font is
  // cleared before its surfaces go. The driver goes before the display.
  void TearDown() override {
    InstallPlayerNotices(nullptr);
    ForceMessageLevel(-1);
    gPreferences = savedPreferences_;
    gReplayLog = ReplayLog{};
    gCombatAnimationsOff = 0;
    gComputerSide = AI_PLAYS_ALLIED;
    CloseScrollList(MESSAGE_LIST);
    ReleaseTextWindowImages();
    DropTextWindowTable();
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(font_.get());
    gSoundTrackPlayer.StopAllTracks();
    driver_.reset();
    display_.reset();
    SetBaseFolders(nullptr, nullptr);
  }
  // Writes a generated wave file below the temporary base folder set in SetUp, so the sound tests
  // need no game data.
  void AddSound(const std::string& name) { tmp_.WriteFile("dat/sound/" + name, MakeWaveFile(5000)); }
  // The lines of the message list, with their colours.
  static std::vector<std::pair<std::string, uint32_t>> ListLines() {
    // The texts are copied into strings, so the result stays valid after the list changes or
    // closes.
    std::vector<std::pair<std::string, uint32_t>> lines;
    const ScrollList& list = gScrollLists[MESSAGE_LIST];
    // Cells of another kind and text cells with a null text are passed over; building a
    // std::string from a null pointer would be undefined.
    for (int32_t i = 0; i < list.cellCount; ++i)
      if (list.cells[i].kind == CELL_TEXT && list.cells[i].text) lines.emplace_back(list.cells[i].text, list.cells[i].colour);
    return lines;
  }
  // Test time that the call took.
  template <typename Call>
  static uint32_t TimeOf(Call call) {
    // Both readings come from the test clock, so a wait of seconds is measured without tying the
    // check to the machine's speed. Unsigned subtraction keeps the span right even if the counter
    // wraps between them.
    const uint32_t start = GetClockTime();
    call();
    return GetClockTime() - start;
  }
  static size_t Count(const TextCapture& texts, const std::string& text) {
    size_t n = 0;
    // Counts exact matches of the whole text, adding 1 for each true comparison. The number tells
    // a line drawn in the list alone (1) from one drawn in the box as well (2).
    for (const CapturedText& t : texts.Texts()) n += t.text == text;
    return n;
  }

  // Members are built in this order and destroyed in reverse, so the test clock already runs when
  // SetUp starts and the folder is the last to go.
  TempFolder tmp_;
  ScopedTestClock clock_;
  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<ScreenDriver> driver_;
  std::unique_ptr<BitmapFont> font_;
  Preferences savedPreferences_{};
};

TEST_F(ShellServicesTest, AnEventLineIsListedBoxedAndStandsForThePlayersDelay) {
  TextCapture texts;
  // A delay of 150 must take at least 1500 ms; the ceiling of 1600 catches a line that is waited
  // for twice.
  const uint32_t took = TimeOf([] { ShowEventMessage(342, 9, "AIR OPERATIONS PHASE : %s", "AM"); });
  EXPECT_GE(took, 1500u);
  EXPECT_LT(took, 1600u);
  // ASSERT rather than EXPECT, because the next lines index the first element, which an empty list
  // would not have.
  ASSERT_EQ(ListLines().size(), 1u);
  EXPECT_EQ(ListLines()[0].first, "AIR OPERATIONS PHASE : AM");
  EXPECT_EQ(ListLines()[0].second, LOCATION_LINE_COLOUR);
  EXPECT_EQ(Count(texts, "AIR OPERATIONS PHASE : AM"), 2u) << "in the list and in the box";
  EXPECT_FALSE(gOverlayLayers[FindOverlayLayer(MESSAGE_BOX_LAYER)].visible) << "the box is taken down";

  // A flight's line has its own colour.
  ShowFlightEventMessage(5, 0, "Raid %d detected", 3);
  EXPECT_EQ(ListLines().back(), std::make_pair(std::string("Raid 3 detected"), FLIGHT_LINE_COLOUR));
}

TEST_F(ShellServicesTest, WithTheComputerOnBothSidesALineIsListedButNeitherBoxedNorWaitedFor) {
  gComputerSide = AI_PLAYS_BOTH;
  TextCapture texts;
  const uint32_t took = TimeOf([] { ShowEventMessage(342, 9, "ROUTINE NAVAL OPERATIONS"); });
  EXPECT_LT(took, 100u);
  EXPECT_EQ(ListLines().size(), 1u);
  // One drawing is the list's own; the same kind of line counts 2 when a box is shown too.
  EXPECT_EQ(Count(texts, "ROUTINE NAVAL OPERATIONS"), 1u);
}

TEST_F(ShellServicesTest, WithCombatAnimationsOffAnEventLineLeavesNoTraceWhileALevelLineIsListedAndWaited) {
  gCombatAnimationsOff = 1;
  // Recording is switched on so that a message count of 0 proves the line was withheld from the
  // log, not that the log was idle. TearDown clears the log again.
  gReplayLog.recording = 1;
  EXPECT_LT(TimeOf([] { ShowEventMessage(342, 0, "gone"); }), 100u);
  EXPECT_TRUE(ListLines().empty());
  EXPECT_EQ(gReplayLog.messageCount, 0);

  // The same flag does not hold back a level message: it is listed, waited for and recorded, so
  // the count goes from 0 to 1.
  EXPECT_GE(TimeOf([] { ShowEventMessageAtLevel(1, "level one"); }), 1500u);
  ASSERT_EQ(ListLines().size(), 1u);
  EXPECT_EQ(ListLines()[0], std::make_pair(std::string("level one"), FLIGHT_LINE_COLOUR));
  EXPECT_EQ(gReplayLog.messageCount, 1);
}

TEST_F(ShellServicesTest, LevelMessagesFollowTheMessageLevelAndAForcedLevelLeavesThePreference) {
  gReplayLog.recording = 1;
  // Above the player's level: recorded, neither listed nor shown nor waited for.
  EXPECT_LT(TimeOf([] { ShowEventMessageAtLevel(2, "detail"); }), 100u);
  EXPECT_EQ(gReplayLog.messageCount, 1);
  EXPECT_EQ(gReplayMessages[0].level, 2);
  // The call gives no place on the map, and the record holds -1 for it.
  EXPECT_EQ(gReplayMessages[0].x, -1);
  EXPECT_STREQ(gReplayMessages[0].text, "detail");
  EXPECT_GE(TimeOf([] { ShowEventMessageAtLevel(1, "shown"); }), 1500u);

  // The orders phase silences level messages for the run; the saved choice stays.
  ForceMessageLevel(0);
  EXPECT_LT(TimeOf([] { ShowEventMessageAtLevel(1, "silenced"); }), 100u);
  EXPECT_EQ(gPreferences.messageLevel, 1);
  // The forced level takes precedence over the preference when the current level is asked for,
  // without being written into it. Forcing -1, as the fixture does, lifts it.
  EXPECT_EQ(CurrentMessageLevel(), 0);
  // A box at a point that would wait is not shown at level 0; one that does not wait is.
  TextCapture texts;
  ShowMessageBoxAt(300, 200, true, "waits");
  ShowMessageBoxAt(300, 200, false, "stays");
  EXPECT_FALSE(texts.Contains("waits"));
  EXPECT_TRUE(texts.Contains("stays"));
}

// A refusal outlasts the player's longest message delay; a key or a click closes it,
// and neither reaches the screen below.
TEST_F(ShellServicesTest, AMessageBoxUntilClosedOutlastsTheDelayAndAKeyOrAClickClosesIt) {
  // The longest delay comes to 4500 ms, so a box still up after the 10000 ms slept below cannot be
  // one that merely waits the delay.
  gPreferences.messageDelay = 450;
  TextCapture texts;
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "a key" : "a click");
    const uint32_t start = GetClockTime();
    // Both steps are queued before the call and run while the box waits for input: the first lets
    // ten seconds pass, the second finds the box still up and closes it.
    driver_->Then([] {
      EXPECT_TRUE(gOverlayLayers[FindOverlayLayer(MESSAGE_BOX_LAYER)].visible);
      EXPECT_EQ(gMessageBoxUp, 1);
      SleepMilliseconds(10000);
    });
    driver_->Then([byKey] {
      EXPECT_TRUE(gOverlayLayers[FindOverlayLayer(MESSAGE_BOX_LAYER)].visible) << "still up after ten seconds";
      if (byKey) {
        ScriptKey(VK_RETURN);
      } else {
        ScriptLeftClick(500, 300);
      }
    });
    ShowMessageBoxUntilClosed("Saved Game Failed to Load!  %s", "block 19, location 300");
    // An empty script shows that the box held out until the second step; had it closed after the
    // first, the closing input would still be queued.
    EXPECT_EQ(driver_->StepsLeft(), 0u);
    EXPECT_GE(GetClockTime() - start, 10000u);
    EXPECT_TRUE(texts.Contains("Saved Game Failed to Load!  block 19, location 300"));
    EXPECT_FALSE(gOverlayLayers[FindOverlayLayer(MESSAGE_BOX_LAYER)].visible);
    EXPECT_EQ(gMessageBoxUp, 0);
    EXPECT_EQ(gInputCode, 0);
    EXPECT_EQ(gLeftClicked, 0);
  }
}

TEST_F(ShellServicesTest, AMessageBoxWaitsTheDelayAndAKeyEndsItEarly) {
  TextCapture texts;
  EXPECT_GE(TimeOf([] { ShowMessageBox(true, "Scenario Failed to Load!"); }), 1500u);
  EXPECT_TRUE(texts.Contains("Scenario Failed to Load!"));
  EXPECT_EQ(gMessageBoxUp, 0);
  // A box that does not wait returns at once and stays up.
  EXPECT_LT(TimeOf([] { ShowMessageBox(false, "COAST WATCHER SEARCH"); }), 100u);
  EXPECT_TRUE(gOverlayLayers[FindOverlayLayer(MESSAGE_BOX_LAYER)].visible);

  // A key pressed while the box stands ends it: the wait takes it from the window.
  gPreferences.messageDelay = 450;
  SetHeadlessIdleLimit(3);
  // The handler types the key when the headless display runs out of input, which happens inside
  // the wait. It and the idle limit are set back afterwards, as they would otherwise affect later
  // waits.
  SetHeadlessStarvationHandler([] { ScriptType("x"); });
  const uint32_t took = TimeOf([] { ShowMessageBoxWait("%d ships sunk", 3); });
  SetHeadlessStarvationHandler(nullptr);
  SetHeadlessIdleLimit(200);
  // The full delay would be 450, or 4500 ms, so anything shorter means the key cut the wait.
  EXPECT_LT(took, 4500u);
}

TEST_F(ShellServicesTest, TheCombatLineWaitsItsKindsDelayOnlyWhileACombatDisplayIsOpen) {
  // The delays are indexed by combat kind and count hundredths of a second: entry 5 gives 2000 ms
  // and entry 0, the air-to-air one, 300 ms.
  gPreferences.combatDelays[0] = 30;
  gPreferences.combatDelays[5] = 200;
  gCombatKind = 5;
  // No display open: the line is kept, nothing waits.
  EXPECT_LT(TimeOf([] { ShowCombatMessage("%s RETREATING", "Unit"); }), 100u);
  EXPECT_STREQ(gCombatMessage, "Unit RETREATING");
  // A state above 50 marks the panel as open, which is what turns the combat line's wait on.
  SetPanelState(23, 51);
  EXPECT_GE(TimeOf([] { ShowCombatMessage("Ground battle at %d,%d", 4, 5); }), 2000u);
  // A text shorter than two characters only paces the display: 50 at most.
  const uint32_t pace = TimeOf([] { ShowCombatMessage(" "); });
  // Kind 5 asks for 200, but the one-character text caps it at 50, hence 500 ms and not 2000.
  EXPECT_GE(pace, 500u);
  EXPECT_LT(pace, 600u);
  gCombatKind = 9;  // any other kind waits the air-to-air delay
  // The bound lies far below the 2000 ms of kind 5, so the check fails if that delay were still in
  // use.
  EXPECT_LT(TimeOf([] { ShowDelayedMessage(25, "Dogfight"); }), 850u);
  gCombatAnimationsOff = 1;
  EXPECT_LT(TimeOf([] { ShowCombatMessage("Ground battle"); }), 100u);
  SetPanelState(23, 0);
}

TEST_F(ShellServicesTest, TheStatusLineShowsTheCursorHexTheTimeTheSideAndTheDate) {
  gCursorHexX = 88;
  gCursorHexY = 41;
  gCampaignState.hour = 12;
  // The minute 5 must print as 05, while the month, day and year are not padded.
  gCampaignState.minute = 5;
  gCampaignState.month = 12;
  gCampaignState.day = 7;
  gCampaignState.year = 41;
  gAiActingSide = SIDE_ALLIED;
  gLayoutMode = 0;
  TextCapture texts;
  DrawStatusLine();
  for (const char* text : {"Hex: 88 41", "Time: 12:05", "ALLIED PLAYER", "Date:  12/7/41"})
    EXPECT_TRUE(texts.Contains(text)) << text;
  // A second capture starts empty, so the text drawn in layout mode 0 cannot hide what mode 3
  // draws, which must be nothing.
  TextCapture none;
  gLayoutMode = 3;
  DrawStatusLine();
  EXPECT_TRUE(none.Texts().empty());
  gLayoutMode = 0;
  gAiActingSide = SIDE_JAPANESE;
  gCampaignState = CampaignState{};
}

TEST(FormatSecondsTest, DelaysPrintInSecondsWithoutTrailingZeros) {
  // Values are hundredths of a second. At least one decimal stays, so 100 gives 1.0; 5 keeps its
  // leading zero as 0.05; and -50 keeps its sign although its whole part is 0.
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {100, "1.0"}, {125, "1.25"}, {10, "0.1"}, {5, "0.05"}, {450, "4.5"}, {0, "0.0"}, {1, "0.01"}, {-50, "-0.5"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatSeconds(value), text) << value;
  // Each call has its own text.
  const std::string a = FormatSeconds(100);
  const std::string b = FormatSeconds(250);
  EXPECT_EQ(a, "1.0");
  EXPECT_EQ(b, "2.5");
}

// A test that scripts no input and opens a combat summary: the summary's wait fails
// the test at once and names the summary's panel, instead of polling for ever.
TEST_F(ShellServicesTest, ACombatSummaryOpenedWithNothingScriptedFailsAtOnceNamingItsPanel) {
  // The macro passes when the block raises exactly one non-fatal failure containing the text. The
  // starvation exception is caught inside the block so that it does not end the test, and the
  // semicolon after the panel number stops it from matching the start of a longer number.
  EXPECT_NONFATAL_FAILURE(
      {
        try {
          ShowCombatDisplay();
        } catch (const HeadlessInputStarved&) {
        }
      },
      "the script is empty (waiting: panels shown, top first: " + std::to_string(COMBAT_DISPLAY_PANEL) + ";");
}

TEST_F(ShellServicesTest, AYesNoQuestionIsAnsweredFromTheScriptAndFailsAtOnceWhenItIsEmpty) {
  gPreferences.askConfirmations = 1;
  // The question puts its own buttons in place of the screen's; this pointer is kept to check that
  // the old table returns.
  ButtonTable* mainTable = gButtons;
  driver_->Then([] { EXPECT_NE(FindShownButton(YES_BUTTON), nullptr); });
  driver_->ThenClick(YES_BUTTON);
  EXPECT_EQ(AskYesNo("Quit the %s?", "Game"), 1);
  driver_->Then([] { ScriptType("n"); });
  EXPECT_EQ(AskYesNo("Quit?"), 0);
  EXPECT_EQ(gButtons, mainTable) << "the screen's buttons come back";
  EXPECT_NONFATAL_FAILURE(
      {
        try {
          // The starved wait leaves AskYesNo by an exception, so the test puts the screen's button
          // table back itself afterwards.
          AskYesNo("Nobody answers?");
        } catch (const HeadlessInputStarved&) {
        }
      },
      "the script is empty");
  // Without confirmations every question is yes, and nothing is asked.
  gButtons = mainTable;
  gPreferences.askConfirmations = 0;
  EXPECT_EQ(AskYesNo("Sure?"), 1);
}

TEST_F(ShellServicesTest, ANumberPromptGivesTheTypedNumberOrZero) {
  driver_->ThenAnswerText("42");
  EXPECT_EQ(PromptNumber("How many %s?", "ships"), 42);
  driver_->ThenCancelText();
  // Cancelling gives 0, so a caller cannot tell it from a typed zero.
  EXPECT_EQ(PromptNumber("How many?"), 0);
  // Past the answer's range the number is held at the bound, not wrapped to 1 or -1.
  driver_->ThenAnswerText("4294967297");
  EXPECT_EQ(PromptNumber("How many?"), INT32_MAX);
  driver_->ThenAnswerText("-4294967297");
  EXPECT_EQ(PromptNumber("How many?"), INT32_MIN);
}

TEST_F(ShellServicesTest, TheTickWorksAtMostEvery125MillisecondsAndHandlesInputWhenItDoes) {
  int32_t clicks = 0;
  // The hot area's callback is a lambda without captures, so it reaches the local count through a
  // static pointer, set anew on each run.
  static int32_t* counter = nullptr;
  counter = &clicks;
  ASSERT_GE(CreateHotArea(777, 0, 0, 50, 50, 'k', [](int32_t) { ++*counter; }), 0);
  ScriptType("k");
  const uint32_t start = GetClockTime();
  RunUserInterfaceTick();
  EXPECT_EQ(clicks, 1) << "the tick's poll runs the hot key's callback";
  // 50 ms later the tick does nothing: the key stays in the window's queue.
  AdvanceTestClock(50 - (GetClockTime() - start));
  ScriptType("k");
  // Only 50 ms have passed since the first tick, less than 125, so this one returns without
  // polling; the message count below shows the key still queued.
  EXPECT_EQ(RunUserInterfaceTick(), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(CountHeadlessMessages(), 0u);
  // 50 and 80 make 130 ms since the first tick, so the next one is due and takes the waiting key.
  AdvanceTestClock(80);
  EXPECT_EQ(RunUserInterfaceTick(), 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ShellServicesTest, PanelsStackFrom51ParkAndComeBack) {
  auto& notices = GetScreenNotices();
  notices.OpenScreenPanel(7);
  EXPECT_EQ(GetPanelState(7), 51);
  notices.OpenScreenPanel(8);
  EXPECT_EQ(GetPanelState(8), 52);
  EXPECT_TRUE(IsTopScreenPanel(8));
  EXPECT_FALSE(IsTopScreenPanel(7));
  // The panel on top stays as it is and asks for a redraw.
  gRedrawScreen = 0;
  notices.OpenScreenPanel(8);
  EXPECT_EQ(GetPanelState(8), 52);
  EXPECT_EQ(gRedrawScreen, 1);
  // Parking lowers the panels above 50 by 10000; one never above 50 stays.
  SetPanelState(9, 40);
  SetPanelState(10, 55);
  ParkOpenPanels();
  // 55 less 10000. Panels 7 and 8, at 51 and 52, are lowered too, and restoring brings panel 7
  // back to 51.
  EXPECT_EQ(GetPanelState(10), -9945);
  EXPECT_EQ(GetPanelState(9), 40);
  RestoreParkedPanels();
  EXPECT_EQ(GetPanelState(10), 55);
  EXPECT_EQ(GetPanelState(7), 51);
  CloseAllScreenPanels();
  for (int32_t id = FIRST_SCREEN_PANEL; id <= LAST_SCREEN_PANEL; ++id) EXPECT_EQ(GetPanelState(id), 0) << id;
  // A panel at the base level with none above it is the top one already.
  SetPanelState(12, 50);
  EXPECT_EQ(GetNextPanelLevel(12), PANEL_ALREADY_ON_TOP);
  // The highest level in use is 50, held by panel 12, so another panel goes one above it.
  EXPECT_EQ(GetNextPanelLevel(13), 51);
  CloseAllScreenPanels();
}

TEST_F(ShellServicesTest, TheTaskForcePanelSearchesItsRouteShortOnlyToRetireOrOffCruiseSpeed) {
  struct Case {
    uint8_t retirement;
    uint8_t speedMode;  // 0 mission, 1 cruise, 2 full
    uint8_t shortSearch;
  };
  constexpr int16_t TASK_FORCE = 7001;
  Location& tf = gLocations[TASK_FORCE];
  tf = Location{};
  tf.type = LOC_TYPE_TASK_FORCE;
  tf.side = 0;
  tf.mission = 2;
  gRouteSide = 0;  // a human side's routes (the computer plays the Allies)
  gSelectedTaskForce = TASK_FORCE;
  // Cruise speed without retirement is the one case expecting a full search; retiring at cruise
  // speed, or mission or full speed, makes it short.
  for (const Case c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{0, 2, 1}, Case{0, 0, 1}}) {
    tf.retirement = c.retirement;
    tf.speedMode = c.speedMode;
    // 7 is neither expected result, so a match proves that opening the panel set the flag.
    gRouteShortSearch = 7;
    GetScreenNotices().OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
    EXPECT_EQ(gRouteShortSearch, c.shortSearch) << int(c.retirement) << "/" << int(c.speedMode);
    // The panel has to close between cases: opening the one already on top leaves it as it is, and
    // the next case would not be worked out afresh.
    CloseAllScreenPanels();
  }
  tf = Location{};
  gSelectedTaskForce = 0;
  gRouteShortSearch = 0;
}

TEST_F(ShellServicesTest, WithCombatAnimationsOffOnlyTheCombatSummaryOpensCentredOnItsPicture) {
  auto& notices = GetScreenNotices();
  gPreferences.combatAnimation = 0;
  notices.OpenScreenPanel(23);
  EXPECT_EQ(GetPanelState(23), 0);
  ImageEntry* picture = nullptr;
  const int32_t index = NextFreeImageSlot();
  ASSERT_GE(index, 0);
  picture = &gImage[index];
  // The blank picture differs from the 400 by 300 given to the panels in SetUp, so a width of 600
  // shows that the panel took its size from the picture. Centred in 1024 by 768, that puts it at
  // 212, 184.
  ASSERT_TRUE(CreateBlankImage(picture, 600, 400));
  picture->id = 318000;
  notices.OpenScreenPanel(24);
  EXPECT_EQ(GetPanelState(24), 51);
  const Panel& panel = gPanels->panels[gPanelHandles[24]];
  EXPECT_EQ(panel.x, (1024 - 600) / 2);
  EXPECT_EQ(panel.y, (768 - 400) / 2);
  EXPECT_EQ(panel.width, 600);
  notices.CloseScreenPanel(24);
  EXPECT_EQ(GetPanelState(24), 0);
}

TEST_F(ShellServicesTest, ClosingTheAirGroupPanelSelectsTheBorrowedGroupAgain) {
  auto& notices = GetScreenNotices();
  gAirGroups[5].locationId = 300;
  gAirGroups[7].locationId = 301;
  gSelectedAirGroup = 5;
  notices.OpenScreenPanel(11);
  // Opening the panel notes the selected group, so that closing can return to it; 0 means none is
  // noted.
  EXPECT_EQ(gRestoreAirGroup, 5);
  EXPECT_EQ(gPanelAirGroup, 5);
  // A screen borrows the selection; closing the panel gives it back.
  gSelectedAirGroup = 7;
  gPanelAirGroup = 7;
  notices.CloseScreenPanel(11);
  EXPECT_EQ(gSelectedAirGroup, 5);
  EXPECT_EQ(gPanelAirGroup, 5);
  EXPECT_EQ(gRestoreAirGroup, 0);
  // Another panel only forgets the borrowed group.
  gRestoreAirGroup = 7;
  notices.CloseScreenPanel(21);
  EXPECT_EQ(gRestoreAirGroup, 0);
  EXPECT_EQ(gSelectedAirGroup, 5);
  // The air groups and selections are global and not reset by TearDown, so they are cleared here.
  gAirGroups[5] = AirGroup{};
  gAirGroups[7] = AirGroup{};
  gSelectedAirGroup = 0;
  gPanelAirGroup = 0;
}

// While the map picks for a carrier group (modes 3 and 4) that group has no place; when
// its ship lies in port, closing the panel takes the next group of the selected base in
// place of the borrowed one.
TEST_F(ShellServicesTest, ClosingTheAirGroupPanelOverACarrierGroupInPortTakesTheBasesNextGroup) {
  auto& notices = GetScreenNotices();
  ResetWorld();
  PlaceBase(300, 40, 40, SIDE_ALLIED);
  DefineShipClass(4, SHIP_CV, 20, 30);
  AddShip(11, 4, 300);
  const int16_t taskForce = FormTaskForce(300, {11});
  ASSERT_GT(taskForce, 0);
  // Groups 5 and 8 are at the base, and 6 between them is aboard ship 11, as its id above
  // SHIP_ID_BASE says. Going on from 6 gives 8, while restoring the borrowed group or starting
  // from the first would give 5, so the result tells the two paths apart.
  gAirGroups[5].locationId = 300;
  gAirGroups[6].locationId = SHIP_ID_BASE + 11;
  gAirGroups[8].locationId = 300;
  gSelectedBase = 300;
  gRestoreAirGroup = 5;
  gSelectedAirGroup = 6;
  gPanelAirGroup = 6;
  gInterfacePhase = 1;
  gMapPickMode = 3;
  notices.CloseScreenPanel(11);
  EXPECT_EQ(gSelectedAirGroup, 8) << "the base's group after the one shown, not the borrowed 5";
  EXPECT_EQ(gPanelAirGroup, 8);
  EXPECT_EQ(gRestoreAirGroup, 0);
  gInterfacePhase = 0;
  gMapPickMode = 0;
  gSelectedAirGroup = 0;
  gPanelAirGroup = 0;
  gSelectedBase = 0;
  ResetWorld();
}

TEST_F(ShellServicesTest, ClosingACombatDisplayRedrawsTheDateLineAndClosingAListDoesNot) {
  auto& notices = GetScreenNotices();
  gCampaignState.month = 12;
  gCampaignState.day = 8;
  gCampaignState.year = 41;
  SetPanelState(21, 51);
  TextCapture list;
  notices.CloseScreenPanel(21);
  // This date has one space after the colon, where the status line has two, so the two texts
  // cannot be mistaken for each other in a capture.
  EXPECT_FALSE(list.Contains("Date: 12/8/41"));
  SetPanelState(20, 51);
  TextCapture combat;
  notices.CloseScreenPanel(20);
  EXPECT_TRUE(combat.Contains("Date: 12/8/41"));
  EXPECT_EQ(GetPanelState(20), 0);
  gCampaignState = CampaignState{};
}

TEST(SoundLevelTest, VolumePreferencesMapToOneSharedTableAndTheUnitSoundTable) {
  // The values sit on the edges of the steps: 1 and 20 share -2000, 21 already gives -1000, and 81
  // reaches full level like 100. Volume 0 has a level of its own, far below the rest.
  const std::vector<std::pair<int32_t, int32_t>> shared = {{0, -10000}, {1, -2000},  {20, -2000}, {21, -1000},
                                                           {40, -1000}, {60, -500},  {80, -100},  {81, 0}, {100, 0}};
  for (const auto& [volume, level] : shared) {
    EXPECT_EQ(MusicLevel(volume), level) << volume;
    EXPECT_EQ(MainLevel(volume), level) << volume;
    EXPECT_EQ(BackgroundLevel(volume), level) << volume;
  }
  // The unit sounds are cut less at the same setting: volume 20 gives -1000 here, against -2000 in
  // the shared table.
  const std::vector<std::pair<int32_t, int32_t>> unit = {{0, -10000}, {20, -1000}, {40, -500}, {60, -250}, {80, -50}, {100, 0}};
  for (const auto& [volume, level] : unit) EXPECT_EQ(UnitSoundLevel(volume), level) << volume;
}

TEST_F(ShellServicesTest, SoundEffectsKeepToTheirTracksLimitsAndVolume) {
  gSoundTrackPlayer.SetReservedTracks(1010);
  gSoundTrackPlayer.SetMaxTracks(1020);
  AddSound("1603.sfx");
  AddSound("77.sfx");
  gPreferences.mainVolume = 100;
  // The limit of 5 leaves room for more, so the second call below is held back by the sound's own
  // track being busy, not by the limit.
  PlaySoundEffect(40, 1603, 5);
  ASSERT_TRUE(gSoundTrackPlayer.IsTrackInUse(613)) << "sound 1603 has track 613";
  PlaySoundEffect(40, 1603, 5);
  EXPECT_EQ(gSoundTrackPlayer.CountPlayingTracks(40), 1) << "not again while it plays";
  PlaySoundEffect(41, 77, 1);
  PlaySoundEffectIfQuiet(41, 77);
  EXPECT_EQ(gSoundTrackPlayer.CountPlayingTracks(41), 1) << "the limit of one";
  gSoundTrackPlayer.StopAllTracks();
  gPreferences.mainVolume = 0;
  PlaySoundEffect(42, 77, 10);
  EXPECT_EQ(gSoundTrackPlayer.CountPlayingTracks(0), 0);
}

TEST_F(ShellServicesTest, TheSoundQueueKeeps100AndPlaysThemInOrder) {
  gSoundTrackPlayer.SetReservedTracks(1010);
  // The track ceiling is set well above the 100 sounds to be played, so that the missing 101st is
  // down to the queue's length.
  gSoundTrackPlayer.SetMaxTracks(1200);
  AddSound("77.sfx");
  gPreferences.mainVolume = 100;
  ClearSoundQueue();
  // Each sound is queued under its own number, so the counts below can tell the 100th from the
  // 101st.
  for (int32_t n = 1; n <= 101; ++n) QueueSoundEffect(n, 77, 5);
  EXPECT_EQ(gSoundTrackPlayer.CountPlayingTracks(0), 0) << "queued sounds wait";
  PlayQueuedSounds();
  EXPECT_EQ(gSoundTrackPlayer.CountPlayingTracks(100), 1);
  EXPECT_EQ(gSoundTrackPlayer.CountPlayingTracks(101), 0) << "the 101st was dropped";
  gSoundTrackPlayer.StopAllTracks();
  PlayQueuedSounds();
  EXPECT_EQ(gSoundTrackPlayer.CountPlayingTracks(0), 0) << "each plays once";
}

TEST_F(ShellServicesTest, AHintShowsBesideTheMouseAfterItsDelayButNeverInTheTitleStrip) {
  gPreferences.hintsOn = 1;
  // This delay is in milliseconds, unlike the message delay: advancing the clock by 130 is enough
  // to pass it.
  gPreferences.hintDelay = 125;
  ClearHints();
  ASSERT_TRUE(CreateFormattedTextButton(55, 300, 300, -1, "Hot"));
  AddHint(55, "Help for the hot spot");
  struct Case {
    int32_t x, y;
    bool shown;
    int32_t boxX;
  };
  // Past x 300 the box opens to the left, 301 - 120 = 181; at 300 it opens to the right, 300 + 120
  // = 420. At x 25 or y 39 no box comes, and boxX is not read.
  for (const Case& c : std::vector<Case>{{301, 330, true, 181}, {300, 330, true, 420}, {25, 330, false, 0}, {310, 39, false, 0}}) {
    ClearHints();
    AddHint(55, "Help for the hot spot");
    // The box of the previous case is hidden first, or it would count as shown in a case that
    // expects none.
    HideOverlayLayer(HINT_BOX_LAYER);
    gMouseX = c.x;
    gMouseY = c.y;
    // The hovered button is set by hand, so the hot spot counts as hovered in each case and the
    // mouse position alone decides the outcome.
    gHoverButtonId = 55;
    // The first call starts the hover's timing and the second, 130 ms later, finds the delay over;
    // one call alone would have no elapsed time to judge.
    UpdateHover(15, 0);
    AdvanceTestClock(130);
    UpdateHover(15, 0);
    const OverlayLayer& box = gOverlayLayers[FindOverlayLayer(HINT_BOX_LAYER)];
    EXPECT_EQ(box.visible, c.shown) << c.x << "," << c.y;
    if (c.shown) {
      EXPECT_EQ(box.rect.left, c.boxX) << c.x;
    }
  }
}

}  // namespace
