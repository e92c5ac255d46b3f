#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/sorted_queue.h"
#include "engine/image_store.h"
#include "engine/scroll_list.h"
#include "platform/bitmap_file.h"
#include "platform/window.h"
#include "shell/front_end.h"
#include "shell/front_end_pages.h"
#include "shell/game_systems.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tools/demo_scenario.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/saved_game.h"
#include "world/selection.h"

namespace {

std::string LabelOf(int32_t id) {
  for (const ShownButton& b : ListButtons())
    if (b.id == id) return b.label;
  return "(no button)";
}

std::string Lines(int count, const std::string& stem) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += stem + " " + std::to_string(n) + "\n";
  return text;
}

// Brings a row of the open list into view and clicks it.
void ClickRow(int32_t id) {
  ScrollListToButton(0, id);
  DrawScrollList(0, false);
  ASSERT_TRUE(ClickButton(id)) << "row " << id;
}

TEST_F(ProgramTest, TheScenarioListShowsEverySlotAndRefusesAnEmptyOne) {
  ThenReachMainMenu();
  ThenClick(7);
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SCENARIO_LIST);
    EXPECT_EQ(LabelOf(107), "007  ------- None -------");
    EXPECT_EQ(LabelOf(126).rfind("026  Demo:", 0), 0u) << LabelOf(126);
    EXPECT_EQ(LabelOf(299).rfind("199  ", 0), 0u);
    ClickRow(107);
  });
  ThenClick(9);
  // The refusal stays in its box until the player closes it.
  Then([] { ScriptKey(VK_RETURN); });
  Then([] {
    // Still the list: the empty slot was refused.
    EXPECT_EQ(gFrontEndState, FRONT_END_SCENARIO_LIST);
    EXPECT_NE(FindShownButton(9), nullptr);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(ProgramTest, ASavedGameIsListedInTheRowOfItsSlotNumber) {
  std::filesystem::create_directories(DataFolder() / "save");
  std::ofstream(DataFolder() / "save" / "qvz123.sav") << "not a saved game";
  ThenReachMainMenu();
  ThenClick(8);
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SAVED_GAMES);
    EXPECT_EQ(LabelOf(223), "123  Saved Game");
    EXPECT_EQ(LabelOf(123), "023  ------- None -------");
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(CLOSE_BUTTON_ID);
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

// The list shows each save's own comment from the first visit on, with its game date in
// front even when the date line lies past the 65 characters a row shows.
TEST_F(ProgramTest, TheSavedGamesListShowsEachCommentWithItsDateOnTheFirstVisit) {
  struct Case {
    int16_t slot;
    std::string comment;
    std::string row;
  };
  const std::string longComment(62, 'x');
  const Case cases[] = {
      {5, "Coral Sea push", "005  5/4/42, Coral Sea push"},
      {6, longComment, "006  5/4/42, " + longComment.substr(0, 65 - 8)},
  };
  ThenReachMainMenu();
  Then([&cases] {
    // The save writes the game's date after the comment.
    gCampaignState.month = 5;
    gCampaignState.day = 4;
    gCampaignState.year = 42;
    for (const Case& c : cases) {
      std::memset(gSaveSlotDescriptions[c.slot], 0, SAVE_DESCRIPTION_SIZE);
      std::strcpy(gSaveSlotDescriptions[c.slot], c.comment.c_str());
      ASSERT_TRUE(SaveGame(c.slot)) << GetSaveGameFault();
      // As at a fresh start: nothing of the slot is known before the list reads it.
      std::memset(gSaveSlotDescriptions[c.slot], 0, SAVE_DESCRIPTION_SIZE);
    }
    ASSERT_TRUE(ClickButton(8));
  });
  Then([&cases] {
    ASSERT_EQ(gFrontEndState, FRONT_END_SAVED_GAMES);
    for (const Case& c : cases) EXPECT_EQ(LabelOf(100 + c.slot), c.row);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(CLOSE_BUTTON_ID);
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

// The rows stand 14 pixels apart: a click anywhere on a row's line chooses that row,
// from the line's first pixel to its last, and one pixel higher chooses the row above.
TEST_F(ProgramTest, ASavedGameRowTakesTheClicksOnItsOwnLine) {
  struct Case {
    int32_t dy;  // from the top of slot 2's line
    int16_t slot;
  };
  static constexpr Case CASES[] = {{-1, 1}, {0, 2}, {7, 2}, {13, 2}, {14, 3}};
  ThenReachMainMenu();
  ThenClick(8);
  for (const Case& c : CASES) {
    Then([c] {
      const Button* row = FindShownButton(102);
      ASSERT_NE(row, nullptr);
      gCampaignState.scenario = 0;
      ScriptLeftClick(row->x + 10, row->y + c.dy);
    });
    Then([c] { EXPECT_EQ(gCampaignState.scenario, c.slot) << "a click " << c.dy << " pixels below the line's top"; });
  }
  Then([] { ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID)); });
  ThenClick(CLOSE_BUTTON_ID);
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(ProgramTest, ABriefLongerThanOnePageGetsPageButtons) {
  std::ofstream(DataFolder() / "scen" / "scen001.txt") << Lines(21, "short brief");
  std::ofstream(DataFolder() / "scen" / "scen026.txt") << Lines(22, "brief line");
  TextCapture texts;
  ThenReachMainMenu();
  ThenClick(7);
  Then([] {
    // Slot 1 is selected at first: exactly one page.
    EXPECT_EQ(FindShownButton(10), nullptr);
    EXPECT_EQ(FindShownButton(11), nullptr);
    ClickRow(126);
  });
  Then([] {
    EXPECT_NE(FindShownButton(10), nullptr);
    ASSERT_NE(FindShownButton(11), nullptr);
    ASSERT_TRUE(ClickButton(11));
  });
  Then([&texts] {
    bool topLine = false;
    for (const CapturedText& t : texts.Texts())
      if (t.x == 542 && t.y == 209) topLine = t.text == "brief line 22";
    EXPECT_TRUE(topLine);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(CLOSE_BUTTON_ID);
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

// The pixels of the rectangle on the work surface that differ from the picture drawn
// with its top-left corner at (left, top); magenta pixels of the picture are its
// transparent ones and are not compared.
int CountDifferences(const ImageEntry& picture, int32_t left, int32_t top, const Rect& rect) {
  int differences = 0;
  for (int32_t y = rect.top; y < rect.bottom; ++y)
    for (int32_t x = rect.left; x < rect.right; ++x) {
      const uint32_t drawn = ReadRgb(picture.surface, x - left, y - top);
      if (drawn == ShownRgb(0xFF00FF)) continue;
      if (ReadRgb(gWorkSurface, x, y) != drawn) ++differences;
    }
  return differences;
}

const ImageEntry& Image(int32_t id) { return gImage[FindImage(id)]; }

// The picture of the page as the image store holds it.
const ImageEntry& PageArt(int32_t state) {
  for (const FrontEndPage& page : FRONT_END_PAGES)
    if (page.state == state && FindImage(page.imageId) >= 0) return Image(page.imageId);
  ADD_FAILURE() << "page " << state << " has no picture loaded";
  return gImage[0];
}

TEST_F(ProgramTest, TheMainMenuOnTheDemoDataShowsItsPageAndItsLabelledButtons) {
  ThenReachMainMenu();
  Then([] {
    // Each button shows the frame of its lettered picture for its state, at the
    // picture's size.
    for (const FrontEndButton& row : FRONT_END_BUTTONS) {
      if (row.state != FRONT_END_MAIN_MENU && row.state != EVERY_FRONT_END_PAGE) continue;
      const Button* button = FindShownButton(row.id);
      ASSERT_NE(button, nullptr) << row.label;
      ASSERT_GE(FindImage(row.art + button->state), 0) << row.label;
      const ImageEntry& art = Image(row.art + button->state);
      EXPECT_EQ(button->right - button->x, art.width) << row.label;
      EXPECT_EQ(CountDifferences(art, row.x, row.y, {button->x, button->y, button->right, button->bottom}), 0)
          << row.label;
    }
    // The page's own picture shows round them, under the game's version text.
    EXPECT_EQ(CountDifferences(PageArt(FRONT_END_MAIN_MENU), 0, 0, {40, 24, 400, 90}), 0) << "title";
    const std::string picture = ArtifactPath("main_menu.png");
    EXPECT_TRUE(WriteShownFrame(picture));
    std::cout << "main menu picture: " << picture << "\n";
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(ProgramTest, OnlyANewestQueuedNewGameEventBuildsTheScenariosWorld) {
  ThenReachMainMenu();
  Then([] {
    gCampaignState.scenario = DEMO_SCENARIO_SLOT;
    gInterfacePhase = 0;
    gLocations[demo::PORT_HALYARD].name[0] = '\0';
    ASSERT_TRUE(QueueGameEvent(GAME_EVENT_NEW_GAME, 0, 0, 0));
    ASSERT_TRUE(QueueGameEvent(2, 7, 8, 9));
    SortedQueueEntry entry{};
    GetSortedQueueEntry(&gGameEventQueue, &entry, gGameEventQueue.count - 1);
    EXPECT_EQ(entry.values[0], 7) << "an entry is stored as {b, kind, c, d}";
    EXPECT_EQ(entry.values[1], 2);
    GetSortedQueueEntry(&gGameEventQueue, &entry, gGameEventQueue.count);
    EXPECT_EQ(entry.values[1], 0) << "past the queue reads as zeros";
    RunQueuedNewGame();
    EXPECT_EQ(gInterfacePhase, 0) << "the newest event is not a new game";
    EXPECT_EQ(gLocations[demo::PORT_HALYARD].name[0], '\0');
    ASSERT_TRUE(QueueGameEvent(GAME_EVENT_NEW_GAME, 0, 0, 0));
    RunQueuedNewGame();
    EXPECT_EQ(gInterfacePhase, 4);
    EXPECT_EQ(std::string(gLocations[demo::PORT_HALYARD].name), "Port Halyard");
    // A full queue refuses the next event and keeps what it holds.
    while (gGameEventQueue.count < gGameEventQueue.capacity) ASSERT_TRUE(QueueGameEvent(3, 0, 0, 0));
    EXPECT_FALSE(QueueGameEvent(GAME_EVENT_NEW_GAME, 0, 0, 0));
    GetSortedQueueEntry(&gGameEventQueue, &entry, gGameEventQueue.count - 1);
    EXPECT_EQ(entry.values[1], 3);
    gGameEventQueue.count = 0;
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(ProgramTest, ChoosingAScenarioRowRedrawsTheListPageWhole) {
  TextCapture texts;
  const Rect briefArea{542, 209, 980, 517};
  ThenReachMainMenu();
  ThenClick(7);
  Then([] { ClickRow(126); });
  Then([&] {
    EXPECT_TRUE(texts.Contains("The Sarel Straits, 7 December 1941. A short campaign for"));
    EXPECT_GT(CountDifferences(PageArt(FRONT_END_SCENARIO_LIST), 0, 0, briefArea), 0) << "the brief is shown";
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("scenario_list.png")));
    ClickRow(107);
  });
  Then([&] {
    // Slot 7 has no brief: the demo's brief must be gone, not left beneath.
    EXPECT_EQ(CountDifferences(PageArt(FRONT_END_SCENARIO_LIST), 0, 0, briefArea), 0);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(CLOSE_BUTTON_ID);
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

// A person who chose a scenario far down the list and left finds it again in view,
// chosen, when the list opens anew, from the menu or from its details page.
TEST_F(ProgramTest, TheScenarioListReopensOnTheRowLastChosen) {
  ThenReachMainMenu();
  ThenClick(7);
  Then([] {
    EXPECT_EQ(GetScrollListTopRow(0), 0);
    ClickRow(126);
  });
  Then([] { ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID)); });
  ThenClick(7);
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SCENARIO_LIST);
    EXPECT_GT(GetScrollListTopRow(0), 0) << "the list opened at its top";
    EXPECT_NE(FindShownButton(126), nullptr) << "the chosen row is out of view";
    EXPECT_EQ(gCampaignState.scenario, 26);
  });
  ThenClick(9);
  ThenClick(2);
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SCENARIO_LIST);
    EXPECT_NE(FindShownButton(126), nullptr) << "back from the details, the chosen row is out of view";
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(CLOSE_BUTTON_ID);
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(ProgramTest, WithEveryPictureButTheCursorGoneTheMenusStillWorkByTheirLabels) {
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "art"))
    if (entry.path().filename() != "mouse.bmp") std::filesystem::remove(entry.path());
  testing::internal::CaptureStderr();
  ThenReachMainMenu();
  Then([] {
    const Button* scenarios = FindShownButtonByLabel("SCENARIOS");
    ASSERT_NE(scenarios, nullptr);
    // As large as its picture would have been, so the page keeps its layout.
    EXPECT_EQ(scenarios->right - scenarios->x, FindSharedArt(341000)->width);
    // Without the knob, the button of the chosen side shows selected.
    int selected = 0;
    for (int32_t id : KNOB_CHOICES) selected += (FindShownButton(id)->state & BUTTON_SELECTED) != 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("main_menu_without_art.png")));
    ASSERT_TRUE(ClickButtonLabel("SCENARIOS"));
  });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SCENARIO_LIST);
    EXPECT_NE(FindShownButtonByLabel("SELECT"), nullptr);
    ASSERT_TRUE(ClickButtonLabel("EXIT"));
  });
  Then([] {
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    ASSERT_TRUE(ClickButtonLabel("EXIT"));
  });
  const auto stop = RunProgram();
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(stop.has_value());
  EXPECT_EQ(StepsLeft(), 0u);
  // Each missing picture is named, once, however often the screens look for it.
  const std::string first = "missing picture: art\\openloadscreen_1024.bmp";
  EXPECT_NE(trace.find(first), std::string::npos) << trace;
  EXPECT_EQ(trace.find(first, trace.find(first) + 1), std::string::npos) << trace;
  const std::string button = "missing picture: art\\MainMenu1024_ScenSelectionBT.bmp";
  EXPECT_NE(trace.find(button), std::string::npos) << trace;
  EXPECT_EQ(trace.find(button, trace.find(button) + 1), std::string::npos) << trace;
}

uint32_t Red(int32_t, int32_t) { return 0x0000FF; }

TEST_F(ProgramTest, TheComputerOnTheAlliedSideShowsTheJapanesePlayersTextsAndPicture) {
  std::ofstream(DataFolder() / "scen" / "adetail026.txt") << "details for the Allied player\n";
  std::ofstream(DataFolder() / "scen" / "jdetail026.txt") << "details for the Japanese player\n";
  std::ofstream(DataFolder() / "art" / "JDetail026.bmp", std::ios::binary) << EncodeBitmapFile(8, 8, Red);
  TextCapture texts;
  ThenReachMainMenu();
  ThenClick(2);
  Then([] {
    EXPECT_EQ(gComputerSide, AI_PLAYS_ALLIED);
    ASSERT_TRUE(ClickButton(7));
  });
  Then([] { ClickRow(126); });
  ThenClick(9);
  Then([&texts] {
    EXPECT_EQ(gFrontEndState, FRONT_END_SCENARIO_DETAILS);
    EXPECT_TRUE(texts.Contains("details for the Japanese player"));
    EXPECT_FALSE(texts.Contains("details for the Allied player"));
    EXPECT_GE(FindImage(232250), 0);
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(CLOSE_BUTTON_ID);
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

}  // namespace
