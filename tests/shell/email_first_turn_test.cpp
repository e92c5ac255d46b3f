#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/button.h"
#include "engine/scroll_list.h"
#include "platform/text_entry_box.h"
#include "platform/window.h"
#include "shell/front_end.h"
#include "shell/prompts.h"
#include "shell/save_screen.h"
#include "tests/support/demo_data_copy.h"
#include "tests/support/temp_folder.h"
#include "tests/shell/orders_map_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tools/demo_scenario.h"
#include "engine/data_paths.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t EMAIL_GAME_BUTTON = 5;
constexpr int32_t SAVED_GAMES_BUTTON = 8;
constexpr int32_t LOAD_BUTTON = 1;
constexpr int32_t FIRST_HAND_OVER_SLOT = 12;
constexpr int32_t SECOND_HAND_OVER_SLOT = 13;

void ClickRow(int32_t id) {
  ScrollListToButton(0, id);
  DrawScrollList(0, false);
  ASSERT_TRUE(ClickButton(id)) << "row " << id;
}

bool OnEmailSaveScreen() { return gMapPickMode == 24 && FindShownButtonByLabel("SAVE") != nullptr; }

// A new e-mail game of the demo scenario, started by a person from the main menu, with
// the automatic first turn on or off; the other player then loads the hand-over file.
class EmailFirstTurnTest : public OrdersMapTest, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    gEmailSelected = 0;
    gPreferences.autoFirstTurn = 0;
    OrdersMapTest::TearDown();
  }

  // The whole e-mail save screen: its title, the comment, SAVE, EXIT and the slots.
  // Saves into the slot with a comment and leaves by EXIT.
  void ThenSaveAndExit(TextCapture& texts, int32_t slot, const std::string& picture) {
    ThenWaitFor("the e-mail save screen", OnEmailSaveScreen);
    Then([&texts, slot, picture] {
      EXPECT_TRUE(texts.Contains("EMAIL SAVE"));
      EXPECT_TRUE(texts.Contains("PLAYER COMMENTS:"));
      EXPECT_NE(FindShownButtonByLabel("EXIT"), nullptr);
      EXPECT_TRUE(WriteShownFrame(ArtifactPath(picture)));
      ClickRow(SAVE_SLOT_ROW_ID + slot);
    });
    ThenClick(SAVE_COMMENT_BUTTON_ID);  // the chosen slot's comment
    ThenAnswer("Over to you");
    Then([] { ASSERT_TRUE(ClickButtonLabel("SAVE")); });
    Then([] { ASSERT_TRUE(ClickButtonLabel("EXIT")); });
  }
  // From the main menu, a new e-mail game of the demo with the automatic first turn on
  // or off, started by START GAME.
  void ThenStartEmailGame(bool automatic) {
    ThenReachMainMenu();
    ThenClick(EMAIL_GAME_BUTTON);
    ThenClick(7);
    Then([] { ClickRow(100 + DEMO_SCENARIO_SLOT); });
    ThenClick(9);
    Then([automatic] {
      EXPECT_EQ(gEmailSelected, 1);
      gPreferences.autoFirstTurn = automatic ? 1 : 0;
      ASSERT_TRUE(ClickButton(3));  // start the game
    });
  }
  // Types the answer into the text-entry box once it is open.
  void ThenAnswer(const std::string& text) {
    ThenWaitFor("the text-entry box", IsPlatformTextEntryBoxOpen);
    Then([text] {
      ScriptType(text);
      ScriptKey(VK_RETURN);
    });
  }
};

