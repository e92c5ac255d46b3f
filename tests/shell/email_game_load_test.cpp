#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "shell/email_passwords.h"
#include "shell/program_startup.h"
#include "shell/start_menu.h"
#include "tests/shell/password_records.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/save_registry.h"
#include "world/saved_game.h"

namespace {

// A loaded e-mail game at its password check, the answers typed into the box. Its
// saves are sealed with the game key, as the running game's are.
class EmailGameLoadTest : public SavedGameTest {
 protected:
  void SetUp() override {
    SavedGameTest::SetUp();
    AttachEmailPasswordBlock();
    gEmailPasswords = EmailPasswordBlock{};
    gCampaignState.emailGame = 1;
    gCampaignState.emailPhase = 1;
    gCampaignState.turn = 3;
  }
  void TearDown() override {
    ForgetEmailGameKey();
    SavedGameTest::TearDown();
  }
  // A new e-mail game of player 1, his password set and player 2's copy left open.
  static void StartGame(const char* password1) {
    StartEmailGameKey();
    SetEmailPassword(1, password1);
  }
  // Saves into slot 0 and loads it back as the other player finds it, with nothing of
  // the running game left in memory.
  void SaveAndLoad() {
    ASSERT_TRUE(SaveGame(0));
    ReloadSlot0();
  }
  void ReloadSlot0() {
    ForgetEmailGameKey();
    ZeroAllBlocks();
    ASSERT_TRUE(LoadGame(0, false)) << GetLoadGameFault();
  }
  // The message boxes shown since the recorder started.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes;
    for (const std::string& line : notices_.Notices()) {
      if (line.starts_with("box")) boxes.push_back(line);
    }
    return boxes;
  }
  HeadlessDisplay display_;
  ScreenDriver screen_;
  NoticeRecorder notices_;
};

constexpr const char* CHANGED_BOX =
    "box wait: This e-mail game cannot be played: its saved file was changed after it was saved, or is not whole.";
constexpr const char* NO_SEAL_BOX = "box wait: This e-mail game cannot be played: its saved file has no seal.";

TEST_F(EmailGameLoadTest, TheFirstPlayersPasswordIsAskedAndAWrongOneIsSaid) {
  StartGame("tiger");
  SaveAndLoad();
  screen_.ThenAnswerText("lion");
  EXPECT_FALSE(CheckLoadedGamePassword());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"box wait: Wrong password for player 1."});
  screen_.ThenAnswerText("tiger");
  EXPECT_TRUE(CheckLoadedGamePassword());
  EXPECT_EQ(screen_.StepsLeft(), 0u);
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(EmailGameLoadTest, TheSecondPlayerChoosesAPasswordOnHisFirstTurnAndIsAskedForItLater) {
  StartGame("tiger");
  gCampaignState.emailPhase = 2;
  gCampaignState.turn = 1;
  SaveAndLoad();
  screen_.ThenAnswerText("longpassword");
  EXPECT_TRUE(CheckLoadedGamePassword());
  EXPECT_FALSE(IsGameKeyCopyOpen(2));
  gCampaignState.turn = 2;
  SaveAndLoad();
  screen_.ThenAnswerText("longpass");
  EXPECT_TRUE(CheckLoadedGamePassword());
  SaveAndLoad();
  screen_.ThenAnswerText("tiger");
  EXPECT_FALSE(CheckLoadedGamePassword());
  EXPECT_EQ(screen_.StepsLeft(), 0u);
}

