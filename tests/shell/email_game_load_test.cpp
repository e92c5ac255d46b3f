#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/data_paths.h"
#include "shell/email_passwords.h"
#include "shell/program_startup.h"
#include "shell/start_menu.h"
#include "tests/shell/password_records.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/save_registry.h"
#include "world/saved_game.h"

namespace {

// A loaded e-mail game at its password check, the answers typed into the box.
class EmailGameLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "save");
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder_.Str().c_str(), nullptr);
    ResetWorld();
    ResetAirWorld();
    AttachHeapSaveBlocks();
    AttachEmailPasswordBlock();
    gEmailPasswords = EmailPasswordBlock{};
    gCampaignState.emailGame = 1;
    gCampaignState.emailPhase = 1;
    gCampaignState.turn = 3;
  }
  void TearDown() override {
    SetFolderTable(nullptr);
    SetBaseFolders(nullptr, nullptr);
  }
  TempFolder folder_;
  HeadlessDisplay display_;
  ScreenDriver screen_;
};

TEST_F(EmailGameLoadTest, TheFirstPlayersPasswordIsAskedAndChecked) {
  SetEmailPassword(1, "tiger");
  screen_.ThenAnswerText("lion");
  EXPECT_FALSE(CheckLoadedGamePassword());
  screen_.ThenAnswerText("tiger");
  EXPECT_TRUE(CheckLoadedGamePassword());
  EXPECT_EQ(screen_.StepsLeft(), 0u);
}

TEST_F(EmailGameLoadTest, TheSecondPlayerChoosesAPasswordOnHisFirstTurnAndIsAskedForItLater) {
  gCampaignState.emailPhase = 2;
  gCampaignState.turn = 1;
  screen_.ThenAnswerText("longpassword");
  EXPECT_TRUE(CheckLoadedGamePassword());
  gCampaignState.turn = 2;
  screen_.ThenAnswerText("longpass");
  EXPECT_TRUE(CheckLoadedGamePassword());
  screen_.ThenAnswerText("tiger");
  EXPECT_FALSE(CheckLoadedGamePassword());
  EXPECT_EQ(screen_.StepsLeft(), 0u);
}

TEST_F(EmailGameLoadTest, NoCheckForACombatSaveOrFromPhaseFourOnOrOutsideEmailGames) {
  SetEmailPassword(1, "tiger");
  gCampaignState.combatReplay = 1;
  EXPECT_TRUE(CheckLoadedGamePassword());
  gCampaignState.combatReplay = 0;
  gCampaignState.emailPhase = 4;
  EXPECT_TRUE(CheckLoadedGamePassword());
  gCampaignState.emailPhase = 1;
  gCampaignState.emailGame = 0;
  EXPECT_TRUE(CheckLoadedGamePassword());
}

TEST_F(EmailGameLoadTest, PhaseThreeWritesTheCombatSaveWithItsMarkAndNoClearPassword) {
  SetEmailPassword(1, "tiger");
  gCampaignState.emailPhase = 3;
  screen_.ThenAnswerText("tiger");
  ASSERT_TRUE(CheckLoadedGamePassword());
  EXPECT_EQ(gCampaignState.combatReplay, 0);
  ASSERT_TRUE(std::filesystem::exists(folder_.Path() / "save" / "qvz001.sav"));
  gCampaignState.combatReplay = 0;
  gEmailPasswords = EmailPasswordBlock{};
  ASSERT_TRUE(LoadGame(1, false)) << GetLoadGameFault();
  EXPECT_EQ(gCampaignState.combatReplay, 1);
  // The password came back as its hash and still checks.
  EXPECT_EQ(gEmailPasswords.players[0].isSet, 1);
  EXPECT_TRUE(CheckEmailPassword(1, "tiger"));
  for (uint8_t b : gCampaignState.emailPassword1) EXPECT_EQ(b, 0);
}

TEST_F(EmailGameLoadTest, AnOlderSavesPasswordHashStillChecksAndIsSavedAnewAfterItsFirstMatch) {
  StoreOldPasswordRecord(1, "tiger");
  // Saved and loaded again, the game asks player 1 twice: a wrong answer, then his own.
  auto reloadAndAnswer = [this](uint8_t scheme) {
    ASSERT_TRUE(SaveGame(0));
    gEmailPasswords = EmailPasswordBlock{};
    ASSERT_TRUE(LoadGame(0, false)) << GetLoadGameFault();
    EXPECT_EQ(gEmailPasswords.players[0].scheme, scheme);
    screen_.ThenAnswerText("lion");
    EXPECT_FALSE(CheckLoadedGamePassword());
    screen_.ThenAnswerText("tiger");
    EXPECT_TRUE(CheckLoadedGamePassword());
  };
  reloadAndAnswer(PASSWORD_SCHEME_PBKDF2);
  // The match stored the password anew, and the next save carries that hash.
  reloadAndAnswer(PASSWORD_SCHEME_ARGON2ID);
  EXPECT_EQ(screen_.StepsLeft(), 0u);
}

}  // namespace