TEST_P(EmailFirstTurnTest, EachHandOverIsSavedOnAWholeEmailSaveScreenAndLoadsForTheOtherPlayer) {
  const bool automatic = GetParam();
  const std::string suffix = automatic ? "automatic" : "own";
  TextCapture texts;
  ThenStartEmailGame(automatic);
  ThenAnswer("tiger");  // the first player's password
  if (!automatic) {
    // The player's own orders map with its command bar; E asks, and YES ends the phase.
    ThenWaitFor("the first player's orders map", OnOrdersMap);
    Then([] { ScriptType("e"); });
    Then([&texts] {
      EXPECT_TRUE(texts.Contains("End the Orders Phase ?"));
      ASSERT_TRUE(ClickButton(YES_BUTTON));
    });
  }
  ThenSaveAndExit(texts, FIRST_HAND_OVER_SLOT, "email_save_screen_" + suffix + ".png");
  ThenWaitFor("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
  Then([this] {
    EXPECT_TRUE(fs::exists(DataFolder() / "save" / "qvz012.sav"));
    EXPECT_EQ(gCampaignState.emailPhase, 2) << "the second player's turn is next";
    ASSERT_TRUE(ClickButton(SAVED_GAMES_BUTTON));
  });
  // The second player loads the file and picks his password.
  Then([] { ClickRow(100 + FIRST_HAND_OVER_SLOT); });
  ThenClick(LOAD_BUTTON);
  ThenAnswer("lion");
  if (automatic) {
    // His first turn is played for him too and handed back at once.
    ThenSaveAndExit(texts, SECOND_HAND_OVER_SLOT, "email_save_screen_second.png");
    ThenWaitFor("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
    Then([this] {
      EXPECT_TRUE(fs::exists(DataFolder() / "save" / "qvz013.sav"));
      EXPECT_EQ(gCampaignState.emailPhase, 3);
      ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
    });
    const auto stop = RunProgram();
    EXPECT_FALSE(stop.has_value()) << stop->text;
    EXPECT_EQ(StepsLeft(), 0u);
    return;
  }
  ThenWaitFor("the second player's orders map", [] { return gViewingSide == SIDE_ALLIED && OnOrdersMap(); });
  Then([] { EXPECT_EQ(gCampaignState.emailPhase, 2); });
  ThenLeaveGameAndRun();
}

// Two players, each on his own machine (a data folder of his own): the hand-over
// files travel between the folders, and each machine keeps its own record of the game.
class EmailTwoMachinesTest : public EmailFirstTurnTest {
 protected:
  // Sends the slot's file to the other machine, which the program then runs on.
  void ThenHandOver(int32_t slot) {
    Then([this, slot] {
      const fs::path from = machine_ == 0 ? DataFolder() : second_.Path();
      const fs::path to = machine_ == 0 ? second_.Path() : DataFolder();
      char name[16];
      std::snprintf(name, sizeof name, "qvz%03d.sav", static_cast<int>(slot));
      fs::copy_file(from / "save" / name, to / "save" / name, fs::copy_options::overwrite_existing);
      machine_ = 1 - machine_;
      fs::current_path(to);
      SetBaseFolders(to.string().c_str(), gSecondBaseFolder.c_str());
    });
  }
  void ThenWaitForOrdersMap(int32_t side) {
    ThenWaitFor("the orders map of side " + std::to_string(side), [side] {
      if (gViewingSide == side && OnOrdersMap()) return true;
      if (GetPanelState(COMBAT_DISPLAY_PANEL) > 0 && FindShownButton(CLOSE_BUTTON_ID) != nullptr) ScriptKey(VK_ESCAPE);
      return false;
    });
  }
  // Loads the slot from the saved-games page and answers the password box.
  void ThenLoad(int32_t slot, const std::string& password) {
    ThenClick(SAVED_GAMES_BUTTON);
    Then([slot] { ClickRow(100 + slot); });
    ThenClick(LOAD_BUTTON);
    ThenAnswer(password);
  }
  // The side's own orders map after any day that ran first, its summaries closed as a
  // person closes them; then E and yes end the phase.
  void ThenPlayOrders(int32_t side) {
    ThenWaitForOrdersMap(side);
    Then([] { ScriptType("e"); });
    Then([] { ASSERT_TRUE(ClickButton(YES_BUTTON)); });
  }
  TempFolder second_;
  int machine_ = 0;
};

TEST_F(EmailTwoMachinesTest, AHandOverThroughTwoMachinesPlaysThreeTurnsEachWay) {
  std::string error;
  ASSERT_TRUE(WriteFreshDemoDataFolder(second_.Path(), &error)) << error;
  TextCapture texts;
  ThenStartEmailGame(false);
  ThenAnswer("tiger");
  for (int turn = 1; turn <= 3; ++turn) {
    ThenPlayOrders(SIDE_JAPANESE);
    ThenSaveAndExit(texts, FIRST_HAND_OVER_SLOT, "email_two_machines_first.png");
    ThenWaitFor("the first player's main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
    ThenHandOver(FIRST_HAND_OVER_SLOT);
    ThenLoad(FIRST_HAND_OVER_SLOT, "lion");
    ThenPlayOrders(SIDE_ALLIED);
    Then([turn] { EXPECT_EQ(gCampaignState.turn, turn); });
    ThenSaveAndExit(texts, SECOND_HAND_OVER_SLOT, "email_two_machines_second.png");
    ThenWaitFor("the second player's main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
    ThenHandOver(SECOND_HAND_OVER_SLOT);
    ThenLoad(SECOND_HAND_OVER_SLOT, "tiger");
  }
  // The third turn's days ran on the first player's machine: his fourth orders are due.
  ThenWaitForOrdersMap(SIDE_JAPANESE);
  Then([&texts] {
    EXPECT_EQ(gCampaignState.turn, 4);
    EXPECT_EQ(gCampaignState.emailPhase, 1);
    EXPECT_FALSE(texts.Contains("cannot be played"));
    EXPECT_FALSE(texts.Contains("Wrong password"));
  });
  Then([this] {
    // Each machine keeps its own record of the game beside its saves.
    for (const fs::path& machine : {DataFolder(), second_.Path()}) {
      int records = 0;
      for (const auto& entry : fs::directory_iterator(machine / "save")) records += entry.path().extension() == ".rec";
      EXPECT_EQ(records, 1) << machine;
    }
  });
  ThenLeaveGameAndRun();
}

INSTANTIATE_TEST_SUITE_P(AutomaticFirstTurn, EmailFirstTurnTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