// Whatever was changed in the file after it was saved, the game is not played: the
// gate can no longer be skipped by the phase, the combat-save mark or the e-mail mark,
// nor opened by taking the password records away.
TEST_F(EmailGameLoadTest, AnEditedFileIsRefusedWithAMessage) {
  ZeroAllBlocks();
  FillSmallWorld();
  gCampaignState.emailGame = 1;
  gCampaignState.emailPhase = 1;
  gCampaignState.turn = 3;
  StartGame("tiger");
  ASSERT_TRUE(SaveGame(0));
  const std::vector<RawBlock> sealed = SplitBlocks(ReadDecompressed(SlotFile(0)));
  auto blockOf = [](std::vector<RawBlock>& blocks, int32_t id) -> std::string& {
    for (RawBlock& block : blocks) {
      if (block.id == id) return block.bytes;
    }
    throw std::runtime_error("no block " + std::to_string(id));
  };
  auto setByte = [&](std::vector<RawBlock>& blocks, int32_t id, size_t offset, char value) {
    blockOf(blocks, id)[offset] = value;
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<RawBlock>&)> edit;
    bool asked;  // whether the password box comes up first
    const char* box;
  };
  const std::vector<Case> cases = {
      {"phase 4", [&](auto& b) { setByte(b, 1, offsetof(CampaignState, emailPhase), 4); }, false, CHANGED_BOX},
      {"phase 2", [&](auto& b) { setByte(b, 1, offsetof(CampaignState, emailPhase), 2); }, true, CHANGED_BOX},
      {"combat save", [&](auto& b) { setByte(b, 1, offsetof(CampaignState, combatReplay), 1); }, true, CHANGED_BOX},
      {"not an e-mail game", [&](auto& b) { setByte(b, 1, offsetof(CampaignState, emailGame), 0); }, true,
       CHANGED_BOX},
      {"a base moved", [&](auto& b) { setByte(b, 19, 300 * sizeof(Location) + offsetof(Location, x), 9); }, true,
       CHANGED_BOX},
      {"password records taken out",
       [](auto& b) { std::erase_if(b, [](const RawBlock& r) { return r.id == SAVE_BLOCK_PASSWORDS; }); }, false,
       NO_SEAL_BOX},
      {"seal taken out", [](auto& b) { std::erase_if(b, [](const RawBlock& r) { return r.id == SAVE_BLOCK_SEAL; }); },
       false, NO_SEAL_BOX},
  };
  for (const Case& c : cases) {
    std::vector<RawBlock> blocks = sealed;
    c.edit(blocks);
    WriteRawSave(SlotFile(0), blocks);
    ReloadSlot0();
    const size_t before = Boxes().size();
    if (c.asked) screen_.ThenAnswerText(gCampaignState.emailPhase == 2 ? "" : "tiger");
    EXPECT_FALSE(CheckLoadedGamePassword()) << c.what;
    EXPECT_EQ(screen_.StepsLeft(), 0u) << c.what;
    ASSERT_EQ(Boxes().size(), before + 1) << c.what;
    EXPECT_TRUE(Boxes().back().starts_with(c.box)) << c.what << ": " << Boxes().back();
  }
  // The file as it was saved plays.
  WriteRawSave(SlotFile(0), sealed);
  ReloadSlot0();
  screen_.ThenAnswerText("tiger");
  EXPECT_TRUE(CheckLoadedGamePassword());
}

TEST_F(EmailGameLoadTest, PhaseThreeWritesASealedCombatSaveThatEitherPlayerWatches) {
  StartGame("tiger");
  SetEmailPassword(2, "lion");
  gCampaignState.emailPhase = 3;
  SaveAndLoad();
  screen_.ThenAnswerText("tiger");
  ASSERT_TRUE(CheckLoadedGamePassword());
  EXPECT_EQ(gCampaignState.combatReplay, 0);
  ASSERT_TRUE(std::filesystem::exists(SlotFile(1)));
  ForgetEmailGameKey();
  ZeroAllBlocks();
  ASSERT_TRUE(LoadGame(1, false)) << GetLoadGameFault();
  EXPECT_EQ(gCampaignState.combatReplay, 1);
  for (uint8_t b : gCampaignState.emailPassword1) EXPECT_EQ(b, 0) << "no clear password travels";
  screen_.ThenAnswerText("lion");
  EXPECT_TRUE(CheckLoadedGamePassword());
  ForgetEmailGameKey();
  screen_.ThenAnswerText("puma");
  EXPECT_FALSE(CheckLoadedGamePassword());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"box wait: Wrong password."});
}

// A save made before saves were sealed cannot be told from one whose seal was taken
// away, so it is refused, before any password is asked.
TEST_F(EmailGameLoadTest, AnOlderUnsealedEmailSaveIsRefused) {
  StoreOldPasswordRecord(1, "tiger");
  ASSERT_TRUE(SaveGame(0));
  ReloadSlot0();
  EXPECT_FALSE(CheckLoadedGamePassword());
  EXPECT_EQ(screen_.StepsLeft(), 0u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].starts_with(NO_SEAL_BOX)) << Boxes()[0];
}

TEST_F(EmailGameLoadTest, AGameOutsideEmailPlayIsNotAsked) {
  gCampaignState.emailGame = 0;
  SaveAndLoad();
  EXPECT_TRUE(CheckLoadedGamePassword());
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
